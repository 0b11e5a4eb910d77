// tolvane-plot: the plot tools, run by hand against a data folder.
//
//   tolvane-plot [--data DIR] [--out DIR] COMMAND [OPTIONS]
//
// Files go into --out (by default a new folder plot-out-<date>-<time>/ here); a folder inside the data
// or content folders is refused. The save area is an empty temporary folder, so the player's files are
// neither read nor written. Exit status: 0 done, 1 findings or refused input, 2 usage.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/globals.h"
#include "core/log.h"
#include "engine/data/files.h"
#include "tools/plot/commands.h"
#include "tools/plot/plot_tools.h"
#include "tools/plot/translation_commands.h"

namespace {

using namespace tolvane::plot_tools;
namespace fs = std::filesystem;

// One command: its name, the options it takes (each followed by a value), its synopsis and its function.
struct plot_command {
    std::string_view name;
    // The list does not own its elements: they live as long as the commands array, and a copy of
    // the entry shares them.
    std::initializer_list<std::string_view> options;
    std::string_view synopsis;
    int (*run)(plot_run&);
};

// main accepts just the options listed here for the chosen command, while the synopsis is only
// printed. A new option has to be added to both.
const plot_command commands[] = {
    {"branches", {"--find"}, "branches [--find D-N]", plot_command_branches},
    {"branch-export", {"--langs"}, "branch-export [--langs en,ru,de,fr]", plot_command_branch_export},
    {"dialogs", {}, "dialogs", plot_command_dialogs},
    {"blockers", {"--from"}, "blockers [--from TAB:ID]", plot_command_blockers},
    {"story-export",
     {"--from", "--name", "--langs"},
     "story-export [--from TAB:ID] [--name FILE] [--langs ...]",
     plot_command_story_export},
    {"lint", {}, "lint", plot_command_lint},
    {"missing", {"--lang", "--table"}, "missing --lang CODE | --table FILE", plot_command_missing},
    {"reputation", {}, "reputation", plot_command_reputation},
};

// The translation round trip's commands read their own options: `tolvane-plot NAME [ARGS...]`.
struct translation_command {
    std::string_view name;
    // Gets the arguments after the command's name and the two output streams; its result is the
    // exit status.
    int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
};

// These names are looked up only as the very first argument, before --data and --out are parsed.
const translation_command translation_commands[] = {
    {"sheet-export", sheet_export},     {"import", import},
    {"writeback", writeback},           {"strings-export", strings_export},
    {"strings-import", strings_import},
};

// Returns the usage status so that callers can return the call itself. An empty problem prints
// only the list of commands.
int usage(const std::string& problem) {
    if (!problem.empty())
        std::fprintf(stderr, "tolvane-plot: %s\n", problem.c_str());
    std::fprintf(stderr, "usage: tolvane-plot [--data DIR] [--out DIR] COMMAND [OPTIONS]\ncommands:\n");
    for (const plot_command& command : commands)
        std::fprintf(stderr, "  %s\n", std::string(command.synopsis).c_str());
    for (const translation_command& command : translation_commands)
        std::fprintf(stderr, "  %s ...\n", std::string(command.name).c_str());
    return plot_status_usage;
}

// Compares whole path components, so /p/data/x and /p/data itself are inside /p/data, while
// /p/data2 is not. weakly_canonical resolves links in the part that exists and accepts a missing
// rest, which the output folder usually has.
bool is_inside(const fs::path& path, const fs::path& folder) {
    std::error_code code;
    const fs::path a = fs::weakly_canonical(path, code);
    const fs::path b = fs::weakly_canonical(folder, code);
    // An empty folder path would count as the start of every path, so it holds nothing.
    if (b.empty())
        return false;
    auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

// Only composes the name, from local time; the folder is made by plot_run::output when a command
// asks for its first file.
fs::path default_out_dir() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "plot-out-%Y%m%d-%H%M%S", &local);
    return fs::current_path() / name;
}

