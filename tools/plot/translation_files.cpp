#include "tools/plot/translation_files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/data/files.h"

namespace tolvane::plot_tools {

namespace fs = std::filesystem;

namespace {

int g_fault_countdown = 0;

bool fault_now() {
    if (g_fault_countdown <= 0)
        return false;
    return --g_fault_countdown == 0;
}

std::string random_suffix() {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += letters[random() % (sizeof(letters) - 1)];
    return suffix;
}

// A hidden name beside a file or folder: ".<name>.<tag><random>".
std::string hidden_name(const fs::path& path, std::string_view tag) {
    std::string name(1, '.');
    name += path.filename().string();
    name += '.';
    name += tag;
    name += random_suffix();
    return name;
}

bool write_plain(const fs::path& path, std::string_view text, std::string& error) {
    if (fault_now()) {
        error = path.string() + ": write failed (injected)";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path.string() + ": cannot be written";
        return false;
    }
    // Flushed and synced before the rename, so a crash never leaves a renamed file without its bytes.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                         ::fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = path.string() + ": write failed";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> tool_read_file(const fs::path& path, std::size_t max_bytes, std::string& error) {
    std::error_code code;
    if (!fs::is_regular_file(path, code)) {
        error = path.string() + ": no such file";
        return std::nullopt;
    }
    const auto size = fs::file_size(path, code);
    if (code || size > max_bytes) {
        error = path.string() + (code ? ": cannot be read" : ": " + std::to_string(size) + " bytes, more than " +
                                                               std::to_string(max_bytes) + " are read");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return text;
}

bool tool_write_file(const fs::path& path, std::string_view text, std::string& error) {
    std::error_code code;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), code);
    const fs::path temporary = path.parent_path() / hidden_name(path, "");
    if (!write_plain(temporary, text, error)) {
        fs::remove(temporary, code);
        return false;
    }
    fs::rename(temporary, path, code);
    if (code) {
        error = path.string() + ": " + code.message();
        fs::remove(temporary, code);
        return false;
    }
    return true;
}

bool tool_write_files_together(const std::map<fs::path, std::string>& files, std::string& error) {
    std::error_code code;
    std::vector<std::pair<fs::path, fs::path>> written;  // temporary, target
    auto remove_written = [&] {
        for (const auto& [temporary, target] : written)
            fs::remove(temporary, code);
    };
    for (const auto& [path, text] : files) {
        const fs::path temporary = path.parent_path() / hidden_name(path, "");
        if (!write_plain(temporary, text, error)) {
            fs::remove(temporary, code);
            remove_written();
            return false;
        }
        written.emplace_back(temporary, path);
    }
    for (const auto& [temporary, target] : written) {
        fs::rename(temporary, target, code);
        if (code) {
            error = target.string() + ": " + code.message();
            remove_written();
            return false;
        }
    }
    return true;
}

bool tool_write_folder(const fs::path& folder, const std::map<std::string, std::string>& files, std::string& error) {
    std::error_code code;
    const fs::path target = fs::absolute(folder, code);
    fs::create_directories(target.parent_path(), code);
    const fs::path fresh = target.parent_path() / hidden_name(target, "new.");
    fs::create_directory(fresh, code);
    if (code) {
        error = fresh.string() + ": " + code.message();
        return false;
    }
    for (const auto& [name, text] : files)
        if (!write_plain(fresh / name, text, error)) {
            fs::remove_all(fresh, code);
            return false;
        }
    const fs::path old = target.parent_path() / hidden_name(target, "old.");
    const bool had_old = fs::exists(target, code);
    if (had_old) {
        fs::rename(target, old, code);
        if (code) {
            error = target.string() + ": " + code.message();
            fs::remove_all(fresh, code);
            return false;
        }
    }
    fs::rename(fresh, target, code);
    if (code) {
        error = target.string() + ": " + code.message();
        if (had_old)
            fs::rename(old, target, code);
        fs::remove_all(fresh, code);
        return false;
    }
    if (had_old)
        fs::remove_all(old, code);
    return true;
}

void tool_files_inject_fault(int count) {
    g_fault_countdown = count;
}

fs::path tool_data_dir() {
    return engine::files_data_dir();
}

fs::path tool_content_dir() {
    return engine::files_data_dir().parent_path() / "content";
}

bool tool_is_source_path(const fs::path& path) {
    std::error_code code;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, code), code);
    for (const fs::path& root : {tool_data_dir(), tool_content_dir()}) {
        const fs::path base = fs::weakly_canonical(root, code);
        auto a = full.begin();
        auto b = base.begin();
        for (; b != base.end() && a != full.end() && *a == *b; ++a, ++b) {
        }
        if (b == base.end() || (b != base.end() && b->empty() && std::next(b) == base.end()))
            return true;
    }
    return false;
}

bool tool_is_safe_file_name(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

}  // namespace tolvane::plot_tools
