/*
 * Keeps local notifications in an SQLite table and tells which are due, shown or opened. A row
 * starts unshown; mark_shown and then mark_opened fill in its time columns, and its state is read
 * from which of them are still NULL. Calls that touch the table go through ensure_open first, so a
 * failed open is tried again by the next call. replace swaps the unshown rows in one transaction,
 * while queries for whole rows share read_rows. A file found damaged on opening or writing is put
 * away by set_aside, and the next open creates a new one.
 */
#include "services/notification_schedule.h"

#include <sqlite3.h>

#include <system_error>

#include "core/log.h"

namespace tolvane {
namespace {

// Runs on each successful open, so the table and index are made only where absent. WAL lets other
// connections read while one writes, and synchronous=FULL syncs the log at each commit. The
// partial index covers just the rows with shown_at NULL, the ones the due query looks through.
constexpr const char* schema = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=FULL;
PRAGMA user_version=1;
CREATE TABLE IF NOT EXISTS scheduled(id INTEGER PRIMARY KEY, identifier TEXT NOT NULL, fire_at INTEGER NOT NULL,
                       title TEXT NOT NULL, body TEXT NOT NULL, payload TEXT NOT NULL,
                       scheduled_at INTEGER NOT NULL, shown_at INTEGER, shown_by TEXT, opened_at INTEGER) STRICT;
CREATE INDEX IF NOT EXISTS due ON scheduled(fire_at) WHERE shown_at IS NULL;
)";

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. A busy, full or read-only database is not damage and must not
// lead to set_aside.
bool damaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One prepared statement, finalised on every way out.
class Statement {
  public:
    // A failed prepare leaves stmt_ null. step then reports SQLITE_ERROR, so a chain of binds
    // needs one check at its end.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int at, std::int64_t v) {
        sqlite3_bind_int64(stmt_, at, v);
        return *this;
    }
    Statement& bind(int at, std::string_view v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the viewed text may go away before
        // step. The length is passed, so the view needs no terminating zero.
        sqlite3_bind_text(stmt_, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Keeps NULL apart from 0, which integer alone would return for both.
    std::optional<std::int64_t> maybe(int column) const {
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
            return std::nullopt;
        return integer(column);
    }
    std::string text(int column) const {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change the length.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The order here is the order of the column numbers in read_row; change both together.
constexpr const char* row_columns =
    "id, identifier, fire_at, title, body, payload, scheduled_at, shown_at, opened_at";

notification_row read_row(const Statement& s) {
    return {s.integer(0), s.text(1),    s.integer(2), s.text(3), s.text(4),
            s.text(5),    s.integer(6), s.maybe(7),   s.maybe(8)};
}

// Integers are bound before texts, so in a query that takes both the integer placeholders must
// come first. A query that does not prepare gives an empty list.
std::vector<notification_row> read_rows(sqlite3* db, const std::string& sql,
                                        const std::vector<std::int64_t>& numbers = {},
                                        const std::vector<std::string>& texts = {}) {
    std::vector<notification_row> rows;
    Statement s(db, sql.c_str());
    if (!s.ok())
        return rows;
    int at = 1;
    for (std::int64_t n : numbers)
        s.bind(at++, n);
    for (const std::string& t : texts)
        s.bind(at++, t);
    while (s.step() == SQLITE_ROW)
        rows.push_back(read_row(s));
    return rows;
}

}  // namespace

// Failure is not reported here: db_ stays null and later calls try to open again.
NotificationSchedule::NotificationSchedule(std::filesystem::path path) : path_(std::move(path)) {
    open();
}

NotificationSchedule::~NotificationSchedule() {
    sqlite3_close(db_);
}

bool NotificationSchedule::open() {
    // Two passes, so that a damaged file found in the first can be set aside and a new one created
    // in the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // SQLite can hand back a handle even when opening fails, so the one from the last pass is
        // closed here. Closing null does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code == SQLITE_OK) {
            // Set before the schema runs, so that the schema too waits up to 2000 ms for another
            // connection's lock.
            sqlite3_busy_timeout(db_, 2000);
            code = sqlite3_exec(db_, schema, nullptr, nullptr, nullptr);
            if (code == SQLITE_OK)
                return true;
        }
        log_error("notification schedule: cannot open", path_.string(),
                  db_ ? sqlite3_errmsg(db_) : "no memory");
        // Any other failure keeps the file where it is and ends the loop; a locked or unwritable
        // schedule is not thrown away.
        if (!damaged(code))
            break;
        set_aside();
    }
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

bool NotificationSchedule::ensure_open() {
    return db_ || open();
}

// The damaged file and its journals move to the first free ".corrupt.N"; the next open starts afresh.
void NotificationSchedule::set_aside() {
    sqlite3_close(db_);
    db_ = nullptr;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path_;
        aside += ".corrupt." + std::to_string(n);
        if (std::filesystem::exists(aside, ec))
            continue;
        std::filesystem::rename(path_, aside, ec);
        log_error("notification schedule damaged, kept aside as", aside.string());
        break;
    }
    // These side files are deleted, not renamed, because a new database at this path must not
    // start beside the journal of the old one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = path_;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
}

bool NotificationSchedule::replace(const std::vector<std::string>& cancelled,
                                   const std::vector<notification_request>& rows, std::int64_t now) {
    // The second pass is for a file found damaged while writing: set_aside clears db_, ensure_open
    // makes a new file, and the whole change is written again there.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!ensure_open())
            return false;
        // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here
        // and not halfway through the deletes.
        int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Once good turns false the later steps are skipped, and code keeps the result of the step
        // that failed for the damage test below.
        bool good = code == SQLITE_OK;
        for (const std::string& identifier : cancelled) {
            if (!good)
                break;
            // Shown rows stay, since shown_unopened and mark_opened still need them.
            Statement s(db_, "DELETE FROM scheduled WHERE identifier = ? AND shown_at IS NULL");
            code = s.bind(1, identifier).step();
            good = code == SQLITE_DONE;
        }
        if (good) {
            Statement s(db_, "DELETE FROM scheduled WHERE shown_at IS NOT NULL AND shown_at < ?");
            // With now at 1000000000 the limit is 999395200: a row shown before that goes, one
            // shown exactly then stays.
            code = s.bind(1, now - notification_shown_kept_seconds).step();
            good = code == SQLITE_DONE;
        }
        for (const notification_request& row : rows) {
            if (!good)
                break;
            // The id is left for SQLite to assign, and shown_at and opened_at start as NULL. With
            // now 1000 and a delay of 10800, fire_at is 11800.
            Statement s(db_,
                        "INSERT INTO scheduled(identifier, fire_at, title, body, payload, scheduled_at) "
                        "VALUES(?, ?, ?, ?, ?, ?)");
            code = s.bind(1, row.identifier)
                       .bind(2, now + row.delay)
                       .bind(3, row.title)
                       .bind(4, row.body)
                       .bind(5, row.payload)
                       .bind(6, now)
                       .step();
            good = code == SQLITE_DONE;
        }
        if (good) {
            code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            if (code == SQLITE_OK)
                return true;
        }
        // Copied before the rollback, which replaces the connection's error message.
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        log_error("notification schedule: refresh not written", why);
        if (!damaged(code))
            return false;
        set_aside();
    }
    return false;
}

