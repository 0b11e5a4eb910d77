#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/runtime/async_event.h"

namespace tolvane::engine {
namespace {

struct Probe : Instance {
    std::function<void()> step;
    std::vector<AsyncEvent> answers;
    void on_step() override {
        if (step)
            step();
    }
    void on_async(const AsyncEvent& e) override { answers.push_back(e); }
};

class InputTest : public ::testing::Test {
  protected:
    Runtime rt;
    Input in{rt};
    Probe* probe = rt.create<Probe>(0, 0, 0);

    // Runs one frame and gives what the step saw.
    template <class F>
    auto seen(F read) {
        decltype(read()) out{};
        probe->step = [&] { out = read(); };
        rt.step_frame();
        probe->step = nullptr;
        return out;
    }
    std::string pointer_state(int pointer = pointer_first) {
        return seen([&] {
            return std::string(in.pressed(pointer) ? "P" : "-") + (in.held(pointer) ? "H" : "-") +
                   (in.released(pointer) ? "R" : "-");
        });
    }
};

TEST_F(InputTest, PressHeldAndReleasedEachReadForTheirFrameOnly) {
    EXPECT_EQ(pointer_state(), "---");
    in.press(10, 20);
    EXPECT_EQ(pointer_state(), "PH-");
    EXPECT_EQ(pointer_state(), "-H-");
    in.release(12, 20);
    EXPECT_EQ(pointer_state(), "--R");
    EXPECT_EQ(pointer_state(), "---");
    // Press and release between two frames (a quick click) both count in the next frame.
    in.press(5, 5);
    in.release(5, 5);
    EXPECT_EQ(pointer_state(), "P-R");
    // Events during frame_begin count for that same frame.
    rt.add_hook(FrameStage::frame_begin, [&] {
        if (rt.frame() == 7)
            in.press(1, 1, pointer_second);
    });
    EXPECT_EQ(pointer_state(pointer_second), "---");  // frame 6
    EXPECT_EQ(pointer_state(pointer_second), "PH-");  // frame 7
    EXPECT_EQ(pointer_state(pointer_first), "---");   // the first touch is independent
    EXPECT_FALSE(in.held(5));                         // slots out of range read as up
}

TEST_F(InputTest, PositionsMapThroughTheViewAndTheGuiLayer) {
    rt.port = {360, 640};
    rt.view = {100, 50, 720, 1280};
    rt.gui_width = 720;
    rt.gui_height = 1280;
    in.press(180, 320);
    in.move(90, 160);
    const InputPoint world = in.world();
    const InputPoint gui = in.gui();
    EXPECT_DOUBLE_EQ(world.x, 100 + 180);
    EXPECT_DOUBLE_EQ(world.y, 50 + 320);
    EXPECT_DOUBLE_EQ(gui.x, 180);
    EXPECT_DOUBLE_EQ(gui.y, 320);
    EXPECT_DOUBLE_EQ(in.press_gui().x, 360);
    EXPECT_DOUBLE_EQ(in.press_world().y, 50 + 640);
    rt.view.x = 0;  // the camera moved: the same finger is elsewhere in the world
    EXPECT_DOUBLE_EQ(in.world().x, 180);
}

TEST_F(InputTest, AConsumedReleaseReachesNoControlUnderneath) {
    auto* below = rt.create<Probe>(0, 0, 0);
    bool top_acted = false, below_acted = false;
    probe->step = [&] {
        if (in.tapped()) {
            top_acted = true;
            in.consume_release();
        }
    };
    below->step = [&] { below_acted = in.released() || in.tapped(); };
    in.press(100, 100);
    rt.step_frame();
    in.release(100, 100);
    rt.step_frame();
    EXPECT_TRUE(top_acted);
    EXPECT_FALSE(below_acted);
}

TEST_F(InputTest, AReleaseAfterAMoveBeyondTheThresholdIsADragNotATap) {
    struct Case {
        double dx;
        bool tap;
    };
    for (const Case c : {Case{0, true}, Case{9, true}, Case{11, false}, Case{300, false}}) {
        in.press(100, 100);
        rt.step_frame();
        in.move(100 + c.dx, 100);
        in.move(100, 100);  // back where it began: still a drag once it went far
        in.release(100, 100);
        EXPECT_EQ(seen([&] { return in.tapped(); }), c.tap) << c.dx;
        EXPECT_EQ(in.dragged(), !c.tap);
    }
}

TEST_F(InputTest, TwoFingersThatTurnAndLiftMakeARotationGesture) {
    struct Case {
        double end_x, end_y;  // where the second finger goes, round the first at (300, 600)
        double degrees;
        bool gesture;
    };
    const Case cases[] = {
        {300, 500, 90, true},     // from the right of the first finger to above it: a quarter turn left
        {300, 700, -90, true},    // below it: a quarter turn right
        {400, 595, 2.86, false},  // a wobble
    };
    for (const Case& c : cases) {
        in.press(300, 600, pointer_first);
        in.press(400, 600, pointer_second);
        in.move(370, 530, pointer_second);
        in.move(c.end_x, c.end_y, pointer_second);
        EXPECT_NEAR(in.rotation_degrees(), c.degrees, 0.01);
        rt.step_frame();
        in.release(c.end_x, c.end_y, pointer_second);
        EXPECT_EQ(seen([&] { return in.rotation_ended(); }), c.gesture) << c.degrees;
        EXPECT_DOUBLE_EQ(in.rotation_degrees(), 0);
        in.release(300, 600, pointer_first);
        EXPECT_FALSE(seen([&] { return in.rotation_ended(); }));  // the second finger ended it already
    }
}

TEST_F(InputTest, KeysTheBackKeyAndTheWheel) {
    in.key_down(SDLK_a);
    EXPECT_TRUE(seen([&] { return in.key_pressed(SDLK_a) && in.key_held(SDLK_a); }));
    in.key_down(SDLK_a, true);  // auto-repeat is no new press
    in.key_down(SDLK_a);
    EXPECT_TRUE(seen([&] { return !in.key_pressed(SDLK_a) && in.key_held(SDLK_a); }));
    in.key_up(SDLK_a);
    EXPECT_TRUE(seen([&] { return in.key_released(SDLK_a) && !in.key_held(SDLK_a); }));

    for (int key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        in.key_down(key);
        EXPECT_TRUE(seen([&] { return in.back_pressed(); })) << key;
        EXPECT_FALSE(seen([&] { return in.back_pressed(); })) << key;
        in.key_up(key);
    }
    in.scroll(1);
    in.scroll(2);
    EXPECT_EQ(seen([&] { return in.wheel(); }), 3);
    EXPECT_EQ(seen([&] { return in.wheel(); }), 0);
}

TEST_F(InputTest, TypedTextKeepsUntilClearedAndBackspaceTakesWholeCharacters) {
    in.type("abc");
    in.type("привет");
    in.key_down(SDLK_BACKSPACE);
    in.key_down(SDLK_BACKSPACE, true);  // a held Backspace keeps deleting
    EXPECT_EQ(in.typed_text(), "abcприв");
    rt.run_frames(3);
    EXPECT_EQ(in.typed_text(), "abcприв");
    in.typed_text_clear();
    in.key_down(SDLK_BACKSPACE);  // nothing to delete
    EXPECT_EQ(in.typed_text(), "");
    in.type(std::string(5000, 'x'));  // a runaway paste is refused, not grown without end
    EXPECT_EQ(in.typed_text(), "");
    in.typed_text_set(std::string(4095, 'x') + "\xD0\xB6");  // the last character straddles the limit
    EXPECT_EQ(in.typed_text(), std::string(4095, 'x'));
}

TEST_F(InputTest, TheTextPromptTakesTheKeyboardAndAnswersItsAsker) {
    int id = text_prompt_none;
    rt.with_instance(probe->id(), [&](Instance&) { id = in.prompt().open("Number", "12"); });
    ASSERT_TRUE(in.prompt().is_open());
    EXPECT_EQ(in.prompt().caption(), "Number");
    in.type("34");
    in.key_down(SDLK_BACKSPACE);
    in.type("5");
    EXPECT_EQ(in.prompt().text(), "1235");
    EXPECT_EQ(in.typed_text(), "");  // the game's buffer saw none of it
    in.key_down(SDLK_RETURN);
    EXPECT_FALSE(in.prompt().is_open());
    rt.step_frame();
    ASSERT_EQ(probe->answers.size(), 1u);
    EXPECT_EQ(probe->answers[0].kind, "dialog");
    EXPECT_EQ(probe->answers[0].data, (nlohmann::json{{"id", id}, {"status", 1}, {"result", "1235"}}));

    // Escape cancels and is no back key for the game.
    probe->answers.clear();
    const int cancelled = in.prompt().open("A", "a", probe->id());
    in.key_down(SDLK_ESCAPE);
    EXPECT_FALSE(seen([&] { return in.back_pressed(); }));
    ASSERT_EQ(probe->answers.size(), 1u);
    EXPECT_EQ(probe->answers[0].data, (nlohmann::json{{"id", cancelled}, {"status", 0}, {"result", ""}}));
}

// While a platform card shows the game gets no press, release or key; only a tap that goes down and up
// on one button, or the back key, answers it, and cards opened together answer in turn.
TEST_F(InputTest, APlatformCardTakesThePointerAndTheKeysUntilItIsAnswered) {
    rt.port = {360, 640};  // port pixels are half the GUI's
    const CardLayout layout = platform_card_layout(rt.gui_width, rt.gui_height);
    EXPECT_GE(layout.first.bottom - layout.first.top, 48 * rt.gui_width / 360) << "48 dp at least";
    EXPECT_LE(layout.first.bottom, layout.second.top);
    const auto tap = [&](const CardRect& from, const CardRect& to) {
        in.press(from.centre_x() / 2, from.centre_y() / 2);
        in.release(to.centre_x() / 2, to.centre_y() / 2);
    };
    const int first = in.card().open("cloud_sign_in", "Keep?", "Sign in", "Not now", probe->id());
    const int second = in.card().open("cloud_sign_in", "Again?", "Yes", "No", probe->id());
    EXPECT_EQ(in.card().text(), "Keep?");

    tap(layout.first, layout.second);  // down on one button, up on the other: nothing
    tap(layout.panel, layout.panel);
    in.key_down(SDLK_a);
    in.type("x");
    EXPECT_FALSE(seen([&] { return in.pressed() || in.held() || in.released() || in.key_pressed(SDLK_a); }));
    EXPECT_EQ(in.card().id(), first);
    EXPECT_EQ(in.typed_text(), "");

    tap(layout.first, layout.first);
    EXPECT_EQ(in.card().id(), second);
    in.key_down(SDLK_ESCAPE);
    EXPECT_FALSE(in.card().is_open());
    EXPECT_FALSE(seen([&] { return in.back_pressed() || in.released(); }));
    ASSERT_EQ(probe->answers.size(), 2u);
    EXPECT_EQ(probe->answers[0].kind, "platform_card");
    EXPECT_EQ(probe->answers[0].data, (nlohmann::json{{"id", first}, {"kind", "cloud_sign_in"}, {"status", 1}}));
    EXPECT_EQ(probe->answers[1].data, (nlohmann::json{{"id", second}, {"kind", "cloud_sign_in"}, {"status", 0}}));

    // Once it is gone the game has the pointer again.
    in.press(10, 10);
    EXPECT_EQ(pointer_state(), "PH-");
}

// Prompts opened together show one at a time, oldest first, each answering its own id to its own
// asker; a number prompt takes only a whole number.
TEST_F(InputTest, PromptsWaitInTurnAndEachAnswersItsAsker) {
    auto* other = rt.create<Probe>(0, 0, 0);
    const int width = in.prompt().open_number("Width", 6, probe->id());
    const int name = in.prompt().open("Name", "x", other->id());
    const int height = in.prompt().open_number("Height", 6, probe->id());
    EXPECT_EQ(in.prompt().count(), 3u);
    EXPECT_EQ(in.prompt().id(), width);
    EXPECT_EQ(in.prompt().text(), "6");
    in.prompt().answer("abc");  // stays open and says why
    EXPECT_EQ(in.prompt().id(), width);
    EXPECT_EQ(in.prompt().note(), "A whole number, please");
    in.prompt().answer(" 8 ");
    EXPECT_EQ(in.prompt().caption(), "Name");
    in.key_down(SDLK_ESCAPE);
    EXPECT_EQ(in.prompt().caption(), "Height");
    in.prompt().answer("-3");
    EXPECT_FALSE(in.prompt().is_open());
    rt.step_frame();
    ASSERT_EQ(probe->answers.size(), 2u);
    EXPECT_EQ(probe->answers[0].data, (nlohmann::json{{"id", width}, {"status", 1}, {"value", 8}}));
    EXPECT_EQ(probe->answers[1].data, (nlohmann::json{{"id", height}, {"status", 1}, {"value", -3}}));
    ASSERT_EQ(other->answers.size(), 1u);
    EXPECT_EQ(other->answers[0].data, (nlohmann::json{{"id", name}, {"status", 0}, {"result", ""}}));
}

// A text past a prompt's limit is refused with a note, never cut; a level's prompt holds 256 KiB.
TEST_F(InputTest, APromptRefusesATextPastItsLimitWhole) {
    const std::string big(200 * 1024, 'x');
    in.prompt().open("Copy this string", big, probe->id(), text_prompt_long_limit);
    EXPECT_EQ(in.prompt().text(), big);
    in.prompt().open("Name", std::string(4097, 'y'), probe->id());
    in.prompt().confirm();
    EXPECT_EQ(in.prompt().caption(), "Name");
    EXPECT_EQ(in.prompt().text(), "");
    EXPECT_EQ(in.prompt().note(), "Too long: 4097 bytes, at most 4096");
    in.prompt().set_text(std::string(4096, 'z'));
    in.type("!");
    EXPECT_EQ(in.prompt().text(), std::string(4096, 'z'));
    EXPECT_EQ(in.prompt().note(), "Too long: 4097 bytes, at most 4096");
    in.prompt().answer(std::string(5000, 'a'));
    EXPECT_TRUE(in.prompt().is_open());
    in.key_down(SDLK_RETURN);
    rt.step_frame();
    ASSERT_EQ(probe->answers.size(), 2u);
    EXPECT_EQ(probe->answers[0].data.value("result", ""), big);
    EXPECT_EQ(probe->answers[1].data.value("result", ""), std::string(4096, 'z'));
}

TEST_F(InputTest, SdlEventsBecomeInputAndAWindowCloseAsksToQuit) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    rt.port = {720, 1280};
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 40;
    push(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a finger: ignored
    e.button.x = 500;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "ё");
    push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    push(e);

