/*
 * Sizes, hit-tests and draws three simple controls that live as instances and are driven by the
 * step and draw events. In begin step a visible control measures its text, updates its box and
 * then looks for a touch inside it, which sets a flag or opens the text prompt; the flags fall
 * again in end step. The text field gets its new text later, through an async event matched by the
 * prompt's id. The creation functions size the box themselves, so a width is there before the
 * first begin step runs.
 */
#include "shell/debug_widgets.h"

#include "core/draw/gfx_bridge.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

constexpr engine::Colour grey = engine::make_colour_rgb(128, 128, 128);
constexpr engine::Colour silver = engine::make_colour_rgb(192, 192, 192);
constexpr engine::Colour dark_grey = engine::make_colour_rgb(64, 64, 64);

engine::FontId widget_font() {
    return gfx_font_find(debug_widget_font);
}

engine::Input* running_input() {
    return engine::Current<engine::Input>::find();
}

// All four edges count as inside, so a point on an edge shared by two boxes is in both.
bool inside(const engine::InputPoint& at, double x, double y, double width, double height) {
    return at.x >= x && at.x <= x + width && at.y >= y && at.y <= y + height;
}

// A release of the first touch inside the box this frame, not yet taken by another control. The text
// prompt is modal: while it is open no widget takes a touch.
bool released_inside(const engine::Instance& widget, double width, double height) {
    engine::Input* in = running_input();
    return in && !in->prompt().is_open() && in->released() && inside(in->world(), widget.x, widget.y, width, height);
}

// The grey box with its text at (x + 10, y + 5).
void draw_box(double x, double y, double width, double height, const std::string& text,
              engine::Colour text_colour = engine::c_black) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // Only the alpha is put back at the end; the colour and font set here are not restored.
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_alpha(0.6);
    gfx->draw_rectangle_colour(x, y, x + width, y + height, grey, grey, silver, silver, false);
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(text_colour);
    gfx->draw_set_font(widget_font());
    gfx_text_draw_top_left(x + 10, y + 5, text);
    gfx->draw_set_alpha(alpha);
}

}  // namespace

DebugWidgetSize debug_widget_size(const std::string& text) {
    const engine::TextSize size = engine::text_measure(widget_font(), text);
    return {size.width + 20, size.height + 10};
}

const DebugWidgetSize& DebugWidgetMeasure::of(const std::string& text) {
    // An empty text equals the initial text_, so without measured_ the first call for it would
    // return a 0 by 0 box in place of the padded one.
    if (!measured_ || text != text_) {
        size_ = debug_widget_size(text);
        text_ = text;
        measured_ = true;
    }
    return size_;
}

void o_button::on_begin_step() {
    if (!visible)
        return;
    const DebugWidgetSize size = measure_.of(text);
    width = size.width;
    height = size.height;
    engine::Input* in = running_input();
    if (!in)
        return;
    if (is_long_press) {
        // A long press counts frames held inside the box: the 45th sets the flag and starts again
        // from zero, so 90 frames in a row give two clicks. Lifting the touch, sliding out or an
        // open prompt loses the count.
        if (in->held() && !in->prompt().is_open() && inside(in->world(), x, y, width, height)) {
            press_progress += 1;
            if (press_progress >= debug_button_long_press_frames) {
                is_clicked = true;
                press_progress = 0;
            }
        } else {
            press_progress = 0;
        }
        return;
    }
    if (released_inside(*this, width, height)) {
        is_clicked = true;
        // Taking the release keeps controls whose begin step runs later in this frame from
        // clicking on it too.
        in->consume_release();
    }
}

void o_button::on_end_step() {
    is_clicked = false;
}

void o_button::on_draw() {
    draw_box(x, y, width, height, text);
    if (!is_long_press || press_progress <= 0)
        return;
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double cx = x + width / 2;
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(dark_grey);
    gfx->draw_circle(cx, y, 10, false);
    // The inner disc grows with the hold: 30 frames give a radius of 5 px inside the 10 px one.
    gfx->draw_set_colour(silver);
    gfx->draw_circle(cx, y, 10 * press_progress / 60, false);
}

void o_text_button::on_begin_step() {
    if (!visible)
        return;
    // The box is measured from the joined text, the same one on_draw shows, so a touch on the
    // prefix or suffix opens the prompt as well.
    const DebugWidgetSize size = measure_.of(beg_text + text + end_text);
    width = size.width;
    height = size.height;
    if (!released_inside(*this, width, height))
        return;
    if (engine::Input* in = running_input())
        input = in->prompt().open("", "", id());
}

void o_text_button::on_async(const engine::AsyncEvent& event) {
    if (event.kind != "dialog" || input == engine::noone)
        return;
    // Only the answer to this field's own prompt counts; a stale or foreign one is dropped.
    if (!event.data.is_object() || event.data.value("id", -1.0) != input)
        return;
    // Cleared before the answer is looked at, so a cancelled prompt also ends the wait.
    input = engine::noone;
    // Missing fields read as status 0 and an empty result, which counts as not confirmed.
    const bool confirmed = event.data.value("status", 0.0) == 1;
    const std::string result = event.data.value("result", std::string());
    // An empty answer keeps the old text, so the prompt can't blank the field.
    if (confirmed && !result.empty())
        text = result;
}

void o_text_button::on_draw() {
    draw_box(x, y, width, height, beg_text + text + end_text, text_colour);
}

void o_radio_button::on_begin_step() {
    if (!visible)
        return;
    // The toggle's box is 30 px of disc before its text, whose width is the field box's less its 20.
    width = 30 + measure_.of(text).width - 20;
    height = 30;
    // The release stays for whatever lies under the toggle.
    if (released_inside(*this, width, height)) {
        is_true = !is_true;
        is_clicked = true;
    }
}

// Only the click flag falls here; is_true keeps its value from frame to frame.
void o_radio_button::on_end_step() {
    is_clicked = false;
}

void o_radio_button::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_alpha(0.6);
    gfx->draw_circle_colour(x + 15, y + 15, 15, silver, grey, false);
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_set_font(widget_font());
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_text(x + 35, y + 15, text);
    gfx->draw_set_valign(engine::VAlign::top);
    if (is_true)
        gfx->draw_circle(x + 15, y + 15, 5, false);
    gfx->draw_set_alpha(alpha);
}

engine::InstanceId ui_button_create(double x, double y, const std::string& text) {
    auto* button = engine::runtime().create<o_button>(x, y, -20);
    button->text = text;
    const DebugWidgetSize size = debug_widget_size(text);
    button->width = size.width;
    button->height = size.height;
    return button->id();
}

engine::InstanceId ui_text_button_create(double x, double y, const std::string& prefix,
                                         const std::string& text, const std::string& suffix) {
    auto* field = engine::runtime().create<o_text_button>(x, y, -2);
    field->beg_text = prefix;
    field->text = text;
    field->end_text = suffix;
    const DebugWidgetSize size = debug_widget_size(prefix + text + suffix);
    field->width = size.width;
    field->height = size.height;
    return field->id();
}

engine::InstanceId ui_radio_button_create(double x, double y, const std::string& label, bool state) {
    auto* toggle = engine::runtime().create<o_radio_button>(x, y, -2);
    toggle->text = label;
    toggle->is_true = state;
    // The same width that begin step reaches: a 50 px label gives 30 + 50 here and 30 + 70 - 20
    // there.
    toggle->width = 30 + engine::text_measure(widget_font(), label).width;
    return toggle->id();
}

}  // namespace tolvane
