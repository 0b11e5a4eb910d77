#include "shell/final_result.h"

#include "core/fade/fade.h"
#include "engine/runtime/runtime.h"
#include "narrative/plot_keys.h"

namespace tolvane {

// The epilogue lines by what the player chose.
void o_ui_game_final_result::on_create() {
    current_string_index = -1;
    next_string_time = 330;
    alarm[0] = 2;
    const bool want = plot_key_is_true(plot_key_get("sara_want_richard"));
    const bool kiss = plot_key_is_true(plot_key_get("tell_about_kiss"));
    const bool fbi = plot_key_is_true(plot_key_get("Tell_FBI"));
    const std::string ending = std::string(want ? "w" : "") + (kiss ? "k" : "") + (fbi ? "f" : "");
    strings_arr = {"%final_string_" + (ending.empty() ? std::string("default") : ending) + "_1%",
                   "%final_string_" + (ending.empty() ? std::string("default") : ending) + "_2%"};
}

void o_ui_game_final_result::on_alarm(int index) {
    if (index == 0)
        is_fade_asked = true;
}

void o_ui_game_final_result::on_step() {
    // A fade refused because another one runs is asked for again on the next frame.
    if (is_fade_asked && fade_out(engine::c_black, 60, "final_next_string", id()) == 1)
        is_fade_asked = false;
}

}  // namespace tolvane
