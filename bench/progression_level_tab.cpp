// The level tab: a frame of a page at rest and a frame of a page turn (two pages), each beside the same
// mesh, sprites and texts drawn by direct engine calls; a star's claim (game_reward_star with its pop-up
// queued and its write) beside one file_set_value of the same 100 KB main save; and reading the level
// progress from that save beside decoding the file. Run with SDL_VIDEODRIVER=offscreen; GPU work is
// waited for outside the timed part.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/gl_scene.h"
#include "bench/save_shape.h"
#include "core/draw/text_mesh.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/startup/startup_globals.h"
#include "engine/gfx/gl.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "progression/level_lists.h"
#include "progression/level_tab.h"
#include "progression/star_rewards.h"
#include "shell/pop_up_window.h"

namespace tolvane {
namespace {

// Lists count from zero, so with three open the last one is list 2, and its page is at rest when
// the scroll is minus two view widths.
constexpr int lists_open = 3;

// The tab stays null if the graphics cannot open, so the code that uses it checks graphics first.
struct Scene : bench::GlScene {
    std::filesystem::path save_dir;
    o_menu_game* tab = nullptr;
};

// Everything is cleared first, so stars from an earlier claim cannot remain. The last level of
// list 2 is left at zero, and that is the star the claim benchmark takes.
void fill_progress() {
    map_of_progress = {};
    map_of_progress[0] = {3, 3, 3, 3, 3, 3};
    map_of_progress[1] = {3, 3, 3, 3, 3, 3};
    map_of_progress[2] = {3, 3, 3, 3, 3, 0};  // 15 stars: the next one completes the list's data
}

// Made once on the first call and never deleted, so no destructor of the scene runs at exit.
Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        sc->save_dir = std::filesystem::temp_directory_path() / ("tolvane_bench_level_tab_" + std::to_string(getpid()));
        std::filesystem::create_directories(sc->save_dir);
        setenv("TOLVANE_SAVE_DIR", sc->save_dir.c_str(), 1);
        // The save is written before the graphics open, so the benchmarks that only read or write
        // it have their file even when there is no GL context.
        file_text_write("chat.kestel_save", bench::make_main_save(100 * 1024).dump());
        if (!sc->open())
            return sc;
        color_init();
        language_prepare_lang_array();
        language_set_by_language_code("en");
        obj_check_and_load(map_of_buffers_text_from_obj, "levels.obj", "vertex_text");
        game_level_progress_init();
        game_level_list_unlock(lists_open);
        game_set_hacked_status(true);
        // This has to follow game_level_progress_init, which sets the progress from the save and
        // would replace these stars.
        fill_progress();
        special_offer_number = 15;  // the offer badge shows with its timer
        selected_level_group = lists_open - 1;
        sc->tab = sc->rt->create<o_menu_game>(0, 0, 0);
        // One frame is stepped here so that the tab's first frame falls outside the measured
        // loops.
        sc->rt->step_frame();
        return sc;
    }();
    return s;
}

// Used between claims, so that pop-ups and falling stars do not pile up and make each later claim
// work among more objects than the one before.
void close_windows(Scene& s) {
    for (o_ui_pop_up_window* window : s.rt->all<o_ui_pop_up_window>())
        s.rt->destroy(window);
    for (o_ui_reward_stars* stars : s.rt->all<o_ui_reward_stars>())
        s.rt->destroy(stars);
    s.rt->step_frame();
}

// Both values are set because a target different from the scroll would leave the tab a distance to
// move, and the page would not stay where the benchmark wants it.
void hold_scroll(Scene& s, double scroll) {
    s.tab->scroll = s.tab->scroll_target = scroll;
}

// Shared by the resting page and the page turn, which differ only in the scroll they pass.
void tab_frames(benchmark::State& state, double scroll) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    hold_scroll(*s, scroll);
    s->rt->step_frame();
    for (auto _ : state) {
        // The scroll is set again before each frame, so any movement made by one frame cannot add
        // up over the iterations. The half-turned page needs this most.
        hold_scroll(*s, scroll);
        s->rt->step_frame();
        state.PauseTiming();
        // Waiting here, with the timer paused, empties the GPU's queue, so the next timed frame
        // does not pay for this one.
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s->graphics->draw_calls_last_frame();
}

void BM_LevelTabPageAtRest(benchmark::State& state) {
    // With three lists this is -2 view widths, which puts the left edge of list 2 at zero.
    tab_frames(state, -(lists_open - 1) * static_cast<double>(view_w));
}
BENCHMARK(BM_LevelTabPageAtRest)->Unit(benchmark::kMicrosecond);

