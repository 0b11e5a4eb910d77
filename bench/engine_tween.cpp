// 10,000 playing tweens advanced by one frame (the target is under 1 ms), on 1,000 instances, in the mix
// the game makes: built-in fields, fields of its own classes, registered properties and sequences.
#include <benchmark/benchmark.h>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"

namespace {

using namespace tolvane::engine;

// flask_effect_scale is reached by its registered name and typing_alpha by a member pointer, so
// the two ways of addressing a field both take part.
struct Piece : Instance {
    double flask_effect_scale = 1;
    double typing_alpha = 0;
};

constexpr int tween_count = 10000;
constexpr int instance_count = 1000;

void BM_TweenAdvance(benchmark::State& state) {
    Runtime rt;
    Tweener tweener(rt);
    // Both lambdas cast Instance to Piece without a test, so the name may be tweened on Piece
    // instances alone; nothing else is created in this runtime.
    tweener.property_register("flask_effect_scale",
                              {[](Instance& i) { return static_cast<Piece&>(i).flask_effect_scale; },
                               [](Instance& i, double v) { static_cast<Piece&>(i).flask_effect_scale = v; }});
    std::vector<Piece*> pieces;
    for (int i = 0; i < instance_count; ++i)
        pieces.push_back(rt.create<Piece>(0, 0, 0));
    const Ease curves[] = {Ease::out_quad, Ease::in_out_cubic, Ease::out_bounce, Ease::out_back,
                           Ease::in_out_quint};
    // Since 4 and 5 both divide 1,000, an instance gets ten tweens of one kind with one curve:
    // instance 7 gets i = 7, 1007, 2007 and so on, each with i % 4 = 3 and i % 5 = 2, so
    // image_alpha with out_bounce.
    for (int i = 0; i < tween_count; ++i) {
        Piece& p = *pieces[i % instance_count];
        const Ease curve = curves[i % 5];
        switch (i % 4) {
            case 0:
                tween(p)
                    .to(&Instance::x, 300)
                    .to(&Instance::y, 90)
                    .over(2)
                    .ease(curve)
                    .ping_pong(tween_forever)
                    .start();
                break;
            case 1:
                tween(p).to(&Piece::typing_alpha, 1).over(1.5).ease(curve).repeat(tween_forever).start();
                break;
            case 2:
                tween(p)
                    .to("flask_effect_scale", 1.4)
                    .over(0.16)
                    .then()
                    .to("flask_effect_scale", 1)
                    .over(0.5)
                    .ease(curve)
                    .repeat(tween_forever)
                    .start();
                break;
            case 3:
                tween(p).to("image_alpha", 0).over(0.7).ease(curve).ping_pong(tween_forever).start();
                break;
        }
    }
    // advance() is called without step_frame(), which keeps the instances' events out of the
    // figure. The tweens repeat for ever, so the load doesn't shrink as the iterations go on.
    for (auto _ : state)
        tweener.advance();
    state.counters["playing"] = tweener.count_playing();
    state.SetItemsProcessed(state.iterations() * tween_count);
}
BENCHMARK(BM_TweenAdvance)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
