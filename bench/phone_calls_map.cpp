// The phone's screens and the story map, each beside a floor measured in the same run:
// - a frame of the calls tab with a number typed, against its discs, texts and icon drawn directly;
// - a frame of the outgoing-call screen with its keypad, against the same draws made directly;
// - map_action_controller for a bubble of another chat, against a bare function comparing the open
//   tab's name; and for an id of the open chat that triggers nothing on the copy centre's map, against a
//   bare loop over its groups comparing reals;
// - the panel's frame on the cemetery during a pair of moves, against the picture and two markers drawn
//   directly;
// - map_system_init restoring " map_advocate_office" at its last index, against map_entity_init alone.
// Run with SDL_VIDEODRIVER=offscreen and TOLVANE_DATA_DIR at the game's data (scripts/bench does both);
// GPU work is waited for outside the timed part.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/phone_scene.h"
#include "core/clock/time_controller.h"
#include "core/file_store.h"
#include "core/palette/palette.h"
#include "engine/audio/audio.h"
#include "engine/gfx/gl.h"
#include "engine/platform/network.h"
#include "engine/runtime/clock.h"
#include "localisation/language_interface.h"
#include "messenger/chat_screen.h"
#include "narrative/dialogue_controller.h"
#include "phone/calls_tab.h"
#include "phone/outgoing_call.h"
#include "phone/phone_controls.h"
#include "phone/story_map.h"
#include "shell/story_map_panel.h"

namespace tolvane {
namespace {

// What the benchmarks here share. The phone belongs to phone_scene(); without a GL context its
// runtime is null as well as its graphics, and audio and dc stay empty, so ready() has to pass
// before anything but the phone pointer is used.
struct Scene {
    bench::PhoneScene* phone = nullptr;
    std::unique_ptr<engine::Audio> audio;
    o_dialogue_controller* dc = nullptr;
    std::filesystem::path save_dir;
};

// Builds the scene at the first call and returns the same one afterwards. The save folder, the
// simulated network and the fixed clock are set up before phone_scene(), because that call creates
// the runtime.
Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        // The process id keeps two runs at the same time out of each other's saves.
        sc->save_dir = std::filesystem::temp_directory_path() / ("tolvane_bench_phone_" + std::to_string(getpid()));
        std::filesystem::create_directories(sc->save_dir);
        setenv("TOLVANE_SAVE_DIR", sc->save_dir.c_str(), 1);
        std::ofstream(sc->save_dir / "chat.kestel_save")
            << R"({"current_player":2,"plot":[{"tab":"Vudi_Vuve","track":3,"messages":[]}]})";
        engine::network_simulate(engine::NetworkSimulation::online);
        engine::clock_set_fixed(46000.5);
        sc->phone = bench::phone_scene();
        // Leaves before anything touches the runtime, which phone_scene() does not create when the
        // window fails to open.
        if (!sc->phone->graphics)
            return sc;
        engine::AudioOptions options;
        options.silent = true;
        sc->audio = std::make_unique<engine::Audio>(options);
        sc->audio->attach(*sc->phone->rt);
        sc->dc = sc->phone->rt->create<o_dialogue_controller>(0, 0, 0);
        if (auto* clock = sc->phone->rt->first<o_time_controller>())
            clock->control_time = engine::clock_device_datetime();
        sc->phone->rt->step_frame();
        return sc;
    }();
    return s;
}

// Marks the benchmark as skipped when there is no graphics layer. The caller must return on false:
// its next lines use the runtime, which is null in that case.
bool ready(benchmark::State& state, Scene* s) {
    if (!s->phone->graphics) {
        state.SkipWithError("no GL context");
        return false;
    }
    return true;
}

