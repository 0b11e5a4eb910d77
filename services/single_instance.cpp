/*
 * Keeps one game per save area with a file lock, and lets other processes pass that game a message
 * over a Unix socket. Both ends derive the socket's path from the save folder alone, so they meet
 * without further arrangement. A sender connects, writes one JSON line and waits for the answer;
 * the game collects such lines in poll(), answers each and returns them to its caller. The lock
 * must be acquired before listen(), which deletes whatever socket file it finds under that name.
 */
#include "services/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// What poll() reads of a connection at most, per frame: enough for a whole message and a little more.
constexpr std::size_t read_chunk = instance_message_max_bytes + 1;
// New connections taken per frame, so a flood costs a frame little.
constexpr int accepts_per_poll = 64;

std::int64_t now_ms() {
    // The steady clock keeps timeouts right when the device's date or time is changed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void set_error(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

std::string errno_text(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A folder we made for ourselves: a real folder (no symlink), ours, nobody else's to read or write.
bool private_dir(const fs::path& dir, std::string* error) {
    // An existing folder is accepted at this point because the checks below judge it like a new
    // one. They use lstat, so a symlink is seen as itself and fails the folder test. Mode 0700
    // passes; 0750 leaves 050 under the mask and is refused.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        set_error(error, errno_text("cannot create " + dir.string()));
        return false;
    }
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) {
        set_error(error, errno_text("cannot inspect " + dir.string()));
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        set_error(error, dir.string() + " is not a private folder of this user");
        return false;
    }
    return true;
}

// FNV-1a, 64 bits, as 16 hexadecimal digits: a short stable name for a path.
std::string path_hash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Bytes are taken unsigned, so characters above 127 hash alike whether or not plain char is
    // signed. The game and its senders must compute the same name, so a change here parts them.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// The kernel supplies the peer's user id, so the other side cannot simply claim one. A failed
// query counts as a stranger.
bool peer_is_us(int fd) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

bool address_of(const fs::path& path, sockaddr_un& addr, std::string* error) {
    addr = {};
    addr.sun_family = AF_UNIX;
    // Equal length is refused too, since the terminating null needs a byte: with Linux's 108-byte
    // field, a path of 107 bytes fits and one of 108 does not.
    if (path.native().size() >= sizeof addr.sun_path) {
        set_error(error, "socket path too long: " + path.string());
        return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.native().size() + 1);
    return true;
}

// Writes the whole answer to a connection that may not be ready; a peer that reads nothing loses it.
void answer(int fd, std::string_view text) {
    ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

nlohmann::json instance_request_message(const instance_request& request) {
    // A link wins over a notification row when a request carries both; the row is then not sent.
    if (!request.link.empty())
        return {{"deeplink", request.link}};
    if (request.notification_row)
        return {{"open_notification", *request.notification_row}};
    return {{"raise", true}};
}

SaveAreaLock::~SaveAreaLock() {
    release();
}

SaveAreaLock::SaveAreaLock(SaveAreaLock&& other) noexcept : fd_(other.fd_) {
    // The source gives up the descriptor, or its destructor would close it and drop the lock this
    // object now holds.
    other.fd_ = -1;
}

SaveAreaLock& SaveAreaLock::operator=(SaveAreaLock&& other) noexcept {
    // Without this test a self-move would release the lock it is meant to keep.
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

SaveAreaLock::result SaveAreaLock::acquire(const fs::path& save_dir, std::string* error) {
    // Any lock already held goes first, so a failed attempt leaves this object holding none.
    release();
    const fs::path path = save_dir / ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        set_error(error, errno_text("cannot open " + path.string()));
        return result::failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close(), which may overwrite it. A lock held elsewhere is an
        // expected outcome and sets no error text.
        const bool busy = errno == EWOULDBLOCK;
        if (!busy)
            set_error(error, errno_text("cannot lock " + path.string()));
        ::close(fd);
        return busy ? result::held : result::failed;
    }
    fd_ = fd;
    return result::acquired;
}

void SaveAreaLock::release() {
    // Closing the descriptor gives up the flock. The lock file stays on disk, and its presence
    // alone means nothing.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::optional<fs::path> instance_socket_dir(std::string* error) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat st {};
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
            const fs::path dir = fs::path(runtime) / "tolvane";
            if (private_dir(dir, error))
                return dir;
            // Once the runtime folder qualifies, a bad subfolder is a failure and /tmp is not
            // tried.
            return std::nullopt;
        }
    }
    const fs::path dir = fs::path("/tmp") / ("tolvane-" + std::to_string(::getuid()));
    if (private_dir(dir, error))
        return dir;
    return std::nullopt;
}

std::optional<fs::path> instance_socket_path(const fs::path& save_dir, std::string* error) {
    std::error_code ec;
    // Resolving symlinks and ".." gives every spelling of one save folder the same socket. A
    // folder that cannot be resolved falls back to its absolute path, tidied as text.
    fs::path real = fs::canonical(save_dir, ec);
    if (ec)
        real = fs::absolute(save_dir, ec).lexically_normal();
    const std::optional<fs::path> dir = instance_socket_dir(error);
    if (!dir)
        return std::nullopt;
    return *dir / (path_hash(real.string()) + ".sock");
}

