// HTTP GET and POST with answers delivered as asynchronous events, on the game's single frame loop.
//
// An HttpClient attaches itself to a Runtime: every frame, before the queued answers are delivered, it
// lets the transfers under way progress without blocking (no threads of our own) and turns each
// finished one into an AsyncEvent of kind "http" for the instance that asked, with the data
//   {"id": request id, "status": 0 or negative, "http_status": code, "result": body text, "url": url}.
// "status" is 0 only for a complete answer with a 2xx code; a refused connection, an unknown host, a
// certificate that does not verify, a timeout, a non-2xx code, a body over the size cap or a simulated
// offline network (network.h) give a negative status (the http_status_* values below). "http_status" is
// 0 when no answer came; "result" is the body of a 2xx or non-2xx answer within the cap, else "".
// Invalid UTF-8 in the body is replaced by U+FFFD (or fails the request, when it asks), so "result" is
// always valid text. Redirects are followed (at most 5). A request may add headers and set its own
// limits (HttpRequestOptions).
// HTTPS certificates and host names are always verified; only http and https URLs are fetched.
//
// Make the client after its runtime and destroy it before (declaration order does this); it frees
// every transfer still under way. Answers for an instance destroyed meanwhile are dropped by the
// runtime.
//
// Without any HttpClient, current() answers through a stand-in that refuses every request: it returns
// http_no_request and no answer ever comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/current.h"
#include "engine/runtime/instance.h"
#include "engine/runtime/runtime.h"

namespace tolvane::engine {

using HttpRequestId = std::int64_t;

// Returned instead of a request id when no HttpClient exists (the stand-in refuses the request).
inline constexpr HttpRequestId http_no_request = -1;

// Values of an answer's "status".
inline constexpr int http_status_ok = 0;
inline constexpr int http_status_failed = -1;      // no answer: connection, host name, TLS, timeout, offline
inline constexpr int http_status_error_code = -2;  // the server answered with a code outside 200..299
inline constexpr int http_status_too_large = -3;   // the body passed max_body_bytes

inline constexpr int http_status_not_text = -4;  // the body is not valid UTF-8 (strict_text requests)

struct HttpOptions {
    long timeout_ms = 15000;  // the whole transfer, connection included
    std::size_t max_body_bytes = 4 * 1024 * 1024;
};

// What one request asks beyond its client's options; each limit left unset is the client's (the
// connection's own limit is then the whole limit, at most 10 s).
struct HttpRequestOptions {
    // Header lines sent as given. A name that is not a header name, or a value with a line break or a
    // NUL, refuses the request (answered http_status_failed, nothing sent). Headers are never logged
    // and never part of the answer, so a secret may travel in them.
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::optional<long> connect_timeout_ms = std::nullopt;
    std::optional<long> timeout_ms = std::nullopt;
    std::optional<std::size_t> max_body_bytes = std::nullopt;
    // A body that is not valid UTF-8 fails with http_status_not_text in place of being mended.
    bool strict_text = false;
};

class HttpClient {
  public:
    explicit HttpClient(Runtime& runtime, HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client made last of those still alive; with none, the stand-in that refuses every request.
    static HttpClient& current();

    // Starts a request and returns its id at once; the answer goes to `asker` (noone: to every
    // instance). A request that cannot start is answered with a negative status all the same.
    HttpRequestId get(InstanceId asker, const std::string& url, const HttpRequestOptions& request = {});
    HttpRequestId post(InstanceId asker, const std::string& url, std::string body,
                       const std::string& content_type = "application/x-www-form-urlencoded",
                       const HttpRequestOptions& request = {});

    // Lets the transfers progress and posts the answers of finished ones. The runtime calls it at the
    // start of every frame; calling it more often is harmless.
    void poll();

    // Requests started and not yet answered.
    int pending() const;

  private:
    struct Absent {};
    explicit HttpClient(Absent);
    struct Transfers;
    HttpRequestId start(InstanceId asker, const std::string& url, bool is_post, std::string body,
                        const std::string& content_type, const HttpRequestOptions& request);
    Current<HttpClient> current_;
    Runtime* runtime_;  // null in the stand-in
    HttpOptions options_;
    std::unique_ptr<Transfers> transfers_;
    Runtime::HookId hook_ = 0;
    Runtime::HookId suspended_hook_ = 0;
    HttpRequestId next_id_ = 1;
};

// Shorthands for game code: the request of the running instance (Runtime::self(); noone outside any
// instance) through the current client. Without a client they return http_no_request and log it.
HttpRequestId http_get(const std::string& url);
HttpRequestId http_post(const std::string& url, std::string body,
                        const std::string& content_type = "application/x-www-form-urlencoded");

}  // namespace tolvane::engine
