// The feed's painting: the description, the normal pass, the flashback canvas with its bands and
// grain, and the bubbles of every message type.
#include "messenger/feed_painting.h"

#include <algorithm>
#include <cmath>

#include "core/dates.h"
#include "core/draw/gesture.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/story_names.h"
#include "engine/data/datetime.h"
#include "engine/input/input.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_screen.h"
#include "messenger/delivery_status.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "messenger/photos.h"
#include "messenger/typing.h"
#include "shell/avatar.h"
#include "shell/pop_up_window.h"
#include "shell/sheets.h"

namespace tolvane {

namespace {

constexpr engine::Colour divider_grey = engine::make_colour_rgb(128, 128, 128);
constexpr engine::Colour memory_text = engine::make_colour_rgb(20, 20, 20);
constexpr engine::Colour band_label = engine::make_colour_rgb(80, 80, 80);  // 4.5:1 on either band

// Alignment is drawing state that stays set after the call, so a painter that changes it puts left
// and top back before the next one draws.
void align(engine::Graphics& gfx, engine::HAlign h, engine::VAlign v) {
    gfx.draw_set_halign(h);
    gfx.draw_set_valign(v);
}

// Paints one full-width flashback band and its label into the current target. The rectangle
// carries the band's alpha, while the label is drawn at alpha 1 with alpha writing off: the canvas
// keeps the band's own alpha under the letters, so the label fades together with the band.
void band_paint(engine::Graphics& gfx, double top, double bottom, double alpha) {
    gfx.draw_set_colour(color_current(color_chat_memory_bg));
    gfx.draw_set_alpha(alpha);
    gfx.draw_rectangle(0, top, view_w, bottom, false);
    // The label writes colour only, so it shows on the band and nowhere else.
    gfx.set_colour_write(true, true, true, false);
    gfx.draw_set_font(chat_font_find(chat_font_label_semibold));
    gfx.draw_set_colour(band_label);
    gfx.draw_set_alpha(1);
    align(gfx, engine::HAlign::left, engine::VAlign::top);
    gfx.draw_text(25, top + 5, language_interface_get_string("%chat_past%"));
    // Alpha writing must come back on here. Otherwise the flashback texts painted next would leave
    // no alpha on the canvas and would not show wherever no band lies beneath them.
    gfx.set_colour_write(true, true, true, true);
}

// Draws a message word by word. chat_link_flow returns places relative to the text's origin, and
// `entry` in each place is the index of its word in `link_text_arr`, so the list must not change
// between the flow and the drawing.
void text_with_links_paint(engine::Graphics& gfx, const o_chat_message_list& l, const o_chat_message& m,
                           double y, engine::Colour text_colour) {
    const engine::FontId font = chat_font_message();
    const double line = chat_font_line_height(font);
    const chat_point origin = chat_link_text_origin(l, m, y);
    const double origin_x = origin[0];
    const double origin_y = origin[1];
    const double limit = chat_link_text_limit(l, m);
    gfx.draw_set_font(font);
    align(gfx, engine::HAlign::left, engine::VAlign::top);
    // Only painted here: the chat screen's step takes a tap on a word (chat_feed_taps_step).
    for (const chat_link_word_place& place : chat_link_flow(m.link_text_arr, font, limit)) {
        const link_word& word = m.link_text_arr[place.entry];
        const double wx = origin_x + place.ox;
        const double wy = origin_y + place.oy;
        // The link colour set for the underline also serves the word drawn after it. The underline
        // is 2 px high and measured up from the bottom of the line: with a line height of 40 and
        // the word at y 100 it runs from 133 to 135. It starts at `underline_from`, which need not
        // be the word's own left edge.
        if (place.is_link) {
            gfx.draw_set_colour(color_current(color_chat_link));
            gfx.draw_set_alpha(m.bubble_alpha);
            gfx.draw_rectangle(origin_x + place.underline_from, wy + line - 7, wx + place.width,
                               wy + line - 5, false);
        } else {
            gfx.draw_set_colour(text_colour);
        }
        gfx.draw_set_alpha(m.bubble_alpha);
        gfx.draw_text(wx, wy, word.word);
    }
}

}  // namespace

float shader_time() {
    // The wrap is done in double before the cast, so precision is not lost as the clock grows. At
    // 23.5 s the remainder is 3.5 s, which gives 58.3; the result stays between 0 and about 333.3.
    const double seconds = std::fmod(engine::clock_monotonic_seconds(), 20.0);
    return static_cast<float>(seconds * 1e6 / 60000.0);
}

void noise_bind(engine::Graphics& gfx, engine::ShaderId shader) {
    const engine::SpriteId noise = chat_sprite_find("s_noise_rgb");
    const int stage = gfx.shader_get_sampler_index(shader, "u_sNoiseRGB");
    if (stage < 0 || noise == engine::no_asset)
        return;
    gfx.texture_set_stage(stage, gfx.sprite_get_texture(noise, 0));
    // Repeating lets coordinates beyond the texture's edge tile the noise instead of smearing its
    // border pixels.
    gfx.texture_set_stage_repeat(stage, true);
}

bool corners_shader_begin(engine::Graphics& gfx, double ratio, double radius, double grain) {
    const engine::ShaderId shader = gfx.shader_find("glsl_corners");
    // Tested before shader_set, so a false result leaves the current shader as it was and the
    // caller can draw plainly.
    if (!gfx.shader_is_compiled(shader))
        return false;
    gfx.shader_set(shader);
    noise_bind(gfx, shader);
    // Four values share one uniform, in this order: ratio, corner radius, time, grain.
    // nrs_chat_draw fills the `u_vParams` of the grain shader in the same order, with a radius of
    // 0.
    gfx.shader_set_uniform_f(gfx.shader_get_uniform(shader, "u_vParams"), static_cast<float>(ratio),
                             static_cast<float>(radius), shader_time(), static_cast<float>(grain));
    return true;
}

void chat_paint_avatar(int sprite, double x, double y, double size, engine::Colour blend,
                       engine::Colour background, double opacity) {
    ui_draw_avatar(sprite, 0, x, y, size, size, blend, background, opacity, true);
}

void chat_time_stamp_draw(double y, double datetime) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // The month selects the string and the day of the month is the value handed to it; the year is
    // not passed on.
    const std::string text = language_interface_get_string(date_get_month_name(datetime),
                                                           LanguageValue(engine::datetime_day(datetime)));
    gfx->draw_set_font(chat_font_find(chat_font_ui_medium));
    gfx->draw_set_colour(divider_grey);
    gfx->draw_set_alpha(1);
    align(*gfx, engine::HAlign::centre, engine::VAlign::bottom);
    // With bottom alignment the text ends 50 px below the given y. The new-messages stamp below is
    // centred on its y instead, so the two need different offsets from a caller.
    gfx->draw_text_transformed(view_w / 2.0, y + 50, text, 0.7, 0.7, 0);
    align(*gfx, engine::HAlign::left, engine::VAlign::top);
}

