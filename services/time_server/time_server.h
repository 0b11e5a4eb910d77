// The local time server of the desktop build: a small HTTP/1.1 server that answers
// GET /prod/timer with its wall-clock time as "YYYY-MM-DD hh:mm:ss" in plain text, and 404 elsewhere.
//
// One thread, one poll loop, non-blocking sockets. Requests are small; anything larger than
// max_request_bytes, or not answered within the request timeout counted from the accept, is answered
// with an error. Past the connection cap, and at the process's descriptor limit, a new connection is
// answered 503 at once so that the waiting ones never hold up the loop.
//
// An answer given before the client has finished sending (a refusal, a head too large, a timeout, a
// bad request) ends in a lingering close: the server ends its side, then reads and drops what still
// comes until the client closes or linger_ms pass. Closing a socket with unread bytes would make the
// system send a reset, and the client would lose the answer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tolvane::time_server {

struct Response {
    int status = 200;
    std::string body;
};

// The answer to one request line; `now_text` is the body of a time answer.
Response time_server_answer(const std::string& method, const std::string& target,
                            const std::string& now_text);

// The local wall-clock time as the server's body text.
std::string time_server_now_text();

struct ServerOptions {
    // Connections served at once; one more is answered 503 and closed.
    int max_clients = 1000;
    // One deadline per connection from its accept: the whole request must come, and the answer go
    // out, within it. A request still incomplete then is answered 408.
    int request_timeout_ms = 10000;
};

class Server {
  public:
    static constexpr std::size_t max_request_bytes = 8192;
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

    explicit Server(ServerOptions options = {}) : options_(options) {}
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and listens; port 0 picks a free port (see port()). False with `error` set on failure.
    bool open(const std::string& host, int port, std::string& error);
    int port() const { return port_; }

    // The body of time answers; by default the local clock. Lets a run pretend another date.
    void set_clock(std::function<std::string()> clock) { clock_ = std::move(clock); }

    // Waits up to timeout_ms for activity (less when a deadline comes sooner) and serves what is ready.
    void poll_once(int timeout_ms);

  private:
    struct Client {
        int fd = -1;
        std::string in;
        std::string out;
        std::size_t sent = 0;
        std::int64_t deadline_ms = 0;
        bool answered = false;
        bool linger = false;     // the answer may come before the whole request: drain before closing
        bool draining = false;   // our side is ended; reading until the client's end
        bool refused = false;    // not counted against the cap
        bool holds_spare = false;  // took the spare descriptor: it is opened again at the close
        std::size_t drained = 0;
    };
    int wait_ms(int timeout_ms, std::int64_t now_ms) const;
    void accept_clients(std::int64_t now_ms);
    bool refuse_with_spare(std::int64_t now_ms);
    void read_client(Client& client);
    void write_client(Client& client);
    void answer(Client& client, const Response& response, bool linger = false);
    void drain_client(Client& client);
    void start_draining(Client& client, std::int64_t now_ms);
    void close_client(Client& client);
    void take_refused(int fd, std::int64_t now_ms, bool holds_spare);

    ServerOptions options_;
    int listen_fd_ = -1;
    // Held open so that at the descriptor limit one can be freed to accept a waiting connection and
    // refuse it; otherwise the listener stays ready and poll never waits.
    int spare_fd_ = -1;
    std::int64_t accept_paused_until_ms_ = 0;
    int port_ = 0;
    std::vector<Client> clients_;
    std::function<std::string()> clock_ = time_server_now_text;
};

}  // namespace tolvane::time_server
