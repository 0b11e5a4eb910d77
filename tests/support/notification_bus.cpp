/*
 * Runs a D-Bus daemon and programs that use it as child processes, and follows one of them through
 * a log of JSON lines. PrivateBus reads the daemon's address from a pipe, and child_environment()
 * puts it into the children's environment while this process's own stays unchanged.
 * FakeNotificationServer sends commands through the server's standard input and learns of progress
 * by rereading its log. The bus has to be up first, because its address is taken when a child is
 * spawned.
 */
#include "support/notification_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

// The result points into `texts`, which must outlive it and stay unchanged until the spawn. The
// closing null ends the list, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts)
        out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// This process's environment with the bus's address set, for a child.
std::vector<std::string> child_environment(const std::string& address) {
    std::vector<std::string> out;
    // An inherited address is dropped (the name and '=' make 25 characters), so the child finds
    // just the one added below.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DBUS_SESSION_BUS_ADDRESS=", 25) != 0)
            out.emplace_back(*e);
    out.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    return out;
}

// Allows about 2 s (200 waits of 10 ms) after SIGTERM, then kills. The child is reaped either way
// and pid becomes -1, so a second call does nothing, as when stop() comes before the destructor.
void end(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace

PrivateBus::PrivateBus(const fs::path& dir) {
    const fs::path config = dir / "bus.conf";
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << (dir / "bus").string()
        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> args{"dbus-daemon", "--nofork", "--print-address=3",
                                  "--config-file=" + config.string()};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's own descriptors close on exec; the copy at 3 stays open and is where
    // --print-address=3 writes.
    posix_spawn_file_actions_adddup2(&actions, out[1], 3);
    std::vector<char*> argv = pointers(args);
    if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // A daemon that exits early shows here as end of file, because the parent's own write end
        // is closed above.
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // Without a complete line address_ stays empty, and FakeNotificationServer then starts
    // nothing.
    if (const auto end = line.find('\n'); end != std::string::npos)
        address_ = line.substr(0, end);
}

PrivateBus::~PrivateBus() {
    end(pid_);
}

FakeNotificationServer::FakeNotificationServer(const PrivateBus& bus, const fs::path& log,
                                               std::vector<std::string> arguments)
    : log_(log) {
    int in[2];
    if (bus.address().empty() || ::pipe2(in, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> args{TOLVANE_FAKE_NOTIFICATION_SERVER, "--log", log.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = child_environment(bus.address());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads commands from the pipe as its standard input. O_CLOEXEC keeps the write end
    // out of it; a copy there would hold that input open after stop() closes ours.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    input_ = in[1];
    ready_ = pid_ > 0 && wait_for_line("ready", 1);
}

FakeNotificationServer::~FakeNotificationServer() {
    stop();
}

void FakeNotificationServer::stop() {
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
    end(pid_);
}

// Counts matching lines from the start of the log, not just new ones, and gives up after 1000
// rounds, a little over 10 s.
bool FakeNotificationServer::wait_for_line(const std::string& key, std::size_t count) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(log_);
        std::size_t found = 0;
        for (std::string line; std::getline(in, line);) {
            // With false a bad line yields a discarded value instead of an exception, so a
            // half-written line is not counted and is read again next round.
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains(key))
                ++found;
        }
        if (found >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<nlohmann::json> FakeNotificationServer::calls() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("method"))
            out.push_back(std::move(j));
    }
    return out;
}

void FakeNotificationServer::invoke(unsigned id, const std::string& action) {
    // Counted before the command is written: with 2 "done" lines so far, it waits for the third.
    // Counted afterwards, the total might already include this command's own line.
    std::size_t before = 0;
    {
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);)
            before += line.find("\"done\"") != std::string::npos;
    }
    const std::string line = "invoke " + std::to_string(id) + " " + action + "\n";
    if (input_ >= 0 && ::write(input_, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
        wait_for_line("done", before + 1);
}

// arguments[0] must be the program's path, as posix_spawn does not search PATH. The caller has to
// reap the child, for example with wait_child().
pid_t spawn_on_bus(const PrivateBus& bus, std::vector<std::string> arguments) {
    std::vector<std::string> env = child_environment(bus.address());
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(env);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

int wait_child(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        // An exit with 3 gives 3; an end by signal 15 gives 128 + 15 = 143, so it can't be taken
        // for the -1 of a timeout.
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

}  // namespace tolvane::test
