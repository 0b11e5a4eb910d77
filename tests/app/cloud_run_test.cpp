// The cloud in the real game, run headless as an Android phone with a cloud server of the run's own and
// a device folder of the test's: the sign-in card answered, snapshots stored every two minutes, and a
// reinstall (a new, empty save folder on the same device) restoring the last one and restarting once.
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/base64.h"
#include "services/cloud_server/cloud_store.h"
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
    // A first start of 300 frames: [Sign in] on the card, the tap past the disclaimer.
    void sign_in() {
        write("input.jsonl",
              "{\"frame\": 3, \"event\": \"answer\", \"status\": 1}\n"
              "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
        ASSERT_EQ(run("--frames 300 --draw-every 300 --input '" + at("input.jsonl").string() + "' " +
                      cloud_arguments()),
                  0)
            << log();
    }
    // The rows of the saved-data slot (or another), oldest first.
    std::vector<StoredVersion> versions(const std::string& slot = "saved_data") const {
        std::vector<StoredVersion> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(at("cloud.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT version, snapshot_format, text FROM slot_versions WHERE slot = ?1 "
                               "ORDER BY version",
                               -1, &statement, nullptr);
            sqlite3_bind_text(statement, 1, slot.c_str(), -1, SQLITE_TRANSIENT);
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
    ASSERT_NO_FATAL_FAILURE(sign_in());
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

// iOS keeps the record in its key's slot: stored, restored by a reinstall with one restart, and with the
// service away the slot is unreadable, so the run uploads nothing and leaves nothing waiting.
TEST_F(CloudRun, IosStoresInItsKeySlotRestoresOnAReinstallAndUploadsNothingWhileTheServiceIsDown) {
    os_ = "ios";
    write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    const std::string tap = " --input '" + at("tap.jsonl").string() + "' ";
    ASSERT_EQ(run("--frames 7600 --draw-every 7600" + tap + cloud_arguments()), 0) << log();
    const std::vector<StoredVersion> stored = versions("kv.test_kestel_save");
    ASSERT_EQ(stored.size(), 1u) << log();
    EXPECT_EQ(stored[0].snapshot_format, 1);
    EXPECT_EQ(log().find("platform card"), std::string::npos);
    const nlohmann::json files = snapshot_files(stored[0].record);
    ASSERT_TRUE(files.is_object());
    EXPECT_EQ(files["chat.kestel_save"], file_text(at("save/chat.kestel_save")));

    ASSERT_EQ(run("--frames 30 --draw-every 30 " + cloud_arguments(), "save2", "run2.log"), 0)
        << log("run2.log");
    const std::string second = log("run2.log");
    EXPECT_NE(second.find("the game restarts"), std::string::npos) << second;
    EXPECT_EQ(second.find("the game restarts"), second.rfind("the game restarts")) << "one restart";
    EXPECT_EQ(file_text(at("save2/chat.kestel_save")), files["chat.kestel_save"].get<std::string>());

    // The service down: nothing listens on port 1.
    ASSERT_EQ(run("--frames 15000 --draw-every 15000 --clock '2026-03-02 12:00:00' --device '" +
                      at("device").string() + "' --cloud-server http://127.0.0.1:1",
                  "save2", "down.log"),
              0);
    EXPECT_NE(log("down.log").find("cloud record unreadable"), std::string::npos) << log("down.log");
    EXPECT_FALSE(fs::exists(at("device/outbox/kv.test_kestel_save.json"))) << "nothing waits to be sent";
    // The service back: the run that was down left nothing for it.
    ASSERT_EQ(run("--frames 600 --draw-every 600 " + cloud_arguments(), "save2", "back.log"), 0);
    EXPECT_EQ(versions("kv.test_kestel_save").size(), 1u) << log("back.log");
}

// The analytics of a first run: the tutorial's first step, the install date, a sound database that
// names no one.
TEST_F(CloudRun, AnalyticsOfAFirstRunBeginWithTheTutorialStepAndNameNoOne) {
    os_ = "other";
    write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    ASSERT_EQ(run("--frames 1200 --draw-every 1200 --input '" + at("tap.jsonl").string() + "'"), 0) << log();
    EXPECT_EQ(saved("player").value("first_install_build_date", 0.0), 45129.483006009876);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(at("save/analytics.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    const auto rows = [&](const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row += (column ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            out.push_back(row);
        }
        sqlite3_finalize(statement);
        return out;
    };
    const std::vector<std::string> events = rows("SELECT kind, payload FROM events ORDER BY id");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "tutorial_step|[-1]");
    for (const std::string& custom : rows("SELECT name FROM custom_events"))
        EXPECT_EQ(custom.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << custom;
    EXPECT_EQ(rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(rows("PRAGMA user_version"), std::vector<std::string>{"1"});
    EXPECT_TRUE(rows("SELECT payload FROM events WHERE kind = 'user_info' AND payload != '[]'").empty());
    sqlite3_close(db);

    std::string dump;
    if (FILE* pipe = ::popen(("sqlite3 '" + at("save/analytics.sqlite").string() + "' .dump").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            dump.append(buffer, got);
        ::pclose(pipe);
    }
    ASSERT_NE(dump.find("CREATE TABLE events"), std::string::npos)
        << "the sqlite3 program dumps the database";
    EXPECT_EQ(dump.find('@'), std::string::npos);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(dump.find(host), std::string::npos) << host;
    if (const passwd* user = ::getpwuid(::getuid())) {
        EXPECT_EQ(dump.find(std::string("'") + user->pw_name), std::string::npos) << user->pw_name;
    }
}

// A first launch against a service that holds a damaged or hostile "last": each is refused whole with
// its reason, the save folder holds only the run's own files, the run goes to its last frame and
// uploads nothing over the record; a snapshot with a foreign key or extra keys restores.
TEST_F(CloudRun, AFirstLaunchRefusesAHostileSnapshotWholeAndUploadsNothingOverIt) {
    write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    const std::string tap = " --input '" + at("tap.jsonl").string() + "' ";
    // A game to take the good files from, and a device already signed in.
    ASSERT_EQ(run("--frames 1200 --draw-every 1200" + tap), 0) << log();
    const std::string main_save = file_text(at("save/chat.kestel_save"));
    ASSERT_FALSE(main_save.empty());
    const std::string token(64, 'a');
    fs::create_directories(at("device"));
    write("device/cloud_account.json", nlohmann::json{{"token", token}}.dump());
    ::chmod(at("device/cloud_account.json").c_str(), 0600);
    std::int64_t account = 0;
    {
        cloud_server::CloudStore store([](const std::string&) {});
        std::string why;
        ASSERT_TRUE(store.open(at("cloud.sqlite").string(), why)) << why;
        ASSERT_TRUE(store.account_create(token));
        account = *store.account_find(token);
    }
    const auto b64 = [](const std::string& text) { return engine::base64_encode(text); };
    const auto snapshot = [&](nlohmann::json files) { return b64(files.dump()); };
    const std::string good = snapshot({{"chat.kestel_save", main_save}, {"snapshot_format", 1}});
    struct Case {
        const char* name;
        std::string last;
        const char* reason;  // "" when it restores
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() - 3), "not base64"},
        {"outside base64", "@" + good.substr(1), "not base64"},
        {"wrong padding", "TQ=", "not base64"},
        {"not JSON", b64("not json"), "not a JSON object"},
        {"an array", b64("[1, 2]"), "not a JSON object"},
        {"an entry that is a number", snapshot({{"chat.kestel_save", main_save}, {"player", 5}}),
         "not a text"},
        {"the main save empty", snapshot({{"chat.kestel_save", ""}}), "no main save"},
        {"the main save missing", snapshot({{"player", "{}"}}), "no main save"},
        {"the main save not JSON", snapshot({{"chat.kestel_save", "{cut"}}), "not a save file"},
        {"deep", b64("{\"chat.kestel_save\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
         "not a JSON object"},
        {"newer",
         snapshot({{"chat.kestel_save", main_save}, {"snapshot_format", 2}, {"game_version", "9.9"}}),
         "newer version"},
        {"a foreign name", snapshot({{"chat.kestel_save", main_save}, {"../settings", "{\"x\":1}"}}), ""},
        {"unknown keys", snapshot({{"chat.kestel_save", main_save}, {"made_by", {{"a", 1}}}}), ""},
    };
    std::int64_t version = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        {
            cloud_server::CloudStore store([](const std::string&) {});
            std::string why;
            ASSERT_TRUE(store.open(at("cloud.sqlite").string(), why)) << why;
            const auto stored = store.slot_store(
                account, "saved_data",
                {nlohmann::json{{"last", c.last}, {"backup", ""}}.dump(), "", std::nullopt, 1});
            ASSERT_TRUE(stored) << c.name;
            version = *stored;
        }
        const std::string save = "case" + std::to_string(k), log_name = save + ".log";
        const bool restores = *c.reason == '\0';
        ASSERT_EQ(run(std::string("--frames ") + (restores ? "300" : "7600") + " --draw-every 8000" + tap +
                          cloud_arguments(),
                      save, log_name),
                  0)
            << c.name << "\n"
            << log(log_name);
        const std::string text = log(log_name);
        EXPECT_FALSE(fs::exists(at(save + "/.restore/incoming")) ||
                     fs::exists(at(save + "/.restore/committed")))
            << c.name;
        EXPECT_FALSE(fs::exists(at("settings"))) << c.name << ": nothing is written outside the save folder";
        if (restores) {
            EXPECT_NE(text.find("the game restarts"), std::string::npos) << c.name << "\n" << text;
            EXPECT_EQ(file_text(at(save + "/chat.kestel_save")), main_save) << c.name;
            continue;
        }
        EXPECT_NE(text.find("cloud snapshot not restored"), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(text.find("the game restarts"), std::string::npos) << c.name;
        EXPECT_FALSE(fs::exists(at(save + "/.restore"))) << c.name;
        EXPECT_FALSE(fs::exists(at("device/outbox/saved_data.json"))) << c.name;
        EXPECT_EQ(versions().size(), static_cast<std::size_t>(version))
            << c.name << ": nothing uploaded over it";
    }
}

// The game killed (SIGKILL) at 50 seeded moments while it saves and uploads: some while the story
// writes its saves, most within 20 ms of a store's start (its outbox file written, the request, the
// commit of the run's own server, the answer). After each kill the database is whole, every version it
// kept is the record that was stored for it and restores (all eight names, the main save an object),
// the versions rise without a gap, a waiting outbox entry is whole, and every save file reads as JSON.
// A store committed but not yet confirmed is sent again by the next start; the server takes it once.
// TOLVANE_KILL_SEED draws other moments (CI keeps 2023).
TEST_F(CloudRun, KilledAtFiftyMomentsOfSavingAndUploadingItKeepsSavesAndRecordsWholeAndStoresNothingTwice) {
    ASSERT_NO_FATAL_FAILURE(sign_in());
    write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
    const fs::path entry = at("device/outbox/saved_data.json");
    const auto texts = [&] {
        std::map<int, std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(at("cloud.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT version, text FROM slot_versions WHERE slot = 'saved_data'", -1,
                               &statement, nullptr);
            while (statement && sqlite3_step(statement) == SQLITE_ROW)
                out[sqlite3_column_int(statement, 0)] =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return out;
    };
    const auto integrity = [&] {
        sqlite3* db = nullptr;
        std::string result = "not opened";
        if (sqlite3_open(at("cloud.sqlite").c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
            if (statement && sqlite3_step(statement) == SQLITE_ROW)
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return result;
    };
    // A record that restores: an object whose "last" holds the eight names and a main save object.
    const auto restores = [](const std::string& text) {
        const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
        if (!record.is_object() || !record.value("last", nlohmann::json()).is_string())
            return false;
        const nlohmann::json files = snapshot_files(record);
        if (!files.is_object())
            return false;
        for (const char* name : {"chat.kestel_save", "game_statistic", "notification", "special", "settings",
                                 "player", "levels_new_label", "music"})
            if (!files.contains(name) || !files[name].is_string())
                return false;
        return nlohmann::json::parse(files["chat.kestel_save"].get<std::string>(), nullptr, false).is_object();
    };
    const auto folder_time = [](const fs::path& path) {
        struct stat found {};
        return ::stat(path.c_str(), &found) == 0 ? found.st_mtim.tv_sec * 1000000000LL + found.st_mtim.tv_nsec
                                                 : -1LL;
    };

    const char* kill_seed = std::getenv("TOLVANE_KILL_SEED");
    std::mt19937 draw(kill_seed ? static_cast<unsigned>(std::strtoul(kill_seed, nullptr, 10)) : 2023U);
    std::map<int, std::string> kept = texts();
    int bad = 0, in_saving = 0, in_upload = 0, committed_unconfirmed = 0, doubled = 0;
    std::chrono::steady_clock::duration upload_after{};
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // One round in four dies while the story saves, at a seeded share of the time the last round
        // took to its upload; the others within 20 ms of a store's start.
        const bool saving = round > 0 && std::uniform_int_distribution<int>(0, 3)(draw) == 0;
        const double share = std::uniform_real_distribution<double>(0.1, 0.9)(draw);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(draw));
        // A store's start shows as its outbox file being written (the outbox folder changes) or, when the
        // server answered before the file was due and the writer had nothing left to write, as its
        // commit (the database's log changes).
        const auto started_store = [&, folder = folder_time(entry.parent_path()),
                                    wal = folder_time(at("cloud.sqlite-wal"))] {
            return folder_time(entry.parent_path()) != folder || folder_time(at("cloud.sqlite-wal")) != wal;
        };
        const std::string waiting_before =
            fs::exists(entry) ? nlohmann::json::parse(file_text(entry), nullptr, false).value("text", "") : "";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string save = at("save").string(), db = at("cloud.sqlite").string(),
                              device = at("device").string(), tap = at("tap.jsonl").string();
            freopen((at("round.log").string()).c_str(), "w", stdout);
            dup2(1, 2);
            execl(TOLVANE_RUN_PATH, TOLVANE_RUN_PATH, "--save", save.c_str(), "--os", "android", "--frames",
                  "9000", "--draw-every", "9000", "--cloud-db", db.c_str(), "--device", device.c_str(),
                  "--input", tap.c_str(), nullptr);
            _exit(127);
        }
        const auto started = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> kill_at;
        if (saving)
            kill_at = started +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(upload_after * share);
        int status = 0;
        bool ended = false;
        // A round meant to die while the story saves, whose run reaches a store before its seeded moment
        // (this run quicker than the last under the machine's load), dies within 20 ms of that store's
        // start instead and counts as a kill during an upload: every round is killed.
        bool killed_while_saving = saving;
        while (std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
            if (waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            if ((!kill_at || killed_while_saving) && started_store()) {
                const auto now = std::chrono::steady_clock::now();
                if (!kill_at) {
                    upload_after = now - started;
                    kill_at = now + delay;
                } else if (now + delay < *kill_at) {
                    kill_at = now + delay;
                }
                killed_while_saving = false;
            }
            if (kill_at && std::chrono::steady_clock::now() >= *kill_at)
                break;
            usleep(50);
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_TRUE(WIFSIGNALED(status)) << "the run ended before its kill\n" << log("round.log");
        (killed_while_saving ? in_saving : in_upload) += WIFSIGNALED(status);

        const std::string whole = integrity();
        EXPECT_EQ(whole, "ok");
        const std::map<int, std::string> now = texts();
        bool sound = whole == "ok";
        const int newest = now.empty() ? 0 : now.rbegin()->first;
        // Nothing kept before is lost or changed (but what pruning to the newest 50 drops); at most the
        // store in flight is new; no gap.
        for (const auto& [version, text] : kept)
            if (now.count(version) ? now.at(version) != text : version > newest - 50)
                sound = false;
        if (!now.empty()) {
            sound = sound && newest - now.begin()->first + 1 == static_cast<int>(now.size());
            // New this round: the store the kill before left waiting, sent again at the start, and the
            // one this run made.
            const int before = kept.empty() ? 0 : kept.rbegin()->first;
            sound = sound && newest <= before + (waiting_before.empty() ? 1 : 2);
            if (newest == before + 2)
                sound = sound && now.at(before + 1) == waiting_before;
        }
        for (const auto& [version, text] : now) {
            if (kept.count(version))
                continue;
            sound = sound && restores(text);
            // Each record carries the moment it was made: one equal to the version before is a copy.
            doubled += now.count(version - 1) && now.at(version - 1) == text;
        }
        EXPECT_TRUE(sound) << now.size() << " versions after " << kept.size();
        bad += !sound;
        // The outbox entry waiting is whole: the store's body, its record one that restores.
        if (fs::exists(entry)) {
            const nlohmann::json waiting = nlohmann::json::parse(file_text(entry), nullptr, false);
            const bool whole_entry = waiting.is_object() && waiting.value("text", nlohmann::json()).is_string() &&
                                     restores(waiting["text"].get<std::string>());
            EXPECT_TRUE(whole_entry) << file_text(entry).substr(0, 200);
            bad += !whole_entry;
            committed_unconfirmed += whole_entry && !now.empty() && now.rbegin()->second == waiting["text"];
        }
        // Every save file there reads as JSON (the store writes each atomically).
        for (const char* name : {"chat.kestel_save", "game_statistic", "notification", "special", "settings",
                                 "player", "levels_new_label", "music", "tutorial"}) {
            if (!fs::exists(at("save") / name))
                continue;
            const bool parses =
                !nlohmann::json::parse(file_text(at("save") / name), nullptr, false).is_discarded();
            EXPECT_TRUE(parses) << name;
            bad += !parses;
        }
        kept = now;
    }
    std::printf("kills while saving %d, during uploads %d; committed but not confirmed at the kill %d\n",
                in_saving, in_upload, committed_unconfirmed);
    EXPECT_EQ(bad, 0);

    // A last run sends what waits; no record was stored twice.
    ASSERT_EQ(
        run("--frames 600 --draw-every 600 --input '" + at("tap.jsonl").string() + "' " + cloud_arguments(),
            "save", "last.log"),
        0);
    EXPECT_FALSE(fs::exists(entry)) << log("last.log");
    const std::map<int, std::string> last = texts();
    ASSERT_FALSE(last.empty());
    for (auto it = std::next(last.begin()); it != last.end(); ++it)
        doubled += it->second == std::prev(it)->second;
    EXPECT_EQ(doubled, 0) << "versions that repeat the one before";
    EXPECT_EQ(last.rbegin()->first - last.begin()->first + 1, static_cast<int>(last.size()));
}

}  // namespace
}  // namespace tolvane::test