    EXPECT_TRUE(in.pump_sdl_events());
    EXPECT_TRUE(in.held(pointer_first));
    EXPECT_DOUBLE_EQ(in.port(pointer_first).x, 30);
    EXPECT_EQ(in.typed_text(), "ё");
    EXPECT_TRUE(seen([&] { return in.back_pressed() && in.wheel() == -1; }));

    // Fingers take the touch slots in the order they come down, at their place in the port.
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    push(e);
    for (SDL_FingerID finger : {77, 78}) {
        e = {};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = finger == 77 ? 0.5f : 0.25f;
        e.tfinger.y = 0.25f;
        push(e);
    }
    e.type = SDL_FINGERUP;  // finger 78 lifts
    push(e);
    in.pump_sdl_events();
    EXPECT_TRUE(in.held(pointer_first));
    EXPECT_DOUBLE_EQ(in.port(pointer_first).x, 360);
    EXPECT_DOUBLE_EQ(in.port(pointer_first).y, 320);
    EXPECT_FALSE(in.held(pointer_second));
    EXPECT_TRUE(seen([&] { return in.pressed(pointer_second) && in.released(pointer_second); }));

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
    EXPECT_FALSE(in.pump_sdl_events());
    EXPECT_TRUE(rt.quit_requested());
    SDL_Quit();
}

// Minimised, the game runs no frame: no step, no alarm, no frame count, no sound; the window's events
// and the services that must be heard still run, and the way back is told to every instance.
TEST(InputSuspension, AMinimisedWindowRunsNoFramesAndTheWayBackIsTold) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const std::pair<SDL_WindowEventID, SDL_WindowEventID> cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
    };
    for (const auto& [away, back] : cases) {
        Runtime rt;
        Input in{rt};
        AudioOptions quiet;
        quiet.silent = true;
        Audio sound{quiet};
        sound.attach(rt);
        rt.add_hook(FrameStage::frame_begin, [&] { in.pump_sdl_events(); });
        int serviced = 0;
        rt.add_hook(FrameStage::while_suspended, [&] {
            ++serviced;
            in.pump_sdl_events();
        });
        struct Counter : Probe {
            int steps = 0;
            int alarms = 0;
            void on_begin_step() override { ++steps; }
            void on_alarm(int) override { ++alarms; }
        };
        Counter* counter = rt.create<Counter>(0, 0, 0);
        counter->alarm[0] = 5;
        auto window_event = [](SDL_WindowEventID id) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = id;
            SDL_PushEvent(&e);
        };

        rt.tick();
        window_event(away);
        rt.tick();  // the frame that reads the event still runs to its end
        ASSERT_TRUE(rt.suspended()) << away;
        EXPECT_TRUE(sound.is_paused());
        const std::int64_t frame = rt.frame();
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(rt.tick());
        EXPECT_EQ(rt.frame(), frame);
        EXPECT_EQ(counter->steps, 2);
        EXPECT_EQ(counter->alarm[0], 3);
        EXPECT_EQ(serviced, 20);
        EXPECT_TRUE(counter->answers.empty());

        window_event(back);
        rt.tick();  // heard while suspended; the next tick is a frame again
        EXPECT_FALSE(rt.suspended()) << back;
        EXPECT_FALSE(sound.is_paused());
        rt.tick();
        EXPECT_EQ(rt.frame(), frame + 1);
        ASSERT_EQ(counter->answers.size(), 1u);
        EXPECT_EQ(counter->answers[0].kind, "window");
        EXPECT_EQ(counter->answers[0].data["type"], "restored");
        rt.run_frames(3);
        EXPECT_EQ(counter->alarms, 1);
        EXPECT_EQ(serviced, 21);
        sound.detach();
    }
    SDL_Quit();
}

}  // namespace
}  // namespace tolvane::engine
