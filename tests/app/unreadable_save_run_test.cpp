// A launch on a save folder whose files are there but cannot be read (no permission) writes none of
// them over: the game starts as on a first launch, says once that it cannot save there, and the
// player's bytes are as they were. Root reads any file, so the run is made as nobody when the suite
// runs as root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/headless_run_fixture.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

class UnreadableSaveRun : public tolvane::test::HeadlessRunTest {};

TEST_F(UnreadableSaveRun, ALaunchLeavesAnUnreadableSaveByteForByte) {
    if (!unprivileged_can_run(TOLVANE_RUN_PATH))
        GTEST_SKIP() << "nobody cannot reach " << TOLVANE_RUN_PATH << " (a checkout in a closed folder)";
    std::string story = R"({"current_player":2,"plotkeys":{"sara_want_richard":true},"plot":[)";
    for (int row = 0; row < 40; ++row)
        story += (row ? "," : "") + std::string(R"({"tab":"Sara_Richard","track":)") + std::to_string(46 + row) +
                 R"(,"last_message_time":45724.5,"messages":[43,44,46,47,53,55]})";
    story += "]}";
    const std::string statistic = R"({"first_launch_date":45700.25,"play_time":5400})";
    write("save/chat.kestel_save", story);
    write("save/game_statistic", statistic);
    write("save/settings", R"({"language":0})");
    for (const char* name : {"chat.kestel_save", "game_statistic"})
        fs::permissions(at("save") / name, fs::perms::none);
    // The tap past the disclaimer starts the story, which a readable save would have had written.
    write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");

    ASSERT_EQ(run_unprivileged("--frames 400 --input '" + at("tap.jsonl").string() + "'"), 0) << log();

    for (const char* name : {"chat.kestel_save", "game_statistic"})
        fs::permissions(at("save") / name, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(tolvane::test::file_text(at("save/chat.kestel_save")), story);
    EXPECT_EQ(tolvane::test::file_text(at("save/game_statistic")), statistic);
    EXPECT_FALSE(fs::exists(at("save/chat.kestel_save.corrupt.1")));
    const std::string said = log();
    EXPECT_NE(said.find("not written over::chat.kestel_save"), std::string::npos) << said;
}

}  // namespace
