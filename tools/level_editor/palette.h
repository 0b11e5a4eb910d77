// The level editor's palette: the 27 entries a developer paints with, how an entry's values are
// stepped, and what pressing and holding in a cell does to it. Pure functions of the cell and the
// choice, so the painting rules hold the same in the editor and in its tests.
#pragma once

#include <string>
#include <vector>

#include "core/values.h"
#include "puzzle/board_cell.h"

namespace tolvane {

// One palette entry: its button's label, the type code it paints (0 the eraser), its first values and
// its second values. `second_from_field`: the second value is the number typed in the Value field.
struct PaletteEntry {
    std::string label;
    int type = 0;
    std::vector<Value> first;
    std::vector<Value> second;
    bool second_from_field = false;
};

// The palette in its order; "Eraser" first.
const std::vector<PaletteEntry>& level_editor_objects_array();
// The entry painting the type code, or nullptr.
const PaletteEntry* level_editor_entry_of(int type);
int level_editor_entry_index(int type);

// The chosen entry and its two values.
struct PaletteChoice {
    int chosen_object = 1;
    int property_index = 0;
    int property_two_index = 0;
    Value property_value = 0;
    Value property_two_value = 0;
};

// One frame's stepping: "<" lowers, else ">" raises each place; a non-empty list wraps its place and
// gives its value; an empty one leaves the value as it was.
void level_editor_step_properties(PaletteChoice& choice, bool left, bool right, bool left_2, bool right_2);
// A palette click: the entry's type and both places back to 0 (values follow at the next step).
void level_editor_choose(PaletteChoice& choice, int type);

// Which of the two arrow pairs and the Value field the chosen entry shows.
bool level_editor_shows_first_pair(int type);
bool level_editor_shows_second_pair(int type);
bool level_editor_shows_value_field(int type);

// The press rule, on the first frame of a press: only the portal has one. It flips the exit flag of
// the cell's portal of the chosen number, else removes any portal.
void level_editor_press_rule(board_cell& cell, const PaletteChoice& choice);
// The hold rule, on that frame and every held frame.
void level_editor_hold_rule(board_cell& cell, const PaletteChoice& choice);

// The text of a value for a number field's reading: the number, or nullopt when the text is no number.
std::optional<double> level_editor_number_of(const std::string& text);

}  // namespace tolvane
