// The open chat's frame: a band full of mixed bubbles (both senders' texts, a photo, a system line)
// over a flashback band, laid out and painted by the chat screen in one runtime frame; beside it the
// engine drawing the same texts and rounded rectangles from a list prepared beforehand, without
// layout. Run with SDL_VIDEODRIVER=offscreen; GPU work is waited for outside the timed part.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/phone_scene.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language.h"
#include "messenger/messenger.h"

namespace tolvane {
namespace {

using bench::phone_scene;
using bench::port_h;
using bench::port_w;
using Scene = bench::PhoneScene;

const char* const lines[] = {
    "You up?",
    "I drove past your building. Your light was on",
    "I fell asleep with the lamp on, nothing more",
    "Did you see who was on the ramp at pier 9 last night, around one?",
    "No. Why do you ask?",
    "Because somebody saw your car there, and I would rather hear it from you",
};

Scene* scene() {
    return phone_scene();
}

chat_message_record built(const std::string& character, const std::string& text, double id,
                          bool memory = false) {
    chat_message_source source;
    source.text = text;
    source.id = id;
    source.actor_name = character;
    source.is_memory = memory;
    return message_convert_to_chat_message(source, 1, 0).value_or(chat_message_record{});
}

// A feed of 24 messages ending in a flashback group, resting at its bottom.
void open_chat(Scene& s) {
    auto* list = s.rt->create<o_chat_message_list>(0, 0, -1);
    list->current_tab_name = "Bot";
    double id = 1;
    for (int i = 0; i < 20; ++i) {
        const char* character = i % 3 == 2 ? "Player" : "Richard";
        nrs_chat_push_message(built(character, lines[i % 6], id++));
    }
    nrs_chat_push_message(built("Richard", "PHOTO:photo_forest", id++));
    nrs_chat_push_message(built("Richard", "GROUP:Richard added Sarah to Harbor Watch", id++));
    nrs_chat_push_message(built("Player", lines[1], id++));
    nrs_chat_push_message(built("Bot", "Note saved. The keeper saw a car on the ramp at one", id++, true));
    chat_calc_border();
    list->scroll = list->scroll_draw = list->bottom_border_begin;
}

void BM_OpenChatFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    open_chat(s);
    s.rt->step_frame();  // glyphs into the atlas, canvas made, before timing
    for (auto _ : state) {
        s.rt->step_frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
    s.rt->destroy(chat_message_list());
    s.rt->step_frame();
}
BENCHMARK(BM_OpenChatFrame)->Unit(benchmark::kMillisecond);

// What the painting comes to once laid out: each bubble's rounded rectangle and text at a place
// worked out beforehand, and the band, drawn straight through the engine in a frame of the runtime.
struct Prepared {
    double x, y, w, h;
    bool filled;
    std::string text;
};

struct PreparedPainter : engine::Instance {
    std::vector<Prepared> items;
    engine::FontId font = engine::no_asset;
    void on_draw() override {
        engine::Graphics& g = *engine::Graphics::find();
        g.draw_set_colour(color_current(color_chat_bg));
        g.draw_rectangle(0, 0, view_w, view_h, false);
        g.draw_set_colour(color_current(color_chat_memory_bg));
        g.draw_rectangle(0, 700, view_w, view_h, false);
        g.draw_set_font(font);
        for (const Prepared& p : items) {
            g.draw_set_colour(color_current(color_chat_msg_bg_bot));
            g.draw_roundrect(p.x, p.y, p.x + p.w, p.y + p.h, 75, !p.filled);
            g.draw_set_colour(color_current(color_chat_msg_text_bot));
            g.draw_text_ext(p.x + 24, p.y + 17, p.text, -1, 360);
        }
    }
};

void BM_PreparedListFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    // The same messages, laid out once by the chat screen, then handed over as plain places.
    open_chat(s);
    o_chat_message_list* list = chat_message_list();
    auto* painter = s.rt->create<PreparedPainter>(0, 0, 0);
    painter->font = chat_font_message();
    double y = list->scroll_draw;
    for (o_chat_message* m : nrs_messages()) {
        if (y + m->height > list->bar_height && y < list->list_height)
            painter->items.push_back({m->character == "Player" ? view_w - m->width - 25 : 100, y, m->width,
                                      m->height, m->character == "Player", m->text});
        y += m->height + 14;
    }
    s.rt->destroy(list);
    s.rt->step_frame();
    for (auto _ : state) {
        s.rt->step_frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
    s.rt->destroy(painter);
    s.rt->step_frame();
}
BENCHMARK(BM_PreparedListFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
