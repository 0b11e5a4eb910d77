/*
 * Turns each report into one row of a SQLite file through a single Database object, which holds
 * the connection, the prepared insert and the number of the current run's row. record() first
 * makes sure the right file is open, which can mean creating the schema or moving a damaged file
 * aside, then writes the run row if this connection has none, and then steps the event insert. A
 * failure on that path ends in a false result and at most one log line until the database is
 * closed from outside. The object takes no lock of its own, so its calls must come from one thread
 * at a time.
 */
#include "services/analytics_db.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/log.h"
#include "engine/data/files.h"

namespace tolvane {
namespace {

using engine::FileArea;

constexpr int schema_version = 1;

// The views read the payload by position, so the order of a report's values is part of the schema:
// payload->>1 is the second element, and a value inserted before it would shift the columns after
// it. A kind missing from the CHECK list makes the insert fail, and its event is dropped.
constexpr const char* schema_sql = R"sql(
CREATE TABLE runs(id INTEGER PRIMARY KEY, started_utc TEXT NOT NULL, game_version TEXT NOT NULL,
                  os TEXT NOT NULL, language TEXT NOT NULL, debug INTEGER NOT NULL) STRICT;
CREATE TABLE events(id INTEGER PRIMARY KEY, run INTEGER NOT NULL REFERENCES runs(id), at_utc TEXT NOT NULL,
                    kind TEXT NOT NULL CHECK (kind IN ('progression', 'product_purchase', 'next_level',
                                                   'custom', 'user_info', 'tutorial_step')),
                    name TEXT, payload TEXT NOT NULL CHECK (json_valid(payload))) STRICT;
CREATE VIEW progression AS SELECT id, run, at_utc, name AS level,
  payload->>1 AS seconds, payload->>2 AS shuffles, payload->>3 AS shots, payload->>4 AS colour_hits,
  payload->>5 AS turns, payload->>6 AS extra_turns, payload->>7 AS win, payload->>8 AS coins_spent,
  payload->>9 AS coin_balance, payload->>10 AS play_hours, payload->>11 AS hours_since_first_launch,
  payload->>12 AS goal_1, payload->>13 AS goal_2, payload->>14 AS goal_3, payload->>15 AS goal_4
  FROM events WHERE kind = 'progression';
CREATE VIEW purchases AS SELECT id, run, at_utc, name AS product_id, payload->>1 AS product_group,
  payload->>2 AS amount, payload->>3 AS price, payload->>4 AS currency
  FROM events WHERE kind = 'product_purchase';
CREATE VIEW custom_events AS SELECT id, run, at_utc, name FROM events WHERE kind = 'custom';
CREATE VIEW tutorial_steps AS SELECT id, run, at_utc, payload->>0 AS step
  FROM events WHERE kind = 'tutorial_step';
PRAGMA user_version = 1;
)sql";

// Damaged copies kept of the database, as the save files keep theirs.
constexpr int kept_damaged_copies = 3;

// strftime has no milliseconds, so they are appended: 1500 ms after the epoch gives
// "1970-01-01T00:00:01.500Z". The fixed width lets the texts sort in order of time.
std::string utc_now_text() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

// damaged condemns the file's content, so the file may be moved aside for a new one; failed has
// another cause, such as a lock, and the file must stay where it is.
enum class Opened { ready, damaged, failed };

// Between calls db_ and event_insert_ are both set or both null, because ensure_open() closes
// again after an open that does not reach ready.
class Database {
  public:
    ~Database() { close(); }

