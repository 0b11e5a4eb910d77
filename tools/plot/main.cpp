// tolvane-plot: the developer's plot tools, one command a run: `tolvane-plot COMMAND [ARGS...]`.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/plot/translation_commands.h"

namespace {

using command_function = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct command {
    const char* name;
    command_function run;
};

const command commands[] = {
    {"sheet-export", tolvane::plot_tools::sheet_export},
    {"import", tolvane::plot_tools::import},
    {"writeback", tolvane::plot_tools::writeback},
    {"strings-export", tolvane::plot_tools::strings_export},
    {"strings-import", tolvane::plot_tools::strings_import},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2)
        for (const command& entry : commands)
            if (std::strcmp(argv[1], entry.name) == 0)
                return entry.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    std::cerr << "usage: tolvane-plot COMMAND [ARGS...]; commands:";
    for (const command& entry : commands)
        std::cerr << " " << entry.name;
    std::cerr << "\n";
    return 1;
}
