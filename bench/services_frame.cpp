// What the platform services cost a frame while they have nothing to do: the runtime's step with the
// notification, deeplink, advert and social-login controllers, the notification presenter (no bus:
// the fallback) and the second-start socket, beside the same step without them. Drawing is off, so
// the difference is theirs alone; it is to be set against a drawn frame of the game
// (bench_shell_frame's BM_MessagesTabFrame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/single_game.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "services/ads_controller.h"
#include "services/deeplinks.h"
#include "services/desktop_notifications.h"
#include "services/notifications.h"
#include "services/single_instance.h"
#include "services/social_login.h"

namespace {

namespace fs = std::filesystem;

struct Area {
    Area() {
        dir = fs::temp_directory_path() / ("tolvane_bench_services_frame_" + std::to_string(::getpid()));
        fs::create_directories(dir / "run");
        fs::permissions(dir / "run", fs::perms::owner_all);
        setenv("TOLVANE_SAVE_DIR", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("TOLVANE_OS", "other", 1);
        tolvane::language_interface_init(tolvane::language_interface_locale_en);
    }
    ~Area() { fs::remove_all(dir); }
    fs::path dir;
};

// An instance doing a little each step, so that both runtimes have a frame's bookkeeping.
class Ticker : public tolvane::engine::Instance {
  public:
    void on_step() override { ++count; }
    long count = 0;
};

void BM_StepWithoutServices(benchmark::State& state) {
    static Area area;
    tolvane::engine::Runtime rt;
    rt.set_draw_enabled(false);
    rt.create<Ticker>(0, 0, 0);
    for (auto _ : state)
        rt.step_frame();
}
BENCHMARK(BM_StepWithoutServices)->Unit(benchmark::kNanosecond);

void BM_StepWithIdleServices(benchmark::State& state) {
    static Area area;
    tolvane::engine::Runtime rt;
    rt.set_draw_enabled(false);
    rt.create<Ticker>(0, 0, 0);
    tolvane::SaveAreaLock lock;
    lock.acquire(area.dir);
    tolvane::InstanceServer server;
    server.listen(area.dir);
    tolvane::SecondStarts second_starts(rt, server, nullptr);
    tolvane::DesktopNotificationPresenter presenter({"", tolvane::desktop_notification_icon_path()}, nullptr);
    tolvane::notification_presenter_set(&presenter);
    rt.create<tolvane::o_ads_controller>(0, 0, 0);
    rt.create<tolvane::o_deeplink_controller>(0, 0, 0);
    rt.create<tolvane::o_push_notification_controller>(0, 0, -1000);
    rt.create<tolvane::o_social_login_controller>(0, 0, -1000);
    // Past the first refresh and the advert network's first load.
    for (int i = 0; i < 300; ++i)
        rt.step_frame();
    for (auto _ : state)
        rt.step_frame();
    tolvane::notification_presenter_set(nullptr);
    tolvane::notification_schedule_close();
}
BENCHMARK(BM_StepWithIdleServices)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
