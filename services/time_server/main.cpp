// tolvane-time-server [--host ADDRESS] [--port PORT] [--answer TEXT]
//
// Serves the control time to the desktop build. Loopback and port 8787 by default; port 0 picks a
// free one. The line "listening on http://HOST:PORT" on standard output says where it is. --answer
// serves a fixed body in place of the clock (to try the game at another date, or a broken server).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/time_server/time_server.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void on_signal(int) {
    g_stop = 1;
}

int usage() {
    std::fprintf(stderr, "usage: tolvane-time-server [--host ADDRESS] [--port PORT] [--answer TEXT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 8787;
    bool fixed = false;
    std::string fixed_answer;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            const long parsed = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || parsed < 0 || parsed > 65535)
                return usage();
            port = static_cast<int>(parsed);
        } else if (arg == "--answer") {
            fixed = true;
            fixed_answer = value;
        } else {
            return usage();
        }
    }

    struct sigaction action {};
    action.sa_handler = on_signal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    tolvane::time_server::Server server;
    std::string error;
    if (!server.open(host, port, error)) {
        std::fprintf(stderr, "tolvane-time-server: %s\n", error.c_str());
        return 1;
    }
    if (fixed)
        server.set_clock([fixed_answer] { return fixed_answer; });
    const bool v6 = host.find(':') != std::string::npos;
    std::printf("listening on http://%s%s%s:%d\n", v6 ? "[" : "", host.c_str(), v6 ? "]" : "", server.port());
    std::fflush(stdout);
    while (!g_stop)
        server.poll_once(250);
    return 0;
}
