// The least rewarded-advert network the game needs until the real adverts controller exists: a video
// asked for answers "shown", then "finished" 300 frames later, on the simulated network. TOLVANE_ADS
// picks a mode for runs: "fill" (the default), "nofill" (nothing ever loads), "fail" (a show answers
// "failed") and "never" ("shown", then nothing).
#pragma once

#include <functional>
#include <string>

#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr int ads_stand_in_video_frames = 300;

// Who hears a video's answers: (kind, "shown" | "finished" | "closed" | "failed").
using ads_video_handler = std::function<void(int kind, const std::string& result)>;
void ads_set_video_handler(ads_video_handler handler);

// The mode in force, from TOLVANE_ADS.
std::string ads_stand_in_mode();
// Loads (or, for "nofill", never loads) a video; the game calls it once at start.
void ads_stand_in_start();
// Plays the video of the kind as asked by ads_show_video.
void ads_stand_in_show(int kind);
// The player closes the video before its end: "closed" only.
void ads_stand_in_close();

class o_ads_video_stand_in : public engine::Instance {
  public:
    void on_step() override;
    int kind = 0;
    int frames_left = ads_stand_in_video_frames;
    bool answers = true;
};

}  // namespace tolvane
