/*
 * Runs the debug shortcuts and the SKIP button, and holds the helpers that move the story or give
 * save data as text. Each step copies the debug flag into visibility, shows the button only while
 * the answer panel waits, then handles keys and the click. A click takes the panel's first answer
 * and walks the plot graph from it to the next topic start. Both the jump and the skip end by
 * setting a pending chat, and neither does so when its target can't be found.
 */
#include "game/debug/debug_object.h"

#include <SDL_keycode.h>

#include <set>
#include <string>
#include <utility>

#include "core/draw/ui_button.h"
#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/story_names.h"
#include "core/view/adaptive_view.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/navigation.h"
#include "narrative/plot_graph.h"
#include "progression/shop.h"
#include "shell/shell.h"

namespace tolvane {

namespace {

bool key_pressed(int key) {
    return engine::input().key_pressed(key);
}

bool ctrl_held() {
    return engine::input().key_held(SDLK_LCTRL) || engine::input().key_held(SDLK_RCTRL);
}

// The dialogue controller exists and the answer panel waits for an answer.
bool chat_answers_is_wait_answer() {
    const o_chat_answers* answers = chat_answers();
    return dialogue_controller() && answers && answers->is_wait_answer;
}

// The panel's first answer with the open chat's tab name set on it; none without one.
std::optional<plot_node> chat_answers_first_answer() {
    const o_chat_answers* answers = chat_answers();
    const o_chat_message_list* list = chat_message_list();
    if (!answers || !list || answers->list_of_answers.empty() ||
        !answers->list_of_answers[0].db_message_index)
        return std::nullopt;
    // A copy, because the tab name is written into it and the panel's own node must stay as it is.
    plot_node answer = *answers->list_of_answers[0].db_message_index;
    answer.tab_name = list->current_tab_name;
    return answer;
}

}  // namespace

void o_debug::on_create() {
    skip_button = ui_button_create(view_w / 2.0 - 50, screen_shift_top + 5, "SKIP");
    // Starts hidden; on_step shows it once debug mode is on and an answer is awaited.
    if (engine::Instance* button = engine::runtime().find(skip_button))
        button->visible = false;
}

void o_debug::on_step() {
    if (debug_is_debug_mode && key_pressed(SDLK_d))
        debug_is_debug_mode = false;
    visible = debug_is_debug_mode;

    engine::Instance* button = engine::runtime().find(skip_button);
    // Read once before the shortcuts run, so the button's visibility and the click below go by the
    // same answer.
    const bool waits = chat_answers_is_wait_answer();
    if (button)
        button->visible = visible && waits;
    if (!visible)
        return;

    if (ctrl_held() && key_pressed(SDLK_1))
        debug_plot_jump(std::string(jeremy_cons_tab) + ",50");
    if (key_pressed(SDLK_n))
        is_night_mode = !is_night_mode;
    if (key_pressed(SDLK_j))
        go_to_login(1);
    if (key_pressed(SDLK_s))
        go_to_login(2);
    if (key_pressed(SDLK_z))
        shop_create(0);
    if (key_pressed(SDLK_b))
        fade_out(engine::c_black, 300, "final_create");

    // The cast gives null when the button was not found, so a missing button simply counts as not
    // clicked.
    auto* state = dynamic_cast<UiButtonState*>(button);
    if (state && state->is_clicked && waits) {
        if (const std::optional<plot_node> answer = chat_answers_first_answer())
            debug_story_skip(*answer);
    }
}

// The request is a tab and a node id parted by the first comma: "intro,12" gives tab "intro" and
// id 12.
void debug_plot_jump(std::string_view request) {
    const std::size_t comma = request.find(',');
    if (request.empty() || comma == std::string_view::npos)
        return;
    const std::string tab(request.substr(0, comma));
    const std::string id_text(request.substr(comma + 1));
    char* end = nullptr;
    const double id = std::strtod(id_text.c_str(), &end);
    // When no number could be read, end stays at the start and id is 0, so this is tested before
    // the lookup.
    if (end == id_text.c_str() || !message_get_by_id(tab, id)) {
        log("Plot jump: no such node", tab, id_text);
        return;
    }
    chat_set_pending_chat(tab, message_get_first_sub_id(tab, id), -1);
    menu_go_to(0);
}

// Follows the first next message at every step, so other branches are never tried; a dead end
// leaves the chat unchanged.
void debug_story_skip(const plot_node& first_answer) {
    log("Стартуем!", first_answer.tab_name, static_cast<double>(first_answer.id));
    const plot_node* node = &first_answer;
    std::set<std::pair<std::string, std::int64_t>> passed;
    while (true) {
        const std::vector<const plot_node*> next = message_get_list_of_next_messages(*node);
        if (next.empty() || !next.front())
            return;
        node = next.front();
        log("Следующее!", node->tab_name, static_cast<double>(node->id));
        // Without this a cycle would never end: from A, the path B, C, B stops at the second B.
        if (!passed.insert({node->tab_name, node->id}).second)
            return;  // a loop without a topic start
        if (node->type_of_node == static_cast<int>(plot_node_type::topic_start))
            break;
    }
    if (!node->topic_start)
        return;
    const std::string target_tab = tab_get_by_id(node->topic_start->tab_id);
    const std::optional<std::int64_t> target = message_get_by_name(target_tab, node->topic_start->name);
    if (target_tab.empty() || !target)
        return;
    chat_set_pending_chat(target_tab, message_get_first_sub_id(target_tab, static_cast<double>(*target)), 1);
    // Here node is the topic start the walk stopped at, not the target it names.
    chat_room_set_track(node->tab_name, static_cast<double>(node->id));
}

// A save that doesn't read as an object gives "{}", so the caller still gets object text.
std::string debug_get_savefile() {
    const Value save = json_decode_to_database("chat.kestel_save");
    if (!save.is_object())
        return "{}";
    return std::string(json_minifying(save.dump()));
}

std::string debug_get_relationship() {
    return file_text_read("debug_relationship");
}

}  // namespace tolvane
