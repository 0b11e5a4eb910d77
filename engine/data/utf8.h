// Well-formed UTF-8 as the save files, the HTTP answers and the translators' sheets want it: no
// overlong forms, no surrogates, nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane::engine {

// Length of the well-formed sequence that starts at text[at] (1 for an ASCII byte), or 0 when none
// does (a stray continuation byte, a bad lead, a cut or malformed tail).
std::size_t utf8_sequence_length(std::string_view text, std::size_t at);

}  // namespace tolvane::engine
