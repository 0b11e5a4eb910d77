// The shell's screens: a frame of the settings tab beside its rectangles and texts drawn directly; a
// frame of the credits' roll (35 lines, culled) beside drawing only the lines in view directly; and
// the game restart up to the first drawn frame of the disclaimer beside a cold start to that frame.
// Run with SDL_VIDEODRIVER=offscreen; GPU work is waited for outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/audio/audio.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "game/startup/intro.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "shell/shell.h"
#include "shell/shell_globals.h"

namespace {

using namespace tolvane;

// One shared Scene provides the window, graphics and a runtime for drawing single screens: an
// instance is created, its draw event is called by hand inside world_frame or gui_frame, and
// time_frames times it without stepping the runtime. The direct counterparts draw through the same
// helpers with everything looked up before the loop. The two start benchmarks borrow only the
// scene's graphics, view sizes and save folder and build a runtime of their own for each
// iteration. Null graphics mean that no window could be opened, and every benchmark checks this
// first.
constexpr int port_w = 420;
constexpr int port_h = 750;

struct Scene {
    std::filesystem::path save_dir;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Tweener> tweener;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Audio> audio;

    // Builds the parts in the order they depend on each other: the graphics need the window's
    // context, and the tweener and input need the runtime. Returns false if there is no window,
    // with all later members still null.
    bool open() {
        // A random number in the name keeps runs apart.
        save_dir = std::filesystem::temp_directory_path() /
                   ("tolvane_bench_screens_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(save_dir);
        setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        window = engine::Window::open({"bench", port_w, port_h, false, false});
        if (!window)
            return false;
        graphics = std::make_unique<engine::Graphics>(nullptr);
        runtime = std::make_unique<engine::Runtime>();
        runtime->port = {port_w, port_h};
        runtime->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        runtime->gui_width = view_w;
        runtime->gui_height = view_h;
        runtime->set_renderer(graphics.get());
        tweener = std::make_unique<engine::Tweener>(*runtime);
        input = std::make_unique<engine::Input>(*runtime);
        audio = std::make_unique<engine::Audio>(engine::AudioOptions{"", 16, true});
        color_init();
        language_prepare_lang_array();
        language_set_by_language_code("en");
        return true;
    }
};

// Made on the first call and never deleted, so all benchmarks share it.
Scene* scene() {
    static Scene* s = [] {
        auto* made = new Scene();
        // A failed opening leaves graphics null, the one sign of failure that the benchmarks look
        // at.
        if (!made->open())
            made->graphics.reset();
        return made;
    }();
    return s;
}

// One world pass of a screen's draw event.
template <class Draw>
void world_frame(Scene& s, const Draw& draw) {
    engine::Graphics& g = *s.graphics;
    g.frame_begin();
    g.world_begin(s.runtime->view, s.runtime->port);
    draw(g);
    g.world_end();
    g.frame_end();
}
// Like world_frame, but with the GUI pass alone, for screens that draw in their GUI event.
template <class Draw>
void gui_frame(Scene& s, const Draw& draw) {
    engine::Graphics& g = *s.graphics;
    g.frame_begin();
    g.gui_begin(view_w, view_h, s.runtime->port);
    draw(g);
    g.gui_end();
    g.frame_end();
}

// frame must be a complete frame from begin to end. Its CPU part is timed; the wait for the GPU
// after it is not, and keeps one frame's work from slowing the next.
template <class Frame>
void time_frames(benchmark::State& state, const Frame& frame) {
    frame();  // glyphs into the atlas before timing
    for (auto _ : state) {
        frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
}

void BM_SettingsTabFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    // Created but not stepped before timing, so only its draw event is measured, from the state
    // that creation left it in.
    o_menu_settings* tab = s.runtime->create<o_menu_settings>(0, 0, 0);
    time_frames(state, [&] { world_frame(s, [&](engine::Graphics&) { tab->on_draw(); }); });
    s.runtime->destroy(tab);
    // Steps once after the destroy, so that the runtime deals with it here and not in a later
    // benchmark.
    s.runtime->step_frame();
}
BENCHMARK(BM_SettingsTabFrame)->Unit(benchmark::kMicrosecond);

// The same rectangles, lines and texts with their texts looked up beforehand.
void BM_SettingsTabDirect(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    // Fixed texts in place of the tab's lookups, one for each row from top to bottom.
    const std::vector<std::string> labels = {"Sound: ON",  "Vibration: ON",       "English",
                                             "Start over", "Photographer's page", "www.example.com",
                                             "Credits"};
    engine::Graphics& g = *s.graphics;
    const engine::FontId font = g.font_find("f_sf_ui_text_light");
    const double header = 100 + screen_shift_top;
    time_frames(state, [&] {
        world_frame(s, [&](engine::Graphics& gfx) {
            gfx.draw_set_colour(color_current(color_chat_bg));
            gfx.draw_rectangle(0, 0, view_w, view_h, false);
            gfx.draw_set_font(font);
            gfx.draw_set_halign(engine::HAlign::centre);
            gfx.draw_set_valign(engine::VAlign::middle);
            for (std::size_t i = 0; i < labels.size(); ++i) {
                // Rows are 104 units high and start below the header. Row 2 begins at header +
                // 208, has its text centred at header + 261 and its line at header + 312.
                const double top = header + 104.0 * static_cast<double>(i);
                gfx.draw_set_colour(color_current(color_shop_header_shadow_line));
                gfx.draw_line_width(0, top + 104, view_w, top + 104, 1.5);
                gfx.draw_set_colour(color_current(color_settings_button_text));
                gfx.draw_text(view_w / 2.0, top + 53, labels[i]);
            }
            gfx.draw_set_colour(color_current(color_icons_text));
            gfx.draw_set_valign(engine::VAlign::bottom);
            // Anchored by its bottom edge, which lies ten units above a margin as high as the
            // header.
            gfx.draw_text_transformed(view_w / 2.0, view_h - header - 10, "support@example.com", 0.8, 0.8, 0);
            // The graphics are shared, so the alignment is set back to left and top for whatever
            // is drawn next.
            gfx.draw_set_halign(engine::HAlign::left);
            gfx.draw_set_valign(engine::VAlign::top);
        });
    });
}
BENCHMARK(BM_SettingsTabDirect)->Unit(benchmark::kMicrosecond);

// Both credits benchmarks use this one shift, so they look at the same stretch of the roll.
constexpr double roll_shift = 1200;

void BM_CreditsRollFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    auto* credits = s.runtime->create<o_ui_credits>(0, 0, -999);
    // Drops the tweens held for the credits before their fields are set by hand, so that none of
    // them changes the alpha or the shift afterwards.
    engine::Tweener::current().discard_of(credits->id());
    credits->main_alpha = 1;
    // Together with the alpha and shift this puts the credits in the middle of their roll without
    // playing the opening. As nothing is stepped while timing, each frame draws the same lines.
    credits->current_stage = 1;
    credits->shift_y = roll_shift;
    time_frames(state, [&] { gui_frame(s, [&](engine::Graphics&) { credits->on_draw_gui(); }); });
    s.runtime->destroy(credits);
    s.runtime->step_frame();
}
BENCHMARK(BM_CreditsRollFrame)->Unit(benchmark::kMicrosecond);

// Only the lines in view, their places and colours known beforehand.
void BM_CreditsVisibleLinesDirect(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    // A line ready to draw. The text is a pointer into the credits' own list, so no string is
    // copied.
    struct Line {
        double top;
        const std::string* text;
        engine::Colour colour;
    };
    std::vector<Line> visible;
    const std::vector<double> tops = credits_line_tops(roll_shift);
    // The choice of visible lines is made once, before timing, with the same two functions for
    // place and visibility that the credits offer. The floor therefore pays nothing for lines out
    // of view.
    for (std::size_t i = 0; i < tops.size(); ++i) {
        if (credits_line_is_visible(tops[i])) {
            // A line without any lowercase letter from a to z counts as a role and is drawn grey,
            // others white: "MUSIC" would be grey and "Music" white.
            const bool role =
                credits_strings_all()[i] == "LOCALISATION" ||
                credits_strings_all()[i].find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
            visible.push_back({tops[i], &credits_strings_all()[i],
                               role ? engine::make_colour_rgb(160, 160, 160) : engine::c_white});
        }
    }
    const engine::FontId font = s.graphics->font_find("f_sf_ui_text_regular_mid");
    time_frames(state, [&] {
        gui_frame(s, [&](engine::Graphics& gfx) {
            gfx.draw_set_colour(engine::c_black);
            gfx.draw_set_alpha(1);
            gfx.draw_rectangle(0, 0, view_w, view_h, false);
            gfx.draw_set_halign(engine::HAlign::centre);
            gfx.draw_set_font(font);
            for (const Line& line : visible) {
                gfx.draw_set_colour(line.colour);
                gfx.draw_text(view_w / 2.0, line.top, *line.text);
            }
            gfx.draw_set_halign(engine::HAlign::left);
        });
    });
    // Shows how many lines the floor really drew; a zero would mean that roll_shift had moved past
    // the roll.
    state.counters["lines_drawn"] = static_cast<double>(visible.size());
}
BENCHMARK(BM_CreditsVisibleLinesDirect)->Unit(benchmark::kMicrosecond);

// A game room that starts with the intro, as the app's.
void room_with_intro(engine::Runtime& rt) {
    // The intro is made by the room's own creation function, so entering the room again makes a
    // new one.
    rt.room_goto(rt.room_add("game", [](engine::Runtime& r) { r.create<o_intro_controller>(0, 0, 0); }));
    // Lets a restart put the globals back to their starting values, as the cold start does by
    // calling the same function itself.
    rt.set_restart_hook(globals_reset_all);
}

// Judges by the intro's state, not by pixels: it must exist and still be in stage 0. Asked after a
// step, which has drawn the frame.
bool disclaimer_drawn(const engine::Runtime& rt) {
    const o_intro_controller* intro = rt.first<o_intro_controller>();
    return intro && intro->stage == 0;
}

// From an empty save folder: the intro's room entered and its first frame drawn.
void BM_ColdStartToDisclaimerFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        // Emptying the save folder and resetting the globals only prepare the cold start, so they
        // are not timed.
        state.PauseTiming();
        std::filesystem::remove_all(s.save_dir);
        std::filesystem::create_directories(s.save_dir);
        globals_reset_all();
        state.ResumeTiming();
        // The runtime, tweener and input are built within the timed part. The window and the
        // graphics are the scene's and stay as they are, so opening a window is not part of this
        // cold start.
        engine::Runtime rt;
        rt.port = s.runtime->port;
        rt.view = s.runtime->view;
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        rt.set_renderer(s.graphics.get());
        engine::Tweener tweener(rt);
        engine::Input input(rt);
        room_with_intro(rt);
        rt.step_frame();
        // Inside the timed part, unlike in the screen benchmarks: the start counts as over when
        // the GPU has finished the frame.
        glFinish();
        if (!disclaimer_drawn(rt))
            state.SkipWithError("no disclaimer drawn");
        state.PauseTiming();
        // The instances go before the runtime does, while the tweener and input still exist. These
        // three locals are destroyed only after timing has resumed, so emptying the runtime here
        // keeps that work out of the result.
        for (engine::Instance* instance : rt.all<engine::Instance>())
            rt.destroy(instance);
        rt.step_frame();
        // The graphics outlive this runtime and serve the next iteration, so they are detached
        // before it goes.
        rt.set_renderer(nullptr);
        state.ResumeTiming();
    }
}
// The count is fixed at 20, so the library does not repeat the costly untimed preparation in
// search of one.
BENCHMARK(BM_ColdStartToDisclaimerFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// A running game asked to restart: the save files deleted, the frame ended, the intro made again and
// its first frame drawn.
void BM_RestartToDisclaimerFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The whole first start, down to the five frames, is preparation here; timing begins with
        // the request to restart.
        std::filesystem::remove_all(s.save_dir);
        std::filesystem::create_directories(s.save_dir);
        globals_reset_all();
        engine::Runtime rt;
        rt.port = s.runtime->port;
        rt.view = s.runtime->view;
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        rt.set_renderer(s.graphics.get());
        engine::Tweener tweener(rt);
        engine::Input input(rt);
        room_with_intro(rt);
        // Some frames are played first, so that the restart meets a game already under way.
        for (int frame = 0; frame < 5; ++frame)
            rt.step_frame();
        state.ResumeTiming();
        // The restart makes the intro again under a new id. If the old id is still found after the
        // request, the restart has yet to happen and takes one more step, after which the next
        // step draws the new intro.
        const engine::InstanceId before = rt.first<o_intro_controller>()->id();
        // The request is made with the intro as the current instance, the only one the room
        // creates.
        rt.with_instance(before, [](engine::Instance&) { settings_restart_game(); });
        // Asked between frames the restart is done at once; within one, at that frame's end.
        if (const o_intro_controller* intro = rt.first<o_intro_controller>(); intro && intro->id() == before)
            rt.step_frame();
        rt.step_frame();
        // Waits for the GPU within the timed part, as the cold start does, so that both end at the
        // same point.
        glFinish();
        if (!disclaimer_drawn(rt))
            state.SkipWithError("no disclaimer drawn");
        // The same clearing up as after a cold start, again outside the timing.
        state.PauseTiming();
        for (engine::Instance* instance : rt.all<engine::Instance>())
            rt.destroy(instance);
        rt.step_frame();
        rt.set_renderer(nullptr);
        state.ResumeTiming();
    }
}
// The same unit, count and clock as the cold start, so that the two results can be set side by
// side.
BENCHMARK(BM_RestartToDisclaimerFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
