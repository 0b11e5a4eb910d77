// A raw TCP client for the local servers' tests: what it sends goes out byte for byte, and what the
// server answers is read until it closes, so that tests can misbehave as a client never should.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::test {

// One client socket, closed with the object.
class Connection {
  public:
    // Connects to 127.0.0.1:port; without `blocking` the connect may still be under way.
    explicit Connection(int port, bool blocking = true) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
            errno != EINPROGRESS) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    int fd() const { return fd_; }
    bool send(std::string_view text) {
        return fd_ >= 0 &&
               ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // True when the server sent something or closed within wait_ms.
    bool readable(int wait_ms) const {
        pollfd fd{fd_, POLLIN, 0};
        return ::poll(&fd, 1, wait_ms) > 0;
    }
    // All the server sends until it closes; what came when wait_ms passed without its closing.
    std::string answer(int wait_ms = 5000) {
        std::string text;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                give_up - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readable(static_cast<int>(left.count())))
                return text;
            char buffer[1024];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0 && errno == ECONNRESET)
                reset_ = true;
            if (n <= 0 && !(n < 0 && (errno == EAGAIN || errno == EINTR)))
                return text;  // closed, or reset
            if (n > 0)
                text.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // The server's close came as a reset, which may have cost the client the answer.
    bool was_reset() const { return reset_; }

  private:
    int fd_ = -1;
    bool reset_ = false;
};

inline bool is_status(const std::string& answer, int status) {
    return answer.starts_with("HTTP/1.1 " + std::to_string(status) + " ");
}

inline std::string body_of(const std::string& answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

}  // namespace tolvane::test
