/*
 * Opens pop-up windows and runs them from waiting to destruction. ui_show_pop_up() fills a window
 * from loosely typed values; each step then checks whether its turn has come, fades it in, and
 * once it is fully shown lays it out and tests its buttons. A chosen button runs its action and
 * closes the window, which shrinks, fades and is destroyed. Step and draw share lay_out(), the
 * step only measuring, and both depend on the scale, static_height and the painter heights kept
 * from the last draw. The functions at the end close windows and tell whether any modal screen is
 * up.
 */
#include "shell/pop_up_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/draw/draw_helpers.h"
#include "core/fade/fade.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/palette/palette.h"
#include "core/scripts.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "phone/calls.h"
#include "services/ads_rewarded.h"
#include "services/platform_services.h"
#include "services/social_login.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

constexpr const char* font_regular = "f_sf_ui_text_regular_mid";
constexpr const char* font_medium = "f_sf_ui_text_medium_mid";

// Turns a loosely typed value into words. A value that is neither a string nor a number gives an
// empty string, which PopUpPainter measures as 0 and does not draw.
std::string as_text(const Value& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return Value(value).dump();
    return "";
}

// The fraction is cut off, so 2.9 gives 2.
int as_int(const Value& value, int fallback) {
    return value.is_number() ? static_cast<int>(value.get<double>()) : fallback;
}

double as_number(const Value& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

// Draws and measures in one place, so that the height the layout keeps is the height drawn.
class PopUpPainter {
  public:
    // Without `drawing` it only measures: the step lays the window out with it.
    PopUpPainter(engine::Graphics* gfx, double alpha, bool drawing)
        : gfx_(gfx), alpha_(alpha), drawing_(drawing) {}

    engine::Graphics* gfx() const { return gfx_; }
    // False without a drawing layer too, whatever the constructor was told.
    bool drawing() const { return gfx_ && drawing_; }

    // Height of `text` in `font` wrapped at `wrap`, unscaled.
    double measure(const char* font, const std::string& text, double wrap) {
        // An empty text takes no height at all, not that of one blank line.
        if (!gfx_ || text.empty())
            return 0;
        gfx_->draw_set_font(gfx_->font_find(font));
        return gfx_->string_height_ext(text, -1, wrap);
    }

    // Centred on x, top at y.
    void text(const char* font, double x, double y, const std::string& text, double wrap, double scale,
              engine::Colour colour) {
        if (!drawing() || text.empty())
            return;
        // Font, alignment, colour and alpha are set on each call, so a painter script that ran in
        // between cannot change how the next text looks.
        gfx_->draw_set_font(gfx_->font_find(font));
        gfx_->draw_set_halign(engine::HAlign::centre);
        gfx_->draw_set_valign(engine::VAlign::top);
        gfx_->draw_set_colour(colour);
        gfx_->draw_set_alpha(alpha_);
        gfx_->draw_text_ext_transformed(x, y, text, -1, wrap, scale, scale, 0);
    }

  private:
    // Not owned, and may be null; measure() and text() check for that.
    engine::Graphics* gfx_;
    double alpha_;
    bool drawing_;
};

}  // namespace

void o_ui_pop_up_window::on_create() {
    // The values appear() starts from. With an opacity of 0 the window stays invisible while it
    // waits for its turn.
    image_xscale = 1.4;
    image_yscale = 1.4;
    image_alpha = 0;
    // Half the view's diagonal, so that rays drawn from the middle of the view reach its corners.
    ray_length = std::hypot(static_cast<double>(view_w), static_cast<double>(view_h)) / 2;
}

