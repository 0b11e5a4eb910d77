/*
 * Keeps the rows of the chats tab current, scrolls them, turns a tap into the transition to that
 * chat, and paints them. Creation loads the chats, then derives the time, preview and online flag
 * of each row from its track and the plot graph. Painting reads those stored values, so a row
 * shows old ones until chat_room_update_status runs for it again. Step and drawing both place rows
 * from scroll_draw and count just the current owner's chats, so their position formulas must
 * change together.
 */
#include "messenger/chats_tab.h"

#include <chrono>
#include <cmath>

#include "core/clock/time_controller.h"
#include "core/dates.h"
#include "core/draw/gesture.h"
#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/palette/palette.h"
#include "core/strings.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_opening.h"
#include "messenger/chat_saves.h"
#include "messenger/messenger_internal.h"
#include "messenger/scroll_physics.h"
#include "narrative/chat_message.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_graph.h"
#include "services/platform_services.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/strips.h"

namespace tolvane {

using namespace messenger_detail;

namespace {

// Pass nodes followed before a chat is taken as online: a longer run is a loop of an edited plot.
constexpr int pass_look_ahead_limit = 64;

// The type test keeps this to phrase nodes; a node of type pass_node has its own branch in
// leads_into_stars_blocker.
bool is_pass_text(const plot_node& node) {
    return node.type_of_node == static_cast<int>(plot_node_type::phrase) && message_is_pass(node);
}

// Follows the first branch alone, so a stars blocker behind a second choice is not seen. Null
// means the node has no successor, and callers test for it.
const plot_node* first_next(const plot_node& node) {
    const std::vector<const plot_node*> next = message_get_list_of_next_messages(node);
    return next.empty() ? nullptr : next.front();
}

// Whether the node leads into a stars blocker, through pass text nodes or one pass node.
bool leads_into_stars_blocker(const plot_node& node, const std::string& tab) {
    const plot_node* f = first_next(node);
    if (!f)
        return false;
    const auto type_of = [](const plot_node* n) { return static_cast<plot_node_type>(n->type_of_node); };
    if (type_of(f) == plot_node_type::stars_blocker)
        return true;
    // A pass_node is looked through once: one followed directly by a stars blocker gives true, two
    // in a row give false.
    if (type_of(f) == plot_node_type::pass_node) {
        const plot_node* after = first_next(*f);
        return after && type_of(after) == plot_node_type::stars_blocker;
    }
    if (!is_pass_text(*f))
        return false;
    // The walk stops at the first node that is not pass text and judges that one. With pass texts
    // A and B before a stars blocker, reached goes A, B, blocker and the answer is true. If the
    // run simply ends, reached stays on pass text and the answer is false.
    const plot_node* reached = f;
    for (int steps = 0; is_pass_text(*reached); ++steps) {
        // steps counts the hops already made, so 64 pass texts in a row are still followed and a
        // 65th ends the search. Without the bound, a cycle of pass texts would hang the game here.
        if (steps >= pass_look_ahead_limit) {
            log_error("chat_room_update_status: pass nodes loop in", tab, "after id", node.id,
                      "; the chat is taken as online");
            return false;
        }
        const plot_node* next = first_next(*reached);
        if (!next)
            break;
        reached = next;
    }
    return type_of(reached) == plot_node_type::stars_blocker;
}

// Waits of 10 seconds or less do not count, so a chat stays online through them. A wait of 600 due
// at 5000 runs at clock 4999 and is over at 5000. No room is passed in: a long wait affects each
// room whose status check gets this far.
bool real_time_wait_runs() {
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc || dc->message_timer.size() < 2)
        return false;
    const double seconds = dc->message_timer[0];
    const double due = dc->message_timer[1];
    return seconds > 10 && due != noone && time_correct_get() < due;
}

// The sign of the track is not part of the node id, so it is dropped before the id is split. Null
// means the plot has no such node; the callers choose their own fallback.
const plot_node* record_node(const chat_room& room) {
    return message_get_by_id(room.name, static_cast<double>(message_id_node(std::fabs(room.track))));
}

// The story variables inserted and the text cut to the row's room in the light font.
std::string preview_clip(const std::string& text) {
    // The 260 matches the row layout in chat_room_draw: text starts at 2 × 25 + 110 = 160 and
    // leaves 100 free on the right. If those sizes change, this must follow, or previews wrap to a
    // second line.
    const double room = view_w - 260;
    const engine::FontId font = gfx_font_find("f_sf_ui_text_light");
    const double width = engine::text_measure(font, text + "...").width;
    // Guards the division below.
    if (width <= 0)
        return text;
    const double ratio = room / width;
    const double length = static_cast<double>(utf8_length(text));
    // The limit assumes characters of average width: 60 characters measuring 900 with their dots,
    // in 450 of room, give 60 × 0.5 = 30. A text with wide letters at its start can still come out
    // slightly too long.
    return string_clipper(text, static_cast<int>(std::floor(length * ratio)));
}

}  // namespace

