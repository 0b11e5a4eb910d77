#include "app/prompt_overlay.h"

#include <algorithm>
#include <string>

#include "engine/gfx/graphics.h"

namespace tolvane {

void PromptOverlay::attach(engine::Runtime& runtime) {
    runtime_ = &runtime;
    inner_ = runtime.renderer();
    runtime.set_renderer(this);
}

void PromptOverlay::detach() {
    if (runtime_ && runtime_->renderer() == this)
        runtime_->set_renderer(inner_);
    runtime_ = nullptr;
}

void PromptOverlay::frame_begin() {
    if (inner_)
        inner_->frame_begin();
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
    if (input_.prompt().is_open())
        draw();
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

    const double margin = gui_width_ * 0.06;
    const double left = margin, right = gui_width_ - margin;
    const double width = right - left;
    const double pad = width * 0.05;
    const engine::FontId caption_font = g.font_find("f_sf_ui_text_regular_mid");
    const engine::FontId field_font = g.font_find("f_sf_ui_text_regular_big");

    g.draw_set_font(caption_font);
    const std::string& caption = input_.prompt().caption();
    const double caption_h = g.string_height_ext(caption, -1, width - 2 * pad);
    const double field_h = std::max(60.0, gui_height_ * 0.05);
    const double height = pad * 4 + caption_h + field_h + 40;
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

    // The end of a long text stays in sight; the caret blinks twice a second.
    g.draw_set_font(field_font);
    std::string shown = input_.prompt().text();
    const double room = width - 4 * pad;
    while (!shown.empty() && g.string_width(shown) > room)
        shown.erase(0, 1 + (shown.size() > 1 && (shown[1] & 0xC0) == 0x80));
    const bool caret = runtime_ && (runtime_->frame() / 30) % 2 == 0;
    g.draw_set_valign(engine::VAlign::middle);
    g.draw_set_colour(engine::make_colour_rgb(30, 30, 36));
    g.draw_text(left + 2 * pad, field_top + field_h / 2, shown + (caret ? "|" : " "));

    g.draw_set_font(caption_font);
    g.draw_set_halign(engine::HAlign::right);
    g.draw_set_valign(engine::VAlign::bottom);
    g.draw_set_colour(engine::make_colour_rgb(110, 110, 120));
    g.draw_text(right - pad, top + height - pad, "Enter  OK     Esc  ×");

    g.draw_set_halign(engine::HAlign::left);
    g.draw_set_valign(engine::VAlign::top);
    g.draw_set_colour(colour);
    g.draw_set_alpha(alpha);
    g.draw_set_font(font);
}

}  // namespace tolvane
