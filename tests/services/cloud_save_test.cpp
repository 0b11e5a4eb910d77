/*
 * Drives the cloud save controller frame by frame against a fake platform that records sign-ins,
 * synchronisation ids, key reads and stores, while the tests post the platform's answers
 * themselves. A test creates a controller, steps the runtime until a request is recorded, posts an
 * answer, then checks the stored record, the save folder and the number of restarts. The fake and
 * the save folder outlive a controller, so a test can destroy one and see what the next still
 * knows. Request lists must be cleared between controllers wherever a test looks up the first
 * entry.
 */
#include "services/cloud_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "core/values.h"
#include "engine/data/base64.h"
#include "engine/platform/network.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "services/cloud_snapshot.h"
#include "support/fake_cloud.h"
#include "support/save_dir.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

// Every file of the save folder with its bytes.
std::map<std::string, std::string> folder_bytes(const fs::path& dir) {
    // Keys are paths relative to the folder, so two maps are equal only when the same files hold
    // the same bytes. Directories are skipped, so an empty one makes no difference.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        out[fs::relative(entry.path(), dir).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return out;
}

// Builds a snapshot in format 1 holding the main save alone. An empty text still gives valid
// base64 and JSON, which makes the "no main save" case below.
std::string snapshot_of(const std::string& main_save) {
    return engine::base64_encode(Value{{"chat.kestel_save", main_save}, {"snapshot_format", 1}}.dump());
}

// The runtime owns the controller. The raw pointer is stale after rt.destroy until start() sets it
// again.
class CloudSaveTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        setenv("TOLVANE_OS", "android", 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        // A restart is only counted here, so the test goes on with the same runtime and can check
        // the files a restore wrote.
        rt.set_restart_hook([this] { ++restarts; });
        is_first_launch = false;
        is_cloudsave_debug_deleted = false;
    }
    void TearDown() override {
        engine::network_simulate(engine::NetworkSimulation::none);
        unsetenv("TOLVANE_OS");
        is_first_launch = false;
        SaveDirTest::TearDown();
    }
    o_cloud_save_controller* start() {
        controller = rt.create<o_cloud_save_controller>(0, 0, -100);
        return controller;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // The event is addressed to the controller's id, so the controller must be alive. The one
    // frame both delivers the answer and ticks any alarm it arms, hence the "- 1" in the alarm
    // checks.
    void answer(const char* kind, const Value& data) {
        rt.post_async(controller->id(), engine::AsyncEvent{kind, data});
        frames(1);
    }
    // Signs in and delivers the synchronisation's record.
    void synchronise(const std::string& record) {
        cloud.signed_in = true;
        frames(1);
        // Exactly one request may be on record, or the id echoed below could belong to an earlier
        // controller. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(cloud.syncs.size(), 1u);
        answer("cloud", {{"type", "cloud"}, {"id", cloud.syncs[0]}, {"status", 0}, {"resultString", record}});
    }
    engine::Runtime rt;
    FakeCloudPlatform cloud;
    FakeCloudWorld world;
    o_cloud_save_controller* controller = nullptr;
    int restarts = 0;
};

TEST_F(CloudSaveTest, AndroidSignsInOnlineRetriesOfflineAndRemembersANo) {
    engine::network_simulate(engine::NetworkSimulation::offline);
    start();
    frames(2);
    EXPECT_EQ(cloud.sign_ins, 0);
    EXPECT_EQ(controller->alarm[1], cloud_sign_in_retry_frames - 1);
    engine::network_simulate(engine::NetworkSimulation::online);
    // Long enough for the rest of the retry wait to run out, now that the network is back.
    frames(480);
    EXPECT_EQ(cloud.sign_ins, 1);
    answer("sign_in", {{"id", 1002}, {"name", "Not logged in"}});
    EXPECT_TRUE(controller->is_user_canceled_login);
    // The controller's flag goes when it is destroyed; this saved key is what tells the next one
    // not to ask.
    EXPECT_EQ(save_key_get(save_key_is_user_canceled_login), true);

    rt.destroy(controller);
    start();
    // Longer than the 480 frames in which the first controller asked, so a retry still counting
    // down cannot explain the silence.
    frames(600);
    EXPECT_EQ(cloud.sign_ins, 1) << "a player who said no is not asked again";
}

TEST_F(CloudSaveTest, OneSynchronisationARunAndOnlyItsFirstAnswerCounts) {
    start();
    cloud.signed_in = true;
    frames(3);
    // Three signed-in frames, yet one request: the synchronisation is not repeated each frame.
    ASSERT_EQ(cloud.syncs, std::vector<double>{7});
    answer("cloud", {{"id", 99}, {"status", 0}, {"resultString", "{}"}});
    EXPECT_FALSE(controller->is_sync_complete) << "a foreign id";
    struct Case {
        int status;
    };
    for (int status : {1, 2, 3, 8}) {
        SCOPED_TRACE(status);
        rt.destroy(controller);
        // Cleared so that at(0) is the new controller's request. The fake is still signed in, so
        // one frame is enough to make it.
        cloud.syncs.clear();
        start();
        frames(1);
        answer("cloud", {{"id", cloud.syncs.at(0)}, {"status", status}, {"errorString", "no"}});
        // The right id and a good status, but the failure before it has already used up the
        // request.
        answer("cloud", {{"id", cloud.syncs.at(0)}, {"status", 0}, {"resultString", "{}"}});
        EXPECT_FALSE(controller->is_sync_complete);
        EXPECT_EQ(controller->alarm[0], 0) << "no upload after a failed synchronisation";
    }
}

