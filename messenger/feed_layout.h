// Laying the open chat's feed out: the description, sender groups with their avatars, the scroll
// borders that come of the feed's height, the chat's fonts and sprites, the word flow of links. Measuring
// walks the same layout as painting (feed_painting.h), without drawing or answering taps. Every function
// works on the open chat screen.
#pragma once

#include <array>
#include <optional>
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
// A file's name beside its icon, in the bubble and on the answer card alike: left-aligned at x, centred
// on y, at scale 0.8 in the current font and colour, wrapped at the chat's group_message_width (in the
// font's own units, as every wrapped line of the feed).
void chat_file_name_draw(engine::Graphics& gfx, double x, double y, const std::string& name);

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

// A message of the feed with the screen y of its top.
struct chat_message_top {
    o_chat_message* message = nullptr;
    double top = 0;
};

// A character's avatar beside its group, where painting puts it: its top left corner.
struct chat_avatar_place {
    double x = 0;
    double y = 0;
    std::string character;
};

// Lays out one group at y (painting it, unless `measure_only`) and gives its height; `tops`, when
// given, gets each of its messages' tops, and `avatars` the group's avatar when one is shown.
double _nrs_group_of_messages_draw(o_chat_message_group& group, double y, bool flashback_pass = false,
                                   bool measure_only = false, std::vector<chat_message_top>* tops = nullptr,
                                   std::vector<chat_avatar_place>* avatars = nullptr);
// Every message of the feed in order, with its top where painting puts it at the current scroll.
std::vector<chat_message_top> chat_feed_message_tops();

// A point of the view.
using chat_point = std::array<double, 2>;
// The left edge of a message's bubble.
double chat_message_left(const o_chat_message_list& list, const o_chat_message& message);
// Where the words of a text with links start when the message's top is at `top`.
chat_point chat_link_text_origin(const o_chat_message_list& list, const o_chat_message& message, double top);
// The width the words of a text with links flow in.
double chat_link_text_limit(const o_chat_message_list& list, const o_chat_message& message);
// Where the link word of a message is now: the centre of its last link word, while that centre lies
// in the band of the feed that takes taps; nullopt for a message without links (a flashback paints
// none), out of that band or not in the feed. Painting and the step read the same layout.
std::optional<chat_point> chat_link_word_now(const o_chat_message& message);
// The same for the last message of the feed whose link word is in the band now.
std::optional<chat_point> chat_shown_link_word_now();
// The height of every group of the feed, laid out as painting lays it.
double nrs_chat_get_last_group_of_messages_y();
// Recomputes the open chat's four scroll borders.
void chat_calc_border();
// The description's height above a single chat's feed plus 32; 0 in a group chat.
double chat_description_get_height(const std::string& tab);

// Painting helpers the typing indicator shares: a bubble outlined twice, and the press and tap on an
// avatar (true while the button is held on it; a tap opens the key's info sheet).
void chat_paint_outline_bubble(double x, double y, double width, double height, double radius,
                               engine::Colour colour, double alpha);
// Whether a finger holds the avatar whose top left corner is at (x, y): painting tints it then.
bool chat_avatar_held(const o_chat_message_list& list, double x, double y);
// The feed's taps, taken in the chat screen's step from the layout painting uses: a link word opens
// its sheet (not under a pop-up), a group's avatar its character's; nothing under the photo viewer or
// a sheet, or outside the band of the feed that takes taps. (The typing avatar's tap is the typing
// row's step's.)
void chat_feed_taps_step(const o_chat_message_list& list);
// A tap on the avatar whose top left corner is at (x, y) opens the sheet of `key`, as the feed's own do.
void chat_avatar_tap(const o_chat_message_list& list, double x, double y, const Value& key);

}  // namespace tolvane
