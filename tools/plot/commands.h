// The commands of `tolvane-plot`: one function per command, each given the run's options and files.
// The program's table (main.cpp) names each command, its options and its function.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::plot_tools {

// Exit statuses.
inline constexpr int plot_status_done = 0;
inline constexpr int plot_status_findings = 1;
inline constexpr int plot_status_usage = 2;

struct plot_run {
    std::map<std::string, std::string, std::less<>> options;  // "--name" to its value
    std::filesystem::path out_dir;                            // --out, made on the first file
    std::vector<std::filesystem::path> written;
    std::filesystem::path data_dir;

    std::optional<std::string> option(std::string_view name) const;
    // The path of an output file in the output folder, made when missing; nothing (with the reason
    // on stderr) when it cannot be.
    std::optional<std::filesystem::path> output(std::string_view file_name);
};

// Reads --langs into the context's export columns: each code two letters a-z, English the node's text,
// the others their story text tables. False (with the reason on stderr) for a bad list.
bool plot_export_langs_set(const plot_run& run);

int plot_command_branches(plot_run& run);
int plot_command_branch_export(plot_run& run);
int plot_command_dialogs(plot_run& run);
int plot_command_blockers(plot_run& run);
int plot_command_story_export(plot_run& run);
int plot_command_lint(plot_run& run);
int plot_command_missing(plot_run& run);
int plot_command_reputation(plot_run& run);

}  // namespace tolvane::plot_tools
