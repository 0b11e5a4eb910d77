// The day/night palette: every themed colour of the interface as a record of its day value, its night
// value and the value in force, and the switch that brings every record in line with `is_night_mode`.
//
// Colours are 24-bit integers with red in the low byte. Drawing reads only element 3 (the current
// colour). Nothing here is saved: the theme is derived again from the phone owner at every start.
#pragma once

#include <array>
#include <vector>

#include "core/globals.h"

namespace tolvane {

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

// Fills and registers the 63 records in their order (afresh, so a second call leaves no duplicates),
// then turns night mode off; every current colour is then its day colour.
void color_init();
// Sets the current and the day colour to `day`, the night colour to `night`, and registers the record.
void color_set(color_record& record, int day, int night);
// The current colour becomes the channel-by-channel mix of day and night by `amount` (0 day, 1 night).
void color_merge(color_record& record, double amount);
// When the theme asked for differs from the one in force, switches every record to it; else one test.
void color_control();

}  // namespace tolvane
