// Files of the plot tools, which write outside the game's two areas (wherever the developer points
// them): whole reads with a bound, atomic writes of one file, and folders replaced whole.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::plot_tools {

// The file's bytes; std::nullopt with the reason when it cannot be read or is bigger than `max_bytes`.
std::optional<std::string> tool_read_file(const std::filesystem::path& path, std::size_t max_bytes,
                                          std::string& error);

// Writes to a temporary file beside the target, then renames it over: a failure leaves the old file.
bool tool_write_file(const std::filesystem::path& path, std::string_view text, std::string& error);

// Writes every file (path to text) beside its target first, then renames them all into place: a failed
// write changes none of them.
bool tool_write_files_together(const std::map<std::filesystem::path, std::string>& files, std::string& error);

// Writes every file (name to text) into a new folder beside `folder`, then puts it in `folder`'s place:
// a failed write leaves the old folder and its files as they were.
bool tool_write_folder(const std::filesystem::path& folder, const std::map<std::string, std::string>& files,
                       std::string& error);

// Test seam: the next `count`-th write of a file (1: the next one) fails as a full disk would.
void tool_files_inject_fault(int count);

// The game's data folder and the story's source folder beside it.
std::filesystem::path tool_data_dir();
std::filesystem::path tool_content_dir();
// Whether `path` is inside data/ or content/, which the tools never write but through their builder.
bool tool_is_source_path(const std::filesystem::path& path);

// A tab name fit to be a file name: not empty, no "/", "\", "..", or control character.
bool tool_is_safe_file_name(std::string_view name);

}  // namespace tolvane::plot_tools
