/*
 * Takes a story message through its typing time and into the feed. The start computes a duration
 * in frames and takes room at the foot of the feed, the countdown runs it out, and then either the
 * message is pushed or, for a pause, the room is given back; after that the row fades and the gap
 * before the next message is armed. The state lives in the chat screen, where is_typing and
 * is_allow_to_push_message change over together at both ends. The row's step and its painting
 * share the same helpers, so the avatar is tapped where it is drawn. The debug speed button sets
 * the flags that shorten the wait.
 */
#include "messenger/typing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/audio/sound_table.h"
#include "core/clock/time_controller.h"
#include "core/draw/gesture.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/story_names.h"
#include "core/strings.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_rooms.h"
#include "messenger/chat_saves.h"
#include "messenger/chat_screen.h"
#include "messenger/chats_tab.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "messenger/messenger_internal.h"
#include "messenger/photos.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_graph.h"
#include "phone/story_map.h"
#include "shell/avatar.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/sheets.h"
#include "shell/skip_time.h"
#include "shell/tutorial.h"

namespace tolvane {

using namespace messenger_detail;

namespace {

using Field = double o_chat_message_list::*;

// The debug speed button's box when its sprite does not give one.
constexpr double chat_fast_button_width = 120;
constexpr double chat_fast_button_height = 60;

// Animates a field of the chat screen; without a running tweener (a bare test runtime) the field
// takes its end value at once.
engine::TweenId slide(o_chat_message_list& l, Field field, double from, double to, double seconds,
                      engine::Ease curve) {
    if (!engine::tween_detail::running()) {
        l.*field = to;
        return engine::no_tween;
    }
    return engine::tween(l).from_to(field, from, to).over(seconds).ease(curve).start();
}

// Starts from the value the field has now, so a fade-out that cuts into a fade-in does not jump.
engine::TweenId slide_to(o_chat_message_list& l, Field field, double to, double seconds, engine::Ease curve) {
    return slide(l, field, l.*field, to, seconds, curve);
}

// The narrator's typing takes no room and paints no avatar, bubble or dots.
bool is_narrator(const std::string& character) {
    return character == story_jeremy;
}

// The hidden typist keeps the avatar but gets no room and no bubble, and the message arrives
// without a sound.
bool is_hidden_typist(const std::string& character) {
    return character == story_unknown_contact;
}

// The divider stands on the last message of the feed, so the next message opens a new group.
bool divider_on_last_message(const o_chat_message_list& l) {
    const o_chat_message* last = nrs_last_message();
    return l.last_message_stamp != noone && last && message_id_same(l.last_message_stamp, last->ID);
}

// An empty feed answers with an empty string, so a named typist counts as a new sender.
std::string last_group_character() {
    const o_chat_message_group* group = nrs_last_group();
    return group ? group->character : "";
}

// A typing counts down only while nothing covers the chat.
bool typing_may_count() {
    // While one of these covers the chat the duration is merely not reduced, so typing goes on
    // later from where it stood.
    const engine::Runtime& rt = engine::runtime();
    return !is_ui_photo_showed() && !rt.exists_kind<o_ui_modal_parent>() &&
           !rt.exists_kind<o_ui_pop_up_window>() && !rt.exists_kind<o_ui_skip_time>() &&
           !is_ui_transition_in_progress();
}

void typing_pause_arm() {
    // The gap is counted from the end of the typing, replacing any count still in the alarm.
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->alarm[o_dialogue_controller::alarm_gap] = gap_frames(dc->duration_between_messages);
}

// The flashback indicator's word: it adds its own one, two or three dots, so dots the interface text
// ends with are left off.
std::string typing_word() {
    std::string word = language_interface_get_string("%chat_typing%");
    while (!word.empty() && word.back() == '.')
        word.pop_back();
    // The single ellipsis character takes three bytes in UTF-8, so the last three bytes are
    // compared and cut as one.
    if (word.size() >= 3 && word.compare(word.size() - 3, 3, "\u2026") == 0)
        word.erase(word.size() - 3);
    return word;
}

}  // namespace

// The order of the checks is the precedence: a time given by the record beats even the debug
// speeds, and a group message takes 0 frames, which lets the first countdown step push it.
double chat_message_typing_frames(const chat_message_record& record) {
    if (record.empty_typing_time)
        return *record.empty_typing_time;
    if (record.is_group && !is_hidden_typist(record.character))
        return 0;
    if (debug_is_instant_messages)
        return 1;
    if (debug_is_fast_messages)
        return 15;
    const o_dialogue_controller* dc = dialogue_controller();
    const double initial = dc ? dc->time_for_initial_writing : 0.33;
    const double per_char = dc ? dc->time_for_one_char_writing : 0.07;
    // Length is counted in characters rather than bytes, so non-Latin text does not take longer
    // for its encoding. With 0.33 and 0.07, a text of 20 characters gives 19.8 + 67 = 86.8 frames
    // and is pushed on the 87th step.
    return initial * 60 + std::round(static_cast<double>(utf8_length(record.text)) * per_char * 60 * 0.8);
}

void chat_message_typing(const chat_message_record& r) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    o_chat_message_list& l = *list;
    l.typing_duration = chat_message_typing_frames(r);

