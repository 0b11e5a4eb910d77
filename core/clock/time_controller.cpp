/*
 * Keeps a corrected clock, the device time plus an offset learned from a time server, and runs the
 * game's waits on it. Each begin step first judges whether the clock can be trusted, then keeps
 * server requests coming while it cannot, then starts and ends the timers for lives, ads, rewards
 * and offers. An answer arrives as an async event and sets the offset and control_time; the next
 * begin step's check then restores trust. The free functions reach the controller through
 * g_controller, which is set on create and cleared on destroy.
 */
#include "core/clock/time_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/clock/timers.h"
#include "core/dates.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/player/player.h"
#include "core/save_read.h"
#include "core/startup/startup_globals.h"
#include "engine/data/datetime.h"
#include "engine/data/files.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

o_time_controller* g_controller = nullptr;

// NaN and infinity count as no number, so a damaged value cannot get into later time arithmetic.
double number_or(const Value& value, double fallback) {
    return value.is_number() && std::isfinite(value.get<double>()) ? value.get<double>() : fallback;
}

// noone means the timer is not set, so it does not expire; a timer that reaches its expiry exactly
// has expired.
bool timer_expired(double expiry) {
    return expiry != noone && time_correct_get() >= expiry;
}

}  // namespace

// ---- the world outside the clock ---------------------------------------------------------------

// The game's own values live in the start-up globals. The shop's start-up is their one reader of
// "special" (it refuses a value outside its set); the clock reads and writes them only through here.
bool TimeControllerWorld::is_first_launch() {
    return tolvane::is_first_launch;
}
double TimeControllerWorld::special_offer_number() {
    return tolvane::special_offer_number;
}
void TimeControllerWorld::special_offer_number_set(double value) {
    // The global takes the value that file_set_value hands back, not the argument, and falls to
    // noone when that is no finite number.
    tolvane::special_offer_number =
        number_or(file_set_value("special", "special_offer_number", value), noone);
}
double TimeControllerWorld::promo_shop_enabled() {
    return tolvane::promo_shop_enabled;
}
void TimeControllerWorld::promo_shop_enabled_set(double value) {
    tolvane::promo_shop_enabled = number_or(file_set_value("special", "promo_shop_enabled", value), noone);
}

// ---- the corrected clock -------------------------------------------------------------------------

double time_correct_get() {
    // The last offset stays in use while trust is lost, so this returns a time even then; callers
    // that end a wait check time_is_correct as well. Without a controller it is the plain device
    // time.
    const double delta = g_controller ? g_controller->local_time_delta : 0;
    return engine::datetime_add_seconds(engine::clock_device_datetime(), delta);
}

bool time_is_correct() {
    if (!g_controller)
        return false;
    if (g_controller->is_local_time_need_fix)
        return false;
    // A device-clock jump is distrusted at once, not only at the controller's next check: instances that
    // step before it in this frame must not see a wait end early.
    if (g_controller->previous_local_time != noone) {
        // Measures from the reading taken at the last begin step to the device clock now. The
        // absolute value makes a jump backwards count like one forwards.
        const double moved = std::fabs(
            engine::datetime_span_seconds(g_controller->current_local_time, engine::clock_device_datetime()));
        if (moved > time_max_trusted_step_seconds)
            return false;
    }
    return true;
}

double time_control_get() {
    if (!g_controller) {
        log("Time Controller does not exist!");
        return noone;
    }
    return g_controller->control_time;
}