std::optional<std::int64_t> NotificationSchedule::earliest_unshown() {
    if (!ensure_open())
        return std::nullopt;
    // min over no rows still yields one row holding NULL, which maybe turns into nothing.
    Statement s(db_, "SELECT min(fire_at) FROM scheduled WHERE shown_at IS NULL");
    const int code = s.step();
    if (code == SQLITE_ROW)
        return s.maybe(0);
    if (damaged(code))
        set_aside();
    return std::nullopt;
}

std::vector<notification_row> NotificationSchedule::due(std::int64_t now) {
    if (!ensure_open())
        return {};
    // A row is due in the very second of its fire_at. Equal times come in order of id.
    return read_rows(db_,
                     std::string("SELECT ") + row_columns +
                         " FROM scheduled WHERE shown_at IS NULL AND fire_at <= ? ORDER BY fire_at, id",
                     {now});
}

bool NotificationSchedule::mark_shown(std::int64_t id, std::int64_t now, std::string_view by) {
    if (!ensure_open())
        return false;
    // The shown_at IS NULL condition makes this a claim: of two callers the later one updates no
    // row and gets false.
    Statement s(db_, "UPDATE scheduled SET shown_at = ?, shown_by = ? WHERE id = ? AND shown_at IS NULL");
    // The change count is read only after SQLITE_DONE, because after a failed statement it would
    // still hold the count of an earlier one.
    return s.bind(1, now).bind(2, by).bind(3, id).step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool NotificationSchedule::mark_opened(std::int64_t id, std::int64_t now) {
    if (!ensure_open())
        return false;
    // Requires mark_shown to have come first; a second opening matches no row and returns false.
    Statement s(
        db_,
        "UPDATE scheduled SET opened_at = ? WHERE id = ? AND shown_at IS NOT NULL AND opened_at IS NULL");
    return s.bind(1, now).bind(2, id).step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

std::optional<notification_row> NotificationSchedule::earliest_of(std::string_view identifier) {
    if (!ensure_open())
        return std::nullopt;
    std::vector<notification_row> rows = read_rows(
        db_,
        std::string("SELECT ") + row_columns +
            " FROM scheduled WHERE shown_at IS NULL AND identifier = ? ORDER BY fire_at, id LIMIT 1",
        {}, {std::string(identifier)});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<notification_row> NotificationSchedule::unshown() {
    if (!ensure_open())
        return {};
    return read_rows(db_, std::string("SELECT ") + row_columns +
                              " FROM scheduled WHERE shown_at IS NULL ORDER BY fire_at, id");
}

// Finds the row in whatever state it is, shown or not.
std::optional<notification_row> NotificationSchedule::find(std::int64_t id) {
    if (!ensure_open())
        return std::nullopt;
    std::vector<notification_row> rows =
        read_rows(db_, std::string("SELECT ") + row_columns + " FROM scheduled WHERE id = ?", {id});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<notification_row> NotificationSchedule::shown_unopened(
    const std::vector<std::string>& identifiers) {
    std::vector<notification_row> rows;
    if (!ensure_open())
        return rows;
    // One query for each identifier, so rows come grouped in the order given, and an identifier
    // listed twice gives its rows twice.
    for (const std::string& identifier : identifiers) {
        std::vector<notification_row> some = read_rows(
            db_,
            std::string("SELECT ") + row_columns +
                " FROM scheduled WHERE shown_at IS NOT NULL AND opened_at IS NULL AND identifier = ?",
            {}, {identifier});
        rows.insert(rows.end(), some.begin(), some.end());
    }
    return rows;
}

}  // namespace tolvane
