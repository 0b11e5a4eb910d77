// The end of the story: the epilogue `o_ui_game_final_result`, single lines chosen by three plot keys,
// each faded in from black and out again; then the credits `o_ui_credits`: the title, a roll of roles
// and names, and the rights notice. The credits are also shown from the settings tab. Both screens
// count in the modal gate while they exist.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/audio/audio.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

// The epilogue's interface keys for the values of ("sara_want_richard", "tell_about_kiss",
// "Tell_FBI"): each true for true or 1, false for false or 0; any other triple, or a key never set,
// gives the six-line default.
std::vector<std::string> final_result_lines(const Value& want_richard, const Value& tell_about_kiss,
                                            const Value& tell_fbi);

// The same, with what the last night cost ("lost_jasmine", "derek_walks", "lost_bill"), each counted
// only when it is true or 1: a girl lost adds her line before Derek's, Derek walking says so in place of
// his sentence (and of the father's line), and Bill lost takes the place of every line about Bill.
std::vector<std::string> final_result_lines(const Value& want_richard, const Value& tell_about_kiss,
                                            const Value& tell_fbi, const Value& lost_jasmine,
                                            const Value& derek_walks, const Value& lost_bill = undefined);

class o_ui_game_final_result : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    void on_draw() override;
    void on_destroy() override;
    std::vector<std::string> strings_arr;
    int current_string_index = -1;
    double next_string_time = 330;
    engine::SoundId music_id = engine::no_sound;
    // The countdown ended and the fade to the next line waits to be accepted.
    bool is_fade_asked = false;
};

// The credits' texts: 35 roll lines, then "Restart"; and the rights notice.
inline constexpr int credits_roll_lines = 35;
const std::array<std::string, credits_roll_lines + 1>& credits_strings_all();
std::string credits_rights_notice();
// The roll's line tops for a given shift, in roll order, starting at view height + 100 − shift.
std::vector<double> credits_line_tops(double shift_y);
// A roll line is drawn only while its top lies strictly between -50 and the view height.
bool credits_line_is_visible(double top);
// The roll's length in pixels from the first line's top to the end of its last advance.
double credits_roll_length();

class o_ui_credits : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;
    void on_destroy() override;

    bool is_end_game = false;
    int current_stage = 0;
    double line_height = 45;
    double time_to_logo = 6;
    double time_to_credits = 43;
    double shift_y = 0;
    double main_alpha = 0;
    double label_alpha = 0;
    std::array<std::string, credits_roll_lines + 1> credits_strings{};
    engine::TweenId main_alpha_appear_tween = engine::no_tween;
    engine::TweenId logo_alpha_appear_tween = engine::no_tween;
    engine::TweenId logo_alpha_disappear_tween = engine::no_tween;
    engine::TweenId main_alpha_disappear_tween = engine::no_tween;
    engine::SoundId music_id = engine::no_sound;

    // The distance the roll moves: (texts + 9) × line height + view height.
    double roll_distance() const;
    bool is_closing() const { return main_alpha_disappear_tween != engine::no_tween; }
    // Opened by the end of the epilogue: opaque at once, the title 1.5 s later, a roll 5 s shorter, the
    // epilogue's music and end-game mode.
    void follow_epilogue(engine::SoundId music);
    // The closing: everything fades out over 1 s after 1 s; then the music fades and the screen goes.
    void close();

  private:
    void tap();
    // A press seen while the credits are up: the release that opened them is not a tap on them.
    bool is_touch_armed_ = false;
};

// The credits from the settings tab: normal mode, with the piano played once.
o_ui_credits* ui_credits_open();
// The credits at start-up while "is_end_game" is saved: end-game mode, with the piano played once.
o_ui_credits* ui_credits_open_end_game();

}  // namespace tolvane
