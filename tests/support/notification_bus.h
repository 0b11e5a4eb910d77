// A private session bus (dbus-daemon on a socket in a temporary folder) and the fake notification
// server on it, each a child process ended by its PID. The bus's address is given to the children only;
// tests hand it on explicitly. Not for use outside tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tolvane::test {

class PrivateBus {
  public:
    // Starts dbus-daemon with a configuration of ours in `dir`; address() is "" when it did not start.
    explicit PrivateBus(const std::filesystem::path& dir);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    const std::string& address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

class FakeNotificationServer {
  public:
    // Starts the server on the bus with `arguments` ("--markup", "--silent"); ready() says whether it
    // owns the name.
    FakeNotificationServer(const PrivateBus& bus, const std::filesystem::path& log,
                           std::vector<std::string> arguments = {});
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;
    bool ready() const { return ready_; }
    // The calls it got, as JSON lines ({"method": ...}); its own lines left out.
    std::vector<nlohmann::json> calls() const;
    // Emits ActionInvoked(id, action) and waits until it is sent.
    void invoke(unsigned id, const std::string& action);
    // Ends it now (a server that vanishes).
    void stop();

  private:
    bool wait_for_line(const std::string& key, std::size_t count);
    pid_t pid_ = -1;
    int input_ = -1;
    std::filesystem::path log_;
    bool ready_ = false;
};

// Starts a program with the bus's address in its environment; -1 when it could not start.
pid_t spawn_on_bus(const PrivateBus& bus, std::vector<std::string> arguments);
// Waits for the child to end: its exit status, or -1 when it had not ended after `seconds` (it is then
// killed).
int wait_child(pid_t pid, double seconds);

// Runs the default main context (and so GDBus's answers) until `done` holds or about `seconds` pass.
template <class Done>
bool iterate_until(Done done, double seconds = 10);

}  // namespace tolvane::test

#include "support/notification_bus_inl.h"
