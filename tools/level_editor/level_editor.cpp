// The editor's start, its frame loop and its commands.
#include "tools/level_editor/level_editor.h"

#include <random>

#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/view/adaptive_view.h"
#include "engine/data/random.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "puzzle/colours.h"
#include "puzzle/goals.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/sprite_settings.h"
#include "services/analytics_init.h"
#include "services/services_globals.h"
#include "shell/debug_widgets.h"
#include "shell/screen_transitions.h"
#include "shell/settings_sound.h"
#include "tools/animations_settings.h"

namespace tolvane {
namespace {

// Gives nullptr for noone without asking the runtime. The helpers below test the result, so a
// widget that isn't there counts as hidden, unclicked and off.
template <class T>
T* widget(engine::InstanceId id) {
    return id == engine::noone ? nullptr : engine::runtime().find_as<T>(id);
}

void show(engine::InstanceId id, bool shown) {
    if (engine::Instance* w = widget<engine::Instance>(id))
        w->visible = shown;
}

// A click counts only on a visible button, so one that show() has hidden can't trigger its
// command. Visibility is whatever was last set, which for calls made early in on_step is the
// previous frame's.
bool clicked(engine::InstanceId id) {
    const auto* button = widget<o_button>(id);
    return button && button->visible && button->is_clicked;
}

// True on the frame of the click, for work to be done once per change; switch_on gives the lasting
// state.
bool flipped(engine::InstanceId id) {
    const auto* toggle = widget<o_radio_button>(id);
    return toggle && toggle->visible && toggle->is_clicked;
}

// Visibility is ignored on purpose here: the state has to hold while a panel or a test play hides
// the switch.
bool switch_on(engine::InstanceId id) {
    const auto* toggle = widget<o_radio_button>(id);
    return toggle && toggle->is_true;
}

// A widget's box as it is drawn.
struct Box {
    double width = 0;
    double height = 0;
};

Box command_box(const std::string& caption, bool is_switch) {
    // A switch is measured as a box 30 high with 30 of width ahead of its caption, so a caption 70
    // wide makes a box of 100 x 30.
    if (is_switch)
        return {30 + engine::text_measure(gfx_font_find(debug_widget_font), caption).width, 30};
    const DebugWidgetSize size = debug_widget_size(caption);
    return {size.width, size.height};
}

// The commands of the main view in their layout order, and whether each is a switch.
struct CommandSpec {
    const char* caption;
    bool is_switch;
};
// The captions serve twice: command_layout measures them, and place_commands finds the widgets by
// them. They must match the captions given in on_create and the keys in place_commands; one
// without a key takes up room in the layout but moves no widget.
constexpr CommandSpec main_commands[] = {
    {"Test", false},       {"Conditions", false}, {"Save", false},    {"Load", false},
    {"Import", false},     {"Resize", false},     {"Clear Level", false}, {"Sprites", false},
    {"Gray", true},        {"Animations", false}, {"Destroy delay", true},
};
// Listed from the right edge leftwards, so "Back" is outermost.
constexpr CommandSpec panel_commands[] = {{"Back", false}, {"Test", false}, {"Flexible Ratio Settings", false}};

}  // namespace

o_dots_level_editor* level_editor() {
    return engine::runtime().first<o_dots_level_editor>();
}

bool o_dots_level_editor::gray_mode() const {
    return switch_on(gray_mode_button);
}

// Sets up the global state first and the widgets last, because later steps use earlier results:
// the regions need the view's size and screen_shift_y, the palette buttons need the regions, and
// placing the commands needs the buttons and the cleared panel flags.
void o_dots_level_editor::on_create() {
    WorldSlot<LevelEditorWorld>::set(this);
    // 1. Analytics off, debug mode on, a fresh seed unless the run fixed one.
    analytics_init(false);
    debug_is_debug_mode = true;
    // With a fixed seed each run draws the same random sequence; otherwise the seed comes from the
    // system's random device.
    engine::random_seed(puzzle_random_seed ? *puzzle_random_seed : std::random_device{}());
    // 2. The view of the test phone.
    adaptive_view_init(3);
    // 3. Everything online, no destroy delay, no advert lock.
    is_online = true;
    is_online_strict = true;
    is_vibration_enabled = true;
    is_network_connected = true;
    debug_is_delayed_destroy_enabled = false;
    is_ads_control_lock = false;
    // 4. Colours, goals and the language: the editor always runs in Russian.
    color_init();
    dots_goal_init();
    language_prepare_lang_array();
    language_set_by_language_code("ru");
    // 5. The layout's top and the row height.
    dots_level_globals_set();
    // One line of text plus 10. Palette rows and the second arrow row are spaced by this plus
    // another 10, so a text height of 24 gives buttons of 34 and rows 44 apart.
    button_height = engine::text_measure(gfx_font_find(debug_widget_font), "A").height + 10;
    // 6. The board's size, the title and the regions.
    cursor_x = -4;
    // -4 stands for no cell, the same pair cell_at returns off the board; painting stops on
    // negative values.
    cursor_y = -4;
    level_width = 6;
    level_height = 6;
    save_path = "levels/";
    level_name = "New level";
    level_save_time.clear();
    dots_radius = 19;
    distance_between_dots = 76;
    player_is_endless_lives = false;
    scroll = 0;
    scroll_lerp = 0;
    condition_scroll = 0;
    condition_region_x = 10;
    condition_region_y = screen_shift_y + 70;
    condition_region_width = view_w;
    condition_region_height = view_h - condition_region_y;
    // Must follow level_height and screen_shift_y, from which the region's top and height are
    // worked out.
    layout_regions();
    // 7. The empty board.
    grid_of_level_editor = BoardGrid(level_width, level_height);
    // 8. The choice: "Dot".
    choice = PaletteChoice{};
    is_hidden = false;
    // 9. The palette's buttons.
    for (const PaletteEntry& entry : level_editor_objects_array())
        map_of_objects_buttons[entry.label] = ui_button_create(10, objects_region_y, entry.label);
    // 10. The commands, the arrow pairs and the Value field.
    test_button = ui_button_create(0, 0, "Test");
    // The commands start at (0, 0), and place_commands gives them their places at the end of this
    // method. The arrows and the Value field wait for on_draw, which knows the board's lower edge.
    conditions_button = ui_button_create(0, 0, "Conditions");
    back_editor_button = ui_button_create(0, 0, "Back");
    resize_button = ui_button_create(0, 0, "Resize");
    clear_level_button = ui_button_create(0, 0, "Clear Level");
    // Clear Level is the one command set to need a long press.
    if (auto* clear = widget<o_button>(clear_level_button))
        clear->is_long_press = true;
    sprites_button = ui_button_create(0, 0, "Sprites");
    animations_button = ui_button_create(0, 0, "Animations");
    gray_mode_button = ui_radio_button_create(0, 0, "Gray", false);
    delay_button = ui_radio_button_create(0, 0, "Destroy delay", false);
    save_button = ui_button_create(0, 0, "Save");
    load_button = ui_button_create(0, 0, "Load");
    import_button = ui_button_create(0, 0, "Import");
    left_button = ui_button_create(0, 0, "    <    ");
    right_button = ui_button_create(0, 0, "    >    ");
    left_button_2 = ui_button_create(0, 0, "    <    ");
    right_button_2 = ui_button_create(0, 0, "    >    ");
    // The starting text "20" agrees with the initial value_field_number.
    input_button = ui_text_button_create(0, 0, "Value: ", "20", "");
    // 11. The panels.
    is_conditions_setup = false;
    is_sprites_setup = false;
    is_animations_setup = false;
    is_flexible_ratio_setup = false;
    create_conditions();
    flexible_ratio_setup_button = ui_button_create(0, 0, "Flexible Ratio Settings");
    // 12. The sprite table, the animation switcher and the transitions the end pop-ups need.
    engine::runtime().create<o_dots_sprite_settings>(0, 0, -10);
    engine::runtime().create<o_dots_animations_settings>(0, 0, -10);
    engine::runtime().create<o_transition_controller_universal>(0, 0, 0);
    // 13. A developer's wallet, in memory only.
    player_coins = 1000;
    player_boosters = {20, 20, 20};
    player_is_booster_unlocked = {true, true, true};
    level_editor_step_properties(choice, false, false, false, false);
    // Comes last, since it needs the command ids to exist and main_view() to give its final
    // answer.
    place_commands();
}

void o_dots_level_editor::on_destroy() {
    // The slot is emptied only if it still holds this object, so an editor that has since
    // installed itself isn't removed by an older one's end.
    if (WorldSlot<LevelEditorWorld>::installed() == this)
        WorldSlot<LevelEditorWorld>::set(nullptr);
}

void o_dots_level_editor::layout_regions() {
    objects_region_x = 10;
    objects_region_y = screen_shift_y + 90;
    objects_region_width = 240;
    // The palette gets what is left above the board and its controls. Six rows take 456, and with
    // the fixed 152 that makes 608; each further row costs the palette another 76.
    objects_region_height = view_h - objects_region_y - 76.0 * level_height - 152;
    dots_level_calc_position(level_width, objects_region_y, objects_region_height);
}

// Works from the same origin and cell size as the drawing of the board, 38 up and left of the
// field position and 76 per cell. An offset of (160, 70) from that corner gives 160 / 76 = 2 and
// 70 / 76 = 0, the cell (2, 0).
std::array<int, 2> o_dots_level_editor::cell_at(double px, double py) const {
    const double dx = px - (game_field_room_pos_x - 38);
    const double dy = py - (game_field_room_pos_y - 38);
    // Negative offsets must be refused before the casts, which round towards zero: -30 / 76 would
    // become 0, and a point left of the board would count as its first column.
    if (dx < 0 || dy < 0)
        return {-4, -4};
    const int x = static_cast<int>(dx / 76);
    const int y = static_cast<int>(dy / 76);
    if (x >= level_width || y >= level_height)
        return {-4, -4};
    return {x, y};
}

// Only computes places and touches no widget. Both groups are returned whatever is open;
// place_commands decides which of them apply.
std::vector<CommandPlace> o_dots_level_editor::command_layout() const {
    std::vector<CommandPlace> places;
    // The main view's commands flow in rows right of the palette, above the board.
    const double left = objects_region_x + objects_region_width + 10;
    const double right = view_w - 5;
    const double board_top = view_h - 114 - 76.0 * level_height;
    double x = left;
    double y = screen_shift_y + 60;
    double row_height = 0;
    for (const CommandSpec& spec : main_commands) {
        const Box box = command_box(spec.caption, spec.is_switch);
        // The x > left test lets a command wider than the whole row stay where it is, instead of
        // leaving an empty row above it.
        if (x > left && x + box.width > right) {
            x = left;
            y += row_height + 5;
            // The new row's height is gathered afresh, so a tall box in one row doesn't push down
            // the rows after the next.
            row_height = 0;
        }
        places.push_back({spec.caption, x, y, box.width, box.height});
        x += box.width + 8;
        row_height = std::max(row_height, box.height);
    }
    (void)board_top;
    // The panels' commands stand in one row at the top right, over the panels' lists and clear of the
    // sprite table's buttons at the left.
    x = view_w - 10;
    for (const CommandSpec& spec : panel_commands) {
        const Box box = command_box(spec.caption, spec.is_switch);
        // The width is taken off before placing, as x is the right edge at this point. In a view
        // 600 wide, a "Back" 60 wide stands at 530 to 590 and the next command ends at 520.
        x -= box.width;
        // The prefix keeps this "Test" apart from the main view's command with the same caption.
        places.push_back({std::string("panel ") + spec.caption, x, screen_shift_y + 25, box.width, box.height});
        x -= 10;
    }
    return places;
}

void o_dots_level_editor::place_commands() {
    // There is no "panel Test" key, because that place is turned into "Test" in the loop below.
    const std::map<std::string, engine::InstanceId> by_caption = {
        {"Test", test_button},         {"Conditions", conditions_button},   {"Save", save_button},
        {"Load", load_button},         {"Import", import_button},           {"Resize", resize_button},
        {"Clear Level", clear_level_button}, {"Sprites", sprites_button}, {"Gray", gray_mode_button},
        {"Animations", animations_button},   {"Destroy delay", delay_button},
        {"panel Back", back_editor_button},  {"panel Flexible Ratio Settings", flexible_ratio_setup_button},
    };
    // One test_button serves two places. In a panel the main "Test" place is skipped, otherwise
    // the panel's is, so the button is never set twice with the last one winning.
    const bool in_panel = !main_view();
    for (const CommandPlace& place : command_layout()) {
        std::string caption = place.caption;
        if (caption == "panel Test") {
            if (!in_panel)
                continue;
            caption = "Test";
        } else if (caption == "Test" && in_panel) {
            continue;
        }
        const auto it = by_caption.find(caption);
        if (it == by_caption.end())
            continue;
        if (engine::Instance* w = widget<engine::Instance>(it->second)) {
            w->x = place.x;
            w->y = place.y;
        }
    }
}

// Runs a frame in a fixed order: scrolling, palette, conditions and values first, then visibility
// and places, then the pointer's cell, commands and painting. Commands change the panel flags
// after the widgets were shown and placed, so a newly opened panel's buttons appear in the next
// frame, while painting, which comes later, stops at once.
void o_dots_level_editor::on_step() {
    // May be null; the steps that use it check for that.
    engine::Input* in = engine::Current<engine::Input>::find();
    // 1. The panels of other objects.
    if (auto* sprites = engine::runtime().first<o_dots_sprite_settings>())
        sprites->visible = is_sprites_setup;
    if (auto* animations = engine::runtime().first<o_dots_animations_settings>())
        animations->shown = is_animations_setup;
    dots_flexible_ratio_visible(is_flexible_ratio_setup);
    // 2. Scrolling by the wheel.
    step_scrolling();
    // 3. "Test", "Sprites", "Animations" and "Flexible Ratio Settings".
    show(test_button, !is_hidden && (main_view() || is_conditions_setup));
    show(sprites_button, main_view());
    show(animations_button, main_view());
    show(flexible_ratio_setup_button, is_conditions_setup && !is_hidden);
    // 4. The palette.
    step_palette();
    // 5. The conditions rows.
    step_conditions();
    // 6. Stepping the values.
    level_editor_step_properties(choice, clicked(left_button), clicked(right_button), clicked(left_button_2),
                                 clicked(right_button_2));
    // Derived again each frame from the chosen type, so it can't drift from the choice.
    chosen_object_index = level_editor_entry_index(choice.chosen_object);
    // 7. The other commands, the arrows and the Value field.
    for (engine::InstanceId id : {conditions_button, resize_button, clear_level_button, gray_mode_button,
                                  delay_button, save_button, load_button, import_button})
        show(id, main_view());
    show(back_editor_button,
         !is_hidden && (is_conditions_setup || is_sprites_setup || is_animations_setup || is_flexible_ratio_setup));
    show(left_button, main_view() && level_editor_shows_first_pair(choice.chosen_object));
    show(right_button, main_view() && level_editor_shows_first_pair(choice.chosen_object));
    show(left_button_2, main_view() && level_editor_shows_second_pair(choice.chosen_object));
    show(right_button_2, main_view() && level_editor_shows_second_pair(choice.chosen_object));
    const bool value_shown = main_view() && level_editor_shows_value_field(choice.chosen_object);
    show(input_button, value_shown);
    if (auto* field = widget<o_text_button>(input_button)) {
        // While the text is no number, the last readable number stays in use and the red colour
        // shows that it does.
        value_field_number = field_number(input_button);
        field->text_colour = field_is_number(input_button) ? engine::c_black : engine::c_red;
        // While the field shows, its number overwrites the second property on each frame,
        // including whatever step_palette set for an entry picked in this one.
        if (value_shown)
            choice.property_two_value = value_field_number;
    }
    // Repeated each frame because the layout depends on whether a panel is open.
    place_commands();
    // 8. A test play or the save manager: nothing more.
    if (is_hidden)
        return;
    if (!is_hidden)
        debug_is_delayed_destroy_enabled = switch_on(delay_button);
    // 9. The cell under the pointer.
    if (in) {
        // This must precede step_painting, which reads the cursor rather than the pointer. Without
        // input the previous cell stays.
        const auto cell = cell_at(in->world().x, in->world().y);
        cursor_x = cell[0];
        cursor_y = cell[1];
    }
    // 10. A resize both of whose answers came.
    if (new_level_width >= 1 && new_level_height >= 1) {
        // The two sizes arrive separately, so nothing happens until both are at least 1. Setting
        // them back to -1 afterwards makes the resize run once.
        resize_board(static_cast<int>(new_level_width), static_cast<int>(new_level_height));
        new_level_width = -1;
        new_level_height = -1;
    }
    // 11. The commands.
    step_commands();
    step_file_commands();
    // 12. Painting.
    step_painting();
    // 13. The palette region for the board's height.
    objects_region_height = view_h - objects_region_y - 76.0 * level_height - 152;
    (void)in;
}

void o_dots_level_editor::step_palette() {
    const auto& palette = level_editor_objects_array();
    for (size_t i = 0; i < palette.size(); ++i) {
        auto* button = widget<o_button>(map_of_objects_buttons[palette[i].label]);
        if (!button)
            continue;
        // scroll_lerp is zero or below as the list moves up. With rows 44 apart and an offset of
        // -88, the entry with index 2 stands at the region's top.
        const double top = objects_region_y + static_cast<double>(i) * (button_height + 10) + scroll_lerp;
        button->x = 10;
        button->y = top;
        // Judged by the button's top edge alone: it may stand up to 20 above the region and still
        // show, while a button starting just inside the lower edge shows in full.
        button->visible = main_view() && top >= objects_region_y - 20 && top < objects_region_y + objects_region_height;
        // Uses the visibility set on the line above, so a button scrolled away in this frame can't
        // be chosen.
        if (button->visible && button->is_clicked)
            level_editor_choose(choice, palette[i].type);
    }
}

void o_dots_level_editor::step_commands() {
    const auto reset_offsets = [this] {
        // Only the target is reset. scroll_lerp follows it by halves, so the palette glides to its
        // top instead of jumping.
        scroll = 0;
        condition_scroll = 0;
    };
    // 1. "Conditions".
    if (clicked(conditions_button)) {
        is_conditions_setup = true;
        reset_offsets();
    }
    // 2. "Back": from the ratio table back to the conditions, from every other panel to the board.
    if (clicked(back_editor_button)) {
        // Has to be remembered before the flags are cleared, or the way back from the ratio table
        // would lead to the board.
        const bool from_ratios = is_flexible_ratio_setup;
        is_conditions_setup = false;
        is_sprites_setup = false;
        is_animations_setup = false;
        is_flexible_ratio_setup = false;
        if (from_ratios)
            is_conditions_setup = true;
        reset_offsets();
    }
    // 3. "Sprites": the sprite settings' list to its top too.
    if (clicked(sprites_button)) {
        is_sprites_setup = true;
        reset_offsets();
        if (auto* sprites = engine::runtime().first<o_dots_sprite_settings>())
            sprites->scroll = 0;
    }
    // 4. "Animations": the switcher's list to its top, the palette left where it was.
    if (clicked(animations_button)) {
        is_animations_setup = true;
        if (auto* animations = engine::runtime().first<o_dots_animations_settings>())
            animations->scroll = 0;
        condition_scroll = 0;
    }
    // 5. "Destroy delay" is copied every frame above. 6. "Gray" rebuilds the colours on every flip.
    if (flipped(gray_mode_button))
        dots_dot_colors_init(0);
    // 7. "Flexible Ratio Settings".
    if (clicked(flexible_ratio_setup_button)) {
        is_flexible_ratio_setup = true;
        // The conditions panel closes while the ratio table is open; "Back" opens it again.
        is_conditions_setup = false;
        reset_offsets();
    }
}

void o_dots_level_editor::step_painting() {
    engine::Input* in = engine::Current<engine::Input>::find();
    // An open prompt blocks painting, so pointer input meant for it can't change the board
    // beneath.
    if (!in || !main_view() || in->prompt().is_open())
        return;
    if (!in->held() || cursor_x < 0 || cursor_y < 0)
        return;
    board_cell* cell = grid_cell(grid_of_level_editor, cursor_x, cursor_y);
    if (!cell)
        return;
    // On the frame of the press both rules run, this one first. Cells reached later in the same
    // drag get the hold rule alone.
    if (in->pressed())
        level_editor_press_rule(*cell, choice);
    level_editor_hold_rule(*cell, choice);
}

void o_dots_level_editor::step_scrolling() {
    engine::Input* in = engine::Current<engine::Input>::find();
    const int notches = in ? in->wheel() : 0;
    const double step = 10;
    const bool palette_active = !is_hidden && !is_conditions_setup;
    if (palette_active) {
        // Covers half the remaining distance each frame: with a target of -100 it goes from 0 to
        // -50, then -75. It runs before the wheel is added, so a new notch shows one frame later.
        scroll_lerp += (scroll - scroll_lerp) * 0.5;
        scroll += notches * step;
        // Negative when the rows are taller than the region. The test on its sign also keeps the
        // clamp valid, since std::clamp needs its lower bound not to exceed its upper one.
        const double end_offset = -(27 * (button_height + 10) - objects_region_height);
        // Every entry fits: the list stays at its top.
        scroll = end_offset >= 0 ? 0 : std::clamp(scroll, end_offset, 0.0);
    }
    if (is_conditions_setup && !is_hidden) {
        condition_scroll += notches * step;
        condition_scroll = std::min(0.0, condition_scroll);
    }
    if (!in || in->prompt().is_open())
        return;
    if (in->pressed()) {
        // The press only records where a drag starts; movement is measured from the following
        // frames.
        drag_begin = in->world().y;
        return;
    }
    if (!in->held())
        return;
    const engine::InputPoint at = in->world();
    if (at.y == drag_begin)
        return;
    if (palette_active && at.x >= objects_region_x && at.x <= objects_region_x + objects_region_width &&
        at.y >= objects_region_y && at.y <= objects_region_y + objects_region_height) {
        // A drag past either end is pulled back by the clamp above in the next frame.
        scroll += at.y - drag_begin;
        // Moving the start along makes each frame add just its own movement. It isn't moved while
        // the pointer is outside the region, so on return the whole distance since then is added
        // at once.
        drag_begin = at.y;
    } else if (is_conditions_setup && !is_hidden && at.x >= 10 && at.x <= 10 + view_w && at.y >= condition_region_y &&
               at.y <= view_h) {
        condition_scroll = std::min(0.0, condition_scroll + at.y - drag_begin);
        drag_begin = at.y;
    }
}

}  // namespace tolvane
