// Text helpers beyond the standard library's: splitting, clipping, padding, case that knows the Russian
// alphabet, transliteration, reversing, sorting and ranges.
//
// Texts are UTF-8. Lengths and positions count characters (code points), not bytes, and positions
// count from 1, as the game's callers pass them. A byte that is not valid UTF-8 counts as one character
// and is kept as it is.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"

namespace tolvane {

// Lets a table keyed by text be searched with a string_view, so that a lookup allocates nothing.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// The pieces between delimiters, left to right; empty pieces stay. An empty delimiter, or a text
// without it, gives the whole text as the one piece.
std::vector<std::string> string_split(std::string_view text, std::string_view delimiter);

// The space-separated words, a single-quoted group kept as one word (the quotes dropped); std::nullopt
// when there is no word at all.
std::optional<std::vector<std::string>> string_split_qt(std::string_view text);

// One space inserted after the first `position` characters, when the text is longer than that.
std::string string_space_separate(std::string_view text, int position);

std::string string_bool(bool value);  // "TRUE" or "FALSE"

// The text, or its first (length - 3) characters and "..." when it has more than `length` characters.
std::string string_clipper(std::string_view text, int length);

// The value's text with "0" in front up to `width` characters (a number or numeric text); never cut.
std::string string_add_zero(const Value& value, const Value& width);

// The text before the first line feed.
std::string string_one_line(std::string_view text);

// Case by the first character's alphabet: a Russian text changes only its Russian letters (Ё and ё
// included); a Latin one, and any text for upper case, goes through the general mapping (Latin,
// Latin-1 and Cyrillic letters). A text of no known alphabet is not lower-cased (a debug note).
std::string string_lower_case(const Value& value);
std::string string_upper_case(const Value& value);

// Each Russian letter replaced by its Latin spelling ("щ" -> "sch", "Я" -> "YA"); others stay.
std::string string_ru_to_en_translit(std::string_view text);

std::string string_reverse(std::string_view text);

// Whether the first sorts before the second: by character codes when either text is empty or starts
// with a Latin letter, else by the numbers their digits make ("9" before "10", "#2" before "#10").
bool string_compare(const Value& first, const Value& second);

// Characters `begin` to `end`, both included (counted from 1); an end before the begin is empty.
std::string string_copy_from(std::string_view text, int begin, int end);
std::string string_delete_from(std::string_view text, int begin, int end);

// Text as characters: the UTF-8 sequence of each, and the code point (an invalid byte is its own value).
std::vector<std::string_view> utf8_characters(std::string_view text);
size_t utf8_length(std::string_view text);
char32_t utf8_code_point(std::string_view character);
void utf8_append(std::string& out, char32_t code_point);

}  // namespace tolvane
