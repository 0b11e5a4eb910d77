// The simulated phone's cloud against the real cloud server: the controller signs in, synchronises,
// uploads through the device's outbox, and a reinstalled game restores from the service.
#include "services/cloud_device.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "core/startup/startup_globals.h"
#include "core/values.h"
#include "core/world.h"
#include "engine/data/base64.h"
#include "engine/input/input.h"
#include "engine/platform/cloud.h"
#include "engine/platform/http.h"
#include "engine/platform/network.h"
#include "engine/runtime/runtime.h"
#include "services/cloud_save.h"
#include "support/fake_cloud.h"
#include "support/http_test_server.h"
#include "support/save_dir.h"
#include "support/time_server_process.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The rows of the server's slot_versions, "slot|version|snapshot_format|text" each, oldest first.
std::vector<std::string> stored_versions(const fs::path& db_path) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT slot, version, snapshot_format, text FROM slot_versions ORDER BY version",
                       -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 4; ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            row += (column ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

class CloudDeviceTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        outside_ = dir_.string() + "-outside";
        fs::create_directories(outside_);
        device_ = outside_ / "device";
        setenv("TOLVANE_OS", "android", 1);
        setenv(cloud_device_dir_variable, device_.c_str(), 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        rt.set_restart_hook([this] { ++restarts; });
        previous_platform_ = WorldSlot<CloudPlatform>::installed();
        WorldSlot<CloudPlatform>::set(&device);
        is_first_launch = false;
        is_cloudsave_debug_deleted = false;
    }
    void TearDown() override {
        WorldSlot<CloudPlatform>::set(previous_platform_);
        engine::network_simulate(engine::NetworkSimulation::none);
        unsetenv("TOLVANE_OS");
        unsetenv(cloud_device_dir_variable);
        unsetenv(engine::cloud_server_url_variable);
        is_first_launch = false;
        fs::remove_all(outside_);
        SaveDirTest::TearDown();
    }
    void serve(const test::TimeServerProcess& server) {
        setenv(engine::cloud_server_url_variable, server.url().c_str(), 1);
    }
    o_cloud_save_controller* start() {
        controller = rt.create<o_cloud_save_controller>(0, 0, -100);
        return controller;
    }
    // Runs frames, giving the server process a moment each, until `done` or the frames run out.
    bool run_until(const std::function<bool()>& done, int most = 3000) {
        for (int frame = 0; frame < most; ++frame) {
            if (done())
                return true;
            rt.step_frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    bool outbox_waits() {
        device.outbox_flush();
        return fs::exists(device_ / "outbox" / "saved_data.json");
    }
    // A reinstall as the next start sees it: the controller gone, the main save deleted, a first launch.
    void reinstall() {
        rt.destroy(controller);
        rt.step_frame();
        fs::remove(dir_ / "chat.kestel_save");
        is_first_launch = true;
    }
    // Signs in and synchronises a fresh controller.
    void start_and_synchronise() {
        start();
        // A restore restarts the game at the end of its frame, which takes the controller with it.
        ASSERT_TRUE(run_until([&] {
            controller = rt.first<o_cloud_save_controller>();
            return !controller || controller->is_sync_complete;
        }));
    }

    engine::Runtime rt;
    engine::HttpClient http{rt};
    DeviceCloudPlatform device;
    FakeCloudWorld world;
    fs::path outside_, device_;
    o_cloud_save_controller* controller = nullptr;
    int restarts = 0;

  private:
    CloudPlatform* previous_platform_ = nullptr;
};

TEST_F(CloudDeviceTest, ASnapshotIsStoredInTheServiceAndAReinstalledGameRestoresIt) {
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    put("chat.kestel_save", R"({"plot":[1]})");
    put("tutorial", R"({"interface_tutorial":2})");

    ::testing::internal::CaptureStderr();
    start_and_synchronise();
    struct stat account {};
    ASSERT_EQ(::stat((device_ / cloud_account_file).c_str(), &account), 0);
    EXPECT_EQ(account.st_mode & 0777, 0600u);
    EXPECT_EQ(controller->snapshots_map["last"], "") << "nothing stored before the first upload";
    EXPECT_EQ(controller->alarm[0], cloud_upload_frames - 1);

    controller->alarm[0] = 1;
    rt.step_frame();
    EXPECT_TRUE(outbox_waits()) << "a store waits in the outbox until the service confirms it";
    ASSERT_TRUE(run_until([&] { return !outbox_waits(); }));
    const std::string log = ::testing::internal::GetCapturedStderr();
    const std::string token = Value::parse(file_text(device_ / cloud_account_file))["token"];
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(log.find(token), std::string::npos) << "the token never reaches a log line";

    const std::vector<std::string> rows = stored_versions(outside_ / "cloud.sqlite");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("saved_data|1|1|", 0), 0u) << rows[0];
    const Value record = Value::parse(rows[0].substr(rows[0].find('{')));
    EXPECT_EQ(record["backup"], "");
    EXPECT_TRUE(record["last_datetime"].is_number());
    const Value files = Value::parse(*engine::base64_decode(record["last"].get<std::string>()));
    EXPECT_EQ(files["chat.kestel_save"], R"({"plot":[1]})");
    EXPECT_FALSE(files.contains("tutorial"));

    // A reinstall: the save folder empty but for this run's tutorial, the same device and service.
    reinstall();
    put("tutorial", R"({"interface_tutorial":5})");
    start_and_synchronise();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(contents("chat.kestel_save"), R"({"plot":[1]})");
    EXPECT_EQ(contents("tutorial"), R"({"interface_tutorial":5})");
}

TEST_F(CloudDeviceTest, TheOutboxKeepsAStoreWhileTheServiceIsAwayAndSendsItWhenItIsBack) {
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    put("chat.kestel_save", R"({"plot":[2]})");
    start_and_synchronise();

    // The service goes away (nothing listens on port 1); the deletion is kept on the device.
    setenv(engine::cloud_server_url_variable, "http://127.0.0.1:1", 1);
    controller->alarm[0] = 1;
    rt.step_frame();
    cloudsave_delete_snapshot("backup");
    ASSERT_TRUE(run_until([&] { return http.pending() == 0; }));
    ASSERT_TRUE(outbox_waits());
    const std::string waiting = Value::parse(file_text(device_ / "outbox" / "saved_data.json"))["text"];
    EXPECT_FALSE(Value::parse(waiting).contains("backup_datetime")) << "the newest store waits";

    // A restarted game is answered by the outbox, not by the older record of the service.
    rt.destroy(controller);
    rt.step_frame();
    start_and_synchronise();
    EXPECT_EQ(controller->snapshots_map, Value::parse(waiting));
    EXPECT_TRUE(stored_versions(outside_ / "cloud.sqlite").empty());

    // Back: the entry goes within 30 s and the outbox empties.
    serve(server);
    ASSERT_TRUE(run_until([&] { return !outbox_waits(); }, cloud_outbox_retry_frames + 600));
    const std::vector<std::string> rows = stored_versions(outside_ / "cloud.sqlite");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Value::parse(rows[0].substr(rows[0].find('{'))), Value::parse(waiting));
}

