// A headless run has no cloud unless it asks; asked with a database, it hosts a cloud server of its
// own, served with the frames on the frames' thread.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "app/headless_run.h"
#include "engine/platform/cloud.h"
#include "support/gl_test.h"
#include "support/raw_connection.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

class HeadlessCloud : public SaveDirTest {
  protected:
    void TearDown() override {
        unsetenv("TOLVANE_TIME_SERVER_URL");
        unsetenv(engine::cloud_server_url_variable);
        SaveDirTest::TearDown();
    }
};

TEST_F(HeadlessCloud, ARunHasNoCloudUnlessItAsks) {
    // The shipped configuration names the local server; the run's own setting wins over it.
    ASSERT_FALSE(engine::cloud_server_url().empty());
    HeadlessRun run(HeadlessOptions{});
    if (!run.ok())
        TOLVANE_GL_CONTEXT_MISSING(run.error());
    EXPECT_TRUE(run.cloud_server_url().empty());
    EXPECT_EQ(engine::cloud_server_url(), "");
}

// A run killed keeps its temporary device folder; the next run without a folder of its own removes
// those whose run has ended, and no other.
TEST_F(HeadlessCloud, TheTemporaryDeviceFoldersOfEndedRunsAreRemoved) {
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    const std::filesystem::path left = temporary / ("tolvane-device-" + std::to_string(ended) + "-test01");
    const std::filesystem::path running =
        temporary / ("tolvane-device-" + std::to_string(::getpid()) + "-test02");
    std::filesystem::create_directories(left / "outbox");
    std::filesystem::create_directories(running);
    {
        HeadlessRun run(HeadlessOptions{});
        if (!run.ok())
            TOLVANE_GL_CONTEXT_MISSING(run.error());
    }
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(running)) << "a running game's folder stays";
    std::filesystem::remove_all(running);
    std::filesystem::remove_all(left);
}

TEST_F(HeadlessCloud, AHostedCloudServerAnswersWhileTheFramesRun) {
    HeadlessOptions options;
    options.cloud_db = (dir_ / "cloud.sqlite").string();
    HeadlessRun run(options);
    if (!run.ok())
        TOLVANE_GL_CONTEXT_MISSING(run.error());
    ASSERT_EQ(run.cloud_server_url().rfind("http://127.0.0.1:", 0), 0u) << run.cloud_server_url();
    EXPECT_EQ(engine::cloud_server_url(), run.cloud_server_url());
    const int port = std::atoi(run.cloud_server_url().c_str() + run.cloud_server_url().rfind(':') + 1);

    // A client of its own thread waits for its answer; the run serves it at a frame's start.
    std::atomic<bool> done{false};
    std::string answer;
    std::thread client([&] {
        test::Connection connection(port);
        connection.send("GET /v1/status HTTP/1.1\r\n\r\n");
        answer = connection.answer(10000);
        done = true;
    });
    run.start();
    for (int frame = 0; frame < 3000 && !done; ++frame) {
        run.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    client.join();
    EXPECT_TRUE(test::is_status(answer, 200)) << answer;
    EXPECT_EQ(test::body_of(answer), R"({"ok":true})");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(options.cloud_db.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace
}  // namespace tolvane
