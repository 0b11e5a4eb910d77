// The small HTTP/1.1 server under the desktop build's local services (the time server, the cloud
// server): one thread, one poll loop, non-blocking sockets, one request a connection. A handler turns
// each whole request (method, target, headers, body) into an answer (status, type, body).
//
// Heads are at most max_head_bytes (else 431); lines may end in CR LF or a bare LF. A body comes only
// by Content-Length: a POST or PUT without one is answered 411, any Transfer-Encoding 501, a length
// that is not plain digits (or two different lengths) 400, and one above what the handler takes for
// that route 413, before any of the body is read. A body cut short by the client's close is dropped
// unanswered: the handler never sees it. One deadline per connection counts from its accept: what has
// not come by then is answered 408.
//
// The bodies all connections have announced, and the large answers they wait to take, share one bound
// (max_buffered_bytes): past it a request is answered 503. Heads and small answers are bounded by the
// connection cap. Past the cap, and at the process's descriptor limit, a new connection is answered 503
// at once so that the waiting ones never hold up the loop.
//
// An answer given before the client has finished sending (a refusal, an error, a timeout) ends in a
// lingering close: the server ends its side, then reads and drops what still comes until the client
// closes or linger_ms pass. Closing a socket with unread bytes would make the system send a reset, and
// the client would lose the answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::http_server {

struct Request {
    std::string method;
    std::string target;
    // In the order sent; names lower-cased.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that (lower-case) name, or nullptr.
    const std::string* header(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string body;
    std::string type = "text/plain; charset=utf-8";
};

struct Handler {
    // The largest body the request's route takes, asked with the head alone (the body still empty).
    std::function<std::size_t(const Request& head)> max_body = [](const Request&) { return std::size_t{0}; };
    // The answer to a whole request. An exception is answered 500.
    std::function<Response(const Request& request)> answer;
};

struct ServerOptions {
    // Connections served at once; one more is answered 503 and closed.
    int max_clients = 1000;
    // One deadline per connection from its accept: the whole request must come, and the answer go
    // out, within it. A request still incomplete then is answered 408.
    int request_timeout_ms = 10000;
    // What announced bodies and large answers may hold together.
    std::size_t max_buffered_bytes = std::size_t{64} << 20;
};

// Reads a whole head (the request line, the header lines and the empty line that ends them) into
// `request` and the announced body's length into `body_length`. None when it is a request whose body
// can be read; else the answer that refuses it (400, 411 or 501), with `request` partly filled.
std::optional<Response> http_request_head_read(std::string_view head, Request& request,
                                               std::size_t& body_length);

// The reason phrase of a status the servers answer ("Error" for others).
const char* http_reason_phrase(int status);

class Server {
  public:
    static constexpr std::size_t max_head_bytes = 8192;
    // Answers up to this size count against the connection cap only, not the buffer bound.
    static constexpr std::size_t small_answer_bytes = 64 * 1024;
    // How long the listener rests when accepting fails for want of memory or descriptors.
    static constexpr int accept_pause_ms = 100;
    // A lingering close waits this long for the client's end, and drops at most this much.
    static constexpr int linger_ms = 1000;
    static constexpr std::size_t max_linger_bytes = 1 << 20;
    // At the descriptor limit a refusal lingers on the spare descriptor, which no other refusal can
    // use meanwhile: it waits less.
    static constexpr int spare_linger_ms = 100;
    // Refusals lingering at once beyond the cap; past them a refusal closes at once.
    static constexpr std::size_t max_lingering_refusals = 64;

    explicit Server(Handler handler, ServerOptions options = {})
        : handler_(std::move(handler)), options_(options) {}
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and listens; port 0 picks a free port (see port()). False with `error` set on failure.
    bool open(const std::string& host, int port, std::string& error);
    int port() const { return port_; }

    // Waits up to timeout_ms for activity (less when a deadline comes sooner) and serves what is ready.
    void poll_once(int timeout_ms);

    // What announced bodies and large answers hold now.
    std::size_t buffered_bytes() const;

  private:
    struct Client {
        int fd = -1;
        std::string in;
        std::string out;
        std::size_t sent = 0;
        std::int64_t deadline_ms = 0;
        bool answered = false;
        bool linger = false;       // the answer may come before the whole request: drain before closing
        bool draining = false;     // our side is ended; reading until the client's end
        bool refused = false;      // not counted against the cap
        bool holds_spare = false;  // took the spare descriptor: it is opened again at the close
        std::size_t drained = 0;
        // Once the head is whole (and taken out of `in`): the body's announced length.
        std::size_t body_length = 0;
        bool head_read = false;
        Request request;
    };
    int wait_ms(int timeout_ms, std::int64_t now_ms) const;
    void accept_clients(std::int64_t now_ms);
    bool refuse_with_spare(std::int64_t now_ms);
    void read_client(Client& client);
    bool take_head(Client& client);
    void serve(Client& client);
    void write_client(Client& client);
    void answer(Client& client, const Response& response, bool linger = false);
    void drain_client(Client& client);
    void start_draining(Client& client, std::int64_t now_ms);
    void close_client(Client& client);
    void take_refused(int fd, std::int64_t now_ms, bool holds_spare);

    Handler handler_;
    ServerOptions options_;
    int listen_fd_ = -1;
    // Held open so that at the descriptor limit one can be freed to accept a waiting connection and
    // refuse it; otherwise the listener stays ready and poll never waits.
    int spare_fd_ = -1;
    std::int64_t accept_paused_until_ms_ = 0;
    int port_ = 0;
    std::vector<Client> clients_;
};

// For the servers' programs. A whole decimal number within [low, high] into `number`, or false.
bool parse_option_number(const std::string& text, long low, long high, int& number);
// Opens `server` on host:port, says "listening on http://HOST:PORT" (the address in brackets for IPv6)
// on standard output and serves until SIGINT or SIGTERM: 0 then, or 1 with the reason on standard
// error after `program` when it cannot open. SIGPIPE is ignored from the start.
int serve_until_stopped(Server& server, const std::string& host, int port, const char* program);

}  // namespace tolvane::http_server
