// The phone frame's CPU cost, each against a floor from the same run:
// - the messages tab's frame (header band, caption, header buttons, tab bar with five icons, labels and
//   a red dot) against the same rectangles, sprites and texts drawn by direct engine calls;
// - a whole game frame with the exit pop-up over the blur against a frame that draws one view-sized
//   surface stretched over the view, drawn every frame (0) and as the window runs it (1: a frame that
//   repeats the last one is not drawn again);
// - the universal slide's capture frame against one full-view surface copy.
// The sprites are stand-ins made from the demo dot, so that every icon draws a real texture. Run with
// SDL_VIDEODRIVER=offscreen; GPU work is waited for outside the timed part.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/scripts.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/interface_table.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "services/ads_rewarded.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// All benchmarks draw through one Scene, built on first use and kept until the process ends, so
// whatever one of them changes in the runtime or the graphics is still there for the next. Most
// hand a complete frame to timed_frames, which runs it once untimed and then times it. Some frames
// are painted directly through world_frame without stepping the runtime; the pop-up and the slide
// step the runtime, which draws through the renderer it was given. Those two step on afterwards
// until their animation is over. Without a GL context each benchmark is skipped by ready().
constexpr int port_w = 420;
constexpr int port_h = 750;

// A data folder of the game's fonts, shaders and tables, with the shell's sprites made from the dot.
fs::path make_data_folder() {
    // Must be read before scene() points TOLVANE_DATA_DIR at the new folder, or the source would
    // be the folder being made.
    const fs::path source =
        std::getenv("TOLVANE_DATA_DIR") ? std::getenv("TOLVANE_DATA_DIR") : TOLVANE_SOURCE_DATA_DIR;
    const fs::path folder = fs::temp_directory_path() / ("tolvane_bench_shell_" + std::to_string(getpid()));
    fs::create_directories(folder / "sprites");
    // The targets are made absolute because a relative link would be resolved from the link's own
    // folder.
    for (const char* sub : {"fonts", "shaders", "localisation"})
        fs::create_directory_symlink(fs::absolute(source / sub), folder / sub);
    fs::copy_file(source / "sprites" / "s_demo_dot.png", folder / "sprites" / "dot.png");
    // Writes a sprite description whose frames all show the same 64 × 64 square of the dot. With
    // frames = 2 the list reads [[0, 0, 64, 64], [0, 0, 64, 64]].
    const auto sprite = [&folder](const std::string& name, int frames) {
        std::string list;
        for (int i = 0; i < frames; ++i)
            list += std::string(i ? ", " : "") + "[0, 0, 64, 64]";
        std::ofstream(folder / "sprites" / (name + ".json"))
            << "{\"image\": \"dot.png\", \"frame_list\": [" << list << "]}";
    };
    // Ten frames are two for each of the five tabs; the direct drawing below picks them by 2 * i
    // and 2 * i + 1.
    sprite("s_ui_bottom_menu_icons", 10);
    fs::copy_file(source / "sprites" / "s_ui_circle.png", folder / "sprites" / "s_ui_circle.png");
    fs::copy_file(source / "sprites" / "s_ui_circle.json", folder / "sprites" / "s_ui_circle.json");
    for (const char* name : {"s_ui_phone_button", "s_ui_lives", "s_ui_button_back", "s_avatar_mask"})
        sprite(name, 1);
    return folder;
}

// Owns the engine objects in the order they are built. If the window could not be opened,
// everything after it stays null. The bar belongs to the runtime and is only pointed at here.
struct Scene {
    fs::path data;
    fs::path save;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    o_menu_top_and_bottom* bar = nullptr;
};

