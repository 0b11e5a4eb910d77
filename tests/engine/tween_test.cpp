#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tolvane::engine {
namespace {

// Runs a check in its step event, where the game looks at its tweens.
struct Probe : Instance {
    std::function<void()> step;
    double scale_field = 1;
    int setter_calls = 0;
    void on_step() override {
        if (step)
            step();
    }
};

class TweenTest : public ::testing::Test {
  protected:
    Runtime rt;
    Tweener tweener{rt};
    Probe* probe = rt.create<Probe>(0, 0, 0);

    // Number of frames run up to and including the one in whose step the tween reads as completed.
    int frames_until_completed(TweenId id, int limit = 1000) {
        int frames = 0;
        bool seen = false;
        probe->step = [&] { seen = seen || tween_completed(id); };
        while (!seen && frames < limit) {
            rt.step_frame();
            ++frames;
        }
        probe->step = nullptr;
        return seen ? frames : -1;
    }
    void run(int frames) { rt.run_frames(frames); }
};

TEST_F(TweenTest, CompletesOnTheFrameTheClockGives) {
    struct Case {
        double seconds, delay, speed;
        int frames;
    };
    const Case cases[] = {
        {0.5, 0, 1, 30},   {1, 0, 1, 60},    {0.5, 0.25, 1, 45}, {0.5, 0, 2, 15},
        {0.434, 0, 1, 27}, {0.35, 0, 1, 21}, {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        probe->x = 0;
        TweenId id =
            tween(*probe).to(&Instance::x, 100).over(c.seconds).after(c.delay).speed(c.speed).start();
        EXPECT_EQ(frames_until_completed(id), c.frames) << c.seconds << " s after " << c.delay;
        EXPECT_DOUBLE_EQ(probe->x, 100);
        EXPECT_TRUE(tween_finished(id));
        EXPECT_DOUBLE_EQ(tween_progress(id), 1);
        run(1);
        EXPECT_FALSE(tween_completed(id));  // only in the frame in which it completes
        EXPECT_TRUE(tween_exists(id));      // and it rests at its end
        tween_discard(id);
    }
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenTheStepBegins) {
    probe->image_alpha = 1;
    TweenId id = tween(*probe).to(&Instance::image_alpha, 0).over(1).after(0.5).ease(Ease::linear).start();
    run(10);
    EXPECT_DOUBLE_EQ(probe->image_alpha, 1);
    EXPECT_DOUBLE_EQ(tween_progress(id), 0);
    probe->image_alpha = 0.5;  // changed during the delay: the tween starts from here
    run(20 + 30);
    EXPECT_NEAR(probe->image_alpha, 0.25, 1e-9);
    EXPECT_NEAR(tween_progress(id), 0.5, 1e-9);
    EXPECT_NEAR(tween_position(id), 1.0, 1e-9);
}

TEST_F(TweenTest, FromToWritesItsFirstValueAtOnceAndEasesBetween) {
    probe->image_alpha = 0.3;
    TweenId id = tween(*probe).from_to(&Instance::image_alpha, 0, 1).over(1).start();  // quad-out by default
    EXPECT_DOUBLE_EQ(probe->image_alpha, 0);
    run(30);
    EXPECT_NEAR(probe->image_alpha, 0.75, 1e-9);
    tween_stop(id);
    run(10);
    EXPECT_NEAR(probe->image_alpha, 0.75, 1e-9);
    EXPECT_FALSE(tween_is_playing(id));
}

TEST_F(TweenTest, ReverseRunsBackOverTheTimeRunSoFarAndCompletesAtTheStart) {
    probe->y = 0;
    TweenId id = tween(*probe).to(&Instance::y, 60).over(1).ease(Ease::linear).start();
    run(15);
    EXPECT_NEAR(probe->y, 15, 1e-9);
    tween_reverse(id);
    EXPECT_EQ(tween_direction(id), -1);
    EXPECT_EQ(frames_until_completed(id), 15);
    EXPECT_NEAR(probe->y, 0, 1e-9);
    EXPECT_EQ(tween_direction(id), -1);
    // Played again, it runs forward from its start.
    tween_play(id);
    EXPECT_EQ(frames_until_completed(id), 60);
    EXPECT_NEAR(probe->y, 60, 1e-9);
    // A finished tween reversed with a new duration comes back in that time.
    tween_reverse(id, 0.4);
    EXPECT_EQ(frames_until_completed(id), 24);
    EXPECT_NEAR(probe->y, 0, 1e-9);
}

TEST_F(TweenTest, AStoppedTweenReversedAtItsStartCompletesInTheNextStep) {
    probe->y = -200;
    TweenId id = tween(*probe).to(&Instance::y, 0).over(1).create();
    run(5);
    EXPECT_DOUBLE_EQ(probe->y, -200);  // held stopped: nothing moves
    tween_reverse(id);
    EXPECT_EQ(frames_until_completed(id), 1);
    EXPECT_DOUBLE_EQ(probe->y, -200);
}

TEST_F(TweenTest, PingPongGoesThereAndBackAndForeverNeverCompletes) {
    probe->image_xscale = 1;
    TweenId pulse = tween(*probe)
                        .to(&Instance::image_xscale, 1.4)
                        .over(0.7)
                        .ease(Ease::in_out_quint)
                        .ping_pong(tween_forever)
                        .start();
    std::vector<double> values;
    bool completed = false;
    probe->step = [&] {
        values.push_back(probe->image_xscale);
        completed = completed || tween_completed(pulse);
    };
    run(42 * 5);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tween_is_playing(pulse));
    EXPECT_NEAR(values[41], 1.4, 1e-9);         // frame 42: the top
    EXPECT_NEAR(values[83], 1.0, 1e-9);         // frame 84: back
    EXPECT_NEAR(values[125], 1.4, 1e-9);        // and up again
    EXPECT_NEAR(values[20], values[62], 1e-9);  // the way back mirrors the way there

    probe->step = nullptr;
    probe->x = 0;
    TweenId once = tween(*probe).to(&Instance::x, 10).over(0.5).ping_pong(2).start();
    EXPECT_EQ(frames_until_completed(once), 120);
    EXPECT_NEAR(probe->x, 0, 1e-9);
}

TEST_F(TweenTest, RepeatedSequenceIncludesItsDelayEveryCycle) {
    probe->image_yscale = 1;
    TweenId id = tween(*probe)
                     .to(&Instance::image_yscale, 1.3)
                     .over(0.2)
                     .ease(Ease::out_cubic)
                     .after(1)
                     .then()
                     .to(&Instance::image_yscale, 1)
                     .over(0.8)
                     .ease(Ease::out_back)
                     .repeat(tween_forever)
                     .start();
    EXPECT_DOUBLE_EQ(tween_duration(id), 2);
    std::vector<double> values;
    probe->step = [&] { values.push_back(probe->image_yscale); };
    run(120 * 3);
    for (int cycle = 0; cycle < 3; ++cycle) {
        const int base = cycle * 120;
        EXPECT_NEAR(values[base + 30], 1, 1e-9) << cycle;    // still in the delay
        EXPECT_NEAR(values[base + 71], 1.3, 1e-9) << cycle;  // end of the rise, frame 72
        EXPECT_NEAR(values[base + 119], 1, 1e-9) << cycle;   // settled at the end of the cycle
    }
    EXPECT_LT(values[100], 1.0);  // back-out overshoots past its end before settling

    probe->step = nullptr;
    probe->x = 0;
    TweenId twice = tween(*probe).from_to(&Instance::x, 0, 5).over(0.5).repeat(2).start();
    EXPECT_EQ(frames_until_completed(twice), 60);
}

TEST_F(TweenTest, TweensDieWithTheirInstance) {
    auto* panel = rt.create<Probe>(0, 0, 0);
    const InstanceId panel_id = panel->id();
    TweenId id = tween(*panel).to(&Instance::x, 100).over(1).start();
    bool called = false;
    tweener.set_on_complete(id, [&] { called = true; });
    run(5);
    EXPECT_EQ(tweener.count_playing(), 1);
    rt.destroy(panel);
    EXPECT_FALSE(tween_exists(id));  // at once, not only after the next advance
    EXPECT_FALSE(tween_is_playing(id));
    EXPECT_EQ(tweener.count_playing(), 0);
    run(100);
    EXPECT_FALSE(called);
    // Made for an instance that is gone: nothing.
    EXPECT_EQ(tween(panel_id).to("x", 1).start(), no_tween);
}

// Many tweens, some discarded, some done and discarded by themselves, some of instances destroyed: each
// id reads as it should before and after the advance that drops the records, and ids never made read
// as gone. A builder makes one tween.
TEST_F(TweenTest, IdsReadAsGoneOnceDiscardedAcrossManyTweens) {
    std::vector<Probe*> owners;
    for (int i = 0; i < 40; ++i)
        owners.push_back(rt.create<Probe>(0, 0, 0));
    std::vector<TweenId> ids;
    for (int k = 0; k < 2000; ++k) {
        TweenBuilder b = tween(*owners[k % owners.size()]).to(&Instance::x, k).over(k % 7 == 0 ? 0 : 2);
        if (k % 7 == 0)
            b.discard_when_done();
        ids.push_back(b.start());
    }
    auto gone = [&](std::size_t k) { return k < 500 || k % 5 == 0 || k % 40 == 3 /* owner 3 destroyed */; };
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (k < 500 || k % 5 == 0)
            tweener.discard(ids[k]);
    rt.destroy(owners[3]);
    auto check = [&](const char* when) {
        for (std::size_t k = 0; k < ids.size(); ++k) {
            // A zero-length tween made to be discarded reads as completed in its frame, then as gone.
            const bool expect_gone = gone(k) || (k % 7 == 0 && std::string(when) != "before");
            EXPECT_EQ(tween_exists(ids[k]), !expect_gone) << k << " " << when;
        }
        for (TweenId never : {no_tween, TweenId{0}, ids.back() + 1, ids.back() + 5000})
            EXPECT_FALSE(tween_exists(never)) << when;
    };
    check("before");
    run(2);
    check("after two frames");
    TweenBuilder once = tween(*probe).to(&Instance::y, 10).over(1);
    EXPECT_NE(once.start(), no_tween);
    EXPECT_EQ(once.start(), no_tween);
}

// A tween built after others have ended and gone (their records are reused) starts as a fresh one: none
// of their steps, channels, loop, speed, callback or discarding is carried over, and a builder copied
// before it is made makes its own tween.
TEST_F(TweenTest, ATweenBuiltAfterEndedOnesCarriesNothingOfThem) {
    int calls = 0;
    for (int k = 0; k < 3; ++k)
        tween(*probe)
            .to(&Instance::x, 500)
            .to(&Instance::image_alpha, 0)
            .over(0.1)
            .then()
            .to(&Instance::y, 500)
            .over(0.1)
            .repeat(2)
            .speed(3)
            .on_complete([&] { ++calls; })
            .discard_when_done()
            .start();
    run(30);
    ASSERT_EQ(calls, 3);
    probe->x = probe->y = 0;
    probe->image_alpha = 1;
    TweenBuilder built = tween(*probe).to(&Instance::x, 60).over(1);
    TweenBuilder copy = built;
    const TweenId id = built.start();
    EXPECT_EQ(frames_until_completed(id), 60);
    EXPECT_DOUBLE_EQ(probe->x, 60);
    EXPECT_DOUBLE_EQ(probe->y, 0);
    EXPECT_DOUBLE_EQ(probe->image_alpha, 1);
    EXPECT_EQ(calls, 3);
    run(2);
    EXPECT_TRUE(tween_exists(id));
    EXPECT_DOUBLE_EQ(tween_duration(id), 1);
    probe->x = 0;
    const TweenId second = copy.start();
    EXPECT_NE(second, id);
    EXPECT_EQ(frames_until_completed(second), 60);
    EXPECT_DOUBLE_EQ(probe->x, 60);
}

TEST_F(TweenTest, CustomPropertiesGoThroughTheirRegisteredAccessors) {
    tween_property_register("red_dot_scale", {[](Instance& i) { return static_cast<Probe&>(i).scale_field; },
                                              [](Instance& i, double v) {
                                                  auto& p = static_cast<Probe&>(i);
                                                  p.scale_field = v;
                                                  ++p.setter_calls;
                                              }});
    probe->scale_field = 2;
    TweenId id = tween(*probe).to("red_dot_scale", 4).over(0.5).ease(Ease::linear).start();
    run(15);
    EXPECT_NEAR(probe->scale_field, 3, 1e-9);  // the start came from the getter
    EXPECT_GE(probe->setter_calls, 15);
    EXPECT_EQ(frames_until_completed(id), 15);
    EXPECT_DOUBLE_EQ(probe->scale_field, 4);

    // Setters that work on self() are run as the tweened instance.
    tween_property_register(
        "as_self",
        tween_property_as_self([&] { return static_cast<Probe*>(rt.self())->image_angle; },
                               [&](double v) { static_cast<Probe*>(rt.self())->image_angle = v; }));
    probe->image_angle = 10;
    TweenId turned = tween(*probe).to("as_self", 20).over(0.5).ease(Ease::linear).start();
    run(15);
    EXPECT_NEAR(probe->image_angle, 15, 1e-9);
    EXPECT_EQ(frames_until_completed(turned), 15);

    // Unknown names and fields of another class are left out; the tween still runs.
    struct Other : Instance {
        double only_here = 0;
    };
    TweenId partial =
        tween(*probe).to("no_such_property", 1).to(&Other::only_here, 1).to("x", 8).over(0.1).start();
    EXPECT_EQ(frames_until_completed(partial), 6);
    EXPECT_DOUBLE_EQ(probe->x, 8);
}

TEST_F(TweenTest, OneStepMovesSeveralPropertiesTogetherIncludingColourAndBothScales) {
    probe->image_blend = 0xFFFFFF;
    probe->image_xscale = probe->image_yscale = 1;
    TweenId id = tween(*probe)
                     .to("image_blend", 0x000000)
                     .to("image_scale", 0)
                     .to(&Instance::image_angle, -120)
                     .over(0.7)
                     .ease(Ease::linear)
                     .start();
    run(21);
    EXPECT_EQ(probe->image_blend, 0x808080);
    EXPECT_NEAR(probe->image_xscale, 0.5, 1e-9);
    EXPECT_NEAR(probe->image_yscale, 0.5, 1e-9);
    EXPECT_NEAR(probe->image_angle, -60, 1e-9);
    EXPECT_EQ(frames_until_completed(id), 21);
    EXPECT_EQ(probe->image_blend, 0);
}

TEST_F(TweenTest, CompletionCallbackRunsAsTheOwnerBeforeItsStep) {
    std::vector<std::string> log;
    TweenId id = no_tween;
    id = tween(*probe)
             .to(&Instance::x, 1)
             .over(0.1)
             .discard_when_done()
             .on_complete([&] {
                 log.push_back(rt.self() == probe ? "complete as owner" : "complete as someone else");
             })
             .start();
    probe->step = [&] {
        if (tween_completed(id))
            log.push_back("step sees completed");
    };
    run(6);
    EXPECT_EQ(log, (std::vector<std::string>{"complete as owner", "step sees completed"}));
    run(1);
    EXPECT_FALSE(tween_exists(id));  // discarded once done
}

TEST_F(TweenTest, SequenceRunsItsStepsInTurnAndProgressLeavesDelaysOut) {
    probe->x = 0;
    TweenId id = tween(*probe)
                     .to(&Instance::x, 10)
                     .over(0.5)
                     .ease(Ease::linear)
                     .then()
                     .to(&Instance::y, 20)
                     .over(0.5)
                     .ease(Ease::linear)
                     .after(0.5)
                     .start();
    run(30);
    EXPECT_DOUBLE_EQ(probe->x, 10);
    EXPECT_DOUBLE_EQ(probe->y, 0);
    EXPECT_NEAR(tween_progress(id), 0.5, 1e-9);
    run(30);  // the second step's delay
    EXPECT_NEAR(tween_progress(id), 0.5, 1e-9);
    run(15);
    EXPECT_NEAR(probe->y, 10, 1e-9);
    tweener.set_position(id, 0);
    EXPECT_DOUBLE_EQ(probe->x, 0);
    EXPECT_DOUBLE_EQ(probe->y, 0);
}

}  // namespace
}  // namespace tolvane::engine

namespace tolvane::engine {
namespace {

// Destroy events that run while the game shuts down may still reach for their tweens.
TEST(TweenShutdown, WithoutATweenerQueriesReadGoneAndControlsDoNothing) {
    ASSERT_EQ(Current<Tweener>::find(), nullptr);
    Runtime rt;
    struct Leaving : Instance {
        bool existed = true;
        void on_destroy() override {
            existed = tween_exists(1);
            tween_discard(1);
            tween_reverse(1);
        }
    };
    auto* leaving = rt.create<Leaving>(0, 0, 0);
    rt.destroy(leaving);
    EXPECT_FALSE(leaving->existed);
    EXPECT_EQ(tween_count_playing(), 0);
}

}  // namespace
}  // namespace tolvane::engine
