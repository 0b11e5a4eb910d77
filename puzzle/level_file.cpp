/*
 * Turns level text into a grid plus settings and back again. Reading runs in two layers:
 * dots_level_parse checks the outer JSON object, and each entry of "level" is itself a JSON text
 * that level_cell_from_text parses again, down through read_cell and read_record. The record
 * helpers share one Reader, which carries the first fault upward, while settings go into a local
 * LevelFile. Globals change just in dots_level_settings_apply, which dots_level_load calls after
 * the whole parse has succeeded. Writing mirrors this with level_cell_to_text inside
 * dots_level_text, which fills missing settings with zeros.
 */
#include "puzzle/level_file.h"

#include <cmath>

#include "core/dates.h"
#include "core/log.h"
#include "core/values.h"
#include "engine/data/datetime.h"
#include "puzzle/colours.h"

namespace tolvane {

// The writer walks this list, so a goal under a key not listed here is kept by the reader but is
// not written back.
const std::vector<std::string> level_file_goal_keys = {"r",         "g",  "b",  "y",  "p",  "9", "14", "4",
                                                       "max_turns", "19", "26", "22", "28", "8", "30"};
// The reader also uses this list to tell rows of numbers from goal targets: a ratio row left out
// here would be refused as a goal that is not a whole number.
const std::vector<std::string> level_file_ratio_rows = {"reduced_link_ratio", "reduced_square_ratio",
                                                        "link_ratio", "square_ratio"};
const std::vector<std::string> level_file_pile_keys = {"rnd_per_turn", "9",  "14", "12",
                                                       "18",           "29", "6",  "31"};
const std::vector<std::string> level_file_enable_keys = {
    "r", "g", "b", "y", "p", "rnd_per_turn", "9", "14", "12", "18", "29", "6", "31"};

namespace {

bool is_colour_key(const std::string& c) {
    for (const std::string& key : colour_keys)
        if (c == key)
            return true;
    return false;
}

// The finite test matters for infinity, which equals its own floor and would otherwise count as
// whole.
bool is_whole(double v) {
    return std::isfinite(v) && std::floor(v) == v;
}

// A number as the writer stores it: whole numbers without a point.
Value number_value(double v) {
    // Below 9e15 a whole double converts to long long exactly, so 5.0 is stored as 5 while 0.5
    // stays a double. The bound also keeps the cast inside the range of long long.
    if (is_whole(v) && std::fabs(v) < 9e15)
        return static_cast<long long>(v);
    return v;
}

// Collects the fault of one cell. An empty text means no fault, so a message passed to fail must
// not be empty.
struct Reader {
    std::string fault;
    bool failed() const { return !fault.empty(); }
    void fail(std::string what) {
        // The first fault wins; later ones are dropped, so helpers may run on after a failure
        // without hiding its cause.
        if (fault.empty())
            fault = std::move(what);
    }
};

// A field that is a number, or a flag spelled true/false (kept as 1/0).
void read_number(Reader& r, const Value& record, const char* key, std::optional<double>& out, bool* as_flag) {
    // A missing key leaves the output untouched, which keeps "absent" distinct from 0. A JSON null
    // is present and not a number, so it is a fault.
    const auto it = record.find(key);
    if (it == record.end())
        return;
    if (it->is_boolean()) {
        // The flag spelling is remembered through as_flag so that record_to_json can write true or
        // false again instead of 1 or 0.
        out = it->get<bool>() ? 1 : 0;
        if (as_flag)
            *as_flag = true;
    } else if (it->is_number()) {
        out = it->get<double>();
    } else {
        r.fail(std::string("\"") + key + "\" is not a number");
    }
}

void check_count(Reader& r, const char* key, const std::optional<double>& value, double least) {
    // An absent value passes, and both ends are included: with least 0, 0 and 999 pass while 2.5
    // and 1000 fail. Flags arrive here as 1 or 0, so a "trn" of false fails against its least of
    // 1.
    if (value && !(is_whole(*value) && *value >= least && *value <= level_count_max))
        r.fail(std::string("\"") + key + "\" is " + number_to_text(*value) + ", not a whole number from " +
               number_to_text(least) + " to " + number_to_text(level_count_max));
}

void read_text(Reader& r, const Value& record, const char* key, std::optional<std::string>& out) {
    const auto it = record.find(key);
    if (it == record.end())
        return;
    if (!it->is_string()) {
        r.fail(std::string("\"") + key + "\" is not a text");
        return;
    }
    out = it->get<std::string>();
}

// The five colour keys suit each type that needs a colour; the random words are for dots and "any"
// is for colour blocks. A missing colour is refused.
bool colour_allowed(int type, const std::optional<std::string>& c) {
    if (!c)
        return false;
    if (is_colour_key(*c))
        return true;
    if (type == piece::dot)
        return *c == "rnd" || *c == "rnd_per_turn";
    if (type == piece::colour_block)
        return *c == "any";
    return false;
}

// The types that cannot load without a valid "c". For other types "c" is kept as read, without a
// check of its value.
bool type_has_colour(int type) {
    return type == piece::dot || type == piece::colour_block || type == piece::twin_block ||
           type == piece::charge_bomb || type == piece::pacman || type == piece::key;
}

// Reads one object or overlay record; overlay picks which set of type codes is accepted. The depth
// is 0 for a record of the cell and 1 for the one inside a gravity box.
std::optional<ObjectRecord> read_record(Reader& r, const Value& json, bool overlay, int depth) {
    if (!json.is_object()) {
        r.fail("a record is not an object");
        return std::nullopt;
    }
    ObjectRecord record;
    const auto t = json.find("t");
    if (t == json.end() || !t->is_number() || !is_whole(t->get<double>())) {
        r.fail("a record has no whole type code \"t\"");
        return std::nullopt;
    }
    const double code = t->get<double>();
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. A code of 1e12 becomes -1 for the type check, while the fault text still prints
    // the number as read.
    record.t = code > -1000 && code < 1000 ? static_cast<int>(code) : -1;
    if (overlay ? !piece_type_is_overlay(record.t) : !piece_type_is_object(record.t)) {
        r.fail("unknown " + std::string(overlay ? "overlay" : "object") + " type code " +
               number_to_text(code));
        return std::nullopt;
    }
    // These reads and checks run on without returning in between: a failed read leaves its field
    // empty, which check_count accepts, and the first fault is picked up by the single test after
    // "p_t".
    read_text(r, json, "c", record.c);
    read_text(r, json, "c2", record.c2);
    read_number(r, json, "h", record.h, &record.h_is_flag);
    read_number(r, json, "n", record.n, nullptr);
    read_number(r, json, "trn", record.trn, nullptr);
    // Hit points, counts and turns are small whole numbers; anything else would reach the pieces'
    // integer casts.
    check_count(r, "h", record.h, 0);
    check_count(r, "n", record.n, 0);
    check_count(r, "trn", record.trn, 1);
    if (const auto p = json.find("p_t"); p != json.end()) {
        if (p->is_boolean())
            record.p_t = p->get<bool>();
        else if (p->is_number())
            record.p_t = p->get<double>() != 0;
        else
            r.fail("\"p_t\" is not a flag");
    }
    if (r.failed())
        return std::nullopt;
    if (type_has_colour(record.t) && !colour_allowed(record.t, record.c)) {
        r.fail("colour \"" + record.c.value_or("") + "\" of type " + std::to_string(record.t) +
               " is not one of r, g, b, y, p");
        return std::nullopt;
    }
    // The second colour must be one of the five keys; the random words and "any" are not accepted
    // here.
    if (record.t == piece::twin_block && !(record.c2 && is_colour_key(*record.c2))) {
        r.fail("second colour \"" + record.c2.value_or("") +
               "\" of a twin block is not one of r, g, b, y, p");
        return std::nullopt;
    }
    if (record.t == piece::gravity_box) {
        const auto ob = json.find("ob");
        std::optional<ObjectRecord> inner;
        // Only a record at depth 0 may open its "ob". A box inside a box therefore finds no inner
        // record and is refused, which bounds the recursion whatever the text nests.
        if (ob != json.end() && depth == 0)
            inner = read_record(r, *ob, false, depth + 1);
        // Leaves with the inner record's own fault before the general message about the box's
        // content is considered.
        if (r.failed())
            return std::nullopt;
        if (!inner || !(inner->t == piece::dot || inner->t == piece::stone || inner->t == piece::bomb ||
                        inner->t == piece::goal_dot || inner->t == piece::key)) {
            r.fail("a gravity box holds no dot, stone, bomb, goal dot or key");
            return std::nullopt;
        }
        // The inner record is held by pointer because a record cannot contain another of its own
        // type by value.
        record.ob = std::make_unique<ObjectRecord>(std::move(*inner));
    }
    return record;
}

// Both "o" and "s" may be missing, so the text {} is a valid cell with no object and no overlays.
std::optional<board_cell> read_cell(Reader& r, const Value& json) {
    if (!json.is_object()) {
        r.fail("the cell is not an object");
        return std::nullopt;
    }
    board_cell cell;
    if (const auto o = json.find("o"); o != json.end()) {
        cell.o = read_record(r, *o, false, 0);
        if (r.failed())
            return std::nullopt;
    }
    if (const auto s = json.find("s"); s != json.end()) {
        if (!s->is_object()) {
            r.fail("the overlays \"s\" are not an object");
            return std::nullopt;
        }
        for (const auto& [key, value] : s->items()) {
            std::optional<SpecialRecord> special = read_record(r, value, true, 0);
            if (r.failed())
                return std::nullopt;
            // The key must be the exact decimal spelling of the record's type: type 7 under "07"
            // is refused. The writer derives the key from the type, so both directions agree.
            if (key != std::to_string(special->t)) {
                r.fail("an overlay of type " + std::to_string(special->t) + " is filed under \"" + key +
                       "\"");
                return std::nullopt;
            }
            cell.s.insert_or_assign(special->t, std::move(*special));
        }
    }
    return cell;
}

// A row or bag: an array of numbers, or a single number v read as [v, 0].
std::vector<double> read_row(const Value& value) {
    // A lone 0.5 becomes [0.5, 0], two columns like the writer's default thresholds [0, -1].
    if (value.is_number())
        return {value.get<double>(), 0};
    std::vector<double> row;
    // An entry that is not a number becomes 0 instead of being skipped, so the later entries keep
    // their columns. A value that is neither number nor array gives an empty row.
    if (value.is_array())
        for (const Value& v : value)
            row.push_back(v.is_number() ? v.get<double>() : 0);
    return row;
}

// Lenient on purpose of the callers' maps: a flag reads as 1 or 0, and a text, null, array or
// object reads as 0 without a fault.
double read_plain_number(const Value& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    return 0;
}

// Writes just the fields the record holds, so a field absent on reading stays absent after
// writing.
Value record_to_json(const ObjectRecord& record) {
    Value out = Value::object();
    out["t"] = record.t;
    if (record.c)
        out["c"] = *record.c;
    if (record.c2)
        out["c2"] = *record.c2;
    if (record.h) {
        // Restores the spelling that was read: an "h" given as true goes out as true, not 1.
        if (record.h_is_flag)
            out["h"] = *record.h != 0;
        else
            out["h"] = number_value(*record.h);
    }
    if (record.n)
        out["n"] = number_value(*record.n);
    if (record.trn)
        out["trn"] = number_value(*record.trn);
    if (record.p_t)
        out["p_t"] = *record.p_t;
    if (record.ob)
        out["ob"] = record_to_json(*record.ob);
    return out;
}

Value row_to_json(const std::vector<double>& row) {
    Value out = Value::array();
    for (double v : row)
        out.push_back(number_value(v));
    return out;
}

}  // namespace

// Leaves out "o" and "s" when there is nothing to store, so an empty cell becomes {}, which
// read_cell accepts.
std::string level_cell_to_text(const board_cell& cell) {
    Value out = Value::object();
    if (cell.o)
        out["o"] = record_to_json(*cell.o);
    if (!cell.s.empty()) {
        Value s = Value::object();
        for (const auto& [type, record] : cell.s)
            s[std::to_string(type)] = record_to_json(record);
        out["s"] = std::move(s);
    }
    return out.dump();
}

std::optional<board_cell> level_cell_from_text(std::string_view text, std::string* fault) {
    Reader r;
    // With exceptions switched off, bad JSON comes back as a discarded value, which has to be
    // tested before it is read.
    const Value json = Value::parse(text, nullptr, false);
    std::optional<board_cell> cell;
    if (json.is_discarded())
        r.fail("the cell is not JSON");
    else
        cell = read_cell(r, json);
    if (r.failed()) {
        if (fault)
            *fault = r.fault;
        return std::nullopt;
    }
    return cell;
}

std::optional<LevelFile> dots_level_parse(std::string_view text, LevelFault* fault) {
    // Records the fault if the caller asked for one and yields the empty result, so each check can
    // return it directly. The index stays -1 unless a cell is to blame.
    const auto refuse = [&](std::string what, int index = -1) -> std::optional<LevelFile> {
        if (fault)
            *fault = {std::move(what), index};
        return std::nullopt;
    };
    const Value root = Value::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return refuse("the file is missing or not a JSON object");
    // Presence is checked first because root is const: indexing it with a missing key later on
    // would be undefined instead of adding the key.
    for (const char* key : {"level", "level_w", "level_h", "goals", "chance", "pile", "enable"})
        if (!root.contains(key))
            return refuse(std::string("no \"") + key + "\"");
    // Returns 0 for a bad size, which cannot be mistaken for a good one since sizes start at 1.
    // The upper limit of 10 also keeps w * h at 100 or less.
    const auto size_of = [&](const char* key) {
        const Value& v = root[key];
        if (!v.is_number() || !is_whole(v.get<double>()) || v.get<double>() < 1 || v.get<double>() > 10)
            return 0;
        return static_cast<int>(v.get<double>());
    };
    const int w = size_of("level_w");
    const int h = size_of("level_h");
    if (w == 0 || h == 0)
        return refuse("the size is not a whole number from 1 to 10");
    const Value& cells = root["level"];
    // The exact count makes every index in the cell loop valid: a 9 by 8 level needs 72 texts.
    if (!cells.is_array() || cells.size() != static_cast<size_t>(w * h))
        return refuse("\"level\" is not " + std::to_string(w * h) + " cell texts");
    for (const char* key : {"goals", "chance", "pile", "enable"})
        if (!root[key].is_object())
            return refuse(std::string("\"") + key + "\" is not an object");

    LevelFile file;
    file.grid = BoardGrid(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // Cells run down one column before the next: with h = 8, x = 2 and y = 3 give index 3
            // + 2 * 8 = 19. The same index is reported when that cell is refused.
            const int index = level_cell_index(x, y, h);
            const Value& text_value = cells[static_cast<size_t>(index)];
            if (!text_value.is_string())
                return refuse("the cell is not a text", index);
            std::string cell_fault;
            std::optional<board_cell> cell = level_cell_from_text(text_value.get<std::string>(), &cell_fault);
            if (!cell)
                return refuse(cell_fault, index);
            file.grid.at(x, y) = std::move(*cell);
        }

    LevelSettings& s = file.settings;
    // Each goal key goes one of three ways: a ratio row, the skipped threshold copy, or a target
    // that must be whole. Unknown keys count as targets.
    for (const auto& [key, value] : root["goals"].items()) {
        bool is_ratio_row = false;
        for (const std::string& row : level_file_ratio_rows)
            is_ratio_row = is_ratio_row || key == row;
        if (is_ratio_row) {
            s.ratio_rows[key] = read_row(value);
        } else if (key == "flex_ratio_settings") {
            continue;  // a copy of the top level's thresholds; not read
        } else {
            if (!value.is_number() || !is_whole(value.get<double>()))
                return refuse("goal \"" + key + "\" is not a whole number");
            s.goals[key] = value.get<double>();
        }
    }
    // The loop above has already proved the value whole, so this refuses 0 and negatives. Testing
    // contains first keeps the lookup by index from adding the key.
    if (!s.goals.contains("max_turns") || s.goals["max_turns"] < 1)
        return refuse("no \"max_turns\" of at least 1");
    for (const auto& [key, value] : root["chance"].items())
        s.chance[key] = read_row(value);
    for (const auto& [key, value] : root["pile"].items())
        s.pile[key] = read_plain_number(value);
    // "additional" is optional, and one that is not an object is treated as absent. An empty
    // object still creates an empty map, which differs from having none.
    if (const auto it = root.find("additional"); it != root.end() && it->is_object()) {
        s.additional.emplace();
        for (const auto& [key, value] : it->items())
            (*s.additional)[key] = read_plain_number(value);
    }
    // Any nonzero number or true switches a key on; a value that is neither number nor flag
    // switches it off.
    for (const auto& [key, value] : root["enable"].items())
        s.enable[key] = read_plain_number(value) != 0;
    if (const auto it = root.find("flex_ratio_settings"); it != root.end() && it->is_array())
        s.flex_ratio_settings = read_row(*it);
    return file;
}

// Replaces each map whole instead of merging, so keys of the level played before do not linger.
void dots_level_settings_apply(const LevelSettings& settings) {
    enable_map = settings.enable;
    chance_map = settings.chance;
    goals_map = settings.goals;
    ratio_rows_map = settings.ratio_rows;
    flex_ratio_settings = settings.flex_ratio_settings;
    additional_map = settings.additional;
    goals_progress_map.clear();
    pile_map = settings.pile;
    // The remaining pile starts as a separate full copy, so pile_map can keep the level's starting
    // amounts while this one changes.
    pile_remain_map = settings.pile;
    pile_frac_map.clear();
}

BoardGrid dots_level_load(std::string_view text) {
    LevelFault fault;
    std::optional<LevelFile> file = dots_level_parse(text, &fault);
    if (!file) {
        log_error("level file refused", fault.fault, fault.cell_index);
        return BoardGrid();
    }
    dots_level_settings_apply(file->settings);
    // The explicit move is needed because a member of the optional is not moved automatically on
    // return.
    return std::move(file->grid);
}

namespace {

// Looks up without inserting, which a const map requires, and reads a missing key as 0.
double number_in(const NumberMap& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

// A row of the flexible table as one number per column of the thresholds; a missing column reads 0.
Value columns_of(const std::map<std::string, std::vector<double>>& rows, const std::string& key, size_t columns) {
    // Starting from zeros both pads and cuts: with 3 columns, [0.4, 0.2] becomes [0.4, 0.2, 0],
    // and a row of 4 loses its last number.
    std::vector<double> row(columns, 0);
    if (const auto it = rows.find(key); it != rows.end())
        for (size_t c = 0; c < columns && c < it->second.size(); ++c)
            row[c] = it->second[c];
    return row_to_json(row);
}

}  // namespace

std::string dots_level_text(const BoardGrid& grid, const LevelSettings& settings, double now) {
    Value root = Value::object();
    Value cells = Value::array();
    // The loop order must match level_cell_index, x outside and y inside; swapping the loops would
    // load the board transposed.
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            cells.push_back(level_cell_to_text(grid.at(x, y)));
    root["level"] = std::move(cells);

    // Without thresholds the default pair is written, so reading the text back gives settings that
    // do have thresholds. Its length then sets the width of every ratio row and colour bag below.
    const std::vector<double> threshold_row = settings.flex_ratio_settings.value_or(std::vector<double>{0, -1});
    const size_t columns = threshold_row.size();
    Value enable = Value::object();
    for (const std::string& key : level_file_enable_keys) {
        const auto it = settings.enable.find(key);
        enable[key] = number_value(it != settings.enable.end() && it->second ? 1.0 : 0.0);
    }
    Value goals = Value::object();
    for (const std::string& key : level_file_goal_keys)
        goals[key] = number_value(number_in(settings.goals, key));
    for (const std::string& row : level_file_ratio_rows)
        goals[row] = columns_of(settings.ratio_rows, row, columns);
    Value chance = Value::object();
    for (const std::string& key : colour_keys)
        chance[key] = columns_of(settings.chance, key, columns);
    Value pile = Value::object();
    Value additional = Value::object();
    for (const std::string& key : level_file_pile_keys) {
        pile[key] = number_value(number_in(settings.pile, key));
        // Written as zeros even when the settings have no "additional", so a reloaded file holds a
        // map of zeros instead of none.
        additional[key] = number_value(settings.additional ? number_in(*settings.additional, key) : 0);
    }
    const Value thresholds = row_to_json(threshold_row);
    // This copy inside "goals" is skipped by the reader, which takes the thresholds from the top
    // level entry.
    goals["flex_ratio_settings"] = thresholds;
    root["enable"] = std::move(enable);
    root["goals"] = std::move(goals);
    root["chance"] = std::move(chance);
    root["pile"] = std::move(pile);
    root["additional"] = std::move(additional);
    root["version"] = "1";
    // The sizes come from the grid unchecked; an empty grid writes 0, which dots_level_parse
    // refuses.
    root["level_w"] = grid.width();
    root["level_h"] = grid.height();
    // Passing a time of 0 or more makes the text repeatable; otherwise the clock makes it differ
    // between saves.
    root["save_time"] = date_string_dd_mm_yy_hh_mm(now < 0 ? engine::datetime_now() : now);
    root["flex_ratio_settings"] = thresholds;
    return root.dump();
}

}  // namespace tolvane