// Builds the scene on the first call and gives the same one ever after. It is never deleted, so no
// engine object is torn down at exit.
Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        sc->data = make_data_folder();
        // atexit takes a plain function, which can capture nothing, so the folder's name is put
        // together again from the process id. The error code keeps a failed removal from throwing
        // during exit.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("tolvane_bench_shell_" + std::to_string(getpid())),
                           ignored);
        });
        sc->save = sc->data / "save";
        fs::create_directories(sc->save);
        // Both folders are named before any engine object is made, so that code reading these
        // variables finds the temporary ones.
        setenv("TOLVANE_DATA_DIR", sc->data.c_str(), 1);
        setenv("TOLVANE_SAVE_DIR", sc->save.c_str(), 1);
        std::string error;
        sc->window = engine::Window::open({"bench", port_w, port_h, false, false}, &error);
        if (!sc->window) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            // The scene is returned without graphics, which is what ready() tests for.
            return sc;
        }
        sc->graphics = std::make_unique<engine::Graphics>(nullptr);
        sc->rt = std::make_unique<engine::Runtime>();
        sc->input = std::make_unique<engine::Input>(*sc->rt);
        sc->tweener = std::make_unique<engine::Tweener>(*sc->rt);
        // The port is the size in window pixels and the view the size in game units; drawing is
        // laid out in view units and scaled to the port.
        sc->rt->port = {port_w, port_h};
        sc->rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        sc->rt->gui_width = view_w;
        sc->rt->gui_height = view_h;
        sc->rt->set_renderer(sc->graphics.get());
        color_init();
        language_set_by_language_code("en");
        // A script for the slide to be armed with, so that the capture is timed without any work
        // of a real one.
        script_register("bench_nothing", [](const ScriptArguments&) { return undefined; });
        sc->rt->create<o_background_blur_controller>(0, 0, -1000);
        sc->rt->create<o_transition_controller_universal>(0, 0, -100);
        sc->bar = sc->rt->create<o_menu_top_and_bottom>(0, 0, -6);
        for (int i = 0; i < 3; ++i)
            sc->rt->step_frame();
        return sc;
    }();
    return s;
}

// Draws one whole frame: the painted world pass, then an empty GUI pass. paint is a plain function
// pointer, so only lambdas without captures fit; what they need beyond the scene has to be static.
void world_frame(Scene& s, void (*paint)(Scene&)) {
    engine::Graphics& g = *s.graphics;
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    paint(s);
    g.world_end();
    g.gui_begin(view_w, view_h, s.rt->port);
    g.gui_end();
    g.frame_end();
}

// Times body, which must be one complete frame from begin to end, and reports the graphics
// counters with it.
template <class Body>
void timed_frames(benchmark::State& state, Scene& s, const Body& body) {
    body();  // glyphs into the atlas, textures loaded
    // These totals run on through the whole process, so their values after the warm-up are taken
    // off at the end. If undrawn goes from 250 to 350 over 100 iterations, the counter shows 1:
    // every frame was left out.
    const long long undrawn = s.graphics->frames_left_undrawn();
    const long long in_part = s.graphics->frames_drawn_in_part();
    for (auto _ : state) {
        body();
        state.PauseTiming();
        // Empties the GPU's queue, so that the next timed frame does not wait for the work of this
        // one.
        glFinish();
        state.ResumeTiming();
    }
    // Taken from the last frame alone, not averaged, unlike the two counters below.
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
    state.counters["covered"] = static_cast<double>(s.graphics->covered_draws_last_frame());
    state.counters["undrawn"] = benchmark::Counter(
        static_cast<double>(s.graphics->frames_left_undrawn() - undrawn), benchmark::Counter::kAvgIterations);
    state.counters["in_part"] = benchmark::Counter(
        static_cast<double>(s.graphics->frames_drawn_in_part() - in_part), benchmark::Counter::kAvgIterations);
}

// A false answer has already marked the benchmark as skipped; the caller has only to return.
bool ready(benchmark::State& state, Scene& s) {
    if (s.graphics)
        return true;
    state.SkipWithError("no GL context");
    return false;
}

void BM_MessagesTabFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!ready(state, s))
        return;
    // The draw function is called directly, so no step event or other instance adds to the time.
    timed_frames(state, s, [&s] { world_frame(s, [](Scene&) { draw_menu_top_and_bottom(); }); });
}
BENCHMARK(BM_MessagesTabFrame)->Unit(benchmark::kMicrosecond);

