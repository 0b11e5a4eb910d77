// The sprite animation player: timing at 24 frames a second, looping, the queue behind a non-looping
// animation, completion one step early, delayed starts, the sync of "IDLE", variants, missing data; and
// the shipped table against every animation the game starts.
#include "puzzle/animation.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

class AnimationPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        // Real sprites of data/sprites: s_lock_destroy has 12 frames, s_gate_close 6, s_empty 1.
        animation_init_from(nlohmann::ordered_json::parse(R"({
            "Lock": {"IDLE": {"sprite_name": "s_lock", "animation_rate": 0},
                     "DESTROY": {"sprite_name": "s_lock_destroy", "is_looped": false},
                     "HIDE": {"sprite_name": "s_empty"}},
            "Gate": {"IDLE": {"sprite_name": "s_gate", "animation_rate": 0},
                     "OPEN": {"sprite_name": "s_gate_open", "is_looped": false},
                     "CLOSE": {"sprite_name": "s_gate_close", "is_looped": false}},
            "Spin": {"IDLE": {"sprite_name": "s_lock_destroy"},
                     "ONCE": {"sprite_name": "s_empty", "is_looped": false},
                     "STILL": {"sprite_name": "s_lock_destroy", "animation_rate": 0, "is_looped": false},
                     "PACE": {"sprite_name": ["s_lock_destroy", ["s_gate_close", 60]], "sprite_variant": 1,
                              "is_looped": false},
                     "GHOST": {"sprite_name": "s_no_such_sprite"}}
        })"));
    }
    void TearDown() override { animation_clean_memory(); }
    static void steps(AnimationState& state, int n) {
        for (int i = 0; i < n; ++i)
            animation_event_step(state);
    }
    engine::Instance owner;
    engine::Instance other_owner;
};

TEST_F(AnimationPlayer, DestroyThenTheQueuedHideAtTheEndOfItsTwelveFrames) {
    AnimationState lock;
    animation_event_create(lock, owner, "Lock", "IDLE");
    EXPECT_EQ(owner.image_speed, 0);  // the player alone moves the frames
    steps(lock, 50);
    EXPECT_EQ(lock.current_frame, 0);  // a rate of 0 never advances nor ends
    EXPECT_FALSE(animation_is_complete(lock, "IDLE"));
    animation_start(lock, "DESTROY");
    animation_start(lock, "HIDE");  // in the same step: waits for "DESTROY"
    EXPECT_EQ(animation_get_current_animation(lock), "DESTROY");
    EXPECT_EQ(lock.next_animation, "HIDE");
    // 24 a second at 60 steps: 0.4 of a frame a step, so 12 frames take 30 steps.
    steps(lock, 15);
    EXPECT_EQ(animation_get_current_frame(lock), 6);
    EXPECT_DOUBLE_EQ(animation_get_progress(lock, "DESTROY"), 0.5);
    EXPECT_EQ(animation_get_progress(lock, "HIDE"), -1);
    steps(lock, 13);
    EXPECT_FALSE(animation_is_complete(lock, "DESTROY"));
    animation_event_step(lock);  // step 29: the next one passes the last frame
    EXPECT_TRUE(animation_is_complete(lock, "DESTROY"));
    EXPECT_EQ(lock.current_frame, 11);
    animation_event_step(lock);
    EXPECT_EQ(lock.end_animation_event, "DESTROY");
    EXPECT_TRUE(animation_is_complete(lock, "DESTROY"));
    EXPECT_EQ(animation_get_current_animation(lock), "HIDE");
    EXPECT_EQ(lock.sprite_name, "s_empty");
    animation_event_step(lock);
    EXPECT_FALSE(animation_is_complete(lock, "DESTROY"));  // the end is told for one step only
}

