// A puzzle level started by tolvane-run --level from the save folder of an earlier run: the life it takes
// and the "new" labels it writes, and a broken level file that starts nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

class PuzzleRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        // The earlier run: the disclaimer passed, the story begun.
        write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
        ASSERT_EQ(run("--frames 300 --input '" + (dir_ / "tap.jsonl").string() + "'"), 0);
        ASSERT_TRUE(fs::exists(dir_ / "save" / "chat.kestel_save"));
    }
    double lives() {
        const nlohmann::json player = saved("player");
        return player.is_object() ? player.value("player_lives", 5.0) : 5.0;
    }
};

TEST_F(PuzzleRun, ALevelTakesALifeAndClearsItsNewLabel) {
    const double before = lives();
    ASSERT_EQ(run("--seed 7 --level 1.1 --frames 200"), 0);
    EXPECT_EQ(lives(), before - 1);
    const nlohmann::json labels = saved("levels_new_label");
    ASSERT_TRUE(labels.is_object());
    ASSERT_EQ(labels["levels_new_label"].size(), 90u);
    EXPECT_EQ(labels["levels_new_label"][0], 0);
}

TEST_F(PuzzleRun, ABrokenLevelFileStartsNothing) {
    // The store looks in the save area first, so this file stands in for the shipped one.
    write("save/levels/sentence_1.1.save", "{\"level\":[\"{}\"],\"level_w\":1,\"level_h\":1}");
    const double before = lives();
    ASSERT_EQ(run("--seed 7 --level 1.1 --frames 200"), 0);
    EXPECT_EQ(lives(), before);
    EXPECT_FALSE(fs::exists(dir_ / "save" / "levels_new_label"));
    EXPECT_NE(log().find("levels/sentence_1.1.save"), std::string::npos) << log();
}

}  // namespace
