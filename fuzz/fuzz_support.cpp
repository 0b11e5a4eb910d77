/*
 * Gives the harnesses one temporary folder per process and derives the save and data paths from
 * its root. fuzz_environment_prepare() must run first: until then the root is empty and both paths
 * are relative to the working directory. A folder that cannot be made or a file that cannot be
 * written aborts the run.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tolvane::fuzz {
namespace {

std::filesystem::path& fuzz_root() {
    static std::filesystem::path root;
    return root;
}

void fuzz_root_remove() {
    std::error_code error;
    std::filesystem::remove_all(fuzz_root(), error);
}

}  // namespace

void fuzz_environment_prepare() {
    // Harnesses may call this for each input; a root already set means the work is done.
    if (!fuzz_root().empty())
        return;
    // mkdtemp overwrites the six X's in place, so pattern then holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make a temporary folder");
        std::abort();
    }
    fuzz_root() = pattern;
    std::filesystem::create_directories(fuzz_save_dir());
    std::filesystem::create_directories(fuzz_data_dir());
    setenv("TOLVANE_SAVE_DIR", fuzz_save_dir().c_str(), 1);
    setenv("TOLVANE_DATA_DIR", fuzz_data_dir().c_str(), 1);
    // Registered after the root path was constructed, so at exit the removal runs before that path
    // is destroyed.
    std::atexit(fuzz_root_remove);
}

std::filesystem::path fuzz_save_dir() {
    return fuzz_root() / "save";
}

std::filesystem::path fuzz_data_dir() {
    return fuzz_root() / "data";
}

void fuzz_file_write(const std::filesystem::path& folder, std::string_view relative, std::string_view bytes) {
    const std::filesystem::path path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

void fuzz_folder_empty(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
}

// The parts are views into the input, which must outlive them. "ab\n%%%%\nc" matches at 2, yields
// "ab", drops 2 + 6 characters and leaves "c".
std::vector<std::string_view> fuzz_input_split(std::string_view input) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = input.find(fuzz_part_separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + fuzz_part_separator.size());
    }
    // Added even when empty, so the result has at least one part, and a trailing separator yields
    // an empty last one.
    parts.push_back(input);
    return parts;
}

void fuzz_check_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "fuzz: %s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace tolvane::fuzz
