// The cloud server's storage: one SQLite file of accounts and the versions of their slots.
//
// An account is known by the SHA-256 of its token; the token itself is never stored. A store inserts
// the slot's next version in one transaction (never an update, so a crash leaves the old version or
// the new one) and in the same transaction prunes the slot to its newest keep_newest versions plus
// the newest of each of the last keep_days days (UTC). A store that repeats the slot's newest version
// field for field (a device sending again a store whose answer it never got) answers that version and
// adds nothing. A read answers the newest version whose text
// still matches its checksum; a version that fails is logged and passed over.
//
// All input reaches SQL as bound parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace tolvane::cloud_server {

// The SHA-256 digest of `text`, 32 raw bytes.
std::string sha256_digest(std::string_view text);
// A new sign-in token: 32 bytes of the system's random source in lower-case hex; empty when the
// source fails.
std::string token_create();

struct SlotStore {
    std::string text;
    std::string description;
    std::optional<std::string> game_version;
    std::optional<std::int64_t> snapshot_format;
};

struct SlotVersion {
    std::int64_t version = 0;
    std::string text;
};

enum class SlotRead {
    found,
    none,     // nothing stored yet
    damaged,  // versions are stored, but none matches its checksum
    failed,   // the database failed
};

class CloudStore {
  public:
    static constexpr int keep_newest = 50;
    static constexpr int keep_days = 30;
    // The database's own version (user_version); a newer file is not opened.
    static constexpr int schema_version = 1;

    // Where failures and passed-over versions are told.
    explicit CloudStore(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // Opens or creates the file. A file that is not this database, or a newer one, is left untouched
    // and refused: false with `error` set.
    bool open(const std::string& path, std::string& error);

    // A new account for `token`; false when the database fails.
    bool account_create(const std::string& token);
    // The account of `token`, or none.
    std::optional<std::int64_t> account_find(const std::string& token);

    // Stores the slot's next version and answers its number; none when the database fails (then
    // nothing changed).
    std::optional<std::int64_t> slot_store(std::int64_t account, const std::string& slot,
                                           const SlotStore& store);
    SlotRead slot_read(std::int64_t account, const std::string& slot, SlotVersion& out);

  private:
    bool exec(const char* sql);
    void fail(const char* what);

    std::function<void(const std::string&)> log_;
    sqlite3* db_ = nullptr;
};

}  // namespace tolvane::cloud_server
