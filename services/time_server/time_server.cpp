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
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

bool set_non_blocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string response_text(const Response& response) {
    return "HTTP/1.1 " + std::to_string(response.status) + " " + reason_phrase(response.status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(response.body.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" +
           response.body;
}

// Where the request's head ends (just past its empty line), or npos while it is incomplete. A line
// may end in CR LF or in a bare LF, as hand-typed requests and some clients send them.
std::size_t request_head_end(const std::string& in) {
    std::size_t start = 0;
    for (std::size_t lf = in.find('\n'); lf != std::string::npos; lf = in.find('\n', start)) {
        if (lf == start || (lf == start + 1 && in[start] == '\r'))
            return lf + 1;
        start = lf + 1;
    }
    return std::string::npos;
}

// A connection refused with no room to linger: what the client sent is read first, so that the close
// finds nothing unread, the answer goes out in one try (a new socket's send buffer has room for it)
// and our side ends before the close.
void refuse(int fd) {
    char buffer[2048];
    while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    const std::string text = response_text({503, "too many connections\n"});
    send(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    close(fd);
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
    if (spare_fd_ >= 0)
        close(spare_fd_);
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
        if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0 && set_non_blocking(fd)) {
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
    spare_fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    error.clear();
    return true;
}

int Server::wait_ms(int timeout_ms, std::int64_t now_ms) const {
    std::int64_t wait = timeout_ms < 0 ? INT32_MAX : timeout_ms;
    for (const Client& client : clients_)
        wait = std::min(wait, client.deadline_ms - now_ms);
    if (accept_paused_until_ms_ > now_ms)
        wait = std::min(wait, accept_paused_until_ms_ - now_ms);
    if (timeout_ms < 0 && wait == INT32_MAX)
        return -1;
    return static_cast<int>(std::max<std::int64_t>(wait, 0));
}

void Server::poll_once(int timeout_ms) {
    std::int64_t now = monotonic_ms();
    const bool listening = now >= accept_paused_until_ms_;
    std::vector<pollfd> fds;
    // A negative descriptor is skipped by poll: a resting listener is not watched.
    fds.push_back({listening ? listen_fd_ : -1, POLLIN, 0});
    for (const Client& client : clients_) {
        const bool reading = client.draining || !client.answered;
        fds.push_back({client.fd, static_cast<short>(reading ? POLLIN : POLLOUT), 0});
    }
    const int ready = poll(fds.data(), fds.size(), wait_ms(timeout_ms, now));
    now = monotonic_ms();
    if (ready > 0) {
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            Client& client = clients_[i];
            const short events = fds[i + 1].revents;
            if (events & (POLLERR | POLLNVAL)) {
                close_client(client);  // broken socket
                continue;
            }
            if (client.draining) {
                if (events & (POLLIN | POLLHUP))
                    drain_client(client);
            } else if (!client.answered && (events & (POLLIN | POLLHUP))) {
                read_client(client);
                // The socket's buffer nearly always takes the whole answer: send it now, not a poll later.
                if (client.answered)
                    write_client(client);
            } else if (client.answered && (events & (POLLOUT | POLLHUP))) {
                write_client(client);
            }
        }
    }
    for (Client& client : clients_) {
        if (client.fd < 0)
            continue;
        if (now >= client.deadline_ms) {
            if (client.draining) {
                close_client(client);
                continue;
            }
            // Out of time, however the request is coming: one try at the 408, then closed.
            if (!client.answered) {
                answer(client, {408, "request timeout\n"}, true);
                write_client(client);
            }
            if (client.sent < client.out.size())
                client.linger = false;  // the client is not reading: no use waiting for it
            client.out.clear();
            client.sent = 0;
        }
        if (client.answered && !client.draining && client.sent >= client.out.size()) {
            if (client.linger)
                start_draining(client, now);
            else
                close_client(client);
        }
    }
    std::erase_if(clients_, [](const Client& client) { return client.fd < 0; });
    // After the closing, so that a connection ended in this round frees its place for a new one.
    if (ready > 0 && listening && (fds[0].revents & POLLIN))
        accept_clients(now);
}

void Server::accept_clients(std::int64_t now_ms) {
    // Bounded, so that a flood of connects cannot keep the loop from its clients.
    for (int taken = 0; taken < 256; ++taken) {
        const int fd = accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            if (errno == EMFILE || errno == ENFILE) {
                if (refuse_with_spare(now_ms))
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return;  // at the limit accept fails even with nobody waiting
            }
            // Out of descriptors with no spare, or of memory: the waiting connections keep the
            // listener ready, so rest it rather than spin on it.
            accept_paused_until_ms_ = now_ms + accept_pause_ms;
            return;
        }
        const auto served = static_cast<std::size_t>(
            std::count_if(clients_.begin(), clients_.end(), [](const Client& c) { return !c.refused; }));
        if (!set_non_blocking(fd)) {
            refuse(fd);
            continue;
        }
        if (served >= static_cast<std::size_t>(std::max(options_.max_clients, 0))) {
            take_refused(fd, now_ms, false);
            continue;
        }
        clients_.push_back({fd, {}, {}, 0, now_ms + options_.request_timeout_ms, false});
    }
}

// A refused connection is answered 503 at once and closed the lingering way, while there is room for
// it; otherwise it is refused on the spot.
void Server::take_refused(int fd, std::int64_t now_ms, bool holds_spare) {
    const auto lingering = static_cast<std::size_t>(
        std::count_if(clients_.begin(), clients_.end(), [](const Client& c) { return c.refused; }));
    if (lingering >= max_lingering_refusals && !holds_spare) {
        refuse(fd);
        return;
    }
    Client client{fd, {}, {}, 0, now_ms + (holds_spare ? spare_linger_ms : linger_ms), false};
    client.refused = true;
    client.holds_spare = holds_spare;
    answer(client, {503, "too many connections\n"}, true);
    write_client(client);
    clients_.push_back(std::move(client));
}

void Server::start_draining(Client& client, std::int64_t now_ms) {
    shutdown(client.fd, SHUT_WR);
    client.draining = true;
    client.in.clear();
    client.in.shrink_to_fit();
    // A refusal's wait counts from its accept.
    if (!client.refused)
        client.deadline_ms = now_ms + linger_ms;
    drain_client(client);
}

void Server::drain_client(Client& client) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            client.drained += static_cast<std::size_t>(n);
            if (client.drained > max_linger_bytes)
                return close_client(client);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        return close_client(client);  // the client's end, or its socket broke
    }
}