TEST_F(CloudSaveTest, UploadsRotateTheBackupOnceADayAndWaitForALevelOrTheIntro) {
    put("chat.kestel_save", R"({"plot":[1]})");
    put("tutorial", R"({"interface_tutorial":2})");
    start();
    // A number where a text belongs, a text where a number belongs, and a key this game does not
    // know.
    synchronise(R"({"last": 5, "last_datetime": "soon", "from_a_newer_game": [3]})");
    EXPECT_EQ(controller->alarm[0], cloud_upload_frames - 1) << "armed in the answer's frame";
    world.in_level = true;
    // The alarm stands at cloud_upload_frames - 1, so it fires one frame before the end, finds a
    // level and is set to the shorter wait; the last frame takes that to cloud_upload_wait_frames
    // - 1.
    frames(static_cast<int>(cloud_upload_frames));
    EXPECT_TRUE(cloud.stored.empty());
    EXPECT_EQ(controller->alarm[0], cloud_upload_wait_frames - 1);
    world.in_level = false;
    frames(static_cast<int>(cloud_upload_wait_frames));
    ASSERT_EQ(cloud.stored.size(), 1u);
    EXPECT_EQ(cloud.descriptions, std::vector<std::string>{""});
    const Value first = cloud.last_record();
    EXPECT_EQ(first["backup"], "") << "a last snapshot that was not a text counts as none";
    EXPECT_EQ(first["from_a_newer_game"], Value::array({3})) << "unknown keys are carried";
    // The record had no backup date, so the first upload rotates at once and dates the backup,
    // although it is empty.
    EXPECT_TRUE(first["backup_datetime"].is_number());
    EXPECT_TRUE(first["last_datetime"].is_number());
    const Value files = Value::parse(*engine::base64_decode(first["last"].get<std::string>()));
    EXPECT_EQ(files["chat.kestel_save"], R"({"plot":[1]})");
    EXPECT_FALSE(files.contains("tutorial"));

    // The next upload, minutes later, keeps the backup; a day later the last one becomes it.
    frames(static_cast<int>(cloud_upload_frames));
    ASSERT_EQ(cloud.stored.size(), 2u);
    EXPECT_EQ(cloud.last_record()["backup"], "");
    EXPECT_EQ(cloud.last_record()["backup_datetime"], first["backup_datetime"]);
    // Dates count in days. Stepping frames takes hardly any real time, so the date is moved
    // instead: 100.00 becomes 98.99, which is 1.01 days ago and past the one-day limit.
    controller->snapshots_map["backup_datetime"] = first["backup_datetime"].get<double>() - 1.01;
    // Taken before the upload replaces "last", since this is the text that must turn up as the
    // backup.
    const Value before = controller->snapshots_map["last"];
    frames(static_cast<int>(cloud_upload_frames));
    EXPECT_EQ(cloud.last_record()["backup"], before);
}

TEST_F(CloudSaveTest, AFirstLaunchRestoresTheLastSnapshotAndRestarts) {
    is_first_launch = true;
    put("tutorial", R"({"interface_tutorial":2})");
    start();
    const Value record = {{"last", snapshot_of(R"({"plot":[7]})")}, {"backup", ""}};
    synchronise(record.dump());
    EXPECT_EQ(contents("chat.kestel_save"), R"({"plot":[7]})");
    // The snapshot does not contain this file, so the restore leaves the device's own copy alone.
    EXPECT_EQ(contents("tutorial"), R"({"interface_tutorial":2})");
    EXPECT_EQ(restarts, 1);
}

