// The editor in a running frame loop: its start, painting through real presses, the panels, the
// scrolling and the layout of its commands, and the level text its fields make.
#include "tools/level_editor/level_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/globals.h"
#include "editor_fixture.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/sprite_settings.h"
#include "shell/debug_widgets.h"
#include "support/save_dir.h"
#include "tools/animations_settings.h"

namespace tolvane {
namespace {

// Drives one editor by simulated input and then reads what it left behind. The gesture helpers
// convert a position with port, feed one press, move or release and run a frame, so the editor
// handles each event before the next arrives. Results are read from the editor's fields, from
// widgets looked up in the runtime by id, and from globals such as level_name and
// flexible_ratio_table. Board cells are compared as compact JSON text, and the start level is
// compared with a stored file read in binary mode, so that line ends count too.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TOLVANE_TEST_FIXTURES_DIR) + "/level_editor/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each event gets a frame of its own: a press and its release in the same frame would be a
// different gesture. A tap at a position therefore takes two frames, and a tap on a widget three.
class LevelEditorTest : public LevelEditorFixture {
  protected:
    void press_at(double x, double y) {
        const auto [px, py] = port(x, y);
        input.press(px, py);
        frames(1);
    }
    void move_to(double x, double y) {
        const auto [px, py] = port(x, y);
        input.move(px, py);
        frames(1);
    }
    void release_at(double x, double y) {
        const auto [px, py] = port(x, y);
        input.release(px, py);
        frames(1);
    }
    void tap_at(double x, double y) {
        press_at(x, y);
        release_at(x, y);
    }
    // Taps a shown widget in its middle.
    void tap(engine::InstanceId id) {
        const engine::Instance* w = rt.find(id);
        // A hidden widget fails here, so no test can pass by pressing something the user could not
        // see. The ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(w && w->visible) << "widget " << id;
        // Stands for widgets that are neither of the two types asked for below: they are pressed
        // 15 right of and 15 below their position.
        double width = 30;
        double height = 30;
        if (const auto* b = rt.find_as<o_button>(id)) {
            width = b->width;
            height = b->height;
        } else if (const auto* f = rt.find_as<o_text_button>(id)) {
            width = f->width;
            height = f->height;
        }
        // x and y are the widget's top left corner, so a button at x 40 that is 100 wide is
        // pressed at 90.
        tap_at(w->x + width / 2, w->y + height / 2);
        frames(1);  // what the command shows or hides shows from the next frame
    }
    void choose(const std::string& label) { tap(editor->map_of_objects_buttons.at(label)); }
    // The centre of a board cell.
    std::pair<double, double> cell_centre(int x, int y) const {
        // The board's position is the centre of cell (0, 0), not its corner, so no half cell is
        // added: cell (2, 0) lies 152 to the right of it. The board's edge is 38 further left.
        return {game_field_room_pos_x + 76.0 * x, game_field_room_pos_y + 76.0 * y};
    }
    std::string cell(int x, int y) const { return level_cell_to_text(editor->grid_of_level_editor.at(x, y)); }
};

TEST_F(LevelEditorTest, StartsOnAnEmptySixBySixBoardWithARedDot) {
    EXPECT_EQ(editor->level_width, 6);
    EXPECT_EQ(editor->level_height, 6);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(cell(x, y), "{}");
    // The painting tests below rely on this first choice: they press the board without choosing an
    // entry and expect red dots.
    EXPECT_EQ(editor->choice.chosen_object, 1);
    EXPECT_EQ(editor->choice.property_value, "r");
    EXPECT_EQ(level_name, "New level");
    EXPECT_EQ(player_coins, 1000);
    EXPECT_TRUE(debug_is_debug_mode);
    EXPECT_TRUE(rt.find(editor->left_button)->visible);
    EXPECT_FALSE(rt.find(editor->left_button_2)->visible);
    EXPECT_FALSE(rt.find(editor->input_button)->visible);
    EXPECT_EQ(level_editor_world().exists(), true);
}

TEST_F(LevelEditorTest, TheLevelTextAfterStartHoldsTheStartConditions) {
    // The whole text is compared with nothing masked, so the second argument has to stay the one
    // that the stored file was made with.
    const std::string text = dots_level_save(editor->grid_of_level_editor, 46143.41666666666);
    EXPECT_EQ(text, fixture("start.save"));
    EXPECT_TRUE(dots_level_parse(text));
}

TEST_F(LevelEditorTest, TheCellRuleOwnsEachCellsSquare) {
    // Half a cell of 76 back from the centre of cell (0, 0) gives the board's left edge.
    const double left = game_field_room_pos_x - 38;
    const double top = game_field_room_pos_y - 38;
    using Cell = std::array<int, 2>;
    // Being off the board in one direction is enough to turn both coordinates into -4.
    EXPECT_EQ(editor->cell_at(left - 1, top), (Cell{-4, -4}));
    EXPECT_EQ(editor->cell_at(left, top - 1), (Cell{-4, -4}));
    EXPECT_EQ(editor->cell_at(left, top), (Cell{0, 0}));
    // Squares include their first pixel and not the one after their last: offset 75 is still cell
    // 0, and 76 is already cell 1.
    EXPECT_EQ(editor->cell_at(left + 75, top + 75), (Cell{0, 0}));
    EXPECT_EQ(editor->cell_at(left + 76, top + 76), (Cell{1, 1}));
    EXPECT_EQ(editor->cell_at(left + 76 * 6 - 1, top + 76 * 6 - 1), (Cell{5, 5}));
    EXPECT_EQ(editor->cell_at(left + 76 * 6, top), (Cell{-4, -4}));  // X = width
    EXPECT_EQ(editor->cell_at(left, top + 76 * 6), (Cell{-4, -4}));
    // The board hangs from the bottom of the view.
    EXPECT_EQ(top + 76 * 6, view_h - 114);
}

TEST_F(LevelEditorTest, ADragPaintsEveryCellItCrosses) {
    auto [x0, y0] = cell_centre(0, 0);
    press_at(x0, y0);
    // One frame for each cell, with the pointer at its centre. Cells jumped over within a single
    // frame are not covered by this test.
    for (int x = 1; x < 6; ++x)
        move_to(cell_centre(x, 0).first, y0);
    release_at(cell_centre(5, 0).first, y0);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(cell(x, 0), R"({"o":{"c":"r","t":1}})") << x;
    EXPECT_EQ(cell(0, 1), "{}");
}

TEST_F(LevelEditorTest, NoPaintingOutsideTheBoardUnderAPanelOrAPrompt) {
    tap_at(view_w - 5, game_field_room_pos_y);  // right of the board
    tap(editor->conditions_button);
    auto [x, y] = cell_centre(2, 2);
    // With the conditions panel open this is a press on the panel, although cell (2, 2) lies at
    // the same place.
    tap_at(x, y);
    tap(editor->back_editor_button);
    // Opened directly and not through a command, so that the open prompt alone is what holds the
    // painting back.
    input.prompt().open("caption", "");
    tap_at(x, y);
    input.prompt().cancel();
    // Lets the cancelled prompt go before the board is pressed again.
    frames(2);
    // The whole board is checked, so paint left by the taps on the panel's buttons would show as
    // well.
    for (int cx = 0; cx < 6; ++cx)
        for (int cy = 0; cy < 6; ++cy)
            EXPECT_EQ(cell(cx, cy), "{}") << cx << "," << cy;
    // The same press now paints, which proves that the earlier ones were held back and did not
    // simply miss the cell.
    tap_at(x, y);
    EXPECT_EQ(cell(2, 2), R"({"o":{"c":"r","t":1}})");
}

TEST_F(LevelEditorTest, TheValueFieldGivesTheSecondValueAndKeepsTheLastNumber) {
    // "Bug" lies below the region's first rows: scroll it into view with the wheel.
    for (int i = 0; i < 60; ++i) {
        input.scroll(-1);
        frames(1);
    }
    // The palette glides to its offset over several frames; the button must have come to rest
    // before its position is used for a tap.
    frames(20);
    choose("Bug");
    frames(1);
    EXPECT_TRUE(rt.find(editor->input_button)->visible);
    EXPECT_EQ(editor->choice.property_two_value, 20);
    auto* field = rt.find_as<o_text_button>(editor->input_button);
    // Written straight into the widget, without the prompt. The editor picks the text up in the
    // next frame.
    field->text = "7";
    frames(1);
    EXPECT_EQ(editor->choice.property_two_value, 7);
    // Text that is no number leaves the 7 in force and only turns the field red.
    field->text = "seven";
    frames(1);
    EXPECT_EQ(editor->choice.property_two_value, 7);
    EXPECT_EQ(field->text_colour, engine::c_red);
}

TEST_F(LevelEditorTest, ConditionsShowPileFieldsOnlyWhileTheirSwitchIsOn) {
    tap(editor->conditions_button);
    // By index: 0 is the switch, 1 the pile, 2 the goal and 3 the field that starts at 10. Only
    // the pile is expected to hide while the switch is off.
    const ConditionWidgets stone = editor->map_of_conditions_button.at("14");
    EXPECT_FALSE(rt.find(stone[1])->visible);
    EXPECT_TRUE(rt.find(stone[2])->visible);
    tap(stone[0]);
    EXPECT_TRUE(rt.find(stone[1])->visible);
    EXPECT_EQ(rt.find_as<o_text_button>(stone[1])->text, "4");
    EXPECT_EQ(rt.find_as<o_text_button>(stone[3])->text, "10");
    EXPECT_TRUE(rt.find(stone[2])->visible);
    EXPECT_EQ(ui_get_is_enable("14"), 1);
    EXPECT_EQ(ui_get_chance_value("14"), 4);
    // The wheel: 40 notches down, 50 up, never above 0.
    for (int i = 0; i < 40; ++i) {
        input.scroll(-1);
        frames(1);
    }
    // A notch moves the panel by 10, so 40 notches give -400. The 50 upwards would end at +100
    // without the stop at 0.
    EXPECT_EQ(editor->condition_scroll, -400);
    for (int i = 0; i < 50; ++i) {
        input.scroll(1);
        frames(1);
    }
    EXPECT_EQ(editor->condition_scroll, 0);
    tap(editor->back_editor_button);
    EXPECT_FALSE(rt.find(stone[2])->visible);
}

TEST_F(LevelEditorTest, PanelCommandsResetTheirOffsets) {
    struct Step {
        const char* what;
        engine::InstanceId button;
        bool scroll_reset;
    };
    for (int i = 0; i < 10; ++i) {
        input.scroll(-1);
        frames(1);
    }
    // The offset must differ from 0 here, or the check for 0 after "Back" would prove nothing.
    ASSERT_LT(editor->scroll, 0);
    tap(editor->animations_button);
    EXPECT_LT(editor->scroll, 0);  // "Animations" leaves the palette where it was
    EXPECT_TRUE(editor->is_animations_setup);
    EXPECT_TRUE(rt.first<o_dots_animations_settings>()->shown);
    tap(editor->back_editor_button);
    EXPECT_EQ(editor->scroll, 0);
    tap(editor->conditions_button);
    tap(editor->flexible_ratio_setup_button);
    EXPECT_TRUE(editor->is_flexible_ratio_setup);
    EXPECT_FALSE(editor->is_conditions_setup);
    // "Back" closes one level at a time: the ratios were opened from the conditions, so it takes
    // two taps to reach the main view.
    tap(editor->back_editor_button);
    EXPECT_TRUE(editor->is_conditions_setup);  // from the ratios back to the conditions
    tap(editor->back_editor_button);
    EXPECT_TRUE(editor->main_view());
    auto* sprites = rt.first<o_dots_sprite_settings>();
    ASSERT_TRUE(sprites);
    // Set by hand so that the 0 below can only come from the button's reset.
    sprites->scroll = -40;
    tap(editor->sprites_button);
    EXPECT_TRUE(editor->is_sprites_setup);
    EXPECT_TRUE(sprites->visible);
    EXPECT_EQ(sprites->scroll, 0);
    // Its own "Back" stays hidden: the editor's closes the panel.
    EXPECT_FALSE(rt.find(sprites->back_button)->visible);
    EXPECT_TRUE(rt.find(sprites->color_variant_button)->visible);
    tap(editor->back_editor_button);
    EXPECT_FALSE(sprites->visible);
    EXPECT_FALSE(rt.find(sprites->color_variant_button)->visible);
}

// The ratio panel shows the table's fields as a grid; a typed cell is what the level file gets, the
// others keep their numbers.
TEST_F(LevelEditorTest, TheRatioPanelEditsTheTableTheLevelIsWrittenFrom) {
    // Looks a field up by column, then row. It dereferences columns, so it may be called only
    // after the ASSERT_TRUE below.
    const auto cell = [](size_t column, size_t row) {
        return (*flexible_ratio_table.columns)[column][row].field;
    };
    ASSERT_TRUE(flexible_ratio_table.columns);
    ASSERT_EQ(flexible_ratio_table.columns->size(), 2U);
    // The fields exist before their panel is opened, and opening the conditions alone must not
    // show them.
    EXPECT_FALSE(rt.find(cell(0, 2))->visible);
    tap(editor->conditions_button);
    EXPECT_FALSE(rt.find(cell(0, 2))->visible);
    tap(editor->flexible_ratio_setup_button);
    for (size_t column : {0U, 1U})
        for (size_t row = 0; row < flexible_ratio_rows; ++row)
            EXPECT_TRUE(rt.find(cell(column, row))->visible) << column << "," << row;
    EXPECT_EQ(rt.find_as<o_text_button>(cell(0, 2))->text, "0.45");
    EXPECT_EQ(rt.find_as<o_text_button>(cell(0, 1))->text, "0.20");
    tap(cell(0, 2));
    ASSERT_TRUE(input.prompt().is_open());
    input.prompt().answer("0.333");
    frames(2);
    // Compared as parsed JSON, so the field's "0.20" and the level's 0.2 count as the same number.
    const nlohmann::json level = nlohmann::json::parse(dots_level_save(editor->grid_of_level_editor));
    // Row 2 of column 0 ends up as the first number of link_ratio, and row 1 as that of
    // reduced_link_ratio, which nobody typed into.
    EXPECT_EQ(level["goals"]["link_ratio"], nlohmann::json::parse("[0.333,0]"));
    EXPECT_EQ(level["goals"]["reduced_link_ratio"], nlohmann::json::parse("[0.2,0]"));
    EXPECT_EQ(level["flex_ratio_settings"], nlohmann::json::parse("[0,-1]"));
    tap(editor->back_editor_button);
    EXPECT_FALSE(rt.find(cell(0, 2))->visible);
    EXPECT_TRUE(editor->is_conditions_setup);
}

TEST_F(LevelEditorTest, ThePaletteStopsAtItsEndAndADragComesBackWhole) {
    for (int i = 0; i < 200; ++i) {
        input.scroll(-1);
        frames(1);
    }
    // The 27 entries stand button_height + 10 apart, and the offset ends when the last of them
    // reaches the region's bottom. With buttons 40 high and a region of 600 that would be -(1350 -
    // 600) = -750.
    const double end_offset = -(27 * (editor->button_height + 10) - editor->objects_region_height);
    EXPECT_EQ(editor->scroll, end_offset);
    frames(60);
    // scroll holds the target exactly, while scroll_lerp only approaches it, hence the tolerance.
    EXPECT_NEAR(editor->scroll_lerp, end_offset, 1e-6);
    tap(editor->conditions_button);
    tap(editor->back_editor_button);
    EXPECT_EQ(editor->scroll, 0);
    // Lets the glide back to 0 finish, so the drag starts from a palette at rest.
    frames(60);
    // A drag from inside to outside the region and back applies the whole movement at its return.
    const double x = editor->objects_region_x + 200;
    const double y = editor->objects_region_y + editor->objects_region_height - 10;
    press_at(x, y);
    move_to(x, y - 100);
    move_to(x + 200, y - 200);  // outside: nothing
    EXPECT_NEAR(editor->scroll, -100, 1e-6);
    // The pointer went 200 up while outside, but the offset stayed at -100. Back inside it stands
    // 150 above the press, so the offset becomes -150, with nothing lost or counted twice.
    move_to(x, y - 150);
    EXPECT_NEAR(editor->scroll, -150, 1e-6);
    release_at(x, y - 150);
}

// The commands shown stand inside the view, off the board and off every shown palette button.
TEST_F(LevelEditorTest, CommandsStayClearOfTheBoardAndPaletteAtEverySize) {
    // Strict comparisons: rectangles that only touch do not overlap. A command from 0 to 10 is
    // clear of a board that starts at 10.
    const auto overlaps = [](const CommandPlace& a, double x, double y, double w, double h) {
        return a.x < x + w && x < a.x + a.width && a.y < y + h && y < a.y + a.height;
    };
    for (int w = 1; w <= 10; ++w)
        for (int h = 1; h <= 10; ++h) {
            // The size is set without the resize command, so layout_regions has to run before the
            // board's position and the commands' places are read.
            editor->level_width = w;
            editor->level_height = h;
            editor->layout_regions();
            const double board_x = game_field_room_pos_x - 38;
            const double board_y = game_field_room_pos_y - 38;
            for (const CommandPlace& place : editor->command_layout()) {
                // True only when the caption starts with "panel ", as rfind is told to look at
                // position 0 alone.
                const bool panel = place.caption.rfind("panel ", 0) == 0;
                EXPECT_GE(place.x, 0) << place.caption;
                EXPECT_LE(place.x + place.width, view_w) << place.caption;
                EXPECT_GE(place.y, 0) << place.caption;
                if (panel)
                    continue;  // the panels hide the board and the palette
                EXPECT_FALSE(overlaps(place, board_x, board_y, 76.0 * w, 76.0 * h))
                    << place.caption << " at " << w << " x " << h;
                // The palette's rectangle is 250 wide and runs from 20 above its region to one
                // button height below it, leaving room for buttons that stick out at either end.
                EXPECT_FALSE(overlaps(place, 0, editor->objects_region_y - 20, 250,
                                      editor->objects_region_height + 20 + editor->button_height))
                    << place.caption << " at " << w << " x " << h;
            }
        }
}

TEST_F(LevelEditorTest, GrayModeGivesTheGreyColoursAndBack) {
    tap(editor->gray_mode_button);
    EXPECT_EQ(dots_colors.at("r"), engine::make_colour_rgb(134, 51, 51));
    EXPECT_EQ(dots_colors.at("p"), engine::make_colour_rgb(126, 45, 110));
    tap(editor->gray_mode_button);
    EXPECT_EQ(dots_colors.at("r"), engine::make_colour_rgb(239, 40, 77));  // variant 0
}

TEST_F(LevelEditorTest, DestroyDelayFollowsItsSwitch) {
    // Checked first, so that the tap is known to have turned the flag on.
    EXPECT_FALSE(debug_is_delayed_destroy_enabled);
    tap(editor->delay_button);
    EXPECT_TRUE(debug_is_delayed_destroy_enabled);
}

}  // namespace
}  // namespace tolvane
