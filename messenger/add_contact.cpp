/*
 * Runs the sheet where the player enters a contact number, waits for a staged search and taps the
 * found contact to open its chat. Keypad actions call scripts by name or raise the search event.
 * That event sets the searching stage, scan_step raises the percent, and scan_end looks the number
 * up and sets the found or not found stage. The status text follows search_stage with a fade,
 * while a tap on the result row adds the contact and closes the sheet.
 */
#include "messenger/add_contact.h"

#include <algorithm>

#include "core/draw/touch_zone.h"
#include "core/event_bus/pub_sub.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/scripts.h"
#include "engine/data/random.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_opening.h"
#include "messenger/chat_saves.h"
#include "narrative/dialogue_controller.h"
#include "narrative/narrative_globals.h"
#include "services/platform_services.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

constexpr double status_seconds = 0.3;
constexpr double result_seconds = 0.4;

// The keypad's geometry below the sheet's top: two rows of six keys under the result row.
constexpr double key_width = 96;
constexpr double key_height = 50;
// The rows are a touch target apart, so that each key's zone is a finger high.
constexpr double key_row_middle[2] = {570, 570 + touch_target_min + 2};

// The contact number of the encounter in force, "" when none is or its variable has no number.
std::string encounter_number() {
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc || dc->add_character_active_encounter_index == noone)
        return "";
    const double index = dc->add_character_active_encounter_index;
    // The range is checked while the index is still a double, since casting a negative one to
    // size_t is undefined.
    if (index < 0 || index >= static_cast<double>(dc->add_character_encounters_array.size()))
        return "";
    const add_character_encounter& row = dc->add_character_encounters_array[static_cast<std::size_t>(index)];
    const auto found = variables_map.find(row.number_variable);
    return found == variables_map.end() ? "" : found->second;
}

// Null when the running instance is not this sheet, so the keypad scripts do nothing when called
// from elsewhere.
o_ui_add_contact* running_sheet() {
    return dynamic_cast<o_ui_add_contact*>(engine::runtime().self());
}

// Right and bottom edges are outside, so a point on the border of two touching boxes belongs to
// one of them.
bool inside(const ContactRect& r, double x, double y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// A key's drawn box grown to a finger's size.
bool inside_key(const ContactRect& r, double x, double y) {
    return touch_zone_of(r.x, r.y, r.x + r.w, r.y + r.h).contains(x, y);
}

// Scales a box from interface units to port pixels: an interface 540 wide on a port 1080 wide
// doubles x and w. The lower limits of 1 avoid a division by zero and an empty scale.
ContactRect to_port(const ContactRect& r) {
    const engine::Runtime& rt = engine::runtime();
    const double sx = static_cast<double>(std::max(1, rt.port.width)) / std::max(1.0, rt.gui_width);
    const double sy = static_cast<double>(std::max(1, rt.port.height)) / std::max(1.0, rt.gui_height);
    return {r.x * sx, r.y * sy, r.w * sx, r.h * sy};
}

// The open sheet a bot may tap, or nullptr.
const o_ui_add_contact* open_sheet() {
    const o_ui_add_contact* sheet = engine::runtime().first<o_ui_add_contact>();
    return sheet && sheet->is_open() ? sheet : nullptr;
}

}  // namespace

// ---- the keypad's actions and the search ----------------------------------------------------------

bool contact_add_num(o_ui_add_contact& sheet, int digit) {
    // The first digit after a finished search starts a new number: 7 after "123" gives "7".
    // Clearing is_make_search lets the digits after it append.
    if (sheet.is_make_search && (sheet.search_stage == o_ui_add_contact::stage_not_found ||
                                 sheet.search_stage == o_ui_add_contact::stage_found)) {
        sheet.input_contact_id.clear();
        sheet.is_make_search = false;
    }
    // Tested after the clearing above, so a full number from the last search does not block the
    // new one.
    if (sheet.input_contact_id.size() >= contact_number_length)
        return false;
    sheet.input_contact_id += std::to_string(digit);
    return true;
}

bool contact_del_num(o_ui_add_contact& sheet) {
    // Calling pop_back on an empty string is undefined, so an empty number is turned away first.
    if (sheet.input_contact_id.empty())
        return false;
    sheet.input_contact_id.pop_back();
    return true;
}

