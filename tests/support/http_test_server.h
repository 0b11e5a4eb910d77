// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the HTTP client: canned answers by path, a POST
// echo, and a path that never answers. It serves one connection at a time on a thread of its own
// and closes each connection after one answer. Not for use outside tests.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tolvane::test {

class HttpTestServer {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::string content_type;
        std::string head;  // the request line and header lines as sent
    };

    // Binds a free port on 127.0.0.1 and starts serving. Fails the current test when it cannot.
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // GET or POST of `path` answers `code` with `body`. Unknown paths answer 404.
    void serve(const std::string& path, int code, std::string body);
    // POST of `path` answers 200 with the request's own body.
    void echo(const std::string& path);
    // Requests of `path` are read and never answered (the connection stays open until the server stops).
    void stall(const std::string& path);

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<Request> requests() const;

    // A loopback port on which nothing listens (it was bound and closed again).
    static int closed_port();

  private:
    struct Route {
        enum class Kind { canned, echo, stall } kind = Kind::canned;
        int code = 200;
        std::string body;
    };
    void run();
    void answer(int fd);

    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
    std::vector<int> stalled_fds_;
    std::thread thread_;
};

}  // namespace tolvane::test