// Whether this window may start to appear in this step. It is asked again each step, so a window
// that is refused simply goes on waiting.
bool o_ui_pop_up_window::may_appear() const {
    if (is_closing_ || has_appeared() || alarm_is_counting(alarm_delay) || is_ui_transition_in_progress())
        return false;
    // One window at a time: none may be on screen, and of those whose delays have run out the one made
    // first goes first, so that windows opened together never wait on each other.
    bool before = true;
    // Say A is made with a delay of 0.3 s and B right after it without one. B goes first, because
    // A's delay is still counting; A then waits until B has been destroyed, since a closing window
    // blocks as well. With no delays A would go first.
    for (const o_ui_pop_up_window* other : engine::runtime().all<o_ui_pop_up_window>()) {
        if (other == this) {
            before = false;
            continue;
        }
        if (other->has_appeared() || other->is_closing())
            return false;
        if (before && !other->alarm_is_counting(alarm_delay))
            return false;
    }
    return true;
}

// The scale overshoots a little below 1 before it settles, while the opacity rises evenly to 1.
// on_step() waits for the opacity tween, and close() needs both handles to stop the tweens early.
void o_ui_pop_up_window::appear() {
    appear_scale_tween_ = engine::tween(*this)
                              .from_to("image_xscale", 1.4, 1)
                              .from_to("image_yscale", 1.4, 1)
                              .over(0.4)
                              .ease(engine::Ease::out_back)
                              .start();
    appear_tween =
        engine::tween(*this).from_to("image_alpha", 0, 1).over(0.4).ease(engine::Ease::out_quad).start();
}

// The order matters: a closing window does nothing but wait for its end, and a window that is
// still fading in takes no input. A button is then chosen by a press held in one step and released
// in a later one, or by a tap within a single step.
void o_ui_pop_up_window::on_step() {
    if (is_closing_) {
        // The window goes when its fade has ended; the alarm set in close() destroys it as well,
        // if it comes first.
        if (engine::tween_completed(disappear_tween))
            engine::runtime().destroy(this);
        return;
    }
    if (may_appear())
        appear();
    // The draw lays the window out during the fade-in; from here on the step does so too, before
    // it tests the buttons.
    if (has_appeared() && !is_showed && engine::tween_completed(appear_tween))
        is_showed = true;
    if (!is_showed)
        return;

    // Without a drawing layer nothing can be measured: the size stays as it was set.
    if (engine::Graphics* gfx = engine::Graphics::find())
        lay_out(gfx, false);
    engine::Input& in = engine::input();
    // Uses the button found in an earlier step, so it has to run before the index is reset below.
    // Releasing after the finger has slid off the buttons finds -1 here and chooses nothing.
    if (in.released() && button_pressed_ind != -1) {
        fire(button_pressed_ind);
        return;
    }
    // Starts afresh each step, so the highlight follows the finger and goes out when it leaves the
    // buttons.
    button_pressed_ind = button_activated_ind;
    // A press and its release in the same frame are a tap on the button under them, as in the chats.
    const bool tapped = in.pressed() && in.released();
    if (in.held() || tapped) {
        const engine::InputPoint at = in.gui();
        const std::vector<ButtonRect> rects = button_rects();
        // Edges count as inside and the loop does not stop at a match, so a point exactly on the
        // edge two buttons share goes to the later one: the lower of a stack, or the right one of
        // a row.
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (at.x >= rects[i].x1 && at.x <= rects[i].x2 && at.y >= rects[i].y1 && at.y <= rects[i].y2)
                button_pressed_ind = static_cast<int>(i);
    }
    if (tapped && button_pressed_ind != -1)
        fire(button_pressed_ind);
}

// Runs the chosen button's action, then closes the window. An index outside the choices is
// ignored.
void o_ui_pop_up_window::fire(int index) {
    if (index < 0 || index >= number_of_choices)
        return;
    button_activated_ind = index;
    // Copied out of the array, so the action stays valid whatever it does to this window. A choice
    // with fewer than three entries has no action and runs noone.
    const Value choice = choices_array[static_cast<std::size_t>(index)];
    const Value action = choice.is_array() && choice.size() >= 3 ? choice[2] : Value(noone);
    engine::Runtime& rt = engine::runtime();
    // The ids are kept in locals because the action may get rid of this window; nothing after it
    // reads a member, and the window is looked up again before it is closed.
    const engine::InstanceId self = id();
    const engine::InstanceId opener = parent_instance;
    // A script runs as the opener, or as the window when the opener has gone; a restart or quit it asks
    // for takes effect at the end of the frame, after this window is done.
    rt.with_instance(self, [&](engine::Instance&) {
        action_value_run(action, opener, rt.exists(opener) ? opener : self);
    });
    vibration_tap();
    // The action may have closed every window already.
    if (auto* window = rt.find_as<o_ui_pop_up_window>(self))
        window->close();
    // Uses up the release, so that nothing else that asks for it later takes the same tap again.
    if (engine::Input* in = engine::Current<engine::Input>::find())
        in->consume_release();
}

