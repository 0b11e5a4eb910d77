#include "core/save_files.h"

#include <gtest/gtest.h>

#include <set>

#include "core/file_store.h"
#include "core/save_dir.h"

using namespace tolvane;
using nlohmann::json;

namespace {

class SaveFilesTest : public SaveDirTest {};

TEST_F(SaveFilesTest, EveryKeyReadsItsDefaultFromAnEmptySaveArea) {
    std::set<std::pair<std::string_view, std::string>> seen;
    for (const SaveKey* key : save_keys_all()) {
        const std::string full = std::string(key->parent) + "/" + std::string(key->key);
        EXPECT_TRUE(seen.insert({key->file, full}).second) << full << " listed twice";
        EXPECT_NE(std::find(save_files_all.begin(), save_files_all.end(), key->file), save_files_all.end());
        EXPECT_EQ(save_key_get(*key), save_key_default(*key)) << full;
    }
    EXPECT_EQ(seen.size(), save_keys_all().size());
}

TEST_F(SaveFilesTest, DefaultsAsTheSavesExpectThem) {
    const std::pair<const SaveKey*, json> cases[] = {
        {&save_key_pending_chat, json::array({"", noone})},
        {&save_key_message_timer, json::array({noone, noone})},
        {&save_key_need_to_call_number, "noone"},
        {&save_key_current_player, 2},
        {&save_key_sound, 1},
        {&save_key_player_coins, 30},
        {&save_key_player_lives, 5},
        {&save_key_player_boosters, json::array({0, 0, 0})},
        {&save_key_player_is_booster_unlocked, json::array({false, false, false})},
        {&save_key_first_install_build_date, nullptr},
        {&save_key_opened_map, nullptr},
        {&save_key_finished_action_index, -1},
        {&save_key_interface_tutorial, noone},
        {&save_key_notification_dialog, -1},
        {&save_key_special_offer_number, noone},
        {&save_key_current_music, ""},
        {&save_key_live_timer, noone},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(save_key_default(*key), expected) << key->key;
    EXPECT_EQ(save_key_default(save_key_levels_new_label), json(std::vector<int>(90, 0)));
    EXPECT_TRUE(save_key_default(save_key_plot).is_null());
    EXPECT_EQ(game_statistic_level_key(12, 2), "12.2");
}

TEST_F(SaveFilesTest, NestedKeysLiveUnderTheirParent) {
    save_key_set(save_key_unlocked_level_group, 3);
    save_key_set(save_key_plot_blocker_stars, json::array({"tab", 12}));
    EXPECT_EQ(save_get_nested_value(json::array({"levels_lock", "unlocked_level_group"}), 0), 3);
    EXPECT_EQ(save_key_get(save_key_plot_blocker_stars), json::array({"tab", 12}));
    EXPECT_EQ(contents("chat.kestel_save"),
              R"({"levels_lock":{"plot_blocker_stars":["tab",12],"unlocked_level_group":3}})");
}

TEST_F(SaveFilesTest, RestartAndCloudListsKeepTheirFilesAndOrder) {
    EXPECT_EQ(std::find(save_files_deleted_by_restart.begin(), save_files_deleted_by_restart.end(),
                        save_file_player),
              save_files_deleted_by_restart.end());
    EXPECT_EQ(std::find(save_files_in_cloud_snapshot.begin(), save_files_in_cloud_snapshot.end(),
                        save_file_tutorial),
              save_files_in_cloud_snapshot.end());
    EXPECT_EQ(save_files_deleted_by_restart.front(), "chat.kestel_save");
    EXPECT_EQ(save_files_in_cloud_snapshot[1], "game_statistic");
}

}  // namespace
