// The desktop's side of notifications: a refresh of the schedule with the five rows it makes at most
// beside a bare transaction of the same deletes and inserts on a file with the same pragmas, and a
// second start handing its link to the running game (`tolvane kestel://phone`, from start to exit)
// beside a bare program sending the same line to the same socket.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "core/globals.h"
#include "core/save_files.h"
#include "engine/runtime/clock.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "services/notifications.h"
#include "services/services_globals.h"
#include "services/single_instance.h"

// Two pairs of benchmarks time the game's own path against a hand-written floor that does the same
// visible work. They share process-wide state: one temporary folder from area(), the environment
// variables that point the game code at it, and one RunningGame that answers both socket
// benchmarks. The first pair works on SQLite files inside this process. The second starts a child
// process per iteration through run(), and the child finds the running game through the inherited
// environment or through its arguments. Wall time is reported throughout, since much of the
// waiting is on the disk or on another process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Area {
    Area() {
        // The process id keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("tolvane_bench_notifications_" + std::to_string(::getpid()));
        fs::create_directories(dir / "run");
        // The XDG rules ask for a runtime directory that only its owner can enter.
        fs::permissions(dir / "run", fs::perms::owner_all);
        setenv("TOLVANE_SAVE_DIR", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
        setenv("TOLVANE_OS", "other", 1);
    }
    ~Area() { fs::remove_all(dir); }
    fs::path dir;
};

// Built on the first call, so the environment is set before the caller goes on to the game's code.
Area& area() {
    static Area instance;
    return instance;
}

void BM_RefreshFiveRows(benchmark::State& state) {
    area();
    tolvane::engine::clock_set_fixed(46388.5);
    tolvane::language_interface_init(tolvane::language_interface_locale_en);
    tolvane::player_lives = 3;
    // This state and the fixed clock must be in place before the refresh, as the check below
    // expects exactly five unshown rows from them.
    tolvane::save_key_set(tolvane::save_key_notification_new_message, 12);
    tolvane::notification_queue_refresh();
    if (tolvane::notification_schedule().unshown().size() != 5)
        state.SkipWithError("the refresh did not make five rows");
    for (auto _ : state)
        tolvane::notification_queue_refresh();
}
BENCHMARK(BM_RefreshFiveRows)->UseRealTime();

void exec(sqlite3* db, const char* sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void BM_BareTransactionFiveRows(benchmark::State& state) {
    const fs::path path = area().dir / "bare.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA user_version=1;");
    // The library may call this function several times while it looks for an iteration count, each
    // time on the same file, hence IF NOT EXISTS. The partial index holds only unshown rows, so
    // each insert and each cancel below pays for it too.
    exec(db,
         "CREATE TABLE IF NOT EXISTS scheduled(id INTEGER PRIMARY KEY, identifier TEXT NOT NULL, fire_at "
         "INTEGER NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, payload TEXT NOT NULL, scheduled_at "
         "INTEGER NOT NULL, shown_at INTEGER, shown_by TEXT, opened_at INTEGER) STRICT;"
         "CREATE INDEX IF NOT EXISTS due ON scheduled(fire_at) WHERE shown_at IS NULL;");
    // Prepared once outside the loop, so compiling the SQL is not timed.
    sqlite3_stmt *cancel = nullptr, *old = nullptr, *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "DELETE FROM scheduled WHERE shown_at IS NULL AND identifier IN "
                       "('local_notification_dialog','local_notification_lives','local_notification_coins',"
                       "'local_notification_new_message')",
                       -1, &cancel, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM scheduled WHERE shown_at IS NOT NULL AND shown_at < ?", -1, &old,
                       nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO scheduled(identifier, fire_at, title, body, payload, scheduled_at) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    const std::int64_t now = 1798804800;
    const std::int64_t delays[] = {10800, 86400, 172800, 432000, 12};
    for (auto _ : state) {
        exec(db, "BEGIN IMMEDIATE");
        // Removes the five rows of the previous iteration, which are all unshown and carry a
        // listed identifier, so the table does not grow.
        sqlite3_step(cancel);
        sqlite3_reset(cancel);
        // The limit is seven days back: 1798804800 - 604800 = 1798200000. No row here is ever
        // shown, so the delete looks but finds nothing.
        sqlite3_bind_int64(old, 1, now - 7 * 86400);
        sqlite3_step(old);
        sqlite3_reset(old);
        for (std::int64_t d : delays) {
            sqlite3_bind_text(insert, 1, "local_notification_lives", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 2, now + d);
            sqlite3_bind_text(insert, 3, "Tolvane", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, "Your lives are full. Time to play!", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, "all_lives_restore", -1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 6, now);
            sqlite3_step(insert);
            // A statement must be reset before it can be bound again for the next row.
            sqlite3_reset(insert);
        }
        exec(db, "COMMIT");
    }
    // sqlite3_close refuses to close a connection that still has unfinalised statements.
    sqlite3_finalize(cancel);
    sqlite3_finalize(old);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareTransactionFiveRows)->UseRealTime();

// A running game's end of the socket, answering on a thread of its own for the benchmark.
struct RunningGame {
    RunningGame() {
        fs::create_directories(area().dir / "save");
        save = area().dir / "save";
        lock.acquire(save);
        server.listen(save);
        // Started last, once the lock is held and the server listens. The thread sleeps at least
        // 200 µs between polls, a delay that both socket benchmarks bear alike.
        thread = std::thread([this] {
            while (!stop) {
                server.poll();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    // The thread uses the server and the flag, so it is joined before any member is destroyed.
    ~RunningGame() {
        stop = true;
        thread.join();
    }
    fs::path save;
    tolvane::SaveAreaLock lock;
    tolvane::InstanceServer server;
    std::atomic<bool> stop{false};
    std::thread thread;
};

RunningGame& running_game() {
    static RunningGame game;
    return game;
}

// Starts args[0], which must be a path as PATH is not searched, and waits for it to end. Gives the
// exit code, or -1 if the start failed or a signal ended the child. args must not be empty.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_SecondStartForwards(benchmark::State& state) {
    RunningGame& game = running_game();
    // The child inherits this, and so looks for the running game in the folder that RunningGame
    // listens on.
    setenv("TOLVANE_SAVE_DIR", game.save.c_str(), 1);
    for (auto _ : state)
        if (run({TOLVANE_GAME_PATH, "kestel://phone"}) != 0)
            state.SkipWithError("the second start did not hand its link over");
    setenv("TOLVANE_SAVE_DIR", area().dir.c_str(), 1);
}
BENCHMARK(BM_SecondStartForwards)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareProgramSendsTheLine(benchmark::State& state) {
    RunningGame& game = running_game();
    const std::string socket = tolvane::instance_socket_path(game.save)->string();
    const std::string line = nlohmann::json{{"deeplink", "kestel://phone"}}.dump();
    for (auto _ : state)
        if (run({TOLVANE_INSTANCE_SEND_PATH, socket, line}) != 0)
            state.SkipWithError("the bare program got no answer");
}
BENCHMARK(BM_BareProgramSendsTheLine)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
