// Writing a language's story texts back into a set of ".dialog" files: every text phrase takes the
// language's text, every other node keeps its own, and each node is told its tab ("tab_name").
#pragma once

#include <map>
#include <string>

#include "narrative/plot_database.h"
#include "story_text/story_text_table.h"

namespace tolvane::plot_tools {

struct WritebackResult {
    bool ok = false;
    std::map<std::string, std::string> files;  // "<tab>.dialog" to text
    std::string error;
};

// Builds the files in the tool's own context: a language world answering from `db`, and the table of
// `table_function` put in force through language_plot_init; both are taken out again before returning.
WritebackResult quelt_update_locale_strings(const PlotDatabase& db, StoryTextTableFunction table_function);

}  // namespace tolvane::plot_tools
