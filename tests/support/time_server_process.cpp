#include "time_server_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace tolvane::test {

TimeServerProcess::TimeServerProcess(std::vector<std::string> arguments, int max_descriptors,
                                     const std::string& name) {
    const std::string program = std::string(TOLVANE_BINARY_DIR) + "/services/" + name;
    std::vector<std::string> args = {program, "--port", "0"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        // Nothing of the test's own may count against the child's descriptor limit.
        ::close_range(STDERR_FILENO + 1, ~0U, 0);
        if (max_descriptors > 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(max_descriptors);
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The first line says where it listens.
    std::string line;
    pollfd fd{out[0], POLLIN, 0};
    while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&fd, 1, 5000) > 0) {
        char buffer[128];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    const std::size_t colon = line.rfind(':');
    if (line.starts_with("listening on http://") && colon != std::string::npos)
        port_ = std::atoi(line.c_str() + colon + 1);
}

TimeServerProcess::~TimeServerProcess() {
    if (pid_ > 0) {
        // SIGCONT first, for a test that stopped it. Sent later it could land on the stop the leak
        // checker uses at the program's exit, and cancel it: the exit would never end.
        ::kill(pid_, SIGCONT);
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

}  // namespace tolvane::test
