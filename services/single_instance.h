// One game a save area. The game holds an exclusive lock on "<save>/.lock" for as long as it runs; a
// second start that finds it held hands its link (or the notification the player clicked) to the running
// game over a Unix socket and exits, and a start with neither asks the running game to come to the front.
//
// The socket lives in "$XDG_RUNTIME_DIR/tolvane/", else in a folder of ours under /tmp ("tolvane-<uid>",
// mode 0700, owned by us, no symlink), and is named by a hash of the save folder's real path. Each side
// checks that the other is the same user. A message is one JSON line of at most 4 KB, answered "ok".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

inline constexpr std::size_t instance_message_max_bytes = 4096;
// How long a side waits for the other: a line to arrive, or its answer.
inline constexpr int instance_answer_timeout_ms = 2000;
// Connections the game keeps open at once; further ones are closed unread.
inline constexpr std::size_t instance_connections_max = 16;

// The exclusive lock on "<save>/.lock", released when this goes (or the process ends). The descriptor
// is not inherited by programs the game starts.
class SaveAreaLock {
  public:
    enum class result { acquired, held, failed };
    SaveAreaLock() = default;
    ~SaveAreaLock();
    SaveAreaLock(SaveAreaLock&& other) noexcept;
    SaveAreaLock& operator=(SaveAreaLock&& other) noexcept;
    SaveAreaLock(const SaveAreaLock&) = delete;
    SaveAreaLock& operator=(const SaveAreaLock&) = delete;

    // Tries once, without waiting. `failed` (with the reason in `error`) when the file cannot be opened.
    result acquire(const std::filesystem::path& save_dir, std::string* error = nullptr);
    bool held() const { return fd_ >= 0; }
    void release();

  private:
    int fd_ = -1;
};

// The folder the sockets live in, made and checked; nothing (with the reason) when it is unsafe.
std::optional<std::filesystem::path> instance_socket_dir(std::string* error = nullptr);
// The save area's socket: the folder above and a hash of the save folder's real path.
std::optional<std::filesystem::path> instance_socket_path(const std::filesystem::path& save_dir,
                                                          std::string* error = nullptr);

// What a start was asked to do beyond starting.
struct instance_request {
    std::string link;                              // a "kestel:" link
    std::optional<std::int64_t> notification_row;  // --open-notification ROW
};
// The one line a second start sends: {"deeplink": link}, {"open_notification": row}, else {"raise": true}.
nlohmann::json instance_request_message(const instance_request& request);

// Sends one message to the game on the save area and waits for its "ok"; false when no game answers in
// time (none there, one still starting, a stranger on the socket).
bool instance_send(const std::filesystem::path& save_dir, const nlohmann::json& message,
                   int timeout_ms = instance_answer_timeout_ms);

// The running game's end of the socket, serviced once a frame; it never blocks.
class InstanceServer {
  public:
    InstanceServer() = default;
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    // Binds the save area's socket, replacing a stale one a killed game left. Call only while holding
    // the save area's lock.
    bool listen(const std::filesystem::path& save_dir, std::string* error = nullptr);
    bool listening() const { return fd_ >= 0; }
    // Accepts, reads and answers what has arrived; the whole messages (JSON objects) received. A line
    // over 4 KB, one that is no JSON object, a stranger and a connection silent for 2 s are dropped.
    std::vector<nlohmann::json> poll();
    std::size_t open_connections() const { return connections_.size(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    struct Connection {
        int fd = -1;
        std::int64_t opened_ms = 0;
        std::string buffer;
    };
    void drop(std::size_t index);
    int fd_ = -1;
    std::filesystem::path path_;
    std::vector<Connection> connections_;
};

}  // namespace tolvane
