/*
 * Builds one table of replaceable callbacks, filled with calls into the shell, messenger and
 * narrative code, and hands out a reference to it. The table is made at the first request and
 * kept, so a slot assigned through the reference stays in force until a reset. A slot left unset
 * is an empty std::function, which throws when called, so callers must test it first.
 */
#include "core/startup/screen_neighbours.h"

#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/navigation.h"
#include "shell/shell.h"

namespace tolvane {

namespace {

// The slots whose owners have landed call them; the rest stay empty until theirs do.
ScreenNeighbours defaults() {
    ScreenNeighbours n;
    n.menu_login_create = [](double depth) -> engine::Instance* {
        return engine::runtime().create<o_menu_login>(0, 0, depth);
    };
    n.ui_credits_open_end_game = [] {
        auto* credits = engine::runtime().create<o_ui_credits>(0, 0, -999);
        credits->is_end_game = true;
        // The tween waits 5 and then runs for 4, so image_yscale reaches 1 at 9 after the start.
        engine::tween(*credits).to("image_yscale", 1).over(4).ease(engine::Ease::out_quad).after(5).start();
        credits->music_id = engine::audio().sound_play("music_am_piano", 10, false);
    };
    n.menu_go_to = [](int tab) { menu_go_to(tab); };
    n.chat_current_player_get = [] { return chat_current_player_get(); };
    n.photo_viewer_is_showing_video = [] {
        const auto* viewer = engine::runtime().first<o_ui_photo_controller>();
        return viewer && viewer->is_showed && viewer->is_video;
    };
    n.chat_set_pending_chat = [](const std::string& tab, double id, double delay) {
        chat_set_pending_chat(tab, id, delay);
    };
    n.chat_answers_is_wait_answer = [] {
        const o_chat_answers* answers = chat_answers();
        return engine::runtime().exists_kind<o_dialogue_controller>() && answers && answers->is_wait_answer;
    };
    n.chat_answers_first_answer = []() -> std::optional<plot_node> {
        const o_chat_answers* answers = chat_answers();
        const o_chat_message_list* list = chat_message_list();
        if (!answers || !list || answers->list_of_answers.empty() ||
            !answers->list_of_answers[0].db_message_index)
            return std::nullopt;
        plot_node answer = *answers->list_of_answers[0].db_message_index;
        // The tab name is set on a copy, so the panel's own answer keeps its value.
        answer.tab_name = list->current_tab_name;
        return answer;
    };
    n.chat_room_set_track = [](const std::string& tab, double track) { chat_room_set_track(tab, track); };
    n.go_to_login = [](int owner) { go_to_login(owner); };
    return n;
}

ScreenNeighbours& slot() {
    static ScreenNeighbours neighbours = defaults();
    return neighbours;
}

}  // namespace

ScreenNeighbours& screen_neighbours() {
    return slot();
}
void screen_neighbours_reset() {
    // Assigning into the same object keeps references handed out earlier valid, and also empties
    // the slots that have no default.
    slot() = defaults();
}

}  // namespace tolvane
