/*
 * Draws the open text prompt and platform card on top of the game's GUI by standing in for the
 * runtime's renderer. attach() puts the overlay in the renderer's place and keeps the former one
 * as inner_, to which each frame call is passed on; detach() puts it back. gui_begin() records the
 * GUI size that the drawing in gui_end() lays itself out by. Both drawing methods share the global
 * Graphics state with the game and hand back its colour, alpha and font.
 */
#include "app/prompt_overlay.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/gfx/graphics.h"

namespace tolvane {

// Returns the longest run of whole characters at the end of text whose summed widths fit in room.
// With every character 10 wide and room 35, "abcdef" gives "def": three use 30, and a fourth would
// need 40. Empty text gives an empty result.
std::string prompt_fitted_tail(const std::string& text, double room,
                               const std::function<double(std::string_view)>& width_of) {
    // Character by character from the end, each measured once: a long paste costs what fits, not its
    // length squared.
    size_t begin = text.size();
    double used = 0;
    while (begin > 0) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a character is
        // not cut in half: for the bytes C3 A9, lead moves from 1 to 0. A piece is at most four
        // bytes long, which bounds the step on malformed text.
        size_t lead = begin - 1;
        while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && begin - lead < 4)
            --lead;
        const double w = width_of(std::string_view(text).substr(lead, begin - lead));
        if (used + w > room)
            break;
        used += w;
        begin = lead;
    }
    return text.substr(begin);
}

// The renderer to be wrapped must already be set on the runtime, and it must outlive the
// attachment, since inner_ is a plain pointer to it. Call this once before each detach(): a second
// call would take the overlay itself for inner_.
void PromptOverlay::attach(engine::Runtime& runtime) {
    runtime_ = &runtime;
    inner_ = runtime.renderer();
    runtime.set_renderer(this);
}

void PromptOverlay::detach() {
    // Restores inner_ only while the overlay is still the current renderer, so one set later is
    // not overwritten. A repeated call finds runtime_ null and does nothing.
    if (runtime_ && runtime_->renderer() == this)
        runtime_->set_renderer(inner_);
    runtime_ = nullptr;
}

void PromptOverlay::frame_begin() {
    if (inner_)
        inner_->frame_begin();
}
void PromptOverlay::frame_begin_at(const engine::Port& port) {
    if (inner_)
        inner_->frame_begin_at(port);
}
void PromptOverlay::world_begin(const engine::View& view, const engine::Port& port) {
    if (inner_)
        inner_->world_begin(view, port);
}
void PromptOverlay::world_end() {
    if (inner_)
        inner_->world_end();
}
void PromptOverlay::gui_begin(double gui_width, double gui_height, const engine::Port& port) {
    gui_width_ = gui_width;
    gui_height_ = gui_height;
    if (inner_)
        inner_->gui_begin(gui_width, gui_height, port);
}
void PromptOverlay::gui_end() {
    // Drawn before inner_ ends its GUI pass, and after the game's own GUI drawing, which it
    // therefore covers. With both open, the card lies over the prompt.
    if (input_.prompt().is_open())
        draw();
    if (input_.card().is_open())
        draw_card();
    if (inner_)
        inner_->gui_end();
}
void PromptOverlay::frame_end() {
    if (inner_)
        inner_->frame_end();
}

