/*
 * Holds the table of paintable entries and turns a chosen entry with its two values into changes
 * on one board cell. A PaletteChoice carries the state between calls: choosing sets the type and
 * resets both places, stepping moves the places and copies values out of the entry's lists, and
 * the press and hold rules write records from those values. The type code finds the table entry,
 * decides which controls show and selects the case in the hold rule. On the first frame of a press
 * the press rule has to run before the hold rule, which would otherwise place a portal for it to
 * flip.
 */
#include "tools/level_editor/palette.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "puzzle/colours.h"

namespace tolvane {
namespace {

// Both ends are included, so numbers(1, 3) gives 1, 2, 3; a start above the end gives an empty
// list, which the stepping treats as "no values".
std::vector<Value> numbers(int from, int to) {
    std::vector<Value> out;
    for (int v = from; v <= to; ++v)
        out.emplace_back(v);
    return out;
}

const std::vector<Value> colours(std::begin(colour_keys), std::end(colour_keys));
const std::vector<Value> flags = {false, true};

std::vector<PaletteEntry> make_palette() {
    // Copies are extended here, so the two random words are offered for dots alone and the entries
    // that use the plain colours keep the unextended list.
    std::vector<Value> dot_colours = colours;
    dot_colours.emplace_back("rnd");
    dot_colours.emplace_back("rnd_per_turn");
    std::vector<Value> block_colours = colours;
    block_colours.emplace_back("any");
    return {
        {"Eraser", 0, {}, {}},
        {"Space", piece::space, {}, {}},
        {"Dot", piece::dot, dot_colours, {}},
        {"Goal Dot", piece::goal_dot, {}, {}},
        {"Stone Dot", piece::stone, numbers(1, 2), {}},
        {"Bomb", piece::bomb, numbers(1, 3), {}},
        {"Charge Bomb", piece::charge_bomb, colours, {}, true},
        {"Chain", piece::chain, numbers(1, 2), {}},
        {"Gate", piece::gate, numbers(1, 9), flags},
        {"Twin Block", piece::twin_block, colours, colours},
        {"Bomb Block", piece::armour_block, numbers(1, 2), {}},
        {"Color Block", piece::colour_block, numbers(1, 2), block_colours},
        {"Add Turn Block", piece::turn_block, {1, 3, 5}, {}},
        {"Powder", piece::powder, {}, {}},
        {"Dead Pixel", piece::dead_pixel, {}, {}},
        {"Gravity Box", piece::gravity_box, numbers(1, 2), {}},
        {"Iceblock", piece::ice_block, numbers(1, 5), {}},
        {"Portal", piece::portal, numbers(1, 9), {}},
        {"Link", piece::link, {}, {}},
        {"Bin", piece::bin, numbers(1, 9), {}},
        {"Bug", piece::countdown, numbers(1, 9), {}, true},
        {"Flask", piece::flask, numbers(1, 9), flags},
        {"Fire", piece::fire, {}, {}},
        {"Fire Spawner", piece::fire_spawner, {}, {}},
        {"Pacman", piece::pacman, colours, {}, true},
        {"Lock", piece::lock, {}, {}},
        {"Key", piece::key, colours, {}},
    };
}

// A flag is tested first because a JSON boolean does not count as a number and would otherwise
// come out as 0 even when true. Text and other kinds give 0.
double number_of(const Value& v) {
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    return v.is_number() ? v.get<double>() : 0;
}

std::string text_of(const Value& v) {
    return v.is_string() ? v.get<std::string>() : std::string();
}

// "h" from a value: a flag stays a flag (gates and flasks write true/false).
void set_h(ObjectRecord& record, const Value& v) {
    record.h = number_of(v);
    record.h_is_flag = v.is_boolean();
}

// Stepping moves a place by one, so running off either end lands on the other: with nine values,
// -1 becomes 8 and 9 becomes 0. With an empty list the place is left uncorrected too and goes on
// counting until the next level_editor_choose.
void wrap(int& place, const std::vector<Value>& list, Value& value) {
    if (list.empty())
        return;
    const int n = static_cast<int>(list.size());
    if (place < 0)
        place = n - 1;
    if (place >= n)
        place = 0;
    value = list[static_cast<size_t>(place)];
}

bool is_one_of(int type, std::initializer_list<int> codes) {
    for (int code : codes)
        if (type == code)
            return true;
    return false;
}

void set_object(board_cell& cell, ObjectRecord record) {
    dots_grid_set_object(&cell, std::move(record));  // the earlier object is freed with the result
}

}  // namespace

// Built at the first call and never changed afterwards, so the pointers level_editor_entry_of
// hands out stay valid while the program runs.
const std::vector<PaletteEntry>& level_editor_objects_array() {
    static const std::vector<PaletteEntry> palette = make_palette();
    return palette;
}

int level_editor_entry_index(int type) {
    const auto& palette = level_editor_objects_array();
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i].type == type)
            return static_cast<int>(i);
    return -1;
}

const PaletteEntry* level_editor_entry_of(int type) {
    const int index = level_editor_entry_index(type);
    return index < 0 ? nullptr : &level_editor_objects_array()[static_cast<size_t>(index)];
}

void level_editor_step_properties(PaletteChoice& choice, bool left, bool right, bool left_2, bool right_2) {
    // When both arrows of a pair are down, the left one wins and the place moves by one only.
    if (left)
        choice.property_index -= 1;
    else if (right)
        choice.property_index += 1;
    if (left_2)
        choice.property_two_index -= 1;
    else if (right_2)
        choice.property_two_index += 1;
    // A type without an entry keeps its values, though its places have already moved by then.
    const PaletteEntry* entry = level_editor_entry_of(choice.chosen_object);
    if (!entry)
        return;
    wrap(choice.property_index, entry->first, choice.property_value);
    wrap(choice.property_two_index, entry->second, choice.property_two_value);
}