std::optional<contact_search_result> contact_find(const std::string& number) {
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return std::nullopt;
    // The first row whose variable holds the number wins, so the order of the encounters decides
    // between duplicates. Rows whose variable is not set are passed over.
    for (const add_character_encounter& row : dc->add_character_encounters_array) {
        const auto found = variables_map.find(row.number_variable);
        if (found != variables_map.end() && found->second == number)
            return contact_search_result{row.new_tab, row.first_node};
    }
    return std::nullopt;
}

std::string contact_get_status_string(const o_ui_add_contact& sheet) {
    switch (sheet.search_stage) {
        case o_ui_add_contact::stage_searching:
            // Adding 0.5 before the cast rounds to the nearest whole percent, 41.6 to 42, and the
            // clamp keeps the shown figure within 0 to 100.
            return language_interface_get_string("%add_contact_find_process%") + " " +
                   std::to_string(static_cast<int>(std::clamp(sheet.search_percent, 0.0, 100.0) + 0.5)) + "%";
        case o_ui_add_contact::stage_not_found:
            return language_interface_get_string("%add_contact_find_failed%");
        case o_ui_add_contact::stage_found:
            return language_interface_get_string("%add_contact_find_success%");
        default:
            return "";
    }
}

// Both checks come before the first change, so a false return means no event was sent and no chat
// was added. The caller relies on this to keep the sheet open.
bool contact_add_contact(const std::optional<contact_search_result>& result) {
    if (!result) {
        log_error("contact_add_contact: search_result is unknown; nothing is added");
        return false;
    }
    if (chat_room_get_player(result->tab) == noone) {
        log_error("contact_add_contact: the tab", result->tab, "has no chat to open; nothing is added");
        return false;
    }
    // Without a bus the event is skipped, but the contact is still added.
    if (o_pub_sub_controller* bus = pub_sub_controller())
        pub_sub_event_perform(bus->event_add_contact, Value::array({result->tab}));
    menu_go_to(0);
    // The chat is added before the transition is asked to open it.
    chat_room_add(result->tab, result->first_id, false);
    ui_transition_open_chat(Value(result->tab));
    return true;
}

// The names registered here must match those that on_create stores in the key actions, because a
// tap finds its function by name.
void add_contact_scripts_register() {
    script_register("ui_add_contact_create", [](const ScriptArguments&) {
        ui_add_contact_create();
        return undefined;
    });
    script_register("contact_add_num", [](const ScriptArguments& arguments) {
        o_ui_add_contact* sheet = running_sheet();
        if (!sheet || arguments.empty() || !arguments[0].is_number())
            return Value(false);
        return Value(contact_add_num(*sheet, static_cast<int>(arguments[0].get<double>())));
    });
    script_register("contact_del_num", [](const ScriptArguments&) {
        o_ui_add_contact* sheet = running_sheet();
        return Value(sheet && contact_del_num(*sheet));
    });
}

// ---- geometry -------------------------------------------------------------------------------------

ContactRect contact_key_box(const o_ui_add_contact& sheet, int key) {
    if (key < 0 || key >= contact_key_count)
        return {};
    // Six keys to a row: key 7 is row 1, column 1. In a view 720 wide a cell is 120, so its middle
    // is at x = 180 and its left edge at 132.
    const int row = key / 6;
    const int column = key % 6;
    const double cell = view_w / 6.0;
    const double middle_x = cell * (column + 0.5);
    const double middle_y = sheet.top() + key_row_middle[row];
    return {middle_x - key_width / 2, middle_y - key_height / 2, key_width, key_height};
}

ContactRect contact_result_box(const o_ui_add_contact& sheet) {
    // The row spans 380 to 520 below the sheet's top; the first keys are drawn from 545.
    const double row_y = sheet.top() + 220 + 175;
    return {0, row_y - 15, static_cast<double>(view_w), 140};
}

bool contact_result_is_tappable(const o_ui_add_contact& sheet) {
    // A contact that already has a chat cannot be added again, the row must have faded in fully,
    // and is_contact_click shuts out a second tap while one is being handled.
    return sheet.is_open() && sheet.search_result && !sheet.is_contact_exist && sheet.result_opacity() >= 1 &&
           !sheet.is_contact_click;
}