o_menu_chat_list* menu_chat_list() {
    return engine::runtime().first<o_menu_chat_list>();
}

double chat_list_header_height() {
    return 100 + screen_shift_top;
}

double chat_list_tab_bar_height() {
    return 100 + screen_shift_bottom;
}

// The first test that applies decides. A track without a node counts as online, and an open map
// keeps "Vudi_Vuve" online even where the node type or a real-time wait would say otherwise.
bool chat_room_is_online(const chat_room& room) {
    const plot_node* n = record_node(room);
    if (!n)
        return true;
    const o_dialogue_controller* dc = dialogue_controller();
    if (dc && !is_undefined(dc->map.current_map) && room.name == "Vudi_Vuve")
        return true;
    const auto type = static_cast<plot_node_type>(n->type_of_node);
    if (type == plot_node_type::topic_start || type == plot_node_type::stars_blocker ||
        type == plot_node_type::list_complete_blocker || type == plot_node_type::plot_checker)
        return false;
    // This comes before the count of parts, so a node with no successor is offline even while
    // parts of its phrase remain.
    if (!message_is_has_next_message(*n))
        return false;
    // While parts of a phrase are left, the blocker behind it does not count yet. With 3 parts and
    // the track at part 2, 3 > 2 skips the look-ahead; at part 3 the look-ahead decides.
    const int parts = message_get_number_of_sub_messages(*n);
    const bool parts_to_show =
        type == plot_node_type::phrase && parts > 1 && parts > message_id_part(std::fabs(room.track));
    if (!parts_to_show && leads_into_stars_blocker(*n, room.name))
        return false;
    return !real_time_wait_runs();
}

// A group chat returns its characters string at once and skips the record, the marker replacements
// and the dot removal. Story variables are still unresolved in the result; chat_room_update_status
// inserts them.
std::string chat_room_preview_text(const chat_room& room) {
    if (chat_room_is_group_chat(room.name))
        return language_interface_get_string(chat_room_get_characters_string(room.name));
    const plot_node* n = record_node(room);
    if (!n)
        return std::string(character_error_text);
    std::string text;
    if (message_is_pass(*n)) {
        text = "...";
    } else if (chat_track_is_pending(room.track)) {
        text = language_interface_get_string("%chat_new_message_notification_active%");
    } else if (room.list_of_choices.empty()) {
        log_error("chat_room_update_status:", room.name, "has a track and no saved message");
        text = "...";
    } else {
        // The node comes from the newest saved choice but the part number from the track: a last
        // choice at node 12 with the track at part 2 previews part 2 of node 12.
        const double last = room.list_of_choices.back();
        const plot_node* saved = message_get_by_id(room.name, static_cast<double>(message_id_node(last)));
        std::optional<plot_sub_message> part;
        if (saved)
            part = message_get_sub_message(*saved, message_id_part(std::fabs(room.track)));
        if (!part || message_is_pass(*part)) {
            text = "...";
            // Goes back from the newest choice, that one included, to the first whose last part is
            // real text; "..." stays if there is none. The index is unsigned, so it is tested
            // before it is decremented and cannot wrap below 0.
            for (std::size_t i = room.list_of_choices.size(); i-- > 0;) {
                const plot_node* earlier = message_get_by_id(
                    room.name, static_cast<double>(message_id_node(room.list_of_choices[i])));
                // A saved id without a node is passed over, so it does not end the search.
                if (!earlier)
                    continue;
                const std::optional<plot_sub_message> tail = message_get_last_sub_message(*earlier);
                if (tail && !message_is_pass(*tail)) {
                    text = tail->text;
                    break;
                }
            }
        } else {
            text = part->text;
        }
    }
    // The first match wins: a text with both a photo marker and a link becomes the photo notice.
    // The markers are found anywhere in the text, not just at its start.
    if (text.find("PHOTO:") != std::string::npos)
        text = language_interface_get_string("%chat_new_message_notification_photo%");
    else if (text.find("VIDEO:") != std::string::npos)
        text = language_interface_get_string("%chat_new_message_notification_video%");
    else if (const std::optional<std::string> group = message_text_get_group(text))
        text = *group;
    else if (const std::optional<std::string> clean = message_text_get_link_clean_text(text))
        text = *clean;
    return message_text_remove_last_dot(text);
}

