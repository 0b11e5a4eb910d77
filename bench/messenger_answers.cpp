// The answer panel's frame: two cards, a sent card in flight and the panel's background, stepped and
// painted by the panel in one runtime frame; beside it the engine drawing the same three rounded
// cards and texts straight from places worked out beforehand. Then the frame of an open chat with
// its panel against the same chat with the panel hidden. Run with SDL_VIDEODRIVER=offscreen; GPU work
// is waited for outside the timed part.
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

Scene* scene() {
    return phone_scene();
}

// Makes a record through the messenger's own conversion, so its sizes are those a real message
// gets. A source that gives no record yields a default one instead of stopping the benchmark.
chat_message_record built(const std::string& character, const std::string& text, double id) {
    chat_message_source source;
    source.text = text;
    source.id = id;
    source.actor_name = character;
    std::optional<chat_message_record> r = message_convert_to_chat_message(source, 1, 0);
    if (r)
        r->y = 0;
    return r.value_or(chat_message_record{});
}

const char* const answers[] = {"It's two in the morning, Rich.", "Are you checking on me now?"};

// An open chat whose panel holds two risen cards and a card flying for ever between panel and feed.
o_chat_message_list* open_chat_with_panel(Scene& s, bool with_feed) {
    auto* list = s.rt->create<o_chat_message_list>(0, 0, -1);
    list->current_tab_name = "Sara_Richard";
    if (with_feed)
        for (int i = 0; i < 12; ++i)
            nrs_chat_push_message(
                built(i % 3 == 2 ? "Player" : "Richard", "I drove past your building.", i + 1));
    // The borders come after the messages are pushed and before the scroll is set from them.
    // Setting scroll and scroll_draw to the same value leaves no distance between them to be
    // scrolled during the timed frames.
    chat_calc_border();
    list->scroll = list->scroll_draw = list->bottom_border_begin;
    o_chat_answers* p = chat_answers();
    p->is_wait_answer = true;
    p->list_of_answers = {built("Player", answers[0], 44), built("Player", answers[1], 45)};
    auto* f = s.rt->create<o_chat_player_sended_message>(0, 0, -1);
    f->message = built("Player", "You up?", 43);
    f->width = f->message.width;
    f->height = f->message.height;
    f->flight_y = p->list_height;
    // The card rises 200 from the panel's top in 0.4 and starts again without end, so it is still
    // in flight however many iterations the benchmark library picks.
    f->move_tween = engine::tween(*f)
                        .to(&o_chat_player_sended_message::flight_y, p->list_height - 200)
                        .over(0.4)
                        .repeat(engine::tween_forever)
                        .start();
    return list;
}

// Times step_frame() alone. The wait for the GPU stands in the paused part; without it, drawing
// queued by earlier frames could hold up a later step and be counted as its cost.
void run_frames(Scene& s, benchmark::State& state) {
    s.rt->step_frame();  // glyphs into the atlas before timing
    for (auto _ : state) {
        s.rt->step_frame();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
}

// Takes away what open_chat_with_panel made. The runtime is shared by the benchmarks of this
// program, so a chat left behind would add to the next one's frame; the closing step lets the
// destroys be worked through outside any timing.
void close_chat(Scene& s) {
    for (o_chat_player_sended_message* f : s.rt->all<o_chat_player_sended_message>())
        s.rt->destroy(f);
    s.rt->destroy(chat_message_list());
    s.rt->step_frame();
}

void BM_AnswerPanelFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    o_chat_message_list* list = open_chat_with_panel(s, false);
    // The list is hidden and not destroyed, as the panel and the card in flight are the things to
    // be measured beside it.
    list->visible = false;  // the panel alone
    run_frames(s, state);
    close_chat(s);
}
BENCHMARK(BM_AnswerPanelFrame)->Unit(benchmark::kMicrosecond);

// The same cards painted from places worked out beforehand.
struct Prepared {
    double x, y, w, h;
    std::string text;
};

// Does no layout: the places and sizes are given, and just colours and text are looked up while
// drawing. The background reaches from top to the lower edge of the view.
struct PreparedPainter : engine::Instance {
    std::vector<Prepared> items;
    double top = 0;
    engine::FontId font = engine::no_asset;
    void on_draw() override {
        engine::Graphics& g = *engine::Graphics::find();
        g.draw_set_colour(color_current(color_chat_bottom_bg));
        g.draw_rectangle(0, top, view_w, view_h, false);
        g.draw_set_font(font);
        for (const Prepared& p : items) {
            g.draw_set_colour(color_current(color_chat_choose_answer_bg));
            g.draw_roundrect(p.x, p.y, p.x + p.w, p.y + p.h, 75, false);
            g.draw_set_colour(color_current(color_chat_choose_answer_text));
            // The text starts 24 in from the left and wraps at the width less 24 on both sides: a
            // card 300 wide leaves 252.
            g.draw_text_ext(p.x + 24, p.y + 17, p.text, -1, p.w - 48);
        }
    }
};

void BM_PreparedCardsFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    o_chat_message_list* list = open_chat_with_panel(s, false);
    // The panel gets two frames to lay out its cards before their places are copied. answer_width
    // and answer_height are optionals read below without a test, so they must be filled by then.
    s.rt->step_frame();
    s.rt->step_frame();
    const o_chat_answers& p = *chat_answers();
    auto* painter = s.rt->create<PreparedPainter>(0, 0, 0);
    painter->font = chat_font_message();
    painter->top = p.list_height;
    for (const chat_message_record& r : p.list_of_answers)
        painter->items.push_back({r.x.value_or(0), chat_answers_calc_y(p.list_height, *r.answer_height),
                                  *r.answer_width, *r.answer_height, r.text});
    const o_chat_player_sended_message* f = s.rt->first<o_chat_player_sended_message>();
    // The flying card is copied at the height it has reached and stays there, so this benchmark
    // paints three cards but advances no tween for them.
    painter->items.push_back({p.scroll_initial, f->flight_y, f->width, f->height, f->text});
    (void)list;
    // The items hold copies, so the chat can go before timing starts; p and f must not be used
    // after this call.
    close_chat(s);
    run_frames(s, state);
    s.rt->destroy(painter);
    s.rt->step_frame();
}
BENCHMARK(BM_PreparedCardsFrame)->Unit(benchmark::kMicrosecond);

void BM_ChatWithPanelFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    // With the feed there are twelve messages: i = 2, 5, 8 and 11 come from the player, the other
    // eight from Richard.
    open_chat_with_panel(s, true);
    run_frames(s, state);
    close_chat(s);
}
BENCHMARK(BM_ChatWithPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_ChatAloneFrame(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    open_chat_with_panel(s, true);
    // The panel stays in the runtime and is just not drawn, while the flying card is removed. The
    // difference from BM_ChatWithPanelFrame is therefore the panel's drawing and the card
    // together, not the panel's whole cost.
    chat_answers()->visible = false;
    for (o_chat_player_sended_message* f : s.rt->all<o_chat_player_sended_message>())
        s.rt->destroy(f);
    run_frames(s, state);
    close_chat(s);
}
BENCHMARK(BM_ChatAloneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