bool instance_send(const fs::path& save_dir, const nlohmann::json& message, int timeout_ms) {
    const std::optional<fs::path> path = instance_socket_path(save_dir);
    sockaddr_un addr{};
    if (!path || !address_of(*path, addr, nullptr))
        return false;
    const std::string line = message.dump() + "\n";
    // The newline counts towards the limit, as it does on the receiving side.
    if (line.size() > instance_message_max_bytes)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool ok = false;
    // The peer is checked before anything is sent, so a stranger on the socket never sees the
    // message.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 && peer_is_us(fd) &&
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
        // One deadline covers the whole reply, so a peer sending a byte at a time cannot stretch
        // the wait.
        const std::int64_t deadline = now_ms() + timeout_ms;
        std::string reply;
        // Eight bytes hold the longer answer, "refused\n"; only an exact "ok\n" counts as success.
        while (reply.size() < 8) {
            const std::int64_t left = deadline - now_ms();
            if (left <= 0)
                break;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                break;
            char buffer[8];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, static_cast<std::size_t>(n));
            if (reply.find('\n') != std::string::npos)
                break;
        }
        ok = reply == "ok\n";
    }
    ::close(fd);
    return ok;
}

InstanceServer::~InstanceServer() {
    for (Connection& c : connections_)
        ::close(c.fd);
    // The socket file is removed only if listen() succeeded. Destroy the server while the save
    // area's lock is still held, or this could delete the socket of the next game.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
}

bool InstanceServer::listen(const fs::path& save_dir, std::string* error) {
    const std::optional<fs::path> path = instance_socket_path(save_dir, error);
    sockaddr_un addr{};
    if (!path || !address_of(*path, addr, error))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        set_error(error, errno_text("cannot make a socket"));
        return false;
    }
    // Whoever holds the lock owns the name: what is there was left by a game that did not end cleanly.
    ::unlink(path->c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 32) != 0) {
        set_error(error, errno_text("cannot listen on " + path->string()));
        ::close(fd);
        return false;
    }
    // The members are set only once the socket listens, so after a failure poll() returns nothing
    // and the destructor leaves the path alone.
    fd_ = fd;
    path_ = *path;
    return true;
}

void InstanceServer::drop(std::size_t index) {
    ::close(connections_[index].fd);
    // Later connections move down one place, so a loop calling this must stay on the same index,
    // and references into the list are no longer valid.
    connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<nlohmann::json> InstanceServer::poll() {
    std::vector<nlohmann::json> messages;
    if (fd_ < 0)
        return messages;
    const std::int64_t now = now_ms();
    // Asked first: an accept with nobody waiting still makes (and unmakes) a socket in the kernel.
    pollfd listening{fd_, POLLIN, 0};
    const bool waiting = ::poll(&listening, 1, 0) > 0 && (listening.revents & POLLIN) != 0;
    for (int i = 0; waiting && i < accepts_per_poll; ++i) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            break;
        // Places are freed only in the loop below, so with 16 connections open a newcomer is
        // closed even if one of them finishes this frame.
        if (connections_.size() >= instance_connections_max || !peer_is_us(fd)) {
            ::close(fd);
            continue;
        }
        connections_.push_back({fd, now, {}});
    }
    for (std::size_t i = 0; i < connections_.size();) {
        Connection& c = connections_[i];
        char buffer[read_chunk];
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0)
            c.buffer.append(buffer, static_cast<std::size_t>(n));
        // A read with nothing to deliver yet is no error on a non-blocking socket; the connection
        // stays for the next frame.
        const bool closed = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        const std::size_t end = c.buffer.find('\n');
        if (end == std::string::npos) {
            // Age counts from the accept, not the last byte: a connection taken at 1000 ms without
            // a full line is dropped from 3000 ms on, even if bytes still trickle in.
            if (closed || c.buffer.size() > instance_message_max_bytes ||
                now - c.opened_ms >= instance_answer_timeout_ms)
                drop(i);
            else
                ++i;
            continue;
        }
        // A newline at index 4095 makes a line of exactly 4096 bytes and passes; at 4096 the line
        // is dropped unanswered.
        if (end + 1 > instance_message_max_bytes) {
            drop(i);
            continue;
        }
        nlohmann::json message = nlohmann::json::parse(c.buffer.substr(0, end), nullptr, false);
        if (message.is_object()) {
            // The "ok" confirms receipt only, as the caller acts on the message after poll()
            // returns.
            answer(c.fd, "ok\n");
            messages.push_back(std::move(message));
        } else {
            answer(c.fd, "refused\n");
        }
        // Each connection carries one message; bytes after its first newline are discarded with
        // it.
        drop(i);
    }
    return messages;
}

}  // namespace tolvane
