/*
 * Compares a translated text with the plot's own and collects sentences on where they differ.
 * Whole-text checks run first: control characters, then the separators, then the part count. The
 * last two return early, because the loop over parts pairs both texts by index and would otherwise
 * compare unrelated parts. Within that loop three small scanners reduce a part to a list of marks,
 * and comparing two lists checks content, number and order at once. The own text is only the
 * yardstick; its blanks and separators are not examined.
 */
#include "story_text/story_text_form.h"

#include "story_text/story_text_parts.h"

namespace tolvane {

namespace {

// Counts '\r' as a blank, so a line of a CRLF text is reported as ending with one.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The keys of the part's links in order, with a mark for each closing tag, so that a dropped end
// counts as well as a changed key.
std::vector<std::string> link_marks(std::string_view part) {
    // "[link=a]x[/link]" gives {"a", "/"}; other brackets are stepped over one character at a
    // time.
    std::vector<std::string> marks;
    static constexpr std::string_view open = "[link=";
    static constexpr std::string_view close = "[/link]";
    std::size_t at = 0;
    while ((at = part.find('[', at)) != std::string_view::npos) {
        if (part.compare(at, open.size(), open) == 0) {
            const std::size_t end = part.find(']', at + open.size());
            if (end == std::string_view::npos) {
                // An unclosed tag keeps its "[link=" prefix in the mark, so "[link=a" gives
                // "[link=a" and does not match the "a" of a closed one.
                marks.emplace_back(open);
                marks.back().append(part.substr(at + open.size()));
                break;
            }
            marks.emplace_back(part.substr(at + open.size(), end - at - open.size()));
            at = end + 1;
        } else if (part.compare(at, close.size(), close) == 0) {
            marks.emplace_back("/");
            at += close.size();
        } else {
            ++at;
        }
    }
    return marks;
}

// The names between the part's "@" signs, taken in pairs; an unpaired sign gives what follows it.
std::vector<std::string> variable_names(std::string_view part) {
    std::vector<std::string> names;
    for (std::size_t at = part.find('@'); at != std::string_view::npos;) {
        const std::size_t end = part.find('@', at + 1);
        if (end == std::string_view::npos) {
            // The "@" stays in front of an unpaired name: "@a@ and @b" gives {"a", "@b"}, which
            // differs from the {"a", "b"} of two complete variables.
            names.emplace_back(1, '@');
            names.back().append(part.substr(at + 1));
            break;
        }
        names.emplace_back(part.substr(at + 1, end - at - 1));
        at = part.find('@', end + 1);
    }
    return names;
}

// Where the part's group notices stand: the offsets of "GROUP:" counted in notices, with whether the
// part begins with one.
std::vector<bool> group_marks(std::string_view part) {
    std::vector<bool> marks;
    for (std::size_t at = part.find("GROUP:"); at != std::string_view::npos; at = part.find("GROUP:", at + 6))
        marks.push_back(at == 0);
    return marks;
}

}  // namespace

std::vector<std::string> story_text_form_problems(std::string_view own, std::string_view text) {
    std::vector<std::string> problems;
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
    // negative there and pass for control characters.
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) {
            problems.emplace_back("a control character other than the line feed");
            break;
        }
    // The parts are views into `text` and `own`, not copies.
    const std::vector<std::string_view> parts = plot_text_split(text);
    const std::vector<std::string_view> own_parts = plot_text_split(own);
    // The split takes any "---" for a separator: only "\n---\n" gives back the text it split.
    std::string rejoined;
    // The split drops one character on each side of "---" whatever it is. "A---B" becomes two
    // empty parts and rejoins as "\n---\n", which differs from the text and exposes the lost
    // letters.
    for (std::size_t k = 0; k < parts.size(); ++k)
        rejoined.append(k ? "\n---\n" : "").append(parts[k]);
    if (rejoined != text) {
        problems.emplace_back("\"---\" other than on a line of its own between parts");
        return problems;
    }
    if (parts.size() != own_parts.size()) {
        problems.push_back(std::to_string(parts.size()) + " part(s), the plot's text has " +
                           std::to_string(own_parts.size()));
        return problems;
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string_view part = parts[k];
        const std::string where = parts.size() > 1 ? "part " + std::to_string(k + 1) + ": " : "";
        // An empty part must leave the loop here, since front() and back() below need at least one
        // character.
        if (part.empty()) {
            problems.push_back(where + "an empty part");
            continue;
        }
        if (is_blank(part.front()) || is_blank(part.back()))
            problems.push_back(where + "begins or ends with a blank");
        // Looks only at lines that follow a line feed; an empty first line means the part starts
        // with '\n', which the check above reports. In "A\n \nB" the middle line holds just a
        // space and counts as empty.
        for (std::size_t at = 0; at < part.size(); ++at) {
            if (part[at] != '\n')
                continue;
            std::size_t end = part.find('\n', at + 1);
            if (end == std::string_view::npos)
                end = part.size();
            const std::string_view line = part.substr(at + 1, end - at - 1);
            if (line.find_first_not_of(" \t") == std::string_view::npos) {
                problems.push_back(where + "an empty line inside the part");
                break;
            }
        }
        // Empty lines are passed over here, having been handled above. `begin` may equal the size
        // after a final line feed, which yields one last empty line; the next step goes past the
        // size and ends the loop.
        for (std::size_t begin = 0; begin <= part.size();) {
            std::size_t end = part.find('\n', begin);
            if (end == std::string_view::npos)
                end = part.size();
            const std::string_view line = part.substr(begin, end - begin);
            if (!line.empty() && (is_blank(line.front()) || is_blank(line.back()))) {
                problems.push_back(where + "a line begins or ends with a blank");
                break;
            }
            begin = end + 1;
        }
        if (link_marks(part) != link_marks(own_parts[k]))
            problems.push_back(where + "links other than the plot's own [link=...] in this part");
        if (variable_names(part) != variable_names(own_parts[k]))
            problems.push_back(where + "variables other than the plot's own @name@ in this part");
        if (group_marks(part) != group_marks(own_parts[k]))
            problems.push_back(where + "\"GROUP:\" not where the plot's own text has it");
    }
    return problems;
}

}  // namespace tolvane
