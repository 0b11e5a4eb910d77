// tolvane-playbot: plays the real game headless from a save folder to the story's end through its
// screens, and prints the run's report.
//
//   tolvane-playbot --save DIR [--data DIR] [--ending TFT | --policy first|second|seeded] [--seed N]
//                   [--language en|ru|de|fr] [--frames N] [--clock "YYYY-MM-DD HH:MM:SS"]
//                   [--screenshots DIR] [--screenshot-every N] [--kill-at FRAME] [--kill-in-level TURNS]
//                   [--kill-in-call FRAMES] [--os android|ios|macos|other] [--cloud-db FILE] [--device DIR]
//                   [--advert-consent yes|no] [--advert-close-after FRAMES] [--report FILE]
//   tolvane-playbot --level NAME.SUB [--level-policy greedy] --save DIR [--seed N] [--clock ...] [--report FILE]
//   tolvane-playbot --level-editor --save DIR --session FILE [--probe-out DIR] [--clock ...] [--seed N]
//
// The run is a HeadlessRun (app/headless_run.h): the device clock starts at --clock and advances 1/60 s
// a frame, and a time server of the run's own on a free loopback port answers the same clock, so the
// game trusts it. --kill-at ends the process with
// SIGKILL just before that frame runs, as a crash would; --kill-in-level does the same once the bot has
// dragged that many moves in this run, in the middle of the last one's drag on a level's board, and
// --kill-in-call once a call screen has been on top for that many frames; --report writes the report as JSON. The exit status
// is 0 when the credits opened. The phone is an Android one unless --os says otherwise; --cloud-db gives
// the run a cloud server of its own on that database, and --device the phone's folder (its cloud
// account and outbox; a temporary one by default), so that a second run on a new save folder with the
// same two restores what the first stored. --advert-consent no declines the advert consent (yes by
// default); --advert-close-after closes the first rewarded advert that many frames after it came up,
// not at its end.
//
// With --level the bot plays that one level as the level tab starts it ("Start" on its goals pop-up, its
// moves dragged through the board with the level bot's policy, "greedy", the only one it has) and the run
// ends with the board's end; the exit status is 0 when the level ended, won or lost, and 1 when the game
// refused it or the watchdog failed the board (playbot.h).
//
// With --level-editor (developer builds) the bot opens the level editor instead and plays the session's
// steps (tools/playbot/editor_session.h), its probe dumps and screenshots going to --probe-out; the exit
// status is 0 when every step ran.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/game_host.h"
#include "app/headless_run.h"
#include "engine/data/datetime.h"
#include "puzzle/dots_core.h"
#include "tools/playbot/playbot.h"
#ifdef TOLVANE_DEVELOPER_BUILD
#include "tools/playbot/editor_session.h"
#endif

