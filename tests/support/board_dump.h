// A text dump of the running board for the puzzle's tests: per cell the object's type, colour and
// numbers and its overlays, then the goal progress and the turns used. Golden dumps live under
// tests/fixtures/puzzle/*.dump; TOLVANE_UPDATE_GOLDEN=1 rewrites them (review the diff).
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/values.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane::test {

inline std::string board_record_dump(const ObjectRecord& r) {
    std::string out = std::to_string(r.t);
    if (r.c)
        out += ":" + *r.c;
    if (r.c2)
        out += "/" + *r.c2;
    if (r.h)
        out += " h" + number_to_text(*r.h);
    if (r.n)
        out += " n" + number_to_text(*r.n);
    if (r.trn)
        out += " trn" + number_to_text(*r.trn);
    if (r.p_t)
        out += *r.p_t ? " in" : " out";
    if (r.ob)
        out += " [" + board_record_dump(*r.ob) + "]";
    return out;
}

inline std::string board_dump(const o_dots_core& core) {
    std::ostringstream out;
    for (int y = 0; y < core.level_height; ++y) {
        for (int x = 0; x < core.level_width; ++x) {
            const board_cell& cell = core.grid_of_objects.at(x, y);
            out << (x ? " | " : "");
            out << (cell.o ? board_record_dump(*cell.o) : std::string("."));
            for (const auto& [type, s] : cell.s)
                out << " +" << board_record_dump(s);
        }
        out << "\n";
    }
    for (const auto& [key, value] : goals_progress_map)
        out << "goal " << key << " " << number_to_text(value) << "\n";
    out << "turns " << number_to_text(dots_current_turn()) << "\n";
    return out.str();
}

inline std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The golden text of a fixture; rewritten from `actual` when TOLVANE_UPDATE_GOLDEN is set.
inline std::string golden(const std::string& path, const std::string& actual) {
    if (const char* update = std::getenv("TOLVANE_UPDATE_GOLDEN"); update && *update == '1')
        std::ofstream(path, std::ios::binary) << actual;
    return read_text_file(path);
}

}  // namespace tolvane::test
