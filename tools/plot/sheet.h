// The translators' sheets: ";"-separated UTF-8 text files with a byte-order mark, one row per line,
// read into a grid of text cells and written back in the same dialect.
//
// Reading: the byte-order mark is dropped (a sheet without one is read after a warning); a quoted cell
// holds ";" and line ends, a doubled quote stands for one; rows end at CR LF, LF or a lone CR outside
// quotes (LF or CR alone are read after a warning); "\n" (backslash, n) and CR LF or CR inside a cell
// read as a line feed; a ";" at a row's end is followed by an empty cell, as a spreadsheet shows it;
// the grid is as wide as its widest row, short rows filled with "". Refused, with the row and column: a
// file over 64 MB, a cell over 1 MB, a row over 4,096 cells, invalid UTF-8, a NUL byte, a UTF-16
// byte-order mark, an unclosed quote (the row where it opened), a quote inside an unquoted cell or text
// after a closing quote, and a first row separated by "," instead of ";".
//
// Writing: a byte-order mark, ";" between cells, a cell holding ";", a double quote, CR or LF quoted
// with its quotes doubled, rows ended by CR LF. The all-quoted style quotes every cell and closes each
// with ";". A cell holding backslash and n cannot be written: it would read back as a line feed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::plot_tools {

using sheet_row = std::vector<std::string>;
using sheet_grid = std::vector<sheet_row>;

inline constexpr std::size_t sheet_max_file_bytes = 64u << 20;
inline constexpr std::size_t sheet_max_cell_bytes = 1u << 20;
inline constexpr std::size_t sheet_max_row_cells = 4096;
inline constexpr std::string_view sheet_bom = "\xEF\xBB\xBF";

struct sheet_read_result {
    bool ok = false;
    std::string error;                  // the refusal, naming the row and column
    std::vector<std::string> warnings;  // a missing byte-order mark, LF or CR row ends
    sheet_grid grid;
};

// Reads a sheet from its bytes; `name` prefixes the messages.
sheet_read_result sheet_read_text(std::string_view bytes, std::string_view name = "sheet");
// Reads a sheet file; a file that cannot be read, or is over the size limit, is refused.
sheet_read_result sheet_read_file(const std::filesystem::path& path);

enum class sheet_style {
    plain,       // quotes only where needed
    all_quoted,  // every cell quoted and closed with ";"
};

// The columns up to the last one holding a text in some row: the all-quoted style's closing ";" gives
// every row an empty last cell, which no column number should reach.
std::size_t sheet_used_width(const sheet_grid& grid);

// Whether the reader gives the cell back as it was: a cell holding backslash and n would come back with
// a line feed there. (A CR also reads back as a line feed; the plot holds none.)
bool sheet_cell_is_writable(std::string_view cell);
// Appends one row's text with its CR LF.
void sheet_append_row(std::string& out, std::span<const std::string_view> cells,
                      sheet_style style = sheet_style::plain);
// One row's text with its CR LF.
std::string sheet_row_text(const sheet_row& row, sheet_style style = sheet_style::plain);
// The whole sheet's bytes: the byte-order mark, then every row.
std::string sheet_text(const sheet_grid& grid, sheet_style style = sheet_style::plain);

}  // namespace tolvane::plot_tools
