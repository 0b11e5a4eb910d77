// Rewarded adverts: the controller that asks the network for a video and pays for one watched to its
// end, once. It keeps the screen locked while a video shows and bounds every wait: no "shown" or
// "failed" within 30 s of asking counts as failed, a video shown with no end within 120 s ends unpaid.
// Only "finished" pays; a close, a failure or a bound pays nothing, and an answer after the end finds
// the type 0 and pays nothing either. A second request while a video is asked or shows is ignored.
#pragma once

#include <string>

#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr int ads_video_type_none = 0;
inline constexpr int ads_video_type_life = 1;
inline constexpr int ads_video_type_wheel = 2;
inline constexpr int ads_video_type_camera = 3;
inline constexpr int ads_asked_limit_frames = 1800;
inline constexpr int ads_shown_limit_frames = 7200;
inline constexpr int ads_poll_frames = 900;

// The id of the loading window while a video is asked (noone otherwise).
inline double ads_loading_pop_up = -4;

// What the adverts ask of the screens; the inert default is a game without them.
class AdvertWorld {
  public:
    virtual ~AdvertWorld() = default;
    // The consent screen, unless it is open.
    virtual void consent_show() {}
    // The loading window; its id.
    virtual double loading_show() { return -4; }
    virtual void loading_close(double) {}
};

enum class ads_video_state { idle, asked, shown };
ads_video_state ads_state();

// The platform's key from data/config.json; the personalisation from the saved consent (it counts
// from the next start); type 0, unlocked, nothing loaded; then the network's initialisation.
void ads_init();
void ads_testing_enable(bool enabled);
void ads_logging_enable(bool enabled);
// Asks for a rewarded video of the type, on iOS and Android only (elsewhere nothing, not even the type).
// Until the consent is answered, the consent screen opens instead; its OK asks again.
void ads_show_video(int type);
// An answer of the network: "loaded", "shown", "failed", "finished" or "closed".
void ads_network_answer(const std::string& result);

// Created for the run: initialises the adverts, polls the network every 15 s while nothing is loaded
// and holds the bounds.
class o_ads_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
};

}  // namespace tolvane
