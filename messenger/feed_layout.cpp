/*
 * Turns the open chat's groups and messages into screen positions, with one group layout serving
 * painting, measuring, scroll borders and taps. feed_walk goes through the groups from the current
 * scroll and calls _nrs_group_of_messages_draw in measuring mode, which adds up heights and can
 * hand back message tops and avatar corners. The link helpers place words from such a top, so a
 * tap is tested where the same flow puts the word. Fonts and sprites come through a cache kept per
 * drawing layer. The queries that look up the open chat screen themselves give zero, nullopt or an
 * empty list when there is none.
 */
#include "messenger/feed_layout.h"

#include <cstdlib>
#include <map>
#include <string>

#include "core/draw/gesture.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/story_names.h"
#include "engine/gfx/graphics_cache.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "messenger/characters.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_model.h"
#include "messenger/feed_painting.h"
#include "messenger/photos.h"
#include "messenger/typing.h"
#include "narrative/plot_graph.h"
#include "shell/pop_up_window.h"
#include "shell/sheets.h"

namespace tolvane {

namespace {

// Resolved fonts of the drawing layer now in use, so that a missing name is looked up (and reported)
// once.
struct asset_cache {
    // The transparent comparator lets find take a string_view directly; a std::string is built
    // only when an entry is added.
    std::map<std::string, int, std::less<>> fonts;
    std::map<std::string, int, std::less<>> sprites;
};

asset_cache& cache_of(engine::Graphics& gfx) {
    static engine::GraphicsCache<asset_cache> cache;
    return cache.of(gfx);
}

engine::FontId font_cached(engine::Graphics& gfx, std::string_view name) {
    asset_cache& cache = cache_of(gfx);
    if (auto it = cache.fonts.find(name); it != cache.fonts.end())
        return it->second;
    const engine::FontId font = gfx.font_find(name);
    cache.fonts.emplace(std::string(name), font);
    return font;
}

}  // namespace

engine::FontId chat_font_find(const chat_font_name& font) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return engine::no_asset;
    const engine::FontId found = font_cached(*gfx, font.name);
    // Name and fallback are cached separately. When both are the same, as the string_view overload
    // passes them, the second call for a missing font only reads the stored no_asset.
    return found != engine::no_asset ? found : font_cached(*gfx, font.fallback);
}

engine::FontId chat_font_find(std::string_view name) {
    return chat_font_find(chat_font_name{name, name});
}

engine::SpriteId chat_sprite_find(std::string_view name) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return engine::no_asset;
    asset_cache& cache = cache_of(*gfx);
    if (auto it = cache.sprites.find(name); it != cache.sprites.end())
        return it->second;
    const engine::SpriteId sprite = gfx->sprite_find(name);
    cache.sprites.emplace(std::string(name), sprite);
    return sprite;
}

engine::FontId chat_font_message() {
    return chat_text_font_find(message_text_font());
}

double chat_font_line_height(engine::FontId font) {
    return engine::text_measure(font, "A").height;
}

int chat_placeholder_avatar() {
    const engine::SpriteId sprite = chat_sprite_find("s_avatar_placeholder");
    // Callers get noone for a missing sprite, not the drawing layer's no_asset.
    return sprite == engine::no_asset ? noone : sprite;
}

void chat_file_name_draw(engine::Graphics& gfx, double x, double y, const std::string& name) {
    const o_chat_message_list* l = chat_message_list();
    const double wrap = l ? l->group_message_width : 340 * scale_factor;
    const engine::VAlign valign = gfx.draw_get_valign();
    gfx.draw_set_valign(engine::VAlign::middle);
    // The wrap is applied before the 0.8 scale, so with a wrap of 500 the painted lines are at
    // most about 400 wide.
    gfx.draw_text_ext_transformed(x, y, name, -1, wrap, 0.8, 0.8, 0);
    gfx.draw_set_valign(valign);
}

