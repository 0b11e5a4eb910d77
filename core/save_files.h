// The catalogue of the save files: their names, which files the restart deletes and the cloud snapshot
// carries, and every key with its type and the default its readers pass.
//
// The names, keys and defaults are the saved format: changing one loses players' progress. Keys whose
// inner structure belongs to another subsystem are listed by their top-level shape. Nested keys (the
// "levels_lock" and "map" objects of the main save) carry their parent. Where two readers pass
// different defaults, `default_json` is the common one and the other is named beside it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"

namespace tolvane {

inline constexpr std::string_view save_file_main = "chat.kestel_save";
inline constexpr std::string_view save_file_settings = "settings";
inline constexpr std::string_view save_file_player = "player";
inline constexpr std::string_view save_file_tutorial = "tutorial";
inline constexpr std::string_view save_file_game_statistic = "game_statistic";
inline constexpr std::string_view save_file_notification = "notification";
inline constexpr std::string_view save_file_special = "special";
inline constexpr std::string_view save_file_levels_new_label = "levels_new_label";
inline constexpr std::string_view save_file_music = "music";

inline constexpr std::array<std::string_view, 9> save_files_all = {
    save_file_main,     save_file_settings,         save_file_player,
    save_file_tutorial, save_file_game_statistic,   save_file_notification,
    save_file_special,  save_file_levels_new_label, save_file_music};

// Deleted by the settings tab's restart, in this order; "player" is kept and partly rewritten.
inline constexpr std::array<std::string_view, 8> save_files_deleted_by_restart = {
    save_file_main,    save_file_tutorial,     save_file_settings,         save_file_game_statistic,
    save_file_special, save_file_notification, save_file_levels_new_label, save_file_music};

// Carried by the cloud snapshot, in this order; "tutorial" stays on the device.
inline constexpr std::array<std::string_view, 8> save_files_in_cloud_snapshot = {
    save_file_main,     save_file_game_statistic, save_file_notification,     save_file_special,
    save_file_settings, save_file_player,         save_file_levels_new_label, save_file_music};

// Read-only data beside the saves.
inline constexpr std::string_view data_file_plot_project = "plot/kestel.quelt";
inline constexpr std::string_view data_file_plot_keys = "plot/PlotKeys.plotkeys";
inline constexpr std::string_view data_file_animations = "animations.json";
inline constexpr std::string_view data_folder_vertex_text = "vertex_text";
inline constexpr std::string_view data_file_vertex_text_widths = "vertex_text/buffer_text_params.json";
inline constexpr double vertex_text_default_width = 90;

enum class SaveType { number, boolean, text, array, object, date_time, message_ref };

struct SaveKey {
    std::string_view file;
    std::string_view parent;  // "" for a top-level key
    std::string_view key;
    SaveType type;
    std::string_view default_json;  // the readers' default, as JSON ("" when there is none: absent)
};

// The default of a key as a value (undefined for keys read with undefined or without a default).
Value save_key_default(const SaveKey& key);
// Reads a key with its catalogue default (through the file store; list-typed keys come back as arrays).
Value save_key_get(const SaveKey& key);
Value save_key_get(const SaveKey& key, const Value& default_value);
// Writes a key through the file store and returns the value.
Value save_key_set(const SaveKey& key, const Value& value);

// The main save, "chat.kestel_save".
inline constexpr SaveKey save_key_plot{save_file_main, "", "plot", SaveType::array, ""};
inline constexpr SaveKey save_key_levels{save_file_main, "", "levels", SaveType::object, ""};
inline constexpr SaveKey save_key_plotkeys{save_file_main, "", "plotkeys", SaveType::object, ""};
inline constexpr SaveKey save_key_reputation{save_file_main, "", "reputation", SaveType::object, ""};
inline constexpr SaveKey save_key_pending_chat{save_file_main, "", "pending_chat", SaveType::message_ref,
                                               R"(["",-4])"};
inline constexpr SaveKey save_key_message_timer{save_file_main, "", "message_timer", SaveType::array,
                                                "[-4,-4]"};
inline constexpr SaveKey save_key_message_timer_pending_message{
    save_file_main, "", "message_timer_pending_message", SaveType::message_ref, R"(["",-4])"};
inline constexpr SaveKey save_key_need_to_call_number{save_file_main, "", "need_to_call_number",
                                                      SaveType::text, R"("noone")"};
inline constexpr SaveKey save_key_need_to_call_next_topic{save_file_main, "", "need_to_call_next_topic",
                                                          SaveType::message_ref, R"(["",-4])"};
inline constexpr SaveKey save_key_current_player{save_file_main, "", "current_player", SaveType::number, "2"};
inline constexpr SaveKey save_key_is_need_change_player{save_file_main, "", "is_need_change_player",
                                                        SaveType::number, "0"};
inline constexpr SaveKey save_key_is_unknown_changed_name{save_file_main, "", "is_unknown_changed_name",
                                                          SaveType::boolean, "false"};
inline constexpr SaveKey save_key_live_timer{save_file_main, "", "live_timer", SaveType::date_time, "-4"};
inline constexpr SaveKey save_key_endless_live_timer{save_file_main, "", "endless_live_timer",
                                                     SaveType::date_time, "-4"};
inline constexpr SaveKey save_key_reward_cooldown_timer{save_file_main, "", "reward_cooldown_timer",
                                                        SaveType::date_time, "-4"};
inline constexpr SaveKey save_key_live_ads_cooldown_timer{save_file_main, "", "live_ads_cooldown_timer",
                                                          SaveType::date_time, "-4"};
inline constexpr SaveKey save_key_special_offer_cooldown_timer{
    save_file_main, "", "special_offer_cooldown_timer", SaveType::date_time, "-4"};
inline constexpr SaveKey save_key_camera_ads_cooldown_timer{save_file_main, "", "camera_ads_cooldown_timer",
                                                            SaveType::date_time, "-4"};
inline constexpr SaveKey save_key_promo_shop_timer{save_file_main, "", "promo_shop_timer",
                                                   SaveType::date_time, "-4"};
// Under "levels_lock".
inline constexpr SaveKey save_key_unlocked_level_group{save_file_main, "levels_lock", "unlocked_level_group",
                                                       SaveType::number, "0"};
inline constexpr SaveKey save_key_is_group_hacked{save_file_main, "levels_lock", "is_group_hacked",
                                                  SaveType::boolean, "false"};
inline constexpr SaveKey save_key_stars_collected_last_group{
    save_file_main, "levels_lock", "stars_collected_last_group", SaveType::number, "0"};
inline constexpr SaveKey save_key_stars_goal{save_file_main, "levels_lock", "stars_goal", SaveType::number,
                                             "0"};
inline constexpr SaveKey save_key_stars_collected{save_file_main, "levels_lock", "stars_collected",
                                                  SaveType::number, "0"};
inline constexpr SaveKey save_key_plot_blocker_stars{save_file_main, "levels_lock", "plot_blocker_stars",
                                                     SaveType::message_ref, R"(["",-4])"};
inline constexpr SaveKey save_key_plot_blocker_list_complete{
    save_file_main, "levels_lock", "plot_blocker_list_complete", SaveType::message_ref, R"(["",-4])"};
// A won level's reward not yet claimed, [list, slot, coins]; -4 for none.
inline constexpr SaveKey save_key_pending_claim{save_file_main, "levels_lock", "pending_claim", SaveType::array,
                                                "-4"};
// Under "map". "opened_map" is text, or null when no map is open (read with undefined).
inline constexpr SaveKey save_key_opened_map{save_file_main, "map", "opened_map", SaveType::text, "null"};
inline constexpr SaveKey save_key_finished_action_index{save_file_main, "map", "finished_action_index",
                                                        SaveType::number, "-1"};

// "settings". "is_gdpr_allowed" is read with false when the adverts start and with -1 before an advert,
// to tell whether the consent window was ever answered.
inline constexpr SaveKey save_key_language{save_file_settings, "", "language", SaveType::number, "0"};
inline constexpr SaveKey save_key_sound{save_file_settings, "", "sound", SaveType::number, "1"};
inline constexpr SaveKey save_key_vibration{save_file_settings, "", "vibration", SaveType::number, "1"};
inline constexpr SaveKey save_key_is_gdpr_allowed{save_file_settings, "", "is_gdpr_allowed",
                                                  SaveType::boolean, "false"};
inline constexpr double is_gdpr_allowed_unanswered = -1;
inline constexpr SaveKey save_key_is_user_canceled_login{save_file_settings, "", "is_user_canceled_login",
                                                         SaveType::boolean, "false"};

// "player".
inline constexpr SaveKey save_key_player_coins{save_file_player, "", "player_coins", SaveType::number, "30"};
inline constexpr SaveKey save_key_player_lives{save_file_player, "", "player_lives", SaveType::number, "5"};
inline constexpr SaveKey save_key_player_is_endless_lives{save_file_player, "", "player_is_endless_lives",
                                                          SaveType::boolean, "false"};
inline constexpr SaveKey save_key_player_endless_lives_duration{
    save_file_player, "", "player_endless_lives_duration", SaveType::number, "0"};
inline constexpr SaveKey save_key_player_boosters{save_file_player, "", "player_boosters", SaveType::array,
                                                  "[0,0,0]"};
inline constexpr SaveKey save_key_player_is_booster_unlocked{
    save_file_player, "", "player_is_booster_unlocked", SaveType::array, "[false,false,false]"};
inline constexpr SaveKey save_key_is_review_was_made{save_file_player, "", "is_review_was_made",
                                                     SaveType::boolean, "false"};
inline constexpr SaveKey save_key_first_install_build_date{save_file_player, "", "first_install_build_date",
                                                           SaveType::date_time, "null"};
// The build's date-time (22 July 2023, 11:35:31) stored on a first launch.
inline constexpr double first_install_build_date_value = 45129.483006009876;

// "tutorial". "interface_tutorial" is read and written as the one-step path ["interface_tutorial"].
inline constexpr SaveKey save_key_interface_tutorial{save_file_tutorial, "", "interface_tutorial",
                                                     SaveType::number, "-4"};
// Under "tutorial": step number as text, "0" to "34" -> true; steps never shown are absent (false).
inline constexpr std::string_view save_parent_tutorial_steps = "tutorial";
inline constexpr int puzzle_tutorial_step_count = 35;
inline constexpr SaveKey save_key_pacman_continue_show_count{
    save_file_tutorial, "", "pacman_continue_show_count", SaveType::number, "0"};
inline constexpr SaveKey save_key_add_character_active_encounter_index{
    save_file_tutorial, "", "add_character_active_encounter_index", SaveType::number, "-4"};

// "game_statistic". "first_laucnh_date" (spelt so in the saves) is read with -1 to test whether it is
// set, and with the current local date-time as the value to use until it is.
inline constexpr SaveKey save_key_first_laucnh_date{save_file_game_statistic, "", "first_laucnh_date",
                                                    SaveType::date_time, "-1"};
inline constexpr SaveKey save_key_play_time_seconds{save_file_game_statistic, "", "play_time_seconds",
                                                    SaveType::number, "0"};
inline constexpr SaveKey save_key_is_end_game{save_file_game_statistic, "", "is_end_game", SaveType::boolean,
                                              "false"};
// Per-level puzzle statistics: the key is level "." sub-level (12.2), the value four numbers.
std::string game_statistic_level_key(int level, int sub_level);
inline constexpr std::string_view game_statistic_level_default = "[0,0,0,0]";

// "notification".
inline constexpr SaveKey save_key_notification_dialog{save_file_notification, "", "notification_dialog",
                                                      SaveType::number, "-1"};
inline constexpr SaveKey save_key_notification_dialog_request{
    save_file_notification, "", "notification_dialog_request", SaveType::number, "-1"};
inline constexpr SaveKey save_key_notification_give_coins{
    save_file_notification, "", "notification_give_coins", SaveType::boolean, "false"};
inline constexpr SaveKey save_key_notification_new_message{save_file_notification, "",
                                                           "notification_new_message", SaveType::number, "0"};

// "special".
inline constexpr SaveKey save_key_special_offer_number{save_file_special, "", "special_offer_number",
                                                       SaveType::number, "-4"};
inline constexpr SaveKey save_key_promo_shop_enabled{save_file_special, "", "promo_shop_enabled",
                                                     SaveType::number, "-4"};

// "levels_new_label": one array of 90 entries (level list x 6 + level), default 90 zeros.
inline constexpr SaveKey save_key_levels_new_label{save_file_levels_new_label, "", "levels_new_label",
                                                   SaveType::array, ""};
inline constexpr int levels_new_label_count = 90;

// "music".
inline constexpr SaveKey save_key_current_music{save_file_music, "", "current_music", SaveType::text,
                                                R"("")"};

// Every key above, for checks and tools.
const std::vector<const SaveKey*>& save_keys_all();

}  // namespace tolvane
