// The player's data on its way out: a cloud snapshot of a late game's save files beside reading the same
// eight files and base64 of their concatenation; a restore of them as one transaction beside eight atomic
// writes of the same files; one analytics event beside a bare prepared insert into a database with the
// same pragmas.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/save_files.h"
#include "core/save_restore.h"
#include "core/values.h"
#include "engine/data/base64.h"
#include "engine/data/files.h"
#include "services/analytics.h"
#include "services/analytics_db.h"
#include "services/cloud_snapshot.h"

namespace {

using tolvane::Value;
using tolvane::engine::FileArea;

// A save area of its own for the whole program, with a main save of about 100 KB.
struct SaveArea {
    SaveArea() {
        // The process id in the folder's name keeps two runs at the same time out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() / ("tolvane_bench_cloud_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // Set before the first save file is written below, so that the files land in this folder.
        setenv("TOLVANE_SAVE_DIR", dir.c_str(), 1);
        Value plot = Value::array();
        // The size is that of the serialized bytes, in which a Cyrillic letter takes two. The loop
        // ends on the first row that reaches 102400, so the save comes out slightly above it.
        while (plot.dump().size() < 100 * 1024)
            plot.push_back({{"tab", "chat_" + std::to_string(plot.size())},
                            {"track", 43.02},
                            {"messages", Value::array({"Где ты была вчера вечером?", "Я ждал до 21:30."})}});
        files.emplace_back("chat.kestel_save", Value{{"plot", plot}}.dump());
        // The main save is already in the list. A second entry under its name would be written
        // after it and replace the large text with the small one.
        for (std::string_view name : tolvane::save_files_in_cloud_snapshot)
            if (name != "chat.kestel_save")
                files.emplace_back(std::string(name), R"({"music":1,"player_coins":120,"vibration":1})");
        for (const auto& [name, text] : files)
            tolvane::engine::files_write_text(FileArea::save, name, text);
    }
    ~SaveArea() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    tolvane::SaveRestoreFiles files;
};

SaveArea& area() {
    // Built on the first call and removed at program exit. Each caller reaches it before its timed
    // loop, so the setup is not measured, and a benchmark picked alone by a filter still finds its
    // files.
    static SaveArea instance;
    return instance;
}

void BM_SnapshotEncode(benchmark::State& state) {
    area();
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvane::cloud_snapshot_encode("Tolvane bench"));
}
BENCHMARK(BM_SnapshotEncode);

void BM_SnapshotFloorReadAndBase64(benchmark::State& state) {
    area();
    for (auto _ : state) {
        std::string all;
        // A file that cannot be read adds nothing to the text.
        for (std::string_view name : tolvane::save_files_in_cloud_snapshot)
            all += tolvane::engine::files_read_text(FileArea::save, name).value_or("");
        benchmark::DoNotOptimize(tolvane::engine::base64_encode(all));
    }
}
BENCHMARK(BM_SnapshotFloorReadAndBase64);

void BM_RestoreTransaction(benchmark::State& state) {
    const auto& files = area().files;
    for (auto _ : state)
        tolvane::save_restore_files(files);
}
BENCHMARK(BM_RestoreTransaction)->Unit(benchmark::kMicrosecond);

void BM_RestoreFloorEightWrites(benchmark::State& state) {
    const auto& files = area().files;
    for (auto _ : state)
        for (const auto& [name, text] : files)
            tolvane::engine::files_write_text(FileArea::save, name, text);
}
BENCHMARK(BM_RestoreFloorEightWrites)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsCustomEvent(benchmark::State& state) {
    // Called only for what the constructor sets up; the result is not needed.
    area();
    for (auto _ : state)
        tolvane::analytics_custom_event("tell_fbi_false");
}
BENCHMARK(BM_AnalyticsCustomEvent);

void BM_AnalyticsFloorPreparedInsert(benchmark::State& state) {
    const std::string path = (area().dir / "floor.sqlite").string();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The library may call this function several times while it looks for an iteration count, so
    // the table can already be there, with the rows of earlier calls.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, run INTEGER NOT NULL, at_utc TEXT "
                 "NOT NULL, kind TEXT NOT NULL, name TEXT, payload TEXT NOT NULL CHECK (json_valid(payload))) STRICT",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO events(run, at_utc, kind, name, payload) VALUES (1, ?1, 'custom', ?2, ?3)",
                       -1, &insert, nullptr);
    // No transaction is opened around the insert, so each step commits its own row, as a lone
    // event would.
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite keep the pointer without a copy, which holds here because
        // literals outlive the statement.
        sqlite3_bind_text(insert, 1, "2026-12-31T18:00:00.000Z", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, "tell_fbi_false", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, R"(["tell_fbi_false"])", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        // A stepped statement must be reset before it takes new bindings; without this the next
        // bind fails with SQLITE_MISUSE.
        sqlite3_reset(insert);
    }
    // Finalized first, since sqlite3_close refuses with SQLITE_BUSY while a statement is still
    // open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_AnalyticsFloorPreparedInsert);

}  // namespace

BENCHMARK_MAIN();
