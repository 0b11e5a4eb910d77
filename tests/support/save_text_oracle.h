// What the JSON library says of a text as a save file, for the store's scanning check to be held to:
// line breaks aside, an object at the first non-blank byte, its brackets (outside strings) no deeper
// than the store's bound, and accepted by the library's reader.
#pragma once

#include <algorithm>
#include <string>

#include "core/file_store.h"
#include "core/values.h"

namespace tolvane {

inline bool library_reads_as_object(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }),
               text.end());
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] != '{')
        return false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                i += text[i] == '\\';
        } else if (text[i] == '{' || text[i] == '[') {
            if (++depth > file_store_max_nesting)
                return false;
        } else if (text[i] == '}' || text[i] == ']') {
            --depth;
        }
    }
    return Value::accept(text);
}

}  // namespace tolvane
