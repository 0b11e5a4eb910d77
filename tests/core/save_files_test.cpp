/*
 * Compares the save key catalogue with a hand-written table of defaults, then checks how nested
 * keys are laid out in a file and what the restart and cloud lists hold. The first test walks
 * save_keys_all and asks save_key_get for each key, so the table and the catalogue have to change
 * together. The second goes the other way: it writes through save_key_set and looks at the result
 * through the path reader, the key reader and the file's text. The tests lean on the SaveDirTest
 * fixture for their save area.
 */
#include "core/save_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "support/save_dir.h"

using namespace tolvane;
using nlohmann::json;

namespace {

class SaveFilesTest : public SaveDirTest {};

// The defaults of the save files' description, file by file. Each catalogue key, read through the file
// store from an empty save area as the game reads it, must give its default here; a key of the
// catalogue missing from this table, or one listed twice, fails.
TEST_F(SaveFilesTest, EveryKeyReadsTheDescribedDefaultFromAnEmptySaveArea) {
    const json none = noone;
    // Same shape as the ["tab", 12] that a later test stores: a text first, then noone in the
    // number's place.
    const json no_ref = json::array({"", noone});
    // Keyed by file and slash-joined path. The values are compared as JSON, where false and 0
    // differ, so the type written in a row matters as much as its value. A path repeated in this
    // initialiser would be dropped silently, because std::map keeps the first.
    const std::map<std::pair<std::string_view, std::string>, json> described = {
        {{"chat.kestel_save", "plot"}, nullptr},
        {{"chat.kestel_save", "levels"}, nullptr},
        {{"chat.kestel_save", "plotkeys"}, nullptr},
        {{"chat.kestel_save", "reputation"}, nullptr},
        {{"chat.kestel_save", "pending_chat"}, no_ref},
        {{"chat.kestel_save", "message_timer"}, json::array({noone, noone})},
        {{"chat.kestel_save", "message_timer_pending_message"}, no_ref},
        {{"chat.kestel_save", "need_to_call_number"}, "noone"},
        {{"chat.kestel_save", "need_to_call_next_topic"}, no_ref},
        {{"chat.kestel_save", "current_player"}, 2},
        {{"chat.kestel_save", "is_need_change_player"}, 0},
        {{"chat.kestel_save", "is_unknown_changed_name"}, false},
        {{"chat.kestel_save", "live_timer"}, none},
        {{"chat.kestel_save", "endless_live_timer"}, none},
        {{"chat.kestel_save", "reward_cooldown_timer"}, none},
        {{"chat.kestel_save", "live_ads_cooldown_timer"}, none},
        {{"chat.kestel_save", "special_offer_cooldown_timer"}, none},
        {{"chat.kestel_save", "camera_ads_cooldown_timer"}, none},
        {{"chat.kestel_save", "promo_shop_timer"}, none},
        {{"chat.kestel_save", "levels_lock/unlocked_level_group"}, 0},
        {{"chat.kestel_save", "levels_lock/is_group_hacked"}, false},
        {{"chat.kestel_save", "levels_lock/stars_collected_last_group"}, 0},
        {{"chat.kestel_save", "levels_lock/stars_goal"}, 0},
        {{"chat.kestel_save", "levels_lock/stars_collected"}, 0},
        {{"chat.kestel_save", "levels_lock/plot_blocker_stars"}, no_ref},
        {{"chat.kestel_save", "levels_lock/plot_blocker_list_complete"}, no_ref},
        {{"chat.kestel_save", "levels_lock/pending_claim"}, none},
        {{"chat.kestel_save", "map/opened_map"}, nullptr},
        {{"chat.kestel_save", "map/finished_action_index"}, -1},
        {{"settings", "language"}, 0},
        {{"settings", "sound"}, 1},
        {{"settings", "vibration"}, 1},
        {{"settings", "is_gdpr_allowed"}, false},
        {{"settings", "is_user_canceled_login"}, false},
        {{"player", "player_coins"}, 30},
        {{"player", "player_lives"}, 5},
        {{"player", "player_is_endless_lives"}, false},
        {{"player", "player_endless_lives_duration"}, 0},
        {{"player", "player_boosters"}, json::array({0, 0, 0})},
        {{"player", "player_is_booster_unlocked"}, json::array({false, false, false})},
        {{"player", "is_review_was_made"}, false},
        {{"player", "first_install_build_date"}, nullptr},
        {{"tutorial", "interface_tutorial"}, none},
        {{"tutorial", "pacman_continue_show_count"}, 0},
        {{"tutorial", "add_character_active_encounter_index"}, none},
        {{"game_statistic", "first_laucnh_date"}, -1},
        {{"game_statistic", "play_time_seconds"}, 0},
        {{"game_statistic", "is_end_game"}, false},
        {{"notification", "notification_dialog"}, -1},
        {{"notification", "notification_dialog_request"}, -1},
        {{"notification", "notification_give_coins"}, false},
        {{"notification", "notification_new_message"}, 0},
        {{"special", "special_offer_number"}, none},
        {{"special", "promo_shop_enabled"}, none},
        {{"levels_new_label", "levels_new_label"}, json(std::vector<int>(90, 0))},
        {{"music", "current_music"}, ""},
    };
    std::set<std::pair<std::string_view, std::string>> seen;
    for (const SaveKey* key : save_keys_all()) {
        // A key with the parent "levels_lock" becomes "levels_lock/unlocked_level_group", while
        // one with an empty parent keeps its bare name.
        const std::string full = key->parent.empty() ? std::string(key->key)
                                                     : std::string(key->parent) + "/" + std::string(key->key);
        // The insert reports false when the same file and path came up earlier in the walk.
        EXPECT_TRUE(seen.insert({key->file, full}).second) << full << " listed twice";
        EXPECT_NE(std::find(save_files_all.begin(), save_files_all.end(), key->file), save_files_all.end());
        const auto expected = described.find({key->file, full});
        // The iterator must not be dereferenced when the row is missing, so the walk moves on to
        // the next key after recording the failure.
        if (expected == described.end()) {
            ADD_FAILURE() << key->file << ": " << full << " is not a key of the save files";
            continue;
        }
        EXPECT_EQ(save_key_get(*key), expected->second) << key->file << ": " << full;
    }
    // The loop finds catalogue keys that have no row here; this count finds the opposite, a row
    // that no catalogue key matched.
    EXPECT_EQ(seen.size(), described.size());
    EXPECT_EQ(game_statistic_level_key(12, 2), "12.2");
}

TEST_F(SaveFilesTest, NestedKeysLiveUnderTheirParent) {
    // Both keys share the parent levels_lock, so the second write has to merge into the object
    // made by the first instead of replacing it.
    save_key_set(save_key_unlocked_level_group, 3);
    save_key_set(save_key_plot_blocker_stars, json::array({"tab", 12}));
    EXPECT_EQ(save_get_nested_value(json::array({"levels_lock", "unlocked_level_group"}), 0), 3);
    EXPECT_EQ(save_key_get(save_key_plot_blocker_stars), json::array({"tab", 12}));
    // The members come out in alphabetical order, not in the order written, because the JSON
    // library keeps object keys sorted by default.
    EXPECT_EQ(contents("chat.kestel_save"),
              R"({"levels_lock":{"plot_blocker_stars":["tab",12],"unlocked_level_group":3}})");
}

TEST_F(SaveFilesTest, RestartAndCloudListsKeepTheirFilesAndOrder) {
    // A find that reaches the end means the file is absent: player data outlives a restart, and
    // below, the tutorial file stays out of the cloud snapshot.
    EXPECT_EQ(std::find(save_files_deleted_by_restart.begin(), save_files_deleted_by_restart.end(),
                        save_file_player),
              save_files_deleted_by_restart.end());
    EXPECT_EQ(std::find(save_files_in_cloud_snapshot.begin(), save_files_in_cloud_snapshot.end(),
                        save_file_tutorial),
              save_files_in_cloud_snapshot.end());
    // Positions are checked as well as membership, so putting another file ahead of these entries
    // fails the test.
    EXPECT_EQ(save_files_deleted_by_restart.front(), "chat.kestel_save");
    EXPECT_EQ(save_files_in_cloud_snapshot[1], "game_statistic");
}

}  // namespace
