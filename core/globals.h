// The globals of the core subsystem: debug mode, the theme switch and the palette's colours, the music
// voice, the network flags, the seven real-time timers, the event being delivered, the adaptive view
// and the player's economy.
// Each is a plain variable of the game's one frame loop; what sets it is said beside it.
//
// The sound table and the text-mesh cache stay with the types of their rows (core/audio/sound_table.h,
// core/draw/text_mesh.h); they are filled afresh at every start.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

// Debug mode: the log writes and the debug tools show only while it is on. Off at every start and
// never saved.
inline bool debug_is_debug_mode = false;

// The palette (core/palette): true for the night theme (owner 1's phone), and the theme the current
// colours were last set for, 0 day, 1 night.
inline bool is_night_mode = false;
inline int color_progress = 0;

// [0] day colour, [1] night colour, [2] spare (0, never read), [3] current colour.
using color_record = std::array<int, 4>;

// Every record in registration order, for color_control to walk.
inline std::vector<color_record*> list_of_colors;

// Plain colours that do not change with the theme.
inline int color_light_fang = 9598824;
inline int color_white = 16777215;
inline int color_gray = 8421504;
inline int color_red = 4804542;

// The themed records, filled by color_init.
inline color_record color_header_text{};
inline color_record color_header_sub_text{};
inline color_record color_header_bg{};
inline color_record color_bottom_bg{};
inline color_record color_shadow_line{};
inline color_record color_icons_active{};
inline color_record color_icons{};
inline color_record color_icons_text_active{};
inline color_record color_icons_text{};
inline color_record color_new_messages_circle{};
inline color_record color_header_button_active{};
inline color_record color_header_button{};
inline color_record color_chat_room_active{};
inline color_record color_chat_room_online_icon_bg{};
inline color_record color_chat_room_online_icon{};
inline color_record color_chat_room_offline_icon{};
inline color_record color_chat_room_new_message_icon{};
inline color_record color_chat_room_new_message_text{};
inline color_record color_chat_room_caption{};
inline color_record color_chat_room_last_message{};
inline color_record color_chat_info_name{};
inline color_record color_chat_info_description{};
inline color_record color_shop_header_bg{};
inline color_record color_shop_header_shadow_line{};
inline color_record color_shop_product_description{};
inline color_record color_shop_product_bg_active{};
inline color_record color_add_contact_number_bg{};
inline color_record color_add_contact_number_bg_active{};
inline color_record color_settings_button_text{};
inline color_record color_login_button_bg{};
inline color_record color_login_button_bg_active{};
inline color_record color_login_welcome_back{};
inline color_record color_login_name{};
inline color_record color_login_bg{};
inline color_record color_login_description{};
inline color_record color_notification_bg{};
inline color_record color_notification_text{};
inline color_record color_modal_window_close{};
inline color_record color_modal_window_bg{};
inline color_record color_modal_window_main_text{};
inline color_record color_modal_window_additional_text{};
inline color_record color_collect_to_continue_banner_bg{};
inline color_record color_banner_continue_story_bg{};
inline color_record color_banner_continue_story_text{};
inline color_record color_chat_description{};
inline color_record color_chat_msg_bg_player{};
inline color_record color_chat_msg_bg_bot{};
inline color_record color_chat_msg_text_player{};
inline color_record color_chat_msg_text_bot{};
inline color_record color_chat_time{};
inline color_record color_chat_bg{};
inline color_record color_chat_bottom_bg{};
inline color_record color_chat_bottom_bg_critical_choice{};
inline color_record color_chat_choose_answer_bg{};
inline color_record color_chat_choose_answer_text{};
inline color_record color_chat_bottom_shadow_line{};
inline color_record color_chat_memory_bg{};
inline color_record color_chat_link{};
inline color_record color_chat_reputation_green{};
inline color_record color_chat_reputation_red{};
inline color_record color_chat_reputation_gray{};
inline color_record color_chat_relationship_plus{};
inline color_record color_chat_relationship_minus{};
// Grey status lines: delivery, the answer panel's waits and goals.
inline color_record color_chat_status_text{};

// The music (core/audio/music.h): the playing music voice (an engine::SoundId), engine::no_sound when
// there is none; true while the music is faded out (and from its start until its first fade-in). The
// header stays free of the audio layer: no_sound is noone (globals.cpp checks both).
inline std::int64_t current_music_play_index = engine::noone;
inline bool current_music_is_paused = false;

// The network status (core/network/online_status.h). Lenient: on as soon as a poll sees the network,
// off only when the drop countdown ends without one.
inline bool is_network_connected = false;
// Strict: the state the last poll found.
inline bool is_online_strict = false;
// The same as is_online_strict; read by the clock's debug panel.
inline bool is_online = false;

// The expiries of the seven timers (core/clock/timers.h), noone for none.
inline double live_timer = engine::noone;
inline double endless_live_timer = engine::noone;
inline double reward_cooldown_timer = engine::noone;
inline double live_ads_cooldown_timer = engine::noone;
inline double special_offer_cooldown_timer = engine::noone;
inline double camera_ads_cooldown_timer = engine::noone;
inline double promo_shop_timer = engine::noone;

// The event bus (core/event_bus/pub_sub.h): the event being delivered and its values (Values,
// core/values.h); undefined outside a delivery.
extern nlohmann::json pub_sub_event;
extern nlohmann::json pub_sub_vars;

// The adaptive view (core/view/adaptive_view.h): what every screen lays itself out from. Read-only
// after adaptive_view_init.
inline double screen_ratio = 0.56;
inline double scale_factor = 1;
inline int view_w = 640;
inline int view_h = 1142;
inline int app_surface_width = 640;
inline int app_surface_height = 1142;
inline double view_scale_ratio = 1;
// The camera of view 0: the runtime has one view, so this is its number.
inline int main_view = 0;
inline double screen_shift_top = 42;
inline double screen_shift_bottom = 0;

// The player (core/player/player.h): each saved one mirrors a key of the save file "player".
inline constexpr double player_default_coins = 30;
inline constexpr double player_default_lives = 5;
inline constexpr int player_booster_count = 3;

inline double player_coins = player_default_coins;
inline double player_coins_deffered = 0;  // held back from the tab bar's counter, never saved
inline double player_lives = player_default_lives;
inline bool player_is_endless_lives = false;
inline double player_endless_lives_duration = 0;  // seconds
inline std::array<double, player_booster_count> player_boosters{0, 0, 0};
inline std::array<bool, player_booster_count> player_is_booster_unlocked{false, false, false};

// Puts every global above back to its value at program start, for a restart of the game.
void core_globals_reset();

}  // namespace tolvane
