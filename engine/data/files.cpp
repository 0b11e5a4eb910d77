#include "engine/data/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tolvane::engine {
namespace fs = std::filesystem;
namespace {

FileFault g_fault = FileFault::none;

bool take_fault(FileFault stage) {
    if (g_fault != stage)
        return false;
    g_fault = FileFault::none;
    return true;
}

void set_error(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

std::string errno_text(int code) {
    return std::strerror(code);
}

// Writes all bytes, retrying short writes and interrupts.
bool write_all(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace {

fs::path save_dir_named() {
    if (const char* env = std::getenv("TOLVANE_SAVE_DIR"); env && *env)
        return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "tolvane";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "tolvane";
}

// True when the folder is there, made now if it was not.
bool make_save_dir(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec))
        return true;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "files: cannot create the save folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// The save folder for the area's reads and writes: made once for each folder the environment names
// (in each thread), not looked at again on every access. Should it go, a write makes it again.
fs::path save_root() {
    thread_local std::string made;
    fs::path dir = save_dir_named();
    if (dir.native() != made && make_save_dir(dir))
        made = dir.native();
    return dir;
}

}  // namespace

fs::path files_save_dir() {
    fs::path dir = save_dir_named();
    make_save_dir(dir);
    return dir;
}

fs::path files_data_dir() {
    if (const char* env = std::getenv("TOLVANE_DATA_DIR"); env && *env)
        return env;
    return TOLVANE_SOURCE_DATA_DIR;
}

fs::path files_root(FileArea area) {
    return area == FileArea::save ? save_root() : files_data_dir();
}

std::optional<fs::path> files_resolve(FileArea area, std::string_view relative, std::string* error) {
    const fs::path rel{std::string(relative)};
    if (relative.empty()) {
        set_error(error, "empty file name");
        return std::nullopt;
    }
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        set_error(error, "refused absolute path \"" + std::string(relative) + "\"");
        return std::nullopt;
    }
    for (const auto& part : rel) {
        if (part == "..") {
            set_error(error, "refused path leaving its folder \"" + std::string(relative) + "\"");
            return std::nullopt;
        }
    }
    return files_root(area) / rel;
}

namespace {

// Errors of open() and stat() that mean nothing is at the path; any other is a file we cannot reach.
bool means_missing(int code) {
    return code == ENOENT || code == ENOTDIR;
}

FileStamp stamp_of(const struct stat& st) {
    FileStamp stamp;
    stamp.device = static_cast<unsigned long long>(st.st_dev);
    stamp.inode = static_cast<unsigned long long>(st.st_ino);
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.changed_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return stamp;
}

}  // namespace

FileRead files_read(FileArea area, std::string_view relative, std::string& text, std::string* error) {
    text.clear();
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return FileRead::missing;
    int fd = -1;
    do {
        fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int code = errno;
        set_error(error, "cannot open " + path->string() + ": " + errno_text(code));
        return means_missing(code) ? FileRead::missing : FileRead::unreadable;
    }
    auto fail = [&](const std::string& what, int code) {
        ::close(fd);
        text.clear();
        set_error(error, what + " " + path->string() + ": " + errno_text(code));
        return FileRead::unreadable;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail("cannot examine", errno);
    if (!S_ISREG(st.st_mode))
        return fail("not a plain file:", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (st.st_size > 0)
        text.reserve(static_cast<size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot read", errno);
        }
        if (n == 0)
            break;
        text.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return FileRead::read;
}

std::optional<std::string> files_read_text(FileArea area, std::string_view relative) {
    std::string text;
    if (files_read(area, relative, text) != FileRead::read)
        return std::nullopt;
    return text;
}

FileRead files_stamp(FileArea area, std::string_view relative, FileStamp& stamp) {
    const auto path = files_resolve(area, relative);
    if (!path)
        return FileRead::missing;
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0)
        return means_missing(errno) ? FileRead::missing : FileRead::unreadable;
    if (!S_ISREG(st.st_mode))
        return FileRead::unreadable;
    stamp = stamp_of(st);
    return FileRead::read;
}

bool files_write_text(FileArea area, std::string_view relative, std::string_view text, std::string* error) {
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return false;
    const fs::path folder = path->parent_path();
    // The temporary sits beside the target so that the rename stays on one file system.
    std::string name(1, '.');
    name += path->filename().string();
    name += ".tmpXXXXXX";
    const std::string pattern = (folder / name).string();
    std::string temp = pattern;
    int fd = ::mkstemp(temp.data());
    if (fd < 0 && errno == ENOENT) {
        // The folder is not there yet: made now, and the temporary tried again.
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            set_error(error, "cannot create folder " + folder.string() + ": " + ec.message());
            return false;
        }
        temp = pattern;
        fd = ::mkstemp(temp.data());
    }
    if (fd < 0) {
        set_error(error, "cannot create a temporary file in " + folder.string() + ": " + errno_text(errno));
        return false;
    }
    auto fail = [&](const std::string& what, int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        set_error(error, what + " " + path->string() + ": " + errno_text(code));
        return false;
    };
    if (take_fault(FileFault::write))
        return fail("cannot write", ENOSPC);
    if (!write_all(fd, text))
        return fail("cannot write", errno);
    if (take_fault(FileFault::sync))
        return fail("cannot sync", EIO);
    if (::fsync(fd) != 0)
        return fail("cannot sync", errno);
    ::fchmod(fd, 0644);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        set_error(error, "cannot close " + path->string() + ": " + errno_text(code));
        return false;
    }
    const bool rename_fault = take_fault(FileFault::rename);
    if (rename_fault || ::rename(temp.c_str(), path->c_str()) != 0) {
        const int code = rename_fault ? EIO : errno;
        ::unlink(temp.c_str());
        set_error(error, "cannot replace " + path->string() + ": " + errno_text(code));
        return false;
    }
    // Sync the folder too, so the rename itself survives a power cut.
    if (const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    return true;
}

bool files_exists(FileArea area, std::string_view relative) {
    const auto path = files_resolve(area, relative);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

int files_delete_write_leftovers(FileArea area, std::string_view folder) {
    // mkstemp fills the six places with letters and digits.
    auto is_write_temporary = [](std::string_view name) {
        constexpr std::string_view infix = ".tmp";
        constexpr size_t random = 6;
        if (name.size() < 2 + infix.size() + random || name.front() != '.')
            return false;
        const std::string_view tail = name.substr(name.size() - random);
        return name.substr(name.size() - random - infix.size(), infix.size()) == infix &&
               std::all_of(tail.begin(), tail.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    };
    int deleted = 0;
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const std::string& name : files_list(area, folder, ".?*.tmp??????")) {
        if (is_write_temporary(name) && files_delete(area, prefix + name))
            ++deleted;
    }
    return deleted;
}

bool files_delete(FileArea area, std::string_view relative, std::string* error) {
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return false;
    std::error_code ec;
    if (fs::is_directory(*path, ec)) {
        set_error(error, "refused to delete the folder " + path->string());
        return false;
    }
    fs::remove(*path, ec);
    if (ec) {
        set_error(error, "cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool files_rename(FileArea area, std::string_view from, std::string_view to, std::string* error) {
    const auto source = files_resolve(area, from, error);
    const auto target = source ? files_resolve(area, to, error) : std::nullopt;
    if (!source || !target)
        return false;
    if (::rename(source->c_str(), target->c_str()) != 0) {
        set_error(error,
                  "cannot rename " + source->string() + " to " + target->string() + ": " + errno_text(errno));
        return false;
    }
    return true;
}

std::vector<std::string> files_list(FileArea area, std::string_view folder, std::string_view pattern) {
    std::vector<std::string> names;
    fs::path dir;
    if (folder.empty() || folder == ".") {
        dir = files_root(area);
    } else if (const auto resolved = files_resolve(area, folder)) {
        dir = *resolved;
    } else {
        return names;
    }
    const std::string glob(pattern);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec))
            continue;
        std::string name = it->path().filename().string();
        if (::fnmatch(glob.c_str(), name.c_str(), FNM_PERIOD) == 0)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool files_folder_make(FileArea area, std::string_view relative, std::string* error) {
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (!fs::is_directory(*path)) {
        set_error(error, "cannot make the folder " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool files_folder_sync(FileArea area, std::string_view relative) {
    const auto path = relative.empty() ? std::optional<fs::path>(files_root(area)) : files_resolve(area, relative);
    if (!path)
        return false;
    const int fd = ::open(path->c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool files_folder_remove(FileArea area, std::string_view relative, std::string* error) {
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return false;
    std::error_code ec;
    fs::remove_all(*path, ec);
    if (ec) {
        set_error(error, "cannot remove " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool files_folder_exists(FileArea area, std::string_view relative) {
    const auto path = files_resolve(area, relative);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

std::vector<std::string> files_list_folders(FileArea area, std::string_view folder, std::string_view pattern) {
    std::vector<std::string> names;
    const auto dir = folder.empty() ? std::optional<fs::path>(files_root(area)) : files_resolve(area, folder);
    if (!dir)
        return names;
    const std::string glob(pattern);
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_directory(type_ec))
            continue;
        std::string name = it->path().filename().string();
        if (::fnmatch(glob.c_str(), name.c_str(), FNM_PERIOD) == 0)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void files_inject_fault(FileFault fault) {
    g_fault = fault;
}

}  // namespace tolvane::engine