    const double d = l.padding_between_different_characters * (r.is_memory ? 1.7 : 1);
    const o_chat_message* last = nrs_last_message();
    // A flashback border needs a message on both sides, so the first message of an empty feed
    // neither enters nor leaves one.
    const bool entering = last && !last->is_memory && r.is_memory;
    const bool leaving = last && last->is_memory && !r.is_memory;
    const o_chat_message_group* last_group = nrs_last_group();
    const bool same_sender = last_group && last_group->character == r.character;
    // The same sender trades the gap d for the smaller one inside a group: with 30 and 10 the row
    // stands 20 higher than a new sender's would.
    const double shift = same_sender ? l.padding_between_messages - d : 0;
    const double height = nrs_chat_get_last_group_of_messages_y();
    l.typing_y = height + shift - (r.is_memory ? l.margin_v : 0) + (entering ? l.memory_padding_prev_v : 0) +
                 (leaving ? l.memory_padding_next_v : 0);
    // Has to come before the room is taken below, which is subtracted from the border this call
    // leaves.
    if (r.is_memory)
        chat_calc_border();

    // Zero stays for the narrator and the hidden typist. Otherwise, outside flashbacks, a height
    // of 60 with gaps of 30 and 10 takes 90 for a new sender and 70 for the same one.
    double room = 0;
    if (!is_narrator(r.character) && !is_hidden_typist(r.character))
        room = l.typing_height + (same_sender ? l.padding_between_messages : d) -
               (r.is_memory ? 2 * l.margin_v : 0) + (entering ? l.memory_padding_prev_v : 0) +
               (leaving ? l.memory_padding_next_v : 0);
    // Remembered because a pause ends without a message and must give back exactly this amount.
    l.nrs_typing_border_delta = room;
    l.bottom_border_begin -= room;
    // The scrolling clamps at this second border, so the list can be pulled at most 500 past the
    // first.
    l.bottom_border_end = l.bottom_border_begin - 500;
    chat_follow_new_content(l, room);

    // Called after typing_y is set, since the avatar's slide starts and ends relative to it.
    nrs_typing_begin(r);
    l.is_typing = true;
    l.typing_animation_progress = 0;
    // Stays false until the countdown is over, when it is raised again together with the end of
    // is_typing.
    l.is_allow_to_push_message = false;
    l.typing_message = r;
}

