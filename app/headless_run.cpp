/*
 * Prepares a game run without a visible window and steps it frame by frame. The constructor
 * settles seed, clock, network, servers and environment variables first and opens the GameHost
 * last, so that the host starts with them in place. A step that fails before the host sets error_
 * and leaves host_ null, so ok() must hold before start(), step() or host() is used. The run's own
 * servers are polled from a frame_begin hook and so answer only while frames are stepped.
 */
#include "app/headless_run.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/data/datetime.h"
#include "engine/data/random.h"
#include "engine/platform/cloud.h"
#include "engine/platform/network.h"
#include "engine/runtime/clock.h"
#include "narrative/dialogue_controller.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "services/cloud_device.h"
#include "services/cloud_server/cloud_server.h"

namespace tolvane {

std::optional<double> headless_parse_clock(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Three converted fields are enough: "2031-04-05" leaves h, mi and s at 0 and means midnight,
    // while "2031-04" converts two and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return engine::datetime_from_fields(y, mo, d, h, mi, s);
}

bool headless_parse_count(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    // "12x" leaves end on the x and is refused; empty text leaves it on the terminator, hence the
    // separate check. out is written even when the result is false.
    return !text.empty() && *end == '\0' && out >= 0;
}

std::string headless_clock_text(double datetime) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", engine::datetime_year(datetime),
                  engine::datetime_month(datetime), engine::datetime_day(datetime),
                  engine::datetime_hour(datetime), engine::datetime_minute(datetime),
                  engine::datetime_second(datetime));
    return text;
}

HeadlessRun::HeadlessRun(const HeadlessOptions& options) : options_(options) {
    // The 0 keeps a driver the caller has already chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (options_.seed) {
        puzzle_random_seed = *options_.seed;
        engine::random_seed(*options_.seed);
    }
    engine::clock_set_fixed(options_.clock ? *options_.clock : engine::clock_device_datetime());
    if (options_.offline) {
        engine::network_simulate(engine::NetworkSimulation::offline);
    } else if (!options_.time_server_url.empty()) {
        server_url_ = options_.time_server_url;
    } else if (start_time_server()) {
        // The run's whole network is its own loopback server, which a machine without another
        // interface would otherwise count as offline.
        engine::network_simulate(engine::NetworkSimulation::online);
    } else {
        return;
    }
    if (!server_url_.empty())
        setenv("TOLVANE_TIME_SERVER_URL", server_url_.c_str(), 1);
    if (!options_.cloud_server_url.empty())
        cloud_url_ = options_.cloud_server_url;
    else if (!options_.cloud_db.empty() && !start_cloud_server())
        return;
    // Written in every case, so that an address inherited from the shell cannot reach a run that
    // asked for no cloud.
    setenv(engine::cloud_server_url_variable,
           cloud_url_.empty() ? engine::cloud_server_none : cloud_url_.c_str(), 1);
    if (options_.device_dir.empty()) {
        device_dirs_left_remove();
        std::string pattern = (std::filesystem::temp_directory_path() /
                               ("tolvane-device-" + std::to_string(::getpid()) + "-XXXXXX"))
                                  .string();
        if (!mkdtemp(pattern.data())) {
            error_ = "no temporary device folder";
            return;
        }
        // mkdtemp has put the real name into pattern. Only a folder made here is recorded, so the
        // destructor leaves a caller's device_dir alone.
        temporary_device_dir_ = pattern;
    }
    setenv(cloud_device_dir_variable,
           options_.device_dir.empty() ? temporary_device_dir_.c_str() : options_.device_dir.c_str(), 1);

    host_ = std::make_unique<GameHost>(HostOptions{.headless = true});
    if (!host_->ok()) {
        error_ = host_->error();
        return;
    }
    if (server_ || cloud_server_)
        serve_hook_ = host_->runtime().add_hook(engine::FrameStage::frame_begin, [this] {
            if (server_)
                server_->poll_once(0);
            if (cloud_server_)
                cloud_server_->poll_once(0);
        });
    // With no level named the request counts as already made, and ask_level does nothing.
    level_asked_ = options_.level.empty();
}

// The temporary device folders of runs that ended without removing theirs (killed): each is named by
// its run's process, and one whose process is gone is removed.
void HeadlessRun::device_dirs_left_remove() {
    std::error_code ec;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view prefix = "tolvane-device-";
        if (!name.starts_with(prefix))
            continue;
        // For "tolvane-device-4242-a1B2c3" the prefix is 15 characters long and dash is 19, so pid
        // becomes "4242". At most nine digits are accepted below, which keeps the number within
        // pid_t.
        const std::size_t dash = name.find('-', prefix.size());
        const std::string pid = name.substr(prefix.size(), dash - prefix.size());
        if (dash == std::string::npos || pid.empty() || pid.size() > 9 ||
            pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Signal 0 delivers nothing and only tests for the process. ESRCH alone proves it gone; a
        // refusal for lack of permission means it still runs, so its folder stays.
        if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

bool HeadlessRun::start_time_server() {
    server_ = std::make_unique<http_server::Server>(time_server::time_server_handler(
        [] { return headless_clock_text(engine::clock_device_datetime()); }));
    std::string why;
    if (!server_->open("127.0.0.1", 0, why)) {
        error_ = "the time server did not start: " + why;
        server_.reset();
        return false;
    }
    // Port 0 let the system choose a free port, so the address can be built only after open().
    server_url_ = "http://127.0.0.1:" + std::to_string(server_->port());
    return true;
}

bool HeadlessRun::start_cloud_server() {
    const auto log = [](const std::string& line) {
        std::fprintf(stderr, "cloud server: %s\n", line.c_str());
    };
    cloud_store_ = std::make_unique<cloud_server::CloudStore>(log);
    std::string why;
    if (!cloud_store_->open(options_.cloud_db, why)) {
        error_ = "the cloud server did not start: " + why;
        return false;
    }
    // The handler works on *cloud_store_, so the store is opened first and must outlive this
    // server.
    cloud_server_ =
        std::make_unique<http_server::Server>(cloud_server::cloud_server_handler(*cloud_store_, log));
    if (!cloud_server_->open("127.0.0.1", 0, why)) {
        error_ = "the cloud server did not start: " + why;
        return false;
    }
    cloud_url_ = "http://127.0.0.1:" + std::to_string(cloud_server_->port());
    return true;
}

HeadlessRun::~HeadlessRun() {
    // The hook captures this and uses the servers, so it goes first. The host follows while its
    // servers still exist, and the store goes after the server that uses it. Null checks cover a
    // constructor that returned early.
    if (host_ && serve_hook_)
        host_->runtime().remove_hook(serve_hook_);
    host_.reset();
    server_.reset();
    cloud_server_.reset();
    cloud_store_.reset();
    if (!temporary_device_dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporary_device_dir_, ec);
    }
}

bool HeadlessRun::start() {
    if (options_.level_editor)
        return host_->start_level_editor();
    options_.demo ? host_->start_demo() : host_->start_game();
    return true;
}

bool HeadlessRun::step() {
    if (!host_->runtime().step_frame())
        return false;
    ask_level();
    return true;
}

void HeadlessRun::ask_level() {
    if (level_asked_ || !dialogue_controller())
        return;
    level_asked_ = true;
    // The last dot splits name from sub: "a.b.3" gives "a.b" and 3. A sub that is not a number
    // reads as 0 and, like anything below 1, is passed as -1.
    const auto point = options_.level.rfind('.');
    const int sub = std::atoi(options_.level.c_str() + point + 1);
    dots_level_start_by_name(options_.level.substr(0, point), sub < 1 ? -1 : sub);
}

}  // namespace tolvane
