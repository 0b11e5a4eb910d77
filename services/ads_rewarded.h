// The simulated rewarded-video network of the desktop. TOLVANE_ADS (or tolvane-run's --ads) picks its
// mode: "fill" (the default: a video loads 120 frames after the initialisation and after each video),
// "nofill" (nothing ever loads), "fail" (a show answers "failed" after 30 frames) and "never" ("shown",
// then no end). A show answers "shown" after 30 frames and opens the full-screen advert, which counts
// 15 s down to "finished"; its close button (or the back key) answers "closed". A show with nothing
// loaded answers "failed". The answers go to ads_network_answer (services/ads_controller.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr int ads_answer_frames = 30;
inline constexpr int ads_load_frames = 120;
inline constexpr int ads_countdown_frames = 900;
// From a show to its "finished".
inline constexpr int ads_stand_in_video_frames = ads_answer_frames + ads_countdown_frames;
// The close button's side, in view pixels (48 dp and more).
inline constexpr double ads_close_button_size = 64;

// Who hears a video's answers on the screens' side, as the adverts controller passes them on: (kind,
// "finished") when the video pays, (kind, "failed") when it ends without paying.
using ads_video_handler = std::function<void(int kind, const std::string& result)>;
void ads_set_video_handler(ads_video_handler handler);
void ads_video_handler_call(int kind, const std::string& result);

// The kinds of the videos the network was asked to show in this run, in order.
inline std::vector<int> ads_stand_in_requests;

// The mode in force, from TOLVANE_ADS.
std::string ads_stand_in_mode();
// Whether a key is one the network takes: 48 hexadecimal digits.
bool ads_key_is_valid(const std::string& key);
// Initialises the network with the key; with a key it refuses (logged, the key never), nothing loads.
bool ads_stand_in_start(const std::string& key, bool personalised);
bool ads_stand_in_is_loaded();
// Plays a video of the kind.
void ads_stand_in_show(int kind);
// The player closes the advert: "closed" (before the end, only that).
void ads_stand_in_close();

// The network itself: counts the loads down. Made by the initialisation, for the run.
class o_ads_network_stand_in : public engine::Instance {
  public:
    void on_step() override;
    int load_frames_left = 0;
    bool valid = false;
    bool loaded = false;
    bool personalised = false;
};

// The advert on the screen.
class o_ads_video_stand_in : public engine::Instance {
  public:
    void on_step() override;
    void on_draw_gui() override;
    int kind = 0;
    int answer_frames_left = ads_answer_frames;
    int frames_left = ads_countdown_frames;
    bool shown = false;
    bool finished = false;
    bool personalised = false;
};

}  // namespace tolvane
