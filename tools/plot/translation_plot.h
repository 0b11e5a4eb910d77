// The translators' plot sheet and its way back: the sheet holds every text line of the story in each
// language, one row a node and one continuation row for each further part; an imported column becomes
// a story text table (data/plot/story_text_<code>.json's form) and, on request, translation sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "narrative/plot_database.h"
#include "story_text/story_text_table.h"
#include "tools/plot/plot_tools.h"
#include "tools/plot/sheet.h"

namespace tolvane::plot_tools {

// One node of the story-order walk, as the sheet lists it before the rest.
struct SheetWalkStep {
    std::string tab;
    std::int64_t id = 0;
    bool two_answers = false;
};

// The text phrases of the story-order walk from `start` (on the current plot, the tools' context), in
// the order the story export writes their rows, each with its two-answers flag.
std::vector<SheetWalkStep> plot_sheet_walk(const plot_walk_start& start);

// The sheet's rows: the header "tab", "speaker", "id", the codes, "mark"; the walk's text phrases with
// the mark "1" or "0", then the phrases the walk does not reach, tab by tab in project order and by id,
// marked "unreached". The speaker is the export rows' actor ("Player" as the chat's owner). `tables`
// holds a table for each code but "en", whose text is the plot's own.
sheet_grid plot_sheet_rows(const PlotDatabase& db, const std::vector<std::string>& codes,
                          const std::map<std::string, StoryTextTable>& tables,
                          const std::vector<SheetWalkStep>& walk);

struct PlotImportEntry {
    std::string text;
    std::size_t row = 0;  // the sheet row of the entry's tab row, 0-based
};

struct PlotImport {
    // Tab to id to text, as the sheet placed them; an empty text is an explicit empty one.
    std::map<std::string, std::map<std::int64_t, PlotImportEntry>> tabs;
    std::vector<std::string> debug_lines;  // tab, id as written, text of every entry row
    std::vector<std::string> problems;     // rows refused; nothing is written while any remains
    std::vector<std::string> warnings;
    std::vector<std::string> untranslated;  // explicit empty texts: the game shows the English
};

// Places a sheet's rows: row 0 is the header; tab in column K, id in column 2 + K, the text in column
// `text_column`. A row with a tab sets that id's text (a later one for the same tab and id wins); a
// row without a tab but with a text adds the separator and its text to the entry before it.
PlotImport quelt_csv_plot_process(const sheet_grid& rows, std::size_t text_column, std::size_t skip_columns);

// Holds every entry against the plot: a tab and a text phrase of it, and the form of the node's own
// text (story_text_form_problems). Adds the problems and the untranslated entries.
void plot_import_check(const PlotDatabase& db, PlotImport& import);

// The story text data file: every project tab in project order, ids ascending, no empty texts.
std::string quelt_plot_array_export(const PlotDatabase& db, const PlotImport& import);

// "translated_plot_" + name + column, with its first ".csv" taken out.
std::string plot_import_output_name(const std::string& name, std::size_t column);

// The translation sources of the import (file name to text), one file a tab that has a text, under the
// file name of the tab's plot source in `plot_sources` (content/plot). Entries keep the order of the
// tab's file in `present_sources` (content/translations/<code>); new ones follow by id.
std::map<std::string, std::string> plot_import_sources(const PlotDatabase& db, const PlotImport& import,
                                                       const std::filesystem::path& plot_sources,
                                                       const std::filesystem::path& present_sources,
                                                       std::vector<std::string>& problems);

}  // namespace tolvane::plot_tools
