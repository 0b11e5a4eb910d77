#include "services/time_server/time_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace tolvane::time_server {
namespace {

std::int64_t monotonic_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const char* reason_phrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Error";
    }
}

bool set_non_blocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

std::string time_server_now_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // strftime writes the fields at their own widths and says when the text does not fit, which a
    // printf of the raw int fields cannot promise.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

Response time_server_answer(const std::string& method, const std::string& target,
                            const std::string& now_text) {
    // The query is not part of the path; the game sends none, but a stray one must not hide the clock.
    const std::string path = target.substr(0, target.find('?'));
    if (path != "/prod/timer")
        return {404, "not found\n"};
    if (method != "GET" && method != "HEAD")
        return {405, "method not allowed\n"};
    return {200, now_text};
}

Server::~Server() {
    for (Client& client : clients_)
        close(client.fd);
    if (listen_fd_ >= 0)
        close(listen_fd_);
}

bool Server::open(const std::string& host, int port, std::string& error) {
    if (port < 0 || port > 65535) {
        error = "port out of range: " + std::to_string(port);
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = "cannot resolve " + host + ": " + gai_strerror(rc);
        return false;
    }
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0)
            continue;
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, 16) == 0 && set_non_blocking(fd)) {
            listen_fd_ = fd;
            break;
        }
        error = std::string("cannot listen on ") + host + ":" + service + ": " + std::strerror(errno);
        close(fd);
    }
    freeaddrinfo(found);
    if (listen_fd_ < 0) {
        if (error.empty())
            error = "cannot listen on " + host + ":" + service;
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                        : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    error.clear();
    return true;
}

void Server::poll_once(int timeout_ms) {
    std::vector<pollfd> fds;
    fds.push_back({listen_fd_, POLLIN, 0});
    for (const Client& client : clients_)
        fds.push_back({client.fd, static_cast<short>(client.answered ? POLLOUT : POLLIN), 0});
    const int ready = poll(fds.data(), fds.size(), timeout_ms);
    const std::int64_t now = monotonic_ms();
    if (ready > 0) {
        // Clients first: accepting appends to the list the poll set was built from.
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            Client& client = clients_[i];
            const short events = fds[i + 1].revents;
            if (events & (POLLERR | POLLNVAL)) {
                client.answered = true;  // broken socket: close it below
                client.out.clear();
                client.sent = 0;
                continue;
            }
            if (events & (POLLIN | POLLHUP))
                read_client(client, now);
            if (events & POLLOUT)
                write_client(client, now);
        }
        if (fds[0].revents & POLLIN)
            accept_clients(now);
    }
    for (Client& client : clients_) {
        if (client.fd >= 0 && !client.answered && now - client.last_activity_ms > idle_timeout_ms)
            answer(client, {408, "request timeout\n"});
        if (client.fd >= 0 && client.answered && client.sent >= client.out.size()) {
            close(client.fd);
            client.fd = -1;
        }
    }
    std::erase_if(clients_, [](const Client& client) { return client.fd < 0; });
}

void Server::accept_clients(std::int64_t now_ms) {
    for (;;) {
        const int fd = accept(listen_fd_, nullptr, nullptr);
        if (fd < 0)
            return;  // EAGAIN: no more waiting; other errors: try again next poll
        if (!set_non_blocking(fd)) {
            close(fd);
            continue;
        }
        clients_.push_back({fd, {}, {}, 0, now_ms, false});
    }
}

void Server::read_client(Client& client, std::int64_t now_ms) {
    char buffer[2048];
    for (;;) {
        const ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            client.in.append(buffer, static_cast<std::size_t>(n));
            client.last_activity_ms = now_ms;
            if (client.in.size() > max_request_bytes)
                return answer(client, {431, "request too large\n"});
            continue;
        }
        if (n == 0) {
            // The peer closed before a whole request came: nothing to answer.
            client.answered = true;
            client.out.clear();
            return;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        if (errno == EINTR)
            continue;
        client.answered = true;
        client.out.clear();
        return;
    }
    const std::size_t end = client.in.find("\r\n\r\n");
    if (end == std::string::npos)
        return;
    const std::string line = client.in.substr(0, client.in.find("\r\n"));
    const std::size_t first_space = line.find(' ');
    const std::size_t second_space =
        first_space == std::string::npos ? first_space : line.find(' ', first_space + 1);
    if (second_space == std::string::npos || line.compare(second_space + 1, 5, "HTTP/") != 0)
        return answer(client, {400, "bad request\n"});
    const std::string method = line.substr(0, first_space);
    const std::string target = line.substr(first_space + 1, second_space - first_space - 1);
    Response response = time_server_answer(method, target, clock_());
    if (method == "HEAD") {
        // Same headers, no body.
        const std::size_t length = response.body.size();
        answer(client, response);
        client.out.resize(client.out.size() - length);
        return;
    }
    answer(client, response);
}

void Server::write_client(Client& client, std::int64_t now_ms) {
    while (client.sent < client.out.size()) {
        const ssize_t n =
            send(client.fd, client.out.data() + client.sent, client.out.size() - client.sent, MSG_NOSIGNAL);
        if (n > 0) {
            client.sent += static_cast<std::size_t>(n);
            client.last_activity_ms = now_ms;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n < 0 && errno == EINTR)
            continue;
        client.out.clear();  // peer gone: drop the rest
        client.sent = 0;
        return;
    }
}

void Server::answer(Client& client, const Response& response) {
    client.answered = true;
    client.sent = 0;
    client.out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason_phrase(response.status) +
                 "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                 std::to_string(response.body.size()) +
                 "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + response.body;
}

}  // namespace tolvane::time_server
