// Laying the open chat's feed out and painting it: the description, sender groups with their
// avatars, bubbles of every kind, date and new-messages dividers, the flashback layer on its grey
// bands, and the scroll borders that come of the feed's height. Measuring walks the same layout as
// painting, without drawing or answering taps. Every function works on the open chat screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/graphics.h"
#include "narrative/chat_message.h"

namespace tolvane {

class o_chat_message;
class o_chat_message_group;
class o_chat_message_list;

// A font of the chat with the font it falls back to while the data has no such font.
struct chat_font_name {
    std::string_view name;
    std::string_view fallback;
};
inline constexpr chat_font_name chat_font_italic{"f_chat_message_italic", "f_sf_ui_text_italic"};
inline constexpr chat_font_name chat_font_label_semibold{"f_chat_memory_label",
                                                         "f_sf_ui_text_semibold_small"};
inline constexpr chat_font_name chat_font_small_semibold{"f_sf_ui_text_semibold_small",
                                                         "f_sf_ui_text_semibold_small"};
inline constexpr chat_font_name chat_font_ui_medium{"f_sf_ui_text_medium_mid", "f_sf_ui_text_medium_mid"};

// The drawing layer's font of that name, or of its fallback; engine::no_asset without a drawing
// layer. A missing name is reported once, not on every painted frame.
engine::FontId chat_font_find(const chat_font_name& font);
engine::FontId chat_font_find(std::string_view name);
// A sprite of that name, looked up (and reported missing) once; engine::no_asset without one.
engine::SpriteId chat_sprite_find(std::string_view name);
// The font bubbles are measured and painted in (its German variant in German).
engine::FontId chat_font_message();
// The height of one line of a font.
double chat_font_line_height(engine::FontId font);
// The avatar shown before any group has one.
int chat_placeholder_avatar();

// One word of a text with links, placed by the word flow: its offset from the text's origin, its
// width, and where its underline starts (links only; one space further left when it continues the
// link before it on the same line).
struct chat_link_word_place {
    std::size_t entry = 0;
    double ox = 0;
    double oy = 0;
    double width = 0;
    bool is_link = false;
    double underline_from = 0;
};
// The flow of `words` within `limit`: a word that does not fit moves to the next line unless it
// starts its line; ",", "?" and "." after a link are pulled back one space.
std::vector<chat_link_word_place> chat_link_flow(const std::vector<link_word>& words, engine::FontId font,
                                                 double limit);
// The height the flow takes: its number of lines times the line height.
double chat_link_flow_height(const std::vector<link_word>& words, engine::FontId font, double limit);

// Fills the view with the chat's background and paints the feed.
void draw_chat_message_list();
// Paints the feed; false when it has no group.
bool nrs_chat_draw();
// Lays out one group at y (painting it, unless `measure_only`) and gives its height.
double _nrs_group_of_messages_draw(o_chat_message_group& group, double y, bool flashback_pass = false,
                                   bool measure_only = false);
// Paints one message with its top at y; false when it lies outside the list band.
bool _nrs_message_draw(o_chat_message& message, double y);
void chat_time_stamp_draw(double y, double datetime);
void chat_last_message_stamp_draw(double y);
// The height of every group of the feed, laid out as painting lays it.
double nrs_chat_get_last_group_of_messages_y();
// Recomputes the open chat's four scroll borders.
void chat_calc_border();
// The description's height above a single chat's feed plus 32; 0 in a group chat.
double chat_description_get_height(const std::string& tab);

// The time the grain and corner shaders move their noise by: microseconds since start / 60000, wrapped
// every 20 s. In medium precision (16-bit on many GPUs) a larger offset rounds the noise into coarse
// blocks; the jump at the wrap is lost in the grain.
float shader_time();
// Puts the noise texture on the shader's "u_sNoiseRGB" sampler, repeating; nothing when the shader has
// no such sampler or the texture is missing.
void noise_bind(engine::Graphics& gfx, engine::ShaderId shader);
// Sets the corner shader for a picture of width / height `ratio`: corners of `radius` (a share of
// the width), grain of `grain` (its size over the drawn height), the noise bound. False, with nothing
// set, when the shader did not compile; otherwise the caller resets the shader after its draw.
bool corners_shader_begin(engine::Graphics& gfx, double ratio, double radius, double grain);

// Painting helpers the typing indicator shares: a bubble outlined twice, and the press and tap on an
// avatar (true while the button is held on it; a tap opens the key's info sheet).
void chat_paint_outline_bubble(double x, double y, double width, double height, double radius,
                               engine::Colour colour, double alpha);
bool chat_avatar_press(const o_chat_message_list& list, double x, double y, const Value& key);
// A round avatar of the chat's size at full opacity on the given background.
void chat_paint_avatar(int sprite, double x, double y, double size, engine::Colour blend,
                       engine::Colour background, double opacity = 1);

}  // namespace tolvane
