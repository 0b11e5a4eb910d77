// The interface tutorial: at fixed points of the story a pulsing ring shows the player where to tap
// next (the back arrow of a chat, a tab icon, the "Add" header button, the hack button, the contact
// button of a chat header, a link word, the continue-the-story strip). A tutorial is a chain of steps;
// a step is a condition on the screens and the point where the ring stands. The chain moves on when
// the player does what the ring shows and falls back when an earlier step is undone. The ring takes
// no input. One tutorial runs at a time; the running one is saved in "tutorial" under
// "interface_tutorial" and starts again from its first step at the next start.
//
// The controller reads the tab bar, the strips, the fade, the sheets and the level tab; any of them
// missing (a restart, the editor room, tests) makes its conditions false and its zones off screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

struct chat_message_record;
class o_tutorial_controller;

// A GUI point; tutorial_zone_off_screen puts the ring out of sight.
using tutorial_point = std::array<double, 2>;
inline constexpr tutorial_point tutorial_zone_off_screen = {-1000, -1000};

// One step: its goal, and where the ring stands until it is reached.
struct tutorial_step {
    bool (*condition)() = nullptr;
    tutorial_point (*zone)() = nullptr;
};

// One tutorial: its handler and its step list, whose first element is where it starts.
struct tutorial_row {
    void (*handler)(o_tutorial_controller&) = nullptr;
    std::vector<int> steps;
};

inline constexpr int tutorial_step_count = 19;
inline constexpr int tutorial_count = 8;

class o_tutorial_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;

    std::array<tutorial_step, tutorial_step_count> tutorial_step_table{};
    std::array<tutorial_row, tutorial_count> tutorial{};
    // The running row, its id and the step in force; -4 (null) when none runs.
    const tutorial_row* current_tutorial = nullptr;
    double current_tutorial_id = noone;
    double current_step = noone;
    // Where the ring last settled; -4 right after a start.
    double previous_step = noone;
    double red_ring_alpha = 0;
    double red_ring_alpha_target = 0;

    // The step whose point the ring is drawn at.
    double drawn_step() const;
    // Whether the ring may show now: no modal layer, fade, transition, viewer or sheet is up.
    static bool ring_may_show();
};

// The ring's opacity changes by this much a frame: a full fade takes 15 frames.
inline constexpr double tutorial_ring_alpha_speed = 0.07;

// Starts the tutorial and saves it, replacing a running one (the running one again goes back to its
// first step). -4 does nothing and gives 0; an id that names no tutorial is logged and gives 0.
int tutorial_start(double id);
// Ends the running tutorial and saves -4.
void tutorial_done();
// True when the tutorial with that id runs; false without one or without the controller.
bool tutorial_is_active(double id);
// For every record the open chat shows: starts the tutorials its tab and node id trigger.
void tutorial_chat_check(const chat_message_record& message);
void tutorial_chat_check(const std::string& tab, double id);
// The first step of a row's list; a row without steps stops with "tutorial is invalid (steps is not
// array)", no row with "tutorial is invalid".
int tutorial_get_first_step(const tutorial_row* row);

// The step conditions.
bool tutorial_step_handler_chat_exit();
bool tutorial_step_handler_add_contact();
bool tutorial_step_handler_chat_list();
bool tutorial_step_handler_chat_list_or_chat();
bool tutorial_step_handler_internet();
bool tutorial_step_handler_hack_button();
bool tutorial_step_handler_hack_process();
bool tutorial_step_handler_first_level();
bool tutorial_step_handler_last_opened_level();
bool tutorial_step_handler_chat_info();
bool tutorial_step_handler_close_chat_info();
bool tutorial_step_handler_calls();
bool tutorial_step_handler_continue_story();
bool tutorial_step_handler_continue_story_wait();
bool tutorial_step_handler_continue_story_jeremy();
bool tutorial_step_handler_continue_story_wait_jeremy();
bool tutorial_step_handler_link_info_exists();
bool tutorial_step_handler_waitin_locked_plot();

// The step zones.
tutorial_point tutorial_step_zone_chat_exit();
tutorial_point tutorial_step_zone_add_contact();
tutorial_point tutorial_step_zone_chat_list();
tutorial_point tutorial_step_zone_internet();
tutorial_point tutorial_step_zone_hack_button();
tutorial_point tutorial_step_zone_hide();
tutorial_point tutorial_step_zone_first_level();
tutorial_point tutorial_step_zone_last_opened_level();
tutorial_point tutorial_step_zone_chat_info();
tutorial_point tutorial_step_zone_calls();
tutorial_point tutorial_step_zone_continue_story();
tutorial_point tutorial_step_zone_link_info();

// The tutorial handlers.
void tutorial_handler_mini_game_first_time(o_tutorial_controller& tutorial);
void tutorial_handler_mini_game_second_time(o_tutorial_controller& tutorial);
void tutorial_handler_add_new_contact(o_tutorial_controller& tutorial);
void tutorial_handler_open_info(o_tutorial_controller& tutorial);
void tutorial_handler_link_info(o_tutorial_controller& tutorial);
void tutorial_handler_continue_story(o_tutorial_controller& tutorial);
void tutorial_handler_continue_story_jeremy(o_tutorial_controller& tutorial);

}  // namespace tolvane
