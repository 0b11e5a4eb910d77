#include "app/prompt_overlay.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/runtime/async_event.h"
#include "support/gl_test.h"

namespace tolvane {
namespace {

TEST(PromptOverlay, DrawsThePanelOnlyWhileAPromptIsOpenAndTheAnswerReachesTheAsker) {
    engine::Runtime rt;
    rt.port = {720, 1280};
    rt.gui_width = 720;
    rt.gui_height = 1280;
    std::string error;
    auto window = engine::Window::open({"prompt test", 405, 720, false, false}, &error);
    if (!window)
        TOLVANE_GL_CONTEXT_MISSING(error);
    engine::Graphics graphics(window.get());
    rt.set_renderer(&graphics);
    engine::Input input(rt);
    PromptOverlay overlay(input);
    overlay.attach(rt);

    struct Asker : engine::Instance {
        std::string answer;
        void on_async(const engine::AsyncEvent& e) override {
            if (e.kind == "dialog")
                answer = e.data.value("result", "");
        }
    };
    auto* asker = rt.create<Asker>(0, 0, 0);
    const std::string shot = ::testing::TempDir() + "prompt_overlay_" + std::to_string(getpid()) + ".png";

    auto centre_is_dark = [&] {
        rt.step_frame();
        const auto rgba = graphics.screen_read_pixels(rt.port.width / 2, rt.port.height / 2, 1, 1);
        return rgba.size() == 4 && rgba[0] < 40 && rgba[1] < 40 && rgba[2] < 40;
    };
    EXPECT_TRUE(centre_is_dark());  // nothing drawn: the cleared screen

    input.prompt().open("Dial a number", "12", asker->id());
    input.type("34");
    EXPECT_FALSE(centre_is_dark());  // the panel covers the middle of the screen
    EXPECT_TRUE(graphics.screenshot_save(shot));

    // The clipboard: Ctrl+V pastes at the end without the file's line end, Ctrl+C copies the text.
    SDL_SetClipboardText("56\n");
    input.key_down(SDLK_LCTRL);
    input.key_down(SDLK_v);
    EXPECT_EQ(input.prompt().text(), "123456");
    input.prompt().set_text("12345678");
    input.key_down(SDLK_c);
    input.key_up(SDLK_LCTRL);
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "12345678");
    SDL_free(copied);
    input.key_down(SDLK_v);  // without Ctrl a plain key
    EXPECT_EQ(input.prompt().text(), "12345678");

    // A long text drawn: the overlay measures what fits, not the whole text.
    input.prompt().set_text(std::string(200 * 1024, 'x'));
    rt.step_frame();
    input.prompt().set_text("1234");

    input.key_down(SDLK_RETURN);
    rt.step_frame();
    rt.step_frame();
    EXPECT_EQ(asker->answer, "1234");
    EXPECT_TRUE(centre_is_dark());
    overlay.detach();
    rt.set_renderer(nullptr);
    std::remove(shot.c_str());
}

// The field's text fitted from its end, whole characters, each measured once.
TEST(PromptOverlay, ALongTextIsFittedFromItsEndMeasuringOnlyWhatFits) {
    int measured = 0;
    const auto width_of = [&](std::string_view c) {
        ++measured;
        return c.size() == 1 ? 10.0 : 20.0;
    };
    EXPECT_EQ(prompt_fitted_tail(std::string(200 * 1024, 'x') + "ab", 45, width_of), "xxab");
    EXPECT_LE(measured, 5);
    EXPECT_EQ(prompt_fitted_tail("a\xD0\xB6\xD0\xB6", 45, width_of), "\xD0\xB6\xD0\xB6");  // never half a character
    EXPECT_EQ(prompt_fitted_tail("abc", 100, width_of), "abc");
    EXPECT_EQ(prompt_fitted_tail("", 100, width_of), "");
}

}  // namespace
}  // namespace tolvane
