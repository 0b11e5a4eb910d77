// A cloud store that falls due while a puzzle level is played, in the real game with a cloud server of
// the run's own: the player bot signs in on the card and passes the disclaimer, the level is started two
// seconds before the upload's moment and played to its end by the level bot, and the story bot closes
// its end. The store waits in five-second steps while the board exists and goes once, within five
// seconds of the level's end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/headless_run.h"
#include "core/world.h"
#include "engine/data/datetime.h"
#include "engine/platform/cloud.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_start.h"
#include "services/cloud_device.h"
#include "services/cloud_save.h"
#include "support/gl_test.h"
#include "support/save_dir.h"
#include "tools/playbot/playbot.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

class LevelUpload : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        outside_ = dir_.string() + "_cloud";
        fs::create_directories(outside_);
        setenv("TOLVANE_OS", "android", 1);
    }
    void TearDown() override {
        unsetenv("TOLVANE_OS");
        unsetenv("TOLVANE_TIME_SERVER_URL");
        unsetenv(engine::cloud_server_url_variable);
        fs::remove_all(outside_);
        SaveDirTest::TearDown();
    }
    int stored_versions() const {
        sqlite3* db = nullptr;
        int count = -1;
        if (sqlite3_open_v2((outside_ / "cloud.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT count(*) FROM slot_versions WHERE slot = 'saved_data'", -1,
                               &statement, nullptr);
            if (statement && sqlite3_step(statement) == SQLITE_ROW)
                count = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return count;
    }
    fs::path outside_;
};

int stores_confirmed() {
    const auto* device = dynamic_cast<const DeviceCloudPlatform*>(WorldSlot<CloudPlatform>::installed());
    return device ? device->figures().stores_confirmed : -1;
}

TEST_F(LevelUpload, AStoreDueDuringALevelWaitsForItsEndAndIsSentOnce) {
    HeadlessOptions options;
    options.clock = engine::datetime_from_fields(2026, 3, 2, 10, 0, 0);
    options.seed = 7;
    options.cloud_db = (outside_ / "cloud.sqlite").string();
    options.device_dir = (outside_ / "device").string();
    HeadlessRun run(options);
    if (!run.ok())
        TOLVANE_GL_CONTEXT_MISSING(run.error());
    ASSERT_TRUE(run.start());
    engine::Runtime& rt = run.host().runtime();
    const auto controller = [&] { return rt.first<o_cloud_save_controller>(); };
    const auto intro_runs = [] { return WorldSlot<CloudWorld>::installed()->is_intro_running(); };

    // Signed in on the card, the disclaimer passed and the upload armed; then the game idles up to two
    // seconds before the upload's moment.
    {
        PlayBot story(run.host(), PlayBotOptions{});
        while (rt.frame() < 3000 && !(controller() && controller()->alarm_is_counting(0) && !intro_runs()))
            ASSERT_TRUE(story.frame()) << story.report().failure;
    }
    ASSERT_TRUE(controller() && controller()->alarm_is_counting(0))
        << "no upload armed by frame " << rt.frame();
    while (controller()->alarm[0] > 120)
        ASSERT_TRUE(run.step());
    ASSERT_EQ(stored_versions(), 0);

    // The level, as the level tab starts it, played to its end. Every moment the store falls due while
    // the board exists it waits another 300 frames, and nothing is sent.
    ASSERT_TRUE(dots_level_start_by_name("1", 1));
    int postponed = 0;
    {
        PlayBotOptions level;
        level.level = "1.1";
        PlayBot player(run.host(), level);
        double before = controller()->alarm[0];
        while (player.frame()) {
            const double now = controller()->alarm[0];
            if (now > before) {
                ASSERT_TRUE(is_in_mini_game()) << "frame " << rt.frame();
                EXPECT_EQ(now, cloud_upload_wait_frames) << "frame " << rt.frame();
                ++postponed;
            }
            before = now;
            ASSERT_EQ(stores_confirmed(), 0) << "frame " << rt.frame();
        }
        ASSERT_TRUE(player.report().finished) << player.report().failure;
        ASSERT_EQ(player.report().levels_played, 1);
    }
    EXPECT_GE(postponed, 1) << "the level ended before the store fell due";

    // The story bot closes the level's end; the board goes, and the store follows within 300 frames.
    std::int64_t level_gone = -1, stored_at = -1;
    {
        PlayBot story(run.host(), PlayBotOptions{});
        const std::int64_t until = rt.frame() + 3000;
        while (rt.frame() < until && (level_gone < 0 || rt.frame() < level_gone + 900)) {
            ASSERT_TRUE(story.frame()) << story.report().failure;
            if (level_gone < 0 && !is_in_mini_game())
                level_gone = rt.frame();
            if (stored_at < 0 && controller()->alarm[0] > cloud_upload_wait_frames)
                stored_at = rt.frame();
            if (level_gone < 0) {
                ASSERT_EQ(stores_confirmed(), 0) << "frame " << rt.frame();
            }
        }
    }
    std::printf("store postponed %d times during the level; board gone at frame %lld, store at %lld\n",
                postponed, static_cast<long long>(level_gone), static_cast<long long>(stored_at));
    ASSERT_GE(level_gone, 0) << "the level's board never went";
    ASSERT_GE(stored_at, level_gone) << "no upload after the level";
    EXPECT_LE(stored_at - level_gone, cloud_upload_wait_frames);
    // Sent once: the server holds one version, 600 frames on.
    EXPECT_EQ(stores_confirmed(), 1);
    EXPECT_EQ(stored_versions(), 1);
}

}  // namespace
}  // namespace tolvane