namespace {

int usage(const char* why) {
    std::fprintf(stderr, "tolvane-playbot: %s\n", why);
    std::fprintf(
        stderr,
        "usage: tolvane-playbot --save DIR [--data DIR] [--ending TFT | --policy first|second|seeded] "
        "[--seed N] [--language CODE] [--frames N] [--clock \"YYYY-MM-DD HH:MM:SS\"] "
        "[--screenshots DIR] [--screenshot-every N] [--kill-at FRAME] [--kill-in-level TURNS] [--kill-in-call FRAMES] "
        "[--os android|ios|macos|other] [--cloud-db FILE] [--device DIR] [--advert-consent yes|no] "
        "[--advert-close-after FRAMES] [--report FILE]\n"
        "       tolvane-playbot --level NAME.SUB [--level-policy greedy] --save DIR [--seed N] ...\n"
        "       tolvane-playbot --level-editor --save DIR --session FILE [--probe-out DIR] [--clock ...] "
        "[--seed N]\n");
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
    using namespace tolvane;
    PlayBotOptions options;
    double clock = engine::datetime_from_fields(2025, 3, 10, 20, 0, 0);
    long long kill_at = -1;
    long long kill_turns = -1;
    long long kill_call_frames = -1;
    std::string report_path;
    bool level_editor = false;
    std::string session_path;
    std::string probe_out;
    bool seeded = false;
    std::string cloud_db, device_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level-editor") {
            level_editor = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage(("missing value after " + arg).c_str());
        const std::string v = argv[++i];
        long long n = 0;
        if (arg == "--save") {
            options.save_folder = v;
            setenv("TOLVANE_SAVE_DIR", v.c_str(), 1);
        } else if (arg == "--data") {
            setenv("TOLVANE_DATA_DIR", v.c_str(), 1);
        } else if (arg == "--language") {
            if (v != "en" && v != "ru" && v != "de" && v != "fr")
                return usage("--language wants en, ru, de or fr");
            options.language = v;
        } else if (arg == "--ending") {
            const auto ending = playbot_ending_parse(v);
            if (!ending)
                return usage("--ending wants three letters T or F, as TFT");
            options.policy = PlayBotPolicy::ending;
            options.ending = *ending;
        } else if (arg == "--policy") {
            if (v == "first")
                options.policy = PlayBotPolicy::first;
            else if (v == "second")
                options.policy = PlayBotPolicy::second;
            else if (v == "seeded")
                options.policy = PlayBotPolicy::seeded;
            else
                return usage("--policy wants first, second or seeded");
        } else if (arg == "--level") {
            const auto point = v.rfind('.');
            if (point == std::string::npos || point == 0 || point + 1 == v.size())
                return usage("--level wants NAME.SUB, as 1.3");
            options.level = v;
        } else if (arg == "--level-policy") {
            if (v != "greedy")
                return usage("--level-policy wants greedy, the level bot's one policy");
        } else if (arg == "--seed" && parse_count(v, n)) {
            options.seed = static_cast<unsigned long long>(n);
            seeded = true;
        } else if (arg == "--frames" && parse_count(v, n)) {
            options.frame_bound = n;
        } else if (arg == "--clock") {
            const auto parsed = parse_clock(v);
            if (!parsed)
                return usage("--clock wants \"YYYY-MM-DD HH:MM:SS\"");
            clock = *parsed;
        } else if (arg == "--screenshots") {
            options.screenshot_folder = v;
            if (options.screenshot_period == 0)
                options.screenshot_period = 2000;
        } else if (arg == "--screenshot-every" && parse_count(v, n) && n > 0) {
            options.screenshot_period = n;
        } else if (arg == "--trace") {
            options.trace = v == "on";
        } else if (arg == "--session") {
            session_path = v;
        } else if (arg == "--probe-out") {
            probe_out = v;
        } else if (arg == "--report") {
            report_path = v;
        } else if (arg == "--os") {
            if (v != "android" && v != "ios" && v != "macos" && v != "other")
                return usage("--os wants android, ios, macos or other");
            setenv("TOLVANE_OS", v.c_str(), 1);
        } else if (arg == "--cloud-db") {
            cloud_db = v;
        } else if (arg == "--device") {
            device_dir = v;
        } else if (arg == "--advert-consent" && (v == "yes" || v == "no")) {
            options.advert_consent = v == "yes";
        } else if (arg == "--advert-close-after" && parse_count(v, n)) {
            options.advert_close_after = n;
        } else if (arg == "--kill-at" && parse_count(v, n)) {
            kill_at = n;
        } else if (arg == "--kill-in-level" && parse_count(v, n) && n > 0) {
            kill_turns = n;
        } else if (arg == "--kill-in-call" && parse_count(v, n) && n > 0) {
            kill_call_frames = n;
        } else {
            return usage(("bad argument " + arg + " " + v).c_str());
        }
    }
    if (options.save_folder.empty())
        return usage("--save DIR is needed");
    if (level_editor) {
#ifdef TOLVANE_DEVELOPER_BUILD
        if (session_path.empty())
            return usage("--level-editor wants --session FILE");
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        HeadlessOptions settings;
        settings.clock = clock;
        settings.level_editor = true;
        // The editor takes a fresh seed of its own unless one is given.
        if (seeded)
            settings.seed = options.seed;
        HeadlessRun run(settings);
        if (!run.ok() || !run.start()) {
            std::fprintf(stderr, "tolvane-playbot: %s\n",
                         run.ok() ? "the level editor did not start" : run.error().c_str());
            return 1;
        }
        if (!probe_out.empty()) {
            std::error_code ignored;
            std::filesystem::create_directories(probe_out, ignored);
        }
        const EditorSessionResult result =
            playbot_editor_session(run.host(), {session_path, probe_out, options.trace});
        std::printf("editor session: %d steps, %lld frames\n", result.steps,
                    static_cast<long long>(result.frames));
        if (!result.ok) {
            std::fprintf(stderr, "tolvane-playbot: %s", result.failure.c_str());
            return 1;
        }
        return 0;
#else
        std::fprintf(stderr, "tolvane-playbot: --level-editor needs a developer build\n");
        return 2;
#endif
    }
    setenv("TOLVANE_LANGUAGE", options.language.c_str(), 1);
    // A phone, as a player's: the rewarded adverts and their consent are asked only on one.
    setenv("TOLVANE_OS", "android", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const auto started = std::chrono::steady_clock::now();
    // The run stands on the same ground as tolvane-run and the benchmark: its seed, the fixed clock
    // and a time server of its own that answers that clock.
    HeadlessOptions settings;
    settings.clock = clock;
    settings.seed = options.seed;
    settings.cloud_db = cloud_db;
    settings.device_dir = device_dir;
    settings.level = options.level;
    HeadlessRun run(settings);
    if (!run.ok()) {
        std::fprintf(stderr, "tolvane-playbot: %s\n", run.error().c_str());
        return 1;
    }
    GameHost& host = run.host();
    run.start();
    {
        PlayBot bot(host, options);
        long long call_frames = 0;
        while (true) {
            const std::string& screen = bot.view().screen;
            call_frames = screen == "incoming call" || screen == "outgoing call" ? call_frames + 1 : 0;
            if (kill_call_frames >= 0 && call_frames >= kill_call_frames)
                kill(getpid(), SIGKILL);
            if (kill_at >= 0 && host.runtime().frame() >= kill_at)
                kill(getpid(), SIGKILL);
            if (kill_turns >= 0 && bot.report().turns >= kill_turns && is_in_mini_game())
                kill(getpid(), SIGKILL);
            run.ask_level();
            if (!bot.frame())
                break;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s", playbot_report_text(bot.report()).c_str());
        std::printf("wall time: %.1f s (%.0f frames a second)\n", seconds,
                    seconds > 0 ? static_cast<double>(bot.report().frames) / seconds : 0.0);
        if (!report_path.empty()) {
            std::ofstream out(report_path);
            out << playbot_report_json(bot.report());
        }
        if (!bot.report().finished)
            return 1;
    }
    return 0;
}
