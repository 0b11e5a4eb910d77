/*
 * Runs the cloud saves from the controller's events. Creation (iOS) or the step (Android) asks the
 * platform for the stored record, and the answer goes through cloudsave_decode_answer(), which
 * arms alarm 0; upload() then re-arms that alarm itself. Since nothing else here arms it first,
 * uploads begin only after an answer has come. The shared state is snapshots_map: the answer fills
 * it, upload() and the deletions change it, and record_store() sends it whole.
 */
#include "services/cloud_save.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/file_store.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "core/world.h"
#include "engine/platform/device.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "services/cloud_snapshot.h"

namespace tolvane {
namespace {

// Reading, storing and matching the "cloud_key" answer all use this key; with another value,
// records already stored under it would no longer be found.
constexpr const char* ios_slot_key = "test_kestel_save";
// A sign-in answer with this id and name: the player said no.
constexpr double sign_in_declined_id = 1002;

CloudPlatform& platform() {
    return WorldSlot<CloudPlatform>::get();
}

CloudWorld& world() {
    return WorldSlot<CloudWorld>::get();
}

// Null while no controller exists, so the free functions below test it before they touch the
// record.
o_cloud_save_controller* controller() {
    return engine::runtime().first<o_cloud_save_controller>();
}

bool is_android() {
    return engine::device_os_type() == engine::OsType::android;
}

bool is_ios() {
    return engine::device_os_type() == engine::OsType::ios;
}

// Sends the whole record, not a change to it, so snapshots_map must already hold everything worth
// keeping. On any other system this does nothing.
void record_store(const Value& record) {
    const std::string text = cloud_record_text(record);
    if (is_android())
        platform().save(text, "");
    else if (is_ios())
        platform().key_store(ios_slot_key, text);
}

// An empty snapshot passes: the first upload of a new record then sets "backup" to "" and stamps
// its date-time, and the first real backup follows more than a day later.
bool snapshot_is_restorable(const std::string& snapshot) {
    std::string why;
    return snapshot.empty() || cloud_snapshot_decode(snapshot, why).has_value();
}

}  // namespace

void o_cloud_save_controller::on_create() {
    list_of_files = cloudsave_get_file_list();
    is_user_canceled_login = save_key_get(save_key_is_user_canceled_login, false) == Value(true);
    is_cloudsave_debug_deleted = false;
    if (is_ios()) {
        // A platform that must fetch the key answers when it has it; nothing waits for it meanwhile.
        if (platform().key_read_awaited(ios_slot_key))
            is_key_read_awaited = true;
        else
            cloudsave_decode_answer(platform().key_read(ios_slot_key));
    } else if (is_android() && !is_user_canceled_login) {
        // A remembered refusal skips only this sign-in; on_step() still synchronises if the
        // platform is already signed in.
        alarm[1] = 1;
    }
}

void o_cloud_save_controller::on_step() {
    platform().frame();
    if (!is_android() || is_sync_snapshots_request || !platform().is_signed_in())
        return;
    // Sign-in is noticed by asking each frame, not from the "sign_in" event. The flag is not
    // cleared after a failure, so there is one request per controller.
    is_sync_snapshots_request = true;
    list_of_cloud_requests_id.push_back(platform().sync_request());
}

void o_cloud_save_controller::on_end_step() {
    // Asked here rather than in the restore, which may run in a creation event outside any frame.
    if (is_restart_asked)
        engine::runtime().game_restart();
    is_restart_asked = false;
}

void o_cloud_save_controller::on_alarm(int index) {
    if (index == 0) {
        upload();
        return;
    }
    // The alarm is set again only while offline (480 frames, 8 s at 60 frames a second); once the
    // sign-in has been shown it is not repeated from here.
    if (index != 1 || !platform().is_available() || platform().is_signed_in())
        return;
    if (os_is_internet_connected())
        platform().sign_in_start();
    else
        alarm[1] = cloud_sign_in_retry_frames;
}

void o_cloud_save_controller::on_async(const engine::AsyncEvent& event) {
    // These belong to the platform's own requests; what it makes of them comes back as the
    // separate events handled below.
    if (event.kind == "http" || event.kind == "platform_card") {
        platform().answer(event);
        return;
    }
    const Value& data = event.data;
    if (!data.is_object())
        return;
    if (event.kind == "sign_in") {
        if (data.value("id", Value()) == Value(sign_in_declined_id) &&
            data.value("name", Value()) == "Not logged in") {
            // Saved as well, so that on_create() of later runs does not ask again.
            is_user_canceled_login = true;
            save_key_set(save_key_is_user_canceled_login, true);
        }
        return;
    }
    if (event.kind == "cloud_key") {
        // The flag lets one answer through; a second one, or one for another key, would replace a
        // record already in use.
        if (!is_key_read_awaited || data.value("key", Value()) != ios_slot_key)
            return;
        is_key_read_awaited = false;
        const Value text = data.value("text", Value());
        cloudsave_decode_answer(data.value("status", Value()) == Value(0) && text.is_string()
                                    ? std::optional<std::string>(text.get<std::string>())
                                    : std::nullopt);
        return;
    }
    if (event.kind != "cloud" || is_sync_complete || !data.value("id", Value()).is_number())
        return;
    const double request = data["id"].get<double>();
    const auto awaited =
        std::find(list_of_cloud_requests_id.begin(), list_of_cloud_requests_id.end(), request);
    if (awaited == list_of_cloud_requests_id.end())
        return;
    list_of_cloud_requests_id.erase(awaited);
    if (data.value("status", Value()) == Value(0)) {
        const Value result = data.value("resultString", Value(""));
        // Both are settled before decoding, so a late answer to another request cannot replace the
        // record.
        list_of_cloud_requests_id.clear();
        is_sync_complete = true;
        cloudsave_decode_answer(result.is_string() ? std::optional<std::string>(result.get<std::string>())
                                                   : std::nullopt);
        return;
    }
    // Alarm 0 stays unarmed here, so a failed synchronisation does not lead to an upload over a
    // record that was not seen.
    log_error("cloud synchronisation failed", data.value("errorString", Value("")).dump());
}

void o_cloud_save_controller::upload() {
    if (world().is_in_mini_game() || world().is_intro_running()) {
        // Tries again after 300 frames instead of the full 7200, so the snapshot follows soon
        // after the level or intro ends.
        alarm[0] = cloud_upload_wait_frames;
        return;
    }
    // Returning without setting alarm 0 ends the uploads for this controller.
    if (is_upload_refused)
        return;
    std::string snapshot = cloud_snapshot_encode(world().game_version());
    const double now = engine::clock_device_datetime();
    const Value backup_at = snapshots_map.value("backup_datetime", Value());
    // Date-times count in days: with a backup at 45000.25, an upload at 45001.00 (0.75 later)
    // keeps it and one at 45001.50 (1.25) replaces it. The absolute value also renews a backup
    // dated more than a day ahead, after the clock was set back.
    if (!backup_at.is_number() || std::abs(now - backup_at.get<double>()) > 1.0) {
        // Must run before "last" is overwritten below, since the backup is the previous upload and
        // not the new snapshot.
        const std::string last = snapshots_map.value("last", "");
        if (snapshot_is_restorable(last)) {
            snapshots_map["backup"] = last;
            snapshots_map["backup_datetime"] = now;
        } else {
            log_error("cloud record: the last snapshot does not restore; the backup is kept");
        }
    }
    snapshots_map["last"] = std::move(snapshot);
    snapshots_map["last_datetime"] = now;
    record_store(snapshots_map);
    alarm[0] = cloud_upload_frames;
}

std::string cloudsave_encode_snapshot() {
    if (!controller())
        return "";
    return cloud_snapshot_encode(world().game_version());
}

bool cloudsave_decode_snapshot(const std::string& snapshot) {
    if (!controller() || snapshot.empty())
        return false;
    std::string why;
    // The snapshot is decoded completely before save_restore_files() is called, so one that fails
    // to decode touches no save file.
    const std::optional<SaveRestoreFiles> files = cloud_snapshot_decode(snapshot, why);
    if (!files) {
        log_error("cloud snapshot not restored", why);
        return false;
    }
    std::string error;
    if (!save_restore_files(*files, &error)) {
        log_error("cloud snapshot not restored", error);
        return false;
    }
    log_error("cloud snapshot restored; the game restarts");
    // Only a request: on_end_step() carries it out, so the caller goes on running until then.
    controller()->is_restart_asked = true;
    return true;
}

void cloudsave_decode_answer(const std::optional<std::string>& text) {
    o_cloud_save_controller* self = controller();
    if (!self)
        return;
    // The answer came after the deletion: its record is dropped, so the deleted snapshots do not
    // return, and an upload follows in 5 frames.
    if (is_cloudsave_debug_deleted) {
        self->alarm[0] = 5;
        return;
    }
    if (!text) {
        // Taking an unreadable slot for an empty one would upload this run over the player's record.
        log_error("cloud record unreadable; nothing is uploaded this run");
        self->is_upload_refused = true;
        return;
    }
    if (const std::optional<Value> record = cloud_record_decode(*text)) {
        self->snapshots_map = *record;
        // On later launches the record is only kept for the next upload; restoring it would
        // replace the player's newer local saves.
        if (is_first_launch) {
            const std::string last = self->snapshots_map["last"].get<std::string>();
            if (!last.empty() && !cloudsave_decode_snapshot(last))
                self->is_upload_refused = true;
        }
    }
    self->alarm[0] = cloud_upload_frames;
}

bool cloudsave_delete_snapshot(const std::string& kind) {
    if (kind != "last" && kind != "backup")
        game_assert_fail(std::string("snapshot type uncorrect!"));
    o_cloud_save_controller* self = controller();
    if (!self)
        return false;
    // Without its date-time a deleted "backup" counts as due, so the next upload fills it from
    // "last" at once if that restores.
    self->snapshots_map[kind] = "";
    self->snapshots_map.erase(kind + "_datetime");
    record_store(self->snapshots_map);
    return true;
}

void cloudsave_delete_all_snapshots() {
    o_cloud_save_controller* self = controller();
    if (!self)
        return;
    for (const std::string kind : {"last", "backup"}) {
        self->snapshots_map[kind] = "";
        self->snapshots_map.erase(kind + "_datetime");
    }
    // Stored once after both are emptied, so no record with only one of them deleted is sent.
    record_store(self->snapshots_map);
}

}  // namespace tolvane
