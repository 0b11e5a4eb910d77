// What the fuzz harnesses share: a private save area and data folder for the whole run, the split of
// one input into several files, and a check that stops the run with a message when a loader breaks
// one of its own promises (a broken promise is a finding, like a sanitizer report).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Every harness defines this; libFuzzer or the replay program calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tolvane::fuzz {

// Makes (once) a fresh temporary folder with "save" and "data" inside, points TOLVANE_SAVE_DIR and
// TOLVANE_DATA_DIR at them and removes the folder when the program exits.
void fuzz_environment_prepare();
std::filesystem::path fuzz_save_dir();
std::filesystem::path fuzz_data_dir();

// Replaces the file below the folder with the bytes, creating its parent folders.
void fuzz_file_write(const std::filesystem::path& folder, std::string_view relative, std::string_view bytes);
// Removes every file and folder inside the folder, keeping the folder itself.
void fuzz_folder_empty(const std::filesystem::path& folder);

// The line that parts the files of a multi-file input.
inline constexpr std::string_view fuzz_part_separator = "\n%%%%\n";
// The input cut at each separator; an input without one is a single part.
std::vector<std::string_view> fuzz_input_split(std::string_view input);

// Prints the failed condition and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void fuzz_check_failed(const char* condition, const char* file, int line);

}  // namespace tolvane::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::tolvane::fuzz::fuzz_check_failed(#condition, __FILE__, __LINE__))
