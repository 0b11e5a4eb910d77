// What the phone's screens share: the twelve keys of the dial pad and the in-call keypad with their
// tones and highlights, the round call buttons, the master gain during calls, the frame's geometry and
// the painting helpers. Positions are in the view (640 px wide), which the screens draw in.
#pragma once

#include <array>
#include <string>

#include "engine/gfx/colour.h"
#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr int phone_key_count = 12;
// How much a held control brightens a frame, and how much a free one fades.
inline constexpr double phone_press_gain = 2.5;
inline constexpr double phone_press_max = 10;
// A released key's tone is cut once it has sounded this many frames.
inline constexpr double phone_tone_min_frames = 8;

// One key: its tone asset, label, letters, highlight 0..10 and the frames its tone has sounded since it
// was last cut.
struct phone_key {
    std::string tone;
    std::string label;
    std::string letters;
    double press = 0;
    double tone_frames = 0;
};
using phone_keys = std::array<phone_key, phone_key_count>;

// The twelve keys "1" to "9", "*", "0" and "#", each with its own tone.
phone_keys phone_keys_create();
// The tones and highlights of a frame: a playing tone counts a frame; every key but the held one fades,
// and its tone is cut (the count back to 0) once it has sounded more than 8 frames.
void phone_keys_step(phone_keys& keys, int held_key);
// Plays a key's tone once at priority 50.
void phone_key_tone_play(const phone_key& key);
// Stops every key's tone (a screen that goes leaves none behind).
void phone_keys_tones_stop(const phone_keys& keys);

// A held control inside its circle brightens by 2.5 up to 10.
void phone_press_grow(double& press);
// A free control fades by 1 down to 0.
void phone_press_fade(double& press);
bool phone_point_in_circle(double px, double py, double cx, double cy, double radius);

// A round call button: its icon frame, user event (-4 none), pressed flag, highlight and base colour.
struct phone_button {
    int icon_frame = 0;
    int user_event = -4;
    bool pressed = false;
    double press = 0;
    engine::Colour colour = engine::c_black;
};

// The frame's geometry: the header's and the tab bar's heights (the defaults without a tab bar).
double phone_header_height();
double phone_tab_bar_height();

// The master gain: 1 while a call screen (the outgoing one: a placed or an accepted call) other than
// `leaving` exists, else the "sound" setting, so a ringing phone follows the setting.
void calls_gain_update(const engine::Instance* leaving = nullptr);
// Whether a call screen other than `except` exists.
bool calls_screen_exists(const engine::Instance* except = nullptr);

// A box in view coordinates and, for the player bot, the same in port coordinates.
struct PhoneRect {
    double x = 0, y = 0, w = 0, h = 0;
};
PhoneRect phone_circle_box(double cx, double cy, double radius);
PhoneRect phone_rect_to_port(const PhoneRect& view_box);

// Colour a blended toward b by t (0..1).
engine::Colour phone_colour_mix(engine::Colour a, engine::Colour b, double t);
// The disc s_ui_phone_button at a scale, tinted, and one frame of s_ui_phone_button_icons.
void phone_draw_disc(double x, double y, double scale, engine::Colour colour, double alpha);
void phone_draw_icon(int frame, double x, double y, double scale, engine::Colour colour, double alpha);
// A call button's disc at 0.95 scale, from its base colour toward white by its highlight, with its icon
// from white toward the base colour. A black base shows as a dim glass disc until it lights.
void phone_button_draw(const phone_button& button, double x, double y, double alpha);
// A sprite by name, centred at its origin; nothing when it is missing.
void phone_draw_sprite(const char* name, double x, double y, double scale, engine::Colour colour,
                       double alpha);
// Centred text in a font at a scale.
void phone_draw_text(const char* font, double x, double y, const std::string& text, double scale,
                     engine::Colour colour, double alpha);
// The part of a text that fits a width in a font at a scale: its last characters, whole UTF-8 ones.
std::string phone_text_tail_fitting(const char* font, const std::string& text, double width, double scale);

inline constexpr const char* phone_font_display_thin = "f_sf_ui_display_thin_big";
inline constexpr const char* phone_font_display = "f_sf_ui_display_regular_big";
inline constexpr const char* phone_font_label = "f_sf_ui_text_regular_mid";

}  // namespace tolvane
