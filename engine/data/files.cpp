/*
 * Maps names relative to the save or data area onto real paths and reads, writes, lists, renames
 * and deletes what is there. Writes replace a file through a temporary and a rename, either on the
 * caller's thread or on one writer thread fed from a queue. Functions that look at or change files
 * first wait for the queued writes that matter to them, so callers see the effects in the order of
 * their calls. The queue, its results and the hold flag share one mutex, and a hold makes those
 * waits return early. Fork handlers and an exit handler keep the queue consistent when the process
 * forks or ends.
 */
#include "engine/data/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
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

// Waits for the writer thread (files_write_text_queued): for its writes of the path, or for all of them
// when the area is the save area.
void wait_for_path(const fs::path& path);
void wait_for_area(FileArea area);

// Set by tests on the frame's thread, taken by whichever thread writes next.
std::atomic<FileFault> g_fault = FileFault::none;

// The exchange succeeds only for the stage that was armed and disarms it in the same step. A fault
// set for sync therefore passes the write stage untouched and strikes once.
bool take_fault(FileFault stage) {
    FileFault expected = stage;
    return g_fault.compare_exchange_strong(expected, FileFault::none);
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

// The first variable that is set and not empty wins. TOLVANE_SAVE_DIR is used as it is, while
// XDG_DATA_HOME=/x gives /x/tolvane and HOME=/h gives /h/.local/share/tolvane. Without any of them
// the path starts at the current directory.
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
    // The name is remembered only on success, so a folder that could not be made is tried again at
    // the next call. The path is returned either way, and the caller's own file operation then
    // reports the failure.
    if (dir.native() != made && make_save_dir(dir))
        made = dir.native();
    return dir;
}

}  // namespace

// Unlike save_root, this checks the folder on every call and makes it again if it has gone.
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
    // Joining an absolute path onto the root with "/" would discard the root altogether, so such
    // names must be stopped before the join.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        set_error(error, "refused absolute path \"" + std::string(relative) + "\"");
        return std::nullopt;
    }
    // Whole components are compared, so "notes..txt" passes. "a/../b" is refused even though it
    // would end up inside the folder.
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
    // ENOTDIR comes up when a parent in the path is a plain file, under which nothing can exist.
    return code == ENOENT || code == ENOTDIR;
}

// The inode is part of the stamp because write_at puts a new file in place of the old one: a
// replacement of equal size still shows. Times are joined into nanoseconds, so 2 s and 5 ns become
// 2000000005.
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

