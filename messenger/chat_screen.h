// The open chat: the message list with its feed, layout constants, scroll physics and typing state,
// and its header (name, online line, header buttons). At most one chat screen exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "messenger/messenger_globals.h"
#include "messenger/rename_glitch.h"
#include "messenger/scroll_physics.h"
#include "narrative/chat_message.h"

namespace tolvane {

// A band entry of the flashback layer painted this frame.
struct chat_memory_bg_entry {
    bool is_begin = true;  // "memory_begin", else "memory_end"
    double y = 0;
    double extra = 0;
};

// A group laid out in this frame's normal pass: its id, its top and its height.
struct chat_memory_group_entry {
    engine::InstanceId group = engine::noone;
    double y = 0;
    double height = 0;
};

class o_chat_message_list : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_draw() override;
    void on_alarm(int index) override;
    void on_user_event(int number) override;

    static constexpr int alarm_online = 0;
    static constexpr int alarm_super_video = 1;

    std::string current_tab_name;
    double track_index = 0;
    // The chat's saved message list as it was when the chat opened (the screen's own copy).
    Value list_of_saved_choices = undefined;
    // Send date-times of the player's messages by the text of their full id.
    Value map_of_chat_messages_time = Value::object();
    bool is_mouse_pressed = false;
    bool is_scroll_blocked = false;
    bool is_file_loading = false;
    bool is_chat_online = false;
    double online_status_changing_delay = 130;
    engine::InstanceId photo_controller = engine::noone;
    int header_button_left = noone;
    int header_button_right = noone;
    engine::TweenId tween_alpha = engine::no_tween;

    // Scrolling: `scroll` is the target screen y of the feed's top, `scroll_draw` the painted one.
    double scroll = 0;
    double scroll_draw = 0;
    double scroll_offset = 0;
    double scroll_velocity = 0;
    double scroll_velocity_ratio = 1.2;
    std::optional<double> new_message_scroll;
    double top_border_begin = 0;
    double top_border_end = 0;
    double bottom_border_begin = 0;
    double bottom_border_end = 0;

    // Layout constants, view pixels (set at creation from the view globals).
    double bar_height = 0;
    double list_height_copy = 0;
    double list_height = 0;
    double radius = 75;
    double margin_v = 15;
    double margin_h = 24;
    double photo_margin_v = 5;
    double photo_margin_h = 5;
    double file_margin_v = 20;
    double file_margin_h = 25;
    double file_icon_size = 75;
    double padding_horizontal = 25;
    double padding_between_messages = 14;
    double padding_between_different_characters = 40;
    double message_max_width = 360;
    double answer_message_max_width = 400;
    double photo_width = 286;
    double avatar_size = 0;
    double group_message_width = 340;
    double answer_space_border = 0;
    double answer_space_height = 245;
    double time_stamp_height = 50;
    double memory_padding_prev_v = 200;
    double memory_padding_next_v = 150;
    double memory_padding_horizontal = 25;
    double memory_margin_h = 11;
    double memory_text_separate = -1;

    // The id of the message after which the new-messages divider stands, or noone.
    double last_message_stamp = noone;
    // The chat's date dividers: {end id text: [begin id text, date-time]}, or undefined.
    Value map_of_time_stamp = undefined;

    // Painting state of the current frame and the flashback canvas.
    std::vector<chat_memory_bg_entry> list_of_memory_bg;
    std::vector<chat_memory_group_entry> list_of_memory_message_groups;
    engine::SurfaceId surface_memory = engine::no_asset;

    // The feed's sender groups, oldest first (feed_model.h).
    std::vector<engine::InstanceId> nrs_list_of_group_messages;

    // Typing (typing.h). `typing_message` is the record being typed, and after the typing the last
    // typed one (its sender and flashback flag keep steering the painting); the feed holds its own
    // copy once it is pushed.
    bool is_typing = false;
    bool is_allow_to_push_message = true;
    std::optional<chat_message_record> typing_message;
    double typing_duration = 0;
    double typing_y = 0;
    double typing_height = 0;
    double typing_animation_progress = 0;
    int nrs_typing_avatar = noone;
    std::string nrs_typing_character;
    bool nrs_typing_is_group = false;
    double nrs_typing_border_delta = 0;
    double typing_alpha = 0;
    double typing_rise = 0;
    double typing_avatar_offset = 0;
    double typing_avatar_alpha = 0;
    // Painted y of the sliding avatar; nothing until it is first placed.
    std::optional<double> avatar_y;
    engine::TweenId message_move_tween = engine::no_tween;
    // The super video that alarm 1 opens.
    engine::InstanceId super_video_message = engine::noone;
    chat_rename_effect rename_effect;

    // The band where a finger scrolls the list: full width, from below the header and its strips to
    // the list's bottom.
    bool is_in_list_band(double gui_y) const;
};

class o_chat_header : public engine::Instance {
  public:
    void on_draw() override;
    std::string tab;
    engine::TweenId tween_alpha = engine::no_tween;
};

// The open chat's message list; nullptr when no chat is open.
o_chat_message_list* chat_message_list();

// Whether the chat partner counts as online now (typing, an answer awaited, a pause or queue of the
// story, a flight, a call or the map, a real-time wait or list blocker of this chat).
bool chat_is_online();
// The back button shows that a message arrived in another chat.
void chat_back_button_set_new_message_string();
void draw_chat_header(double opacity);

// Steps 5 to 11 of the chat screen's step: drag with rubber band, fling, spring back, glide, clamp,
// and the painted position following.
void chat_scroll_update(o_chat_message_list& list, const chat_scroll_input& input);
// After new content moved the bottom border by `change` (old minus new bottom_border_begin): glide to
// the new bottom, or keep a holding finger's feed where it is.
void chat_follow_new_content(o_chat_message_list& list, double change);

// The layout of the open chat's message list; nothing when no chat is open.
std::optional<chat_message_layout> chat_message_list_layout();
// The tab of the open chat; nothing when no chat is open.
std::optional<std::string> chat_message_list_tab_name();

}  // namespace tolvane