// The same band, texts and sprites at their places, found and laid out beforehand.
void BM_MessagesTabFrameDirectCalls(benchmark::State& state) {
    Scene& s = *scene();
    if (!ready(state, s))
        return;
    struct Direct {
        engine::FontId caption, label, button;
        engine::SpriteId icons, dot;
        std::string title, add;
        std::string labels[menu_tab_count];
    };
    // Static so that the captureless paint below can reach it. It is filled again on each call,
    // before timing.
    static Direct d;
    engine::Graphics& g = *s.graphics;
    d.caption = g.font_find("f_sf_ui_text_regular_big");
    d.label = g.font_find("f_sf_ui_text_medium_mid");
    d.button = g.font_find(header_button_font);
    d.icons = g.sprite_find("s_ui_bottom_menu_icons");
    d.dot = g.sprite_find("s_ui_phone_button");
    d.title = language_interface_get_string("%menu_chats%");
    d.add = language_interface_get_string("%chat_list_add_new_contact%");
    // The keys come from the bar itself, so the floor shows the same labels as the tab bar does.
    for (int i = 0; i < menu_tab_count; ++i)
        d.labels[i] = language_interface_get_string(s.bar->menu_array[static_cast<std::size_t>(i)].label_key);
    const auto paint = [](Scene& sc) {
        engine::Graphics& gfx = *sc.graphics;
        const o_menu_top_and_bottom& bar = *sc.bar;
        gfx.draw_set_alpha(1);
        gfx.draw_set_colour(color_current(color_header_bg));
        gfx.draw_rectangle(0, 0, view_w, bar.height, false);
        gfx.draw_set_font(d.caption);
        gfx.draw_set_colour(color_current(color_header_text));
        gfx.draw_set_valign(engine::VAlign::middle);
        gfx.draw_text_transformed(31, bar.height - 43, d.title, 1, 1, 0);
        gfx.draw_set_font(d.button);
        gfx.draw_set_halign(engine::HAlign::right);
        gfx.draw_text(view_w - 21, screen_shift_top + 54, d.add);
        gfx.draw_set_colour(color_current(color_bottom_bg));
        gfx.draw_rectangle(0, bar.bar_top(), view_w, view_h, false);
        gfx.draw_set_font(d.label);
        gfx.draw_set_halign(engine::HAlign::centre);
        gfx.draw_set_valign(engine::VAlign::top);
        for (int i = 0; i < menu_tab_count; ++i) {
            const double left = i * bar.button_width + bar.icon_padding;
            const double top = bar.bar_top() + 11;
            // Each tab has a pair of frames and the first tab takes the second of its pair, so the
            // five tabs draw frames 1, 2, 4, 6 and 8.
            gfx.draw_sprite_stretched_ext(d.icons, 2 * i + (i == 0), left, top, 55, 55,
                                          color_current(color_icons), 1);
            // The sprite call takes its own colour, but text uses the current one. The label is
            // centred under the 55-unit icon, hence the 27.5 below.
            gfx.draw_set_colour(color_current(color_icons_text));
            gfx.draw_text_transformed(left + 27.5, top + 55, d.labels[i], 0.62, 0.62, 0);
            if (i == 3)
                gfx.draw_sprite_stretched_ext(d.dot, 0, left + 55 - 4.5, top - 4.5, 18, 18,
                                              color_current(color_new_messages_circle), 1);
        }
        // The title at the top of the next frame sets no horizontal alignment of its own and would
        // otherwise be drawn centred.
        gfx.draw_set_halign(engine::HAlign::left);
    };
    timed_frames(state, s, [&s, &paint] { world_frame(s, paint); });
}
BENCHMARK(BM_MessagesTabFrameDirectCalls)->Unit(benchmark::kMicrosecond);

void BM_ExitPopUpOverBlurFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!ready(state, s))
        return;
    // Argument 1: as the game's window runs it, a still frame left undrawn.
    s.graphics->set_skip_unchanged_frames(state.range(0) == 1);
    engine::Runtime& rt = *s.rt;
    const Value choices =
        Value::array({Value::array({language_interface_get_string("%pop_up_no%"), 2, noone}),
                      Value::array({language_interface_get_string("%pop_up_yes%"), 4, noone})});
    o_ui_pop_up_window* window = nullptr;
    // Runs the call with the bar as the current instance, as if the bar had asked for the pop-up.
    rt.with_instance(s.bar->id(), [&](engine::Instance&) {
        window = ui_show_pop_up(language_interface_get_string("%exit_game_caption%"),
                                language_interface_get_string("%exit_game_body%"), choices);
    });
    // The id is kept for closing, so the pointer is not needed once the runtime has been stepped.
    const engine::InstanceId id = window->id();
    // Untimed steps for the opening, so that the timed frames show the pop-up at rest. Only a
    // frame that repeats the last can be left undrawn.
    for (int i = 0; i < 40; ++i)
        rt.step_frame();
    timed_frames(state, s, [&rt] { rt.step_frame(); });
    ui_close_pop_up(id);
    // Gives the closing time to end, so that the pop-up does not burden the benchmarks that
    // follow.
    for (int i = 0; i < 40; ++i)
        rt.step_frame();
    // The switch belongs to the shared graphics, so it is put back for the others.
    s.graphics->set_skip_unchanged_frames(false);
}
BENCHMARK(BM_ExitPopUpOverBlurFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OneStretchedSurfaceFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!ready(state, s))
        return;
    // Static because the painter handed to world_frame cannot capture. Each call makes a new
    // surface and frees it at the end.
    static engine::SurfaceId picture = engine::no_asset;
    picture = s.graphics->surface_create(view_w, view_h);
    timed_frames(state, s, [&s] {
        world_frame(s, [](Scene& sc) { sc.graphics->draw_surface_stretched(picture, 0, 0, view_w, view_h); });
    });
    s.graphics->surface_free(picture);
}
BENCHMARK(BM_OneStretchedSurfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_SlideCaptureFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!ready(state, s))
        return;
    engine::Runtime& rt = *s.rt;
    auto* slide = rt.first<o_transition_controller_universal>();
    // Arming sets up a slide and the next step makes the capture, so the two always go together.
    const auto capture_frame = [&rt, slide] {
        slide->arm(0, "bench_nothing", engine::noone);
        rt.step_frame();
    };
    // One capture outside the timing, so that work done only the first time is not counted.
    capture_frame();
    // timed_frames does not fit here, since each frame has to be armed first and the arming must
    // stay untimed.
    for (auto _ : state) {
        state.PauseTiming();
        // Armed afresh each time, so that every timed step is a capture and not a later frame of
        // the slide.
        slide->arm(0, "bench_nothing", engine::noone);
        glFinish();
        state.ResumeTiming();
        rt.step_frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    // Reports where the last step left the slide, so a reader can see that it did not stay idle.
    state.counters["state_after"] = slide->state;
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
    // Lets the last slide run out before another benchmark uses the runtime.
    for (int i = 0; i < 40; ++i)
        rt.step_frame();
}
BENCHMARK(BM_SlideCaptureFrame)->Unit(benchmark::kMicrosecond);

void BM_FullViewSurfaceCopy(benchmark::State& state) {
    Scene& s = *scene();
    if (!ready(state, s))
        return;
    engine::Graphics& g = *s.graphics;
    const engine::SurfaceId from = g.surface_create(view_w, view_h);
    const engine::SurfaceId to = g.surface_create(view_w, view_h);
    timed_frames(state, s, [&g, from, to] {
        g.frame_begin();
        g.surface_set_target(to);
        // With blending off the pixels are written over the target without being mixed with it. It
        // is switched on again for the other benchmarks.
        g.set_blend_enable(false);
        g.draw_surface_stretched(from, 0, 0, view_w, view_h);
        g.set_blend_enable(true);
        g.surface_reset_target();
        g.frame_end();
    });
    g.surface_free(from);
    g.surface_free(to);
}
BENCHMARK(BM_FullViewSurfaceCopy)->Unit(benchmark::kMicrosecond);

// The same tab frame with the simulated network's full-screen advert over it, mid-countdown: its
// backdrop, rings, label, countdown and close button in the GUI pass.
void BM_MessagesTabFrameUnderAdvert(benchmark::State& state) {
    Scene& s = *scene();
    if (!ready(state, s))
        return;
    language_interface_init(language_interface_locale_en);
    o_ads_video_stand_in* video = s.rt->create<o_ads_video_stand_in>(0, 0, -10000);
    // The advert is put straight into the middle of its countdown. The runtime is not stepped
    // while timing, so frames_left stays at half and each iteration draws the same picture.
    video->shown = true;
    video->answer_frames_left = 0;
    video->frames_left = ads_countdown_frames / 2;
    // world_frame leaves its GUI pass empty, so the frame is written out here with the advert's
    // GUI event called by hand.
    timed_frames(state, s, [&s, video] {
        engine::Graphics& g = *s.graphics;
        g.frame_begin();
        g.world_begin(s.rt->view, s.rt->port);
        draw_menu_top_and_bottom();
        g.world_end();
        g.gui_begin(view_w, view_h, s.rt->port);
        video->on_draw_gui();
        g.gui_end();
        g.frame_end();
    });
    s.rt->destroy(video);
}
BENCHMARK(BM_MessagesTabFrameUnderAdvert)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
