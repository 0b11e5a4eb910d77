/*
 * Accepts loopback connections on one background thread, reads a request from each, records it and
 * writes back what its path's route says. The constructor binds and listens before it starts that
 * thread, so a client may connect as soon as the object exists. run() hands each accepted socket
 * to answer(), which closes it or parks it in stalled_fds_ for the destructor. Routes and recorded
 * requests are shared with the test's thread under mutex_.
 */
#include "http_test_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace tolvane::test {
namespace {

// Checked before each recv, so the data held can pass this by up to 4095 bytes, one buffer less
// one.
constexpr std::size_t max_request_bytes = 1 << 20;

// Binds without listening, which closed_port() relies on. On failure it returns -1 and leaves
// *port as it was.
int bind_loopback(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// The length stays the same, so read_request can use an offset found in the lowered text on the
// original.
std::string lower(std::string_view text) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads until the headers and the announced body are in, or the peer stops, or 2 s pass.
bool read_request(int fd, HttpTestServer::Request* request) {
    std::string data;
    std::size_t header_end = std::string::npos;
    std::size_t body_length = 0;
    char buffer[4096];
    while (data.size() < max_request_bytes) {
        // The 4 is the blank line's "\r\n\r\n": with header_end at 100 and a body of 5, the
        // request is complete at 109 bytes.
        if (header_end != std::string::npos && data.size() >= header_end + 4 + body_length)
            break;
        pollfd waiting{fd, POLLIN, 0};
        // The 2 s start afresh for each read.
        if (::poll(&waiting, 1, 2000) <= 0)
            return false;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        data.append(buffer, static_cast<std::size_t>(got));
        if (header_end == std::string::npos && (header_end = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string headers = lower(std::string_view(data).substr(0, header_end));
            // The leading "\r\n" ties the name to a line start, so "x-content-length:" does not
            // match. The match is 17 characters long, and strtoul skips blanks after it. Without
            // this header the body counts as empty.
            const std::size_t at = headers.find("\r\ncontent-length:");
            if (at != std::string::npos)
                body_length = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
            const std::size_t type = headers.find("\r\ncontent-type:");
            if (type != std::string::npos) {
                // Cut from data and not from the lowered copy, so the value keeps its case.
                std::size_t begin = type + 15, end = data.find("\r\n", begin);
                while (begin < end && data[begin] == ' ')
                    ++begin;
                request->content_type = data.substr(begin, end - begin);
            }
        }
    }
    if (header_end == std::string::npos)
        return false;
    // For "POST /a?b=1 HTTP/1.1" the spaces are at 4 and 11, which gives the 6 characters "/a?b=1"
    // as the path.
    const std::size_t first_space = data.find(' ');
    const std::size_t second_space = data.find(' ', first_space + 1);
    if (first_space == std::string::npos || second_space == std::string::npos)
        return false;
    request->method = data.substr(0, first_space);
    request->path = data.substr(first_space + 1, second_space - first_space - 1);
    request->body = data.substr(header_end + 4, body_length);
    request->head = data.substr(0, header_end);
    return true;
}

void send_all(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error return, where SIGPIPE would end the test program.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

HttpTestServer::HttpTestServer() {
    listen_fd_ = bind_loopback(&port_);
    if (listen_fd_ < 0 || ::listen(listen_fd_, 16) != 0) {
        ADD_FAILURE() << "the test HTTP server could not listen on 127.0.0.1";
        return;
    }
    thread_ = std::thread([this] { run(); });
}

HttpTestServer::~HttpTestServer() {
    // The order matters: the thread uses listen_fd_ and adds to stalled_fds_ until it is joined,
    // so the sockets are closed after that. An idle run() sees the flag within 20 ms.
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listen_fd_ >= 0)
        ::close(listen_fd_);
    for (int fd : stalled_fds_)
        ::close(fd);
}

void HttpTestServer::serve(const std::string& path, int code, std::string body) {
    std::lock_guard lock(mutex_);
    routes_[path] = {Route::Kind::canned, code, std::move(body)};
}

void HttpTestServer::echo(const std::string& path) {
    std::lock_guard lock(mutex_);
    routes_[path] = {Route::Kind::echo, 200, {}};
}

void HttpTestServer::stall(const std::string& path) {
    std::lock_guard lock(mutex_);
    // The code 0 is never sent, since answer() returns before it writes a status line.
    routes_[path] = {Route::Kind::stall, 0, {}};
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int HttpTestServer::closed_port() {
    int port = 0;
    const int fd = bind_loopback(&port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

void HttpTestServer::run() {
    while (!stopping_) {
        pollfd waiting{listen_fd_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            answer(fd);
    }
}

void HttpTestServer::answer(int fd) {
    Request request;
    if (!read_request(fd, &request)) {
        ::close(fd);
        return;
    }
    Route route{Route::Kind::canned, 404, "not found"};
    {
        std::lock_guard lock(mutex_);
        // Recorded before the answer goes out, so a client that has its answer will find its
        // request in requests().
        requests_.push_back(request);
        // Routes match without the query: "/a?b=1" looks up "/a". With no '?' find gives npos and
        // the whole path is used.
        auto it = routes_.find(request.path.substr(0, request.path.find('?')));
        if (it != routes_.end())
            route = it->second;
        if (route.kind == Route::Kind::stall) {
            stalled_fds_.push_back(fd);
            return;
        }
    }
    const std::string body = route.kind == Route::Kind::echo ? request.body : route.body;
    send_all(fd, "HTTP/1.1 " + std::to_string(route.code) +
                     " X\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body);
    ::close(fd);
}

}  // namespace tolvane::test
