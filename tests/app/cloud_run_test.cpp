// The cloud in the real game, run headless as an Android phone with a cloud server of the run's own and
// a device folder of the test's: the sign-in card answered, snapshots stored every two minutes, and a
// reinstall (a new, empty save folder on the same device) restoring the last one and restarting once.
#include <sqlite3.h>
#include <sys/stat.h>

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
                out.push_back({sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1),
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
    ASSERT_EQ(run("--frames 16000 --draw-every 4000 --screenshot 2:'" + at("card.png").string() + "' --input '" +
                  at("input.jsonl").string() + "' " + cloud_arguments()),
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
    for (const char* name : {"chat.kestel_save", "game_statistic", "notification", "special", "settings", "player",
                             "levels_new_label", "music", "snapshot_format", "game_version"})
        EXPECT_TRUE(files.contains(name)) << name;
    EXPECT_FALSE(files.contains("tutorial"));
    EXPECT_EQ(files["chat.kestel_save"], file_text(at("save/chat.kestel_save")));

    // The reinstall: a new, empty save folder; the same device and cloud.
    ASSERT_EQ(run("--frames 30 --draw-every 30 " + cloud_arguments(), "save2", "run2.log"), 0) << log("run2.log");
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
    ASSERT_EQ(run("--frames 120 --draw-every 120 --input '" + at("input.jsonl").string() + "' " + cloud_arguments()),
              0)
        << log();
    EXPECT_EQ(saved("settings").value("is_user_canceled_login", false), true) << log();
    ASSERT_EQ(run("--frames 120 --draw-every 120 " + cloud_arguments(), "save", "run2.log"), 0);
    EXPECT_EQ(log("run2.log").find("cloud server: "), std::string::npos) << "the server saw no request";
    EXPECT_FALSE(fs::exists(at("device/cloud_account.json")));
}

}  // namespace
}  // namespace tolvane::test