void nrs_typing_begin(const chat_message_record& r) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    o_chat_message_list& l = *list;
    l.nrs_typing_avatar = r.sprite;
    l.nrs_typing_character = r.character;
    l.nrs_typing_is_group = r.is_group;
    const bool split = divider_on_last_message(l);
    const o_chat_message_group* last_group = nrs_last_group();
    // A divider splits the group, so even the same sender's avatar comes in anew, rising 60 while
    // it fades in.
    if (!last_group || last_group->character != r.character || split) {
        engine::tween_discard(l.message_move_tween);
        l.message_move_tween = slide(l, &o_chat_message_list::typing_avatar_offset, l.typing_y + 60,
                                     l.typing_y, 0.5, engine::Ease::in_out_cubic);
        slide(l, &o_chat_message_list::typing_avatar_alpha, 0, 1, 0.75, engine::Ease::in_out_cubic);
    } else {
        // The same sender's avatar is shown at full strength without a fade. During a drag it also
        // glides over from the foot of the last group.
        l.typing_avatar_alpha = 1;
        if (l.is_mouse_pressed) {
            engine::tween_discard(l.message_move_tween);
            const double from = nrs_chat_get_last_group_of_messages_y() - l.avatar_size - 40;
            l.message_move_tween = slide(l, &o_chat_message_list::typing_avatar_offset, from, l.typing_y, 1,
                                         engine::Ease::in_out_cubic);
        }
    }
    slide(l, &o_chat_message_list::typing_alpha, 0, 1, 0.5, engine::Ease::in_out_cubic);
    slide(l, &o_chat_message_list::typing_rise, 60, 0, 0.5, engine::Ease::in_out_cubic);

    // The sound marks the first typing in an empty feed or after a divider; a mere change of
    // sender stays silent.
    if (l.current_tab_name != jeremy_cons_tab && !r.is_group && (!last_group || split))
        sound_message_typing();
}

// In the countdown this runs after the push, and the test on the last group below depends on that
// order.
void nrs_typing_end() {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    o_chat_message_list& l = *list;
    if (l.is_mouse_pressed) {
        engine::tween_discard(l.message_move_tween);
        l.message_move_tween = slide_to(l, &o_chat_message_list::typing_avatar_offset,
                                        nrs_chat_get_last_group_of_messages_y() - l.avatar_size - 40, 1,
                                        engine::Ease::in_out_cubic);
    }
    // Once the typist's message is in the feed the last group is theirs and the avatar stays for
    // it. After a pause by a new typist the names differ, so the avatar fades with the row.
    if (last_group_character() != l.nrs_typing_character)
        slide_to(l, &o_chat_message_list::typing_avatar_alpha, 0, 0.4, engine::Ease::linear);
    slide_to(l, &o_chat_message_list::typing_alpha, 0, 0.4, engine::Ease::linear);
}

void nrs_typing_countdown() {
    o_chat_message_list* list = chat_message_list();
    if (!list || !list->is_typing || !list->typing_message || !typing_may_count())
        return;
    o_chat_message_list& l = *list;
    l.typing_duration -= 1;
    // Fractions are allowed: the typing ends on the first step that brings the value to 0 or
    // below.
    if (l.typing_duration > 0)
        return;
    const chat_message_record& r = *l.typing_message;
    if (!r.is_pause()) {
        // This border already includes the typing room, so the feed follows only the difference:
        // if 70 was reserved down to -470 and the message leaves the border at -510, it moves by
        // 40.
        const double old_bottom = l.bottom_border_begin;
        o_chat_message* pushed = chat_message_push(r);
        if (!is_hidden_typist(r.character))
            sound_message_receiving();
        if (pushed && pushed->type == chat_message_type_video && pushed->is_super_video) {
            l.alarm[o_chat_message_list::alarm_super_video] = 30;
            // The id is kept rather than the pointer, because the alarm fires 30 frames later and
            // the message may be gone by then.
            l.super_video_message = pushed->id();
        }
        chat_calc_border();
        chat_follow_new_content(l, old_bottom - l.bottom_border_begin);
        // Saved after the push, so that the save holds the message just shown.
        chat_save();
        chat_last_message_time_save(time_correct_get());
    } else {
        // Nothing was pushed, so the reserved room is returned and the list glides back to the
        // border. During a drag the glide is left out, as the scrolling ignores the finger while a
        // distant glide target is set.
        l.bottom_border_begin += l.nrs_typing_border_delta;
        l.bottom_border_end = l.bottom_border_begin - 500;
        if (!l.is_mouse_pressed)
            l.new_message_scroll = l.bottom_border_begin;
    }
    nrs_typing_end();
    l.is_typing = false;
    l.is_allow_to_push_message = true;
    typing_pause_arm();
}