// Starts the way out; the window itself lives on until the fade or the alarm ends. Further calls
// return at once, so the tweens are not started twice. It also works for a window that has not
// appeared yet.
void o_ui_pop_up_window::close() {
    if (is_closing_)
        return;
    is_closing_ = true;
    is_showed = false;
    // The appearing tweens write the same scale and opacity, so they have to stop before the
    // closing ones start.
    if (engine::Tweener* tweener = engine::Current<engine::Tweener>::find()) {
        tweener->discard(appear_scale_tween_);
        tweener->discard(appear_tween);
    }
    // Runs from the current scale, so closing halfway through the appearance does not jump. The
    // panel swells slightly, then shrinks to nothing in 0.4 s, a little before the dimming has
    // gone.
    disappear_scale_tween_ = engine::tween(*this)
                                 .to("image_xscale", 0)
                                 .to("image_yscale", 0)
                                 .over(0.4)
                                 .ease(engine::Ease::in_back)
                                 .start();
    disappear_tween =
        engine::tween(*this).to("image_alpha", 0).over(0.5).ease(engine::Ease::out_quad).start();
    // At 60 frames a second this is 0.55 s, just after the 0.5 s fade, so the window goes even if
    // the fade is never seen to complete. An alarm already counting is left as it is.
    if (!alarm_is_counting(alarm_close))
        alarm[alarm_close] = 33;
}

// The delay alarm needs no handling here, because may_appear() looks at whether it is still
// counting.
void o_ui_pop_up_window::on_alarm(int index) {
    if (index == alarm_close)
        engine::runtime().destroy(this);
}

// Half the width is rounded down, so a whole x gives a whole left edge: a width of 385 starts at x
// - 192.
double o_ui_pop_up_window::panel_left() const {
    return x - std::floor(width / 2);
}

double o_ui_pop_up_window::panel_top() const {
    return y - height / 2;
}

// The horizontal scale serves for both sides, so the panel keeps its proportions: 384 wide at
// scale 1.4 is 537.6. A negative static_height counts as 0.
void o_ui_pop_up_window::update_size() {
    width = static_width * image_xscale;
    height = std::max(0.0, static_height) * image_xscale;
}

// Places the buttons from the bottom of the panel up. The size is worked out here and not read
// from the members, since a tween may have changed the scale after update_size() last ran.
std::vector<o_ui_pop_up_window::ButtonRect> o_ui_pop_up_window::button_rects() const {
    std::vector<ButtonRect> rects;
    // The size the current scale gives, as the draw sets it.
    const double width = static_width * image_xscale;
    const double height = std::max(0.0, static_height) * image_xscale;
    const double left = x - std::floor(width / 2);
    const double top = y - height / 2;
    const bool stacked = (button_style & pop_up_style_side_by_side) == 0;
    for (int i = 0; i < number_of_choices; ++i) {
        // Stacked buttons span the panel: the first of three starts three button heights above the
        // bottom, the last one button height above it. Side by side they share the width, so two
        // in a 384 panel get 192 each.
        if (stacked) {
            const double y1 = top + height - button_height * (number_of_choices - i);
            rects.push_back({left, y1, left + width, y1 + button_height});
        } else {
            const double w = width / number_of_choices;
            rects.push_back({left + i * w, top + height - button_height, left + (i + 1) * w, top + height});
        }
    }
    return rects;
}

