/*
 * Turns catalogue entries into reads and writes of the file store. A read takes its default from
 * the caller or from save_key_default, then goes to a top-level value or a nested one depending on
 * whether the key has a parent. save_key_set makes the same choice, so a value is read back from
 * where it was written. game_statistic_level_key serves the per-level keys, which are made at run
 * time and so are not in the list of save_keys_all.
 */
#include "core/save_files.h"

#include "core/file_store.h"

namespace tolvane {
namespace {

// A message_ref counts as a list because it is stored as a pair, as its default ["",-4] shows.
bool read_as_list(const SaveKey& key) {
    return key.type == SaveType::array || key.type == SaveType::message_ref;
}

}  // namespace

Value save_key_default(const SaveKey& key) {
    // Recognised by address, not by name, so callers must pass the catalogue object itself; a copy
    // of the key would miss this branch. The default is built here as 90 zeros instead of being
    // spelt out as JSON text. The parentheses matter: braces would make a list of the two values.
    if (&key == &save_key_levels_new_label)
        return Value::array_t(levels_new_label_count, Value(0));
    // Empty text is not valid JSON, so it has to be caught before the parse.
    if (key.default_json.empty())
        return undefined;
    // The text must be complete JSON, which is why a text default carries its own quotes: "30"
    // parses to a number, while the default of need_to_call_number includes the quotes around
    // noone.
    return Value::parse(key.default_json);
}

Value save_key_get(const SaveKey& key) {
    return save_key_get(key, save_key_default(key));
}

// The given default replaces the catalogue's, which is not consulted. This lets a reader pass -1
// for is_gdpr_allowed, whose catalogue default is false, and so tell a missing answer from a
// refusal.
Value save_key_get(const SaveKey& key, const Value& default_value) {
    if (key.parent.empty())
        return file_get_value(key.file, key.key, default_value, read_as_list(key));
    // The path has exactly two steps, for example ["levels_lock", "stars_goal"]; deeper values
    // cannot be described by a SaveKey.
    return file_get_nested_value(key.file, Value::array({key.parent, key.key}), default_value,
                                 read_as_list(key));
}

Value save_key_set(const SaveKey& key, const Value& value) {
    // This test must stay the same as the one in save_key_get, or a nested key would be written to
    // one place and looked up in another.
    if (key.parent.empty())
        return file_set_value(key.file, key.key, value);
    return file_set_nested_value(key.file, Value::array({key.parent, key.key}), value);
}

// The dot keeps pairs apart: 1 and 12 give "1.12", 11 and 2 give "11.2", where bare digits would
// give "112" for both. The key has to remain text, since "1.1" and "1.10" are different levels but
// equal as numbers.
std::string game_statistic_level_key(int level, int sub_level) {
    return std::to_string(level) + "." + std::to_string(sub_level);
}

const std::vector<const SaveKey*>& save_keys_all() {
    // Built once, on the first call. It holds pointers, not copies, so the address test in
    // save_key_default still works for keys taken from here. The list is kept by hand: a key added
    // to the header is missing here until it is entered too.
    static const std::vector<const SaveKey*> keys = {&save_key_plot,
                                                     &save_key_levels,
                                                     &save_key_plotkeys,
                                                     &save_key_reputation,
                                                     &save_key_pending_chat,
                                                     &save_key_message_timer,
                                                     &save_key_message_timer_pending_message,
                                                     &save_key_need_to_call_number,
                                                     &save_key_need_to_call_next_topic,
                                                     &save_key_current_player,
                                                     &save_key_is_need_change_player,
                                                     &save_key_is_unknown_changed_name,
                                                     &save_key_live_timer,
                                                     &save_key_endless_live_timer,
                                                     &save_key_reward_cooldown_timer,
                                                     &save_key_live_ads_cooldown_timer,
                                                     &save_key_special_offer_cooldown_timer,
                                                     &save_key_camera_ads_cooldown_timer,
                                                     &save_key_promo_shop_timer,
                                                     &save_key_unlocked_level_group,
                                                     &save_key_is_group_hacked,
                                                     &save_key_pending_claim,
                                                     &save_key_stars_collected_last_group,
                                                     &save_key_stars_goal,
                                                     &save_key_stars_collected,
                                                     &save_key_plot_blocker_stars,
                                                     &save_key_plot_blocker_list_complete,
                                                     &save_key_opened_map,
                                                     &save_key_finished_action_index,
                                                     &save_key_language,
                                                     &save_key_sound,
                                                     &save_key_vibration,
                                                     &save_key_is_gdpr_allowed,
                                                     &save_key_is_user_canceled_login,
                                                     &save_key_player_coins,
                                                     &save_key_player_lives,
                                                     &save_key_player_is_endless_lives,
                                                     &save_key_player_endless_lives_duration,
                                                     &save_key_player_boosters,
                                                     &save_key_player_is_booster_unlocked,
                                                     &save_key_is_review_was_made,
                                                     &save_key_first_install_build_date,
                                                     &save_key_interface_tutorial,
                                                     &save_key_pacman_continue_show_count,
                                                     &save_key_add_character_active_encounter_index,
                                                     &save_key_first_laucnh_date,
                                                     &save_key_play_time_seconds,
                                                     &save_key_is_end_game,
                                                     &save_key_notification_dialog,
                                                     &save_key_notification_dialog_request,
                                                     &save_key_notification_give_coins,
                                                     &save_key_notification_new_message,
                                                     &save_key_special_offer_number,
                                                     &save_key_promo_shop_enabled,
                                                     &save_key_levels_new_label,
                                                     &save_key_current_music};
    // The vector is static, so the reference stays valid after the call.
    return keys;
}

}  // namespace tolvane