// Runs `draw` inside a bare frame of the window, as the runtime's frame would.
template <typename Draw>
void direct_frames(benchmark::State& state, Scene& s, Draw draw) {
    engine::Graphics& g = *s.phone->graphics;
    const auto one = [&] {
        g.frame_begin();
        g.world_begin(s.phone->rt->view, s.phone->rt->port);
        draw(g);
        g.world_end();
        g.gui_begin(view_w, view_h, s.phone->rt->port);
        g.gui_end();
        g.frame_end();
    };
    // One untimed frame, so that work done only on a first drawing stays out of the figures.
    one();
    for (auto _ : state) {
        one();
        state.PauseTiming();
        // Without this wait, unfinished GPU work could pile up and a later timed frame would pay
        // for it.
        glFinish();
        state.ResumeTiming();
    }
    // Taken from the last frame alone, so it stands for the run only while every frame draws the
    // same things.
    state.counters["draw_calls"] = g.draw_calls_last_frame();
}

// One instance's own step and drawing inside a bare frame, so that nothing else the runtime holds is
// counted.
void instance_frames(benchmark::State& state, Scene& s, engine::Instance& inst) {
    direct_frames(state, s, [&](engine::Graphics&) {
        // The instance is looked up by id on every frame, so that lookup is part of the measured
        // time. It has to stay alive until the loop ends; the callers destroy it afterwards.
        s.phone->rt->with_instance(inst.id(), [](engine::Instance& self) {
            self.on_step();
            self.on_draw();
        });
    });
}

// ---- the calls tab -------------------------------------------------------------------------------

void BM_CallsTabFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    auto* tab = s->phone->rt->create<o_menu_calls>(0, 0, 0);
    // Typing the number and setting the alpha by hand puts the tab in its full state from the
    // first frame, with no frames spent getting there.
    tab->dialed_number = "103094";
    tab->delete_button_alpha = 1;
    instance_frames(state, *s, *tab);
    s->phone->rt->destroy(tab);
    // A frame has to pass for the destroyed tab to be freed, so that it does not linger into the
    // next benchmark.
    s->phone->rt->step_frame();
}
BENCHMARK(BM_CallsTabFrame)->Unit(benchmark::kMicrosecond);

void BM_CallsTabDrawnDirectly(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    // The tab's places, read from a tab made once; the frame draws without it.
    auto* tab = s->phone->rt->create<o_menu_calls>(0, 0, 0);
    // The positions are read after one frame of the new tab.
    s->phone->rt->step_frame();
    double keys[phone_key_count][2];
    for (int k = 0; k < phone_key_count; ++k)
        keys[k][0] = tab->key_x(k), keys[k][1] = tab->key_y(k);
    const double call_x = tab->call_button_x(), call_y = tab->call_button_y();
    const double del_x = tab->delete_button_x(), del_y = tab->delete_button_y();
    // Copied, like the positions above, because the tab is destroyed before the frames that use
    // them.
    const phone_keys labels = tab->list_of_buttons;
    s->phone->rt->destroy(tab);
    s->phone->rt->step_frame();
    const double header = phone_header_height();
    // Worked out once here, so the floor holds drawing and not layout.
    direct_frames(state, *s, [&](engine::Graphics& g) {
        g.draw_set_alpha(1);
        g.draw_set_colour(color_current(color_chat_bg));
        g.draw_rectangle(0, 0, view_w, view_h, false);
        // The same digits as in BM_CallsTabFrame, so both sides draw the same amount of text.
        phone_draw_text(phone_font_display, view_w / 2.0, header + 50, "103094", 1,
                        color_current(color_chat_room_caption), 1);
        phone_draw_sprite("s_ui_calls_delete_button", del_x, del_y, 1, color_current(color_chat_info_description), 1);
        for (int k = 0; k < phone_key_count; ++k)
            phone_draw_text(phone_font_display_thin, keys[k][0], keys[k][1], labels[static_cast<std::size_t>(k)].label,
                            1, color_current(color_chat_room_caption), 1);
        phone_draw_disc(call_x, call_y, 0.95, color_current(color_shop_product_description), 1);
        phone_draw_icon(4, call_x, call_y, 1, engine::c_white, 1);
    });
}
BENCHMARK(BM_CallsTabDrawnDirectly)->Unit(benchmark::kMicrosecond);

// ---- the outgoing call with its keypad -----------------------------------------------------------

