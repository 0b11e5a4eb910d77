// The strips under the header: collect-to-continue, continue-story and no-internet.
//
// The dialogue controller creates the three once, right after the tab bar, at depths -3, -4 and -5, so
// the header band (depth -6) covers a strip's hidden place and a strip that slides out seems to come
// from behind it. Each step every strip works out whether it should show and moves its progress toward
// out or in by 0.016 a frame; its top is start_y + height × E(progress), E the quartic in-out curve.
#pragma once

#include <optional>
#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "narrative/dialogue_controller.h"

namespace tolvane {

// Fields and motion shared by the three strips.
class ui_strip : public engine::Instance {
  public:
    explicit ui_strip(double strip_height) : height(strip_height) {}
    void on_create() override;

    double height;
    double start_y = 0;
    double move_progress = 0;
    double move_speed = 0.016;
    // y > start_y and no puzzle level runs.
    bool is_drawn = false;

  protected:
    // Moves the progress one frame toward out (show) or in, clamped to 0..1.
    void move(bool show);
    // y and the drawn flag from the progress.
    void place();
};

class o_ui_no_internet : public ui_strip {
  public:
    o_ui_no_internet() : ui_strip(50) {}
    void on_step() override;
    void on_draw() override;

    double show_delay_seconds = 240;  // counted in frames
    double show_delay = 0;
};

class o_ui_collect_to_continue : public ui_strip {
  public:
    o_ui_collect_to_continue() : ui_strip(50) {}
    void on_step() override;
    void on_draw() override;

    double hide_time = 300;  // frames of showing time
    double hide_timer = 300;
    std::string temp_call_number;
};

class o_ui_continue_story : public ui_strip {
  public:
    o_ui_continue_story() : ui_strip(80) {}
    void on_step() override;
    void on_draw() override;

    double animation_progress = 0;
    double animation_speed = 0.008;
    // The other owner's pending chat that made the switch necessary; none when the switch was asked
    // without one.
    message_ref continue_message = message_ref_none;

  private:
    void tap();
};

// The bottom of the header band: 100 below the top inset.
double ui_header_height();

// The greatest of y − start_y over the strips that exist; 0 when none exists.
double ui_banner_get_height();

// Restarts the collect-to-continue strip hidden with a fresh showing time.
void ui_info_banner_show();

// The collect-to-continue strip's line for the story's state now; "" when nothing applies. `call_number`
// is the number the call reminder shows.
std::string ui_collect_to_continue_text(const std::string& call_number);

// Paint the strip at its current y; nothing when it does not exist.
void ui_draw_no_internet_banner();
void ui_draw_continue_story_banner();
// Where the continue-story strip's label stands now: its middle line and its right end; nothing
// without the strip.
struct StripLabelPlace {
    double y = 0;
    double right = 0;
};
std::optional<StripLabelPlace> ui_continue_story_label_place();

}  // namespace tolvane