// An empty save area for the run, removed at its end.
struct temporary_save_area {
    // Empty when the folder could not be made; the destructor then has nothing to remove.
    fs::path path;
    temporary_save_area() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which holds the real
        // name afterwards.
        std::string pattern = (fs::temp_directory_path() / "tolvane-plot-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
        // Set even on failure, to a path meant not to exist; otherwise the variable would keep
        // whatever the environment held, perhaps the player's own folder.
        setenv("TOLVANE_SAVE_DIR", path.empty() ? "/nonexistent/tolvane-plot" : path.c_str(), 1);
    }
    ~temporary_save_area() {
        // With an error code remove_all reports a failure without throwing, which matters in a
        // destructor.
        std::error_code code;
        if (!path.empty())
            fs::remove_all(path, code);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Declared first so that the variable is set before a command or the plot load runs. Its
    // destructor removes the folder on each return from main.
    const temporary_save_area save_area;
    if (argc >= 2)
        for (const translation_command& command : translation_commands)
            if (command.name == argv[1])
                return command.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    const std::span<char*> args(argv + 1, static_cast<std::size_t>(argc - 1));
    plot_run run;
    const plot_command* command = nullptr;
    std::optional<std::string> data_option;
    std::optional<std::string> out_option;
    // Options and the command may come in any order, so options are collected here and checked
    // against the command after the loop.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            if (command)
                return usage("one command only: " + std::string(arg));
            for (const plot_command& candidate : commands)
                if (candidate.name == arg)
                    command = &candidate;
            if (!command)
                return usage("no command " + std::string(arg));
            continue;
        }
        if (i + 1 >= args.size())
            return usage(std::string(arg) + " needs a value");
        // The next argument is taken as the value whatever it looks like, even when it starts with
        // "--". A repeated option keeps its last value.
        const std::string value = args[++i];
        if (arg == "--data")
            data_option = value;
        else if (arg == "--out")
            out_option = value;
        else
            run.options[std::string(arg)] = value;
    }
    if (!command)
        return usage("");
    for (const auto& [name, value] : run.options)
        if (std::find(command->options.begin(), command->options.end(), name) == command->options.end())
            return usage(std::string(command->name) + " takes no option " + name);

    if (data_option)
        setenv("TOLVANE_DATA_DIR", data_option->c_str(), 1);
    run.data_dir = tolvane::engine::files_data_dir();
    run.out_dir = out_option ? fs::absolute(*out_option) : default_out_dir();
    const fs::path content_dir = fs::path(TOLVANE_SOURCE_DIR) / "content";
    // Refuses the data folder in use as well as data and content under the source tree and the
    // current folder. The check comes before loading and before any command runs, so a refused
    // folder is never created.
    for (const fs::path& refused : {run.data_dir, fs::path(TOLVANE_SOURCE_DIR) / "data", content_dir,
                                    fs::current_path() / "data", fs::current_path() / "content"}) {
        if (is_inside(run.out_dir, refused)) {
            std::fprintf(stderr,
                         "tolvane-plot: --out %s is inside %s; choose a folder outside data and content\n",
                         run.out_dir.string().c_str(), refused.string().c_str());
            return plot_status_findings;
        }
    }

    // A returned string is the reason for a failure; nothing means the plot loaded.
    if (const std::optional<std::string> problem = plot_context_load(run.data_dir / "plot")) {
        std::fprintf(stderr, "tolvane-plot: the plot did not load: %s\n", problem->c_str());
        return plot_status_findings;
    }
    // On after loading: the tools' lines appear, the load's own notes (an empty save area) do not.
    tolvane::debug_is_debug_mode = true;
    // Taken after the load, so errors logged while loading do not affect the status.
    const std::size_t errors_before = tolvane::log_error_count();
    int status = command->run(run);
    std::fflush(stdout);
    for (const fs::path& path : run.written)
        std::printf("%s\n", path.string().c_str());
    // Only a "done" is changed; usage and findings stay as the command gave them. This is how a
    // failed file write, which the commands do not check, reaches the exit status.
    if (status == plot_status_done && (self().findings > 0 || tolvane::log_error_count() > errors_before))
        status = plot_status_findings;
    return status;
}