    bool record(std::string_view kind, const Value& name, const Value& values, AnalyticsRunInfo (*run)()) {
        if (!ensure_open())
            return dropped("cannot open the database");
        // Row numbers start at 1, so 0 means that this connection has no run row yet. If the row
        // cannot be written, the number stays 0 and the next event tries again.
        if (run_id_ == 0 && !insert_run(run ? run() : AnalyticsRunInfo{}))
            return dropped(sqlite3_errmsg(db_));
        sqlite3_stmt* insert = event_insert_;
        // A reset keeps the bindings of the event before; clearing them is what leaves ?4 NULL for
        // an event without a name.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        sqlite3_bind_int64(insert, 1, run_id_);
        const std::string at = utc_now_text();
        sqlite3_bind_text(insert, 2, at.data(), static_cast<int>(at.size()), SQLITE_TRANSIENT);
        // SQLITE_STATIC keeps the pointer without copying, so kind, name_text and payload must
        // live unchanged until the step below; name_text is declared outside the if for that
        // reason.
        sqlite3_bind_text(insert, 3, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
        std::string name_text;
        if (name.is_string())
            name_text = name.get<std::string>();
        if (name.is_string())
            sqlite3_bind_text(insert, 4, name_text.data(), static_cast<int>(name_text.size()), SQLITE_STATIC);
        // Invalid UTF-8 becomes the replacement character; the default handler would throw out of
        // the report.
        const std::string payload =
            values.is_array() ? values.dump(-1, ' ', false, Value::error_handler_t::replace) : "[]";
        sqlite3_bind_text(insert, 5, payload.data(), static_cast<int>(payload.size()), SQLITE_STATIC);
        const int result = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (result != SQLITE_DONE)
            return dropped(sqlite3_errmsg(db_));
        return true;
    }

    // The statement goes before the connection, since sqlite3_close refuses while one is still
    // prepared. Both calls accept null, so this also serves after an open that stopped half way.
    // drop_logged_ is left alone: reopening does not earn another error line.
    void close() {
        sqlite3_finalize(event_insert_);
        event_insert_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
        run_id_ = 0;
        path_.clear();
    }

    void end_run() {
        close();
        drop_logged_ = false;
    }

  private:
    // The setting's text is compared first, which spares working out the path on each report. If
    // the text changed but leads to the same path, the connection stays; another path closes it
    // and begins a new run row there. After a failed open db_ is null, so the next report tries
    // again.
    bool ensure_open() {
        // The save area follows its setting; while that is unchanged the open database is the right one.
        const char* setting = std::getenv("TOLVANE_SAVE_DIR");
        if (db_ && setting_ == (setting ? setting : ""))
            return true;
        setting_ = setting ? setting : "";
        const std::filesystem::path path = engine::files_save_dir() / analytics_database_file;
        if (db_ && path == path_)
            return true;
        close();
        Opened opened = open(path);
        if (opened == Opened::damaged) {
            // Closed before the rename, or the connection would go on using the moved file. The
            // retry happens once; a second failure drops the event.
            close();
            if (!keep_aside())
                return false;
            opened = open(path);
        }
        if (opened != Opened::ready) {
            close();
            return false;
        }
        path_ = path;
        return true;
    }

    Opened open(const std::filesystem::path& path) {
        // Opening does not yet read the content, so a file that is no database is first noticed by
        // schema_check().
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return Opened::failed;
        // A locked file must not hold the frame: the write is dropped instead.
        sqlite3_busy_timeout(db_, 0);
        const Opened schema = schema_check();
        if (schema != Opened::ready)
            return schema;
        if (sqlite3_prepare_v3(db_,
                               "INSERT INTO events(run, at_utc, kind, name, payload) VALUES (?1, ?2, ?3, ?4, ?5)",
                               -1, SQLITE_PREPARE_PERSISTENT, &event_insert_, nullptr) != SQLITE_OK)
            return Opened::failed;
        return Opened::ready;
    }

    static bool damaged_code(int code) {
        // Extended codes hold the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, or
        // 3 * 256 + 11, and masks to 11, SQLITE_CORRUPT.
        code &= 0xff;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    }

    // Reads the schema's version; makes the schema in a new file.
    // A file of another shape is kept aside as it was: it is read before anything is written to it.
    Opened schema_check() {
        int version = -1, tables = -1, objects = -1;
        sqlite3_stmt* query = nullptr;
        int code = sqlite3_prepare_v2(
            db_,
            "SELECT (SELECT user_version FROM pragma_user_version), "
            "(SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('runs', 'events')), "
            "(SELECT count(*) FROM sqlite_schema)",
            -1, &query, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(query);
            if (code == SQLITE_ROW) {
                version = sqlite3_column_int(query, 0);
                tables = sqlite3_column_int(query, 1);
                objects = sqlite3_column_int(query, 2);
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(query);
        if (code != SQLITE_OK)
            return damaged_code(code) ? Opened::damaged : Opened::failed;
        // A new file has version 0 and no objects. Version 1 with both tables is accepted; version
        // 1 with one table, version 2, or version 0 with something in it counts as damaged.
        if (version != 0 || objects != 0)
            return version == schema_version && tables == 2 ? journal_set() : Opened::damaged;
        // Set before BEGIN, because SQLite cannot change to WAL inside a transaction.
        if (const Opened journal = journal_set(); journal != Opened::ready)
            return journal;
        // Tables, views and version number commit together, so a crash leaves an empty file or the
        // full schema, the two states the test above accepts.
        const int made = sqlite3_exec(db_, (std::string("BEGIN;") + schema_sql + "COMMIT;").c_str(), nullptr,
                                      nullptr, nullptr);
        if (made != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return damaged_code(made) ? Opened::damaged : Opened::failed;
        }
        return Opened::ready;
    }

    // Needed on each open: WAL mode is stored in the file, but synchronous belongs to the
    // connection.
    Opened journal_set() {
        const int code =
            sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            return Opened::ready;
        return damaged_code(code) ? Opened::damaged : Opened::failed;
    }

    bool insert_run(const AnalyticsRunInfo& run) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO runs(started_utc, game_version, os, language, debug) "
                               "VALUES (?1, ?2, ?3, ?4, ?5)",
                               -1, &statement, nullptr) != SQLITE_OK)
            return false;
        const std::string started = utc_now_text();
        sqlite3_bind_text(statement, 1, started.data(), static_cast<int>(started.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, run.game_version.data(), static_cast<int>(run.game_version.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, run.os.data(), static_cast<int>(run.os.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 4, run.language.data(), static_cast<int>(run.language.size()), SQLITE_STATIC);
        sqlite3_bind_int(statement, 5, run.debug ? 1 : 0);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        if (done)
            run_id_ = sqlite3_last_insert_rowid(db_);
        return done;
    }

    // Moves the damaged file (and its log) aside under the next free number, the oldest copy going.
    static bool keep_aside() {
        const std::string file(analytics_database_file);
        auto copy = [&](int number) { return file + ".corrupt." + std::to_string(number); };
        for (const char* suffix : {"", "-wal", "-shm"})
            engine::files_delete(FileArea::save, copy(kept_damaged_copies) + suffix);
        // Runs downwards, 2 to 3 and then 1 to 2, so that a name is vacated before the next copy
        // moves into it.
        for (int number = kept_damaged_copies - 1; number >= 1; --number)
            for (const char* suffix : {"", "-wal"})
                if (engine::files_exists(FileArea::save, copy(number) + suffix))
                    engine::files_rename(FileArea::save, copy(number) + suffix, copy(number + 1) + suffix);
        std::string error;
        // This rename decides the result: with the file still in place, the retry would open the
        // same damaged content.
        if (!engine::files_rename(FileArea::save, file, copy(1), &error)) {
            log_error("analytics database does not open and cannot be kept aside", error);
            return false;
        }
        if (engine::files_exists(FileArea::save, file + "-wal"))
            engine::files_rename(FileArea::save, file + "-wal", copy(1) + "-wal");
        engine::files_delete(FileArea::save, file + "-shm");
        log_error("analytics database does not open; kept aside as", copy(1));
        return true;
    }

    bool dropped(const char* why) {
        if (!drop_logged_)
            log_error("analytics event dropped", why);
        drop_logged_ = true;
        return false;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* event_insert_ = nullptr;
    sqlite3_int64 run_id_ = 0;
    bool drop_logged_ = false;
    std::filesystem::path path_;
    std::string setting_;
};

Database& database() {
    // Made on first use; its destructor closes the connection at exit if nobody did so earlier.
    static Database instance;
    return instance;
}

}  // namespace

bool analytics_database_record(std::string_view kind, const Value& name, const Value& values,
                               AnalyticsRunInfo (*run)()) {
    return database().record(kind, name, values, run);
}

void analytics_database_close() {
    database().end_run();
}

}  // namespace tolvane
