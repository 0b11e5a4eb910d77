/*
 * Lays out one test frame from top to bottom: header, wrapped text, sprites, then a picture
 * painted into a surface and shown twice, through a different shader each time. Colour, font,
 * alignment and shader stay in force between calls, so later steps rely on what earlier ones set.
 * The surface is kept between draws but repainted in each. GfxDemo has no destructor, so its owner
 * must call free() while the Graphics still exists; the PNG helper does so itself.
 */
#include "engine/gfx/gfx_demo.h"

#include <cmath>

namespace tolvane::engine {
namespace {

constexpr Colour panel_colour = make_colour_rgb(246, 244, 240);
constexpr Colour ink = make_colour_rgb(33, 33, 33);
constexpr Colour accent = make_colour_rgb(63, 127, 224);

// The picture that goes through the shader: a gradient sky, a sun and a few dots.
void paint_picture(Graphics& g, SpriteId dot, int w, int h) {
    // The surface outlives the frame, so this wipes what the last draw left in it.
    g.draw_clear_alpha(c_black, 0);
    g.draw_set_alpha(1);
    g.draw_rectangle_colour(0, 0, w - 1, h - 1, make_colour_rgb(40, 60, 140), make_colour_rgb(40, 60, 140),
                            make_colour_rgb(240, 150, 90), make_colour_rgb(240, 150, 90), false);
    g.draw_circle_colour(w * 0.7, h * 0.55, h * 0.25, make_colour_rgb(255, 240, 180),
                         make_colour_rgb(250, 170, 80), false);
    for (int i = 0; i < 4; ++i)
        g.draw_sprite_ext(dot, i, 40 + i * 70, h - 40, 0.8, 0.8, 0, c_white, 1);
}

}  // namespace

void GfxDemo::draw(Graphics& g, double width, double height, int frame) {
    const SpriteId dot = g.sprite_find("s_demo_dot");
    const SpriteId noise = g.sprite_find("s_noise_rgb");
    const FontId title = g.font_find("f_sf_ui_display_medium");
    const FontId body = g.font_find("f_sf_ui_text_regular_mid");
    const ShaderId corners = g.shader_find("glsl_corners");
    const ShaderId avatar = g.shader_find("glsl_avatar_cricle_with_grain_2");

    // Background: a vertical gradient.
    g.draw_set_alpha(1);
    g.draw_rectangle_colour(0, 0, width, height, make_colour_rgb(28, 30, 38), make_colour_rgb(28, 30, 38),
                            make_colour_rgb(60, 66, 84), make_colour_rgb(60, 66, 84), false);

    // A panel with rounded corners and its header.
    const double px = 40, py = 60, pw = width - 80, ph = 560;
    g.draw_set_colour(panel_colour);
    g.draw_roundrect(px, py, px + pw, py + ph, 36, false);
    g.draw_set_colour(accent);
    // Same radius as the panel, so the upper corners coincide; the lower ones stay square against
    // the panel's body.
    g.draw_roundrect(px, py, px + pw, py + 90, 36, false, RoundCorners::top);
    g.draw_set_colour(c_white);
    g.draw_set_font(title);
    g.draw_set_halign(HAlign::centre);
    g.draw_set_valign(VAlign::middle);
    g.draw_text(width / 2, py + 45, "Tolvane");

    // Text in three scripts, wrapped inside the panel.
    g.draw_set_halign(HAlign::left);
    // Undoes the title's centring: from here y is the top of a paragraph, not its middle.
    g.draw_set_valign(VAlign::top);
    g.draw_set_font(body);
    g.draw_set_colour(ink);
    const double tx = px + 30, wrap = pw - 60;
    double y = py + 120;
    for (const char* text : {"The quick brown fox jumps over the lazy dog. Prices: 5 $, 4 £, 6 €.",
                             "Съешь же ещё этих мягких французских булок, да выпей чаю. Цена: 90 "
                             "₽.",
                             "Größere Übungen für Zwölf. Où est le château ? Déjà l'été ! 3 ₵."}) {
        g.draw_text_ext(tx, y, text, -1, wrap);
        // Measured with the same separation and wrap as the drawing, so the next paragraph starts
        // 24 below this one however many lines it took. After the loop, y places the rule.
        y += g.string_height_ext(text, -1, wrap) + 24;
    }
    g.draw_set_colour(accent);
    g.draw_line_width(tx, y, px + pw - 30, y, 3);

    // Sprites: the four dot frames, turning, and one tinted and faded.
    const double sy = py + ph - 70;
    // For example, at frame 10 the third dot (i = 2) has the angle 10 * 3 + 2 * 20 = 70.
    for (int i = 0; i < 4; ++i)
        g.draw_sprite_ext(dot, i, tx + 40 + i * 110, sy, 1.2, 1.2, frame * 3.0 + i * 20, c_white, 1);
    g.draw_sprite_ext(dot, 2, px + pw - 70, sy, 1.6, 1.6, 0, make_colour_rgb(160, 255, 160), 0.5);

    // A picture made in a surface and shown through the grain shader.
    const int sw = static_cast<int>(pw), sh = 360;
    if (!g.surface_exists(picture_))
        picture_ = g.surface_create(sw, sh);
    // Without this check, a refused target would let the picture be painted over the scene itself.
    if (g.surface_set_target(picture_)) {
        paint_picture(g, dot, sw, sh);
        g.surface_reset_target();
    }
    const double by = py + ph + 40;
    // Taken from the frame number, not a clock, so a given frame repeats exactly; frame 30 gives
    // 0.5.
    const float time = static_cast<float>(frame) / 60.0f;
    g.draw_set_colour(c_white);
    g.shader_set(corners);
    // Sampler and uniform locations belong to one shader, so they are looked up again for the
    // avatar.
    int stage = g.shader_get_sampler_index(corners, "u_sNoiseRGB");
    g.texture_set_stage(stage, g.sprite_get_texture(noise, 0));
    g.texture_set_stage_repeat(stage, true);
    // At width 720 this passes about 1.78 (640 / 360), 0.11, the time and 0.019. Without the cast
    // the first would be an integer division, giving 1.
    g.shader_set_uniform_f(g.shader_get_uniform(corners, "u_vParams"), static_cast<float>(sw) / sh, 0.11f,
                           time, 7.0f / sh);
    g.draw_surface(picture_, px, by);
    // The same picture as a round avatar in the panel's header.
    g.shader_set(avatar);
    stage = g.shader_get_sampler_index(avatar, "u_sNoiseRGB");
    g.texture_set_stage(stage, g.sprite_get_texture(noise, 0));
    g.texture_set_stage_repeat(stage, true);
    g.shader_set_uniform_f(g.shader_get_uniform(avatar, "u_vParams"), time, 1.0f / 70.0f);
    // Squeezes the whole picture into a square, 10 from the top and bottom of the 90-high header.
    g.draw_surface_stretched(picture_, px + 20, py + 10, 70, 70);
    g.shader_reset();

    // A caption under the picture.
    g.draw_set_colour(c_white);
    g.draw_set_halign(HAlign::centre);
    g.draw_text(width / 2, by + sh + 20, "Surface + shader · Поверхность · Oberfläche");
    g.draw_set_halign(HAlign::left);
    // One turn of the small circle takes 2π * 30, about 188 frames.
    const double t = frame / 30.0;
    g.draw_set_colour(make_colour_rgb(232, 195, 58));
    g.draw_circle(width - 60 + 10 * std::cos(t), 30 + 10 * std::sin(t), 12, false);
    g.draw_set_colour(c_white);
}

void GfxDemo::free(Graphics& g) {
    g.surface_free(picture_);
    picture_ = no_asset;
}

bool gfx_demo_render_png(Graphics& g, const std::string& path, int width, int height, int frame) {
    GfxDemo demo;
    g.frame_begin();
    g.gui_begin(width, height, Port{width, height});
    demo.draw(g, width, height, frame);
    g.gui_end();
    g.frame_end();
    // Comes after frame_end() because the frame draws from this surface; once the local demo is
    // gone, nothing else here holds its id.
    demo.free(g);
    return g.screenshot_save(path);
}

}  // namespace tolvane::engine