// Besides adding the bubble, this sets off what hangs on the message: tutorial, send time, map
// action and rename.
o_chat_message* chat_message_push(const chat_message_record& r) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return nullptr;
    o_chat_message_list& l = *list;
    tutorial_chat_check(r);
    // Read before the push; afterwards the new message is the last one and the divider would no
    // longer be found on it.
    const bool split = divider_on_last_message(l);
    o_chat_message* message = nrs_chat_push_message(r, split);
    // The full id is stored first because the calls below take it from here.
    l.track_index = message_get_full_id(r);
    if (r.is_player)
        chat_message_time_set(l.track_index, time_correct_get());
    map_action_controller(l.current_tab_name, l.track_index);
    if (chat_jeremy_rename_is_trigger(l.current_tab_name, l.track_index))
        chat_jeremy_rename_effect_start(l);
    return message;
}

// Puts the row in its resting state for a chat where nobody has typed yet: avatar invisible and
// parked above the foot of the feed, with the placeholder picture when there is no group.
void nrs_typing_init() {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    o_chat_message_list& l = *list;
    const o_chat_message_group* last_group = nrs_last_group();
    l.nrs_typing_avatar = last_group ? last_group->avatar : chat_placeholder_avatar();
    l.nrs_typing_character = "";
    l.nrs_typing_is_group = last_group && last_group->is_group;
    l.nrs_typing_border_delta = 0;
    l.typing_avatar_alpha = 0;
    l.typing_avatar_offset = nrs_chat_get_last_group_of_messages_y() - l.avatar_size - 40;
}

namespace {

// Who is typing and how the typing row stands, as its step and its painting both read it; nullopt
// when no typing row shows.
struct typing_row {
    std::string character;
    bool hidden = false;
    bool narrator = false;
    bool flashback = false;
    double d = 0;
};

std::optional<typing_row> typing_row_now(const o_chat_message_list& l) {
    // Instant messages and group typing have no row at all, so both the step and the painting stop
    // here.
    if (debug_is_instant_messages || l.nrs_typing_is_group)
        return std::nullopt;
    // The stored message and not is_typing is read here, so the row keeps its look while it fades
    // out after the countdown.
    const chat_message_record* t = l.typing_message ? &*l.typing_message : nullptr;
    typing_row row;
    row.character = t ? t->character : l.nrs_typing_character;
    row.hidden = is_hidden_typist(row.character);
    row.narrator = is_narrator(row.character);
    row.flashback = t && t->is_memory;
    row.d = l.padding_between_different_characters * (row.flashback ? 1.7 : 1);
    const o_chat_message_group* last_group = nrs_last_group();
    // Once the player has written last and the row has faded fully, the old typist's avatar must
    // not linger below the answer.
    if (last_group && last_group->is_player && l.typing_alpha == 0)
        return std::nullopt;
    return row;
}

// The typing avatar's top left corner while it shows in the feed's band.
std::optional<chat_point> typing_avatar_place(const o_chat_message_list& l, const typing_row& row) {
    // avatar_y is empty until the first step has placed the avatar, so it can be neither painted
    // nor tapped before that.
    if (row.narrator || l.typing_avatar_alpha <= 0 || !l.avatar_y)
        return std::nullopt;
    const double ay = *l.avatar_y - (row.flashback ? 10 : 0);
    const double ax = row.flashback ? l.memory_padding_horizontal : l.padding_horizontal;
    // A partly covered avatar still counts: with a bar of 100 and a size of 80, a top at 20 is out
    // and one at 21 is in.
    if (ay + l.avatar_size <= l.bar_height || ay >= l.list_height)
        return std::nullopt;
    return chat_point{ax, ay};
}

}  // namespace