// Resetting the places matters because lists differ in length and meaning: place 1 left over from
// a number list would pick the second colour of the next entry.
void level_editor_choose(PaletteChoice& choice, int type) {
    choice.chosen_object = type;
    choice.property_index = 0;
    choice.property_two_index = 0;
}

bool level_editor_shows_first_pair(int type) {
    // The codes for the second pair and for the Value field all appear here as well, and those two
    // sets share no code, so the second value comes either from arrows or from the field.
    return is_one_of(type, {1, 4, 5, 6, 7, 10, 11, 13, 14, 15, 17, 19, 22, 24, 25, 27, 29, 31});
}

bool level_editor_shows_second_pair(int type) {
    return is_one_of(type, {10, 17, 24, 25});
}

bool level_editor_shows_value_field(int type) {
    return is_one_of(type, {19, 22, 29});
}

void level_editor_press_rule(board_cell& cell, const PaletteChoice& choice) {
    if (choice.chosen_object != piece::portal)
        return;
    SpecialRecord* portal = dots_grid_find_special_by_type(&cell, piece::portal);
    if (!portal)
        return;
    // An exit flag that was never set counts as false, so the first flip makes it true. A portal
    // with another number, or with none, is removed, and the hold rule on the same frame can then
    // place the chosen one.
    if (portal->n && *portal->n == number_of(choice.property_value))
        portal->p_t = !portal->p_t.value_or(false);
    else
        dots_grid_delete_special(&cell, piece::portal);
}

void level_editor_hold_rule(board_cell& cell, const PaletteChoice& choice) {
    const int type = choice.chosen_object;
    const Value& first = choice.property_value;
    const Value& second = choice.property_two_value;
    ObjectRecord record(type);
    // This runs before any case is chosen, so a stroke that returns early below still takes the
    // chain off the cell. It also means that painting a chain replaces the old one on each held
    // frame.
    dots_grid_delete_special(&cell, piece::chain);
    switch (type) {
        case 0:
            dots_grid_delete_special_all(&cell);
            dots_grid_delete_object(&cell);
            return;
        case piece::space:
            dots_grid_delete_special_all(&cell);
            dots_grid_delete_object(&cell);
            set_object(cell, std::move(record));
            return;
        case piece::dot:
        case piece::key:
            record.c = text_of(first);
            break;
        case piece::stone:
        case piece::bomb:
        case piece::armour_block:
            set_h(record, first);
            break;
        // The palette gives these types no second list, so stepping leaves the second value alone
        // and the number from the Value field reaches h unchanged.
        case piece::charge_bomb:
        case piece::pacman:
            record.c = text_of(first);
            set_h(record, second);
            break;
        // The order is reversed against the other coloured pieces: the number is the first value
        // and the colour the second.
        case piece::colour_block:
            set_h(record, first);
            record.c = text_of(second);
            break;
        case piece::turn_block:
            record.trn = number_of(first);
            break;
        case piece::twin_block:
            record.c = text_of(first);
            record.c2 = text_of(second);
            break;
        case piece::flask:
            record.n = number_of(first);
            set_h(record, second);
            break;
        case piece::bin:
            record.n = number_of(first);
            break;
        case piece::countdown:
            record.n = number_of(first);
            set_h(record, second);
            break;
        case piece::gravity_box: {
            ObjectRecord* inside = dots_grid_get_obj(&cell);
            // Only these five kinds can be boxed. On the next held frame the cell already holds
            // the box itself, which is not in the list, so holding does not put a box inside a
            // box.
            if (!inside || !is_one_of(inside->t, {piece::dot, piece::stone, piece::bomb, piece::goal_dot, piece::key}))
                return;
            set_h(record, first);
            // The object is moved into the new record before the cell is given that record, since
            // setting it frees what the cell held.
            record.ob = std::make_unique<ObjectRecord>(std::move(*inside));
            set_object(cell, std::move(record));
            return;
        }
        case piece::chain: {
            const ObjectRecord* object = dots_grid_get_obj(&cell);
            if (!object || !is_one_of(object->t, {piece::dot, piece::flask_marked_dot, piece::key}))
                return;
            set_h(record, first);
            dots_grid_set_special(&cell, std::move(record));
            return;
        }
        case piece::ice_block:
            set_h(record, first);
            dots_grid_set_special(&cell, std::move(record));
            return;
        case piece::gate:
            record.n = number_of(first);
            set_h(record, second);
            dots_grid_set_special(&cell, std::move(record));
            return;
        case piece::portal:
            // An existing portal is left as it is, so the held frames do not undo what the press
            // rule did to its flag. A new one starts with the flag true.
            if (dots_grid_find_special_by_type(&cell, piece::portal))
                return;
            record.n = number_of(first);
            record.p_t = true;
            dots_grid_set_special(&cell, std::move(record));
            return;
        case piece::dead_pixel:
        case piece::powder:
        case piece::lock:
            dots_grid_set_special(&cell, std::move(record));
            return;
        default:
            break;  // goal dot, fire, fire spawner, link: the bare record
    }
    set_object(cell, std::move(record));
}

// Reads the whole trimmed text or nothing: " 12 " gives 12, while "12a" and a text of spaces give
// nullopt. Only spaces are trimmed.
std::optional<double> level_editor_number_of(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    if (begin == end)
        return std::nullopt;
    double value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // from_chars does not accept a leading plus, so one is skipped here; a lone "+" then leaves
    // nothing to read and fails below.
    if (*first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, hence the test that it reached the
    // end. It also accepts "inf" and "nan", which the finite test turns away; a number too large
    // for a double fails through ec.
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace tolvane