// Measures the window, and paints its panel and body when `drawing`: the step lays it out the same
// way without painting, so that the buttons it hit-tests are where the next draw puts them.
void o_ui_pop_up_window::lay_out(engine::Graphics* gfx, bool drawing) {
    const double p = image_alpha;
    const engine::Colour caption = color_current(color_chat_room_caption);
    const engine::Colour separator = color_current(color_login_button_bg_active);
    const double scale = image_xscale;
    PopUpPainter paint(gfx, p, drawing);
    const std::string header_text = as_text(header);
    // Wrapping happens before the text is scaled, so the width is divided by the text scale first:
    // a 500 panel with scale 2 wraps at 200, which is 400 once drawn.
    const double hs = text_get_scale(header_style);
    const double header_wrap = static_width / hs - 50;
    const double header_height = paint.measure(font_medium, header_text, header_wrap) * hs;
    const double line_height = paint.measure(font_medium, "M", -1);
    const bool stacked = (button_style & pop_up_style_side_by_side) == 0;
    const double button_area =
        stacked ? std::max(line_height + 20, button_height) * number_of_choices : line_height;

    // Uses the static_height left by the pass before, because the panel has to be painted under a
    // body that is not measured yet. Content that changes its height therefore shows in the panel
    // one pass later.
    update_size();
    const double left = panel_left();
    const double top = panel_top();
    if (drawing) {
        gfx->draw_set_colour(color_current(color_chat_room_online_icon_bg));
        gfx->draw_set_alpha(p);
        gfx->draw_roundrect(left, top, left + width, top + height, radius, false);
    }

    paint.text(font_medium, x, top + 30, header_text, header_wrap, scale * hs, caption);

    double body_height = 0;
    if (!text.is_array()) {
        const std::string body = as_text(text);
        const double wrap = static_width - 50;
        paint.text(font_regular, x, top + 20 + header_height + 25, body, wrap, scale, caption);
        body_height = paint.measure(font_regular, body, wrap);
    } else {
        // b is the top of the body and s the height used so far, so whatever comes next is placed
        // at b + s.
        const double b = top + 30 + header_height + 25;
        double s = 0;
        std::size_t painter_index = 0;
        for (const Value& line : text) {
            // A rule and a spacer take the same height and differ only in the stroke; any other
            // number takes no room.
            if (line.is_number()) {
                const int code = as_int(line, 0);
                if (code == pop_up_line_rule) {
                    if (drawing) {
                        gfx->draw_set_colour(separator);
                        gfx->draw_set_alpha(p);
                        gfx->draw_line(left, b + s, left + width, b + s);
                    }
                    s += line_spacing;
                } else if (code == pop_up_line_spacer) {
                    s += line_spacing;
                }
                continue;
            }
            if (!line.is_array())
                continue;
            // Images and painters in a line stand side by side, so m keeps the tallest and is
            // added once at the end of the line. Texts move s on directly and so stack. n counts
            // the skipped elements too.
            const double n = static_cast<double>(line.size());
            double m = 0;
            for (std::size_t j = 0; j < line.size(); ++j) {
                const Value& element = line[j];
                if (!element.is_array() || element.empty())
                    continue;
                const Value& head = element[0];
                if (head.is_array() && !head.empty() && head[0].is_string() &&
                    head[0].get<std::string>() == "sprite_script") {
                    // A painter draws itself and says how much height it took; one naming no script
                    // draws nothing and takes none.
                    // The step cannot run a painter, which draws: it keeps the height of its last draw.
                    const Value painter = head.size() > 1 ? head[1] : Value(noone);
                    if (!script_exists(painter))
                        continue;
                    // Slots follow the order of the painters in the body, so step and draw find
                    // the same one. A painter without a script is passed over before it takes a
                    // slot.
                    const std::size_t slot = painter_index++;
                    if (painter_heights_.size() <= slot)
                        painter_heights_.resize(slot + 1, 0);
                    if (drawing) {
                        // The order each painter expects: the view's centre, the top of the line,
                        // the window's scale and the two values from the head, noone where they
                        // are left out.
                        const Value arguments = Value::array({view_w / 2.0, b + s, scale,
                                                              head.size() > 2 ? head[2] : Value(noone),
                                                              head.size() > 3 ? head[3] : Value(noone)});
                        painter_heights_[slot] = as_number(script_execute_ext(painter, arguments), 0);
                    }
                    // A booster badge drawn at scale 1 reports 120 and so takes 145. Before its
                    // first draw a painter counts as 0 and takes just the 25.
                    m = std::max(m, painter_heights_[slot] + 25);
                } else if (head.is_array()) {
                    const engine::SpriteId sprite =
                        head.empty() ? engine::no_asset : gfx->sprite_find(as_text(head[0]));
                    // A missing image takes neither height nor its label's room, but its place in
                    // the row stays empty.
                    if (!gfx->sprite_exists(sprite))
                        continue;
                    const double frame = head.size() > 1 ? as_number(head[1], 0) : 0;
                    const double element_scale = head.size() > 2 ? as_number(head[2], 1) : 1;
                    const engine::Colour blend =
                        head.size() > 3 ? as_int(head[3], engine::c_white) : engine::c_white;
                    const double shift = head.size() > 4 ? as_number(head[4], 0) : 0;
                    // The distance between neighbouring centres. Three images in a 384 panel are
                    // 128 - 30 = 98 apart, at x - 98, x and x + 98; a single image lands on x.
                    const double d = static_width / n - 30;
                    const double cx = x - (n - 1) * d / 2 + d * static_cast<double>(j);
                    const double side = img_size * element_scale * scale;
                    if (drawing)
                        gfx->draw_sprite_stretched_ext(sprite, frame, cx - side / 2, b + s + shift, side,
                                                       side, blend, p);
                    const std::string label = element.size() > 1 ? as_text(element[1]) : "";
                    const double label_wrap = static_width / n - 50;
                    paint.text(font_regular, cx, b + s + img_size + 10, label, label_wrap, scale, caption);
                    const double label_height = paint.measure(font_regular, label, label_wrap);
                    // Leaves out the window's scale, because static_height is the size at scale 1
                    // and update_size() applies the scale.
                    m = std::max(m, img_size * element_scale + 20 + label_height + 20);
                } else {
                    const int style = element.size() > 1 ? as_int(element[1], 64) : 64;
                    const char* font = (style & text_style_bold) ? font_medium : font_regular;
                    const double es = text_get_scale(style);
                    // Reduced spacing draws the text 20 higher and drops the gap below it: a text
                    // 40 high moves s by 60 normally and by 40 with it.
                    const double r = (style & text_style_reduced_spacing) ? 20 : 0;
                    const std::string words = as_text(head);
                    const double wrap = static_width / es - 50;
                    paint.text(font, x, b + s - r, words, wrap, scale * es, caption);
                    s += paint.measure(font, words, wrap) * es + 20 - r;
                }
            }
            s += m;
        }
        body_height = s;
    }
    // The margins come to 105, so a header 40 high and a body of 200 make 345 plus the button
    // area. Kept unscaled for the next pass.
    static_height = 30 + header_height + 25 + body_height + 30 + button_area + 20;
    update_size();
}