std::string time_server_url() {
    std::string text;
    // The environment variable wins over the config file, and the file over the default. A
    // variable that is set but empty counts as unset.
    if (const char* env = std::getenv(time_server_url_variable); env && *env) {
        text = env;
    } else if (const auto config = engine::files_read_text(engine::FileArea::data, time_server_config_file)) {
        // Parsing without exceptions turns malformed JSON into a value that is no object, so it
        // ends in the log line below and then at the default address.
        const Value parsed = Value::parse(*config, nullptr, false);
        const auto url = parsed.is_object() ? parsed.find("time_server_url") : parsed.end();
        if (url != parsed.end() && url->is_string())
            text = url->get<std::string>();
        else
            log("Time server: no \"time_server_url\" text in", time_server_config_file);
    }
    if (text.empty())
        text = time_server_default_url;
    // Slashes at the end are cut because time_request appends time_server_path directly to this
    // text.
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

double time_parse_server_text(const std::string& text) {
    return date_parse_internet_time(text);
}

// ---- the controller ------------------------------------------------------------------------------

void o_time_controller::on_create() {
    g_controller = this;
    list_of_request_time_id.clear();
    previous_local_time = noone;
    current_local_time = engine::clock_device_datetime();
    is_local_time_fix_in_process = false;
    is_local_time_need_fix = false;
    is_first_launch_cooldown_was_set = false;
    // The undefined default tells a missing date from a stored one. When none is stored,
    // first_launch_date starts from the device clock, and upkeep writes the corrected date once
    // time is trusted.
    const Value launch_date = file_get_value("game_statistic", "first_laucnh_date", undefined);
    is_first_launch_launch_date_set = launch_date.is_number();
    local_time_delta = 0;
    control_time = noone;
    play_time_seconds = save_read(save_key_play_time_seconds, 0.0);
    first_launch_date = save_value_as(launch_date, save_key_place(save_key_first_laucnh_date),
                                      engine::clock_device_datetime());

    time_restore_live_timer_init();
    time_endless_live_timer_init();
    time_reward_cooldown_timer_init();
    time_live_ads_cooldown_timer_init();
    time_special_offer_cooldown_timer_init();
    time_camera_ads_cooldown_timer_init();
    time_promo_shop_timer_init();
    time_timers_clear_pending();

    // A count of 1 brings the first request and the first play-time tick at the start instead of
    // after a full interval.
    alarm[alarm_request] = 1;
    alarm[alarm_play_time] = 1;
}

void o_time_controller::on_destroy() {
    // Another controller created later may have taken the pointer over; destroying the older one
    // must not clear it.
    if (g_controller == this)
        g_controller = nullptr;
}

// The check runs before any instance's step, so that every reader of this frame sees its verdict.
void o_time_controller::on_begin_step() {
    trust_check();
    request_cadence();
    upkeep();
}

void o_time_controller::trust_check() {
    // The readings move on even while a fix is under way, so the first check after an answer
    // measures one frame's step and not the whole wait.
    previous_local_time = current_local_time;
    current_local_time = engine::clock_device_datetime();
    if (is_local_time_fix_in_process)
        return;
    const double frame_step =
        std::fabs(engine::datetime_span_seconds(previous_local_time, current_local_time));
    // control_time is noone until a server answer is accepted, so a fresh controller fails here on
    // its first step. Clearing it again on a jump or a lost connection means that a connection
    // alone does not bring trust back: a new answer is needed.
    if (frame_step > time_max_trusted_step_seconds || !is_network_connected || time_control_get() == noone) {
        log("Время не корректно и различается на", frame_step, "секунд");
        control_time = noone;
        is_local_time_need_fix = true;
        // Keeps this branch from running again every frame until an answer comes in.
        is_local_time_fix_in_process = true;
        online_status_poll_soon();
    } else {
        is_local_time_need_fix = false;
        is_local_time_fix_in_process = false;
    }
}

void o_time_controller::request_cadence() {
    if (!time_is_correct()) {
        // An alarm already counting is left alone; setting it every frame would push it back each
        // time, and it would not ring.
        if (!alarm_is_counting(alarm_request))
            alarm[alarm_request] = time_request_cadence_frames;
    } else {
        // Once time is trusted, a request still waiting on the alarm is called off.
        alarm[alarm_request] = -1;
    }
}

void o_time_controller::on_alarm(int index) {
    if (index == alarm_request)
        engine::runtime().perform_user_event(id(), 0);
    if (index == alarm_play_time)
        play_time_tick();
}

void o_time_controller::on_user_event(int number) {
    if (number == 0)
        time_request();
}

void o_time_controller::time_request() {
    const engine::HttpRequestId request =
        engine::HttpClient::current().get(id(), time_server_url() + time_server_path);
    if (request == engine::http_no_request) {
        // The cadence keeps calling here while time is untrusted, so the flag limits the error to
        // one log line.
        if (!is_http_missing_reported_)
            log_error("no HTTP client: the time server cannot be asked");
        is_http_missing_reported_ = true;
        return;
    }
    log("Запрашиваем контрольное время", static_cast<double>(request));
    // time_answer accepts an answer only if its id is in this list, since the http events it
    // receives need not belong to these requests.
    list_of_request_time_id.push_back(request);
}

void o_time_controller::on_async(const engine::AsyncEvent& event) {
    if (event.kind == "http" && event.data.is_object())
        time_answer(event.data);
    if (event.kind == "window" && event.data.value("type", "") == "restored")
        recheck();
}

void o_time_controller::recheck() {
    // The device clock may have been set while the game was away: trust it again only on a new answer.
    log("window back: the time is checked again");
    control_time = noone;
    is_local_time_need_fix = true;
    is_local_time_fix_in_process = true;
    online_status_poll_soon();
    // Asks at once instead of waiting for the alarm. The old offset stays in use until the answer
    // replaces it.
    time_request();
}

void o_time_controller::time_answer(const nlohmann::json& data) {
    const engine::HttpRequestId request = data.contains("id") && data["id"].is_number_integer()
                                              ? data["id"].get<engine::HttpRequestId>()
                                              : engine::http_no_request;
    log("Async HTTP", static_cast<double>(request), data.dump());
    // Cleared ahead of the early returns below, so that after a failed answer the next trust_check
    // runs in full and, with control_time still noone, raises the flags again.
    is_local_time_fix_in_process = false;
    // A late answer to an earlier request must not shift an offset that is already trusted.
    if (time_is_correct()) {
        log("Время не нуждается в починке");
        list_of_request_time_id.clear();
        return;
    }
    const auto found = std::find(list_of_request_time_id.begin(), list_of_request_time_id.end(), request);
    if (found == list_of_request_time_id.end())
        return;
    log("time controller data", data.dump());
    // The request is answered either way: only requests still under way stay listed.
    list_of_request_time_id.erase(found);

    // A missing or non-numeric status becomes -1 and is handled like a failed request.
    const int status = data.contains("status") && data["status"].is_number() ? data["status"].get<int>() : -1;
    if (status < 0)
        return;
    const std::string body = data.contains("result") && data["result"].is_string()
                                 ? data["result"].get<std::string>()
                                 : std::string();
    const double server_time = time_parse_server_text(body);
    // A body that is no date leaves control_time and the offset as they were; the cadence asks
    // again.
    if (server_time == noone) {
        log("Control time", body);
        return;
    }
    control_time = server_time;
    // With the device at 12:00:00 and the server at 12:05:00 the offset is +300 seconds, which
    // time_correct_get adds to each device reading. is_local_time_need_fix stays set until the
    // next trust_check.
    local_time_delta = engine::datetime_span_seconds(engine::clock_device_datetime(), control_time);
    log("local_time_delta", local_time_delta);
    online_status_poll_soon();
    list_of_request_time_id.clear();
}

void o_time_controller::upkeep() {
    TimeControllerWorld& world = time_controller_world();
    // The timers below end only on trusted time, while the waits for a life and for endless lives
    // may be started without it.
    const bool trusted = time_is_correct();
    // Runs before the checks for existing timers, so that a timer set here is not started a second
    // time below.
    if (trusted)
        time_timers_apply_pending();

    // The flag is needed because is_first_launch can stay true for many frames, and each would
    // start the cooldown afresh.
    if (trusted && world.is_first_launch() && !is_first_launch_cooldown_was_set) {
        time_timer_set_now_or_never(time_timer::reward_cooldown, time_first_launch_cooldown_seconds);
        is_first_launch_cooldown_was_set = true;
    }
    if (trusted && !is_first_launch_launch_date_set) {
        first_launch_date =
            number_or(file_set_value("game_statistic", "first_laucnh_date", time_correct_get()), 0);
        is_first_launch_launch_date_set = true;
    }

    restore_lives();
    if (player_lives < time_lives_restore_cap && !time_restore_live_timer_is_exist() &&
        !world.is_in_mini_game())
        time_timer_set_now_or_never(time_timer::restore_live, time_life_restore_seconds);

    if (player_is_endless_lives && !time_is_endless_live_timer_exist())
        time_timer_set_now_or_never(time_timer::endless_live, player_endless_lives_duration);
    if (time_is_endless_live_timer_exist() && trusted && timer_expired(endless_live_timer)) {
        // The endless state has to end together with its timer; left on, it would start a new full
        // timer on the next step.
        player_is_endless_lives_change(false);
        time_endless_live_timer_reset();
    }

    if (time_is_live_ads_cooldown_timer_exists() && trusted && timer_expired(live_ads_cooldown_timer))
        time_live_ads_cooldown_timer_reset();
    if (time_is_camera_ads_cooldown_timer_exists() && trusted && timer_expired(camera_ads_cooldown_timer))
        time_camera_ads_cooldown_timer_reset();
    if (time_is_reward_cooldown_timer_exists() && trusted && timer_expired(reward_cooldown_timer))
        time_reward_cooldown_timer_reset();

    const double offer = world.special_offer_number();
    // An offer equal to time_special_offer_without_timer gets no timer here and so is not ended
    // here either.
    const bool offer_with_timer = offer != noone && offer != time_special_offer_without_timer;
    if (offer_with_timer && trusted && !time_is_special_offer_cooldown_timer_exists())
        time_timer_set_now_or_never(time_timer::special_offer_cooldown, time_special_offer_seconds);
    if (offer_with_timer && trusted && time_is_special_offer_cooldown_timer_exists() &&
        timer_expired(special_offer_cooldown_timer)) {
        time_special_offer_cooldown_timer_reset();
        // Clearing the number keeps the offer from getting a new timer on the next step.
        world.special_offer_number_set(noone);
    }
    // A promo switched on while the clock was untrusted would otherwise stay on for ever.
    if (world.promo_shop_enabled() != noone && trusted && !time_is_promo_shop_timer_exists())
        time_timer_set_now_or_never(time_timer::promo_shop, time_special_offer_seconds);
    if (world.promo_shop_enabled() != noone && trusted && time_is_promo_shop_timer_exists() &&
        timer_expired(promo_shop_timer)) {
        time_promo_shop_timer_reset();
        world.promo_shop_enabled_set(noone);
    }
}

void o_time_controller::restore_lives() {
    if (!time_restore_live_timer_is_exist() || !time_is_correct())
        return;
    // Lives may have been filled some other way during the wait; the timer is then dropped without
    // granting one.
    if (player_lives >= time_lives_restore_cap) {
        time_restore_live_timer_reset();
        return;
    }
    if (!timer_expired(live_timer))
        return;
    // Copied before the reset, because the time elapsed since expiry is still needed below.
    const double expiry = live_timer;
    time_restore_live_timer_reset();
    const double elapsed = std::max(0.0, engine::datetime_span_seconds(expiry, time_correct_get()));
    // The expiry itself is worth one life, and each full wait after it one more. If a life took
    // 1800 seconds and the timer ran out 4000 seconds ago, floor(4000 / 1800) + 1 gives 3. The
    // clamp then cuts this to the lives missing below the cap.
    const double due = std::floor(elapsed / time_life_restore_seconds) + 1;
    const double restored = std::clamp(due, 0.0, time_lives_restore_cap - player_lives);
    player_lives_change(restored);
    if (player_lives < time_lives_restore_cap) {
        // The part of a wait already served counts towards the next life: in the same example 4000
        // leaves a remainder of 400, so the new timer runs 1400 seconds.
        time_timer_set_now_or_never(
            time_timer::restore_live,
            time_life_restore_seconds - std::fmod(elapsed, time_life_restore_seconds));
    }
}

void o_time_controller::play_time_tick() {
    // Re-arms itself in frames, so play time follows the frames stepped and a change of the device
    // clock does not affect it.
    alarm[alarm_play_time] = time_play_time_tick_seconds * engine::frames_per_second;
    play_time_seconds += time_play_time_tick_seconds;
    // If the store hands back no finite number, the count in memory is kept.
    play_time_seconds = number_or(file_set_value("game_statistic", "play_time_seconds", play_time_seconds),
                                  play_time_seconds);
}

}  // namespace tolvane
