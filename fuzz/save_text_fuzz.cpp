// The check that a text reads as a save file, which scans without building the document, against the
// JSON library's full reading: line breaks aside, an object at the first non-blank byte, its brackets
// (outside strings) no deeper than the store's bound, and accepted by the library. Both answer alike.
#include <algorithm>
#include <string>

#include "core/file_store.h"
#include "core/values.h"
#include "fuzz/fuzz_support.h"

using namespace tolvane;

namespace {

bool library_reads_as_object(std::string text) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(file_store_text_is_object(text) == library_reads_as_object(text));
    return 0;
}
