/*
 * Keeps accounts and slot versions in SQLite over one connection, which open must set up before
 * the other calls. A token's digest leads to an account id, and that id with a slot name selects
 * the rows a store or read works on. slot_store picks the next number, inserts and prunes in one
 * write transaction; slot_read walks the versions from the newest down until one matches its
 * digest. open explains a failure in its error text, while the other calls show it in their return
 * value.
 */
#include "services/cloud_server/cloud_store.h"

#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/random.h>

#include <cerrno>
#include <ctime>

namespace tolvane::cloud_server {
namespace {

// STRICT makes SQLite enforce the column types. UNIQUE gives account_find an index to search, and
// the primary key keeps a slot's versions in order for the newest-first queries. Setting
// user_version inside the same transaction as the tables means a creation cut short leaves the
// file at 0, and the next open starts it over.
constexpr const char* schema_sql = R"(
CREATE TABLE accounts(id INTEGER PRIMARY KEY, token_sha256 BLOB NOT NULL UNIQUE,
                      created_at TEXT NOT NULL) STRICT;
CREATE TABLE slot_versions(
  account INTEGER NOT NULL REFERENCES accounts(id), slot TEXT NOT NULL, version INTEGER NOT NULL,
  text TEXT NOT NULL, text_sha256 BLOB NOT NULL, game_version TEXT, snapshot_format INTEGER,
  description TEXT NOT NULL DEFAULT '', stored_at TEXT NOT NULL,
  PRIMARY KEY (account, slot, version)) STRICT;
PRAGMA user_version=1;
)";

// The pruning asks each version's day. A slot's texts are large and stored_at follows its text in the
// row, so the day is read from this index, never from the rows.
constexpr const char* index_sql =
    "CREATE INDEX IF NOT EXISTS slot_versions_by_day ON slot_versions(account, slot, stored_at, version)";

// One prepared statement, finalised with the object.
class Statement {
  public:
    // A failed prepare leaves the pointer null, which is what ok() tests; check it before binding
    // or stepping.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return statement_ != nullptr; }
    sqlite3_stmt* get() const { return statement_; }
    // Parameters are numbered from 1, as ?1 in the SQL, but result columns from 0.
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT has SQLite take its own copy at once, so a temporary such as utc_text's
        // result may be bound.
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void bind_blob(int index, std::string_view bytes) {
        sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    void bind_null(int index) { sqlite3_bind_null(statement_, index); }
    int step() { return sqlite3_step(statement_); }
    std::string column_bytes(int column) const {
        // SQLite wants the pointer asked for before the size. An empty value comes back as a null
        // pointer and becomes an empty string.
        const void* data = sqlite3_column_blob(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

std::string utc_text(std::time_t at, const char* format) {
    std::tm utc{};
    gmtime_r(&at, &utc);
    // The longest format used here gives 20 characters. strftime returns 0 for a text that does
    // not fit, which would give an empty string.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, format, &utc);
    return std::string(text, length);
}

}  // namespace

// The digest is raw and may hold zero bytes, so it is built with its length and bound as a blob. A
// failure gives an empty string.
std::string sha256_digest(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string token_create() {
    unsigned char bytes[32];
    std::size_t have = 0;
    while (have < sizeof bytes) {
        // getrandom may be interrupted by a signal or return fewer bytes than asked, so the loop
        // goes on from what it has until all 32 are there.
        const ssize_t n = getrandom(bytes + have, sizeof bytes - have, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        have += static_cast<std::size_t>(n);
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : bytes) {
        // High half first: byte 0xa7 becomes "a7".
        token += digits[byte >> 4];
        token += digits[byte & 15];
    }
    return token;
}

CloudStore::~CloudStore() {
    // Closing a null handle does nothing, so a store that was never opened may be destroyed. A
    // failed open can still leave a handle, and it is released here as well.
    sqlite3_close_v2(db_);
}

// Runs each statement in `sql` in turn and stops at the first that fails.
bool CloudStore::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// sqlite3_errmsg tells of the latest call on the connection, so call this before a ROLLBACK or any
// other statement replaces the message.
void CloudStore::fail(const char* what) {
    log_(std::string("cloud store: ") + what + ": " + sqlite3_errmsg(db_));
}

bool CloudStore::open(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The handle is null only when SQLite could not allocate it, and then there is no message
        // to ask for.
        error = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A reader beside it (sqlite3 on the same file) may hold a lock for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // -1 stands for a version that could not be read. A new, empty file reads as 0, which leads to
    // the tables being made below.
    int version = -1;
    {
        // Reading the version is the first look into the file: something else fails here.
        Statement statement(db_, "PRAGMA user_version");
        if (statement.ok() && statement.step() == SQLITE_ROW)
            version = sqlite3_column_int(statement.get(), 0);
    }
    if (version < 0) {
        error = path + " is not a cloud database: " + sqlite3_errmsg(db_);
        return false;
    }
    if (version > schema_version) {
        error = path + " is a newer cloud database (version " + std::to_string(version) + ")";
        return false;
    }
    // A store's statement journal (the pages the insert reuses, a whole old version's worth) is kept in
    // memory rather than spilled to a temporary file, and a pruned version's overflow pages go to the
    // free list without first being written over with zeros, which doubled what a store wrote and synced
    // (the next store takes those pages anyway; the rows' own pages are still cleared).
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; "
              "PRAGMA temp_store=MEMORY; PRAGMA secure_delete=FAST;")) {
        error = "cannot set up " + path + ": " + sqlite3_errmsg(db_);
        return false;
    }
    if (version == 0) {
        // Each step runs only if the one before it succeeded, so the COMMIT is reached only with
        // both tables and the version in place.
        const bool made = exec("BEGIN IMMEDIATE") && exec(schema_sql) && exec("COMMIT");
        if (!made) {
            error = "cannot create the tables in " + path + ": " + sqlite3_errmsg(db_);
            exec("ROLLBACK");
            return false;
        }
    }
    // Run at every open, whatever the version: a file that lacks the index gains it, and one that
    // has it is left as it is.
    if (!exec(index_sql)) {
        error = "cannot index " + path + ": " + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool CloudStore::account_create(const std::string& token) {
    Statement insert(db_, "INSERT INTO accounts(token_sha256, created_at) VALUES (?1, ?2)");
    if (!insert.ok())
        return fail("sign-in"), false;
    insert.bind_blob(1, sha256_digest(token));
    insert.bind(2, utc_text(std::time(nullptr), "%Y-%m-%dT%H:%M:%SZ"));
    // A token whose digest is already there breaks the UNIQUE rule and counts as a failure; it
    // does not answer the existing account.
    if (insert.step() != SQLITE_DONE)
        return fail("sign-in"), false;
    return true;
}

std::optional<std::int64_t> CloudStore::account_find(const std::string& token) {
    Statement find(db_, "SELECT id FROM accounts WHERE token_sha256 = ?1");
    if (!find.ok())
        return fail("account"), std::nullopt;
    // Hashed just as account_create does, so the lookup is an exact match on the digest.
    find.bind_blob(1, sha256_digest(token));
    if (find.step() != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(find.get(), 0);
}

std::optional<std::int64_t> CloudStore::slot_store(std::int64_t account, const std::string& slot,
                                                   const SlotStore& store) {
    // IMMEDIATE takes the write lock before the newest version is read. Otherwise another
    // connection could insert between the read and the insert, and both would pick the same
    // number.
    if (!exec("BEGIN IMMEDIATE"))
        return fail("store"), std::nullopt;
    // Read once, so the stored time and the pruning's first day agree even when midnight passes in
    // between.
    const std::time_t now = std::time(nullptr);
    // 0 means no number was found; real versions start at 1.
    std::int64_t version = 0;
    bool stored = false, repeated = false;
    const std::string digest = sha256_digest(store.text);
    {
        // The newest version, and whether it already holds this very store: a device that sends a store
        // again because its answer never came (killed, or timed out after the commit) gets that version
        // back, and the slot gains no copy. Its text is read only when its digest matches.
        Statement last(db_,
                       "SELECT version, CASE WHEN text_sha256 = ?4 THEN text = ?3 AND description = ?5 AND "
                       "game_version IS ?6 AND snapshot_format IS ?7 ELSE 0 END FROM slot_versions "
                       "WHERE account = ?1 AND slot = ?2 ORDER BY version DESC LIMIT 1");
        Statement insert(
            db_,
            "INSERT INTO slot_versions(account, slot, version, text, text_sha256, game_version, "
            "snapshot_format, description, stored_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        // Kept: the newest versions, and the newest of each recent day (stored_at begins with its date).
        Statement prune(db_,
                        "DELETE FROM slot_versions WHERE account = ?1 AND slot = ?2 AND version NOT IN ("
                        "SELECT version FROM slot_versions WHERE account = ?1 AND slot = ?2 "
                        "ORDER BY version DESC LIMIT ?3) AND version NOT IN ("
                        "SELECT max(version) FROM slot_versions WHERE account = ?1 AND slot = ?2 "
                        "AND substr(stored_at, 1, 10) >= ?4 GROUP BY substr(stored_at, 1, 10))");
        if (last.ok() && insert.ok() && prune.ok()) {
            last.bind(1, account);
            last.bind(2, slot);
            last.bind(3, store.text);
            last.bind_blob(4, digest);
            last.bind(5, store.description);
            // The query compares these two with IS, under which two nulls are equal. With = a
            // repeated store lacking either field would not be recognised.
            store.game_version ? last.bind(6, *store.game_version) : last.bind_null(6);
            store.snapshot_format ? last.bind(7, *store.snapshot_format) : last.bind_null(7);
            const int found = last.step();
            if (found == SQLITE_ROW && sqlite3_column_int(last.get(), 1) == 1) {
                version = sqlite3_column_int64(last.get(), 0);
                repeated = true;
            } else if (found == SQLITE_ROW || found == SQLITE_DONE) {
                // After version 7 comes 8, and an empty slot starts at 1. The pruning always keeps
                // the newest version, so a number is not used again. If the step failed, version
                // stays 0 and the store is given up below.
                version = found == SQLITE_ROW ? sqlite3_column_int64(last.get(), 0) + 1 : 1;
            }
            insert.bind(1, account);
            insert.bind(2, slot);
            insert.bind(3, version);
            insert.bind(4, store.text);
            insert.bind_blob(5, digest);
            store.game_version ? insert.bind(6, *store.game_version) : insert.bind_null(6);
            store.snapshot_format ? insert.bind(7, *store.snapshot_format) : insert.bind_null(7);
            insert.bind(8, store.description);
            insert.bind(9, utc_text(now, "%Y-%m-%dT%H:%M:%SZ"));
            prune.bind(1, account);
            prune.bind(2, slot);
            prune.bind(3, std::int64_t{keep_newest});
            // Today counts as one of the days, so the first day kept is 29 days back. Dates
            // written year first sort as text in the order of time, so the query can compare them
            // as strings.
            prune.bind(4, utc_text(now - std::time_t{keep_days - 1} * 86400, "%Y-%m-%d"));
            // The insert comes first so that the new version counts among the 50. With versions 1
            // to 51, version 1 is deleted, unless it is the newest of its own day within the last
            // 30. A repeated store runs neither statement.
            stored = version > 0 && (repeated || (insert.step() == SQLITE_DONE && prune.step() == SQLITE_DONE));
        }
    }
    // The block's end has finalised the statements, so COMMIT meets no read still in progress. A
    // COMMIT that fails can leave the transaction open; without the ROLLBACK the next BEGIN would
    // fail.
    if (!stored || !exec("COMMIT")) {
        fail("store");
        exec("ROLLBACK");
        return std::nullopt;
    }
    return version;
}

SlotRead CloudStore::slot_read(std::int64_t account, const std::string& slot, SlotVersion& out) {
    // There is no LIMIT, as an older version may be needed, but rows are fetched one step at a
    // time: when the newest is intact, no other text is read.
    Statement read(db_,
                   "SELECT version, text, text_sha256 FROM slot_versions WHERE account = ?1 AND slot = ?2 "
                   "ORDER BY version DESC");
    if (!read.ok())
        return fail("read"), SlotRead::failed;
    read.bind(1, account);
    read.bind(2, slot);
    bool any = false;
    int rc = SQLITE_ROW;
    while ((rc = read.step()) == SQLITE_ROW) {
        any = true;
        const std::int64_t version = sqlite3_column_int64(read.get(), 0);
        std::string text = read.column_bytes(1);
        // If version 3 fails this and 2 passes, the caller gets 2 with its own number. `out` is
        // written only on a match.
        if (sha256_digest(text) != read.column_bytes(2)) {
            log_("cloud store: slot " + slot + " version " + std::to_string(version) +
                 " does not match its checksum; passed over");
            continue;
        }
        out.version = version;
        out.text = std::move(text);
        return SlotRead::found;
    }
    // The loop also ends on an error. Without this check a failed read would pass for an empty
    // slot, and the client would be told that nothing is stored.
    if (rc != SQLITE_DONE)
        return fail("read"), SlotRead::failed;
    return any ? SlotRead::damaged : SlotRead::none;
}

}  // namespace tolvane::cloud_server