std::vector<chat_link_word_place> chat_link_flow(const std::vector<link_word>& words, engine::FontId font,
                                                 double limit) {
    std::vector<chat_link_word_place> out;
    const double space = engine::text_measure(font, " ").width;
    const double line = chat_font_line_height(font);
    double ox = 0;
    double oy = 0;
    bool previous_link = false;
    bool previous_link_on_line = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const link_word& word = words[i];
        // An empty first entry would push the text right by one space. Skipping it leaves a gap in
        // the indices, which is why each place carries its own `entry` into `words`.
        if (i == 0 && word.word.empty())
            continue;
        const double w = engine::text_measure(font, word.word).width;
        // The cursor already stands one space past the link. With a space of 4 and a link 30 wide
        // at 0 it is at 34, and the mark goes back to 30, right against the link.
        if (previous_link && (word.word == "," || word.word == "?" || word.word == "."))
            ox -= space;
        // A word wider than the bubble stays on the line it starts rather than leaving a blank one.
        if (ox + w > limit && ox > 0) {
            ox = 0;
            oy += line;
            // The link before now ends on the line above, so this word's underline must not reach
            // back to it. `previous_link` stays set, and the two flags differ only for this one
            // word.
            previous_link_on_line = false;
        }
        chat_link_word_place place;
        place.entry = i;
        place.ox = ox;
        place.oy = oy;
        place.width = w;
        place.is_link = word.state == 1;
        // Two link words in a row get one unbroken underline: after a link at 0 to 30 and a space
        // of 4, the next word starts at 34 but its line starts at 30.
        place.underline_from = place.is_link && previous_link && previous_link_on_line ? ox - space : ox;
        out.push_back(place);
        previous_link = place.is_link;
        previous_link_on_line = place.is_link;
        ox += w + space;
    }
    return out;
}

double chat_link_flow_height(const std::vector<link_word>& words, engine::FontId font, double limit) {
    const std::vector<chat_link_word_place> places = chat_link_flow(words, font, limit);
    if (places.empty())
        return 0;
    // `oy` never decreases along the flow, so the last word is on the lowest line.
    return places.back().oy + chat_font_line_height(font);
}

namespace {

// The begin id of a date divider entry [begin id text, date-time]; nothing for a damaged entry.
std::optional<double> stamp_begin(const Value& entry) {
    if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string() || !entry[1].is_number())
        return std::nullopt;
    const std::string text = entry[0].get<std::string>();
    char* end = nullptr;
    const double id = std::strtod(text.c_str(), &end);
    // strtod leaves `end` at the start when it read no number. Only the beginning has to parse:
    // "12x" gives 12.
    if (end == text.c_str())
        return std::nullopt;
    return id;
}

}  // namespace

