// The epilogue and the credits.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

// The epilogue: lines chosen by three plot keys, each shown after a fade.
class o_ui_game_final_result : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    std::vector<std::string> strings_arr;
    int current_string_index = -1;
    double next_string_time = 330;
    engine::InstanceId music_id = engine::noone;
    bool is_fade_asked = false;
};

class o_ui_credits : public engine::Instance {
  public:
    bool is_end_game = false;
    engine::InstanceId music_id = engine::noone;
    double Y = 0;
    double logo_alpha_appear_delay = 0;
    double logo_alpha_appear_duration = 0;
    double mask_grow_seconds = 0;
    double time_to_logo = 6;
    double time_to_credits = 43;
};

}  // namespace tolvane