void chat_last_message_stamp_draw(double y) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_font(chat_font_find(chat_font_ui_medium));
    gfx->draw_set_colour(divider_grey);
    gfx->draw_set_alpha(1);
    align(*gfx, engine::HAlign::centre, engine::VAlign::middle);
    gfx->draw_text_transformed(view_w / 2.0, y, language_interface_get_string("%chat_stamp_new_messages%"),
                               0.7, 0.7, 0);
    align(*gfx, engine::HAlign::left, engine::VAlign::top);
}

// Paints from back to front: the reputation label beside the bubble, the body by type, then the
// delivery status under it. It also handles input: a tap on a photo or video opens the viewer from
// here, because the painted position is known at this point. A message outside the band therefore
// takes no tap either.
bool _nrs_message_draw(o_chat_message& m, double y) {
    o_chat_message_list* list = chat_message_list();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!list || !gfx)
        return false;
    const o_chat_message_list& l = *list;
    // The extra 30 px keep a message painted while its status line, which starts 12 px under the
    // bubble, can still be seen below the top bar. With a bar height of 100 and a message 60 high,
    // y = 11 is painted (101 > 100) and y = 10 is not.
    if (!(y + m.height + 30 > l.bar_height && y < l.list_height))
        return false;
    const bool player = m.character == story_player;
    const double x = chat_message_left(l, m);

    // Only the player's messages with exactly -1 or 1 get a label; 0 and other values draw none.
    // It is right-aligned `margin_h` to the left of the bubble and fades by `relationship_alpha`,
    // apart from the bubble.
    if (player && (m.relationship == -1 || m.relationship == 1)) {
        gfx->draw_set_font(chat_font_find(chat_font_small_semibold));
        gfx->draw_set_colour(m.relationship == 1 ? color_current(color_chat_relationship_plus)
                                                 : color_current(color_chat_relationship_minus));
        gfx->draw_set_alpha(m.relationship_alpha);
        align(*gfx, engine::HAlign::right, engine::VAlign::middle);
        const std::string label =
            language_interface_get_string(m.relationship == 1 ? "%reputation_plus%" : "%reputation_minus%");
        // Wrapped at 50 px, a word at a line: a word wider than that widens the wrap rather than being
        // cut into pieces.
        double wrap = 50;
        for (std::size_t at = 0; at < label.size();) {
            // When no space is left, find gives npos, and min turns that into the end of the
            // label, so the last word is measured too and the loop ends. For words 64 and 40 px
            // wide the wrap goes from 50 to 65 and stays there.
            const std::size_t end = std::min(label.find(' ', at), label.size());
            wrap = std::max(wrap, gfx->string_width(label.substr(at, end - at)) + 1);
            at = end + 1;
        }
        gfx->draw_text_ext(x - l.margin_h, y + m.height / 2, label, -1, wrap);
    }

    // The label above may have left its own alpha behind. The system text and the file bubble with
    // its circle set no alpha of their own and depend on this one.
    gfx->draw_set_alpha(m.bubble_alpha);
    gfx->draw_set_font(chat_font_message());
    switch (m.type) {
        case chat_message_type_text: {
            // Flashback text has no bubble, because the band is its background, and its dark
            // colour does not follow the palette. It leaves the case before the link check, so it
            // is painted as plain text even when `is_has_link` is set. Lines of `story_jeremy` are
            // aligned to the right edge of the view and all others start from x.
            if (m.is_memory) {
                gfx->draw_set_colour(memory_text);
                if (m.character == story_jeremy) {
                    align(*gfx, engine::HAlign::right, engine::VAlign::top);
                    gfx->draw_text_ext(view_w - l.padding_horizontal - l.memory_margin_h - 2, y + 2, m.text,
                                       l.memory_text_separate, l.message_max_width);
                } else {
                    align(*gfx, engine::HAlign::left, engine::VAlign::top);
                    gfx->draw_text_ext(x + l.memory_margin_h, y + 2, m.text, l.memory_text_separate,
                                       l.message_max_width);
                }
                break;
            }
            if (player) {
                gfx->draw_set_colour(color_current(color_chat_msg_bg_player));
                gfx->draw_roundrect(x, y, x + m.width, y + m.height, l.radius, false);
            } else {
                chat_paint_outline_bubble(x, y, m.width, m.height, l.radius,
                                          color_current(color_chat_msg_bg_bot), m.bubble_alpha);
            }
            const engine::Colour text_colour =
                player ? color_current(color_chat_msg_text_player) : color_current(color_chat_msg_text_bot);
            // A message marked as having links but with an empty word list falls through to the
            // plain text, so its words still show.
            if (m.is_has_link && !m.link_text_arr.empty()) {
                text_with_links_paint(*gfx, l, m, y, text_colour);
            } else {
                gfx->draw_set_font(chat_font_message());
                gfx->draw_set_colour(text_colour);
                gfx->draw_set_alpha(m.bubble_alpha);
                align(*gfx, engine::HAlign::left, engine::VAlign::top);
                gfx->draw_text_ext(x + l.margin_h, y + l.margin_v + 2, m.text, -1, l.message_max_width);
            }
            break;
        }
        case chat_message_type_photo:
        case chat_message_type_video: {
            const bool video = m.type == chat_message_type_video;
            const engine::SpriteId picture = photo_get_sprite_from_files(m.text, video);
            const double ratio = photo_get_aspect_ratio(m.text, video);
            // The ratio is width over height, so a `photo_width` of 400 at 4:3 gives a height of
            // 300. The ratio must not be 0.
            const double picture_h = l.photo_width / ratio;
            // Without a sprite only the picture is left out. The badge is still drawn and the tap
            // area still works, since both depend on the layout and not on the sprite.
            if (picture == engine::no_asset) {
                log("no picture for", m.text);
            } else {
                // The radius is a share of the width, so 0.11 of 400 px is 44 px. The grain is
                // divided by the drawn height to keep its size in pixels the same for tall and low
                // pictures. If the shader is not available, the picture is drawn without rounded
                // corners and grain.
                const bool shaded = corners_shader_begin(*gfx, ratio, 0.11, 7 / picture_h);
                gfx->draw_sprite_stretched_ext(picture, 0, x + l.photo_margin_h, y + l.photo_margin_v,
                                               l.photo_width, picture_h, engine::c_white, m.bubble_alpha);
                if (shaded)
                    gfx->shader_reset();
            }
            const engine::SpriteId badge =
                chat_sprite_find(video ? "s_chat_zoom_video" : "s_chat_zoom_photo");
            if (badge != engine::no_asset)
                gfx->draw_sprite_ext(badge, 0, x + l.photo_width - l.photo_margin_v,
                                     y + picture_h - l.photo_margin_v, 1, 1, 0, engine::c_white,
                                     m.bubble_alpha);
            break;
        }
        case chat_message_type_system:
            gfx->draw_set_font(chat_font_find(chat_font_ui_medium));
            gfx->draw_set_colour(divider_grey);
            // System lines are centred on the view and ignore x, so they look the same whoever the
            // sender is.
            align(*gfx, engine::HAlign::centre, engine::VAlign::middle);
            gfx->draw_text_ext_transformed(view_w / 2.0, y + m.height / 2, m.text, -1, l.group_message_width,
                                           0.7, 0.7, 0);
            break;
        case chat_message_type_file: {
            gfx->draw_set_colour(color_current(color_chat_msg_bg_player));
            gfx->draw_roundrect(x, y, x + m.width, y + m.height, l.radius, false);
            // The circle sits one margin in from the corner, and the name starts one margin after
            // it. With a margin of 20 and an icon of 80, the circle's centre is at x + 60 and the
            // text at x + 120.
            const double cx = x + l.file_margin_h + l.file_icon_size / 2;
            const double cy = y + l.file_margin_v + l.file_icon_size / 2;
            gfx->draw_set_colour(engine::make_colour_rgb(250, 250, 250));
            gfx->draw_circle(cx, cy, l.file_icon_size / 2, false);
            const engine::SpriteId icon = chat_sprite_find("s_chat_file_icon");
            if (icon != engine::no_asset)
                gfx->draw_sprite_ext(icon, 0, cx, cy, 0.69, 0.69, 0,
                                     color_current(color_chat_msg_text_player), m.bubble_alpha);
            gfx->draw_set_font(chat_font_find(chat_font_ui_medium));
            gfx->draw_set_colour(color_current(color_chat_msg_text_player));
            align(*gfx, engine::HAlign::left, engine::VAlign::middle);
            const double text_x = x + l.file_margin_h + l.file_icon_size + l.file_margin_h;
            chat_file_name_draw(*gfx, text_x, y + 44, m.text);
            gfx->draw_text_ext_transformed(text_x, y + 75, m.file_size, -1, l.group_message_width, 0.7, 0.7,
                                           0);
            // A surface can be lost at any time, so its existence is checked on each draw and the
            // ring is left out until the message's step has made it again. The square canvas is
            // stretched exactly over the icon's circle.
            if (m.file_loader_alpha > 0 && m.file_loader_surface != engine::no_asset &&
                gfx->surface_exists(m.file_loader_surface))
                gfx->draw_surface_stretched_ext(m.file_loader_surface, cx - l.file_icon_size / 2,
                                                cy - l.file_icon_size / 2, l.file_icon_size, l.file_icon_size,
                                                engine::c_white, m.file_loader_alpha);
            break;
        }
        default:
            break;
    }

    // Taps are ignored while the viewer or a pop-up is open, as those lie over the feed.
    if ((m.type == chat_message_type_photo || m.type == chat_message_type_video) && !is_ui_photo_showed() &&
        !is_pop_up_showed()) {
        const engine::InputPoint at = engine::input().gui();
        // is_in_list_band keeps a photo that is partly scrolled out of the list from taking taps
        // meant for what covers it. The borders of the bubble count as inside.
        if (l.is_in_list_band(at.y) && at.x >= x && at.x <= x + m.width && at.y >= y &&
            at.y <= y + m.height && gesture_check_tap()) {
            // The tap is used up before the viewer opens, so nothing painted later in the same
            // frame acts on it again.
            gesture_reset_tap();
            ui_show_photo(m.text, m.type == chat_message_type_video, m.is_super_video, x + l.photo_margin_h,
                          y + l.photo_margin_v, m.id());
        }
    }

    if (player && m.status != 0)
        _nrs_message_delivery_status_draw(m, view_w - l.padding_horizontal - 10, y + m.height + 12,
                                          m.status_scale);
    // Alignment and alpha are put back, so a message that is still fading in does not fade what is
    // drawn after it.
    align(*gfx, engine::HAlign::left, engine::VAlign::top);
    gfx->draw_set_alpha(1);
    return true;
}

