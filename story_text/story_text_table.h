// The story text tables: per language, a map from chat tab name to the texts of the tab's nodes by
// node id. A node without an entry keeps the plot file's own text; a multi-part text joins its parts
// with "\n---\n". The texts are data files, data/plot/story_text_<code>.json, written by the plot
// generator from the translations.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "core/strings.h"

namespace tolvane {

// Only the ids with a text have an entry, so a table costs what its texts cost, whatever the ids.
using StoryTextTab = std::map<std::int64_t, std::string>;
using StoryTextTable = std::unordered_map<std::string, StoryTextTab, TextHash, std::equal_to<>>;
using StoryTextTableFunction = StoryTextTable (*)();

// Each builds a new table from its data file: every tab of the file is in it, with an entry for each
// node id (a whole number of at least 0) that has a text that is not empty. A missing or broken file
// is reported on stderr and gives an empty table.
StoryTextTable language_plot_locale_ru();
StoryTextTable language_plot_locale_en();
StoryTextTable language_plot_locale_de();
StoryTextTable language_plot_locale_fr();

// Reads one story text data file: a JSON object from tab name to an object from node id to text.
StoryTextTable story_text_table_read(const std::string& relative_path);

}  // namespace tolvane