// Paints from back to front: the dimming, the starburst, the panel with its body, then the
// buttons. It also runs while the window waits or fades, when the opacity alone decides what can
// be seen.
void o_ui_pop_up_window::on_draw_gui() {
    const double p = image_alpha;
    // Set before the check for a drawing layer, so the blur follows the window's opacity even when
    // nothing is painted.
    background_blur_set_progress(p);
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double scale = image_xscale;

    gfx->draw_set_colour(engine::c_black);
    gfx->draw_set_alpha(0.3 * p);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);

    if (button_style & pop_up_style_starburst) {
        // A tenth of a degree for each draw, so a full turn takes 3600 draws.
        angle = std::fmod(angle + 0.1, 360);
        gfx->draw_set_alpha(p / 10);
        draw_starburst(view_w / 2.0, view_h / 2.0, 20, ray_length, angle, engine::c_white);
    }

    // Has to come before the button rectangles and panel edges below, since it brings the height
    // they are based on up to date.
    lay_out(gfx, true);
    PopUpPainter paint(gfx, p, true);
    const engine::Colour caption = color_current(color_chat_room_caption);
    const engine::Colour separator = color_current(color_login_button_bg_active);
    const bool stacked = (button_style & pop_up_style_side_by_side) == 0;
    const double left = panel_left();
    const double top = panel_top();

    const std::vector<ButtonRect> rects = button_rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ButtonRect& r = rects[i];
        if (static_cast<int>(i) == button_pressed_ind) {
            gfx->draw_set_colour(color_current(color_login_button_bg));
            gfx->draw_set_alpha(p);
            // The last button of a stack touches both lower corners of the panel. In a row the
            // first touches the left one and the last the right one, and those between touch
            // neither and stay square.
            const bool bottom_left = r.x1 <= left && r.y2 >= top + height;
            const bool bottom_right = r.x2 >= left + width && r.y2 >= top + height;
            if (bottom_left || bottom_right) {
                // Rounded below to follow the panel's corners, square above.
                const double corner = std::min(radius, button_height / 2);
                gfx->draw_roundrect(r.x1, r.y1, r.x2, r.y2, corner, false);
                gfx->draw_rectangle(r.x1, r.y1, r.x2, r.y1 + corner, false);
                // The rounded shape has both lower corners cut, so a button at one corner of the
                // panel gets its other side filled square again.
                if (!bottom_left)
                    gfx->draw_rectangle(r.x1, r.y1, r.x1 + corner, r.y2, false);
                if (!bottom_right)
                    gfx->draw_rectangle(r.x2 - corner, r.y1, r.x2, r.y2, false);
            } else {
                gfx->draw_rectangle(r.x1, r.y1, r.x2, r.y2, false);
            }
        }
        gfx->draw_set_colour(separator);
        gfx->draw_set_alpha(p);
        // A stack has a line above every button. A row has one line across the top, drawn with the
        // first button, and an upright before each of the others.
        if (stacked || i == 0)
            gfx->draw_line(left, r.y1, left + width, r.y1);
        if (!stacked && i > 0)
            gfx->draw_line(r.x1, r.y1, r.x1, r.y2);
        const Value& choice = choices_array[i];
        const std::string label = choice.is_array() && !choice.empty() ? as_text(choice[0]) : "";
        // The whole style is compared with 4 here, whereas a text in the body needs only the bold
        // bit to be set.
        const bool bold = choice.is_array() && choice.size() > 1 && as_int(choice[1], 0) == 4;
        const char* font = bold ? font_medium : font_regular;
        // Text is drawn from its top, so half its scaled height is taken off to centre the label
        // in the button.
        const double label_height = paint.measure(font, label, -1) * scale;
        paint.text(font, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2 - label_height / 2, label, -1, scale, caption);
    }
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_alpha(1);
}