void BM_OutgoingKeypadFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    o_ui_outcoming_call* call = calls_new_outcoming_call("555");
    // Alpha and state are set directly, so that the timed frames show the opaque keypad without
    // any lead-in.
    call->alpha = 1;
    call->ui_state = 1;
    instance_frames(state, *s, *call);
    s->phone->rt->destroy(call);
    s->phone->rt->step_frame();
}
BENCHMARK(BM_OutgoingKeypadFrame)->Unit(benchmark::kMicrosecond);

void BM_OutgoingKeypadDrawnDirectly(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    o_ui_outcoming_call* call = calls_new_outcoming_call("555");
    s->phone->rt->step_frame();
    double keys[phone_key_count][2];
    for (int k = 0; k < phone_key_count; ++k)
        keys[k][0] = call->key_x(k), keys[k][1] = call->key_y(k);
    // The keys and the places must be taken before the call is destroyed below.
    const phone_keys pad = call->list_of_tone_buttons;
    const PhoneRect hide = call->hide_box();
    const double hang_x = call->button_x(o_ui_outcoming_call::button_hang_up);
    const double hang_y = call->button_y(o_ui_outcoming_call::button_hang_up) - 5;
    s->phone->rt->destroy(call);
    s->phone->rt->step_frame();
    const double header = phone_header_height();
    // Both texts are fetched before the loop, which keeps the language lookup out of the floor.
    const std::string calling = language_interface_get_string("%calls_calling%");
    const std::string hide_text = language_interface_get_string("%calls_hide%");
    const engine::Colour grey = engine::make_colour_rgb(135, 135, 135);
    direct_frames(state, *s, [&](engine::Graphics& g) {
        g.draw_set_alpha(0.9);
        g.draw_set_colour(engine::c_black);
        g.draw_rectangle(0, 0, view_w, view_h, false);
        phone_draw_text(phone_font_display_thin, view_w / 2.0, header + 50, "555", 1, engine::c_white, 1);
        phone_draw_text(phone_font_label, view_w / 2.0, header + 130, calling, 0.9, engine::c_white, 1);
        for (int k = 0; k < phone_key_count; ++k) {
            const phone_key& key = pad[static_cast<std::size_t>(k)];
            phone_draw_disc(keys[k][0], keys[k][1], 0.95, engine::c_black, 1);
            phone_draw_text(phone_font_display, keys[k][0], keys[k][1] - 5, key.label, 1, engine::c_white, 1);
            // A key without letters gets one text instead of two, so the number of draws follows
            // the keypad's own table.
            if (!key.letters.empty())
                phone_draw_text(phone_font_label, keys[k][0], keys[k][1] + 20, key.letters, 0.6, grey, 1);
        }
        phone_draw_text(phone_font_label, hide.x + hide.w / 2, hide.y + hide.h / 2, hide_text, 1, engine::c_white, 1);
        phone_draw_disc(hang_x, hang_y, 0.95, engine::c_black, 1);
        phone_draw_icon(0, hang_x, hang_y, 1, engine::c_white, 1);
    });
}
BENCHMARK(BM_OutgoingKeypadDrawnDirectly)->Unit(benchmark::kMicrosecond);

// ---- map triggers --------------------------------------------------------------------------------

o_chat_message_list* open_chat(Scene& s, const std::string& tab) {
    auto* list = s.phone->rt->first<o_chat_message_list>();
    if (!list)
        list = s.phone->rt->create<o_chat_message_list>(0, 0, 0);
    list->current_tab_name = tab;
    return list;
}

// Clears the entities of whatever map an earlier benchmark opened, then names the new map and
// loads it. Benchmarks can therefore run in any order or be filtered.
void open_map(Scene& s, const std::string& name) {
    map_entity_clear();
    s.dc->map.current_map = name;
    map_entity_init(name);
}

void BM_MapTriggerFromAnotherChat(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    open_chat(*s, story_map_chat);
    open_map(*s, "map_1_copy_center");
    double id = 12.01;
    // The id moves on by 0.001 each time (12.01, 12.011, 12.012), so successive calls never ask
    // about the same one.
    for (auto _ : state) {
        map_action_controller("general_chat", id);
        id += 1e-3;
    }
}
BENCHMARK(BM_MapTriggerFromAnotherChat);

