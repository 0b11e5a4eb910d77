// The open chat's frame with the photo viewer in front while two fingers pinch it, beside the same
// chat's frame without the viewer. The difference is the viewer's step, one full-screen quad of
// backdrop and the picture through the rounded-corner shader. Run with SDL_VIDEODRIVER=offscreen; GPU
// work is waited for outside the timed part.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "bench/phone_scene.h"
#include "core/globals.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"

namespace tolvane {
namespace {

using bench::phone_scene;
using Scene = bench::PhoneScene;

chat_message_record built(const std::string& character, const std::string& text, double id) {
    chat_message_source source;
    source.text = text;
    source.id = id;
    source.actor_name = character;
    return message_convert_to_chat_message(source, 1, 0).value_or(chat_message_record{});
}

// A feed of 12 texts ending in a photo, resting at its bottom.
o_chat_message* open_chat(Scene& s) {
    auto* list = s.rt->create<o_chat_message_list>(0, 0, -1);
    list->current_tab_name = "Vudi_Vuve";
    double id = 1;
    for (int i = 0; i < 12; ++i)
        nrs_chat_push_message(
            built(i % 3 == 2 ? "Player" : "Richard", "Did you see who was on the ramp?", id++));
    o_chat_message* photo = nrs_chat_push_message(built("Richard", "PHOTO:photo_forest", id++));
    chat_calc_border();
    list->scroll = list->scroll_draw = list->bottom_border_begin;
    return photo;
}

void close_chat(Scene& s) {
    s.rt->destroy(chat_message_list());
    s.rt->step_frame();
}

void run_frames(benchmark::State& state, Scene& s, const std::function<void(int)>& before_frame) {
    for (int i = 0; i < 4; ++i)
        s.rt->step_frame();  // glyphs into the atlas and the picture loaded before timing
    int frame = 0;
    for (auto _ : state) {
        before_frame(frame++);
        s.rt->step_frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
}

void BM_ChatFrameWithoutViewer(benchmark::State& state) {
    Scene& s = *phone_scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    open_chat(s);
    run_frames(state, s, [](int) {});
    close_chat(s);
}
BENCHMARK(BM_ChatFrameWithoutViewer)->Unit(benchmark::kMillisecond);

void BM_ChatFrameViewerPinching(benchmark::State& state) {
    Scene& s = *phone_scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    setenv("TOLVANE_OS", "android", 1);
    o_chat_message* photo = open_chat(s);
    ui_show_photo(photo->text, false, false, 100, 600, photo->id());
    for (int i = 0; i < 30; ++i)
        s.rt->step_frame();  // grown
    s.input->press(150, 375, engine::pointer_first);
    s.input->press(270, 375, engine::pointer_second);
    // The fingers move apart and together again every 40 frames, about the screen's centre.
    run_frames(state, s, [&s](int frame) {
        const double spread = 60 + 3 * (frame % 40 < 20 ? frame % 20 : 20 - frame % 20);
        s.input->move(210 - spread, 375, engine::pointer_first);
        s.input->move(210 + spread, 375, engine::pointer_second);
    });
    s.input->release(150, 375, engine::pointer_first);
    s.input->release(270, 375, engine::pointer_second);
    close_chat(s);
    unsetenv("TOLVANE_OS");
}
BENCHMARK(BM_ChatFrameViewerPinching)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