void chat_room_update_status(chat_room& room) {
    const auto start = std::chrono::steady_clock::now();
    room.time_string = room.last_message_time ? date_string_by_span(*room.last_message_time) : "00:00";
    const bool online = chat_room_is_online(room);
    room.is_online = online;
    // Variables go in before the clipping, because an inserted value changes the width and a
    // placeholder cut in half could no longer be replaced.
    room.text = preview_clip(message_find_and_insert_variables(chat_room_preview_text(room)));
    // The badge follows the online flag, and while it is set chat_room_draw leaves out the time.
    room.is_one_new_message = online;
    log("chat_room_update_status", room.name,
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count(),
        "us");
}

void chat_room_calc_border(double header_height, double tab_bar_height) {
    o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return;
    chats->top_border_begin = 15;
    chats->top_border_end = 515;
    // Ten chats take 10 × 140 − 15 = 1385. With view_h 1334 and header and tab bar of 100 each,
    // bottom_border_begin becomes 1334 − 1385 − 200 = −251.
    const double content =
        chat_list_get_number_of_chats(chat_current_player_get()) * chats->row_height() - 15;
    chats->bottom_border_begin = view_h - content - header_height - tab_bar_height;
    // A list shorter than the view gets a single resting position. Three chats take 405, and 405 +
    // 200 is below 1334, so both begin borders are 15.
    if (content + header_height + tab_bar_height < view_h)
        chats->bottom_border_begin = chats->top_border_begin;
    // Measured from the corrected begin, so it has to come after the test above.
    chats->bottom_border_end = chats->bottom_border_begin - 500;
}

void o_menu_chat_list::on_create() {
    // Loading comes first, since the loop below updates the rows the list holds by then.
    chat_room_reload_chats();
    scroll = top_border_begin;
    scroll_draw = top_border_begin;
    for (chat_room& room : list_of_chats)
        chat_room_update_status(room);
}

void o_menu_chat_list::on_step() {
    engine::Input& in = engine::input();
    if (debug_is_debug_mode) {
        if (in.key_pressed('r'))
            engine::runtime().game_restart();
        if (in.key_held('u'))
            chat_room_calc_border(chat_list_header_height(), chat_list_tab_bar_height());
    }
    // A hidden list takes no touches and keeps its scroll and pressed row; the debug keys above
    // still work.
    if (!visible)
        return;
    const double header = chat_list_header_height();
    // The rows start under the strips, as they are painted: a tap on a strip is the strip's.
    const double rows_top = header + ui_banner_get_height();
    const engine::InputPoint at = in.gui();
    const bool inside = at.y >= rows_top && at.y <= view_h - chat_list_tab_bar_height();
    const bool pop_up = is_pop_up_showed();

    // Runs before the rows are hit-tested, so that they are tested at this frame's scroll_draw.
    // During a transition or a pop-up it is still called, with its first flag false.
    scroll_physics_step(*this,
                        {!is_ui_transition_in_progress() && !pop_up, in.held(), in.pressed(), at.y, inside});
    // A press ends when the pointer is up or a pop-up shows, a transition running or not.
    if (!in.held() || pop_up)
        is_mouse_pressed = false;

    // Cleared on each visible step and set again below while the finger holds a row, so the
    // highlight ends with the press.
    pressed_chat_index = noone;
    if (inside && !pop_up) {
        const int owner = chat_current_player_get();
        int shown = 0;
        for (std::size_t i = 0; i < list_of_chats.size(); ++i) {
            if (chat_room_get_player(list_of_chats[i].name) != owner)
                continue;
            // The tested band from y − 15 to y + 125 is 140 high, equal to row_height, so
            // neighbouring bands touch without a gap. With scroll_draw 15 and rows_top 100, the
            // second shown row has y = 255 and takes 240 to 380. On a shared edge the upper row
            // wins, because the loop stops there.
            const double y = shown * row_height() + scroll_draw + rows_top;
            ++shown;
            if (at.y < y - 15 || at.y > y + 125)
                continue;
            if (in.held())
                pressed_chat_index = static_cast<int>(i);
            // The tap recognised this frame that no control above took (a strip takes its own).
            if (gesture_check_tap()) {
                // The tap is used up before the transition starts, so a control that checks later
                // in the frame does not act on it too.
                gesture_reset_tap();
                vibration_tap();
                ui_universal_transition(0, Value::array({"ui_transition_open_chat", list_of_chats[i].name}));
            }
            break;
        }
    }
    if (!is_device_online())
        chat_room_calc_border(header, chat_list_tab_bar_height());
}

