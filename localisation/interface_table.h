// The interface string tables: one map per language from a key with its percent signs
// ("%pop_up_ok%") to its text. The texts are data files under data/localisation/, one per language,
// read afresh by each table function.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/strings.h"

namespace tolvane {

using InterfaceTable = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
using InterfaceTableFunction = InterfaceTable (*)();

// Each builds a new table from its data file. A missing or broken file is reported on stderr and
// gives an empty table, so every key then shows as its bare name.
InterfaceTable language_interface_locale_en();
InterfaceTable language_interface_locale_ru();
InterfaceTable language_interface_locale_de();
InterfaceTable language_interface_locale_fr();
// Tables of another story: same form, other keys. No language choice reaches them; the string tools
// find them by name.
InterfaceTable language_interface_locale_es();
InterfaceTable language_interface_locale_it();
InterfaceTable language_interface_locale_pt();

// The table function named "language_interface_locale_" followed by the code; null when there is none.
InterfaceTableFunction language_interface_locale_find(std::string_view code);

// Reads one interface table data file (a JSON object of key to text) below the data folder.
InterfaceTable language_interface_table_read(const std::string& relative_path);

}  // namespace tolvane
