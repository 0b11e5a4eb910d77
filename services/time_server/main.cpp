// tolvane-time-server [--host ADDRESS] [--port PORT] [--answer TEXT] [--max-clients N]
//                     [--request-timeout MS]
//
// Serves the control time to the desktop build. Loopback and port 8787 by default; port 0 picks a
// free one. The line "listening on http://HOST:PORT" on standard output says where it is. --answer
// serves a fixed body in place of the clock (to try the game at another date, or a broken server).
// --max-clients caps the connections served at once and --request-timeout is the time a connection
// has, from its accept, to send its request and take the answer.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "services/time_server/time_server.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: tolvane-time-server [--host ADDRESS] [--port PORT] [--answer TEXT] "
                 "[--max-clients N] [--request-timeout MS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 8787;
    bool fixed = false;
    std::string fixed_answer;
    tolvane::http_server::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            if (!tolvane::http_server::parse_option_number(value, 0, 65535, port))
                return usage();
        } else if (arg == "--answer") {
            fixed = true;
            fixed_answer = value;
        } else if (arg == "--max-clients") {
            if (!tolvane::http_server::parse_option_number(value, 1, 1000000, options.max_clients))
                return usage();
        } else if (arg == "--request-timeout") {
            if (!tolvane::http_server::parse_option_number(value, 1, 86400000, options.request_timeout_ms))
                return usage();
        } else {
            return usage();
        }
    }

    std::function<std::string()> clock = tolvane::time_server::time_server_now_text;
    if (fixed)
        clock = [fixed_answer] { return fixed_answer; };
    tolvane::http_server::Server server(tolvane::time_server::time_server_handler(clock), options);
    return tolvane::http_server::serve_until_stopped(server, host, port, "tolvane-time-server");
}