// Gives an empty box when there is no open sheet or no such key, so the caller must check the size
// before tapping.
ContactRect contact_key_rect(int key) {
    const o_ui_add_contact* sheet = open_sheet();
    if (!sheet || key < 0 || key >= contact_key_count)
        return {};
    return to_port(contact_key_box(*sheet, key));
}

ContactRect contact_result_rect() {
    const o_ui_add_contact* sheet = open_sheet();
    if (!sheet || !contact_result_is_tappable(*sheet))
        return {};
    return to_port(contact_result_box(*sheet));
}

// ---- the sheet ------------------------------------------------------------------------------------

void o_ui_add_contact::on_create() {
    o_ui_modal_parent::on_create();
    text_box_empty_value = language_interface_get_string("%add_contact_find%");
    // The keypad's order: digits 1 to 5, delete, digits 6 to 9 and 0, search.
    static constexpr const char* digits = "12345 67890 ";
    for (int key = 0; key < contact_key_count; ++key) {
        contact_key& k = keyboard_array[static_cast<std::size_t>(key)];
        if (key == contact_key_delete) {
            k.action = Value("contact_del_num");
        } else if (key == contact_key_search) {
            // The search key carries a number where the other keys carry a script name, since it
            // raises a user event of the sheet.
            k.action = Value(10 + user_event_search);
        } else {
            k.label = std::string(1, digits[key]);
            // Subtracting '0' turns the character into its digit: key 10 is '0' and passes 0.
            k.action = Value::array({"contact_add_num", digits[key] - '0'});
        }
    }
    // The two scales serve as tween values from 0 to 1, x for the status and y for the result row.
    // Both start at 0, where their tweens begin.
    image_xscale = 0;
    image_yscale = 0;
    status_tween = engine::tween(*this)
                       .from_to("image_xscale", 0, 1)
                       .over(status_seconds)
                       .ease(engine::Ease::linear)
                       .start();
    // Created but not started: scan_end plays it once a contact is found.
    result_tween = engine::tween(*this)
                       .from_to("image_yscale", 0, 1)
                       .over(result_seconds)
                       .ease(engine::Ease::linear)
                       .create();

    // An encounter with a known number fills it in and searches at once. This must follow the
    // tweens, because the search event reads the direction of result_tween.
    input_contact_id = encounter_number();
    if (!input_contact_id.empty())
        on_user_event(user_event_search);
}

void o_ui_add_contact::on_user_event(int number) {
    if (number == user_event_search) {
        // With an empty number the stage stays as it is, so no scan starts.
        if (!input_contact_id.empty()) {
            search_stage = stage_searching;
            // Fades out the row of an earlier result; the direction test keeps a row already
            // fading or hidden from being reversed back into view.
            if (engine::tween_direction(result_tween) > 0)
                engine::tween_reverse(result_tween);
        }
        is_make_search = true;
        search_percent = 0;
        return;
    }
    if (number == user_event_add) {
        // Checked before the sheet closes: a contact that cannot be added leaves the sheet as it is.
        if (contact_add_contact(search_result))
            close();
        return;
    }
    o_ui_modal_parent::on_user_event(number);
}

void o_ui_add_contact::on_step() {
    o_ui_modal_parent::on_step();
    // The parent's step may have destroyed the sheet, and then nothing below may run.
    if (is_destroyed())
        return;
    status_step();
    if (search_stage == stage_searching)
        scan_step();
    // The status and a running scan go on while the sheet closes, but taps are no longer taken.
    if (is_closing())
        return;
    keypad_step();
    result_step();
}

// Swaps the text while it is invisible. When status_stage differs from search_stage, the shown
// text first fades out, then the new text is set and fades in, each taking status_seconds. If the
// stage changes again during the fade, the latest text is the one set.
void o_ui_add_contact::status_step() {
    const std::string text = contact_get_status_string(*this);
    // Within one stage the text is replaced without a fade, which lets the percent count up in
    // place.
    if (status_stage == search_stage) {
        status_string = text;
        return;
    }
    const bool forward = engine::tween_direction(status_tween) > 0;
    // Waits for the fade under way, so a quick change of stage does not cut it short.
    if (!engine::tween_finished(status_tween))
        return;
    if (forward) {
        engine::tween_reverse(status_tween);
    } else {
        status_string = text;
        status_stage = search_stage;
        engine::tween_play(status_tween);
    }
}

