// The simulated phone's cloud saved data. Its cloud is the local cloud server (engine/platform/cloud.h);
// the device folder keeps what a phone keeps outside the game, so that a reinstall of the game (a new,
// empty save folder) still finds the player's account and the stores not yet sent.
//
// The device folder is TOLVANE_DEVICE_DIR, else "$XDG_DATA_HOME/tolvane-device", else
// "~/.local/share/tolvane-device" (made with mode 0700). It holds:
//   "cloud_account.json"   {"token": "..."} once the player signed in, mode 0600: the token is the
//                          account's only key, and it never reaches a log line;
//   "outbox/<slot>.json"   {"text", "description", "snapshot_format", "game_version"}: the newest store
//                          of the slot the server has not yet confirmed, one atomic file a slot, as it
//                          goes to the server.
// The outbox's files are written (synced, renamed, the folder synced) and removed in order by a writer
// thread of the device's own, so that no frame waits for the disk; the store's request starts at once.
// Android keeps its saved data in the slot "saved_data" and signs in on the sign-in card. iOS keeps each
// key of its key-value store in the slot "kv.<key>" under the device's own account, made without asking
// the first time a key is read or stored; a key's text is fetched once an engine (the first read) and
// then known: what this device stores is what the next read answers.
// An outbox entry is sent when the device starts (the first frame of the controller) and again every
// 30 s until the server confirms it; one store of a slot is in flight at most, and a newer store replaces
// the one waiting. Meanwhile a synchronisation answers the entry's text, so that a deletion or an upload
// made while the server was away is not undone by the older record the server still holds. A damaged
// account file or entry is set aside as "<name>.corrupt.N" and counts as absent.
//
// Every request is logged as its slot (or "sign-in") and its status, never with the token.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/values_fwd.h"
#include "engine/runtime/instance.h"
#include "services/cloud_save.h"

namespace tolvane {

inline constexpr const char* cloud_device_dir_variable = "TOLVANE_DEVICE_DIR";
inline constexpr const char* cloud_account_file = "cloud_account.json";
inline constexpr const char* cloud_outbox_folder = "outbox";
// The saved-data slot of the Android platform.
inline constexpr const char* cloud_android_slot = "saved_data";
// The slots of the iOS key-value store: this prefix and the key.
inline constexpr const char* cloud_key_slot_prefix = "kv.";
inline constexpr int cloud_outbox_retry_frames = 30 * 60;
// A failed synchronisation's status (the platform's own statuses 1 to 3 are never used).
inline constexpr int cloud_sync_failed = -1;
// The sign-in card's kind (engine/input/platform_card.h).
inline constexpr const char* cloud_sign_in_card = "cloud_sign_in";

// The device folder as configured now (not created).
std::filesystem::path cloud_device_dir();

// What the device did with the service, for reports: whether it holds an account, the stores the
// service confirmed and the newest version it gave, and the version the last synchronisation read
// (0 for none or an empty slot).
struct CloudDeviceFigures {
    bool signed_in = false;
    int stores_confirmed = 0;
    long long version_stored = 0;
    long long version_read = 0;
};

class DeviceCloudPlatform : public CloudPlatform {
  public:
    DeviceCloudPlatform();
    // Waits for the outbox's files still being written.
    ~DeviceCloudPlatform() override;
    DeviceCloudPlatform(const DeviceCloudPlatform&) = delete;
    DeviceCloudPlatform& operator=(const DeviceCloudPlatform&) = delete;

    const CloudDeviceFigures& figures() const { return figures_; }

    // Available while a cloud address is configured; signed in while the folder holds an account.
    bool is_available() override;
    bool is_signed_in() override;
    // Asks the player on the sign-in card (without an Input, as in tests, straight away), then signs in
    // with the server: the answer is a "sign_in" event {"status": 0} (signed in), {"status": -1,
    // "errorString"} (failed) or, when the player said no, {"id": 1002, "name": "Not logged in"}.
    void sign_in_start() override;
    double sync_request() override;
    void save(const std::string& text, const std::string& description) override;
    // The key's text is fetched at its first read of the engine (the controller's creation), and
    // answered as a "cloud_key" event; a failed, timed-out or undecodable read is unreadable, and the next
    // controller (a restart) asks again.
    bool key_read_awaited(const std::string& key) override;
    std::optional<std::string> key_read(const std::string& key) override;
    void key_store(const std::string& key, const std::string& text) override;
    void frame() override;
    void answer(const engine::AsyncEvent& event) override;

    // Waits until the outbox's files are as the stores so far left them (tests, figures).
    void outbox_flush();

  private:
  public:
    // A store waiting: the request's JSON, which is also the entry's file (shared with its writing).
    struct Entry {
        std::shared_ptr<const std::string> body;
        long long generation = 0;
    };

  private:
    class Writer;
    struct Request {
        enum class Kind { sign_in, read, store } kind;
        std::string slot;  // for a key's read, its slot
        double sync_id = 0;
        long long generation = 0;
    };

    // Binds to the controller in force; a new one (the game restarted) reads the folder again, and the
    // answers the old one awaited are gone with it.
    bool bind();
    void load();
    // Keeps the store in the outbox and sends it unless one of the slot is under way.
    void put(const std::string& slot, const std::string& text, const std::string& description);
    void sign_in_send(bool asked);
    void key_fetch();
    void key_answer(const Value& answer);
    void store_send(const std::string& slot);
    void sign_in_answer(const engine::AsyncEvent& event);
    void read_answer(const Request& request, const engine::AsyncEvent& event);
    void store_answer(const Request& request, const engine::AsyncEvent& event);
    void post(const char* kind, const Value& data);

    engine::InstanceId controller_ = engine::noone;
    std::filesystem::path dir_;
    std::string token_;
    std::map<std::string, Entry> outbox_;
    std::map<std::string, long long> store_in_flight_;  // slot -> generation sent
    std::map<long long, Request> requests_;             // HTTP request id -> what it was
    long long generation_ = 0;
    double next_sync_id_ = 1;
    int retry_in_ = 0;
    bool signing_in_ = false;
    int card_ = -1;
    // iOS: the keys whose text this engine knows, and the one being fetched ("" none).
    std::map<std::string, std::string> keys_known_;
    std::string key_fetching_;
    // The sign-in under way is the device's own, for the key-value store: no card, no answer event.
    bool signing_in_for_keys_ = false;
    CloudDeviceFigures figures_;
    std::unique_ptr<Writer> writer_;
};

}  // namespace tolvane
