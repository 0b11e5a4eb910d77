// tolvane-run: plays the real game headless, as fast as the machine allows.
//
//   tolvane-run [--data DIR] [--save DIR] [--frames N] [--input FILE] [--clock "YYYY-MM-DD HH:MM:SS"]
//               [--screenshot FRAME:FILE.png]... [--language CODE] [--os android|ios|macos|other]
//               [--offline] [--demo] [--level-editor] [--seed N] [--level NAME.SUB] [--time-server URL]
//               [--cloud-db FILE | --cloud-server URL] [--device DIR] [--draw-every N] [--notifications desktop|none]
//               [--debug-mode FRAME]
//
// With --seed (or TOLVANE_SEED) the random source keeps that seed: the story draws from it and every
// puzzle board is seeded from it, so a level under a seed is the same board. --level starts that level
// as the level tab would, once the dialogue controller exists. --level-editor opens the level editor (a
// developer build's) with its files in the save area's "level_editor/".
//
// The device clock starts at --clock (else the wall clock's time at start) and advances 1/60 s a
// frame, so a run is the same every time. The clock's time server is --time-server, else one hosted
// for the run on loopback that answers the run's own clock (none with --offline). A run has no cloud
// unless --cloud-db hosts a cloud server of its own on that database file, or --cloud-server names a
// running one; the simulated phone keeps its cloud account and outbox in --device DIR (a temporary
// folder by default, so a run signs in afresh). Input comes from a script of JSON lines (input_script.h). Screenshots are taken after
// their frame is drawn (frames count from 0). The save files are written as the game goes; the exit
// status is 0 when the run completed and every screenshot was saved. --draw-every N draws only every
// Nth frame and the frames of screenshots, for runs that need few pictures: the steps run on every
// frame all the same. Due notifications are only logged unless --notifications desktop shows them
// through the session bus's notification service. --debug-mode switches debug mode on at the start of
// that frame (as the dial pad's service code would; the start of the game switches it off), so that a
// headless run reaches the developer's overlays.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "app/headless_run.h"
#include "core/globals.h"
#include "engine/data/datetime.h"
#include "engine/input/input_script.h"
#include "services/deeplinks.h"
#include "services/desktop_notifications.h"

