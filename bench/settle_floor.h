// The floor the puzzle benchmarks measure a settling against: 81 bare instances on a 9 × 9 grid of
// 76-px cells, each falling from above the board to its row with the pieces' bounce, stepped for the
// given number of frames in a fresh runtime.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"

namespace tolvane::bench {

struct BarePiece : engine::Instance {};

inline void settle_floor_run(benchmark::State& state, int frames) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>();
        auto tweener = std::make_unique<engine::Tweener>(*rt);
        state.ResumeTiming();
        for (int i = 0; i < 81; ++i) {
            BarePiece* p = rt->create<BarePiece>(i % 9 * 76, -350, -5);
            engine::tween(*p)
                .to(&engine::Instance::y, i / 9 * 76)
                .over(0.434)
                .ease(engine::Ease::out_bounce)
                .start();
        }
        for (int f = 0; f < frames; ++f)
            rt->step_frame();
        state.PauseTiming();
        tweener.reset();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

}  // namespace tolvane::bench
