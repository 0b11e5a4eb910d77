/*
 * Runs one rewarded video at a time through the states idle, asked and shown, kept here with a
 * frame count that restarts at each change. A request moves idle to asked; the network's answers,
 * passed in as strings, move it on or end it, and the controller's step ends a wait that lasts too
 * long. Finished, failed, closed and overdue videos all pass through video_end, which may run
 * while ads_show_video is still on the stack.
 */
#include "services/ads_controller.h"

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "core/world.h"
#include "engine/platform/device.h"
#include "engine/runtime/runtime.h"
#include "services/ads_rewarded.h"
#include "services/ads_video_state.h"
#include "services/platform_services.h"
#include "services/services_globals.h"

namespace tolvane {
namespace {

ads_video_state state = ads_video_state::idle;
int state_frames = 0;
bool testing = false;
bool logging = true;

AdvertWorld& world() {
    return WorldSlot<AdvertWorld>::get();
}

void close_loading() {
    if (ads_loading_pop_up != -4)
        world().loading_close(ads_loading_pop_up);
    ads_loading_pop_up = -4;
}

// The end of a video: paid or not, the screen is free again and a late answer pays nothing.
void video_end(bool paid) {
    // The type is copied before it is cleared, and the handler is called last, so it finds the
    // state idle and the controls unlocked. With paid set, pay has already run, so no "failed" may
    // follow.
    const int type = last_ads_type;
    state = ads_video_state::idle;
    state_frames = 0;
    last_ads_type = ads_video_type_none;
    is_ads_control_lock = false;
    close_loading();
    if (!paid && type != ads_video_type_none)
        ads_video_handler_call(type, "failed");
}

void pay(int type) {
    switch (type) {
        case ads_video_type_life:
        case ads_video_type_wheel:
        case ads_video_type_camera:
            ads_video_handler_call(type, "finished");
            break;
        default:
            log_error("rewarded video finished with no type to pay", type);
    }
}

std::string config_key() {
    // Every system but iOS reads the Android entry; a value that is not a string is replaced by an
    // empty key.
    const char* name = engine::device_os_type() == engine::OsType::ios ? "ads_key_ios" : "ads_key_android";
    const Value key = file_get_value("config.json", name, "");
    return key.is_string() ? key.get<std::string>() : "";
}

}  // namespace

ads_video_state ads_state() {
    return state;
}

void ads_init() {
    last_ads_type = ads_video_type_none;
    is_ads_control_lock = false;
    is_ads_loaded = false;
    state = ads_video_state::idle;
    state_frames = 0;
    is_ads_personalization = settings_load_value("is_gdpr_allowed", false) == Value(true);
    ads_testing_enable(false);
    ads_logging_enable(true);
    ads_stand_in_start(config_key(), is_ads_personalization);
}

void ads_testing_enable(bool enabled) {
    testing = enabled;
}

void ads_logging_enable(bool enabled) {
    logging = enabled;
}

void ads_show_video(int type) {
    const engine::OsType os = engine::device_os_type();
    if (os != engine::OsType::ios && os != engine::OsType::android)
        return;
    if (state != ads_video_state::idle) {
        log("rewarded video already asked, ignored", type);
        return;
    }
    // Stored before the consent check, so the type stays set, with the state still idle, while the
    // consent screen is open.
    last_ads_type = type;
    const Value answer = settings_load_value("is_gdpr_allowed", is_gdpr_allowed_unanswered);
    if (!answer.is_boolean()) {
        world().consent_show();
        return;
    }
    if (logging)
        log("rewarded video asked", type);
    ads_loading_pop_up = world().loading_show();
    // Must be set before the network is called: with nothing loaded it answers "failed" inside
    // ads_stand_in_show, and in the idle state that answer would not reach video_end.
    state = ads_video_state::asked;
    state_frames = 0;
    ads_stand_in_show(type);
}

void ads_network_answer(const std::string& result) {
    if (result == "loaded") {
        is_ads_loaded = true;
    } else if (result == "shown") {
        if (state != ads_video_state::asked)
            return;
        state = ads_video_state::shown;
        state_frames = 0;
        is_ads_control_lock = true;
        is_ads_loaded = false;
        close_loading();
    } else if (result == "failed") {
        is_ads_loaded = false;
        if (state != ads_video_state::idle)
            video_end(false);
    } else if (result == "finished") {
        if (state != ads_video_state::shown)
            return;
        // Paying comes first because video_end clears last_ads_type. The state is idle afterwards,
        // so the "closed" sent when the finished advert is dismissed changes nothing.
        pay(last_ads_type);
        video_end(true);
    } else if (result == "closed") {
        if (state != ads_video_state::idle)
            video_end(false);
    } else {
        log_error("advert network: unknown answer", result);
    }
}

void o_ads_controller::on_create() {
    ads_init();
    close_loading();
    alarm[0] = ads_poll_frames;
}

void o_ads_controller::on_alarm(int index) {
    if (index != 0)
        return;
    if (state != ads_video_state::shown && !is_ads_loaded)
        is_ads_loaded = ads_stand_in_is_loaded();
    alarm[0] = ads_poll_frames;
}

void o_ads_controller::on_step() {
    if (state == ads_video_state::idle)
        return;
    ++state_frames;
    // The count is raised before the test and must exceed the limit: an unanswered request ends on
    // its 1801st step.
    if (state == ads_video_state::asked && state_frames > ads_asked_limit_frames) {
        log_error("rewarded video: no answer from the network, counted as failed");
        video_end(false);
        ads_stand_in_close();
    } else if (state == ads_video_state::shown && state_frames > ads_shown_limit_frames) {
        log_error("rewarded video: no end from the network, the screen is freed unpaid");
        // Ended before the advert is closed, so the "closed" that closing sends meets an idle
        // state and is not a second failure.
        video_end(false);
        ads_stand_in_close();
    }
}

}  // namespace tolvane