TEST_F(CloudSaveTest, ARecordOrSnapshotThatCannotBeReadIsNeverUploadedOver) {
    struct Case {
        const char* what;
        Value record;
    };
    // Each record is itself valid JSON delivered with status 0; only the snapshot inside it cannot
    // be used.
    const Case cases[] = {
        {"a newer snapshot",
         {{"last",
           engine::base64_encode(
               Value{{"chat.kestel_save", "{}"}, {"snapshot_format", 2}, {"game_version", "v9"}}.dump())}}},
        {"not base64", {{"last", "%%%"}}},
        {"no main save", {{"last", snapshot_of("")}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        is_first_launch = true;
        put("tutorial", "{}");
        const auto before = folder_bytes(dir_);
        cloud.syncs.clear();
        cloud.stored.clear();
        start();
        synchronise(row.record.dump());
        // One frame more than a full upload interval, so an armed upload would have shown itself.
        frames(static_cast<int>(cloud_upload_frames) + 1);
        EXPECT_EQ(folder_bytes(dir_), before);
        EXPECT_TRUE(cloud.stored.empty());
        EXPECT_EQ(restarts, 0);
        rt.destroy(controller);
    }
}

TEST_F(CloudSaveTest, IosReadsItsSlotAtCreationAndAnUnreadableOneStopsTheUploads) {
    setenv("TOLVANE_OS", "ios", 1);
    // No value means the slot could not be read, which blocks uploads; the empty text further down
    // means it was read and holds nothing, which allows them.
    cloud.slot = std::nullopt;
    start();
    EXPECT_EQ(cloud.keys_read, std::vector<std::string>{"test_kestel_save"});
    frames(static_cast<int>(cloud_upload_frames) + 1);
    EXPECT_TRUE(cloud.stored.empty());
    rt.destroy(controller);

    cloud.slot = "";  // nothing stored yet
    start();
    frames(static_cast<int>(cloud_upload_frames));
    EXPECT_EQ(cloud.keys_stored, std::vector<std::string>{"test_kestel_save"});
    rt.destroy(controller);

    // A key still on its way: taken when its answer comes; only the awaited key's first answer counts,
    // and a failed one is unreadable.
    cloud.stored.clear();
    cloud.key_later = true;
    for (const bool readable : {false, true}) {
        start();
        EXPECT_TRUE(controller->is_key_read_awaited);
        EXPECT_FALSE(controller->alarm_is_counting(0));
        const Value record{{"last", ""}, {"backup", "TQ=="}};
        rt.post_async(controller->id(),
                      engine::AsyncEvent{"cloud_key", {{"key", "other_key"}, {"status", 0}, {"text", ""}}});
        rt.post_async(
            controller->id(),
            engine::AsyncEvent{
                "cloud_key", readable
                                 ? Value{{"key", "test_kestel_save"}, {"status", 0}, {"text", record.dump()}}
                                 : Value{{"key", "test_kestel_save"}, {"status", -1}}});
        // Posted before the frame runs, so all three events arrive together. If this last one
        // counted, it would wipe the readable record, or lift the refusal after the failed read.
        rt.post_async(
            controller->id(),
            engine::AsyncEvent{"cloud_key", {{"key", "test_kestel_save"}, {"status", 0}, {"text", ""}}});
        frames(1);
        EXPECT_FALSE(controller->is_key_read_awaited);
        EXPECT_EQ(controller->is_upload_refused, !readable);
        // After a failed read the map looks just like an empty slot; only is_upload_refused tells
        // them apart.
        const Value none{{"last", ""}, {"backup", ""}};
        EXPECT_EQ(controller->snapshots_map, readable ? record : none);
        frames(static_cast<int>(cloud_upload_frames));
        // The failed round comes first and stores nothing, so the list needs no clearing between
        // the rounds.
        EXPECT_EQ(cloud.stored.size(), readable ? 1u : 0u);
        rt.destroy(controller);
    }
}

TEST_F(CloudSaveTest, DeletionsStoreTheRecordWithoutTheirDateTimes) {
    start();
    // Set directly, without a synchronisation: a deletion edits this map and stores the whole of
    // it.
    controller->snapshots_map = {
        {"last", "TA=="}, {"last_datetime", 2}, {"backup", "TQ=="}, {"backup_datetime", 1}};
    EXPECT_TRUE(cloudsave_delete_snapshot("backup"));
    EXPECT_EQ(cloud.last_record(), (Value{{"last", "TA=="}, {"last_datetime", 2}, {"backup", ""}}));
    cloudsave_delete_all_snapshots();
    EXPECT_EQ(cloud.last_record(), (Value{{"last", ""}, {"backup", ""}}));
    EXPECT_DEATH(cloudsave_delete_snapshot("newest"), "snapshot type uncorrect!");
}

TEST_F(CloudSaveTest, AfterTheDialPadsDeletionTheRecordIsNotTakenAndTheUploadFollows) {
    put("chat.kestel_save", R"({"plot":[3]})");
    start();
    // Set after creation but before the answer, because the flag matters when the record arrives.
    is_cloudsave_debug_deleted = true;
    synchronise(Value{{"last", snapshot_of("{}")}, {"backup", "TQ=="}}.dump());
    // Far fewer frames than the usual upload interval: after this deletion the upload comes almost
    // at once.
    frames(5);
    ASSERT_EQ(cloud.stored.size(), 1u);
    EXPECT_EQ(cloud.last_record()["backup"], "");
    // The new "last" is made from the present save folder, not taken from the record that was
    // answered.
    EXPECT_NE(cloud.last_record()["last"], snapshot_of("{}"));
    // The dial pad's restore of an empty backup changes nothing.
    const auto before = folder_bytes(dir_);
    EXPECT_FALSE(cloudsave_decode_snapshot(""));
    EXPECT_EQ(folder_bytes(dir_), before);
    EXPECT_EQ(restarts, 0);
}

}  // namespace
}  // namespace tolvane::testing