// Makes a window that then waits for its turn; nothing shows before its first steps. The header is
// plain text or an array of text and style, the body a text or an array of lines, and each choice
// an array of label, style and action.
o_ui_pop_up_window* ui_show_pop_up(const Value& header, const Value& text, const Value& choices, double style,
                                   double delay) {
    engine::Runtime& rt = engine::runtime();
    const engine::Instance* caller = rt.self();
    auto* window = rt.create<o_ui_pop_up_window>(view_w / 2.0, view_h / 2.0, -2000);
    if (header.is_array() && !header.empty()) {
        window->header = header[0];
        window->header_style = header.size() > 1 ? as_int(header[1], 64) : 64;
    } else {
        window->header = header;
    }
    window->text = text;
    // Anything but an array means no buttons; such a window stays until something else closes it.
    window->choices_array = choices.is_array() ? choices : Value::array();
    window->number_of_choices = static_cast<int>(window->choices_array.size());
    // The running instance becomes the opener, as which the chosen action later runs; called from
    // outside any instance, the window has none.
    window->parent_instance = caller ? caller->id() : engine::noone;
    int bits = static_cast<int>(style);
    // Side by side is the layout unless stacking is asked for, and the rest of the window tests
    // just that one bit.
    if ((bits & pop_up_style_stacked) == 0)
        bits |= pop_up_style_side_by_side;
    window->button_style = bits;
    window->delay = delay;
    // The delay is given in seconds: 0.3 becomes 18 frames. With 0 no alarm is set, and the window
    // can take its turn at its next step.
    if (delay != 0)
        window->alarm[0] = delay * 60;
    if (bits & pop_up_style_narrow)
        window->static_width = 384;
    return window;
}

