/*
 * Turns the bytes of a ";"-separated sheet into rows of cells, and rows back into such bytes.
 * Reading first checks the whole input for size, encoding and NUL bytes, then walks it once: bytes
 * gather in a cell, the cell closes into the current row, and the row closes into the result. A
 * refusal is a message in problems with ok left false; oddities that can still be read go to
 * warnings. Writing puts ";" after the last cell of a row too, so the reader has to tell that
 * trailing separator from an empty last cell.
 */
#include "tools/plot/translation_sheet.h"

#include <algorithm>

namespace tolvane::plot_tools {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The offset of the first byte that does not belong to a valid UTF-8 sequence, or npos.
std::size_t utf8_fault(std::string_view text) {
    // Unsigned, because a plain char may be negative and the range tests below would then miss
    // bytes from 0x80 up.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char c = bytes[i];
        std::size_t length = 0;
        unsigned min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out since they could only start overlong forms of ASCII. They fall to
        // the last branch with the continuation bytes 80 to BF and with F5 and up, which would
        // pass 0x10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            min = 0x10000;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        // Keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F, so
        // code goes 0x2, 0x82, 0x20AC.
        unsigned code = c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800. ED A0 80 decodes to
        // 0xD800, a surrogate, which UTF-8 does not allow.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// Takes a zero-based index, while messages count from 1: index 0 is "row 1".
std::string row_name(std::size_t row) {
    return "row " + std::to_string(row + 1);
}

// A cell's line breaks as the game has them.
std::string cell_line_feeds(std::string cell) {
    if (std::none_of(cell.begin(), cell.end(), [](char c) { return c == '\r' || c == '\\'; }))
        return cell;
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\r') {
            out += '\n';
            if (i + 1 < cell.size() && cell[i + 1] == '\n')
                ++i;
        } else if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            // A backslash with no n after it stays as it is, also at the very end of the cell.
            out += cell[i];
        }
    }
    return out;
}

}  // namespace

SheetReadResult sheet_read(std::string_view bytes) {
    SheetReadResult result;
    if (bytes.size() > sheet_max_bytes) {
        result.problems.push_back("the sheet has " + std::to_string(bytes.size()) + " bytes, more than " +
                                  std::to_string(sheet_max_bytes) + " are read");
        return result;
    }
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        result.problems.push_back("the sheet is UTF-16; save it as UTF-8");
        return result;
    }
    if (bytes.substr(0, byte_order_mark.size()) == byte_order_mark)
        bytes.remove_prefix(byte_order_mark.size());
    else
        result.warnings.push_back("the sheet has no byte-order mark; read as UTF-8");
    // NUL is valid UTF-8, so utf8_fault would let it pass, yet UTF-16 without a mark has such
    // bytes wherever its text is ASCII.
    if (bytes.find('\0') != std::string_view::npos) {
        result.problems.push_back("the sheet holds NUL bytes (UTF-16?); save it as UTF-8");
        return result;
    }
    if (const std::size_t at = utf8_fault(bytes); at != std::string_view::npos) {
        const std::size_t row = static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + at, '\n'));
        result.problems.push_back(row_name(row) + ": byte " + std::to_string(at) + " is not UTF-8");
        return result;
    }

    bool lone_line_feeds = false, carriage_returns = false;
    SheetRow row;
    std::string cell;
    // cell_started marks a cell that has begun even if it holds nothing: after "" the cell is
    // empty but must still count, and a further quote must not open it again.
    bool quoted = false, cell_started = false, oversize = false;
    std::size_t quote_row = 0;
    auto end_cell = [&] {
        // The flag lets only the first oversize cell be reported. Reading goes on, and the problem
        // noted here keeps ok false.
        if (cell.size() > sheet_max_cell_bytes && !oversize) {
            oversize = true;
            result.problems.push_back(row_name(result.rows.size()) + ", cell " + std::to_string(row.size() + 1) +
                                      ": " + std::to_string(cell.size()) + " bytes, more than " +
                                      std::to_string(sheet_max_cell_bytes) + " are read");
        }
        row.push_back(cell_line_feeds(std::move(cell)));
        // The string was moved from, so its content is unspecified until it is cleared.
        cell.clear();
        cell_started = false;
    };
    std::size_t i = 0;
    const std::size_t size = bytes.size();
    bool after_separator = false;
    while (i < size) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one. The four bytes """" give a cell of one quote:
                // the first opens, the next two add it, the last closes.
                if (i + 1 < size && bytes[i + 1] == '"') {
                    cell += '"';
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                continue;
            }
            // The run up to the next quote is the cell's as it stands.
            const std::size_t quote = bytes.find('"', i);
            // Separators and line breaks in this run are plain text. With no further quote it
            // takes the rest of the input, and quoted is still true after the loop.
            const std::size_t end = quote == std::string_view::npos ? size : quote;
            cell.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        // A quote opens a cell only as its first byte. In ab"c it is ordinary text, and text after
        // a closing quote is appended to the same cell.
        if (c == '"' && cell.empty() && !cell_started) {
            quoted = true;
            cell_started = true;
            quote_row = result.rows.size();
            ++i;
            continue;
        }
        if (c == ';') {
            end_cell();
            after_separator = true;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
                i += 2;
            } else {
                (c == '\n' ? lone_line_feeds : carriage_returns) = true;
                ++i;
            }
            // A ";" right before the line break starts no new cell: a;b; gives two cells, as a;b
            // does. A blank line has no separator before its break, so it becomes a row of one
            // empty cell.
            if (!after_separator || cell_started || !cell.empty())
                end_cell();
            result.rows.push_back(std::move(row));
            row.clear();
            after_separator = false;
            continue;
        }
        after_separator = false;
        std::size_t end = i;
        while (end < size && bytes[end] != ';' && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        cell.append(bytes.substr(i, end - i));
        cell_started = true;
        i = end;
    }
    if (quoted) {
        result.problems.push_back(row_name(quote_row) + ": a quote opened here is never closed");
        return result;
    }
    if (cell_started || !cell.empty() || (!row.empty() && !after_separator))
        end_cell();
    // Input that ends with a line break leaves row empty here, so no extra row is added.
    if (!row.empty())
        result.rows.push_back(std::move(row));
    if (lone_line_feeds)
        result.warnings.push_back("rows end with LF, not CR LF; read all the same");
    if (carriage_returns)
        result.warnings.push_back("rows end with CR, not CR LF; read all the same");
    if (!result.rows.empty()) {
        const SheetRow& header = result.rows.front();
        if (header.size() == 1 && header[0].find(',') != std::string::npos) {
            result.problems.push_back("row 1: no \";\" between the cells, only commas; save the sheet with \";\"");
            return result;
        }
    }
    result.ok = result.problems.empty();
    if (!result.ok)
        result.rows.clear();
    return result;
}

std::string sheet_write(const SheetRows& rows) {
    std::string out(byte_order_mark);
    for (const SheetRow& row : rows) {
        for (const std::string& cell : row) {
            out += '"';
            // Line breaks inside a cell go out unchanged; the surrounding quotes keep them from
            // ending the row when sheet_read takes the sheet back.
            for (char c : cell) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += "\";";
        }
        out += "\r\n";
    }
    return out;
}

// Rows may differ in length; a sheet without rows has width 0.
std::size_t sheet_width(const SheetRows& rows) {
    std::size_t width = 0;
    for (const SheetRow& row : rows)
        width = std::max(width, row.size());
    return width;
}

}  // namespace tolvane::plot_tools
