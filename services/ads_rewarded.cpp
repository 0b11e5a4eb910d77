#include "services/ads_rewarded.h"

#include <cstdlib>

#include "core/log.h"
#include "engine/runtime/runtime.h"
#include "services/ads_video_state.h"
#include "services/services_globals.h"

namespace tolvane {
namespace {

ads_video_handler video_handler;

void answer(int kind, const std::string& result) {
    log("rewarded video", kind, result);
    if (video_handler)
        video_handler(kind, result);
}

}  // namespace

void ads_set_video_handler(ads_video_handler handler) {
    video_handler = std::move(handler);
}

std::string ads_stand_in_mode() {
    const char* mode = std::getenv("TOLVANE_ADS");
    const std::string m = mode ? mode : "";
    if (m == "nofill" || m == "fail" || m == "never")
        return m;
    return "fill";
}

void ads_stand_in_start() {
    is_ads_loaded = ads_stand_in_mode() != "nofill";
}

void ads_stand_in_show(int kind) {
    const std::string mode = ads_stand_in_mode();
    if (mode == "nofill" || mode == "fail") {
        answer(kind, "failed");
        return;
    }
    engine::Runtime& rt = engine::runtime();
    for (o_ads_video_stand_in* playing : rt.all<o_ads_video_stand_in>())
        rt.destroy(playing);
    auto* video = rt.create<o_ads_video_stand_in>(0, 0, 0);
    video->persistent = true;
    video->kind = kind;
    video->answers = mode != "never";
    if (video->answers)
        is_ads_control_lock = true;
    answer(kind, "shown");
}

void ads_stand_in_close() {
    engine::Runtime& rt = engine::runtime();
    for (o_ads_video_stand_in* playing : rt.all<o_ads_video_stand_in>()) {
        const int kind = playing->kind;
        const bool answers = playing->answers;
        rt.destroy(playing);
        is_ads_control_lock = false;
        if (answers)
            answer(kind, "closed");
    }
}

void o_ads_video_stand_in::on_step() {
    if (!answers || --frames_left > 0)
        return;
    const int k = kind;
    engine::runtime().destroy(this);
    is_ads_control_lock = false;
    answer(k, "finished");
    answer(k, "closed");
}

}  // namespace tolvane