void o_ui_add_contact::scan_step() {
    // A delay counts down once a step and adds one percent on reaching 0: a delay of 3 adds it on
    // the third step. The next delay is drawn in that same step, so no step is lost between them.
    if (scan_delay > 0 && --scan_delay == 0)
        search_percent = std::min(100.0, search_percent + 1);
    if (search_percent >= 100) {
        scan_end();
        return;
    }
    // The count starts once the searching text is fully visible; until then the percent stays at
    // 0.
    if (scan_delay == 0 && status_stage == stage_searching && status_opacity() >= 1)
        scan_delay = contact_scan_delays[static_cast<std::size_t>(
            engine::random_int(0, static_cast<std::int64_t>(contact_scan_delays.size()) - 1))];
}

void o_ui_add_contact::scan_end() {
    // Clears the countdown so that the next search draws a fresh delay.
    scan_delay = 0;
    search_result = contact_find(input_contact_id);
    vibration_tap();
    if (search_result) {
        // Stored here because contact_result_is_tappable reads it on later steps to refuse a
        // contact that already has a chat.
        is_contact_exist = chat_room_is_exist(search_result->tab);
        search_stage = stage_found;
        engine::tween_play(result_tween);
    } else {
        search_stage = stage_not_found;
    }
}

// A key acts on release, and only if the finger went down on that same key. It may slide off and
// come back in between.
void o_ui_add_contact::keypad_step() {
    engine::Input* in = engine::Current<engine::Input>::find();
    const bool active = in && is_open() && !is_pop_up_showed(id());
    if (!active) {
        // Forgets the press when a pop-up opens or the sheet is not open, so that a later release
        // does not fire the key.
        pressed_button = -1;
    } else if (in->pressed()) {
        pressed_button = -1;
        // The loop does not stop at a hit, so where zones overlap the key with the higher number
        // wins.
        for (int key = 0; key < contact_key_count; ++key)
            if (inside_key(contact_key_box(*this, key), in->gui().x, in->gui().y))
                pressed_button = key;
    } else if (in->released() && pressed_button >= 0) {
        const int key = pressed_button;
        // Cleared before the action runs, so the press is over whatever the action does.
        pressed_button = -1;
        if (inside_key(contact_key_box(*this, key), in->gui().x, in->gui().y)) {
            in->consume_release();
            action_value_run(keyboard_array[static_cast<std::size_t>(key)].action, id(), id());
        }
    } else if (!in->held()) {
        // Covers a touch that ended without a release being seen here.
        pressed_button = -1;
    }
    for (int key = 0; key < contact_key_count; ++key) {
        double& press = keyboard_array[static_cast<std::size_t>(key)].press;
        // The key under the finger stays at 1, then fades by 0.1 a step, in about ten steps. This
        // also runs while the keypad is inactive, so no key stays lit.
        press = key == pressed_button ? 1 : std::max(0.0, press - 0.1);
    }
}

void o_ui_add_contact::result_step() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in || !contact_result_is_tappable(*this) || is_pop_up_showed(id())) {
        is_result_pressed = false;
        return;
    }
    const ContactRect row = contact_result_box(*this);
    const bool on_row = inside(row, in->gui().x, in->gui().y);
    if (in->pressed()) {
        is_result_pressed = on_row;
    } else if (in->released()) {
        // The release must end on the row, and the press must have begun there and not left it.
        const bool tapped = is_result_pressed && on_row;
        is_result_pressed = false;
        if (tapped) {
            in->consume_release();
            // Set before the event so that the row is not tappable while the contact is being
            // added.
            is_contact_click = true;
            on_user_event(user_event_add);
            // A sheet that is not closing means the add failed, so the row is opened to another
            // try.
            if (!is_closing())
                is_contact_click = false;
        }
    } else if (in->held()) {
        // Sliding off the row cancels the tap for good, unlike a keypad key, which still counts if
        // the finger returns.
        is_result_pressed = is_result_pressed && on_row;
    } else {
        is_result_pressed = false;
    }
}

}  // namespace tolvane
