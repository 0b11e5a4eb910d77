// The open chat's answer panel: the band under the message list where the story's one or two answers
// wait as cards. The selected card rests at the right edge, the other peeks in from the left; a swipe
// or a tap on the peeking strip swaps them and a tap on the selected card sends it. Sending pushes the
// answer into the feed, flies a copy of the card down to it, applies the answer's reputation change,
// saves the chat and 2.1 s later hands the chosen node back to the story. A critical choice is covered
// by a banner that the first release in the panel lifts. At most one panel exists, made and destroyed
// with the chat screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "messenger/messenger_globals.h"
#include "narrative/chat_message.h"

namespace tolvane {

struct plot_node;

// What one frame of the panel's input reads: the first pointer in GUI pixels.
struct chat_answers_input {
    bool pressed = false;   // went down this frame
    bool held = false;      // is down
    bool released = false;  // went up this frame
    double x = 0;
    double y = 0;
};

class o_chat_answers : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_draw() override;
    void on_alarm(int index) override;

    static constexpr int alarm_delayed_message = 0;

    // Layout, view pixels (copied from the chat screen at creation).
    double padding_horizontal = 25;
    double radius = 75;
    double margin_h = 24;
    double margin_v = 15;
    double photo_margin_h = 5;
    double photo_margin_v = 5;
    double message_max_width = 400;
    double photo_width = 286;
    double file_icon_size = 75;
    double file_margin_h = 25;
    double file_margin_v = 20;
    double answer_space_border = 0;
    double answer_space_height = 245;
    // The top edge of the answer space, refreshed from the chat screen every frame, and the painted one.
    double list_height = 0;
    double list_height_display = 0;

    // The offered answers in offer order; each card's "x" is unset until it is first placed.
    std::vector<chat_message_record> list_of_answers;
    std::size_t number_of_answers() const { return list_of_answers.size(); }
    std::size_t selected_answer = 0;
    double scroll = 0;
    double scroll_offset = 0;
    double scroll_initial = 0;
    bool is_scroll_blocked = false;
    double lerp_amount = 0.15;
    double swipe_threshold = 40;
    // Visible width of the peeking answer; nothing until it is worked out for the current pair.
    std::optional<double> second_answer_shift;
    // The card swapped away to the right, flying off, and the answer not chosen, sinking out.
    std::optional<chat_message_record> phantom_answer;
    std::optional<chat_message_record> phantom_discarded_message;
    double phantom_discarded_shift_y = 0;
    double phantom_discarded_target_y = 0;
    bool is_message_was_sended = false;
    // Written every frame by the dialogue controller: the story waits for the player's answer.
    bool is_wait_answer = false;
    const plot_node* delayed_message = nullptr;
    // True while the critical-choice banner blocks the cards, false once tapped away, nothing until a
    // critical choice is seen (which counts as not blocked).
    std::optional<bool> is_critical_choice_block_control;
    double critical_choice_bg_alpha = 0;
    double critical_choice_alpha = 0;
    double select_circles_alpha = 0;
    double status_string_alpha = 1;
    engine::TweenId tween_alpha = engine::no_tween;

    // The panel takes input: an answer awaited and offered, no transition, viewer, sheet, pop-up or
    // critical banner in the way.
    bool is_control_available() const;
    // The resting x of answer `index` for the current selection.
    double answer_rest_x(std::size_t index) const;
};

// The open chat's answer panel; nullptr when no chat is open.
o_chat_answers* chat_answers();

// Replaces the offer with these answers, the first selected. Any other count than one or two is
// refused with a logged error naming the chat and the answers' ids; the panel keeps what it had.
void chat_answers_new_answers(std::vector<chat_message_record> answers);
// Empties the offer; the selection goes back to the first answer.
void chat_answers_clear();
// The top y of a card of that height centred in the answer space under a band ending at band_bottom.
double chat_answers_calc_y(double band_bottom, double height);
// One frame of the panel's logic (the step) with this input.
void chat_answers_step(o_chat_answers& panel, const chat_answers_input& input);
// Sends the answer once its card has nearly finished rising into the panel ("y" below 5); false when
// it was not sent.
bool chat_answer_try_send(const chat_message_record& answer);
// The send: push, save, flight, reputation, and the chosen node 126 frames later (1 at debug speeds).
void chat_answer_send(chat_message_record answer);
// Whether the choice offered now is critical; the answer is kept in `cache_critical_choice` by the
// chat's tab and track.
bool chat_answers_is_critical_choice(const o_chat_answers& panel);

// Painting (chat_answers_draw.cpp).
void draw_chat_answers();
void chat_answers_draw_answer(chat_message_record& answer, double x, double y, double colour_amount,
                              double width, double height);

}  // namespace tolvane