void BM_LevelTabPageTurn(benchmark::State& state) {
    // With three lists this is -1.5 view widths: list 1 starts half a view to the left of the
    // screen and list 2 half a view in, so each shows one half.
    tab_frames(state, -(lists_open - 1.5) * static_cast<double>(view_w));
}
BENCHMARK(BM_LevelTabPageTurn)->Unit(benchmark::kMicrosecond);

// What a page draws, by direct calls: the background text's mesh, six icons with their stars and
// numbers, the caption, the goal, the percent and the offer badge with its label and timer.
void draw_page_directly(engine::Graphics& g, const o_menu_game& tab, int list, double cx, bool last) {
    const engine::SpriteId icon = g.sprite_find("s_ui_game_level");
    const engine::SpriteId star = g.sprite_find("s_ui_game_star");
    g.draw_set_font(g.font_find("f_sf_ui_text_medium_big"));
    g.draw_set_colour(engine::c_black);
    g.draw_set_halign(engine::HAlign::centre);
    g.draw_set_valign(engine::VAlign::middle);
    g.draw_text_ext(cx, 260, language_interface_get_string("%level_list_3_caption%"), -1, view_w - 80);
    for (int slot = 0; slot < 6; ++slot) {
        // The tab's own functions give the places, so the icons land where the tab draws them,
        // provided that its scroll has been set to the same value.
        const double x = tab.icon_x(list, slot);
        const double y = tab.icon_y(slot);
        // Icons more than 70 units beyond either side are left out, stars and number included, so
        // a page in mid-turn draws only the icons near or inside the view.
        if (x < -70 || x > view_w + 70)
            continue;
        // The stars stand 25 units apart, starting 25 left of the icon's centre: three of them lie
        // at x - 25, x and x + 25, and a level without stars draws none.
        const int stars = map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)];
        for (int k = 0; k < stars; ++k)
            g.draw_sprite_ext(star, 0, x - 25 + 25 * k, y - 100, 0.81, 0.81, 0, engine::make_colour_rgb(132, 132, 132), 1);
        g.draw_sprite_ext(icon, 0, x, y, 1, 1, 0, engine::c_white, 1);
        g.draw_set_font(g.font_find("f_sf_ui_text_medium_mid"));
        g.draw_set_colour(engine::make_colour_rgb(60, 60, 60));
        // The numbers run from 13 to 18, those of the third list at six levels a list. The other
        // pages use them too, as they do its caption and goal, since only the cost of drawing
        // counts here.
        g.draw_text_transformed(x - 21, y + 19, std::to_string(13 + slot), 1.2, 1.2, 0);
    }
    g.draw_set_font(g.font_find("f_sf_ui_text_regular_mid"));
    g.draw_set_colour(engine::make_colour_rgb(45, 45, 45));
    g.draw_set_valign(engine::VAlign::bottom);
    g.draw_text_ext(cx, view_h - 200, language_interface_get_string("%level_list_3_goal%"), -1, view_w - 100);
    // Only the last open list shows the percent line, so the pages before it end here.
    if (!last)
        return;
    g.draw_set_font(g.font_find("f_sf_ui_display_medium"));
    g.draw_set_colour(engine::c_black);
    g.draw_set_valign(engine::VAlign::top);
    g.draw_text_transformed(cx, view_h - 180, language_interface_get_string("%net_goal_completed%", {88}), 1, 1, 0);
}

