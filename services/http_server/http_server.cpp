#include "services/http_server/http_server.h"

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
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace tolvane::http_server {
namespace {

// A body is read in pieces of this size.
constexpr std::size_t read_piece_bytes = 64 * 1024;

std::int64_t monotonic_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool set_non_blocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string response_text(const Response& response) {
    return "HTTP/1.1 " + std::to_string(response.status) + " " + http_reason_phrase(response.status) +
           "\r\nContent-Type: " + response.type +
           "\r\nContent-Length: " + std::to_string(response.body.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + response.body;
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

bool is_token_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Control characters end a head's fields; a tab is allowed inside a header's value only.
bool has_control(std::string_view text, bool tab_allowed) {
    return std::any_of(text.begin(), text.end(), [tab_allowed](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && !(tab_allowed && c == '\t')) || byte == 0x7f;
    });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The request line and header fields of a whole head (up to its empty line) into `request`; false when
// they are not a request's.
bool parse_head(std::string_view head, Request& request) {
    std::vector<std::string_view> lines;
    while (!head.empty()) {
        const std::size_t lf = head.find('\n');
        std::string_view line = head.substr(0, lf);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty())
            break;  // the head's end
        lines.push_back(line);
        head.remove_prefix(lf == std::string_view::npos ? head.size() : lf + 1);
    }
    if (lines.empty())
        return false;
    const std::string_view line = lines.front();
    const std::size_t first_space = line.find(' ');
    const std::size_t second_space =
        first_space == std::string_view::npos ? first_space : line.find(' ', first_space + 1);
    if (second_space == std::string_view::npos || line.compare(second_space + 1, 5, "HTTP/") != 0)
        return false;
    const std::string_view method = line.substr(0, first_space);
    const std::string_view target = line.substr(first_space + 1, second_space - first_space - 1);
    if (method.empty() || method.size() > 16 ||
        !std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) ||
        target.empty() || has_control(target, false) || has_control(line, false))
        return false;
    request.method = method;
    request.target = target;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view field = lines[i];
        const std::size_t colon = field.find(':');
        // No name, a name with spaces or other bytes (a continuation line among them), or a value
        // with control characters: not a header.
        if (colon == 0 || colon == std::string_view::npos ||
            !std::all_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(colon), is_token_char) ||
            has_control(field.substr(colon + 1), true))
            return false;
        std::string name(field.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        request.headers.emplace_back(std::move(name), std::string(trimmed(field.substr(colon + 1))));
    }
    return true;
}

// The length announced by Content-Length (plain decimal digits, the same in every copy of the header),
// none when there is no such header, or 0 with `bad` set. A length beyond any size reads as the largest.
std::size_t announced_length(const Request& request, bool& present, bool& bad) {
    present = false;
    bad = false;
    std::size_t length = 0;
    for (const auto& [name, value] : request.headers) {
        if (name != "content-length")
            continue;
        if (value.empty() ||
            !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            bad = true;
            return 0;
        }
        std::size_t parsed = 0;
        for (const char c : value) {
            const auto digit = static_cast<std::size_t>(c - '0');
            parsed = parsed > (SIZE_MAX - digit) / 10 ? SIZE_MAX : parsed * 10 + digit;
        }
        if (present && parsed != length) {
            bad = true;
            return 0;
        }
        present = true;
        length = parsed;
    }
    return length;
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

const std::string* Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

std::optional<Response> http_request_head_read(std::string_view head, Request& request,
                                               std::size_t& body_length) {
    body_length = 0;
    if (!parse_head(head, request))
        return Response{400, "bad request\n"};
    bool present = false;
    bool bad = false;
    const std::size_t length = announced_length(request, present, bad);
    if (request.header("transfer-encoding"))
        return Response{501, "transfer encodings are not taken; send a Content-Length\n"};
    if (bad)
        return Response{400, "bad Content-Length\n"};
    if (!present && (request.method == "POST" || request.method == "PUT"))
        return Response{411, "Content-Length required\n"};
    body_length = length;
    return std::nullopt;
}

const char* http_reason_phrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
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
        Client client;
        client.fd = fd;
        client.deadline_ms = now_ms + options_.request_timeout_ms;
        clients_.push_back(std::move(client));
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
    Client client;
    client.fd = fd;
    client.deadline_ms = now_ms + (holds_spare ? spare_linger_ms : linger_ms);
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
    bool ended = false;
    for (;;) {
        // Before the head is whole, at most one byte past its bound is read; after it, no more than the
        // announced body.
        std::size_t want = client.head_read
                               ? std::min(client.body_length - client.in.size(), read_piece_bytes)
                               : max_head_bytes + 1 - client.in.size();
        if (want == 0)
            break;
        const std::size_t had = client.in.size();
        client.in.resize(had + want);
        const ssize_t n = recv(client.fd, client.in.data() + had, want, 0);
        client.in.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n > 0) {
            if (!client.head_read && !take_head(client))
                return;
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
    if (!client.head_read || client.in.size() < client.body_length) {
        if (ended) {
            // The peer closed before a whole request came: nothing to answer, and a part of a body is
            // never handed on.
            client.answered = true;
            client.out.clear();
            client.in.clear();
            client.in.shrink_to_fit();
        }
        return;
    }
    serve(client);
}

// Looks for the whole head in what has come and judges it. True to go on reading (the head is not
// whole yet, or it is and its body follows); false when the request is answered already.
bool Server::take_head(Client& client) {
    const std::size_t end = request_head_end(client.in);
    if (end == std::string::npos || end > max_head_bytes) {
        if (client.in.size() > max_head_bytes) {
            answer(client, {431, "request too large\n"}, true);
            return false;
        }
        return true;
    }
    Request& request = client.request;
    std::size_t length = 0;
    if (std::optional<Response> refusal =
            http_request_head_read(std::string_view(client.in).substr(0, end), request, length)) {
        answer(client, *refusal, true);
        return false;
    }
    if (length > handler_.max_body(request)) {
        answer(client, {413, "body too large\n"}, true);
        return false;
    }
    if (length > 0 &&
        length > options_.max_buffered_bytes - std::min(options_.max_buffered_bytes, buffered_bytes())) {
        answer(client, {503, "server busy\n"}, true);
        return false;
    }
    client.in.erase(0, end);
    client.head_read = true;
    client.body_length = length;
    // Bytes past the body (a second request) are not served: the answer closes the connection.
    if (client.in.size() > length) {
        client.in.resize(length);
        client.linger = true;
    }
    return true;
}

void Server::serve(Client& client) {
    Request& request = client.request;
    request.body = std::move(client.in);
    client.in = std::string();
    client.body_length = 0;
    const bool linger = client.linger;
    const bool head_only = request.method == "HEAD";
    Response response;
    try {
        response = handler_.answer(request);
    } catch (const std::exception&) {
        response = {500, "internal error\n"};
    }
    request = Request();
    const std::size_t body = head_only ? 0 : response.body.size();
    if (body > small_answer_bytes &&
        body > options_.max_buffered_bytes - std::min(options_.max_buffered_bytes, buffered_bytes()))
        response = {503, "server busy\n"};
    const std::size_t length = response.body.size();
    answer(client, response, linger);
    if (head_only)
        client.out.resize(client.out.size() - length);  // same headers, no body
}

std::size_t Server::buffered_bytes() const {
    std::size_t total = 0;
    for (const Client& client : clients_) {
        if (client.head_read && !client.answered)
            total += client.body_length;
        const std::size_t waiting = client.out.size() - std::min(client.sent, client.out.size());
        if (waiting > small_answer_bytes)
            total += waiting;
    }
    return total;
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

bool parse_option_number(const std::string& text, long low, long high, int& number) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || parsed < low || parsed > high)
        return false;
    number = static_cast<int>(parsed);
    return true;
}

namespace {

volatile std::sig_atomic_t g_stop = 0;

void on_stop_signal(int) {
    g_stop = 1;
}

}  // namespace

int serve_until_stopped(Server& server, const std::string& host, int port, const char* program) {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    if (!server.open(host, port, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    const bool v6 = host.find(':') != std::string::npos;
    std::printf("listening on http://%s%s%s:%d\n", v6 ? "[" : "", host.c_str(), v6 ? "]" : "", server.port());
    std::fflush(stdout);
    while (!g_stop)
        server.poll_once(250);
    return 0;
}

}  // namespace tolvane::http_server
