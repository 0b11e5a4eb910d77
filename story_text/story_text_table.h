// The story text tables: per language, a map from chat tab name to the texts of the tab's nodes,
// indexed by node id. An entry "" keeps the plot file's own text; a multi-part text joins its parts
// with "\n---\n". The texts are data files, data/plot/story_text_<code>.json, written by the plot
// generator from the translations.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/strings.h"

namespace tolvane {

using StoryTextTable = std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>>;
using StoryTextTableFunction = StoryTextTable (*)();

// Each builds a new table from its data file: every tab of the file gets an array as long as its
// highest id with a text plus one, "" in every other slot. A missing or broken file is reported on
// stderr and gives an empty table.
StoryTextTable language_plot_locale_ru();
StoryTextTable language_plot_locale_en();
StoryTextTable language_plot_locale_de();
StoryTextTable language_plot_locale_fr();

// Reads one story text data file: a JSON object from tab name to an object from node id to text.
StoryTextTable story_text_table_read(const std::string& relative_path);

}  // namespace tolvane