void o_menu_chat_list::on_draw() {
    if (visible)
        draw_menu_chat_list();
}

void chat_room_draw(const chat_room& room, double y, bool is_pressed) {
    engine::Graphics* gfx = engine::Graphics::find();
    const o_menu_chat_list* chats = menu_chat_list();
    if (!gfx || !chats)
        return;
    const double pad = chats->padding_horizontal;
    const double size = chats->avatar_size;
    const bool is_bot = room.name == "Bot";
    gfx->draw_set_alpha(1);
    // The same band that on_step tests for touches. The pressed colour takes precedence over the
    // fixed tint of "Bot".
    if (is_pressed || is_bot) {
        gfx->draw_set_colour(is_pressed ? color_current(color_chat_room_active)
                                        : engine::make_colour_rgb(246, 248, 247));
        gfx->draw_rectangle(0, y - 15, view_w, y + 125, false);
    }

    // The avatar, circular through the grain shader.
    const int avatar = chat_room_get_avatar(room.name);
    // A missing sprite leaves the row without a portrait, and an uncompiled shader leaves the
    // portrait unshaped; the rest of the row is painted either way.
    if (gfx->sprite_exists(avatar)) {
        const engine::ShaderId shader = gfx->shader_find("glsl_avatar_cricle_with_grain_2");
        const bool shaded = gfx->shader_is_compiled(shader);
        if (shaded) {
            gfx->shader_set(shader);
            const int noise = gfx->sprite_find("s_noise_rgb");
            const int sampler = gfx->shader_get_sampler_index(shader, "u_sNoiseRGB");
            if (sampler >= 0 && gfx->sprite_exists(noise)) {
                gfx->texture_set_stage(sampler, gfx->sprite_get_texture(noise, 0));
                gfx->texture_set_stage_repeat(sampler, true);
            }
            // Wrapped so that the float keeps its precision over a long run. The grain moves as film
            // does, a dozen steps a second: between two steps the list's picture can stand still.
            constexpr double grain_steps_per_second = 12;
            // At 10.30 seconds, 10.30 × 12 = 123.6 is floored to 123, giving 10.25, and the value
            // holds until the next twelfth of a second.
            const double seconds =
                std::floor(std::fmod(engine::clock_monotonic_seconds(), 3600.0) * grain_steps_per_second) /
                grain_steps_per_second;
            gfx->shader_set_uniform_f(gfx->shader_get_uniform(shader, "u_vParams"),
                                      static_cast<float>(seconds * 1e6 / 60000.0),
                                      static_cast<float>(1 / size));
        }
        gfx->draw_sprite_stretched(avatar, 0, pad, y, size, size);
        if (shaded)
            gfx->shader_reset();
    }

    // The online dot on the circle at 315 degrees.
    const double ring = chats->status_circle_radius;
    // With the default sizes the offset is 0.707 × 55 ≈ 38.9, which puts the dot at x ≈ 118.9 and
    // about 93.9 below y. Screen y grows downwards, so that is the lower right of the portrait.
    const double cx = pad + size / 2 + std::cos(M_PI / 4) * size / 2;
    const double cy = y + size / 2 + std::sin(M_PI / 4) * size / 2;
    gfx->draw_set_colour(color_current(color_chat_room_online_icon_bg));
    gfx->draw_circle(cx, cy, ring / 2, false);
    if (room.is_online && is_device_online()) {
        // The sine of frame × 2π taken as degrees: one beat in about 57 frames.
        const double degrees = static_cast<double>(engine::runtime().frame()) * 2 * M_PI;
        // The factor moves between 0.53 and 0.67, a radius of 10.6 to 13.4 inside the backing
        // circle of 20; the offline dot stands still at 14.
        const double pulse = 0.6 + 0.07 * std::sin(degrees * M_PI / 180);
        gfx->draw_set_colour(color_current(color_chat_room_online_icon));
        gfx->draw_circle(cx, cy, ring * pulse / 2, false);
    } else {
        gfx->draw_set_colour(color_current(color_chat_room_offline_icon));
        gfx->draw_circle(cx, cy, ring * 0.7 / 2, false);
    }

    // The badge, or the pin of "Bot".
    const double band_centre = y + 55;
    if (room.is_one_new_message) {
        const double bx = view_w - 32 - 19;
        gfx->draw_set_colour(color_current(color_chat_room_new_message_icon));
        gfx->draw_circle(bx, band_centre, 19, false);
        gfx->draw_set_font(gfx_font_find("f_sf_ui_text_medium_mid"));
        gfx->draw_set_halign(engine::HAlign::centre);
        gfx->draw_set_valign(engine::VAlign::middle);
        gfx->draw_set_colour(color_current(color_chat_room_new_message_text));
        gfx->draw_text_transformed(bx, band_centre, "1", 0.7, 0.7, 0);
    } else if (is_bot) {
        const int pin = gfx->sprite_find("s_chat_pin");
        if (gfx->sprite_exists(pin))
            gfx->draw_sprite_stretched_ext(pin, 0, view_w - 32 - 2 - 32, band_centre - 16, 32, 32,
                                           engine::make_colour_rgb(144, 144, 144), 1);
    }

    // Caption, preview and time.
    const bool group = chat_room_is_group_chat(room.name);
    const double text_x = 2 * pad + size;
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_font(gfx_font_find("f_sf_ui_text_medium_mid"));
    gfx->draw_set_colour(color_current(color_chat_room_caption));
    // A group chat swaps the two lines: its characters string, kept in room.text, is the caption
    // and the chat's name goes below.
    gfx->draw_text(text_x, y, group ? room.text : chat_room_get_name(room.name));
    gfx->draw_set_font(gfx_font_find("f_sf_ui_text_light"));
    gfx->draw_set_colour(color_current(color_chat_room_last_message));
    gfx->draw_text_ext(text_x, y + 42, group ? chat_room_get_name(room.name) : room.text, -1,
                       view_w - text_x - 100);
    if (!room.is_one_new_message) {
        gfx->draw_set_halign(engine::HAlign::right);
        gfx->draw_text_transformed(view_w - 15, y, room.time_string, 0.9, 0.9, 0);
    }
    if (debug_is_debug_mode) {
        gfx->draw_set_halign(engine::HAlign::right);
        gfx->draw_set_colour(engine::c_grey);
        gfx->draw_set_alpha(0.4);
        gfx->draw_text_transformed(view_w - 10, y + 70, message_id_text(room.track), 0.6, 0.6, 0);
        gfx->draw_set_alpha(1);
    }
    gfx->draw_set_halign(engine::HAlign::left);
}