// The calls must keep this nesting: the world and GUI passes lie inside one frame, and the world
// pass ends before the GUI pass begins.
void draw_tab_directly(Scene& s, double scroll) {
    engine::Graphics& g = *s.graphics;
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    g.draw_set_colour(engine::c_white);
    g.draw_rectangle(0, 0, view_w, view_h, false);
    const auto mesh = map_of_buffers_text_from_obj.find("en_2");
    // Without a loaded mesh the background is skipped and the rest of the page is still drawn.
    if (mesh != map_of_buffers_text_from_obj.end() && mesh->second.buffer != engine::no_asset) {
        const engine::ShaderId shader = g.shader_find("glsl_colour");
        g.shader_set(shader);
        g.shader_set_uniform_f(g.shader_get_uniform(shader, "u_vColour"), 0.96f, 0.95f, 0.95f, 1);
        // The push and pop keep the mesh's place and scale from reaching the pages drawn after it,
        // just as the shader reset does for the shader.
        g.transform_push();
        g.transform_translate(view_w - 300, view_h / 2.0 + 50);
        g.transform_scale(170, 170);
        g.vertex_buffer_submit(mesh->second.buffer);
        g.transform_pop();
        g.shader_reset();
    }
    for (int list = 0; list < lists_open; ++list) {
        // At rest the left edges are -2, -1 and 0 view widths, and the strict comparison below
        // leaves only list 2. In mid-turn they are -1.5, -0.5 and 0.5, so lists 1 and 2 are drawn.
        const double left = scroll + list * static_cast<double>(view_w);
        if (left > -view_w && left < view_w)
            draw_page_directly(g, *s.tab, list, left + view_w / 2.0, list == lists_open - 1);
    }
    const engine::SpriteId badge = g.sprite_find("s_ui_game_special_offer");
    // The scaled width is used to keep the badge 5 units from the view's right side: its centre is
    // half a width further in, and the timer's text starts 15 units from its left edge.
    const double w = g.sprite_get_width(badge) * 0.9;
    g.draw_sprite_ext(badge, 0, view_w - 5 - w / 2, 222, 0.9, 0.9, 0, engine::make_colour_rgb(255, 0, 0), 1);
    g.draw_set_font(g.font_find("f_sf_ui_text_medium_mid"));
    g.draw_set_colour(engine::c_white);
    g.draw_set_valign(engine::VAlign::middle);
    g.draw_text(view_w - 15 - w / 2, 225, "60%");
    g.draw_set_font(g.font_find("f_sf_ui_text_regular_small"));
    g.draw_set_colour(engine::c_black);
    g.draw_set_halign(engine::HAlign::left);
    g.draw_text(view_w - 5 - w + 15, 251, "23:59:59");
    g.world_end();
    // Nothing is drawn in the GUI pass; it is opened and closed so that the direct frame has one
    // as well.
    g.gui_begin(view_w, view_h, s.rt->port);
    g.gui_end();
    g.frame_end();
}

void direct_frames(benchmark::State& state, double scroll) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    hold_scroll(*s, scroll);  // the icons' places follow the tab's scroll
    // One untimed frame first, as in tab_frames, so that both sides of the comparison start after
    // a frame of the same kind.
    draw_tab_directly(*s, scroll);
    for (auto _ : state) {
        draw_tab_directly(*s, scroll);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s->graphics->draw_calls_last_frame();
}

void BM_LevelTabPageDrawnDirectly(benchmark::State& state) {
    direct_frames(state, -(lists_open - 1) * static_cast<double>(view_w));
}
BENCHMARK(BM_LevelTabPageDrawnDirectly)->Unit(benchmark::kMicrosecond);

void BM_LevelTabTurnDrawnDirectly(benchmark::State& state) {
    direct_frames(state, -(lists_open - 1.5) * static_cast<double>(view_w));
}
BENCHMARK(BM_LevelTabTurnDrawnDirectly)->Unit(benchmark::kMicrosecond);

// The 16th star of the last list: its write, the coins, the falling stars and the collect-all-data
// pop-up queued.
void BM_LevelTabClaim(benchmark::State& state) {
    Scene* s = scene();
    if (!s->graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    hold_scroll(*s, -(lists_open - 1) * static_cast<double>(view_w));
    for (auto _ : state) {
        // List 2, slot 5, one star: the list goes from 15 stars to 16.
        game_reward_star(lists_open - 1, 5, 1);
        state.PauseTiming();
        close_windows(*s);
        // Putting the progress back to 15 stars makes the next iteration claim the same star from
        // the same state. Without it only the first claim would cross from 15 to 16.
        fill_progress();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelTabClaim)->Unit(benchmark::kMicrosecond);

void BM_FloorOneWriteOfTheMainSave(benchmark::State& state) {
    scene();
    // The written value is 3 minus the last one, so it goes 1, 2, 1, 2 and each write changes the
    // save.
    double player = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(file_set_value("chat.kestel_save", "current_player", player = 3 - player));
    // An odd number of iterations ends on 1, so the value is set back to 2 for the benchmarks that
    // share this save.
    file_set_value("chat.kestel_save", "current_player", 2);
}
BENCHMARK(BM_FloorOneWriteOfTheMainSave)->Unit(benchmark::kMicrosecond);

void BM_LevelProgressInit(benchmark::State& state) {
    scene();
    for (auto _ : state) {
        game_level_progress_init();
        benchmark::DoNotOptimize(map_of_progress);
    }
    // The loop has replaced the scene's progress with what the save holds, so the open lists and
    // the stars are set up again for whatever runs next.
    game_level_list_unlock(lists_open);
    fill_progress();
}
BENCHMARK(BM_LevelProgressInit)->Unit(benchmark::kMicrosecond);

void BM_FloorDecodeTheMainSave(benchmark::State& state) {
    // The scene is needed here only because making it writes the save that the loop decodes.
    scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(json_decode_to_database("chat.kestel_save"));
}
BENCHMARK(BM_FloorDecodeTheMainSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