// `h` is the cursor: each divider, message and stamp is placed at y + h and then adds its room.
// Painting takes two passes over the groups, flashback and normal, and both add the same heights,
// so positions agree between them whatever each one paints.
double _nrs_group_of_messages_draw(o_chat_message_group& group, double y, bool flashback_pass,
                                   bool measure_only, std::vector<chat_message_top>* tops,
                                   std::vector<chat_avatar_place>* avatars) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return 0;
    o_chat_message_list& l = *list;
    // A null layer switches off the painting branches below while the additions still run, which
    // keeps measured and painted heights equal. New room must therefore be added to `h` outside
    // any test of `gfx`.
    engine::Graphics* gfx = measure_only ? nullptr : engine::Graphics::find();
    // The gap after the group's last message and after each divider. A padding of 20 becomes 34 in
    // a flashback group.
    const double d = l.padding_between_different_characters * (group.is_memory ? 1.7 : 1);
    const std::vector<o_chat_message*> messages = nrs_group_messages(group);
    const bool is_jeremy = group.character == story_jeremy;

    // The name is bottom-aligned to y + 2, so it stands above the group's top and adds nothing to
    // `h`.
    if (gfx && flashback_pass && group.is_memory) {
        gfx->draw_set_font(chat_font_find(chat_font_label_semibold));
        gfx->draw_set_colour(engine::c_black);
        gfx->draw_set_alpha(1);
        gfx->draw_set_valign(engine::VAlign::bottom);
        const std::string name = characters_get_name(group.character).value_or("");
        if (is_jeremy) {
            gfx->draw_set_halign(engine::HAlign::right);
            gfx->draw_text(view_w - l.padding_horizontal - l.memory_margin_h - 2, y + 2, name);
        } else {
            gfx->draw_set_halign(engine::HAlign::left);
            gfx->draw_text(2 * l.padding_horizontal + l.avatar_size + l.memory_margin_h, y + 2, name);
        }
        gfx->draw_set_halign(engine::HAlign::left);
        gfx->draw_set_valign(engine::VAlign::top);
    }

    // Dividers are painted in the pass of their group, so that a flashback group's lie on its band and
    // no divider is painted twice.
    const bool dividers = gfx && flashback_pass == group.is_memory;
    double h = 0;
    double stamp_shift = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        o_chat_message& m = *messages[i];
        const bool last = i + 1 == messages.size();
        if (l.map_of_time_stamp.is_object()) {
            // The map is searched for each message, and the match is on the begin id inside the
            // entry; the map's key is not used. A match moves this message and those after it
            // down, also in the pass that does not paint the divider.
            for (const auto& [end_id, entry] : l.map_of_time_stamp.items()) {
                const std::optional<double> begin = stamp_begin(entry);
                if (!begin || !message_id_same(*begin, m.full_id()))
                    continue;
                if (dividers)
                    chat_time_stamp_draw(y + h, entry[1].get<double>());
                h += l.time_stamp_height + d;
            }
        }
        // Taken after the dividers, so this is the top of the bubble and not of the date above it.
        if (tops)
            tops->push_back({&m, y + h});
        if (gfx && m.is_memory == flashback_pass)
            _nrs_message_draw(m, y + h);
        // With a padding of 6, a gap `d` of 20 and no status room, two messages of height 80 add
        // 86 and 100.
        h += m.height + (m.character == story_player ? m.status_room : 0) +
             (last ? d : l.padding_between_messages);
        // Sub messages share one ID, so the second test is needed to place the stamp once, after
        // the last of them.
        if (l.last_message_stamp != noone && message_id_same(l.last_message_stamp, m.ID) &&
            message_is_last_sub_message(m.record, l.current_tab_name)) {
            const double s = last ? 0 : 20;
            if (dividers)
                chat_last_message_stamp_draw(y + h + s + 50);
            // With a padding of 6 the stamp takes 126 after the group's last message and 146
            // between two messages, where `s` is 20.
            const double grow = l.padding_between_messages + 20 + s + 100;
            stamp_shift += grow;
            h += grow;
        }
    }

    // The avatar is painted in its group's pass; the layout's walk (one pass) takes every group's.
    const bool avatar_pass =
        avatars || (gfx && !messages.empty() && messages.back()->is_memory == flashback_pass);
    if (avatar_pass && !messages.empty() && !is_jeremy && !group.is_player && !group.is_group) {
        const double ax = group.is_memory ? l.memory_padding_horizontal : l.padding_horizontal;
        // Without a stamp the avatar's bottom is level with the last bubble's. For y 100, one
        // message of height 80, `d` 20 and an avatar of 60, `h` is 100 and `ay` is 120, so both
        // end at 180. A flashback avatar sits 10 higher.
        const double ay = y + h - d - l.avatar_size - (group.is_memory ? 10 : 0) - stamp_shift;
        const o_chat_message_group* feed_last = nrs_last_group();
        const o_chat_message* last_message = messages.back();
        // While the feed's last sender is typing, the group gives up its avatar, unless the
        // last-message stamp belongs to the group's last message.
        const bool typing_stands_in =
            feed_last == &group && group.character == l.nrs_typing_character &&
            !(l.last_message_stamp != noone && message_id_same(l.last_message_stamp, last_message->ID));
        // An avatar wholly under the bar or below the list is neither painted nor reported, so it
        // cannot be tapped either.
        if (!typing_stands_in && ay + l.avatar_size > l.bar_height && ay < l.list_height) {
            if (avatars)
                avatars->push_back({ax, ay, group.character});
            if (gfx) {
                const engine::Colour blend =
                    chat_avatar_held(l, ax, ay) ? engine::make_colour_rgb(170, 170, 170) : engine::c_white;
                chat_paint_avatar(
                    group.avatar, ax, ay, l.avatar_size, blend,
                    group.is_memory ? color_current(color_chat_memory_bg) : color_current(color_chat_bg));
            }
        }
    }

    // The normal painting pass records the extent of each group it lays out, flashback or not.
    // Measuring must stay out of this list: it runs for taps and borders too and would add the
    // groups again.
    if (!flashback_pass && !measure_only)
        l.list_of_memory_message_groups.push_back({group.id(), y, h});
    return h;
}

