/*
 * Holds the behaviour the call screens and the dial pad have in common, while the state stays in
 * the phone_key and phone_button values the caller owns. Each frame the caller steps its keys,
 * grows or fades the highlights, and passes them to the drawing helpers, which turn a highlight of
 * 0 to 10 into colours. Geometry comes from the live tab bar, and the gain from which call screens
 * exist at that moment.
 */
#include "phone/phone_controls.h"

#include <algorithm>
#include <cmath>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/runtime/runtime.h"
#include "phone/calls.h"
#include "shell/settings_sound.h"
#include "shell/tab_bar.h"

namespace tolvane {

// The three tables share one index, which is also the key's place in the grid: 9 is "*", 10 is "0"
// and 11 is "#". A change to the order must be made in all of them.
phone_keys phone_keys_create() {
    static constexpr std::array<const char*, phone_key_count> labels{"1", "2", "3", "4", "5", "6",
                                                                     "7", "8", "9", "*", "0", "#"};
    static constexpr std::array<const char*, phone_key_count> letters{
        "", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ", "", "+", ""};
    static constexpr std::array<const char*, phone_key_count> tones{
        "snd_phone_key_1", "snd_phone_key_2",    "snd_phone_key_3", "snd_phone_key_4",
        "snd_phone_key_5", "snd_phone_key_6",    "snd_phone_key_7", "snd_phone_key_8",
        "snd_phone_key_9", "snd_phone_key_star", "snd_phone_key_0", "snd_phone_key_hash"};
    phone_keys keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = {tones[i], labels[i], letters[i], 0, 0};
    return keys;
}

// Call it once per frame, as tone_frames counts calls. A held_key of -1 matches no key, so all of
// them fade.
void phone_keys_step(phone_keys& keys, int held_key) {
    engine::Audio& audio = engine::audio();
    for (int i = 0; i < phone_key_count; ++i) {
        phone_key& key = keys[static_cast<std::size_t>(i)];
        const bool playing = audio.sound_is_playing(key.tone);
        if (playing)
            key.tone_frames += 1;
        // The held key keeps its highlight and its tone, but its frames have already been counted
        // above.
        if (i == held_key)
            continue;
        phone_press_fade(key.press);
        // A quick tap is still heard: a key released after 2 frames sounds on until its count
        // reaches 9, the first value above 8.
        if (playing && key.tone_frames > phone_tone_min_frames) {
            audio.sound_stop(key.tone);
            key.tone_frames = 0;
        }
    }
}

void phone_key_tone_play(const phone_key& key) {
    engine::audio().sound_play(key.tone, 50, false);
}

void phone_keys_tones_stop(const phone_keys& keys) {
    engine::Audio& audio = engine::audio();
    for (const phone_key& key : keys)
        if (audio.sound_is_playing(key.tone))
            audio.sound_stop(key.tone);
}

// From dark, a control is fully lit after 4 frames (2.5, 5, 7.5, 10); fading back takes 10.
void phone_press_grow(double& press) {
    press = std::min(phone_press_max, press + phone_press_gain);
}

void phone_press_fade(double& press) {
    press = std::max(0.0, press - 1);
}

// A point exactly on the edge counts as inside.
bool phone_point_in_circle(double px, double py, double cx, double cy, double radius) {
    return std::hypot(px - cx, py - cy) <= radius;
}

// Looked up on each call, so hit tests and drawing follow the bar's current height.
double phone_header_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->height : 100 + screen_shift_top;
}

double phone_tab_bar_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->bottom_height : 100 + screen_shift_bottom;
}

// Counts ringing screens as well as calls in progress, unlike calls_gain_update, which looks only
// at the latter. The screen that asks passes itself so as not to find itself.
bool calls_screen_exists(const engine::Instance* except) {
    const engine::Runtime& rt = engine::runtime();
    for (const o_ui_incoming_call* call : rt.all<o_ui_incoming_call>())
        if (call != except)
            return true;
    for (const o_ui_outcoming_call* call : rt.all<o_ui_outcoming_call>())
        if (call != except)
            return true;
    return false;
}

void calls_gain_update(const engine::Instance* leaving) {
    // Only a call in progress is heard whatever the setting; a ringing phone follows it.
    bool calling = false;
    // If two call screens overlap and one leaves, the other still differs from `leaving` and the
    // gain stays at 1.
    for (const o_ui_outcoming_call* call : engine::runtime().all<o_ui_outcoming_call>())
        calling = calling || call != leaving;
    if (calling)
        engine::audio().master_gain_set(1);
    else
        settings_apply_sound(settings_load_value("sound", 1));
}