void draw_menu_chat_list() {
    engine::Graphics* gfx = engine::Graphics::find();
    const o_menu_chat_list* chats = menu_chat_list();
    if (!gfx || !chats)
        return;
    // Visibility is tested in on_draw and not here, so a transition can paint the list by calling
    // this directly.
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(is_night_mode ? engine::c_black : engine::c_white);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    const double header = chat_list_header_height();
    const double shift = header + ui_banner_get_height();
    const int owner = chat_current_player_get();
    int shown = 0;
    for (std::size_t i = 0; i < chats->list_of_chats.size(); ++i) {
        const chat_room& room = chats->list_of_chats[i];
        if (chat_room_get_player(room.name) != owner)
            continue;
        const double y = shown * chats->row_height() + chats->scroll_draw + shift;
        // Counted before the test below, so a row scrolled out of view still takes up its place.
        ++shown;
        // Skips rows wholly above the header's lower edge or starting below the tab bar's top.
        // With scroll_draw −400 and header and shift 100, the first row ends at −160 and is
        // skipped; the third ends at 120 and is painted whole.
        if (y > view_h - chat_list_tab_bar_height() || y + chats->row_height() < header)
            continue;
        chat_room_draw(room, y, chats->pressed_chat_index == static_cast<int>(i));
    }
}

}  // namespace tolvane
