// The cloud in the real game, run headless as an Android phone with a cloud server of the run's own and
// a device folder of the test's: the sign-in card answered, snapshots stored every two minutes, and a
// reinstall (a new, empty save folder on the same device) restoring the last one and restarting once.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/base64.h"
#include "support/headless_run_fixture.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

struct StoredVersion {
    int version = 0;
    int snapshot_format = 0;
    nlohmann::json record;
};

class CloudRun : public HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        os_ = "android";
    }
    std::string cloud_arguments() const {
        return "--clock '2026-03-02 10:00:00' --seed 7 --cloud-db '" + at("cloud.sqlite").string() +
               "' --device '" + at("device").string() + "'";
    }
    // The rows of the saved-data slot, oldest first.
    std::vector<StoredVersion> versions() const {
        std::vector<StoredVersion> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(at("cloud.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT version, snapshot_format, text FROM slot_versions WHERE slot = "
                               "'saved_data' ORDER BY version",
                               -1, &statement, nullptr);
            while (statement && sqlite3_step(statement) == SQLITE_ROW)
                out.push_back(
                    {sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1),
                     nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)),
                                           nullptr, false)});
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return out;
    }
    static nlohmann::json snapshot_files(const nlohmann::json& record) {
        const auto bytes = engine::base64_decode(record.value("last", ""));
        return bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    }
};

TEST_F(CloudRun, ASignedInPhoneStoresItsSnapshotsAndAReinstallRestoresTheLast) {
    // The card on the second frame, [Sign in]; the tap past the disclaimer.
    write("input.jsonl",
          "{\"frame\": 3, \"event\": \"answer\", \"status\": 1}\n"
          "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    ASSERT_EQ(run("--frames 16000 --draw-every 4000 --screenshot 2:'" + at("card.png").string() +
                  "' --input '" + at("input.jsonl").string() + "' " + cloud_arguments()),
              0)
        << log();
    struct stat account {};
    ASSERT_EQ(::stat(at("device/cloud_account.json").c_str(), &account), 0) << log();
    EXPECT_EQ(account.st_mode & 0777, 0600u);
    const std::string token = nlohmann::json::parse(file_text(at("device/cloud_account.json")))["token"];
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(log().find(token), std::string::npos) << "no log line holds the token";
    // The card drew over the disclaimer: its [Sign in] button's blue in the lower middle of the port.
    EXPECT_EQ(png_pixel(at("card.png").string(), 60, 410), (Rgb{40, 110, 220}));

    // Two stores two minutes apart, the backup still the empty one of the first.
    const std::vector<StoredVersion> stored = versions();
    ASSERT_EQ(stored.size(), 2u) << log();
    for (const StoredVersion& row : stored) {
        EXPECT_EQ(row.snapshot_format, 1);
        EXPECT_EQ(row.record["backup"], "");
        EXPECT_TRUE(row.record["last_datetime"].is_number());
        EXPECT_TRUE(row.record["backup_datetime"].is_number());
    }
    EXPECT_EQ(stored[1].record["backup_datetime"], stored[0].record["backup_datetime"]);
    const nlohmann::json files = snapshot_files(stored[1].record);
    ASSERT_TRUE(files.is_object());
    for (const char* name : {"chat.kestel_save", "game_statistic", "notification", "special", "settings",
                             "player", "levels_new_label", "music", "snapshot_format", "game_version"})
        EXPECT_TRUE(files.contains(name)) << name;
    EXPECT_FALSE(files.contains("tutorial"));
    EXPECT_EQ(files["chat.kestel_save"], file_text(at("save/chat.kestel_save")));

    // The reinstall: a new, empty save folder; the same device and cloud.
    ASSERT_EQ(run("--frames 30 --draw-every 30 " + cloud_arguments(), "save2", "run2.log"), 0)
        << log("run2.log");
    const std::string second = log("run2.log");
    std::size_t restarts = 0;
    for (std::size_t at = second.find("the game restarts"); at != std::string::npos;
         at = second.find("the game restarts", at + 1))
        ++restarts;
    EXPECT_EQ(restarts, 1u) << second;
    for (const auto& [name, text] : files.items()) {
        if (name == "snapshot_format" || name == "game_version")
            continue;
        if (text == "")
            EXPECT_FALSE(fs::exists(at("save2/" + name))) << name;
        else
            EXPECT_EQ(file_text(at("save2/" + name)), text.get<std::string>()) << name;
    }
    EXPECT_EQ(versions().size(), 2u) << "nothing stored before the restored run's own upload";
}

