// The translation commands of tolvane-plot. Each takes the arguments after its name, writes its report
// to `out` and its problems to `err`, and answers the exit status: 0 done, 1 refused or failed (then
// nothing was written and every earlier output is as it was).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolvane::plot_tools {

// sheet-export [--langs en,ru,de,fr] [--out DIR]: the translators' sheet, plot_sheet.csv.
int sheet_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// import SHEET --column N|CODE [--name NAME] [--skip-columns K] [--sources] [--in-place] [--out DIR]
int import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// writeback [--lang ru] [--out DIR]: the ".dialog" files with the language's texts.
int writeback(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// strings-export [--master FILE] [--langs en,de,fr] [--out DIR]: interface.csv.
int strings_export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// strings-import FILE --column N|CODE [--out DIR]: an interface table data file.
int strings_import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolvane::plot_tools