// The floor: the one comparison such a bubble needs.
__attribute__((noinline)) bool bare_tab_check(const std::string& tab) {
    const o_chat_message_list* list = engine::runtime().first<o_chat_message_list>();
    return list && list->current_tab_name == tab && tab == story_map_chat;
}

void BM_FloorCompareTheOpenTab(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    open_chat(*s, story_map_chat);
    // Built once, so that making the string is not timed.
    const std::string other = "general_chat";
    for (auto _ : state)
        benchmark::DoNotOptimize(bare_tab_check(other));
}
BENCHMARK(BM_FloorCompareTheOpenTab);

void BM_MapTriggerThatMatchesNothing(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    open_chat(*s, story_map_chat);
    open_map(*s, "map_1_copy_center");
    state.counters["groups"] = static_cast<double>(s->dc->map.list_of_registered_actions.size());
    for (auto _ : state)
        map_action_controller(story_map_chat, 1.5);
    // The figure means something only if the id matched no group. A queued action shows that one
    // did, and the result is then reported as an error instead of a time.
    if (!s->dc->map.list_of_actions.empty())
        state.SkipWithError("the id queued a group");
}
BENCHMARK(BM_MapTriggerThatMatchesNothing);

// Counts matches and does not stop at the first, so each call walks all n triggers. Reals are
// compared within 1e-5: against 1.5, a trigger of 1.500001 matches and one of 1.5001 does not.
__attribute__((noinline)) int bare_group_loop(const double* triggers, std::size_t n, double id) {
    int found = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (std::abs(triggers[i] - id) < 1e-5)
            ++found;
    return found;
}

void BM_FloorLoopOverTheGroups(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    open_map(*s, "map_1_copy_center");
    std::vector<double> triggers;
    // The trigger is the third element of a group's first action. Groups without a number there
    // are left out, so "groups" can be lower here than in BM_MapTriggerThatMatchesNothing. Copying
    // them to a plain vector beforehand leaves only the comparisons in the timed loop.
    for (const Value& group : s->dc->map.list_of_registered_actions)
        if (group.is_array() && !group.empty() && group[0].is_array() && group[0].size() > 2 && group[0][2].is_number())
            triggers.push_back(group[0][2].get<double>());
    state.counters["groups"] = static_cast<double>(triggers.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(bare_group_loop(triggers.data(), triggers.size(), 1.5));
}
BENCHMARK(BM_FloorLoopOverTheGroups);

// ---- the panel during two moves ------------------------------------------------------------------

// The first registered group of the map with two moves, or -1.
int group_of_two_moves(Scene& s) {
    const Value& groups = s.dc->map.list_of_registered_actions;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        int moves = 0;
        for (const Value& action : groups[i])
            if (action.is_array() && action.size() > 1 && action[1].is_array() && !action[1].empty() &&
                action[1][0] == 1)
                ++moves;
        if (moves == 2)
            return static_cast<int>(i);
    }
    return -1;
}