void PromptOverlay::draw() {
    engine::Graphics& g = engine::graphics();
    const engine::Colour colour = g.draw_get_colour();
    const double alpha = g.draw_get_alpha();
    const engine::FontId font = g.draw_get_font();

    // For a GUI 1000 wide: margin 60, panel width 880, pad 44, and a caption that wraps at 792.
    const double margin = gui_width_ * 0.06;
    const double left = margin, right = gui_width_ - margin;
    const double width = right - left;
    const double pad = width * 0.05;
    const engine::FontId caption_font = g.font_find("f_sf_ui_text_regular_mid");
    const engine::FontId field_font = g.font_find("f_sf_ui_text_regular_big");

    // Text is measured in the current font, so the caption font must be set before caption_h and
    // line_h are taken.
    g.draw_set_font(caption_font);
    const std::string& caption = input_.prompt().caption();
    const double caption_h = g.string_height_ext(caption, -1, width - 2 * pad);
    const double field_h = std::max(60.0, gui_height_ * 0.05);
    const double line_h = g.string_height("Mg");
    // The line under the field starts 2.5 pads plus caption_h and field_h below top, and the key
    // hint ends one pad above the foot. That leaves pad + 40 for the hint below that line, 84 when
    // pad is 44.
    const double height = pad * 4.5 + caption_h + field_h + line_h + 40;
    const double top = (gui_height_ - height) / 2;

    g.draw_set_colour(engine::c_black);
    g.draw_set_alpha(0.6);
    g.draw_rectangle(0, 0, gui_width_, gui_height_, false);
    g.draw_set_alpha(1);
    g.draw_set_colour(engine::make_colour_rgb(246, 245, 242));
    g.draw_roundrect(left, top, right, top + height, 24, false);

    g.draw_set_halign(engine::HAlign::left);
    g.draw_set_valign(engine::VAlign::top);
    g.draw_set_colour(engine::make_colour_rgb(30, 30, 36));
    g.draw_text_ext(left + pad, top + pad, caption, -1, width - 2 * pad);

    const double field_top = top + pad * 2 + caption_h;
    g.draw_set_colour(engine::c_white);
    g.draw_roundrect(left + pad, field_top, right - pad, field_top + field_h, 12, false);
    g.draw_set_colour(engine::make_colour_rgb(64, 128, 224));
    g.draw_roundrect(left + pad, field_top, right - pad, field_top + field_h, 12, true);

    // The end of a long text stays in sight, fitted once from its end; a shortened text says how long
    // it is. The caret blinks twice a second.
    g.draw_set_font(field_font);
    const engine::TextPrompt& prompt = input_.prompt();
    // The text starts two pads in from the panel's edge and keeps two free on the right. The width
    // of the dots is taken off below even when the text turns out to fit whole.
    const double room = width - 4 * pad;
    const std::string shown = prompt_fitted_tail(prompt.text(), room - g.string_width("..."),
                                                 [&](std::string_view c) { return g.string_width(std::string(c)); });
    const bool shortened = shown.size() < prompt.text().size();
    // Frames 0 to 29 show the caret and 30 to 59 hide it. After detach() runtime_ is null and no
    // caret is shown.
    const bool caret = runtime_ && (runtime_->frame() / 30) % 2 == 0;
    g.draw_set_valign(engine::VAlign::middle);
    g.draw_set_colour(engine::make_colour_rgb(30, 30, 36));
    g.draw_text(left + 2 * pad, field_top + field_h / 2, (shortened ? "..." : "") + shown + (caret ? "|" : " "));

    // Under the field: why the last edit was refused, or a shortened text's length.
    g.draw_set_font(caption_font);
    g.draw_set_valign(engine::VAlign::top);
    const double line_y = field_top + field_h + pad * 0.5;
    if (!prompt.note().empty()) {
        g.draw_set_colour(engine::make_colour_rgb(200, 40, 40));
        g.draw_text(left + pad, line_y, prompt.note());
    } else if (shortened) {
        g.draw_set_colour(engine::make_colour_rgb(110, 110, 120));
        // size() counts bytes, not characters: a two-byte letter adds 2.
        g.draw_text(left + pad, line_y, std::to_string(prompt.text().size()) + " bytes");
    }

    g.draw_set_font(caption_font);
    g.draw_set_halign(engine::HAlign::right);
    g.draw_set_valign(engine::VAlign::bottom);
    g.draw_set_colour(engine::make_colour_rgb(110, 110, 120));
    g.draw_text(right - pad, top + height - pad, "Enter  OK     Esc  ×");

    // Alignment is set to left and top, not to what it was on entry; colour, alpha and font go
    // back to their saved values.
    g.draw_set_halign(engine::HAlign::left);
    g.draw_set_valign(engine::VAlign::top);
    g.draw_set_colour(colour);
    g.draw_set_alpha(alpha);
    g.draw_set_font(font);
}

}  // namespace tolvane

namespace tolvane {

void PromptOverlay::draw_card() {
    engine::Graphics& g = engine::graphics();
    const engine::Colour colour = g.draw_get_colour();
    const double alpha = g.draw_get_alpha();
    const engine::FontId font = g.draw_get_font();
    // Worked out anew from the current GUI size on each draw, so the card follows a change of
    // size.
    const engine::CardLayout layout = engine::platform_card_layout(gui_width_, gui_height_);
    const engine::PlatformCard& card = input_.card();

    g.draw_set_colour(engine::c_black);
    g.draw_set_alpha(0.6);
    g.draw_rectangle(0, 0, gui_width_, gui_height_, false);
    g.draw_set_alpha(1);
    g.draw_set_colour(engine::make_colour_rgb(246, 245, 242));
    g.draw_roundrect(layout.panel.left, layout.panel.top, layout.panel.right, layout.panel.bottom, 24, false);

    g.draw_set_font(g.font_find("f_sf_ui_text_regular_big"));
    g.draw_set_halign(engine::HAlign::centre);
    g.draw_set_valign(engine::VAlign::middle);
    g.draw_set_colour(engine::make_colour_rgb(30, 30, 36));
    g.draw_text_ext(layout.text.centre_x(), layout.text.centre_y(), card.text(), -1,
                    layout.text.right - layout.text.left);

    g.draw_set_font(g.font_find("f_sf_ui_text_bold_mid"));
    // The labels travel as pointers to the card's own strings, which avoids copying them into the
    // list. The first button is the filled one, blue with white text; the second is grey with dark
    // text.
    for (const auto& [button, label, filled] :
         {std::tuple{layout.first, &card.first(), true}, std::tuple{layout.second, &card.second(), false}}) {
        g.draw_set_colour(filled ? engine::make_colour_rgb(40, 110, 220) : engine::make_colour_rgb(225, 225, 230));
        g.draw_roundrect(button.left, button.top, button.right, button.bottom, 16, false);
        g.draw_set_colour(filled ? engine::c_white : engine::make_colour_rgb(30, 30, 36));
        g.draw_text(button.centre_x(), button.centre_y(), *label);
    }

    g.draw_set_halign(engine::HAlign::left);
    g.draw_set_valign(engine::VAlign::top);
    g.draw_set_colour(colour);
    g.draw_set_alpha(alpha);
    g.draw_set_font(font);
}

}  // namespace tolvane