// Works in two passes. The first walks the groups from top to bottom, adding up their heights in
// `h` and noting where flashbacks begin and end. The second paints bands and flashback groups on a
// canvas of the view's size and lays that over the screen through the grain shader. True means
// that there was something to paint, even if the canvas could not be used.
bool nrs_chat_draw() {
    o_chat_message_list* list = chat_message_list();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!list || !gfx)
        return false;
    o_chat_message_list& l = *list;
    // Both lists describe one frame only. Left uncleared, they would bring back last frame's bands
    // and groups at old scroll positions.
    l.list_of_memory_message_groups.clear();
    l.list_of_memory_bg.clear();

    if (!chat_room_is_group_chat(l.current_tab_name)) {
        gfx->draw_set_font(chat_font_find(chat_font_italic));
        gfx->draw_set_colour(color_current(color_chat_description));
        gfx->draw_set_alpha(1);
        align(*gfx, engine::HAlign::centre, engine::VAlign::bottom);
        // The bottom of the description stays 32 px above the top of the feed, so it scrolls along
        // with the messages. Group chats have none.
        gfx->draw_text_ext(view_w / 2.0, l.scroll_draw - 32, chat_room_get_description(l.current_tab_name),
                           -1, view_w - 200);
        align(*gfx, engine::HAlign::left, engine::VAlign::top);
    }

    // A typing bubble inside a flashback has to wait for the canvas; painted now, it would end up
    // under its band.
    const bool typing_flashback = l.typing_message && l.typing_message->is_memory;
    if (!typing_flashback)
        nrs_typing_draw();

    const std::vector<o_chat_message_group*> groups = nrs_groups();
    if (groups.empty())
        return false;

    double h = 0;
    const o_chat_message_group* previous = nullptr;
    for (o_chat_message_group* group : groups) {
        // Entering a flashback adds the padding first and then starts the band two thirds of it
        // above the group. With a padding of 90 and h at 500, the group starts at 590 and the band
        // at 530.
        if (previous && !previous->is_memory && group->is_memory) {
            h += l.memory_padding_prev_v;
            l.list_of_memory_bg.push_back({true, l.scroll_draw + h - l.memory_padding_prev_v / 1.5, 0});
        }
        // Here `h` is still the end of the flashback, as the new group has not been added yet.
        // When the new-messages stamp belongs to the last flashback message, the band ends 120 px
        // higher (-90 instead of +30). With a padding of 60, h at 800 and no scroll, that is 680
        // instead of 800.
        if (previous && previous->is_memory && !group->is_memory) {
            const std::vector<o_chat_message*> messages = nrs_group_messages(*previous);
            const bool back = !messages.empty() && l.last_message_stamp != noone &&
                              message_id_same(l.last_message_stamp, messages.back()->ID);
            l.list_of_memory_bg.push_back(
                {false, l.scroll_draw + h - l.memory_padding_next_v / 2 + (back ? -90 : 30), 0});
        }
        // A feed that opens with a flashback has no group before it, so no padding is added and
        // the band begins right at the top of the feed.
        if (!previous && group->is_memory)
            l.list_of_memory_bg.push_back({true, l.scroll_draw, 0});
        // Each group is called even when it is out of view, because the position of the next one
        // depends on the height returned here.
        h += _nrs_group_of_messages_draw(*group, l.scroll_draw + h);
        previous = group;
    }

    // The canvas is kept from frame to frame and made again only when there is none yet or the
    // graphics system has dropped it.
    if (l.surface_memory == engine::no_asset || !gfx->surface_exists(l.surface_memory))
        l.surface_memory = gfx->surface_create(view_w, view_h);
    // The normal pass is already on the screen at this point, so the feed counts as painted even
    // without its flashback layer.
    if (!gfx->surface_set_target(l.surface_memory))
        return true;
    // Cleared to full transparency, so the canvas covers the screen only where a band or a
    // flashback text is painted.
    gfx->draw_clear_alpha(engine::c_black, 0);
    for (std::size_t i = 0; i < l.list_of_memory_bg.size(); ++i) {
        const chat_memory_bg_entry& begin = l.list_of_memory_bg[i];
        if (!begin.is_begin)
            continue;
        // Used when the feed ends inside a flashback and no end entry follows. `y` and `extra` add
        // up to twice the view's height, so the band runs past the bottom edge.
        chat_memory_bg_entry end{false, static_cast<double>(view_h), static_cast<double>(view_h)};
        if (i + 1 < l.list_of_memory_bg.size() && !l.list_of_memory_bg[i + 1].is_begin) {
            end = l.list_of_memory_bg[i + 1];
            // Skips the end entry that has just been paired with its beginning.
            ++i;
        }
        band_paint(*gfx, begin.y, end.y + end.extra, 1);
    }
    // The message being typed has no group yet, so the loop above noted no beginning for it. The
    // top uses the same sum as a real beginning, which keeps the band in place when the message
    // lands. If the last group is already a flashback, its open band covers this space.
    if (typing_flashback && !groups.back()->is_memory) {
        const double top = l.scroll_draw + h + l.memory_padding_prev_v - l.memory_padding_prev_v / 1.5;
        band_paint(*gfx, top, top + view_h, l.typing_alpha);
    }
    if (typing_flashback)
        nrs_typing_draw();
    // Goes from the newest group up. Once a group ends above the view, all older ones lie higher
    // still and the loop can stop; a group below the view is only skipped, because older ones may
    // be visible.
    for (auto it = l.list_of_memory_message_groups.rbegin(); it != l.list_of_memory_message_groups.rend();
         ++it) {
        if (it->y + it->height < 0)
            break;
        if (it->y >= view_h)
            continue;
        // The list holds ids and not pointers, so a group that is gone is simply not found.
        if (auto* group = engine::runtime().find_as<o_chat_message_group>(it->group))
            _nrs_group_of_messages_draw(*group, it->y, true);
    }
    // The target must be the screen again before the canvas is drawn, since a surface cannot be
    // painted onto itself.
    gfx->surface_reset_target();

    const engine::ShaderId grain = gfx->shader_find("glsl_grain");
    const bool shaded = gfx->shader_is_compiled(grain);
    // Putting the grain on the finished canvas treats bands and texts as one picture. If the
    // shader did not compile, the canvas is still drawn, only without grain.
    if (shaded) {
        gfx->shader_set(grain);
        noise_bind(*gfx, grain);
        gfx->shader_set_uniform_f(gfx->shader_get_uniform(grain, "u_vParams"),
                                  static_cast<float>(static_cast<double>(view_w) / view_h), 0.0f,
                                  shader_time(), static_cast<float>(3.5 / view_h));
    }
    gfx->draw_surface_ext(l.surface_memory, 0, 0, 1, 1, 0, engine::c_white, 1);
    if (shaded)
        gfx->shader_reset();
    return true;
}

void draw_chat_message_list() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || !chat_message_list())
        return;
    gfx->draw_set_colour(color_current(color_chat_bg));
    gfx->draw_set_alpha(1);
    // An opaque fill of the whole view, so it has to come before the feed.
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    nrs_chat_draw();
}

}  // namespace tolvane
