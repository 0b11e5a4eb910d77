// A local server program (tolvane-time-server, or tolvane-cloud-server where a test names it) run as a
// child process on a free loopback port for the length of a test, with its own command-line arguments
// and, where a test asks, a lower limit on open descriptors. Both say where they listen in their first
// line. Not for use outside tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tolvane::test {

class TimeServerProcess {
  public:
    // Starts the program (of the build's services/ folder) with `--port 0` and `arguments`;
    // `max_descriptors` > 0 lowers its RLIMIT_NOFILE. port() is 0 when it did not start.
    explicit TimeServerProcess(std::vector<std::string> arguments = {}, int max_descriptors = 0,
                               const std::string& program = "tolvane-time-server");
    ~TimeServerProcess();
    TimeServerProcess(const TimeServerProcess&) = delete;
    TimeServerProcess& operator=(const TimeServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace tolvane::test
