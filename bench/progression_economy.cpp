// The economy's hot paths against their floors: a store grant (the transaction test, one write of
// "player", the banner queued) against one file_set_value of "player"; and the wheel's draw (pile,
// shuffle, pick) against std::shuffle of a ten-element vector with the same engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/player/player.h"
#include "engine/data/random.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "progression/reward_tab.h"
#include "progression/shop.h"
#include "services/store.h"
#include "shell/notifications.h"
#include "shell/pop_up_window.h"

namespace tolvane {
namespace {

// A store that does nothing when asked to buy or finish. The benchmark supplies the purchase's
// answer itself through shop_store_answer, so no platform store takes part in the figure.
class NullStore : public Store {
  public:
    std::string price_text(const std::string&) override { return "$1"; }
    void purchase(const std::string&) override {}
    void finish(const std::string&) override {}
};

// The runtime is declared first because the input and the tweener are built from it. The installed
// store is a member, so the scene must outlive every use of it; the static in scene() sees to
// that.
struct Scene {
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    NullStore store;
    Scene() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvane_bench_economy";
        // Starting from an empty folder keeps an earlier run's save out of this one. It must be
        // ready, and named in the environment, before player_init.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("TOLVANE_SAVE_DIR", dir.c_str(), 1);
        store_install(&store);
        rt.create<o_ui_notification_controller>(0, 0, 0);
        player_init();
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_GrantOfAConfirmedPack(benchmark::State& state) {
    Scene& s = scene();
    long n = 0;
    for (auto _ : state) {
        // The counter gives each answer a new transaction id, "bench-1", then "bench-2", so no
        // grant repeats an earlier one.
        shop_store_answer({"in_app_10_coins", "purchased", "bench-" + std::to_string(++n)});
        state.PauseTiming();
        // Keep the granted list and the banner queue short, as in play.
        file_set_value("player", "player_store_transactions", Value::array());
        for (auto* banner : s.rt.all<o_ui_reward_notification>())
            s.rt.destroy(banner);
        for (auto* window : s.rt.all<o_ui_pop_up_window>())
            s.rt.destroy(window);
        // The frame after the destroys is stepped while the timer is paused, so the clean-up stays
        // out of the grant's time.
        s.rt.step_frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrantOfAConfirmedPack);

void BM_FloorOneWriteOfPlayer(benchmark::State& state) {
    // Called for its set-up alone: the save folder must be in place before the first write.
    scene();
    double coins = 0;
    for (auto _ : state)
        file_set_value("player", "player_coins", ++coins);
}
BENCHMARK(BM_FloorOneWriteOfPlayer);

void BM_WheelDraw(benchmark::State& state) {
    const std::array<double, reward_sectors> weights = reward_weights(true, false);
    // The same fixed seed is used here and in the floor, so both start from the same engine state
    // and repeat from run to run.
    engine::random_seed(7);
    for (auto _ : state) {
        // One iteration makes 100000 draws, so a figure of 1 ms means 10 ns for each draw.
        for (int i = 0; i < 100000; ++i) {
            std::vector<int> pile = reward_pile(weights, {true, true, true});
            engine::random_shuffle(pile);
            benchmark::DoNotOptimize(pile.front());
        }
    }
}
BENCHMARK(BM_WheelDraw)->Unit(benchmark::kMillisecond);

void BM_FloorShuffleOfTen(benchmark::State& state) {
    engine::random_seed(7);
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            // The pile is built anew each time because the shuffle works in place, and the wheel's
            // draw pays for a new vector as well.
            std::vector<int> pile = {0, 0, 1, 1, 2, 2, 3, 4, 5, 5};
            engine::random_shuffle(pile);
            benchmark::DoNotOptimize(pile.front());
        }
    }
}
BENCHMARK(BM_FloorShuffleOfTen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
