// One game a save area, as the game's start sees it: what a second start hands over to the game already
// running, and how that game takes it (a link, a clicked notification, a request to come to the front).
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "services/single_instance.h"

namespace tolvane {

// Listens on the save area's socket (the caller holds its lock); false, with a line on stderr, without it.
bool single_game_listen(InstanceServer& server, const std::filesystem::path& save_dir);

// The running game's side: services the socket at the start of each frame, posts links and opened
// notifications to their controllers (a notification waits until its controller exists) and raises
// the window.
class SecondStarts {
  public:
    // `server` listens already (or never will), and outlives this.
    SecondStarts(engine::Runtime& runtime, InstanceServer& server, std::function<void()> raise);
    ~SecondStarts();
    SecondStarts(const SecondStarts&) = delete;
    SecondStarts& operator=(const SecondStarts&) = delete;

    // Takes one message, as if it had come over the socket; also the game's own start request.
    void take(const nlohmann::json& message);
    // Notifications clicked but not yet opened, their controller not made yet.
    const std::vector<std::int64_t>& waiting_rows() const { return rows_; }
    // Once a frame: the socket, then the waiting rows.
    void service();

  private:
    engine::Runtime& runtime_;
    std::function<void()> raise_;
    InstanceServer& server_;
    std::vector<std::int64_t> rows_;
    engine::Runtime::HookId hook_ = 0;
    engine::Runtime::HookId suspended_hook_ = 0;  // a minimised game still answers
};

}  // namespace tolvane
