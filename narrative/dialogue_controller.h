// The dialogue controller: the one object that owns the story for the whole run.
//
// On creation it loads the plot database, restores the story position and every narrative wait from
// the main save, and has its world start the screens' subsystems and create the game's controllers.
// Each frame its delivery gate does at most one thing: count the message delay down, interpret the
// next node, mark that the answer panel waits, or hand the head of the queue to the messenger's
// typing. Its alarms keep the gap between messages (0), open the pending chat (1), re-test the plot
// blockers and the awaited call every 2 s (2), free photo memory (3) and fire a due real-time wait (4).
//
// Every field that must survive a restart is saved when it changes; the queue, the next node and the
// message delay are rebuilt from the chats' saved tracks when a chat opens.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "narrative/chat_message.h"
#include "narrative/plot_database.h"
#include "narrative/story_records.h"

namespace tolvane {

// [tab name, message id]; ["", -4] means none.
struct message_ref {
    std::string tab;
    double id = noone;
    bool is_none() const { return tab.empty() && id == noone; }
    bool operator==(const message_ref&) const = default;
};
inline const message_ref message_ref_none{"", noone};

Value message_ref_to_value(const message_ref& ref);
// A saved pair; anything that is not [text, number] reads as none.
message_ref message_ref_from_value(const Value& value);

// Where the story asks the player to add a contact.
struct add_character_encounter {
    std::string source_tab;
    double source_node = 0;
    std::string new_tab;
    double first_node = 0;
    std::string number_variable;
};

// The story's add-contact encounters, in the order the controller tests them; the plot tools read the
// same rows.
const std::vector<add_character_encounter>& add_character_encounters_rows();

class o_dialogue_controller : public engine::Instance {
  public:
    static constexpr int alarm_gap = 0;
    static constexpr int alarm_pending_chat = 1;
    static constexpr int alarm_blockers = 2;
    static constexpr int alarm_photo_memory = 3;
    static constexpr int alarm_message_timer = 4;
    static constexpr int blockers_period_frames = 120;
    static constexpr int photo_memory_period_frames = 1800;

    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_alarm(int index) override;

    // The parts of the step and the alarms, callable on their own.
    void delivery_gate();
    void pending_chat_open();
    void blockers_retest();
    void message_timer_check();
    // A two-finger rotation ended (the gesture controller reports it).
    void gesture_rotation_end();
    // The game-end fade into the epilogue, asked again on each step while another fade runs.
    void final_fade_request();

    std::string start_tab_name = "Sara_Richard";
    double start_message_id = 43.01;

    PlotDatabase db;
    std::deque<chat_message_record> queue_of_messages;
    const plot_node* next_dialog_message = nullptr;

    message_ref new_pending_chat = message_ref_none;
    double new_pending_chat_delay = 4;
    double message_delay = 0;
    std::vector<double> message_timer{noone, noone};  // [delay seconds, due date-time]
    message_ref message_timer_pending_message = message_ref_none;

    double duration_between_player_messages = 2.1;
    double duration_between_messages = 1.5;
    double duration_after_player_message = 3.3;
    double time_for_one_char_writing = 0.07;
    double time_for_initial_writing = 0.33;

    int current_player = 2;
    int is_need_change_player = 0;

    message_ref pending_plot_blocker_stars = message_ref_none;
    message_ref pending_plot_blocker_list_complete = message_ref_none;
    double collected_stars_goal = 0;
    double collected_stars = 0;
    double collected_stars_last_group = 0;
    bool is_force_pending_plot_blocker_list_complete = false;

    std::string need_to_call_number = "noone";
    message_ref need_to_call_next_topic = message_ref_none;

    std::vector<add_character_encounter> add_character_encounters_array;
    double add_character_active_encounter_index = noone;

    story_map_state map;

    photo_map map_of_photo;
    // Pictures of a previous language, freed by the next release (a viewer may still show one).
    std::vector<int> photo_dropped_pictures;

    bool plot_loaded = false;
    bool is_final_fade_pending = false;

  private:
    void restore_saved_state();
};

// The controller, nullptr when none exists.
o_dialogue_controller* dialogue_controller();

// Saves the message timer and its node and mirrors them in the controller.
void message_timer_set(const std::vector<double>& timer, const message_ref& node);

}  // namespace tolvane
