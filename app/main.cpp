// The game: opens the portrait window and runs the frame loop at 60 frames a second until the window
// closes. `--level-editor` opens the level editor instead (developer builds only). A "kestel:" link among
// the arguments (as the desktop's link handler passes it) goes to the game once its story runs;
// `--open-notification ROW` opens a notification the player clicked while the game was closed.
//
// One game a save area: before the window, the sound or the save files start, the game takes the save
// area's lock. A second start hands its link (or its notification, or else a request to come to the
// front) to the game holding it and exits 0; when that game does not answer in 2 s it exits 1.
//
// Due notifications go to the desktop's notification service when the session has one (else they are
// logged); a game that quits with notifications still to come leaves tolvane-notifier to show them.
#include <spawn.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "app/game_host.h"
#include "app/single_game.h"
#include "engine/data/files.h"
#include "localisation/language_interface.h"
#include "services/deeplinks.h"
#include "services/desktop_notifications.h"
#include "services/notifications.h"

extern char** environ;

namespace {

constexpr const char* usage = "usage: tolvane [--level-editor] [--open-notification ROW] [kestel:LINK]\n";

bool parse_row(const std::string& text, std::int64_t& row) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), row);
    return ec == std::errc() && end == text.data() + text.size() && row > 0;
}

// The agent that shows the notifications still to come once the game has gone: a session of its own,
// started with an argument vector (no shell), inheriting none of the game's descriptors but the
// standard ones (the lock and the socket are close-on-exec).
void start_notification_agent(const std::filesystem::path& save_dir) {
    std::string schedule = tolvane::notification_schedule().path().string();
    std::error_code ec;
    std::string game = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    std::string save = save_dir.string();
    std::string data = std::filesystem::absolute(tolvane::engine::files_data_dir(), ec).string();
    std::string label = tolvane::language_interface_get_string("%push_notification_open%");
    std::string program = TOLVANE_NOTIFIER_PATH;
    char open_label[] = "--open-label";
    char* argv[] = {program.data(), schedule.data(), game.data(),  save.data(),
                    data.data(),    open_label,      label.data(), nullptr};
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, &attr, argv, environ) != 0)
        std::fprintf(stderr, "tolvane: cannot start %s\n", argv[0]);
    posix_spawnattr_destroy(&attr);
}

}  // namespace

int main(int argc, char** argv) {
    bool level_editor = false;
    tolvane::instance_request request;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::int64_t row = 0;
        if (arg == "--level-editor") {
            level_editor = true;
        } else if (arg == "--open-notification" && i + 1 < argc && parse_row(argv[i + 1], row)) {
            request.notification_row = row;
            ++i;
        } else if (tolvane::deeplink_is_argument(arg)) {
            if (request.link.empty())
                request.link = arg;
        } else {
            std::fprintf(stderr, "tolvane: unknown argument %s\n%s", argv[i], usage);
            return 2;
        }
    }

    // The editor keeps its own folder inside the save area and runs beside a game.
    tolvane::SaveAreaLock lock;
    tolvane::InstanceServer server;
    const std::filesystem::path save_dir = tolvane::engine::files_save_dir();
    if (!level_editor) {
        std::string error;
        switch (lock.acquire(save_dir, &error)) {
            case tolvane::SaveAreaLock::result::acquired:
                break;
            case tolvane::SaveAreaLock::result::held:
                if (tolvane::instance_send(save_dir, tolvane::instance_request_message(request)))
                    return 0;
                std::fprintf(stderr, "tolvane: another Tolvane is using %s\n", save_dir.c_str());
                return 1;
            case tolvane::SaveAreaLock::result::failed:
                std::fprintf(stderr, "tolvane: %s\n", error.c_str());
                return 1;
        }
        // Bound before the window opens, so a second start meanwhile waits for its answer.
        tolvane::single_game_listen(server, save_dir);
    }

    tolvane::GameHost host({});
    if (!host.ok()) {
        std::fprintf(stderr, "tolvane: %s\n", host.error().c_str());
        return 1;
    }
    if (level_editor) {
        if (!host.start_level_editor())
            return 2;
        host.runtime().run_realtime();
        return 0;
    }
    tolvane::SecondStarts second_starts(host.runtime(), server, [&host] { host.window().raise(); });
    // Due notifications go to the desktop's service when the session has one, else they are logged.
    tolvane::DesktopNotificationPresenter notifications({"", tolvane::desktop_notification_icon_path()},
                                                        [&host] { host.window().raise(); });
    tolvane::notification_presenter_set(&notifications);
    host.start_game();
    if (!request.link.empty())
        tolvane::deeplink_post(request.link);
    if (request.notification_row)
        second_starts.take(tolvane::instance_request_message({"", request.notification_row}));
    host.runtime().run_realtime();
    tolvane::notification_presenter_set(nullptr);
    if (notifications.available() && !tolvane::notification_schedule().unshown().empty())
        start_notification_agent(save_dir);
    return 0;
}