// `text` is emptied first and again on failure, so the caller is not left with old or partial
// contents. A refused name is reported as missing.
FileRead files_read(FileArea area, std::string_view relative, std::string& text, std::string* error) {
    text.clear();
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return FileRead::missing;
    // A write of this path may still be in the queue; without the wait the read would return the
    // older contents.
    wait_for_path(*path);
    int fd = -1;
    do {
        fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved at once, because building the message below can change errno.
        const int code = errno;
        set_error(error, "cannot open " + path->string() + ": " + errno_text(code));
        return means_missing(code) ? FileRead::missing : FileRead::unreadable;
    }
    // `code` is passed by value, so errno has been read before close() can overwrite it.
    auto fail = [&](const std::string& what, int code) {
        ::close(fd);
        text.clear();
        set_error(error, what + " " + path->string() + ": " + errno_text(code));
        return FileRead::unreadable;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail("cannot examine", errno);
    // Opening a folder read-only succeeds, so it has to be recognised here and not by a failed
    // open.
    if (!S_ISREG(st.st_mode))
        return fail("not a plain file:", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    // The size is only a hint for the allocation. The loop reads to the end of the file, even if
    // the file has changed length since.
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

// Missing and unreadable both become nullopt, while an empty file gives an empty string. Use
// files_read where the difference matters.
std::optional<std::string> files_read_text(FileArea area, std::string_view relative) {
    std::string text;
    if (files_read(area, relative, text) != FileRead::read)
        return std::nullopt;
    return text;
}

// `stamp` is written only when the result is FileRead::read; otherwise the caller's value stays as
// it was.
FileRead files_stamp(FileArea area, std::string_view relative, FileStamp& stamp) {
    const auto path = files_resolve(area, relative);
    if (!path)
        return FileRead::missing;
    wait_for_path(*path);
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0)
        return means_missing(errno) ? FileRead::missing : FileRead::unreadable;
    if (!S_ISREG(st.st_mode))
        return FileRead::unreadable;
    stamp = stamp_of(st);
    return FileRead::read;
}

namespace {

// The atomic replace of a resolved path: a temporary beside it, written, synced, renamed over it, and
// the folder synced. Touches only the file system, so the writer thread runs it too.
bool write_at(const fs::path* path, std::string_view text, std::string* error) {
    const fs::path folder = path->parent_path();
    // The temporary sits beside the target so that the rename stays on one file system.
    std::string name(1, '.');
    // "slot.json" becomes ".slot.json.tmpXXXXXX". The leading dot keeps it out of listings with a
    // pattern such as "*", and files_delete_write_leftovers recognises this shape, so the two must
    // change together.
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
        // mkstemp works in place and may have altered the buffer, so the second try starts from
        // the untouched pattern.
        temp = pattern;
        fd = ::mkstemp(temp.data());
    }
    if (fd < 0) {
        set_error(error, "cannot create a temporary file in " + folder.string() + ": " + errno_text(errno));
        return false;
    }
    // Closes and removes the temporary, leaving the target as it was. Valid only while fd is open,
    // which is why the failures from close() onwards clean up for themselves.
    auto fail = [&](const std::string& what, int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        set_error(error, what + " " + path->string() + ": " + errno_text(code));
        return false;
    };
    // An injected fault takes the same way out as a real one, so the cleanup is exercised too.
    if (take_fault(FileFault::write))
        return fail("cannot write", ENOSPC);
    if (!write_all(fd, text))
        return fail("cannot write", errno);
    if (take_fault(FileFault::sync))
        return fail("cannot sync", EIO);
    // The contents must reach the disk before the rename; otherwise a power cut could leave the
    // new name on a file without its data. The mode is then set because mkstemp creates files for
    // the owner alone.
    if (::fsync(fd) != 0)
        return fail("cannot sync", errno);
    ::fchmod(fd, 0644);
    // close() can still report a write error. The descriptor is not closed a second time, since
    // its number may already belong to another thread's file.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        set_error(error, "cannot close " + path->string() + ": " + errno_text(code));
        return false;
    }
    // Taken before the condition so that a fault skips the real rename and the old file stays in
    // place.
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
    // Failing to open or sync the folder does not turn the result into an error, as the new file
    // is already in place by then.
    return true;
}

// The writer thread and its queue. Made when the first write is handed over; never destroyed (a write
// handed over before the process ends is finished at its exit, see finish_at_exit).
struct QueuedWrite {
    // Real tickets start at 1; files_write_text_queued returns 0 for a refused name.
    unsigned long long ticket = 0;
    std::string path;
    std::string text;
};

// The mutex guards the members the threads share. `work` wakes the writer thread; `idle` wakes
// callers waiting for a path, for room or for an empty queue, and is signalled after each write
// and when the hold changes.
struct Writer {
    std::mutex mutex;
    std::condition_variable work, idle;
    std::deque<QueuedWrite> queue;  // the front one is under way while `writing`
    bool writing = false;
    bool held = false;  // files_hold_queued_writes
    std::vector<FileWriteDone> done;
    unsigned long long last_ticket = 0;
    std::thread thread;

    // Call with the mutex held. The write under way is found as well, because run() removes it
    // from the queue only once it has finished.
    bool has(const std::string& path) const {
        return std::any_of(queue.begin(), queue.end(), [&](const QueuedWrite& w) { return w.path == path; });
    }

    // The thread's endless loop. It holds the lock while touching the queue and results, and lets
    // go of it for the disk work so that callers can go on queueing.
    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return !queue.empty() && !held; });
            writing = true;
            QueuedWrite& job = queue.front();
            // The path is copied, not moved: has() compares the queued entry's path while the
            // write is running. The text is needed by no one else and can be moved out.
            const fs::path path(job.path);
            std::string text = std::move(job.text);
            const unsigned long long ticket = job.ticket;
            lock.unlock();
            FileWriteDone result;
            result.ticket = ticket;
            result.written = write_at(&path, text, &result.error);
            if (result.written) {
                // The clock is read before stat(), so the stamp describes the file as found no
                // earlier than stamped_at_ns. If stat() fails, the write still counts as written
                // and the stamp keeps its initial value.
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                result.stamped_at_ns = static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
                struct stat st {};
                if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                    result.stamp = stamp_of(st);
            }
            // The text travels back with the result, so the receiver has the contents the ticket
            // stood for.
            result.text = std::move(text);
            lock.lock();
            // The front entry is still this job, since callers only append and this thread alone
            // removes entries.
            queue.pop_front();
            writing = false;
            done.push_back(std::move(result));
            // All waiters are woken because they wait for different conditions, and a single
            // wake-up could go to one whose condition does not hold yet.
            idle.notify_all();
        }
    }
};

// Stays null until the first queued write or hold, so the waits can return at once without
// creating a writer.
std::atomic<Writer*> g_writer = nullptr;
constexpr std::size_t max_queued_writes = 64;
// Keeps the old object reachable and undestroyed: destroying its std::thread while joinable would
// end the process.
Writer* g_forsaken = nullptr;  // a forked child's copy of its parent's writer
std::once_flag g_writer_made;