// Moves the avatar and takes its taps; the bubble needs no step of its own beyond the animation
// counter.
void nrs_typing_step(o_chat_message_list& l) {
    const std::optional<typing_row> row = typing_row_now(l);
    if (!row)
        return;
    // The counter runs from 0 downwards without a limit, which is why the painting takes absolute
    // values of what it derives from it.
    l.typing_animation_progress -= 0.5;
    const bool sliding = engine::tween_is_playing(l.message_move_tween);
    if (l.message_move_tween != engine::no_tween && !sliding)
        l.message_move_tween = engine::no_tween;
    if (row->narrator || l.typing_avatar_alpha <= 0)
        return;
    // The avatar eases toward the foot of the feed, or rides with the feed while a message slides in.
    double target = 0;
    if (sliding || last_group_character() != l.nrs_typing_character) {
        target = l.scroll_draw + l.typing_avatar_offset - (row->flashback ? 15 : 0);
    } else {
        // Uses the glide's goal when there is one, so the avatar heads for where the feed will
        // come to rest.
        target = l.list_height_copy - l.avatar_size - row->d + l.new_message_scroll.value_or(l.scroll_draw) -
                 l.bottom_border_begin;
        // Written back as an offset from the scroll, so a slide that starts next sets out from
        // this place.
        l.typing_avatar_offset = target - l.scroll_draw;
    }
    // The first placement is direct; afterwards half the gap closes each frame, so from 100
    // towards 140 it goes to 120, then 130.
    l.avatar_y = l.avatar_y ? *l.avatar_y + (target - *l.avatar_y) * 0.5 : target;
    if (const std::optional<chat_point> at = typing_avatar_place(l, *row))
        chat_avatar_tap(l, (*at)[0], (*at)[1], Value(row->character));
}

void nrs_typing_draw() {
    o_chat_message_list* list = chat_message_list();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!list || !gfx)
        return;
    o_chat_message_list& l = *list;
    const std::optional<typing_row> row = typing_row_now(l);
    if (!row)
        return;
    const std::string& character = row->character;
    const bool hidden = row->hidden;
    const bool narrator = row->narrator;
    const bool flashback = row->flashback;

    // One avatar with padding on both sides, so the row stands to the right of the picture.
    const double x = 2 * l.padding_horizontal + l.avatar_size;
    const double y = l.scroll_draw + l.typing_y + l.typing_rise;

    if (!narrator) {
        if (l.typing_avatar_alpha > 0) {
            if (const std::optional<chat_point> at = typing_avatar_place(l, *row)) {
                const double ax = (*at)[0];
                const double ay = (*at)[1];
                const engine::Colour blend =
                    chat_avatar_held(l, ax, ay) ? engine::make_colour_rgb(170, 170, 170) : engine::c_white;
                ui_draw_avatar(l.nrs_typing_avatar, 0, ax, ay, l.avatar_size, l.avatar_size, blend,
                               flashback ? color_current(color_chat_memory_bg) : color_current(color_chat_bg),
                               l.typing_avatar_alpha, true);
            }
            // A flashback shows the name only above a new sender, as a continuing group does not
            // need it again.
            if (flashback && last_group_character() != l.nrs_typing_character) {
                gfx->draw_set_font(chat_font_find(chat_font_label_semibold));
                gfx->draw_set_colour(engine::c_black);
                gfx->draw_set_alpha(l.typing_alpha);
                gfx->draw_set_halign(engine::HAlign::left);
                gfx->draw_set_valign(engine::VAlign::bottom);
                gfx->draw_text(x + l.memory_margin_h, y + 17, characters_get_name(character).value_or(""));
            }
        }

        if (!hidden) {
            if (!flashback) {
                // Squaring holds the bubble back at first: halfway through the fade it has a
                // quarter of its strength.
                const double a = l.typing_alpha * l.typing_alpha;
                if (a > 0) {
                    const double bx = std::round(x);
                    const double by = std::round(y);
                    chat_paint_outline_bubble(bx, by, 110, l.typing_height, l.radius,
                                              color_current(color_chat_msg_bg_bot), a);
                    gfx->draw_set_colour(engine::make_colour_rgb(128, 128, 128));
                    const double cx = bx + 55;
                    const double cy = by + l.typing_height / 2;
                    for (int i = -1; i <= 1; ++i) {
                        // A counter of 100 makes a full turn of 360 degrees and the absolute sine
                        // repeats after 50, so at 0.5 per frame a dot pulses every 100 frames.
                        // Neighbouring dots are 5 apart, or 18 degrees, which makes the pulse
                        // travel.
                        const double phase = std::fmod(l.typing_animation_progress + 5 * i, 100.0);
                        const double pulse =
                            std::clamp(std::abs(std::sin(3.6 * phase * M_PI / 180)), 0.1, 0.9);
                        gfx->draw_set_alpha(pulse * a);
                        gfx->draw_circle(cx + 20 * i, cy, 6.5, false);
                    }
                }
            } else {
                static const char* const dots[] = {".", "..", "..."};
                // Each entry stays for 10 counts, or 20 frames: counts 0 to 9.5 give one dot, 10
                // gives two, 20 three, and 30 starts over.
                const int entry =
                    static_cast<int>(std::floor(std::abs(l.typing_animation_progress / 10))) % 3;
                gfx->draw_set_font(chat_font_find(chat_font_italic));
                gfx->draw_set_colour(engine::make_colour_rgb(128, 128, 128));
                gfx->draw_set_alpha(l.typing_alpha * l.typing_alpha * l.typing_alpha);
                gfx->draw_set_halign(engine::HAlign::left);
                gfx->draw_set_valign(engine::VAlign::bottom);
                // The word hangs below the eased avatar and moves with it; before the avatar is
                // placed it falls back on the row's own height.
                const double base = l.avatar_y.value_or(y) + l.avatar_size + 12;
                gfx->draw_text(2 * l.padding_horizontal + l.avatar_size + 13, base,
                               typing_word() + dots[entry]);
            }
        }
    }
    // Restores the shared text and alpha settings that the branches above may have changed.
    gfx->draw_set_alpha(1);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
}