void Server::close_client(Client& client) {
    if (client.fd < 0)
        return;
    close(client.fd);
    client.fd = -1;
    if (client.holds_spare && spare_fd_ < 0)
        spare_fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// Frees the spare descriptor to take the oldest waiting connection and refuse it. False, with errno
// from the attempt, when nobody was waiting or there is no spare.
bool Server::refuse_with_spare(std::int64_t now_ms) {
    if (spare_fd_ < 0)
        return false;
    close(spare_fd_);
    spare_fd_ = -1;
    const int fd = accept(listen_fd_, nullptr, nullptr);
    const int accept_errno = errno;
    if (fd >= 0 && set_non_blocking(fd)) {
        // The refusal lingers on the spare's descriptor, which comes back when it closes.
        take_refused(fd, now_ms, true);
    } else {
        if (fd >= 0)
            refuse(fd);
        spare_fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    errno = accept_errno;
    return fd >= 0;
}

void Server::read_client(Client& client) {
    char buffer[2048];
    bool ended = false;
    for (;;) {
        const ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            client.in.append(buffer, static_cast<std::size_t>(n));
            if (client.in.size() > max_request_bytes)
                return answer(client, {431, "request too large\n"}, true);
            continue;
        }
        if (n == 0) {
            // The peer is done sending; it may still read, so what it sent is answered below.
            ended = true;
            break;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        if (errno == EINTR)
            continue;
        client.answered = true;  // the socket broke: nothing to answer
        client.out.clear();
        return;
    }
    if (request_head_end(client.in) == std::string::npos) {
        if (ended) {
            // The peer closed before a whole request came: nothing to answer.
            client.answered = true;
            client.out.clear();
        }
        return;
    }
    std::string line = client.in.substr(0, client.in.find('\n'));
    if (line.ends_with('\r'))
        line.pop_back();
    const std::size_t first_space = line.find(' ');
    const std::size_t second_space =
        first_space == std::string::npos ? first_space : line.find(' ', first_space + 1);
    if (second_space == std::string::npos || line.compare(second_space + 1, 5, "HTTP/") != 0)
        return answer(client, {400, "bad request\n"}, !ended);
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

void Server::write_client(Client& client) {
    while (client.sent < client.out.size()) {
        const ssize_t n =
            send(client.fd, client.out.data() + client.sent, client.out.size() - client.sent, MSG_NOSIGNAL);
        if (n > 0) {
            client.sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n < 0 && errno == EINTR)
            continue;
        client.out.clear();  // peer gone: drop the rest
        client.sent = 0;
        client.linger = false;
        return;
    }
}

void Server::answer(Client& client, const Response& response, bool linger) {
    client.answered = true;
    client.linger = linger;
    client.sent = 0;
    client.out = response_text(response);
}

}  // namespace tolvane::time_server
