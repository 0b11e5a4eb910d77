/*
 * Runs the open chat from creation to clean-up and draws its header. Creation works out the sizes
 * first, because the scroll borders and the answer panel depend on them. Each step then goes from
 * scrolling through typing and the contact's online state to the header buttons and the taps on
 * the feed. The single o_chat_message_list instance holds the shared state; the free functions
 * look it up and do nothing, or return a neutral value, when no chat is open.
 */
#include "messenger/chat_screen.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/palette/palette.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_answers.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "messenger/feed_painting.h"
#include "messenger/photos.h"
#include "messenger/sent_message.h"
#include "messenger/typing.h"
#include "narrative/dialogue_controller.h"
#include "narrative/navigation.h"
#include "phone/calls.h"
#include "shell/header_buttons.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/sheets.h"
#include "shell/skip_time.h"
#include "shell/story_map_panel.h"
#include "shell/strips.h"

namespace tolvane {

namespace {

// Every control of the chat waits while an answer flies, the viewer shows, a transition runs or a
// pop-up, sheet or skip-time overlay is up.
bool chat_controls_available() {
    const engine::Runtime& rt = engine::runtime();
    if (const o_chat_answers* answers = chat_answers(); answers && answers->is_message_was_sended)
        return false;
    return !is_ui_photo_showed() && !is_ui_transition_in_progress() && !is_pop_up_showed() &&
           !rt.exists_kind<o_ui_modal_parent>() && !rt.exists_kind<o_ui_pop_up_window>() &&
           !rt.exists_kind<o_ui_skip_time>();
}

}  // namespace

// Null when no chat is open, so the result has to be tested before use.
o_chat_message_list* chat_message_list() {
    return engine::runtime().first<o_chat_message_list>();
}

// Both edges count as inside. The lower edge moves with list_height, so while a flashback is being
// typed the band reaches the bottom of the view.
bool o_chat_message_list::is_in_list_band(double gui_y) const {
    return gui_y >= bar_height + ui_banner_get_height() && gui_y <= list_height;
}

void o_chat_message_list::on_create() {
    y = 0;
    typing_alpha = 0;
    nrs_init();

    bar_height = 100 + screen_shift_top;
    // The copy keeps the resting height, since on_step can raise list_height to the full view and
    // needs a value to return to. With a view of 1136 and no bottom shift it is 891.
    list_height_copy = view_h - 245 - screen_shift_bottom;
    list_height = list_height_copy;
    message_max_width = 360 * scale_factor;
    answer_message_max_width = 400 * scale_factor;
    photo_width = 286 * scale_factor;
    group_message_width = 340 * scale_factor;
    // Two vertical margins and one line of text, the same sum as typing_height below.
    avatar_size = 2 * margin_v + chat_font_line_height(chat_font_message());
    // Needs list_height set above. The view height and the bottom shift cancel out, which leaves
    // 245 less the border on every screen size.
    answer_space_height = view_h - list_height - answer_space_border - screen_shift_bottom;
    typing_height = 2 * margin_v + chat_font_line_height(chat_font_message());

    // Comes after the sizes and before the scroll, which starts at the border computed here.
    // scroll and scroll_draw start equal, so the drawn position has nothing to catch up with.
    chat_calc_border();
    scroll = bottom_border_begin;
    scroll_draw = bottom_border_begin;

    engine::Runtime& rt = engine::runtime();
    rt.create<o_chat_answers>(0, list_height_copy, -8);
    // Only the id is kept; on_destroy uses it to remove the controller along with the screen.
    photo_controller = rt.create<o_ui_photo_controller>(0, 0, -7)->id();
    chat_jeremy_rename_effect_init(*this);
}

void o_chat_message_list::on_destroy() {
    log("chat screen closes", current_tab_name);
    chat_jeremy_rename_effect_end(*this);
    // The controller outlives the screen. A queue left filled would make chat_is_online report the
    // next opened chat as online.
    if (o_dialogue_controller* dc = dialogue_controller()) {
        dc->queue_of_messages.clear();
        dc->next_dialog_message = nullptr;
    }
    engine::Runtime& rt = engine::runtime();
    for (o_chat_answers* answers : rt.all<o_chat_answers>())
        rt.destroy(answers);
    rt.destroy(photo_controller);
    photo_clean_memory();
    ui_header_button_clean();
    // Dates that chat_save has not yet written are gone after this.
    map_of_chat_messages_time = Value::object();

    nrs_clean_memory();
    typing_message.reset();
    map_of_time_stamp = undefined;
    // The surface may already be gone, so it is looked up before it is freed; the handle is reset
    // either way.
    if (surface_memory != engine::no_asset) {
        if (engine::Graphics* gfx = engine::Graphics::find(); gfx && gfx->surface_exists(surface_memory))
            gfx->surface_free(surface_memory);
        surface_memory = engine::no_asset;
    }
    list_of_memory_bg.clear();
    list_of_memory_message_groups.clear();
}

void chat_scroll_update(o_chat_message_list& l, const chat_scroll_input& in) {
    scroll_physics_step(l, in);
}

// Call it after the borders have been recomputed, since the new target is bottom_border_begin.
// While the list is held it is not pulled away from the finger: the drag offset takes the change
// instead, if the scroll is below that border or the two borders coincide.
void chat_follow_new_content(o_chat_message_list& l, double change) {
    if (!l.is_mouse_pressed)
        l.new_message_scroll = l.bottom_border_begin;
    else if (l.scroll < l.bottom_border_begin || l.bottom_border_begin == l.top_border_begin)
        l.scroll_offset += change;
}

void o_chat_message_list::on_step() {
    if (!visible)
        return;
    // Taken once, so that scrolling and the header buttons follow the same answer within a step.
    const bool controls = chat_controls_available();
    engine::Input& in = engine::input();
    // The band test runs before list_height is chosen below, so it uses the height left by the
    // previous step.
    chat_scroll_update(*this, {controls, in.held(), in.pressed(), in.gui().y, is_in_list_band(in.gui().y)});

    // Runs before the height is chosen, so that a change it makes to is_typing counts in the same
    // step.
    nrs_typing_countdown();

    // Only a flashback being typed takes the whole screen: once it has landed the answer panel comes back
    // up, or the answers offered after it would wait out of sight and out of reach.
    list_height = is_typing && typing_message && typing_message->is_memory ? view_h : list_height_copy;

    if (!is_ui_transition_in_progress()) {
        // The shown state follows the real one only after a delay. The alarm is not restarted
        // while it counts, or a lasting difference would postpone it for ever; when the two states
        // agree again it is reset, so a short flicker does not reach the header.
        if (chat_is_online() != is_chat_online) {
            if (!alarm_is_counting(alarm_online))
                alarm[alarm_online] = online_status_changing_delay;
        } else {
            alarm[alarm_online] = 0;
        }
    }

    if (controls)
        ui_header_button_step(screen_shift_top);
    if (is_back_button_pressed())
        on_user_event(0);
    chat_jeremy_rename_effect_step(*this);
    // The effect's step can destroy this instance, and the two calls below still work on it.
    if (is_destroyed())
        return;
    nrs_typing_step(*this);
    chat_feed_taps_step(*this);
}

void o_chat_message_list::on_alarm(int index) {
    if (index == alarm_online) {
        // The state is read afresh, not flipped, so a change that was undone in the meantime has
        // no effect.
        is_chat_online = chat_is_online();
        log("chat online state", current_tab_name, is_chat_online);
        return;
    }
    if (index == alarm_super_video) {
        // The viewer opens the video it was armed for; gone or not a video, nothing opens.
        const auto* video = engine::runtime().find_as<o_chat_message>(super_video_message);
        // Cleared before the checks, so one arming serves one attempt whether or not a video
        // opens.
        super_video_message = engine::noone;
        if (!video || video->type != chat_message_type_video)
            return;
        // Width divided by the aspect ratio: 286 wide at a ratio of 0.5 gives a height of 572. The
        // position below subtracts this height and the two gaps from the group's y to reach the
        // picture's top edge.
        const double picture_h = photo_width / photo_get_aspect_ratio(video->text, true);
        const double at_x = 2 * padding_horizontal + avatar_size + photo_margin_h;
        const double at_y = scroll_draw + nrs_chat_get_last_group_of_messages_y() -
                            (padding_between_different_characters + padding_between_messages) - picture_h;
        ui_show_photo(video->text, true, true, at_x, at_y, video->id());
    }
}

// Event 0 is the one on_step raises for the back button; it leaves for the chat list. Event 1
// opens the info of the chat's characters.
void o_chat_message_list::on_user_event(int number) {
    if (number == 0)
        ui_universal_transition(1, Value("go_to_chat_list"));
    else if (number == 1)
        ui_link_info_create(chat_room_get_characters_value(current_tab_name));
}

void o_chat_message_list::on_draw() {
    draw_chat_message_list();
}

// The contact counts as online while something is happening or due in this chat: typing, a loading
// file, answers on offer, a message in flight or queued, a call or the map. The network plays no
// part here; the header checks that separately.
bool chat_is_online() {
    const o_chat_message_list* list = chat_message_list();
    if (!list)
        return false;
    if (list->is_typing || list->is_file_loading)
        return true;
    if (const o_chat_answers* answers = chat_answers();
        answers && answers->is_wait_answer && !answers->list_of_answers.empty())
        return true;
    const engine::Runtime& rt = engine::runtime();
    if (rt.exists_kind<o_chat_player_sended_message>())
        return true;
    if (const o_dialogue_controller* dc = dialogue_controller()) {
        if (dc->alarm_is_counting(o_dialogue_controller::alarm_gap) || dc->message_delay > 0 ||
            !dc->queue_of_messages.empty())
            return true;
        // The size is tested before the first element is read. A timer whose message belongs to
        // another chat does not count.
        if (dc->message_timer.size() > 0 && dc->message_timer[0] != noone &&
            dc->message_timer_pending_message.tab == list->current_tab_name)
            return true;
        // The test for an empty name keeps a chat without one from matching a reference whose tab
        // is empty too.
        if (dc->pending_plot_blocker_list_complete.tab == list->current_tab_name &&
            !list->current_tab_name.empty())
            return true;
    }
    return rt.exists_kind<o_ui_incoming_call>() || rt.exists_kind<o_ui_outcoming_call>() ||
           rt.exists_kind<o_ui_map>();
}

void chat_back_button_set_new_message_string() {
    o_chat_message_list* list = chat_message_list();
    if (!list || list->header_button_left == noone)
        return;
    // The header button calls take no owner, so they are run with the list as the current
    // instance; draw_chat_header does the same.
    engine::runtime().with_instance(list->id(), [&](engine::Instance&) {
        ui_header_button_set_label(list->header_button_left, Value("%chat_1_new_message%"));
    });
}

void o_chat_header::on_draw() {
    draw_chat_header(image_alpha);
}

// Sets alpha, alignment, colour and font as it goes, and at the end puts alpha back to 1 and the
// alignment to left and top, so that later drawing does not inherit the header's.
void draw_chat_header(double opacity) {
    o_chat_message_list* list = chat_message_list();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!list || !gfx)
        return;
    const double y = screen_shift_top + 44;
    gfx->draw_set_alpha(opacity);
    gfx->draw_set_colour(color_current(color_header_bg));
    gfx->draw_rectangle(0, 0, view_w, list->bar_height, false);

    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(color_current(color_header_text));
    gfx->draw_set_font(chat_font_find("f_sf_ui_text_medium_big"));
    // The start comes from the width of one string while the other is drawn, so the text does not
    // shift sideways as its letters change. In a view of 640 a width of 200 starts it at 220.
    if (const chat_rename_effect& e = list->rename_effect; e.is_glitch_running) {
        gfx->draw_set_halign(engine::HAlign::left);
        gfx->draw_text(view_w / 2.0 - gfx->string_width(e.jeremy_name_glitch_current) / 2, y,
                       e.jeremy_name_glitch);
        gfx->draw_set_halign(engine::HAlign::centre);
    } else {
        // Kept clear of the back label and the avatar, whose widths change with the language.
        const std::string name = chat_room_get_name(list->current_tab_name);
        const HeaderTitlePlace place =
            ui_header_title_place(gfx->string_width(name), ui_header_title_room(*list));
        gfx->draw_text_transformed(place.centre, y, name, place.scale, place.scale, 0);
    }

