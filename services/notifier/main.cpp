// tolvane-notifier: shows the game's local notifications while the game is closed.
//
//   tolvane-notifier SCHEDULE GAME SAVE DATA [--open-label TEXT] [--ping-seconds N]
//
// The game starts it when it quits with notifications still to come and a notification service on the
// session bus. It sleeps until the earliest row of SCHEDULE is due (looking again at least every
// minute), shows due rows through the desktop's service (marking them shown by 'agent', so a row is
// shown once whoever looks), and when the player clicks one it starts GAME with
// `--open-notification ROW` and leaves. It also leaves when nothing is left to show or on screen, when
// the schedule is gone, when the service goes, and when a game answers its ping on the save area's
// socket (every N seconds, 60 by default), taking its notifications off the screen first. One agent a
// save area, by its own lock "SAVE/.notifier.lock"; the game's lock it never touches.
#include <fcntl.h>
#include <glib.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "services/desktop_notifications.h"
#include "services/notification_schedule.h"
#include "services/single_instance.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using tolvane::DesktopNotifications;

struct Agent {
    fs::path schedule_path, game, save;
    std::string open_label = "Open";
    std::int64_t ping_seconds = 60;
    std::unique_ptr<DesktopNotifications> service;
    std::int64_t next_read = 0;
    std::int64_t next_ping = 0;
    int status = 0;
    GMainLoop* loop = nullptr;

    void leave(int code, const char* why) {
        std::fprintf(stderr, "tolvane-notifier: %s\n", why);
        status = code;
        g_main_loop_quit(loop);
    }

    bool start_game(std::int64_t row) {
        std::string row_text = std::to_string(row);
        std::string game_text = game.string();
        char option[] = "--open-notification";
        char* argv[] = {game_text.data(), option, row_text.data(), nullptr};
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], nullptr, &attr, argv, environ);
        posix_spawnattr_destroy(&attr);
        return failed == 0;
    }

    // Once a second: a click, the service, the ping, and the schedule when its time has come.
    void tick() {
        for (std::int64_t row : service->take_clicked()) {
            service->close_all();
            leave(start_game(row) ? 0 : 1, start_game_message(row).c_str());
            return;
        }
        if (service->current() == DesktopNotifications::state::unavailable) {
            leave(1, "the notification service is gone");
            return;
        }
        const std::int64_t now = std::time(nullptr);
        if (now >= next_ping) {
            next_ping = now + ping_seconds;
            if (tolvane::instance_send(save, {{"ping", true}})) {
                service->close_all();
                leave(0, "the game runs again");
                return;
            }
        }
        if (!fs::exists(schedule_path)) {
            service->close_all();
            leave(0, "the schedule is gone");
            return;
        }
        if (now < next_read)
            return;
        tolvane::NotificationSchedule schedule(schedule_path);
        for (const tolvane::notification_row& row : schedule.due(now))
            if (schedule.mark_shown(row.id, now, "agent"))
                service->notify(row, open_label);
        const std::optional<std::int64_t> earliest = schedule.earliest_unshown();
        next_read = std::min<std::int64_t>(now + 60, earliest ? *earliest : now + 60);
        if (!earliest && service->on_screen() == 0 && service->in_flight() == 0)
            leave(0, "nothing left to show");
    }

    static std::string start_game_message(std::int64_t row) {
        return "notification " + std::to_string(row) + " clicked, starting the game";
    }
};

int usage() {
    std::fprintf(stderr,
                 "usage: tolvane-notifier SCHEDULE GAME SAVE DATA [--open-label TEXT] [--ping-seconds N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        return usage();
    Agent agent;
    agent.schedule_path = argv[1];
    agent.game = argv[2];
    agent.save = argv[3];
    const fs::path data = argv[4];
    for (int i = 5; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--open-label" && i + 1 < argc) {
            agent.open_label = argv[++i];
        } else if (arg == "--ping-seconds" && i + 1 < argc) {
            const std::string v = argv[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), agent.ping_seconds);
            if (ec != std::errc() || end != v.data() + v.size() || agent.ping_seconds < 1)
                return usage();
        } else {
            return usage();
        }
    }

    const fs::path lock_path = agent.save / ".notifier.lock";
    const int lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "tolvane-notifier: another agent serves %s\n", agent.save.c_str());
        return 0;
    }
    std::error_code ec;
    const fs::path icon = fs::absolute(data / "icons" / "tolvane_256.png", ec).lexically_normal();
    agent.service = std::make_unique<DesktopNotifications>(DesktopNotifications::Options{"", icon.string()});
    agent.next_ping = static_cast<std::int64_t>(std::time(nullptr)) + agent.ping_seconds;
    agent.loop = g_main_loop_new(nullptr, FALSE);
    g_timeout_add_seconds(
        1,
        [](gpointer data) -> gboolean {
            auto* a = static_cast<Agent*>(data);
            if (a->service->current() != DesktopNotifications::state::connecting)
                a->tick();
            return G_SOURCE_CONTINUE;
        },
        &agent);
    g_main_loop_run(agent.loop);
    g_main_loop_unref(agent.loop);
    agent.service.reset();
    ::close(lock);
    return agent.status;
}
