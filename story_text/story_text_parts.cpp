#include "story_text/story_text_parts.h"

#include <algorithm>

namespace tolvane {
namespace {

// The one rule of parts, for counting and splitting alike: the separator is the first "---" of what
// is left; the part ends one character before it and what is left resumes one character after it
// (the line breaks around a separator on a line of its own). Cuts the next part off `rest`; false when
// no separator is left, `part` then being the whole of `rest`, the last part.
bool plot_text_cut_part(std::string_view& rest, std::string_view& part) {
    const std::size_t at = rest.find("---");
    if (at == std::string_view::npos) {
        part = rest;
        return false;
    }
    part = rest.substr(0, at == 0 ? 0 : at - 1);
    rest.remove_prefix(std::min(rest.size(), at + 4));
    return true;
}

}  // namespace

int plot_text_count_parts(std::string_view text) {
    int parts = 1;
    std::string_view part;
    while (plot_text_cut_part(text, part))
        ++parts;
    return parts;
}

std::vector<std::string_view> plot_text_split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::string_view part;
    while (plot_text_cut_part(text, part))
        parts.push_back(part);
    parts.push_back(part);
    return parts;
}

}  // namespace tolvane