namespace {

// Walks the feed's groups as painting does; the height they take.
double feed_walk(const o_chat_message_list& list, std::vector<chat_message_top>* tops,
                 std::vector<chat_avatar_place>* avatars = nullptr) {
    // Tops come out in screen coordinates because the scroll is added to `h` on each call, while
    // the returned height does not depend on the scroll.
    double h = 0;
    const o_chat_message_group* previous = nullptr;
    for (o_chat_message_group* group : nrs_groups()) {
        // The extra gap comes only where a flashback follows a normal group; a flashback at the
        // head of the feed or after another one gets none.
        if (previous && !previous->is_memory && group->is_memory)
            h += list.memory_padding_prev_v;
        h += _nrs_group_of_messages_draw(*group, list.scroll_draw + h, false, true, tops, avatars);
        previous = group;
    }
    return h;
}

std::optional<chat_point> link_word_at(const o_chat_message_list& list, const o_chat_message& m, double top) {
    if (m.type != chat_message_type_text || m.is_memory || !m.is_has_link || m.link_text_arr.empty())
        return std::nullopt;
    const engine::FontId font = chat_font_message();
    std::optional<chat_point> centre;
    const chat_point origin = chat_link_text_origin(list, m, top);
    // Each link word overwrites the one before, so the last one is left. The band test then looks
    // at that word alone: if it is out of the band, an earlier link in view does not stand in for
    // it.
    for (const chat_link_word_place& place : chat_link_flow(m.link_text_arr, font, chat_link_text_limit(list, m)))
        if (place.is_link)
            centre = chat_point{origin[0] + place.ox + place.width / 2,
                                origin[1] + place.oy + chat_font_line_height(font) / 2};
    if (!centre || !list.is_in_list_band((*centre)[1]))
        return std::nullopt;
    return centre;
}

}  // namespace

double nrs_chat_get_last_group_of_messages_y() {
    const o_chat_message_list* list = chat_message_list();
    return list ? feed_walk(*list, nullptr) : 0;
}

std::vector<chat_message_top> chat_feed_message_tops() {
    std::vector<chat_message_top> tops;
    if (const o_chat_message_list* list = chat_message_list())
        feed_walk(*list, &tops);
    return tops;
}

double chat_message_left(const o_chat_message_list& list, const o_chat_message& message) {
    // In a view 1080 wide with a padding of 20, a player's bubble 400 wide starts at 660. The
    // others start past the avatar column, at 100 for an avatar of 60.
    return message.character == story_player ? view_w - message.width - list.padding_horizontal
                                             : 2 * list.padding_horizontal + list.avatar_size;
}

chat_point chat_link_text_origin(const o_chat_message_list& list, const o_chat_message& message, double top) {
    return {chat_message_left(list, message) + list.margin_h, top + list.margin_v + 2};
}

double chat_link_text_limit(const o_chat_message_list& list, const o_chat_message& message) {
    // A bubble 400 wide with a padding of 20 leaves 364. The message's width must be set before
    // this is asked.
    return message.width - 2 * list.padding_horizontal + 4;
}

std::optional<chat_point> chat_link_word_now(const o_chat_message& message) {
    const o_chat_message_list* list = chat_message_list();
    if (!list)
        return std::nullopt;
    for (const chat_message_top& at : chat_feed_message_tops())
        if (at.message == &message)
            return link_word_at(*list, message, at.top);
    return std::nullopt;
}

std::optional<chat_point> chat_shown_link_word_now() {
    const o_chat_message_list* list = chat_message_list();
    if (!list)
        return std::nullopt;
    std::optional<chat_point> shown;
    for (const chat_message_top& at : chat_feed_message_tops())
        if (const std::optional<chat_point> word = link_word_at(*list, *at.message, at.top))
            shown = word;
    return shown;
}

double chat_description_get_height(const std::string& tab) {
    if (chat_room_is_group_chat(tab))
        return 0;
    const std::string description = chat_room_get_description(tab);
    return engine::text_measure(chat_font_find(chat_font_italic), description, -1, view_w - 200).height + 32;
}

// The borders depend on the feed's height, so they go stale whenever messages, groups or stamps
// change it.
void chat_calc_border() {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    o_chat_message_list& l = *list;
    const double height = nrs_chat_get_last_group_of_messages_y();
    const double description = chat_description_get_height(l.current_tab_name);
    // A feed starting at this y ends exactly at list_height_copy. For a height of 3000 and a list
    // of 1800 it is -1200, and the end border is -1700.
    l.bottom_border_begin = l.list_height_copy - height;
    l.bottom_border_end = l.bottom_border_begin - 500;
    if (height + description < l.list_height_copy - screen_shift_top - screen_shift_bottom - l.bar_height)
        l.top_border_begin = l.bottom_border_begin;
    else
        l.top_border_begin = l.bar_height + 2 * l.padding_between_messages + description;
    l.top_border_end = l.top_border_begin + 500;
}

