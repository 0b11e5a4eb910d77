/*
 * Holds the colours of both themes and rewrites the drawn ones when the theme changes. color_init
 * passes its records to color_set, which puts a pointer to each in list_of_colors. After that it
 * is enough to flip is_night_mode: color_control compares the flag with color_progress and, on a
 * difference, has color_merge recompute element 3 of the listed records. color_mix stands apart,
 * blending two engine colours without touching this shared state.
 */
#include "core/palette/palette.h"

#include <cmath>

#include "core/log.h"

namespace tolvane {

namespace {

// Returns one 8-bit channel, blended and shifted back into place. Blending the packed number
// instead would leak between channels: half of 0x010000 is 0x008000, turning a trace of blue into
// mid green. The result is not masked, so `amount` has to stay within 0..1 to keep it out of the
// neighbouring bits.
int merge_channel(int day, int night, int shift, double amount) {
    const int a = (day >> shift) & 0xFF;
    const int b = (night >> shift) & 0xFF;
    // 255 toward 0 at 0.25 gives 191.25, so 191; 0 toward 255 gives 63.75, so 64, where a plain
    // cast would cut it to 63.
    return static_cast<int>(std::lround(a + (b - a) * amount)) << shift;
}

}  // namespace

void color_init() {
    list_of_colors.clear();
    color_set(color_header_text, 16777215, 14803425);
    color_set(color_header_sub_text, 14013909, 10526880);
    // Equal day and night values hold a colour steady in both themes, since b - a is then 0 in
    // merge_channel.
    color_set(color_header_bg, 2171169, 2171169);
    color_set(color_bottom_bg, 16250871, 1907227);
    color_set(color_shadow_line, 16053492, 2960172);
    color_set(color_icons_active, 4473924, 16777215);
    color_set(color_icons, 16777215, 7895160);
    color_set(color_icons_text_active, 4473924, 16777215);
    color_set(color_icons_text, 8421504, 8026746);
    // Red sits in the low byte, so 255 is pure red, and 3408126 (0x3400FE) is red 254, green 0,
    // blue 52.
    color_set(color_new_messages_circle, 255, 3408126);
    color_set(color_header_button_active, 11184810, 6973030);
    color_set(color_header_button, 16777215, 14671839);
    color_set(color_chat_room_active, 15790320, 3749686);
    color_set(color_chat_room_online_icon_bg, 16777215, 1775897);
    // Status dots and keys by day are dark enough to read at 4.5:1 against the white behind them.
    color_set(color_chat_room_online_icon, 2654740, 6138438);
    color_set(color_chat_room_offline_icon, 7368816, 9211020);
    color_set(color_chat_room_new_message_icon, 4473924, 7895160);
    color_set(color_chat_room_new_message_text, 16777215, 2039069);
    color_set(color_chat_room_caption, 0, 14736862);
    color_set(color_chat_room_last_message, 8421504, 10656665);
    color_set(color_chat_info_name, 4473924, 14803425);
    color_set(color_chat_info_description, 9342606, 7895160);
    color_set(color_shop_header_bg, 16250871, 2039069);
    color_set(color_shop_header_shadow_line, 14342874, 2960172);
    color_set(color_shop_product_description, 6447714, 7895160);
    color_set(color_shop_product_bg_active, 16514043, 4210752);
    color_set(color_add_contact_number_bg, 15328484, 4671045);
    color_set(color_add_contact_number_bg_active, 13419716, 3092011);
    color_set(color_settings_button_text, 4210752, 14736862);
    color_set(color_login_button_bg, 15987699, 3749686);
    color_set(color_login_button_bg_active, 15132390, 2631720);
    color_set(color_login_welcome_back, 0, 16777215);
    color_set(color_login_name, 3552823, 16777215);
    color_set(color_login_bg, 16777215, 2105376);
    color_set(color_login_description, 3289650, 13158600);
    color_set(color_notification_bg, 16777215, 4605510);
    color_set(color_notification_text, 3157807, 16777215);  // #2F2F30
    color_set(color_modal_window_close, 13816013, 13816013);
    color_set(color_modal_window_bg, 16777215, 3552822);
    color_set(color_modal_window_main_text, 4473924, 14803425);
    color_set(color_modal_window_additional_text, 13816013, 13816013);
    color_set(color_collect_to_continue_banner_bg, 3750201, 3750201);
    color_set(color_banner_continue_story_bg, 0, 3750201);
    color_set(color_banner_continue_story_text, 16777215, 16777215);
    color_set(color_chat_description, 0, 16777215);
    color_set(color_chat_msg_bg_player, 15724527, 2500134);
    color_set(color_chat_msg_bg_bot, 14408667, 2960685);
    color_set(color_chat_msg_text_player, 2500134, 16448250);
    color_set(color_chat_msg_text_bot, 2500134, 16448250);
    color_set(color_chat_time, 8421504, 12632256);
    color_set(color_chat_bg, 16777215, 0);
    color_set(color_chat_bottom_bg, 15921906, 1710618);
    color_set(color_chat_bottom_bg_critical_choice, 2039583, 1710618);
    color_set(color_chat_choose_answer_bg, 16777215, 2960685);
    color_set(color_chat_choose_answer_text, 2631720, 16448250);
    color_set(color_chat_bottom_shadow_line, 11184810, 3487029);
    color_set(color_chat_memory_bg, 13355979, 14671839);
    color_set(color_chat_link, 11819540, 16755320);
    color_set(color_chat_reputation_green, 8145759, 10967672);
    color_set(color_chat_reputation_red, 4433878, 4433878);
    color_set(color_chat_reputation_gray, 4473924, 14803425);
    color_set(color_chat_relationship_plus, 8145759, 13145770);
    color_set(color_chat_relationship_minus, 1337750, 4433878);
    color_set(color_chat_status_text, 6579300, 10526880);
    is_night_mode = false;
    // Must match the day colours just set: a leftover 1 would make color_control return early at
    // the next switch to night.
    color_progress = 0;
}

// The list keeps the record's address, so the record must outlive it. A record registered while
// night is in force shows its day colour until the next switch.
void color_set(color_record& record, int day, int night) {
    record[3] = day;
    record[0] = day;
    record[1] = night;
    record[2] = 0;
    list_of_colors.push_back(&record);
}

// Starts from the stored day and night values, not from the current colour, so repeated merges
// gather no rounding error and 0 or 1 gives back the exact theme value.
void color_merge(color_record& record, double amount) {
    record[3] = merge_channel(record[0], record[1], 0, amount) |
                merge_channel(record[0], record[1], 8, amount) |
                merge_channel(record[0], record[1], 16, amount);
}

void color_control() {
    const int wanted = is_night_mode ? 1 : 0;
    if (color_progress == wanted)
        return;
    color_progress = wanted;
    // `wanted` is 0 or 1, so the theme changes in one step, with no blend in between.
    for (color_record* record : list_of_colors)
        color_merge(*record, wanted);
}

engine::Colour color_mix(engine::Colour from, engine::Colour to, double amount) {
    const auto channel = [amount](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * amount));
    };
    return engine::make_colour_rgb(channel(engine::colour_get_red(from), engine::colour_get_red(to)),
                                   channel(engine::colour_get_green(from), engine::colour_get_green(to)),
                                   channel(engine::colour_get_blue(from), engine::colour_get_blue(to)));
}

}  // namespace tolvane
