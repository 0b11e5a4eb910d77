// The local time server of the desktop build: on the HTTP core (services/http_server/), it answers
// GET /prod/timer with its wall-clock time as "YYYY-MM-DD hh:mm:ss" in plain text, and 404 elsewhere.
// It takes no bodies.
#pragma once

#include <functional>
#include <string>

#include "services/http_server/http_server.h"

namespace tolvane::time_server {

using http_server::Response;

// The answer to one request line; `now_text` is the body of a time answer.
Response time_server_answer(const std::string& method, const std::string& target,
                            const std::string& now_text);

// The local wall-clock time as the server's body text.
std::string time_server_now_text();

// The server's handler; `clock` gives the body of time answers (by default the local clock, which a
// run may replace to pretend another date).
http_server::Handler time_server_handler(std::function<std::string()> clock = time_server_now_text);

}  // namespace tolvane::time_server