PhoneRect phone_circle_box(double cx, double cy, double radius) {
    return {cx - radius, cy - radius, radius * 2, radius * 2};
}

// The view's origin is taken off the position only; the size is just scaled. With a 640 px view at
// x = 0 and a 1280 px port, x = 400 and w = 120 become 800 and 240. A view without size gives a
// scale of 1 instead of a division by zero.
PhoneRect phone_rect_to_port(const PhoneRect& box) {
    const engine::Runtime& rt = engine::runtime();
    const double sx = rt.view.width > 0 ? rt.port.width / rt.view.width : 1;
    const double sy = rt.view.height > 0 ? rt.port.height / rt.view.height : 1;
    return {(box.x - rt.view.x) * sx, (box.y - rt.view.y) * sy, box.w * sx, box.h * sy};
}

// The clamp lets callers pass press / phone_press_max without checking its range.
engine::Colour phone_colour_mix(engine::Colour a, engine::Colour b, double t) {
    return color_mix(a, b, std::clamp(t, 0.0, 1.0));
}

void phone_draw_sprite(const char* name, double x, double y, double scale, engine::Colour colour,
                       double alpha) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const engine::SpriteId sprite = gfx->sprite_find(name);
    if (gfx->sprite_exists(sprite))
        gfx->draw_sprite_ext(sprite, 0, x, y, scale, scale, 0, colour, alpha);
}

void phone_draw_disc(double x, double y, double scale, engine::Colour colour, double alpha) {
    phone_draw_sprite("s_ui_phone_button", x, y, scale, colour, alpha);
}

void phone_draw_icon(int frame, double x, double y, double scale, engine::Colour colour, double alpha) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const engine::SpriteId icons = gfx->sprite_find("s_ui_phone_button_icons");
    if (gfx->sprite_exists(icons))
        // The glyphs are drawn at twice their shown size.
        gfx->draw_sprite_ext(icons, frame, x, y, scale / 2, scale / 2, 0, colour, alpha);
}

void phone_button_draw(const phone_button& button, double x, double y, double alpha) {
    const double lit = std::clamp(button.press / phone_press_max, 0.0, 1.0);
    // On the call screens' black layer a black disc would vanish: it keeps a glass tone instead.
    const double disc_alpha = button.colour == engine::c_black ? 0.22 + 0.78 * lit : 1;
    // On a black button the disc's alpha runs from 0.22 at rest through 0.61 at press 5 to 1 at
    // press 10, when the disc is white and the icon black. The icon takes the plain alpha, so it
    // stays clear on the dim disc.
    phone_draw_disc(x, y, 0.95, phone_colour_mix(button.colour, engine::c_white, lit), alpha * disc_alpha);
    if (button.icon_frame >= 0)
        phone_draw_icon(button.icon_frame, x, y, 1, phone_colour_mix(engine::c_white, button.colour, lit),
                        alpha);
}

void phone_draw_text(const char* font, double x, double y, const std::string& text, double scale,
                     engine::Colour colour, double alpha) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_font(gfx->font_find(font));
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(colour);
    gfx->draw_set_alpha(alpha);
    gfx->draw_text_transformed(x, y, text, scale, scale, 0);
    // Alignment and alpha go back to left, top and 1 so that later drawing is not shifted or
    // faded. Font and colour stay as set here.
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(1);
}

// Drops characters from the front and measures again until the rest fits. The result is empty when
// not even the last character fits; a scale of 0 or less returns the text whole.
std::string phone_text_tail_fitting(const char* font, const std::string& text, double width, double scale) {
    if (scale <= 0)
        return text;
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::FontId id = gfx ? gfx->font_find(font) : 0;
    std::string tail = text;
    while (!tail.empty() && engine::text_measure(id, tail).width * scale > width) {
        // Drop the first whole character.
        std::size_t cut = 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and go with its first byte: a
        // two-byte "é" is cut as 2, never leaving half of it behind. At least one byte goes each
        // time, so the loop ends.
        while (cut < tail.size() && (static_cast<unsigned char>(tail[cut]) & 0xC0) == 0x80)
            ++cut;
        tail.erase(0, cut);
    }
    return tail;
}

}  // namespace tolvane
