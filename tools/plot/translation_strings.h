// The interface strings' sheet: the master list of keys with their Russian texts, and each chosen
// language's text beside it; an imported column becomes an interface table data file
// (data/localisation/interface_<code>.json's form).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "localisation/interface_table.h"
#include "tools/plot/sheet.h"

namespace tolvane::plot_tools {

// The master list's default: the header "key", "ru", then interface_ru.json's keys (without their
// percent signs) in file order with their texts. Empty with `error` set when the file cannot be read.
sheet_grid interface_master_default(std::string& error);

// The sheet: each master row with each code's text for "%key%" after it ("" for a key a table lacks,
// and in every language cell of a row whose key is empty or holds a "#"); row 0's language cells are
// the codes. `tables` holds one table a code, in the codes' order.
sheet_grid quelt_save_interface_strings_for_translate(const sheet_grid& master, const std::vector<std::string>& codes,
                                                    const std::vector<InterfaceTable>& tables);

struct InterfaceImport {
    std::vector<std::pair<std::string, std::string>> entries;  // "%key%" to text, in row order
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::vector<std::string> filled;       // keys whose empty cell took the English text
    std::vector<std::string> left_empty;   // keys empty in English as well
};

// The pairs [column 0, column 1 + n] of every row after the header. "#region" and "#endregion" rows and
// blank rows add nothing; an empty key with a text is refused; a key given twice keeps its first place
// and takes the later text; an empty cell takes `english`'s text for the key.
InterfaceImport quelt_csv_interface_process(const sheet_grid& rows, std::size_t n, const InterfaceTable& english);

// The interface data file: a JSON object from key to text in the import's order.
std::string quelt_interface_array_export(const InterfaceImport& import);

// "translated_" + the file name without its first ".csv" + "_" + n.
std::string interface_import_output_name(const std::string& file_name, std::size_t n);

}  // namespace tolvane::plot_tools
