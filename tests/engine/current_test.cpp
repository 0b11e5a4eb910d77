// Which service is current: the newest still alive, whatever order they go in, a clear stop when a
// service that must exist does not, and stand-ins that answer sanely where a service may be absent.
#include "engine/runtime/current.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/http.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "engine/video/video_player.h"

namespace tolvane::engine {
namespace {

AudioOptions silent_audio() {
    AudioOptions options;
    options.silent = true;
    return options;
}

// Three made in a row, then destroyed in each of the six orders: after every destruction the current
// one is the newest of those left. The middle one going before the newest is the case that needs a
// list and not one remembered predecessor each: the newest would hand back the freed middle one.
template <class T, class Make>
void check_every_destruction_order(Make make) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                                  {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const std::vector<int>& order : orders) {
        std::vector<std::unique_ptr<T>> made;
        for (int i = 0; i < 3; ++i)
            made.push_back(make());
        EXPECT_EQ(Current<T>::find(), made[2].get());
        for (int gone : order) {
            made[static_cast<std::size_t>(gone)].reset();
            T* newest_left = nullptr;
            for (const auto& left : made)
                if (left)
                    newest_left = left.get();
            EXPECT_EQ(Current<T>::find(), newest_left) << "order " << order[0] << order[1] << order[2];
        }
    }
}

TEST(CurrentService, TheNewestLiveOneIsCurrentInEveryDestructionOrder) {
    check_every_destruction_order<Runtime>([] { return std::make_unique<Runtime>(); });
    Runtime rt;
    check_every_destruction_order<Input>([&] { return std::make_unique<Input>(rt); });
    check_every_destruction_order<Tweener>([&] { return std::make_unique<Tweener>(rt); });
    check_every_destruction_order<HttpClient>([&] { return std::make_unique<HttpClient>(rt); });
    check_every_destruction_order<Audio>([] { return std::make_unique<Audio>(silent_audio()); });
    check_every_destruction_order<VideoPlayer>([] { return std::make_unique<VideoPlayer>(); });
}

// The older runtime goes first (or the newer), then the frame loop runs on the one asked for as current.
TEST(CurrentService, TwoRuntimesInEitherOrderLeaveTheLiveOneRunning) {
    for (const bool older_first : {true, false}) {
        auto older = std::make_unique<Runtime>();
        auto newer = std::make_unique<Runtime>();
        newer->step_frame();
        if (older_first) {
            older.reset();
            EXPECT_EQ(Runtime::current().frame(), 1);
            Runtime::current().step_frame();
            EXPECT_EQ(newer->frame(), 2);
        } else {
            newer.reset();
            EXPECT_EQ(Runtime::current().frame(), 0);
            Runtime::current().step_frame();
            EXPECT_EQ(older->frame(), 1);
        }
    }
    EXPECT_EQ(Current<Runtime>::find(), nullptr);
}

// Destroy events at shutdown still reach the runtime that is going.
TEST(CurrentService, ARuntimeIsCurrentWhileItsDestroyEventsRun) {
    struct Leaving : Instance {
        Runtime** seen;
        explicit Leaving(Runtime** seen) : seen(seen) {}
        void on_destroy() override { *seen = &Runtime::current(); }
    };
    Runtime* seen = nullptr;
    Runtime* made = nullptr;
    {
        Runtime rt;
        made = &rt;
        rt.create<Leaving>(0, 0, 0, &seen);
    }
    EXPECT_EQ(seen, made);
}

using CurrentServiceDeathTest = ::testing::Test;

TEST_F(CurrentServiceDeathTest, AskingForAServiceThatMustExistStopsWithAMessage) {
    EXPECT_DEATH(Runtime::current(), "Assertion error! no runtime is running");
    EXPECT_DEATH(Input::current(), "Assertion error! no input is running");
    EXPECT_DEATH(Tweener::current(), "Assertion error! no tweener is running");
    Runtime rt;
    { Input input(rt); }
    EXPECT_DEATH(Input::current(), "Assertion error! no input is running") << "none is left once it goes";
}

TEST(AbsentServices, WithoutAnAudioSoundsPlayNothingAndSayNothing) {
    ASSERT_EQ(Current<Audio>::find(), nullptr);
    Audio& none = audio();
    // A sound the data folder has: the stand-in knows no sound at all.
    EXPECT_FALSE(none.sound_exists("snd_block_hit"));
    const SoundId first = none.sound_play("snd_block_hit", 10, true);
    const SoundId second = none.sound_play("snd_block_hit", 10, true);
    EXPECT_NE(first, no_sound);
    EXPECT_NE(first, second);
    EXPECT_FALSE(none.sound_is_playing(first));
    EXPECT_FALSE(none.sound_is_playing("snd_block_hit"));
    EXPECT_EQ(none.sound_length("snd_block_hit"), 0);
    none.sound_gain_set(first, 1, 0);
    EXPECT_EQ(none.sound_gain_get(first), 0);
    EXPECT_FALSE(none.music_play("music_am_piano", true));
    EXPECT_FALSE(none.music_is_playing());

    {
        Audio real(silent_audio());
        EXPECT_EQ(&audio(), &real);
        EXPECT_TRUE(audio().sound_exists("snd_block_hit"));
    }
    EXPECT_EQ(&audio(), &none);
}

TEST(AbsentServices, WithoutAVideoPlayerAPlayIsRefusedWithItsErrorAnswer) {
    struct Viewer : Instance {
        std::vector<AsyncEvent> answers;
        void on_async(const AsyncEvent& event) override { answers.push_back(event); }
    };
    ASSERT_EQ(Current<VideoPlayer>::find(), nullptr);
    Runtime rt;
    auto* viewer = rt.create<Viewer>(0, 0, 0);
    VideoPlayer& none = VideoPlayer::current();
    EXPECT_FALSE(none.play("video_intro", viewer->id()));
    EXPECT_FALSE(none.is_playing());
    EXPECT_FALSE(none.last_error().empty());
    rt.step_frame();
    ASSERT_EQ(viewer->answers.size(), 1u);
    EXPECT_EQ(viewer->answers[0].kind, "video");
    EXPECT_EQ(viewer->answers[0].data.value("data", ""), "error");
}

}  // namespace
}  // namespace tolvane::engine
