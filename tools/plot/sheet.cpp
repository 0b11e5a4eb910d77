/*
 * Turns ";"-separated UTF-8 text into a grid of cells and a grid back into text, with libcsv doing
 * the splitting. sheet_read_file loads the bytes for sheet_read_text, which checks their size and
 * byte-order mark and then has libcsv call sheet_on_cell and sheet_on_row. Those two share one
 * sheet_reading: cells gather in its row, finished rows move to its grid, and the first error ends
 * the storing. The grid is judged and padded only after csv_fini has delivered the last row.
 * Writing goes from sheet_text through sheet_row_text to sheet_append_row.
 */
#include "tools/plot/sheet.h"

#include <csv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/data/utf8.h"

namespace tolvane::plot_tools {
namespace {

// No character counts as blank: libcsv would otherwise trim spaces and tabs around unquoted cells.
int sheet_no_space(unsigned char) {
    return 0;
}

std::string place(std::string_view name, std::size_t row, std::size_t column) {
    return std::string(name) + ": row " + std::to_string(row) + ", column " + std::to_string(column) + ": ";
}

// The position of the first byte that does not belong to well-formed UTF-8 or is a NUL, or npos.
std::size_t bad_byte_at(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Eight ASCII bytes at a time, none of them NUL: most of a sheet is.
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            // Subtracting 1 from a zero byte sets its high bit, and the mask with ~word drops
            // bytes whose own high bit was set. The test of the high bits below thus catches NUL
            // and non-ASCII together. A byte "a" (0x61) gives 0x60 & 0x9E = 0 and passes.
            const std::uint64_t zero_bytes = (word - 0x0101010101010101ull) & ~word;
            if (((word | zero_bytes) & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        // NUL is well-formed one-byte UTF-8, so it needs a test of its own.
        if (bytes[i] == 0)
            return i;
        const std::size_t length = engine::utf8_sequence_length(text, i);
        if (length == 0)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// A cell as the sheet means it: CR LF and a lone CR become a line feed, and so does backslash n.
void cell_assign(std::string& cell, const char* data, std::size_t size) {
    // With neither a CR nor a backslash there is nothing to convert, so the cell is copied whole.
    if (!std::memchr(data, '\r', size) && !std::memchr(data, '\\', size)) {
        cell.assign(data, size);
        return;
    }
    cell.clear();
    cell.reserve(size);
    // The result is never longer than the input, so the reserve is enough. A backslash before
    // anything but n is kept, and it has no escape: two backslashes and an n become one backslash
    // and a line feed.
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r') {
            cell += '\n';
            if (i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else if (c == '\\' && i + 1 < size && data[i + 1] == 'n') {
            cell += '\n';
            ++i;
        } else {
            cell += c;
        }
    }
}

// The state of one read, handed to both libcsv callbacks as their context. The name is only a
// view, so its text must outlive the reading.
struct sheet_reading {
    std::string_view name;
    sheet_grid grid;
    sheet_row row;
    std::size_t width = 0;         // the widest row so far, to size the next
    bool check_cells = true;       // off when the whole sheet is known to be well formed
    bool row_ended_by_cr = false;  // the last row end was a CR, so an LF right after it ends nothing
    std::size_t cr_ends = 0, lf_ends = 0, cr_lf_ends = 0;
    std::string error;

    // Keeps the first error only. The row number is the count of finished rows plus one, so this
    // must run before the current row is pushed: with 4 rows in the grid the message says row 5.
    void fail(std::size_t column, const std::string& why) {
        if (error.empty())
            error = place(name, grid.size() + 1, column) + why;
    }
};

void sheet_on_cell(void* data, std::size_t size, void* context) {
    auto& reading = *static_cast<sheet_reading*>(context);
    reading.row_ended_by_cr = false;
    // A libcsv callback cannot stop the parse, so after an error the remaining cells are passed
    // over.
    if (!reading.error.empty())
        return;
    const std::size_t column = reading.row.size() + 1;
    if (reading.row.size() >= sheet_max_row_cells) {
        reading.fail(column, "more than " + std::to_string(sheet_max_row_cells) + " cells in a row");
        return;
    }
    if (size > sheet_max_cell_bytes) {
        reading.fail(column, "a cell over " + std::to_string(sheet_max_cell_bytes) + " bytes");
        return;
    }
    // memchr and the string view need a real pointer even when the size is 0.
    const char* text = data ? static_cast<const char*>(data) : "";
    if (reading.check_cells) {
        if (const std::size_t bad = bad_byte_at(std::string_view(text, size));
            bad != std::string_view::npos) {
            reading.fail(column, text[bad] == '\0'
                                     ? "a NUL byte (UTF-16 without its mark?); save the sheet as UTF-8"
                                     : "invalid UTF-8 at byte " + std::to_string(bad + 1) + " of the cell");
            return;
        }
    }
    if (reading.row.empty())
        reading.row.reserve(reading.width);
    reading.row.emplace_back();
    cell_assign(reading.row.back(), text, size);
}

void sheet_on_row(int end, void* context) {
    auto& reading = *static_cast<sheet_reading*>(context);
    // CR LF arrives as two row ends. The CR has already pushed the row, so the LF is only tallied;
    // otherwise each CR LF would add an empty row.
    if (end == '\n' && reading.row_ended_by_cr && reading.row.empty()) {
        reading.row_ended_by_cr = false;
        ++reading.cr_lf_ends;
        return;
    }
    reading.row_ended_by_cr = end == '\r';
    // csv_fini ends an unfinished last row with -1, which counts as neither kind.
    if (end == '\r')
        ++reading.cr_ends;
    else if (end == '\n')
        ++reading.lf_ends;
    if (!reading.error.empty())
        return;
    reading.width = std::max(reading.width, reading.row.size());
    reading.grid.push_back(std::move(reading.row));
    // The next row must start empty: column numbers come from its size, and the LF half of a CR LF
    // is recognised by it.
    reading.row = sheet_row();
}

}  // namespace

sheet_read_result sheet_read_text(std::string_view bytes, std::string_view name) {
    sheet_read_result result;
    if (bytes.size() > sheet_max_file_bytes) {
        result.error =
            place(name, 1, 1) + "the file is over " + std::to_string(sheet_max_file_bytes >> 20) + " MB";
        return result;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        result.error = place(name, 1, 1) + "a UTF-16 byte-order mark; save the sheet as UTF-8";
        return result;
    }
    if (bytes.starts_with(sheet_bom))
        bytes.remove_prefix(sheet_bom.size());
    else
        result.warnings.push_back(std::string(name) + ": no byte-order mark; read as UTF-8");

    csv_parser parser;
    // The strict options make stray and unclosed quotes errors instead of text. CSV_REPALL_NL
    // reports blank lines too, so they keep their place in the grid and the row numbers stay
    // right.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        result.error = std::string(name) + ": the reader could not start";
        return result;
    }
    csv_set_delim(&parser, ';');
    csv_set_space_func(&parser, sheet_no_space);
    sheet_reading reading;
    reading.name = name;
    // A well-formed sheet is checked once as a whole; only one that is not is checked cell by cell, to
    // name the cell.
    reading.check_cells = bad_byte_at(bytes) != std::string_view::npos;
    // libcsv stops at a syntax error and returns how many bytes it took, so a short count means a
    // malformed quote.
    const std::size_t parsed =
        csv_parse(&parser, bytes.data(), bytes.size(), sheet_on_cell, sheet_on_row, &reading);
    if (parsed != bytes.size() && reading.error.empty())
        reading.fail(reading.row.size() + 1,
                     std::string(csv_strerror(csv_error(&parser))) +
                         " (a quote inside a cell that is not quoted, or text after a "
                         "closing quote)");
    // A last row without a line end is delivered only here. Line ends inside quotes do not finish
    // a row, so an unclosed quote is reported at the row where it opened.
    if (reading.error.empty() && csv_fini(&parser, sheet_on_cell, sheet_on_row, &reading) != 0)
        reading.fail(reading.row.size() + 1, "a quote opened in this row is never closed");
    csv_free(&parser);
    if (!reading.error.empty()) {
        result.error = std::move(reading.error);
        return result;
    }
    result.grid = std::move(reading.grid);
    // A spreadsheet program may save with LF or CR row ends: read all the same, and said.
    if (reading.lf_ends > 0)
        result.warnings.push_back(std::string(name) + ": rows end with LF, not CR LF; read all the same");
    // cr_ends also counts the CR of each CR LF. Three CR LF rows and one lone CR give 4 against 3,
    // and the warning appears.
    if (reading.cr_ends > reading.cr_lf_ends)
        result.warnings.push_back(std::string(name) + ": rows end with CR, not CR LF; read all the same");
    // A first row of one cell with a comma in it means that ";" split nothing.
    if (!result.grid.empty() && result.grid.front().size() == 1 &&
        result.grid.front().front().find(',') != std::string::npos) {
        result.error = place(name, 1, 1) + "cells are separated by ','; save with ';'";
        result.grid.clear();
        return result;
    }
    std::size_t width = 0;
    for (const sheet_row& row : result.grid)
        width = std::max(width, row.size());
    for (sheet_row& row : result.grid)
        row.resize(width);
    result.ok = true;
    return result;
}

sheet_read_result sheet_read_file(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code code;
    // Asking for the size first keeps an oversized file out of memory.
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        sheet_read_result result;
        result.error = name + ": cannot be read (" + code.message() + ")";
        return result;
    }
    if (size > sheet_max_file_bytes) {
        sheet_read_result result;
        result.error =
            place(name, 1, 1) + "the file is over " + std::to_string(sheet_max_file_bytes >> 20) + " MB";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The input stream is tested, not the output one: inserting an empty file sets the failbit on
    // `bytes`, yet an empty file is readable.
    if (!in) {
        sheet_read_result result;
        result.error = name + ": cannot be read";
        return result;
    }
    return sheet_read_text(bytes.str(), name);
}

// Each row is scanned from its right end and only down to the width found so far. Rows read from
// "a;b;" have three cells, the last empty, and give 2.
std::size_t sheet_used_width(const sheet_grid& grid) {
    std::size_t width = 0;
    for (const sheet_row& row : grid)
        for (std::size_t c = row.size(); c > width; --c)
            if (!row[c - 1].empty()) {
                width = c;
                break;
            }
    return width;
}

bool sheet_cell_is_writable(std::string_view cell) {
    return cell.find("\\n") == std::string_view::npos;
}

void sheet_append_row(std::string& out, std::span<const std::string_view> cells, sheet_style style) {
    // A row of one empty cell is written as a quoted empty cell: bare, it would read as a row of none.
    if (style == sheet_style::plain && cells.size() == 1 && cells.front().empty()) {
        out += "\"\"\r\n";
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view cell = cells[i];
        if (style == sheet_style::plain && i > 0)
            out += ';';
        // Only these four characters could be taken for structure when read back, so plain style
        // quotes no other cell.
        const bool quoted =
            style == sheet_style::all_quoted || cell.find_first_of(";\"\r\n") != std::string_view::npos;
        if (!quoted) {
            out += cell;
        } else {
            out += '"';
            for (const char c : cell) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        }
        // The separator follows every cell here, the last included, so two cells read back as
        // three with an empty one at the end.
        if (style == sheet_style::all_quoted)
            out += ';';
    }
    out += "\r\n";
}

std::string sheet_row_text(const sheet_row& row, sheet_style style) {
    std::vector<std::string_view> cells(row.begin(), row.end());
    std::string out;
    sheet_append_row(out, cells, style);
    return out;
}

std::string sheet_text(const sheet_grid& grid, sheet_style style) {
    std::string out(sheet_bom);
    for (const sheet_row& row : grid)
        out += sheet_row_text(row, style);
    return out;
}

}  // namespace tolvane::plot_tools