void chat_paint_outline_bubble(double x, double y, double width, double height, double radius,
                               engine::Colour colour, double alpha) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_colour(colour);
    gfx->draw_set_alpha(alpha);
    const double left = std::round(x);
    const double top = std::round(y);
    // The far edges are rounded from the sum, not from a rounded width: x 10.4 and width 20.3 give
    // 10 and 31.
    const double right = std::round(x + width);
    const double bottom = std::round(y + height);
    gfx->draw_roundrect(left, top, right, bottom, radius, true);
    // The second outline lies one unit inside the first to thicken the line. Colour and alpha stay
    // set afterwards.
    gfx->draw_roundrect(left + 1, top + 1, right - 1, bottom - 1, radius - 2, true);
}

namespace {

// Tests the circle, not its square: for an avatar of 60 at (20, 100) the centre is (50, 130), and
// a touch on the corner (20, 100) misses. The rim counts as a hit.
bool avatar_hit(const o_chat_message_list& list, double x, double y, engine::InputPoint at) {
    const double r = list.avatar_size / 2;
    const double dx = at.x - (x + r);
    const double dy = at.y - (y + r);
    return dx * dx + dy * dy <= r * r;
}

bool feed_takes_taps(const o_chat_message_list& list, engine::InputPoint at) {
    return !is_ui_photo_showed() && !engine::runtime().exists_kind<o_ui_modal_parent>() &&
           list.is_in_list_band(at.y);
}

}  // namespace

bool chat_avatar_held(const o_chat_message_list& list, double x, double y) {
    engine::Input& in = engine::input();
    const engine::InputPoint at = in.gui();
    // Shares its two tests with the tap functions, so the tint shows only where a tap would also
    // be taken.
    return in.held() && feed_takes_taps(list, at) && avatar_hit(list, x, y, at);
}

void chat_feed_taps_step(const o_chat_message_list& list) {
    if (!gesture_check_tap())
        return;
    const engine::InputPoint at = engine::input().gui();
    if (!feed_takes_taps(list, at))
        return;
    std::vector<chat_message_top> tops;
    std::vector<chat_avatar_place> avatars;
    // One walk fills both lists, so words and avatars are tested against the same scroll position.
    feed_walk(list, &tops, &avatars);
    // A pop-up holds back the link words only; the avatars below are still tested.
    if (!is_pop_up_showed()) {
        const engine::FontId font = chat_font_message();
        const double line = chat_font_line_height(font);
        for (const chat_message_top& top : tops) {
            const o_chat_message& m = *top.message;
            if (m.is_memory || !m.is_has_link || m.link_text_arr.empty())
                continue;
            const chat_point origin = chat_link_text_origin(list, m, top.top);
            for (const chat_link_word_place& place :
                 chat_link_flow(m.link_text_arr, font, chat_link_text_limit(list, m))) {
                const double wx = origin[0] + place.ox;
                const double wy = origin[1] + place.oy;
                // The width leaves out the space after the word, so a tap in the gap between two
                // link words opens neither.
                if (place.is_link && at.x >= wx && at.x <= wx + place.width && at.y >= wy &&
                    at.y <= wy + line) {
                    // The tap is used up before the sheet opens, so that later checks for it do
                    // not act on it again.
                    gesture_reset_tap();
                    ui_link_info_create(Value(m.link_text_arr[place.entry].target.value_or("")));
                    return;
                }
            }
        }
    }
    // Reached only when no link word took the tap, so words go before avatars.
    for (const chat_avatar_place& avatar : avatars)
        if (avatar_hit(list, avatar.x, avatar.y, at)) {
            gesture_reset_tap();
            ui_link_info_create(Value(avatar.character));
            return;
        }
}

void chat_avatar_tap(const o_chat_message_list& list, double x, double y, const Value& key) {
    const engine::InputPoint at = engine::input().gui();
    // The hit test comes before the reset, so a tap elsewhere is left for others to take.
    if (gesture_check_tap() && feed_takes_taps(list, at) && avatar_hit(list, x, y, at)) {
        gesture_reset_tap();
        ui_link_info_create(key);
    }
}

}  // namespace tolvane