void finish_at_exit() {
    files_queued_writes_wait();
}

// A child forked while writes were queued has no writer thread: its parent writes them. The child's
// copy of the queue goes, each write reported done without a stamp, and a new thread starts on demand.
void writer_before_fork() {
    // Holding the mutex across the fork means the child copies the queue between changes, not in
    // the middle of one. The forking thread is the one that goes on in the child, so it can unlock
    // there.
    if (Writer* w = g_writer.load())
        w->mutex.lock();
}
void writer_after_fork_parent() {
    if (Writer* w = g_writer.load())
        w->mutex.unlock();
}
void writer_after_fork_child() {
    Writer* old = g_writer.load();
    if (!old)
        return;
    old->mutex.unlock();
    auto* fresh = new Writer;
    // Numbering continues, so the child's new tickets do not repeat those it inherited.
    fresh->last_ticket = old->last_ticket;
    fresh->done = std::move(old->done);
    // Includes the write that was under way, which is still at the front of the queue.
    for (QueuedWrite& job : old->queue) {
        FileWriteDone result;
        result.ticket = job.ticket;
        result.written = true;
        fresh->done.push_back(std::move(result));
    }
    g_forsaken = old;  // its thread is not in this process
    g_writer = fresh;  // its own starts with the next write
}

// The fork and exit handlers are registered once, together with the first Writer. A forked child
// finds the flag already set and gets the Writer that writer_after_fork_child put in place.
Writer& writer() {
    std::call_once(g_writer_made, [] {
        g_writer = new Writer;
        ::pthread_atfork(writer_before_fork, writer_after_fork_parent, writer_after_fork_child);
        std::atexit(finish_at_exit);
    });
    return *g_writer.load();
}

// Waits until no write of the path is queued or under way.
void wait_for_path(const fs::path& path) {
    Writer* writer = g_writer.load();
    if (!writer)
        return;
    Writer& w = *writer;
    std::unique_lock lock(w.mutex);
    // While writes are held the path might stay queued without end, so the wait gives up and the
    // caller sees the file as it is on disk.
    w.idle.wait(lock, [&] { return w.held || !w.has(path.native()); });
}

void wait_for_area(FileArea area) {
    if (area == FileArea::save)
        files_queued_writes_wait();
}

}  // namespace

// Returns the write's ticket, or 0 with `error` set when the name is refused. Disk errors are not
// known yet; they arrive with the same ticket through files_queued_writes_done.
unsigned long long files_write_text_queued(FileArea area, std::string_view relative, std::string text,
                                           std::string* error) {
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return 0;
    Writer& w = writer();
    std::unique_lock lock(w.mutex);
    // Frames that write faster than the disk wait for it here rather than holding ever more.
    w.idle.wait(lock, [&] { return w.held || w.queue.size() < max_queued_writes; });
    // Started here and not in writer(), so that the fresh Writer of a forked child also gets a
    // thread at its first write.
    if (!w.thread.joinable())
        w.thread = std::thread([&w] { w.run(); });
    // The ticket is taken and the write appended under one lock, so the queue is in ticket order.
    const unsigned long long ticket = ++w.last_ticket;
    w.queue.push_back({ticket, path->native(), std::move(text)});
    w.work.notify_one();
    return ticket;
}

// Swapping hands over the results and empties the list, so each result is delivered once. They
// come in ticket order, because the queue is worked from the front.
std::vector<FileWriteDone> files_queued_writes_done() {
    std::vector<FileWriteDone> done;
    Writer* w = g_writer.load();
    if (!w)
        return done;
    std::lock_guard lock(w->mutex);
    done.swap(w->done);
    return done;
}

void files_queued_writes_wait() {
    Writer* writer = g_writer.load();
    if (!writer)
        return;
    Writer& w = *writer;
    std::unique_lock lock(w.mutex);
    // An empty queue also means that nothing is under way, since an entry leaves only after its
    // write.
    w.idle.wait(lock, [&] { return w.held || w.queue.empty(); });
}

// Makes the writer if needed, so a hold can be set before the first write. A write already under
// way still finishes.
void files_hold_queued_writes(bool hold) {
    Writer& w = writer();
    std::lock_guard lock(w.mutex);
    w.held = hold;
    // Releasing lets the writer thread go on. Holding must wake the callers already waiting, as
    // they would otherwise sleep until the release.
    w.work.notify_one();
    w.idle.notify_all();
}

