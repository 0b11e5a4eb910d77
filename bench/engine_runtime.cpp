// The frame loop's own cost: 1,000 instances whose events do nothing, against a bare loop that makes the
// same virtual calls over the same objects (the target is within 5x of it).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/runtime.h"

namespace {

using tolvane::engine::Instance;
using tolvane::engine::Runtime;

struct Idle : Instance {};

constexpr int instance_count = 1000;

void BM_RuntimeFrame(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < instance_count; ++i)
        rt.create<Idle>(0, 0, i % 7);
    for (auto _ : state)
        rt.step_frame();
    state.SetItemsProcessed(state.iterations() * instance_count);
}
BENCHMARK(BM_RuntimeFrame);

// The events a frame calls, in the same order, with the alarm countdown test, and nothing else.
void BM_BareLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Instance>> objects;
    for (int i = 0; i < instance_count; ++i)
        objects.push_back(std::make_unique<Idle>());
    benchmark::DoNotOptimize(objects.data());
    for (auto _ : state) {
        for (auto& o : objects)
            o->on_begin_step();
        for (auto& o : objects)
            for (int a = 0; a < tolvane::engine::alarm_count; ++a)
                if (o->alarm[a] > 0)
                    o->on_alarm(a);
        for (auto& o : objects)
            o->on_step();
        for (auto& o : objects)
            o->on_end_step();
        for (auto& o : objects)
            o->on_draw();
        for (auto& o : objects)
            o->on_draw_end();
        for (auto& o : objects)
            o->on_draw_gui();
        for (auto& o : objects)
            o->on_draw_gui_end();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * instance_count);
}
BENCHMARK(BM_BareLoop);

}  // namespace

BENCHMARK_MAIN();