void BM_MapPanelDuringTwoMoves(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    open_chat(*s, story_map_chat);
    open_map(*s, "map_cemetary_3");
    const int group = group_of_two_moves(*s);
    o_ui_map* panel = ui_map_show("map_cemetary_3");
    // Both are needed: -1 is not a group to start, and the panel is used as a pointer from here
    // on.
    if (group < 0 || !panel) {
        state.SkipWithError("no pair of moves on the cemetery, or no panel");
        return;
    }
    for (int i = 0; i < 40; ++i)
        s->phone->rt->step_frame();  // rolled down
    engine::Graphics& g = *s->phone->graphics;
    // Starts the pair of moves afresh. The queue and the current action are emptied first, so that
    // the group queued next is the only one there and its first action is the one fetched.
    const auto restart = [&] {
        s->dc->map.list_of_actions = Value::array();
        s->dc->map.current_action = undefined;
        map_entity_action(group);
        map_entity_action_get_current();
    };
    restart();
    int frame = 0;
    for (auto _ : state) {
        g.frame_begin();
        g.world_begin(s->phone->rt->view, s->phone->rt->port);
        // The moves advance before the panel draws, so each frame shows new positions. The
        // runtime's own frame is not run here, which leaves other instances out of the figure.
        map_entity_action_step();
        panel->draw_panel();
        g.world_end();
        g.gui_begin(view_w, view_h, s->phone->rt->port);
        g.gui_end();
        g.frame_end();
        state.PauseTiming();
        glFinish();
        // Restarts on every 300th frame, or earlier once no action is current, so that the timed
        // frames keep having moves to show. The increment comes first in the condition and so
        // happens on every pass. It all runs while timing is paused.
        if (++frame % 300 == 0 || is_undefined(s->dc->map.current_action))
            restart();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = g.draw_calls_last_frame();
    s->phone->rt->destroy(panel);
    s->phone->rt->step_frame();
}
BENCHMARK(BM_MapPanelDuringTwoMoves)->Unit(benchmark::kMicrosecond);

void BM_MapPictureAndTwoMarkersDrawnDirectly(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    engine::Graphics& g = *s->phone->graphics;
    const Value& cemetery = map_tables()["maps"]["map_cemetary_3"];
    const engine::SpriteId picture = g.sprite_find(cemetery.is_object() ? cemetery.value("picture", "") : "");
    const engine::SpriteId marker = g.sprite_find(story_map_default_entity_sprite);
    // Fits the picture to the width of the view: one twice as wide is drawn at 0.5. The lower
    // bound of 1 prevents a division by zero if the width is reported as 0.
    const double scale = view_w / std::max(1.0, static_cast<double>(g.sprite_get_width(picture)));
    double t = 0;
    direct_frames(state, *s, [&](engine::Graphics& gr) {
        // Moves the markers a hundredth of their way per frame and wraps at 1. At t = 0.5 they
        // stand at x = 400 and x = 750. As t lives outside the lambda, it carries over between
        // frames.
        t = std::fmod(t + 0.01, 1.0);
        // The push and pop confine the offset and scale to these three sprites; otherwise they
        // would add up from frame to frame.
        gr.transform_push();
        gr.transform_translate(0, 142);
        gr.transform_scale(scale, scale);
        gr.draw_sprite_ext(picture, 0, 0, 0, 1, 1, 0, engine::c_white, 1);
        gr.draw_sprite_ext(marker, 0, 200 + 400 * t, 300, 0.3, 0.3, 0, engine::c_white, 1);
        gr.draw_sprite_ext(marker, 0, 900 - 300 * t, 500, 0.3, 0.3, 45, engine::c_white, 1);
        gr.transform_pop();
    });
}
BENCHMARK(BM_MapPictureAndTwoMarkersDrawnDirectly)->Unit(benchmark::kMicrosecond);

// ---- restoring a map -----------------------------------------------------------------------------

void BM_MapSystemInitAtTheLastIndex(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    // The leading space is part of the map's name. BM_MapEntityInitAlone uses the same spelling,
    // and the two figures compare only while both load the same map.
    const std::string name = " map_advocate_office";
    open_map(*s, name);
    // The map is opened once beforehand just to learn how many groups it has. Indices start at 0,
    // so with 12 groups the saved index is 11 and the counter shows 12.
    const double last = static_cast<double>(s->dc->map.list_of_registered_actions.size()) - 1;
    // Saved once, outside the loop, so the timed part holds the restoring and not this write.
    save_set_value("map", Value::object({{"opened_map", name}, {"finished_action_index", last}}));
    state.counters["groups"] = last + 1;
    for (auto _ : state)
        map_system_init();
}
BENCHMARK(BM_MapSystemInitAtTheLastIndex)->Unit(benchmark::kMicrosecond);

void BM_MapEntityInitAlone(benchmark::State& state) {
    Scene* s = scene();
    if (!ready(state, s))
        return;
    for (auto _ : state) {
        // Clearing is timed too, and has to happen on each pass so that every load starts without
        // the entities of the one before.
        map_entity_clear();
        map_entity_init(" map_advocate_office");
    }
}
BENCHMARK(BM_MapEntityInitAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
