// The debug widgets: a push button, a text field that asks for its text through the platform's text
// prompt, and an on/off toggle. They draw themselves in the ordinary draw event with a grey look of
// their own, in the mono font, and report a click through a flag that is true for one frame: set in
// begin step, read by owners in their step, cleared in end step. Owners show or hide them through
// `visible`; a hidden widget takes no touch and keeps its size.
#pragma once

#include <string>

#include "core/draw/ui_button.h"
#include "engine/gfx/colour.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// The font the widgets are measured and drawn in.
inline constexpr const char* debug_widget_font = "f_mono";
// Frames a long-press button is held before it clicks, and again for every next click.
inline constexpr double debug_button_long_press_frames = 45;

// The box of a push button or text field for a text: its width + 20 by its height + 10.
struct DebugWidgetSize {
    double width = 0;
    double height = 0;
};
DebugWidgetSize debug_widget_size(const std::string& text);

// A widget's last measured text and its box: the widgets measure every frame, and their texts rarely
// change, so a text is laid out again only when it differs.
class DebugWidgetMeasure {
  public:
    const DebugWidgetSize& of(const std::string& text);

  private:
    std::string text_;
    DebugWidgetSize size_;
    bool measured_ = false;
};

class o_button : public engine::Instance, public UiButtonState {
  public:
    o_button() { height = -4; }
    void on_begin_step() override;
    void on_end_step() override;
    void on_draw() override;
    double width = -4;
    // Set by the owner: the button clicks by being held, every 45 frames.
    bool is_long_press = false;
    double press_progress = 0;

  private:
    DebugWidgetMeasure measure_;
};

class o_text_button : public engine::Instance {
  public:
    void on_begin_step() override;
    void on_draw() override;
    void on_async(const engine::AsyncEvent& event) override;
    std::string beg_text;
    std::string text;
    std::string end_text;
    double width = -4;
    double height = -4;
    // Set by the owner: red for a text it cannot read.
    engine::Colour text_colour = engine::c_black;
    // The id of the open text prompt, -4 when none is open.
    double input = engine::noone;

  private:
    DebugWidgetMeasure measure_;
};

class o_radio_button : public engine::Instance {
  public:
    void on_begin_step() override;
    void on_end_step() override;
    void on_draw() override;
    bool is_true = false;
    bool is_clicked = false;
    std::string text;
    double width = -4;
    double height = 30;

  private:
    DebugWidgetMeasure measure_;
};

// A push button at (x, y), depth -20, sized to the text; owners place the next one from its height.
engine::InstanceId ui_button_create(double x, double y, const std::string& text);
// A text field at (x, y), depth -2, showing prefix + text + suffix; only the text is edited.
engine::InstanceId ui_text_button_create(double x, double y, const std::string& prefix,
                                         const std::string& text, const std::string& suffix);
// A toggle at (x, y), depth -2: a 30-px disc and the label, in the state given.
engine::InstanceId ui_radio_button_create(double x, double y, const std::string& label, bool state);

}  // namespace tolvane