    // Uses the delayed state kept by on_step, and shows the contact as offline whenever the device
    // itself is.
    const bool online = list->is_chat_online && is_device_online();
    gfx->draw_set_font(chat_font_find("f_sf_ui_text_regular_mid"));
    gfx->draw_set_colour(color_current(color_header_sub_text));
    gfx->draw_text_transformed(view_w / 2.0, y + 30,
                               language_interface_get_string(online ? "%chat_online%" : "%chat_offline%"),
                               0.8, 0.8, 0);

    engine::runtime().with_instance(
        list->id(), [&](engine::Instance&) { ui_header_button_draw(screen_shift_top, 100, opacity); });

    if (debug_is_debug_mode) {
        gfx->draw_set_font(chat_font_find("f_mono"));
        gfx->draw_set_halign(engine::HAlign::left);
        gfx->draw_set_colour(color_current(color_header_text));
        const o_dialogue_controller* dc = dialogue_controller();
        gfx->draw_text(70, y, std::to_string(dc ? dc->current_player : 0) + ", " + list->current_tab_name);
    }
    gfx->draw_set_alpha(1);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
}

// Returns a copy, so a caller that keeps it does not see sizes changed later. Nothing is returned
// when no chat is open.
std::optional<chat_message_layout> chat_message_list_layout() {
    const o_chat_message_list* l = chat_message_list();
    if (!l)
        return std::nullopt;
    chat_message_layout layout;
    layout.margin_h = l->margin_h;
    layout.margin_v = l->margin_v;
    layout.photo_margin_h = l->photo_margin_h;
    layout.photo_margin_v = l->photo_margin_v;
    layout.file_margin_h = l->file_margin_h;
    layout.file_margin_v = l->file_margin_v;
    layout.memory_margin_h = l->memory_margin_h;
    layout.file_icon_size = l->file_icon_size;
    layout.message_max_width = l->message_max_width;
    layout.answer_message_max_width = l->answer_message_max_width;
    layout.photo_width = l->photo_width;
    layout.group_message_width = l->group_message_width;
    layout.memory_text_separate = l->memory_text_separate;
    layout.answer_space_height = l->answer_space_height;
    return layout;
}

// Keeps "no chat is open" apart from an open chat whose name is empty.
std::optional<std::string> chat_message_list_tab_name() {
    if (const o_chat_message_list* list = chat_message_list())
        return list->current_tab_name;
    return std::nullopt;
}

}  // namespace tolvane
