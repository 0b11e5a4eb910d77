// Player values: defaults on a first launch, the floors and caps of each change, what reaches the file.
#include "core/player/player.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "core/file_store.h"
#include "engine/data/files.h"
#include "support/fake_worlds.h"

namespace tolvane {
namespace {

// Gives each test a save directory of its own, named after the process and the test, so that test
// processes running side by side do not share files.
class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        save_dir = std::filesystem::temp_directory_path() /
                   ("tolvane_player_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted run with the same name may have left, since an old save
        // would replace the expected defaults.
        std::filesystem::remove_all(save_dir);
        std::filesystem::create_directories(save_dir);
        ::setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        // Must come after the environment variable is set, so that the player values are loaded
        // with this directory in place.
        player_init();
    }
    void TearDown() override { std::filesystem::remove_all(save_dir); }
    std::filesystem::path save_dir;
};

TEST_F(PlayerTest, FirstLaunchHasTheDefaultsAndWritesNothing) {
    EXPECT_EQ(player_coins, 30);
    EXPECT_EQ(player_lives, 5);
    EXPECT_FALSE(player_is_endless_lives);
    EXPECT_EQ(player_endless_lives_duration, 0);
    EXPECT_EQ(player_boosters, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(player_is_booster_unlocked, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(player_coins_deffered, 0);
    // Loading the defaults changes memory only; the file appears with the first change.
    EXPECT_FALSE(engine::files_exists(engine::FileArea::save, "player"));

    player_coins_change(5);
    // Only the changed value is stored, 30 + 5 = 35. The other defaults stay out of the file.
    EXPECT_EQ(json_decode_to_database("player"), Value({{"player_coins", 35}}));
}

TEST_F(PlayerTest, ChangesKeepTheirFloorsAndCaps) {
    struct Case {
        double start, delta, expected;
    };
    // Coins and lives stop at 0, so 5 - 9 gives 0, but they pass 999 freely: 30 + 1000 gives 1030.
    for (const Case c : {Case{5, -9, 0}, Case{0, -1, 0}, Case{3, 5, 8}, Case{30, 1000, 1030}}) {
        player_coins = c.start;
        player_coins_change(c.delta);
        EXPECT_EQ(player_coins, c.expected) << c.start << " " << c.delta;
        player_lives = c.start;
        player_lives_change(c.delta);
        EXPECT_EQ(player_lives, c.expected) << c.start << " " << c.delta;
    }
    // Boosters have a ceiling as well as a floor: 998 + 3 would be 1001 and becomes 999.
    for (const Case c : {Case{998, 3, 999}, Case{0, -1, 0}, Case{10, -3, 7}}) {
        player_boosters[1] = c.start;
        player_booster_change(1, c.delta);
        EXPECT_EQ(player_boosters[1], c.expected) << c.start << " " << c.delta;
    }
    player_booster_change(3, 5);  // no such booster: refused, nothing indexed out of range
    player_booster_change(-1, 5);
    // The 7 comes from the last case above, 10 - 3. The zeros beside it show that the two refused
    // calls altered no neighbour.
    EXPECT_EQ(player_get_value("player_boosters", undefined, true), Value::array({0, 7, 0}));
}

TEST_F(PlayerTest, ValuesComeBackAtTheNextStart) {
    player_coins_change(-10);
    player_lives_change(-2);
    player_booster_change(2, 4);
    player_booster_unlock(2);
    player_is_endless_lives_change(true, 21599);
    player_coins_deffered_set(15);

    // A second init stands for a restart: the values are read back from the file, giving 30 - 10 =
    // 20 coins and 5 - 2 = 3 lives.
    player_init();
    EXPECT_EQ(player_coins, 20);
    EXPECT_EQ(player_lives, 3);
    EXPECT_EQ(player_boosters, (std::array<double, 3>{0, 0, 4}));
    EXPECT_EQ(player_is_booster_unlocked, (std::array<bool, 3>{false, false, true}));
    EXPECT_TRUE(player_is_endless_lives);
    EXPECT_EQ(player_endless_lives_duration, 21599);
    EXPECT_EQ(player_coins_deffered, 0);  // never saved

    // Switching endless lives off without a duration also stores 0 as the duration, so the earlier
    // 21599 does not linger in the file.
    player_is_endless_lives_change(false);
    EXPECT_EQ(player_get_value("player_is_endless_lives", undefined), Value(false));
    EXPECT_EQ(player_get_value("player_endless_lives_duration", undefined), Value(0));
}

TEST_F(PlayerTest, DamagedValuesTakeTheirDefaults) {
    // Text in place of a number gives the default, 30 coins. A number out of range is clamped
    // instead: -3 lives become 0, not the default 5, and 2000 boosters become 999. The unreadable
    // second booster and the absent third become 0.
    file_text_write("player", R"({"player_coins":"lots","player_lives":-3,"player_boosters":[2000,"x"]})");
    player_init();
    EXPECT_EQ(player_coins, 30);
    EXPECT_EQ(player_lives, 0);
    EXPECT_EQ(player_boosters, (std::array<double, 3>{999, 0, 0}));
}

TEST_F(PlayerTest, AnUnlockIsMarkedOnceAndPresentedEachTime) {
    testing::FakePlayerWorld world;
    player_booster_unlock(0);
    player_booster_unlock(0);
    // Each pair is the booster index and whether this call was the first unlock. The second call
    // is still presented, but with false, and the stored flags stay the same.
    EXPECT_EQ(world.presented, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    EXPECT_EQ(player_get_value("player_is_booster_unlocked", undefined, true),
              Value::array({true, false, false}));
}

}  // namespace
}  // namespace tolvane
