// The server-corrected clock and the time controller that keeps it.
//
// The corrected now is the device's date-time plus a delta learnt from the time server. Every frame the
// controller decides whether it may be trusted: not after a device-clock step of more than 300 s
// between two frames, not while the lenient network flag is off, and not until an answer of the time
// server was accepted. While untrusted it asks the server every 300 frames; answers that are not a
// date-time, failed requests and answers to requests it no longer waits for leave it untrusted.
// It also runs the upkeep of the persisted timers (lives restored every 1199 s up to 5, endless lives,
// cooldowns, the special offer and the promo shop) and counts play time.
//
// The server is `time_server_url()` + "/prod/timer"; the URL is the game's configuration (the variable
// TOLVANE_TIME_SERVER_URL, else "time_server_url" of data/config.json), by default the local server
// that scripts/play starts.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/values.h"
#include "core/world.h"
#include "engine/platform/http.h"
#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr double time_max_trusted_step_seconds = 300;
inline constexpr int time_request_cadence_frames = 300;
inline constexpr double time_life_restore_seconds = 1199;
inline constexpr double time_lives_restore_cap = 5;
inline constexpr double time_first_launch_cooldown_seconds = 86399;
inline constexpr double time_special_offer_seconds = 86399;
inline constexpr double time_special_offer_without_timer = 44;
inline constexpr double time_play_time_tick_seconds = 60;
// The address is the game's configuration, not the player's: the environment variable when set, else
// "time_server_url" of the data folder's config.json, else the local server that scripts/play starts.
inline constexpr const char* time_server_url_variable = "TOLVANE_TIME_SERVER_URL";
inline constexpr const char* time_server_config_file = "config.json";
inline constexpr const char* time_server_default_url = "http://127.0.0.1:8787";
inline constexpr const char* time_server_path = "/prod/timer";

// What the clock's upkeep reads and writes of other subsystems: the first-launch flag of start-up, the
// puzzle's "in a level" flag and the special-offer and promo-shop globals (startup_globals.h). The
// default reads and writes those globals, keeps the two "special" values in their file, and answers
// that the player is outside the puzzle. The game's wiring (app/wiring.cpp) answers the puzzle's flag;
// tests may set a world of their own.
class TimeControllerWorld {
  public:
    virtual ~TimeControllerWorld() = default;
    virtual bool is_first_launch();
    virtual bool is_in_mini_game() { return false; }
    virtual double special_offer_number();
    virtual void special_offer_number_set(double value);
    virtual double promo_shop_enabled();
    virtual void promo_shop_enabled_set(double value);
};

inline TimeControllerWorld& time_controller_world() {
    return WorldSlot<TimeControllerWorld>::get();
}

class o_time_controller : public engine::Instance {
  public:
    static constexpr int alarm_request = 0;
    static constexpr int alarm_play_time = 1;

    std::vector<engine::HttpRequestId> list_of_request_time_id;
    double previous_local_time = noone;
    double current_local_time = 0;
    bool is_local_time_fix_in_process = false;
    bool is_local_time_need_fix = false;
    bool is_first_launch_cooldown_was_set = false;
    bool is_first_launch_launch_date_set = false;
    double local_time_delta = 0;
    double control_time = noone;
    double play_time_seconds = 0;
    double first_launch_date = 0;

    void on_create() override;
    void on_destroy() override;
    void on_begin_step() override;
    void on_alarm(int index) override;
    void on_user_event(int number) override;
    void on_async(const engine::AsyncEvent& event) override;
    // The debug panel: in debug mode, while T is held.
    void on_draw_gui() override;

    // The parts of the step, in their order.
    void trust_check();
    void request_cadence();
    void upkeep();
    void restore_lives();
    void time_request();
    void time_answer(const nlohmann::json& data);
    void play_time_tick();
    // The window came back from being minimised: untrusted until the server answers again, asked now.
    void recheck();

  private:
    bool is_http_missing_reported_ = false;  // said once, not every 300 frames
};

// Device now plus the learnt delta (0 before any answer), trusted or not.
double time_correct_get();
// False while the clock needs fixing, when no time controller exists, and as soon as the device clock
// has moved more than 300 s since the controller last looked (even before this frame's check).
bool time_is_correct();
// The server date-time of the last accepted answer, -4 when none or without a controller.
double time_control_get();

// The time server's base URL without a trailing "/": the variable, else the data folder's config.json,
// else the local default. A config.json without that text is logged and gives the default.
std::string time_server_url();
// The server's body "YYYY-MM-DD hh:mm:ss" as a date-time; noone for anything else (the strict reading
// of date_parse_internet_time, core/dates.h).
double time_parse_server_text(const std::string& text);

}  // namespace tolvane
