// The cloud-save controller: every 120 seconds a snapshot of the save files goes to the platform's cloud
// as the record's "last" (the "last" before it becomes the "backup" at most once a day), and the first
// launch of a fresh install restores the "last" it finds there. On Android the player is signed in first
// and one synchronisation a run delivers the cloud's record before anything is uploaded; on iOS a
// key-value slot is read at creation and written directly.
//
// A record or snapshot the run could not read is never uploaded over: an unreadable iOS slot, or a first
// launch whose "last" was refused, leaves the run without uploads. Every restore restarts the game at the
// end of its frame, so that all parts load the restored files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// The platform's cloud saved-data service (core/world.h). The inert default is a device without one:
// unavailable, never signed in, an empty slot.
class CloudPlatform {
  public:
    virtual ~CloudPlatform() = default;
    // Android.
    virtual bool is_available() { return false; }
    virtual bool is_signed_in() { return false; }
    // Shows the sign-in; the answer comes as an async event "sign_in" to the controller.
    virtual void sign_in_start() {}
    // Asks for the stored record; returns the request's id, answered by an async event "cloud".
    virtual double sync_request() { return -1; }
    virtual void save(const std::string& text, const std::string& description) {
        (void)text;
        (void)description;
    }
    // iOS: whether the text under the key is still on its way. A platform that must fetch it starts
    // fetching here and answers later with an async event "cloud_key" to the controller:
    // {"key", "status": 0, "text"} ("" when nothing is stored), or {"key", "status": -1} when it could
    // not be read. Otherwise key_read() answers at once.
    virtual bool key_read_awaited(const std::string& key) {
        (void)key;
        return false;
    }
    // iOS: the text under the key ("" when nothing is stored), or nothing when it could not be read.
    virtual std::optional<std::string> key_read(const std::string& key) {
        (void)key;
        return std::string();
    }
    virtual void key_store(const std::string& key, const std::string& text) {
        (void)key;
        (void)text;
    }
    // The platform's own work in each of the controller's frames, and the answers to the requests it
    // made on the controller's behalf (they come to the controller, as every answer does).
    virtual void frame() {}
    virtual void answer(const engine::AsyncEvent& event) { (void)event; }
};

// What the controller asks of the screens: whether a puzzle level or the intro runs, and the build's
// version line for the snapshot. The inert default is neither, and no version.
class CloudWorld {
  public:
    virtual ~CloudWorld() = default;
    virtual bool is_in_mini_game() { return false; }
    virtual bool is_intro_running() { return false; }
    virtual std::string game_version() { return ""; }
};

// Set once both snapshots have been deleted from the dial pad, for the rest of the run.
inline bool is_cloudsave_debug_deleted = false;

class o_cloud_save_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    // The restart a restore asked for, at the end of its frame.
    void on_end_step() override;
    // 0 the upload, 1 the sign-in.
    void on_alarm(int index) override;
    // "sign_in", "cloud" and "cloud_key" answers of the platform.
    void on_async(const engine::AsyncEvent& event) override;

    // The cloud_snapshot_record: "last", "backup" (texts), "last_datetime", "backup_datetime" (date-times,
    // absent when unset) and whatever keys a newer game put there.
    Value snapshots_map = Value{{"last", ""}, {"backup", ""}};
    std::vector<double> list_of_cloud_requests_id;
    std::vector<std::string> list_of_files;
    bool is_sync_snapshots_request = false;
    bool is_sync_complete = false;
    bool is_user_canceled_login = false;
    // This run read a record or a snapshot it could not take: it stores nothing over it.
    bool is_upload_refused = false;
    bool is_restart_asked = false;
    // iOS: the key's text is on its way from the platform.
    bool is_key_read_awaited = false;

  private:
    void upload();
};

// The snapshot of the save files as they are now; "" without the controller.
std::string cloudsave_encode_snapshot();
// Restores the save files from the snapshot and restarts the game at the end of the frame; nothing for
// "" or without the controller. A snapshot that is refused changes nothing and is logged with its reason.
// True when it restored.
bool cloudsave_decode_snapshot(const std::string& snapshot);
// Takes the cloud's record (its JSON text; nothing when it could not be read), restores its "last" on a
// first launch and arms the upload.
void cloudsave_decode_answer(const std::optional<std::string>& text);
// Empties "last" or "backup" and its date-time and stores the record; any other kind is a programmer's
// error and stops the game. False without the controller.
bool cloudsave_delete_snapshot(const std::string& kind);
// Empties both and stores the record.
void cloudsave_delete_all_snapshots();

// The upload's period and the pause while a level or the intro runs, in frames.
inline constexpr double cloud_upload_frames = 120 * 60;
inline constexpr double cloud_upload_wait_frames = 5 * 60;
inline constexpr double cloud_sign_in_retry_frames = 8 * 60;

}  // namespace tolvane
