// The palette's rules: what the hold and press rules make of a cell, and how the values step.
#include "tools/level_editor/palette.h"

#include <gtest/gtest.h>

#include "puzzle/level_file.h"

namespace tolvane {
namespace {

// Applies the palette's rules to single cells, without a frame loop or widgets: a cell is read
// from text, a rule changes it, and its new text is compared to the character. A PaletteChoice
// carries the chosen entry with its two list positions and two values. Choosing an entry must be
// followed by a step call, even one with no arrow pressed, because that call brings in the entry's
// first values. The press rule stands for the start of a click and runs before the hold rule,
// which may then repeat for as long as the press lasts.
board_cell cell_of(const std::string& text) {
    std::string fault;
    std::optional<board_cell> cell = level_cell_from_text(text, &fault);
    EXPECT_TRUE(cell) << text << ": " << fault;
    // EXPECT lets the test go on after unreadable text, so an empty cell is handed back and the
    // empty optional is never dereferenced.
    return cell ? std::move(*cell) : board_cell{};
}

// The choice of an entry with its values stepped `right` and `right_2` times from the first.
PaletteChoice chosen(int type, int right = 0, int right_2 = 0) {
    PaletteChoice choice;
    level_editor_choose(choice, type);
    // No arrow is pressed: this call only loads the entry's first values, which the steps below
    // count from.
    level_editor_step_properties(choice, false, false, false, false);
    // The flags are "<" and ">" of the first value, then "<" and ">" of the second. One call moves
    // a list by one place, so chosen(piece::stone, 1) ends on the second value, 2.
    for (int i = 0; i < right; ++i)
        level_editor_step_properties(choice, false, true, false, false);
    for (int i = 0; i < right_2; ++i)
        level_editor_step_properties(choice, false, false, false, true);
    return choice;
}

TEST(LevelEditorPalette, HoldRuleMakesEveryKindAsTheReaderReadsIt) {
    const std::string dot = R"({"o":{"c":"r","t":1}})";
    const std::string chained_dot = R"({"o":{"c":"r","t":1},"s":{"13":{"h":1,"t":13}}})";
    // "o" holds the cell's object and "s" the layers around it, keyed by their type number as
    // text. That is why "13" and "24" are written before "4".
    const std::string dot_on_ice = R"({"o":{"c":"r","t":1},"s":{"4":{"h":2,"t":4}}})";
    const std::string stone = R"({"o":{"h":1,"t":14}})";
    struct Case {
        const char* what;
        PaletteChoice choice;
        std::string before;
        std::string after;
    };
    PaletteChoice bug = chosen(piece::countdown, 2);
    // The second value of this entry has no list to step through. It comes from the Value field,
    // so the test fills it in, and it ends up as "h", while the two steps give the 3 in "n".
    bug.property_two_value = 7;
    PaletteChoice pacman = chosen(piece::pacman);
    pacman.property_two_value = 20;
    // Most rows start from an empty cell and show how the two values are written. The others hold
    // the rules on what was there before: the eraser and the space take the ice away, but a dot
    // keeps it; painting a dot removes a chain; a chain needs an object to hold; and a gravity box
    // wraps a stone but leaves an empty cell, a block or another box as it was.
    const Case cases[] = {
        {"eraser", chosen(0), dot_on_ice, "{}"},
        {"space clears the ice", chosen(piece::space), dot_on_ice, R"({"o":{"t":2}})"},
        {"dot keeps the ice", chosen(piece::dot, 1), R"({"s":{"4":{"h":2,"t":4}}})",
         R"({"o":{"c":"g","t":1},"s":{"4":{"h":2,"t":4}}})"},
        {"dot rnd_per_turn", chosen(piece::dot, 6), "{}", R"({"o":{"c":"rnd_per_turn","t":1}})"},
        {"goal dot", chosen(piece::goal_dot), dot, R"({"o":{"t":9}})"},
        {"stone", chosen(piece::stone, 1), "{}", R"({"o":{"h":2,"t":14}})"},
        {"bomb", chosen(piece::bomb, 2), "{}", R"({"o":{"h":3,"t":6}})"},
        {"bomb block", chosen(piece::armour_block), "{}", R"({"o":{"h":1,"t":7}})"},
        {"colour block", chosen(piece::colour_block), "{}", R"({"o":{"c":"r","h":1,"t":10}})"},
        {"colour block, second >", chosen(piece::colour_block, 0, 1), "{}", R"({"o":{"c":"g","h":1,"t":10}})"},
        {"colour block any", chosen(piece::colour_block, 1, 5), "{}", R"({"o":{"c":"any","h":2,"t":10}})"},
        {"turn block", chosen(piece::turn_block, 2), "{}", R"({"o":{"t":11,"trn":5}})"},
        {"twin block", chosen(piece::twin_block, 0, 1), "{}", R"({"o":{"c":"r","c2":"g","t":17}})"},
        {"flask", chosen(piece::flask, 3, 1), "{}", R"({"o":{"h":true,"n":4,"t":25}})"},
        {"bin", chosen(piece::bin, 8), "{}", R"({"o":{"n":9,"t":27}})"},
        {"bug", bug, "{}", R"({"o":{"h":7,"n":3,"t":29}})"},
        {"pacman from the Value field", pacman, "{}", R"({"o":{"c":"r","h":20,"t":22}})"},
        {"fire", chosen(piece::fire), "{}", R"({"o":{"t":12}})"},
        {"fire spawner", chosen(piece::fire_spawner), "{}", R"({"o":{"t":20}})"},
        {"link", chosen(piece::link), "{}", R"({"o":{"t":8}})"},
        {"key", chosen(piece::key, 4), "{}", R"({"o":{"c":"p","t":31}})"},
        {"gravity box wraps a stone", chosen(piece::gravity_box), stone, R"({"o":{"h":1,"ob":{"h":1,"t":14},"t":15}})"},
        {"gravity box leaves a box", chosen(piece::gravity_box, 1), R"({"o":{"h":1,"ob":{"h":1,"t":14},"t":15}})",
         R"({"o":{"h":1,"ob":{"h":1,"t":14},"t":15}})"},
        {"gravity box on an empty cell", chosen(piece::gravity_box), "{}", "{}"},
        {"gravity box on a block", chosen(piece::gravity_box), R"({"o":{"h":1,"t":7}})", R"({"o":{"h":1,"t":7}})"},
        {"chain on an empty cell", chosen(piece::chain), "{}", "{}"},
        {"chain on a dot", chosen(piece::chain), dot, chained_dot},
        {"a chained dot repainted", chosen(piece::chain, 1), chained_dot,
         R"({"o":{"c":"r","t":1},"s":{"13":{"h":2,"t":13}}})"},
        {"any entry removes the chain", chosen(piece::dot), chained_dot, dot},
        {"iceblock over iceblock", chosen(piece::ice_block, 4), dot_on_ice,
         R"({"o":{"c":"r","t":1},"s":{"4":{"h":5,"t":4}}})"},
        {"gate beside ice", chosen(piece::gate, 2, 1), dot_on_ice,
         R"({"o":{"c":"r","t":1},"s":{"24":{"h":true,"n":3,"t":24},"4":{"h":2,"t":4}}})"},
        {"portal", chosen(piece::portal, 1), "{}", R"({"s":{"5":{"n":2,"p_t":true,"t":5}}})"},
        {"dead pixel", chosen(piece::dead_pixel), dot, R"({"o":{"c":"r","t":1},"s":{"16":{"t":16}}})"},
        {"powder", chosen(piece::powder), "{}", R"({"s":{"23":{"t":23}}})"},
        {"lock", chosen(piece::lock), "{}", R"({"s":{"30":{"t":30}}})"},
    };
    for (const Case& c : cases) {
        // Each case starts from its own freshly read cell, so the order of the rows does not
        // matter.
        board_cell cell = cell_of(c.before);
        level_editor_hold_rule(cell, c.choice);
        const std::string after = level_cell_to_text(cell);
        EXPECT_EQ(after, c.after) << c.what;
        std::string fault;
        // The result must also be readable again: a rule and an expected text that agree on
        // something the reader refuses would still fail here.
        EXPECT_TRUE(level_cell_from_text(after, &fault)) << c.what << ": " << fault;
    }
}

TEST(LevelEditorPalette, PortalPressFlipsItsOwnNumberAndRemovesAnother) {
    // A portal's first value is its number, and "p_t" tells an entrance (true) from an exit
    // (false).
    const PaletteChoice one = chosen(piece::portal);
    board_cell cell;
    level_editor_press_rule(cell, one);  // empty: nothing to flip
    level_editor_hold_rule(cell, one);
    EXPECT_EQ(level_cell_to_text(cell), R"({"s":{"5":{"n":1,"p_t":true,"t":5}}})");
    // A second click: the same number flips to an exit; holding does not flip it again.
    level_editor_press_rule(cell, one);
    // A second of holding at 60 frames. If the hold rule flipped the portal too, it would change
    // back and forth for as long as the button was down.
    for (int frame = 0; frame < 60; ++frame)
        level_editor_hold_rule(cell, one);
    EXPECT_EQ(level_cell_to_text(cell), R"({"s":{"5":{"n":1,"p_t":false,"t":5}}})");
    // Another number: the old portal goes and an entrance of that number comes.
    const PaletteChoice three = chosen(piece::portal, 2);
    // The press only takes portal 1 away; the hold after it puts the new one there. It starts as
    // an entrance, although the old one had become an exit.
    level_editor_press_rule(cell, three);
    level_editor_hold_rule(cell, three);
    EXPECT_EQ(level_cell_to_text(cell), R"({"s":{"5":{"n":3,"p_t":true,"t":5}}})");
}

TEST(LevelEditorPalette, StepsWrapBothWaysAndAnotherEntryStartsAtTheFirst) {
    PaletteChoice choice = chosen(piece::dot);
    EXPECT_EQ(choice.property_value, "r");
    // One step back from the first place goes to the last.
    level_editor_step_properties(choice, true, false, false, false);
    EXPECT_EQ(choice.property_value, "rnd_per_turn");  // the last of seven
    level_editor_step_properties(choice, false, true, false, false);
    EXPECT_EQ(choice.property_value, "r");
    // "<" wins over ">" in one frame.
    level_editor_step_properties(choice, true, true, false, false);
    EXPECT_EQ(choice.property_value, "rnd_per_turn");

    // One step on the second list turns the gate's false into true, which also leaves its position
    // at 1 for the check further down.
    PaletteChoice gate = chosen(piece::gate, 0, 1);
    EXPECT_EQ(gate.property_two_value, true);
    level_editor_step_properties(gate, false, false, false, true);
    EXPECT_EQ(gate.property_two_value, false);  // two values wrap
    level_editor_step_properties(gate, false, false, true, false);
    EXPECT_EQ(gate.property_two_value, true);

    // The same choice is used again while its second position is still 1. Both positions must
    // return to 0 with the new entry, or an old position could point past the end of a shorter
    // list.
    level_editor_choose(gate, piece::stone);
    level_editor_step_properties(gate, false, false, false, false);
    EXPECT_EQ(gate.property_index, 0);
    EXPECT_EQ(gate.property_two_index, 0);
    EXPECT_EQ(gate.property_value, 1);
    // An entry without lists keeps the values it had.
    level_editor_choose(gate, piece::link);
    // Both ">" arrows are pressed, but with no lists there is nothing to step, so the 1 from the
    // stone stays.
    level_editor_step_properties(gate, false, true, false, true);
    EXPECT_EQ(gate.property_value, 1);
}

TEST(LevelEditorPalette, ArrowsAndValueFieldShowForTheirEntries) {
    ASSERT_EQ(level_editor_objects_array().size(), 27u);
    for (const PaletteEntry& entry : level_editor_objects_array()) {
        // The three questions must agree with the table for each entry, so an entry added with a
        // list or a field gets its controls too.
        EXPECT_EQ(level_editor_shows_first_pair(entry.type), !entry.first.empty()) << entry.label;
        EXPECT_EQ(level_editor_shows_second_pair(entry.type), !entry.second.empty()) << entry.label;
        EXPECT_EQ(level_editor_shows_value_field(entry.type), entry.second_from_field) << entry.label;
    }
    // Named entries as well, since the loop above would also pass if the table itself had lost a
    // list or a field.
    EXPECT_TRUE(level_editor_shows_value_field(piece::charge_bomb));
    EXPECT_TRUE(level_editor_shows_second_pair(piece::flask));
    EXPECT_FALSE(level_editor_shows_first_pair(0));
}

TEST(LevelEditorPalette, NumberFieldsReadOnlyNumbers) {
    EXPECT_EQ(level_editor_number_of("20"), 20);
    // Spaces around the number are allowed, but other characters after it are not, as "7x" below
    // shows.
    EXPECT_EQ(level_editor_number_of(" 0.333 "), 0.333);
    EXPECT_EQ(level_editor_number_of("-1"), -1);
    // "nan" and "inf" are refused although common number parsers accept them, and 1e999 is too
    // large for a double.
    for (const char* text : {"", "abc", "7x", "nan", "inf", "1e999"})
        EXPECT_FALSE(level_editor_number_of(text)) << text;
}

}  // namespace
}  // namespace tolvane