TEST_F(AnimationPlayer, OpenWaitsForARunningCloseUnlessForced) {
    AnimationState gate;
    animation_event_create(gate, owner, "Gate", "IDLE");
    animation_start(gate, "CLOSE", true);
    steps(gate, 3);
    animation_start(gate, "OPEN");
    EXPECT_EQ(gate.current_animation, "CLOSE");
    steps(gate, 11);  // 6 frames: 15 steps in all
    EXPECT_EQ(gate.current_animation, "CLOSE");
    animation_event_step(gate);
    EXPECT_EQ(gate.current_animation, "OPEN");
    EXPECT_EQ(gate.current_frame, 0);

    animation_start(gate, "CLOSE", true);  // forced: at once
    EXPECT_EQ(gate.current_animation, "CLOSE");
    animation_start(gate, "CLOSE");  // the current one: neither restarted nor queued
    EXPECT_EQ(gate.next_animation, "IDLE");
    steps(gate, 15);
    EXPECT_EQ(gate.current_animation, "IDLE");  // the follower when nothing was queued
}

TEST_F(AnimationPlayer, AStoppedAnimationStandsStillAndResumesWhereItStood) {
    AnimationState lock;
    animation_event_create(lock, owner, "Lock", "DESTROY");
    steps(lock, 10);
    animation_stop(lock);
    animation_start_delay(lock, "HIDE", 0.05);
    steps(lock, 20);
    EXPECT_EQ(lock.current_frame, 4);
    EXPECT_EQ(lock.delay_timer, 0);  // nor does the delayed start count
    EXPECT_FALSE(animation_is_end_of_animation(lock));
    animation_start(lock, "DESTROY");  // the current one resumes
    EXPECT_TRUE(animation_is_animated(lock));
    animation_event_step(lock);
    EXPECT_EQ(lock.current_frame, 4);
    EXPECT_DOUBLE_EQ(lock.current_frame_frac, 4.4);
    // A start on a stopped instance switches even from a non-looping animation.
    animation_stop(lock);
    animation_start(lock, "IDLE");
    EXPECT_EQ(lock.current_animation, "IDLE");
}

TEST_F(AnimationPlayer, DelayedStartsCountStepsAndKeepTheirCount) {
    AnimationState effect;
    animation_event_create(effect, owner, "Lock", "IDLE");
    animation_start_delay(effect, "DESTROY", 0.05);
    steps(effect, 2);
    EXPECT_EQ(effect.current_animation, "IDLE");
    animation_event_step(effect);  // 0.05 s is 3 steps
    EXPECT_EQ(effect.current_animation, "DESTROY");
    EXPECT_EQ(effect.delay_value, -4);
    EXPECT_EQ(effect.delayed_animation, "");
    // A delayed start is forced: it cuts into a running non-looping animation.
    animation_start_delay(effect, "HIDE", 0.1);
    steps(effect, 4);
    // A second delayed start goes on from the count the first left: 4 steps already pass 0.02 s.
    animation_start_delay(effect, "IDLE", 0.02);
    EXPECT_EQ(effect.current_animation, "DESTROY");
    animation_event_step(effect);
    EXPECT_EQ(effect.current_animation, "IDLE");
}

TEST_F(AnimationPlayer, SyncTakesOverTheFrameOfAnotherIdleOfItsObject) {
    AnimationState first;
    animation_event_create(first, owner, "Spin", "IDLE");
    steps(first, 5);
    EXPECT_DOUBLE_EQ(first.current_frame_frac, 2.0);
    AnimationState plain;
    animation_event_create(plain, other_owner, "Spin", "ONCE");
    animation_start(plain, "IDLE", true);
    EXPECT_EQ(plain.current_frame_frac, 0);
    AnimationState synced;
    synced.is_sync = true;
    engine::Instance third_owner;
    animation_event_create(synced, third_owner, "Spin", "IDLE");
    EXPECT_DOUBLE_EQ(synced.current_frame_frac, 2.0);
    EXPECT_EQ(synced.current_frame, 2);
    // A looping animation starts over at its end and tells no end.
    steps(first, 25);
    EXPECT_EQ(first.current_animation, "IDLE");
    EXPECT_EQ(first.end_animation_event, "");
    EXPECT_LT(first.current_frame, 12);
}

TEST_F(AnimationPlayer, NonLoopingAnimationsThatCannotAdvanceEndAfterOneStep) {
    // A one-frame sprite, and a rate of 0: complete at once, ended by the next step.
    for (const char* name : {"ONCE", "STILL"}) {
        AnimationState state;
        animation_event_create(state, owner, "Spin", name);
        EXPECT_TRUE(animation_is_complete(state, name)) << name;
        animation_event_step(state);
        EXPECT_EQ(state.end_animation_event, name);
        EXPECT_EQ(state.current_animation, "IDLE") << name;
    }
}