TEST_F(CloudDeviceTest, ADamagedAccountOrOutboxEntryIsKeptAsideAndCountsAsAbsent) {
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    fs::create_directories(device_ / "outbox");
    std::ofstream(device_ / cloud_account_file) << R"({"token": 17})";
    std::ofstream(device_ / "outbox" / "saved_data.json") << "{\"text\": \"cut sh";
    start_and_synchronise();
    EXPECT_EQ(file_text(device_ / "cloud_account.json.corrupt.1"), R"({"token": 17})");
    EXPECT_EQ(file_text(device_ / "outbox" / "saved_data.json.corrupt.1"), "{\"text\": \"cut sh");
    EXPECT_EQ(Value::parse(file_text(device_ / cloud_account_file))["token"].get<std::string>().size(), 64u)
        << "signed in afresh";
    EXPECT_EQ(controller->snapshots_map["last"], "") << "the service's empty slot, not the damaged entry";
}

TEST_F(CloudDeviceTest, NotNowOnTheSignInCardIsRememberedAndAsksTheServiceNothing) {
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    engine::Input input(rt);
    start();
    ASSERT_TRUE(run_until([&] { return input.card().is_open(); }, 3));
    EXPECT_EQ(input.card().kind(), cloud_sign_in_card);
    input.card().choose(0);
    run_until([] { return false; }, 30);
    EXPECT_TRUE(controller->is_user_canceled_login);
    EXPECT_FALSE(fs::exists(device_ / cloud_account_file));

    // The next run asks nothing.
    rt.destroy(controller);
    start();
    run_until([] { return false; }, 30);
    EXPECT_FALSE(input.card().is_open());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((outside_ / "cloud.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM accounts", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Signed in, the service down at start: the synchronisation fails, so the run neither restores nor
// uploads. A service that takes the connection and never answers holds one store at a time.
TEST_F(CloudDeviceTest, AServiceDownOrSilentStoresNothingOverTheRecordAndHoldsOneStoreAtATime) {
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    start_and_synchronise();
    rt.destroy(controller);
    rt.step_frame();

    setenv(engine::cloud_server_url_variable, "http://127.0.0.1:1", 1);
    start();
    ASSERT_TRUE(run_until([&] { return controller->is_sync_snapshots_request && http.pending() == 0; }));
    rt.step_frame();
    EXPECT_FALSE(controller->is_sync_complete);
    EXPECT_FALSE(controller->alarm_is_counting(0)) << "no upload armed";
    EXPECT_FALSE(outbox_waits());

    // A listening socket nobody reads from.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    setenv(engine::cloud_server_url_variable,
           ("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str(), 1);
    controller->alarm[0] = 1;
    rt.step_frame();
    cloudsave_delete_snapshot("last");
    cloudsave_delete_snapshot("backup");
    run_until([] { return false; }, 20);
    EXPECT_EQ(http.pending(), 1) << "the newer stores wait for the one in flight";
    ASSERT_TRUE(outbox_waits());
    EXPECT_FALSE(
        Value::parse(
            Value::parse(file_text(device_ / "outbox" / "saved_data.json"))["text"].get<std::string>())
            .contains("backup_datetime"))
        << "the outbox holds the newest";
    ::close(silent);
}

TEST_F(CloudDeviceTest, WithoutTheServiceTheSignInFailsAndNothingIsKept) {
    setenv(engine::cloud_server_url_variable, "http://127.0.0.1:1", 1);
    start();
    ASSERT_TRUE(run_until([&] { return rt.frame() > 5 && http.pending() == 0; }));
    EXPECT_FALSE(fs::exists(device_ / cloud_account_file));
    EXPECT_FALSE(controller->is_sync_snapshots_request);
    EXPECT_FALSE(controller->is_user_canceled_login) << "tried again next run";
}

// iOS keeps the record under its key in the slot "kv.test_kestel_save", with the device's own account
// made without a card. The read starts with the controller and answers it when it comes.
TEST_F(CloudDeviceTest, IosKeepsTheRecordInItsKeySlotAndAReinstallRestoresIt) {
    setenv("TOLVANE_OS", "ios", 1);
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    engine::Input input(rt);
    put("chat.kestel_save", R"({"plot":[3]})");
    start();
    EXPECT_TRUE(controller->is_key_read_awaited) << "nothing waits for the read";
    EXPECT_FALSE(controller->alarm_is_counting(0));
    ASSERT_TRUE(run_until([&] { return !controller->is_key_read_awaited; }));
    EXPECT_FALSE(input.card().is_open()) << "the device's own account: no card";
    struct stat account {};
    ASSERT_EQ(::stat((device_ / cloud_account_file).c_str(), &account), 0);
    EXPECT_EQ(account.st_mode & 0777, 0600u);
    EXPECT_FALSE(controller->is_upload_refused) << "an empty slot is no failure";
    EXPECT_TRUE(controller->alarm_is_counting(0));

    controller->alarm[0] = 1;
    rt.step_frame();
    const fs::path entry = device_ / "outbox" / "kv.test_kestel_save.json";
    device.outbox_flush();
    EXPECT_TRUE(fs::exists(entry));
    ASSERT_TRUE(run_until([&] {
        device.outbox_flush();
        return !fs::exists(entry);
    }));
    const std::vector<std::string> rows = stored_versions(outside_ / "cloud.sqlite");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("kv.test_kestel_save|1|1|", 0), 0u) << rows[0];
    const Value stored = Value::parse(rows[0].substr(rows[0].find('{')));

    // The same engine's next controller (a restart) knows the key: answered at once, no request.
    rt.destroy(controller);
    rt.step_frame();
    start();
    EXPECT_FALSE(controller->is_key_read_awaited);
    EXPECT_EQ(controller->snapshots_map, stored);
    EXPECT_EQ(http.pending(), 0);

    // A reinstall: a new engine, an empty save folder, the same device and service.
    reinstall();
    DeviceCloudPlatform reinstalled;
    WorldSlot<CloudPlatform>::set(&reinstalled);
    start();
    ASSERT_TRUE(run_until([&] { return restarts > 0; }));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(contents("chat.kestel_save"), R"({"plot":[3]})");
    WorldSlot<CloudPlatform>::set(&device);
}

// The service away: the read is unreadable, so the run uploads nothing over the record; a store waiting
// in the outbox answers the read and goes once the service is back.
TEST_F(CloudDeviceTest, IosWithTheServiceAwayReadsNothingAsEmptyAndItsOutboxAnswersTheRead) {
    setenv("TOLVANE_OS", "ios", 1);
    setenv(engine::cloud_server_url_variable, "http://127.0.0.1:1", 1);
    start();
    ASSERT_TRUE(controller->is_key_read_awaited);
    ASSERT_TRUE(run_until([&] { return !controller->is_key_read_awaited; }));
    EXPECT_TRUE(controller->is_upload_refused);
    EXPECT_FALSE(controller->alarm_is_counting(0)) << "no upload armed";
    EXPECT_FALSE(fs::exists(device_ / cloud_account_file));

    // A deletion made while the service is away waits in the outbox and answers the next read.
    cloudsave_delete_all_snapshots();
    const fs::path entry = device_ / "outbox" / "kv.test_kestel_save.json";
    device.outbox_flush();
    ASSERT_TRUE(fs::exists(entry));
    rt.destroy(controller);
    rt.step_frame();
    DeviceCloudPlatform next_engine;
    WorldSlot<CloudPlatform>::set(&next_engine);
    start();
    EXPECT_FALSE(controller->is_key_read_awaited);
    EXPECT_FALSE(controller->is_upload_refused);
    EXPECT_EQ(controller->snapshots_map["last"], "");

    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    ASSERT_TRUE(run_until(
        [&] {
            next_engine.outbox_flush();
            return !fs::exists(entry);
        },
        cloud_outbox_retry_frames + 600));
    const std::vector<std::string> rows = stored_versions(outside_ / "cloud.sqlite");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("kv.test_kestel_save|1|", 0), 0u) << rows[0];
    WorldSlot<CloudPlatform>::set(&device);
}

// A sign-in card still waiting when the game restarts is taken away: the new controller asks once.
TEST_F(CloudDeviceTest, ACardLeftByARestartIsTakenAwayAndTheNewControllerAsksOnce) {
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    engine::Input input(rt);
    start();
    ASSERT_TRUE(run_until([&] { return input.card().is_open(); }, 3));
    const int first = input.card().id();
    rt.destroy(controller);
    rt.step_frame();
    start();
    ASSERT_TRUE(run_until([&] { return input.card().is_open() && input.card().id() != first; }, 3));
    input.card().choose(1);
    ASSERT_TRUE(run_until([&] { return controller->is_sync_complete; }));
    EXPECT_FALSE(input.card().is_open()) << "no second card";
}

// The settings' restart while the service is away deletes "last" on the device: the next first launch
// restores nothing, and the deletion reaches the service once it is back.
TEST_F(CloudDeviceTest, ARestartWhileTheServiceIsAwayRestoresNothingAndItsDeletionArrivesLater) {
    test::TimeServerProcess server({"--db", (outside_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    serve(server);
    put("chat.kestel_save", R"({"plot":[4]})");
    start_and_synchronise();
    controller->alarm[0] = 1;
    rt.step_frame();
    ASSERT_TRUE(run_until([&] { return !outbox_waits(); }));
    ASSERT_EQ(stored_versions(outside_ / "cloud.sqlite").size(), 1u);

    setenv(engine::cloud_server_url_variable, "http://127.0.0.1:1", 1);
    cloudsave_delete_snapshot("last");
    ASSERT_TRUE(outbox_waits());
    reinstall();
    DeviceCloudPlatform next_engine;
    WorldSlot<CloudPlatform>::set(&next_engine);
    start_and_synchronise();
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(fs::exists(dir_ / "chat.kestel_save")) << "the abandoned game stays abandoned";
    EXPECT_EQ(controller->snapshots_map["last"], "");

    serve(server);
    ASSERT_TRUE(run_until(
        [&] {
            next_engine.outbox_flush();
            return !fs::exists(device_ / "outbox" / "saved_data.json");
        },
        cloud_outbox_retry_frames + 600));
    const std::vector<std::string> rows = stored_versions(outside_ / "cloud.sqlite");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Value::parse(rows[1].substr(rows[1].find('{')))["last"], "");
    WorldSlot<CloudPlatform>::set(&device);
}

// The service's own answer that is no stored record (not JSON, an array, a text that is a number, an
// envelope nested 100,000 deep, 70 MB): the synchronisation fails, so a first launch restores nothing
// and the run uploads nothing over the record.
TEST_F(CloudDeviceTest, AnAnswerThatIsNoStoredRecordFailsTheSynchronisationAndNothingIsUploaded) {
    test::HttpTestServer server;
    setenv(engine::cloud_server_url_variable, server.url("").c_str(), 1);
    fs::create_directories(device_);
    std::ofstream(device_ / cloud_account_file) << Value{{"token", std::string(64, 'c')}}.dump();
    const std::vector<std::pair<const char*, std::string>> answers = {
        {"not JSON", "{\"version\": 1, \"text\": \"cut"},
        {"an array", "[1, \"text\"]"},
        {"a numeric text", "{\"version\": 1, \"text\": 5}"},
        {"deep", "{\"version\": 1, \"text\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"70 MB", "{\"version\": 1, \"text\": \"" + std::string(70u << 20, 'A') + "\"}"},
    };
    put("tutorial", R"({"interface_tutorial":1})");
    for (const auto& [name, body] : answers) {
        server.serve("/v1/slots/saved_data", 200, body);
        is_first_launch = true;
        const auto before = file_text(dir_ / "tutorial");
        start();
        ASSERT_TRUE(run_until([&] { return controller->is_sync_snapshots_request && http.pending() == 0; }))
            << name;
        rt.step_frame();
        EXPECT_FALSE(controller->is_sync_complete) << name;
        EXPECT_FALSE(controller->alarm_is_counting(0)) << name << ": no upload armed";
        EXPECT_EQ(restarts, 0) << name;
        EXPECT_FALSE(fs::exists(dir_ / "chat.kestel_save")) << name;
        EXPECT_EQ(file_text(dir_ / "tutorial"), before) << name;
        rt.destroy(controller);
        rt.step_frame();
    }
    ASSERT_EQ(server.requests().size(), answers.size()) << "one read a run";
    for (const test::HttpTestServer::Request& request : server.requests())
        EXPECT_EQ(request.method, "GET") << "nothing stored";
}

}  // namespace
}  // namespace tolvane::testing
