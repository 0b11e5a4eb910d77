// The sheets the translators and the plot tools exchange: ";"-separated cells, each in double quotes
// with inner quotes doubled, rows ended by CR LF, UTF-8 with a byte-order mark. What comes back from a
// spreadsheet program is read whatever it did to that: LF or CR row ends, no mark, unquoted cells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::plot_tools {

using SheetRow = std::vector<std::string>;
using SheetRows = std::vector<SheetRow>;

// Bounds of what is read: a bigger file or a bigger cell is refused, not taken in part.
inline constexpr std::size_t sheet_max_bytes = 64u << 20;
inline constexpr std::size_t sheet_max_cell_bytes = 1u << 20;

struct SheetReadResult {
    bool ok = false;
    SheetRows rows;
    std::vector<std::string> problems;  // why the sheet was refused, with rows
    std::vector<std::string> warnings;  // what was read all the same
};

// Reads a sheet's bytes. Refused: UTF-16 or bytes that are not UTF-8, an unclosed quote, a sheet split
// by commas with no ";" in its header, a file or cell past its bound. Inside a cell a CR LF or a CR
// becomes a line feed, as does the two-character "\n", the game's only line break.
SheetReadResult sheet_read(std::string_view bytes);

// The sheet as written: the byte-order mark, then every cell quoted and followed by ";", each row
// ended by CR LF.
std::string sheet_write(const SheetRows& rows);

// The widest row's cell count.
std::size_t sheet_width(const SheetRows& rows);

}  // namespace tolvane::plot_tools