namespace {

struct RunOptions {
    long long frames = 600;
    long long draw_every = 1;
    long long debug_mode_frame = -1;
    std::string input_path;
    // A "kestel:" link, handed to the game as the desktop would.
    std::string link;
    bool desktop_notifications = false;
    std::multimap<long long, std::string> screenshots;
    tolvane::HeadlessOptions run;
};

int usage(const char* why) {
    std::fprintf(stderr, "tolvane-run: %s\n", why);
    std::fprintf(
        stderr,
        "usage: tolvane-run [--data DIR] [--save DIR] [--frames N] [--input FILE] [--clock \"YYYY-MM-DD "
        "HH:MM:SS\"] [--screenshot FRAME:FILE.png]... [--language CODE] [--os android|ios|macos|other] "
        "[--ads fill|nofill|fail|never] [--offline] [--demo] [--level-editor] [--seed N] [--level NAME.SUB] "
        "[--time-server URL] [--cloud-db FILE | --cloud-server URL] [--device DIR] [--draw-every N] [--notifications desktop|none] [--debug-mode FRAME] [kestel:LINK]\n");
    return 2;
}

std::optional<double> parse_clock(const std::string& text) {
    return tolvane::headless_parse_clock(text);
}
bool parse_count(const std::string& text, long long& out) {
    return tolvane::headless_parse_count(text, out);
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--level-editor") {
            options.run.level_editor = true;
        } else if (arg == "--demo") {
            options.run.demo = true;
        } else if (arg == "--offline") {
            options.run.offline = true;
        } else if (arg == "--data" || arg == "--save" || arg == "--language" || arg == "--os" ||
                   arg == "--ads") {
            auto v = value();
            if (!v)
                return usage(("missing value after " + arg).c_str());
            const char* variable = arg == "--data"       ? "TOLVANE_DATA_DIR"
                                   : arg == "--save"     ? "TOLVANE_SAVE_DIR"
                                   : arg == "--language" ? "TOLVANE_LANGUAGE"
                                   : arg == "--ads"      ? "TOLVANE_ADS"
                                                         : "TOLVANE_OS";
            setenv(variable, v->c_str(), 1);
        } else if (arg == "--frames") {
            auto v = value();
            if (!v || !parse_count(*v, options.frames))
                return usage("--frames wants a whole number");
        } else if (arg == "--input") {
            auto v = value();
            if (!v)
                return usage("missing file after --input");
            options.input_path = *v;
        } else if (arg == "--clock") {
            auto v = value();
            if (!v || !(options.run.clock = parse_clock(*v)))
                return usage("--clock wants \"YYYY-MM-DD HH:MM:SS\"");
        } else if (arg == "--screenshot") {
            auto v = value();
            const auto colon = v ? v->find(':') : std::string::npos;
            long long frame = 0;
            if (colon == std::string::npos || !parse_count(v->substr(0, colon), frame) ||
                colon + 1 == v->size())
                return usage("--screenshot wants FRAME:FILE.png");
            options.screenshots.emplace(frame, v->substr(colon + 1));
        } else if (arg == "--seed") {
            auto v = value();
            long long seed = 0;
            if (!v || !parse_count(*v, seed))
                return usage("--seed wants a whole number");
            options.run.seed = static_cast<unsigned long long>(seed);
        } else if (arg == "--level") {
            auto v = value();
            if (!v || v->find('.') == std::string::npos)
                return usage("--level wants NAME.SUB");
            options.run.level = *v;
        } else if (arg == "--draw-every") {
            auto v = value();
            if (!v || !parse_count(*v, options.draw_every) || options.draw_every < 1)
                return usage("--draw-every wants a whole number from 1");
        } else if (arg == "--debug-mode") {
            auto v = value();
            if (!v || !parse_count(*v, options.debug_mode_frame))
                return usage("--debug-mode wants a frame number");
        } else if (arg == "--notifications") {
            auto v = value();
            if (!v || (*v != "desktop" && *v != "none"))
                return usage("--notifications wants desktop or none");
            options.desktop_notifications = *v == "desktop";
        } else if (arg == "--time-server") {
            auto v = value();
            if (!v || v->rfind("http://", 0) != 0)
                return usage("--time-server wants an http:// address");
            options.run.time_server_url = *v;
        } else if (arg == "--cloud-db") {
            auto v = value();
            if (!v || v->empty())
                return usage("--cloud-db wants a database file");
            options.run.cloud_db = *v;
        } else if (arg == "--cloud-server") {
            auto v = value();
            if (!v || v->rfind("http://", 0) != 0)
                return usage("--cloud-server wants an http:// address");
            options.run.cloud_server_url = *v;
        } else if (arg == "--device") {
            auto v = value();
            if (!v || v->empty())
                return usage("--device wants a folder");
            options.run.device_dir = *v;
        } else if (tolvane::deeplink_is_argument(arg)) {
            options.link = arg;
        } else {
            return usage(("unknown argument " + arg).c_str());
        }
    }
    using namespace tolvane;
    if (!options.run.seed)
        if (const char* text = std::getenv("TOLVANE_SEED")) {
            long long seed = 0;
            if (parse_count(text, seed))
                options.run.seed = static_cast<unsigned long long>(seed);
        }
    HeadlessRun run(options.run);
    if (!run.ok()) {
        std::fprintf(stderr, "tolvane-run: %s\n", run.error().c_str());
        return 1;
    }
    GameHost& host = run.host();
    std::unique_ptr<DesktopNotificationPresenter> notifications;
    if (options.desktop_notifications) {
        notifications = std::make_unique<DesktopNotificationPresenter>(
            DesktopNotifications::Options{"", desktop_notification_icon_path()}, nullptr);
        notification_presenter_set(notifications.get());
    }
    std::unique_ptr<engine::InputScriptPlayer> player;
    if (!options.input_path.empty()) {
        auto parsed = engine::InputScript::load(options.input_path);
        if (!parsed.ok()) {
            std::fprintf(stderr, "tolvane-run: %s: %s\n", options.input_path.c_str(), parsed.error.c_str());
            return 2;
        }
        player = std::make_unique<engine::InputScriptPlayer>(host.runtime(), host.input(),
                                                             std::move(parsed.script));
    }
    if (!run.start())
        return 2;
    if (!options.link.empty())
        deeplink_post(options.link);

    int status = 0;
    for (long long frame = 0; frame < options.frames; ++frame) {
        host.runtime().set_draw_enabled(frame % options.draw_every == 0 ||
                                        options.screenshots.count(frame) > 0);
        if (frame == options.debug_mode_frame)
            debug_is_debug_mode = true;
        if (!run.step())
            break;
        auto [first, last] = options.screenshots.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            if (!host.graphics()->screenshot_save(it->second)) {
                std::fprintf(stderr, "tolvane-run: could not save the screenshot %s\n", it->second.c_str());
                status = 1;
            }
        }
    }
    player.reset();
    notification_presenter_set(nullptr);
    std::printf("tolvane-run: %lld frames\n", static_cast<long long>(host.runtime().frame()));
    return status;
}