TEST_F(AnimationPlayer, AVariantPairBringsItsSpriteAndRate) {
    AnimationState state;
    animation_event_create(state, owner, "Spin", "PACE");
    EXPECT_EQ(state.sprite_name, "s_lock_destroy");  // the table was loaded: every list back to variant 0
    EXPECT_EQ(state.animation_rate, 24);
    db_animations["Spin"]["PACE"]["sprite_variant"] = 1;
    animation_start(state, "IDLE", true);
    animation_start(state, "PACE", true);
    EXPECT_EQ(state.sprite_name, "s_gate_close");
    EXPECT_EQ(state.animation_rate, 60);
    EXPECT_EQ(state.frame_count, 6);
    steps(state, 5);
    EXPECT_EQ(state.current_frame, 5);  // never more than a frame a step
    EXPECT_TRUE(animation_is_complete(state, "PACE"));
}

TEST_F(AnimationPlayer, MissingDataCountsAsCompleteWithOneLinePerAnimation) {
    AnimationState state;
    testing::internal::CaptureStderr();
    animation_event_create(state, owner, "Lock", "OPEN");
    EXPECT_TRUE(animation_is_complete(state, "OPEN"));
    EXPECT_EQ(animation_get_progress(state, "OPEN"), 1);
    animation_event_step(state);
    EXPECT_EQ(state.end_animation_event, "OPEN");
    EXPECT_EQ(state.current_animation, "IDLE");
    animation_start(state, "OPEN", true);
    AnimationState nobody;
    animation_event_create(nobody, other_owner, "Nobody", "IDLE");
    animation_start(state, "GHOST", true);
    AnimationState ghost;
    animation_event_create(ghost, other_owner, "Spin", "GHOST");
    EXPECT_TRUE(animation_is_complete(ghost, "GHOST"));
    const std::string lines = testing::internal::GetCapturedStderr();
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Lock: Animation with this name (OPEN) is not exist!"), 1u) << lines;
    EXPECT_EQ(count("Animated obj with this name (Nobody) is not exist!"), 1u) << lines;
    EXPECT_EQ(count("Lock: Animation with this name (GHOST) is not exist!"), 1u) << lines;
    EXPECT_EQ(count("Spin: Sprite with this name (s_no_such_sprite) is not exist!"), 1u) << lines;
}

// The shipped "animations.json" holds every animation the game starts, each with sprites that exist,
// and every animation that does not loop can reach its end.
TEST(AnimationTable, TheShippedTableHoldsEveryAnimationTheGameStarts) {
    std::string fault;
    animation_init(&fault);
    ASSERT_EQ(fault, "");
    for (const AnimatedObject& object : animations_started()) {
        ASSERT_TRUE(db_animations.contains(object.name)) << object.name;
        for (const char* animation : object.animations) {
            const std::string where = std::string(object.name) + "/" + animation;
            ASSERT_TRUE(db_animations[object.name].contains(animation)) << where;
            const auto& entry = db_animations[object.name][animation];
            const auto& names = entry["sprite_name"];
            std::vector<std::pair<std::string, double>> variants;
            const double rate = entry.value("animation_rate", 24.0);
            for (const auto& v : names.is_array() ? names : nlohmann::ordered_json::array({names}))
                variants.emplace_back(v.is_array() ? v[0].get<std::string>() : v.get<std::string>(),
                                      v.is_array() ? v[1].get<double>() : rate);
            for (const auto& [sprite, variant_rate] : variants) {
                const int frames = animation_sprite_frames(sprite);
                EXPECT_GT(frames, 0) << where << ": " << sprite;
                if (!entry.value("is_looped", true)) {
                    EXPECT_GT(frames, 1) << where << ": " << sprite << " cannot advance";
                    EXPECT_GT(variant_rate, 0) << where << ": " << sprite << " cannot advance";
                }
            }
        }
    }
    animation_clean_memory();
}

}  // namespace
}  // namespace tolvane
