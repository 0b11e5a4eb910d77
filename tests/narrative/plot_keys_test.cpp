// Plot keys and reputation, saved in the main save and read back.
#include "narrative/plot_keys.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "core/file_store.h"
#include "localisation/language_interface.h"
#include "narrative/plot_database.h"
#include "narrative_fixtures.h"

namespace tolvane {
namespace {

// Checks plot keys and reputation through a real save folder. SetUp gives each test an empty
// folder, points the save and data variables at it and at the fixtures, then loads the plot and
// makes it current. The tests call the init functions as a start of the game would, change values,
// and compare what the getters return with what the save holds. A second init call in the same
// test plays the part of the next start.
class PlotKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // saves.
        save_dir = std::filesystem::temp_directory_path() /
                   ("tolvane_plot_keys_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run could hold a save, and then the first-run tests would
        // not see a first run.
        std::filesystem::remove_all(save_dir);
        std::filesystem::create_directories(save_dir);
        ::setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        ::setenv("TOLVANE_DATA_DIR", (std::string(TOLVANE_TEST_FIXTURES_DIR) + "/narrative").c_str(), 1);
        ASSERT_TRUE(database.load(testing::fixture_plot_dir()).ok);
        plot_database_set_current(&database);
    }
    void TearDown() override {
        plot_database_set_current(nullptr);
        std::filesystem::remove_all(save_dir);
    }
    std::filesystem::path save_dir;
    PlotDatabase database;
};

TEST_F(PlotKeysTest, FirstRunStartsEveryShippedKeyFalseAndSavesThem) {
    plot_keys_init();
    EXPECT_EQ(plot_key_get("met_bill"), Value(false));
    EXPECT_EQ(plot_key_get("saw_photo"), Value(false));
    // An unknown key is undefined, not false, so it can be told from a shipped key that is not set
    // yet.
    EXPECT_TRUE(is_undefined(plot_key_get("never_heard_of")));
    EXPECT_EQ(save_get_value("plotkeys", undefined), Value({{"met_bill", false}, {"saw_photo", false}}));
}

TEST_F(PlotKeysTest, ASetKeySurvivesTheNextStartAndTheSavedMapIsKept) {
    plot_keys_init();
    plot_key_set("met_bill", 1);
    EXPECT_TRUE(plot_key_is_true(plot_key_get("met_bill")));

    // A later run reads the saved map as it is, without names the key file adds later.
    save_set_value("plotkeys", Value({{"met_bill", 1}}), true);
    plot_keys_init();
    EXPECT_TRUE(plot_key_is_true(plot_key_get("met_bill")));
    EXPECT_TRUE(is_undefined(plot_key_get("saw_photo")));
}

TEST_F(PlotKeysTest, FirstLaunchStartsMichaelAtTwoAndEveryoneElseAtZero) {
    reputation_init();
    EXPECT_EQ(reputation_get("Michael"), 2);
    EXPECT_EQ(reputation_get("Bill"), 0);
    // Bill's 0 is only the default of the getter; reading it adds no entry to the saved map.
    EXPECT_EQ(save_get_value("reputation", undefined), Value({{"Michael", 2}}));
}

TEST_F(PlotKeysTest, ReputationIsClampedSavedAndReadBack) {
    reputation_init();
    // Michael starts at 2, so the first step reaches the upper limit of 3 and the other two change
    // nothing.
    for (int i = 0; i < 3; ++i)
        reputation_plus("Michael");
    EXPECT_EQ(reputation_get("Michael"), 3);
    reputation_set("Bill", -7);
    EXPECT_EQ(reputation_get("Bill"), -3);
    reputation_minus("Bill");
    EXPECT_EQ(reputation_get("Bill"), -3);
    reputation_minus("Anna");  // never touched: starts from 0
    EXPECT_EQ(reputation_get("Anna"), -1);

    testing::ErrorLines errors;
    // NaN is refused with an error line and the old level stays.
    reputation_set("Bill", std::nan(""));
    EXPECT_EQ(reputation_get("Bill"), -3);
    EXPECT_TRUE(errors.has_with("Value must be real!"));

    // Not a first launch now: the saved map comes back and Michael is not set again.
    reputation_set("Michael", -1);
    // Emptying the map in memory means the levels checked below can only come from the save.
    reputation_map.clear();
    reputation_init();
    EXPECT_EQ(reputation_get("Michael"), -1);
    EXPECT_EQ(reputation_get("Anna"), -1);
    EXPECT_EQ(reputation_get("Bill"), -3);
}

TEST_F(PlotKeysTest, ReputationWordsFollowTheClampedLevel) {
    language_interface_init([] {
        InterfaceTable table;
        for (const char* key :
             {"reputation_minus_3", "reputation_minus_2", "reputation_minus_1", "reputation_0",
              "reputation_plus_1", "reputation_plus_2", "reputation_plus_3"})
            table[std::string("%") + key + "%"] = std::string("text of ") + key;
        return table;
    });
    // Levels outside -3 to 3 use the word of the nearest limit: 5 reads as plus 3 and -40 as minus
    // 3.
    EXPECT_EQ(reputation_string(5), "text of reputation_plus_3");
    EXPECT_EQ(reputation_string(0), "text of reputation_0");
    EXPECT_EQ(reputation_string(-2), "text of reputation_minus_2");
    EXPECT_EQ(reputation_string(-40), "text of reputation_minus_3");
    // Both maps are global, so texts left in them would carry over into later tests of the same
    // process.
    map_of_translated_interface.reset();
    map_of_buffer_translated_interface.clear();
}

}  // namespace
}  // namespace tolvane
