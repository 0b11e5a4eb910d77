// The real game, run headless by tolvane-run from an empty save folder: the first launch in Russian,
// the tap that passes the disclaimer, the fade into the story, and a second launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public tolvane::test::HeadlessRunTest {};

TEST_F(HeadlessRun, FirstLaunchInRussianPassesTheDisclaimerOnlyAfter90FramesAndStartsTheStory) {
    // A tap at frame 80 falls in the tap lock: the disclaimer stays and the story never starts.
    write("early.jsonl", "{\"frame\": 80, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    ASSERT_EQ(run("--language ru --frames 400 --input '" + (dir_ / "early.jsonl").string() + "'"), 0);
    const nlohmann::json settings = saved("settings");
    EXPECT_EQ(settings.value("language", -1), 1);
    EXPECT_EQ(settings.value("is_gdpr_allowed", true), false);
    EXPECT_FALSE(fs::exists(dir_ / "save" / "chat.kestel_save")) << "a tap in the first 90 frames passed";

    // One at frame 100 passes it: the text fades for a second, the screen for 60 frames, and the
    // dialogue controller starts the story.
    fs::remove_all(dir_ / "save");
    write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    ASSERT_EQ(run("--language ru --frames 300 --input '" + (dir_ / "tap.jsonl").string() + "'"), 0);
    EXPECT_TRUE(fs::exists(dir_ / "save" / "chat.kestel_save")) << "the dialogue controller never started";

    // The second launch keeps the saved language, whatever the device says.
    ASSERT_EQ(run("--language de --frames 120"), 0);
    EXPECT_EQ(saved("settings").value("language", -1), 1);
}

TEST_F(HeadlessRun, TheRunnerRefusesBadArgumentsAndBadScripts) {
    EXPECT_NE(run("--frames many"), 0);
    EXPECT_NE(run("--clock yesterday"), 0);
    write("bad.jsonl", "{\"frame\": 1, \"event\": \"teleport\"}\n");
    EXPECT_NE(run("--input '" + (dir_ / "bad.jsonl").string() + "'"), 0);
}

}  // namespace