void o_ui_fast_message::on_step() {
    const o_menu_chat_list* chats = menu_chat_list();
    // The button goes with the chats list and debug mode, but the speed chosen last stays in force
    // while it is hidden.
    visible = chats && chats->visible && debug_is_debug_mode;
    if (visible) {
        engine::Input& in = engine::input();
        const engine::InputPoint at = in.gui();
        if (in.released() && at.x >= x && at.x <= x + chat_fast_button_width && at.y >= y &&
            at.y <= y + chat_fast_button_height) {
            // Steps through the three entries and wraps from the last to the first.
            message_speed_index = (message_speed_index + 1) % 3;
            // Uses up the release, so that the same tap does not also reach something under the
            // button.
            in.consume_release();
        }
    }
    const int speed = message_speed_range[message_speed_index];
    // Both flags are rewritten on each step from the chosen entry, so a value set elsewhere lasts
    // only until then and the two are never on together.
    debug_is_fast_messages = speed == 1;
    debug_is_instant_messages = speed == 2;
}

void o_ui_fast_message::on_draw_gui() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // A missing sprite leaves out just the background; the word is still painted and the button
    // still works.
    const engine::SpriteId sprite = gfx->sprite_find("s_debug_speed_button");
    if (gfx->sprite_exists(sprite))
        gfx->draw_sprite_stretched(sprite, 0, x, y, chat_fast_button_width, chat_fast_button_height);
    static const char* const words[] = {"normal", "fast", "instant"};
    gfx->draw_set_font(chat_font_find(chat_font_ui_medium));
    gfx->draw_set_colour(engine::make_colour_rgb(64, 64, 64));
    gfx->draw_set_alpha(1);
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    // The speed itself picks the word, so the entries of message_speed_range must stay within 0 to
    // 2.
    gfx->draw_text(x + chat_fast_button_width / 2, y + chat_fast_button_height / 2,
                   words[message_speed_range[message_speed_index]]);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
}

}  // namespace tolvane
