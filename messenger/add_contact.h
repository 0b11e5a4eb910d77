// The add-contact sheet: a bottom sheet with a number field, a status line, a keypad of twelve keys
// and, after a search, one result row. A search is a simulated scan whose percentage climbs by small
// random delays; at 100 % the typed number is looked up among the contact numbers of the story's
// add-contact encounters. A found contact that is not yet a chat can be tapped: the sheet closes, the
// chats tab opens and the new chat starts at the encounter's first message.
//
// The sheet's geometry is in the GUI layer (the view's 640-px width), measured from the sheet's top;
// contact_key_rect and contact_result_rect give the same boxes in port coordinates for a player bot.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/values.h"
#include "engine/tween/tween.h"
#include "shell/sheets.h"

namespace tolvane {

// A found encounter: the new chat's tab and its first message id.
struct contact_search_result {
    std::string tab;
    double first_id = 0;
    bool operator==(const contact_search_result&) const = default;
};

// One keypad key: its label (empty for an icon key), its action value and its press value, which
// follows the finger (1 held, easing back to 0).
struct contact_key {
    std::string label;
    Value action;
    double press = 0;
};

inline constexpr int contact_key_count = 12;
inline constexpr int contact_key_delete = 5;
inline constexpr int contact_key_search = 11;
inline constexpr std::size_t contact_number_length = 6;

class o_ui_add_contact : public o_ui_modal_parent {
  public:
    // 0 idle, 1 searching, 2 not found, 3 found.
    enum stage : int { stage_idle = 0, stage_searching = 1, stage_not_found = 2, stage_found = 3 };
    // The user events: 0 closes (inherited), 1 adds the found contact, 2 starts a search.
    static constexpr int user_event_add = 1;
    static constexpr int user_event_search = 2;

    void on_create() override;
    void on_step() override;
    void on_user_event(int number) override;
    void on_draw_gui() override;

    int search_stage = stage_idle;
    std::string input_contact_id;
    std::string text_box_empty_value;
    std::optional<contact_search_result> search_result;
    double search_percent = 0;
    std::string status_string;
    bool is_contact_exist = false;
    bool is_contact_click = false;
    bool is_make_search = false;
    std::array<contact_key, contact_key_count> keyboard_array;
    int pressed_button = -1;
    engine::TweenId status_tween = engine::no_tween;
    engine::TweenId result_tween = engine::no_tween;

    // The stage whose text the status line shows: the line crossfades only when the stage changes, and
    // the percentage of a running scan changes in place.
    int status_stage = stage_idle;
    // Frames left of the scan's current delay, 0 when none is counting.
    int scan_delay = 0;
    // The finger is on the result row.
    bool is_result_pressed = false;

    // Opacity of the status line and of the result row.
    double status_opacity() const { return image_xscale; }
    double result_opacity() const { return image_yscale; }

  private:
    void status_step();
    void scan_step();
    void scan_end();
    void keypad_step();
    void result_step();
};

// The thirteen delays, in frames, one of which is drawn at random for each percent of the scan.
inline constexpr std::array<int, 13> contact_scan_delays{2, 3, 1, 2, 1, 2, 3, 2, 1, 2, 3, 4, 15};

// Appends a digit to the sheet's field: a shown result (a search asked for, stage 2 or 3) first empties
// the field. False, with nothing changed, when the field already holds six digits.
bool contact_add_num(o_ui_add_contact& sheet, int digit);
// Removes the field's last digit; false for an empty field.
bool contact_del_num(o_ui_add_contact& sheet);
// The first encounter, in table order, whose variable's contact number equals the text exactly;
// variables missing from the substitution map are passed over. std::nullopt when none matches.
std::optional<contact_search_result> contact_find(const std::string& number);
// The status text of the sheet's stage, localised; "" for the idle stage and an unlisted one.
std::string contact_get_status_string(const o_ui_add_contact& sheet);
// Draws the result row at y (the row spans 15 px above to 125 px below it); nothing for no result.
void contact_draw_result(const o_ui_add_contact& sheet, const std::optional<contact_search_result>& result,
                         double y);
// Adds the found contact: publishes event_add_contact with [tab], opens the chats tab, adds the chat at
// its first message without a banner and opens it by its tab name. No result, or a tab with no chat
// link (whose chat could never be opened), is a logged error that changes nothing; false then.
bool contact_add_contact(const std::optional<contact_search_result>& result);

// Registers the keypad's scripts "contact_add_num" and "contact_del_num", run as the sheet.
void add_contact_scripts_register();

// Boxes of the live sheet, in the GUI layer and in port coordinates.
struct ContactRect {
    double x = 0, y = 0, w = 0, h = 0;
};
// The box of key 0..11 of a sheet, in the GUI layer.
ContactRect contact_key_box(const o_ui_add_contact& sheet, int key);
// The result row's box of a sheet, in the GUI layer.
ContactRect contact_result_box(const o_ui_add_contact& sheet);
// Whether the result row takes a tap now: a contact not yet added, its row fully shown, the sheet open.
bool contact_result_is_tappable(const o_ui_add_contact& sheet);
// Key 0..11 of the open sheet in port coordinates; w = 0 without an open sheet (also while it slides)
// and for a key outside 0..11.
ContactRect contact_key_rect(int key);
// The tappable result row in port coordinates; w = 0 when there is none to tap.
ContactRect contact_result_rect();

}  // namespace tolvane