// Blocks until the contents are synced and renamed into place. On false the previous file is left
// as it was.
bool files_write_text(FileArea area, std::string_view relative, std::string_view text, std::string* error) {
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return false;
    // After every write handed over before it, as the order of calls asks.
    files_queued_writes_wait();
    return write_at(&*path, text, error);
}

// False for a folder as well as for a refused name.
bool files_exists(FileArea area, std::string_view relative) {
    const auto path = files_resolve(area, relative);
    if (path)
        wait_for_path(*path);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

// Removes temporaries that a process left behind when it ended between mkstemp and the rename.
// Returns how many were deleted.
int files_delete_write_leftovers(FileArea area, std::string_view folder) {
    // mkstemp fills the six places with letters and digits.
    auto is_write_temporary = [](std::string_view name) {
        constexpr std::string_view infix = ".tmp";
        constexpr size_t random = 6;
        // The shortest match has 2 + 4 + 6 = 12 characters: a dot, one character of the name,
        // ".tmp" and the six random ones, as in ".a.tmpAb12Z9".
        if (name.size() < 2 + infix.size() + random || name.front() != '.')
            return false;
        const std::string_view tail = name.substr(name.size() - random);
        return name.substr(name.size() - random - infix.size(), infix.size()) == infix &&
               std::all_of(tail.begin(), tail.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    };
    int deleted = 0;
    // files_list gives bare names, so the folder has to be put back before files_delete can
    // resolve them.
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    // The pattern is a first sieve and the check above the exact one, since "?" also matches
    // characters mkstemp does not use. In the save area the listing waits for queued writes, so
    // that a temporary in use is not taken for a leftover.
    for (const std::string& name : files_list(area, folder, ".?*.tmp??????")) {
        if (is_write_temporary(name) && files_delete(area, prefix + name))
            ++deleted;
    }
    return deleted;
}

// Deleting a file that is not there succeeds, because fs::remove does not treat that as an error.
bool files_delete(FileArea area, std::string_view relative, std::string* error) {
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return false;
    wait_for_path(*path);
    std::error_code ec;
    // fs::remove would delete an empty folder, so folders are turned away first.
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
    // The second name is resolved only if the first was accepted, so `error` describes the first
    // problem.
    const auto target = source ? files_resolve(area, to, error) : std::nullopt;
    if (!source || !target)
        return false;
    // A queued write of the source finishing after the rename would bring the old name back, and
    // one of the target would overwrite the moved file.
    wait_for_path(*source);
    wait_for_path(*target);
    // A file already at the target is replaced.
    if (::rename(source->c_str(), target->c_str()) != 0) {
        set_error(error,
                  "cannot rename " + source->string() + " to " + target->string() + ": " + errno_text(errno));
        return false;
    }
    return true;
}

// A folder that is missing or refused gives an empty list, with no sign of the reason.
std::vector<std::string> files_list(FileArea area, std::string_view folder, std::string_view pattern) {
    wait_for_area(area);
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
    // The error_code forms keep the iteration from throwing. An error part of the way ends the
    // loop, and the names found so far are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec))
            continue;
        std::string name = it->path().filename().string();
        // With FNM_PERIOD a leading dot must be spelled out in the pattern: "*" skips ".slot",
        // ".*" finds it.
        if (::fnmatch(glob.c_str(), name.c_str(), FNM_PERIOD) == 0)
            names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting makes the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Makes missing parents too, and succeeds when the folder is already there.
bool files_folder_make(FileArea area, std::string_view relative, std::string* error) {
    wait_for_area(area);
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

// Makes changes to the folder's entries last through a power cut. files_rename and files_delete do
// not sync the folder themselves, so a caller who depends on them follows with this.
bool files_folder_sync(FileArea area, std::string_view relative) {
    wait_for_area(area);
    // An empty name stands for the area's root here, whereas files_resolve would refuse it.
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
    // Needed before the removal: write_at makes missing folders, so a write still queued could
    // bring the folder back.
    wait_for_area(area);
    const auto path = files_resolve(area, relative, error);
    if (!path)
        return false;
    std::error_code ec;
    // Removes everything below the path as well. A folder that does not exist counts as removed.
    fs::remove_all(*path, ec);
    if (ec) {
        set_error(error, "cannot remove " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool files_folder_exists(FileArea area, std::string_view relative) {
    wait_for_area(area);
    const auto path = files_resolve(area, relative);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

// The counterpart of files_list for folders: one level deep, names only, sorted, and empty when
// the folder cannot be read.
std::vector<std::string> files_list_folders(FileArea area, std::string_view folder, std::string_view pattern) {
    wait_for_area(area);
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

// One fault is armed at a time: a new one replaces the last, and FileFault::none disarms it.
void files_inject_fault(FileFault fault) {
    g_fault.store(fault);
}

}  // namespace tolvane::engine
