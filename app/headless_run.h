// A headless run of the real game: the host on an offscreen window, the device clock fixed at a chosen
// date-time and advancing 1/60 s a frame, and a time server that answers that same clock, so that the
// clock is trusted as it is under scripts/play. tolvane-run and the player bot both stand on it.
//
// Without a server address of its own the run hosts the time server in-process on a free loopback
// port for its length and points the game at it (the variable TOLVANE_TIME_SERVER_URL); the server is
// served at the start of every frame, on the frames' own thread, so a run stays the same every time.
// Offline runs have no server; a run that hosts its server counts as online.
//
// A run has no cloud unless it asks: `cloud_db` hosts a private cloud server in-process on a free
// loopback port, on that database file, served at the start of every frame like the time server;
// `cloud_server_url` uses a running one. The game finds it through TOLVANE_CLOUD_URL, and the device
// folder through TOLVANE_DEVICE_DIR.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/game_host.h"
#include "services/cloud_server/cloud_store.h"
#include "services/time_server/time_server.h"

namespace tolvane {

// The command lines' readings: a date-time "YYYY-MM-DD HH:MM:SS" (the time may be left out), a whole
// number of at least 0, and a date-time written as the time server writes it.
std::optional<double> headless_parse_clock(const std::string& text);
bool headless_parse_count(const std::string& text, long long& out);
std::string headless_clock_text(double datetime);

struct HeadlessOptions {
    // The device clock at frame 0; the wall clock's time at start when not set.
    std::optional<double> clock;
    // The time server's base URL; empty: host one for the run.
    std::string time_server_url;
    bool offline = false;
    bool demo = false;
    // Opens the level editor instead of the game (developer builds).
    bool level_editor = false;
    // The random source's seed (the story's draws and every puzzle board).
    std::optional<unsigned long long> seed;
    // "NAME.SUB": starts that level as the level tab would, once the dialogue controller exists.
    std::string level;
    // The cloud server's database, for a server of the run's own; or a running server's base URL.
    std::string cloud_db;
    std::string cloud_server_url;
    // The simulated phone's own folder (the cloud account and the outbox); a new temporary folder,
    // removed at the end, when not set.
    std::string device_dir;
};

class HeadlessRun {
  public:
    // Sets the clock and the seed, starts the time server and opens the host; `ok()` says whether it
    // all came up, `error()` why not. The game itself starts with `start()`.
    explicit HeadlessRun(const HeadlessOptions& options);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    GameHost& host() { return *host_; }
    // The address the game's clock asks; empty offline.
    const std::string& time_server_url() const { return server_url_; }
    // The cloud service's address; empty when the run has none.
    const std::string& cloud_server_url() const { return cloud_url_; }

    // Enters the game room (or the demo scene, or the level editor); false when that cannot start.
    bool start();
    // Runs one frame; false once the game asked to quit.
    bool step();
    // Starts the level of `HeadlessOptions::level`, once, as soon as the dialogue controller exists;
    // `step` calls it after each frame, and a caller that steps the runtime itself calls it likewise.
    void ask_level();

  private:
    bool start_time_server();
    bool start_cloud_server();
    static void device_dirs_left_remove();

    HeadlessOptions options_;
    std::unique_ptr<GameHost> host_;
    std::string server_url_;
    std::string error_;
    bool level_asked_ = true;
    std::unique_ptr<http_server::Server> server_;
    std::string cloud_url_;
    std::string temporary_device_dir_;
    std::unique_ptr<cloud_server::CloudStore> cloud_store_;
    std::unique_ptr<http_server::Server> cloud_server_;
    int serve_hook_ = 0;
};

}  // namespace tolvane
