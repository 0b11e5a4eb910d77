// tolvane-cloud-server --db FILE [--host 127.0.0.1] [--port PORT] [--max-clients N]
//                      [--request-timeout MS]
//
// The desktop build's cloud service: accounts and their saves' slots in the SQLite file FILE (made when
// missing; its folder must exist). It listens on loopback only, port 8788 by default; port 0 picks a
// free one. The first line on standard output, "listening on http://127.0.0.1:PORT", says where; each
// request follows as a line of its method, path and status. --max-clients caps the connections served
// at once and --request-timeout is the time a connection has, from its accept, to send its request and
// take the answer.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/cloud_server/cloud_server.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: tolvane-cloud-server --db FILE [--host 127.0.0.1] [--port PORT] [--max-clients N] "
                 "[--request-timeout MS]\n");
    return 2;
}

void log_line(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string host = "127.0.0.1";
    int port = 8788;
    std::string db;
    tolvane::http_server::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--host") {
            // The saves of this computer's players are served to this computer alone.
            if (value != host) {
                std::fprintf(stderr, "tolvane-cloud-server: serves %s only, not %s\n", host.c_str(),
                             value.c_str());
                return 2;
            }
        } else if (arg == "--port") {
            if (!tolvane::http_server::parse_option_number(value, 0, 65535, port))
                return usage();
        } else if (arg == "--db") {
            db = value;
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
    if (db.empty())
        return usage();

    tolvane::cloud_server::CloudStore store(log_line);
    std::string error;
    if (!store.open(db, error)) {
        std::fprintf(stderr, "tolvane-cloud-server: %s\n", error.c_str());
        return 1;
    }
    tolvane::http_server::Server server(tolvane::cloud_server::cloud_server_handler(store, log_line),
                                        options);
    return tolvane::http_server::serve_until_stopped(server, host, port, "tolvane-cloud-server");
}