// Builds a choice in the order fire() and the draw read it: label, style, action.
Value ui_pop_up_choice(std::string_view label, int style, const Value& action) {
    return Value::array({language_interface_get_string(label), style, action});
}

// The noone action leaves the button with nothing to do but close the window.
o_ui_pop_up_window* ui_show_no_internet_pop_up() {
    const Value line = Value::array(
        {Value::array({language_interface_get_string("%menu_no_internet_pop_up_body%"), 2})});  // body size
    return ui_show_pop_up(language_interface_get_string("%menu_no_internet_pop_up_header%"),
                          Value::array({pop_up_line_spacer, line, pop_up_line_spacer}),
                          Value::array({ui_pop_up_choice("%pop_up_ok%", text_style_bold, noone)}));
}

// Closes the window the call runs in. Outside an instance, or in one that is not a pop-up window,
// nothing happens.
void ui_close_pop_up() {
    if (engine::Instance* caller = engine::runtime().self())
        ui_close_pop_up(caller->id());
}

// An id that has gone or belongs to another kind of instance finds nothing and is ignored.
void ui_close_pop_up(engine::InstanceId window) {
    if (auto* found = engine::runtime().find_as<o_ui_pop_up_window>(window))
        found->close();
}

// Windows still waiting for their turn are closed as well, so they do not appear afterwards.
void ui_close_pop_up(pop_up_every_window_t) {
    for (o_ui_pop_up_window* window : engine::runtime().all<o_ui_pop_up_window>())
        window->close();
}

// The caller leaves itself out, so a window or a login card can ask whether anything else is over
// it.
bool is_pop_up_showed() {
    const engine::Instance* caller = engine::runtime().self();
    return is_pop_up_showed(caller ? caller->id() : engine::noone);
}

// Windows that have not appeared count only when count_waiting_windows is set, and modal sheets
// only while visible. The exception applies to the login card, the windows and the sheets; the
// kinds in the last statement count as soon as one exists.
bool is_pop_up_showed(engine::InstanceId except, bool count_waiting_windows) {
    engine::Runtime& rt = engine::runtime();
    const auto counts = [except](const engine::Instance* screen) { return screen->id() != except; };
    for (const o_menu_login* card : rt.all<o_menu_login>())
        if (counts(card))
            return true;
    for (const o_ui_pop_up_window* window : rt.all<o_ui_pop_up_window>())
        if (counts(window) && (count_waiting_windows || window->has_appeared()))
            return true;
    for (const o_ui_modal_parent* sheet : rt.all<o_ui_modal_parent>())
        if (counts(sheet) && sheet->visible)
            return true;
    return rt.exists_kind<o_ui_incoming_call>() || rt.exists_kind<o_ui_outcoming_call>() ||
           rt.exists_kind<o_ui_credits>() || rt.exists_kind<o_ui_game_final_result>() ||
           rt.exists_kind<o_ui_skip_time>() || rt.exists_kind<ModalGateScreen>() ||
           rt.exists_kind<o_ads_video_stand_in>() || rt.exists_kind<o_social_login_card>();
}

}  // namespace tolvane
