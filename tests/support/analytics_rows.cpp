/*
 * Each call opens the database read-only, queries one kind and closes it again, so it sees the
 * events committed by then; the payload and name readers run the same query and move out one
 * column.
 */
#include "analytics_rows.h"

#include <sqlite3.h>

#include "engine/data/files.h"
#include "services/analytics_db.h"

namespace tolvane::testing {

std::vector<AnalyticsRow> analytics_rows(std::string_view kind) {
    std::vector<AnalyticsRow> rows;
    const auto path = engine::files_save_dir() / analytics_database_file;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT coalesce(name, ''), payload FROM events WHERE kind = ?1 ORDER BY id", -1,
                           &query, nullptr) == SQLITE_OK) {
        // The length is passed because a string_view need not end in a zero byte. SQLITE_STATIC
        // makes SQLite keep the pointer, which holds because the statement is finalized before
        // this function returns.
        sqlite3_bind_text(query, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
        while (sqlite3_step(query) == SQLITE_ROW)
            rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(query, 1))});
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

std::vector<std::string> analytics_payloads(std::string_view kind) {
    std::vector<std::string> out;
    for (AnalyticsRow& row : analytics_rows(kind))
        out.push_back(std::move(row.payload));
    return out;
}

std::vector<std::string> analytics_names(std::string_view kind) {
    std::vector<std::string> out;
    for (AnalyticsRow& row : analytics_rows(kind))
        out.push_back(std::move(row.name));
    return out;
}

}  // namespace tolvane::testing
