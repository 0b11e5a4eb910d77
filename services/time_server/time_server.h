// The local time server of the desktop build: a small HTTP/1.1 server that answers
// GET /prod/timer with its wall-clock time as "YYYY-MM-DD hh:mm:ss" in plain text, and 404 elsewhere.
//
// One thread, one poll loop, non-blocking sockets. Requests are small; anything larger than
// max_request_bytes or idle for longer than idle_timeout_ms is answered with an error and closed.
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

class Server {
  public:
    static constexpr std::size_t max_request_bytes = 8192;
    static constexpr int idle_timeout_ms = 10000;

    Server() = default;
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and listens; port 0 picks a free port (see port()). False with `error` set on failure.
    bool open(const std::string& host, int port, std::string& error);
    int port() const { return port_; }

    // The body of time answers; by default the local clock. Lets a run pretend another date.
    void set_clock(std::function<std::string()> clock) { clock_ = std::move(clock); }

    // Waits up to timeout_ms for activity and serves what is ready.
    void poll_once(int timeout_ms);

  private:
    struct Client {
        int fd = -1;
        std::string in;
        std::string out;
        std::size_t sent = 0;
        std::int64_t last_activity_ms = 0;
        bool answered = false;
    };
    void accept_clients(std::int64_t now_ms);
    void read_client(Client& client, std::int64_t now_ms);
    void write_client(Client& client, std::int64_t now_ms);
    void answer(Client& client, const Response& response);

    int listen_fd_ = -1;
    int port_ = 0;
    std::vector<Client> clients_;
    std::function<std::string()> clock_ = time_server_now_text;
};

}  // namespace tolvane::time_server