TEST_F(CloudRun, NotNowIsRememberedAndTheNextRunAsksNothing) {
    write("input.jsonl", "{\"frame\": 3, \"event\": \"answer\", \"status\": 0}\n");
    ASSERT_EQ(run("--frames 120 --draw-every 120 --input '" + at("input.jsonl").string() + "' " +
                  cloud_arguments()),
              0)
        << log();
    EXPECT_EQ(saved("settings").value("is_user_canceled_login", false), true) << log();
    ASSERT_EQ(run("--frames 120 --draw-every 120 " + cloud_arguments(), "save", "run2.log"), 0);
    EXPECT_EQ(log("run2.log").find("cloud server: "), std::string::npos) << "the server saw no request";
    EXPECT_FALSE(fs::exists(at("device/cloud_account.json")));
}

// tolvane-run killed while it uploads, twenty times: the outbox entry is whole whenever it is there,
// the server's database whole with its versions rising one by one, and a last run sends what waits.
TEST_F(CloudRun, KilledWhileItUploadsTheOutboxAndTheServerStayWhole) {
    write("input.jsonl",
          "{\"frame\": 3, \"event\": \"answer\", \"status\": 1}\n"
          "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    ASSERT_EQ(run("--frames 300 --draw-every 300 --input '" + at("input.jsonl").string() + "' " +
                  cloud_arguments()),
              0)
        << log();
    ASSERT_TRUE(fs::exists(at("device/cloud_account.json")));
    // Each start shows the disclaimer; the upload waits until it is passed.
    write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    const fs::path entry = at("device/outbox/saved_data.json");
    int caught = 0;
    for (int round = 0; round < 20; ++round) {
        const std::size_t before = versions().size();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string save = at("save").string(), db = at("cloud.sqlite").string(),
                              device = at("device").string(), tap = at("tap.jsonl").string();
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(TOLVANE_RUN_PATH, TOLVANE_RUN_PATH, "--save", save.c_str(), "--os", "android", "--frames",
                  "9000", "--draw-every", "9000", "--cloud-db", db.c_str(), "--device", device.c_str(),
                  "--input", tap.c_str(), nullptr);
            _exit(127);
        }
        // Killed as soon as a store waits in the outbox, or, every other round, a moment later.
        bool seen = false;
        int status = 0;
        for (int waited = 0; waited < 600000; ++waited) {
            if (waitpid(child, &status, WNOHANG) == child)
                break;
            if (!seen && fs::exists(entry)) {
                seen = true;
                if (round % 2)
                    usleep(300);
                kill(child, SIGKILL);
            }
            usleep(50);
        }
        if (!seen)
            kill(child, SIGKILL);
        waitpid(child, &status, 0);
        caught += seen && WIFSIGNALED(status);
        if (fs::exists(entry)) {
            const nlohmann::json waiting = nlohmann::json::parse(file_text(entry), nullptr, false);
            ASSERT_TRUE(waiting.is_object()) << "round " << round;
            EXPECT_TRUE(nlohmann::json::parse(waiting.value("text", ""), nullptr, false).is_object())
                << round;
        }
        const std::vector<StoredVersion> stored = versions();
        ASSERT_GE(stored.size(), before) << round;
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(stored[i].version, static_cast<int>(i + 1)) << "round " << round;
    }
    std::printf("kills with a store waiting: %d of 20\n", caught);
    // A last run sends whatever waits, and the versions still rise one by one.
    ASSERT_EQ(
        run("--frames 600 --draw-every 600 --input '" + at("tap.jsonl").string() + "' " + cloud_arguments(),
            "save", "last.log"),
        0);
    EXPECT_FALSE(fs::exists(entry)) << log("last.log");
    const std::vector<StoredVersion> stored = versions();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back().version, static_cast<int>(stored.size()));
}

}  // namespace
}  // namespace tolvane::test
