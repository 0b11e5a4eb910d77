// The form a story text must keep against the plot's own text of its node: the chat splits both by the
// same rule and counts their parts alike, and the links, variables and group notices of each part are
// read from the text itself, so a translation keeps them part by part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Every way `text` breaks the form against `own` (the node's plot text), each a short sentence; empty
// when the text keeps it. Checked: the part count; no empty part; no part beginning or ending with a
// blank; no empty line inside a part; "---" only as the separator; the same "[link=...]" keys, "[/link]"
// ends, "@name@" variables and "GROUP:" notices in each part as the own text's part; no control
// character but the line feed.
std::vector<std::string> story_text_form_problems(std::string_view own, std::string_view text);

}  // namespace tolvane
