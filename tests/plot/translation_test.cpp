// The translation round trip's pieces on small fixtures: the sheet reader, the placement of a plot
// sheet's rows, the checks that keep bad rows out of the game, the write-back, and the interface
// strings' sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/language.h"
#include "narrative/plot_database.h"
#include "story_text/story_text_form.h"
#include "tools/plot/sheet.h"
#include "tools/plot/translation_files.h"
#include "tools/plot/translation_plot.h"
#include "tools/plot/translation_strings.h"
#include "tools/plot/translation_writeback.h"

namespace tolvane::plot_tools {
namespace {

// Three tabs: Alpha holds every kind of node a sheet can name, Beta one line, test the debug chat.
const char* const fixture_project = R"({"tabs": [{"name": "Alpha", "id": 1}, {"name": "Beta", "id": 2}, {"name": "test", "id": 3}]})";

// The text goes through the JSON library, which escapes its quotes and line feeds. The extra part
// is pasted in raw before the closing brace, so it must begin with its own comma, as in node 7.
std::string node(int id, const std::string& text, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "type_of_node": 0, "text": )" + nlohmann::json(text).dump() +
           R"(, "actor_name": "Bill")" + extra + "}";
}

// Alpha's ids run from 1 to 7 in order, so id n sits at nodes[n - 1], and the write-back test
// indexes by that. The keys "custom" and "extra" are there to show that fields beyond the texts
// survive.
const std::map<std::string, std::string> fixture_dialogs = {
    {"Alpha", R"({"nodes": [)" + node(1, "Hello.") + ", " + node(2, "First\n---\nSecond") + ", " +
                  node(3, "PHOTO:photo_fish") + ", " + node(4, "PASS") + ", " +
                  node(5, "See [link=fiona]Fiona[/link] and @oliver@.") + ", " + node(6, "GROUP:Bill joined") +
                  ", " + node(7, "Two\nlines", R"(, "custom": [1, 2])") + R"(], "links": [], "extra": true})"},
    {"Beta", R"({"nodes": [)" + node(1, "Hi.") + "]}"},
    {"test", R"({"nodes": [)" + node(1, "Test chat.") + "]}"},
};

// Has the signature the loader takes for its source. The context pointer is unused, and a tab
// without a dialog gives nullopt.
std::optional<std::string> fixture_source(void*, const std::string& tab) {
    auto found = fixture_dialogs.find(tab);
    return found == fixture_dialogs.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Loaded on the first call and then shared by the tests, which get it const. The load is checked
// with EXPECT because gtest's ASSERT macros need a function returning void; a failure is reported
// in the test that calls first.
const PlotDatabase& fixture() {
    static PlotDatabase db = [] {
        PlotDatabase loaded;
        const plot_load_result result = loaded.load_from_texts(fixture_project, &fixture_source, nullptr);
        EXPECT_TRUE(result.ok) << result.error;
        return loaded;
    }();
    return db;
}

// Puts the header on top, so the first row a test gives is row 2 in messages. The text column "ru"
// has index 3 counted from 0, which is the 3 the callers pass to the import.
sheet_grid header_and(sheet_grid rows) {
    rows.insert(rows.begin(), sheet_row{"tab", "speaker", "id", "ru", "mark"});
    return rows;
}

// Turns a list of messages into one string, for failure output and for searching all of them at
// once.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

TEST(PlotSheet, ReadsWhatSpreadsheetsWriteAndRefusesWhatTheyBreak) {
    struct read_case {
        const char* name;
        // Literals are split after the byte order mark where a hex digit follows, because "\xBF"
        // followed by "a" would be read as one longer escape. Cases with NUL bytes give an
        // explicit length, or the string would end at the first NUL.
        std::string bytes;
        bool ok;
        // Compared only when the read is expected to succeed.
        sheet_grid rows;
        std::string says;  // part of the refusal or a warning
    };
    // The all-quoted style closes each cell with ";", so its rows read with an empty last cell.
    const std::vector<read_case> cases = {
        {"our own form",
         "\xEF\xBB\xBF\"a\";\"b\";\r\n\"c\";\"\";\r\n",
         true,
         {{"a", "b", ""}, {"c", "", ""}},
         ""},
        {"LF rows, no mark", "a;b\nc;d\n", true, {{"a", "b"}, {"c", "d"}}, "LF"},
        {"CR rows",
         "\xEF\xBB\xBF"
         "a;b\rc;d",
         true,
         {{"a", "b"}, {"c", "d"}},
         "CR"},
        {"doubled quotes and a separator inside",
         "\xEF\xBB\xBF\"say \"\"hi\"\"; now\";x\r\n",
         true,
         {{"say \"hi\"; now", "x"}},
         ""},
        {"line breaks inside a cell become line feeds",
         "\xEF\xBB\xBF\"a\r\nb\rc\\nd\";\r\n",
         true,
         {{"a\nb\nc\nd", ""}},
         ""},
        {"an empty cell between",
         "\xEF\xBB\xBF"
         "a;;c\r\n",
         true,
         {{"a", "", "c"}},
         ""},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "a\0;\0",
                     6),
         false,
         {},
         "UTF-16"},
        {"UTF-16 without its mark",
         std::string("a\0;\0b\0\r\0\n\0", 10),
         false,
         {},
         "row 1, column 1: a NUL"},
        {"invalid UTF-8",
         "\xEF\xBB\xBF"
         "a;b\r\nc;\xC3(\r\n",
         false,
         {},
         "row 2, column 2"},
        {"an unclosed quote",
         "\xEF\xBB\xBF"
         "a;b\r\n\"c;d\r\n",
         false,
         {},
         "row 2, column 1: a quote"},
        {"a quote inside an unquoted cell",
         "\xEF\xBB\xBF"
         "a;b\"c\r\n",
         false,
         {},
         "row 1"},
        {"a comma sheet", "tab,speaker,id\nA,B,1\n", false, {}, "save with ';'"},
        {"a cell past its bound",
         "\xEF\xBB\xBF"
         "a;" +
             std::string(sheet_max_cell_bytes + 1, 'x') + "\r\n",
         false,
         {},
         "column 2"},
    };
    for (const read_case& item : cases) {
        const sheet_read_result result = sheet_read_text(item.bytes);
        EXPECT_EQ(result.ok, item.ok) << item.name << "\n" << result.error;
        if (item.ok) {
            EXPECT_EQ(result.grid, item.rows) << item.name;
        }
        // Error and warnings are searched together, so a case need not tell which of them carries
        // its words. An empty expectation checks nothing here.
        const std::string said = result.error + "\n" + joined(result.warnings);
        if (!item.says.empty()) {
            EXPECT_NE(said.find(item.says), std::string::npos) << item.name << ": " << said;
        }
    }
    // One byte over the file bound is refused, though the content is otherwise plain text.
    EXPECT_FALSE(sheet_read_text(std::string(sheet_max_file_bytes + 1, 'a')).ok);
}

TEST(PlotSheet, WritesEveryCellQuotedAndReadsItBack) {
    // Covers the characters that need quoting: quotes, the separator and a line feed. The line
    // feed inside the cell stays a bare one, while rows end with CR LF.
    const sheet_grid rows = {{"tab", "text"}, {"Alpha", "He said \"go\";\nthen left"}, {"", ""}};
    const std::string written = sheet_text(rows, sheet_style::all_quoted);
    EXPECT_EQ(
        written,
        "\xEF\xBB\xBF\"tab\";\"text\";\r\n\"Alpha\";\"He said \"\"go\"\";\nthen left\";\r\n\"\";\"\";\r\n");
    const sheet_read_result back = sheet_read_text(written);
    ASSERT_TRUE(back.ok);
    // Reading gives each row one more empty cell than was written, so {"", ""} comes back as three
    // empty cells.
    sheet_grid expected = rows;
    for (sheet_row& row : expected)
        row.emplace_back();
    EXPECT_EQ(back.grid, expected);
    // No column number reaches the closing cells: the text ends in column 2.
    EXPECT_EQ(sheet_used_width(back.grid), 2u);
}

TEST(PlotImport, PlacesRowsAsTheSheetGivesThem) {
    struct place_case {
        const char* name;
        sheet_grid rows;
        std::map<std::int64_t, std::string> alpha;  // what Alpha holds after placement
        std::size_t problems;
        std::size_t warnings;
    };
    // A row with neither tab nor id continues the entry above it: "A" followed by "B" gives
    // "A\n---\nB". When the entry's id is refused, as with "12a", its continuation goes with it,
    // so two rows make a single problem.
    const std::vector<place_case> cases = {
        {"an empty text with tab and id is an explicit empty text", {{"Alpha", "", "1", ""}}, {{1, ""}}, 0, 0},
        {"a continuation with an empty text is skipped", {{"Alpha", "", "1", "A"}, {"", "", "", ""}}, {{1, "A"}}, 0, 0},
        {"a continuation adds the separator and its part", {{"Alpha", "", "2", "A"}, {"", "", "", "B"}},
         {{2, "A\n---\nB"}}, 0, 0},
        {"a continuation after an empty entry gives an empty part",
         {{"Alpha", "", "2", ""}, {"", "", "", "B"}}, {{2, "\n---\nB"}}, 0, 0},
        {"the later duplicate wins, with a warning", {{"Alpha", "", "1", "A"}, {"Alpha", "", "1", "B"}}, {{1, "B"}}, 0, 1},
        {"a duplicate with the same text says nothing", {{"Alpha", "", "1", "A"}, {"Alpha", "", "1", "A"}}, {{1, "A"}}, 0, 0},
        {"ids in any order", {{"Alpha", "", "7", "C"}, {"Alpha", "", "1", "A"}}, {{1, "A"}, {7, "C"}}, 0, 0},
        {"a continuation before any tab", {{"", "", "", "B"}, {"Alpha", "", "1", "A"}}, {{1, "A"}}, 1, 0},
        {"an id that is not a whole number", {{"Alpha", "", "12a", "A"}, {"", "", "", "B"}}, {}, 1, 0},
        {"chat headings of the story export are layout", {{"Dialog 1-2", "", "", "x"}, {"Alpha", "", "1", "A"}},
         {{1, "A"}}, 0, 0},
    };
    for (const place_case& item : cases) {
        // The 3 is the text column and the 0 is how many leading columns to skip before tab,
        // speaker and id.
        const PlotImport imported = quelt_csv_plot_process(header_and(item.rows), 3, 0);
        std::map<std::int64_t, std::string> alpha;
        // A tab without entries may be absent from the map, so it is searched for, and alpha then
        // stays empty as the case of the bad id expects.
        if (auto tab = imported.tabs.find("Alpha"); tab != imported.tabs.end())
            for (const auto& [id, entry] : tab->second)
                alpha[id] = entry.text;
        EXPECT_EQ(alpha, item.alpha) << item.name;
        EXPECT_EQ(imported.problems.size(), item.problems) << item.name << "\n" << joined(imported.problems);
        EXPECT_EQ(imported.warnings.size(), item.warnings) << item.name;
    }
    // The header row is never an entry, and a skipped column moves tab and id.
    const PlotImport skipped = quelt_csv_plot_process({{"mark", "tab", "speaker", "id", "ru"}, {"1", "Alpha", "", "1", "A"}}, 4, 1);
    // With one column skipped, the tab is read from index 1 and the id from index 3, while the
    // text column 4 is still counted from the sheet's first column. Had the header been taken as
    // an entry, there would be a second tab.
    ASSERT_EQ(skipped.tabs.size(), 1u);
    EXPECT_EQ(skipped.tabs.at("Alpha").at(1).text, "A");
    // A debug line is tab name, id and text, separated by tab characters.
    EXPECT_EQ(skipped.debug_lines, std::vector<std::string>{"Alpha\t1\tA"});
}

TEST(PlotImport, OutputHoldsEveryTabInProjectOrderWithIdsAscending) {
    // The rows come out of order on purpose: Beta before Alpha, and id 7 before 1 and 2. The last
    // row has no tab or id and becomes the second part of Alpha 2.
    PlotImport imported = quelt_csv_plot_process(
        header_and({{"Beta", "", "1", "Привет \"ты\""}, {"Alpha", "", "7", "Две\nстроки"}, {"Alpha", "", "1", ""},
                    {"Alpha", "", "2", "Раз"}, {"", "", "", "Два"}}),
        3, 0);
    // Placement is not given the plot, so tabs, ids and text shapes are compared with it in this
    // separate step, which must come before problems is read.
    plot_import_check(fixture(), imported);
    ASSERT_TRUE(imported.problems.empty()) << joined(imported.problems);
    // An explicitly empty text is listed as untranslated and is no problem. Text phrases without
    // any row, such as Alpha 5, are not listed.
    EXPECT_EQ(imported.untranslated, std::vector<std::string>{"Alpha 1"});
    const std::string out = quelt_plot_array_export(fixture(), imported);
    // Alpha 1 is left out because its text is empty, while the tab "test" is written as an empty
    // object although no row names it. Cyrillic stays as it is; only quotes and line feeds are
    // escaped.
    EXPECT_EQ(out, "{\n \"Alpha\": {\n  \"2\": \"Раз\\n---\\nДва\",\n  \"7\": \"Две\\nстроки\"\n },\n \"Beta\": {\n"
                   "  \"1\": \"Привет \\\"ты\\\"\"\n },\n \"test\": {}\n}\n");
    // One trailing ".csv" is removed and the number is appended directly, so "a.csv.csv" with 5
    // keeps its inner ".csv" and ends in "a.csv5". A name without the extension is used whole.
    EXPECT_EQ(plot_import_output_name("plot_sheet.csv", 4), "translated_plot_plot_sheet4");
    EXPECT_EQ(plot_import_output_name("sheet", 3), "translated_plot_sheet3");
    EXPECT_EQ(plot_import_output_name("a.csv.csv", 5), "translated_plot_a.csv5");
}

TEST(PlotImport, RefusesEveryRowThatWouldBreakTheGameAndNamesIt) {
    // The row is placed under the header as row 2, and the expected words need only occur
    // somewhere in the joined problems.
    struct refusal {
        const char* name;
        sheet_row row;
        std::string says;
    };
    // Each text is measured against the fixture's node of the same id. Alpha 2 has two parts, so
    // "Один" is refused as one part against two. In Alpha 5 the link's caption may be translated,
    // but the key "fiona" and the variable "oliver" must stay. Alpha 6 must keep "GROUP:" at its
    // start.
    const std::vector<refusal> cases = {
        {"an unknown tab", {"Gamma", "", "1", "A"}, "row 2: unknown tab \"Gamma\""},
        {"a media node's id", {"Alpha", "", "3", "Фото"}, "row 2: Alpha 3 is not a text phrase"},
        {"a pass node's id", {"Alpha", "", "4", "Пропуск"}, "Alpha 4 is not a text phrase"},
        {"an id the tab lacks", {"Beta", "", "9", "A"}, "Beta 9 is not a text phrase"},
        {"a part count off by one", {"Alpha", "", "2", "Один"}, "Alpha 2: 1 part(s), the plot's text has 2"},
        {"an empty part", {"Alpha", "", "2", "\n---\nДва"}, "part 1: an empty part"},
        {"a \"---\" inside a part", {"Alpha", "", "1", "Раз --- два"}, "\"---\" other than"},
        {"a \"---\" ending a line", {"Alpha", "", "2", "Раз---\nДва"}, "\"---\" other than"},
        {"a dropped link", {"Alpha", "", "5", "Смотри Фиону и @oliver@."}, "links other than"},
        {"a changed link key", {"Alpha", "", "5", "Смотри [link=fion]Фиону[/link] и @oliver@."}, "links other than"},
        {"a renamed variable", {"Alpha", "", "5", "Смотри [link=fiona]Фиону[/link] и @olivier@."}, "variables other than"},
        {"a dropped GROUP:", {"Alpha", "", "6", "Билл вошёл"}, "\"GROUP:\" not where"},
        {"a GROUP: moved inside", {"Alpha", "", "6", "Билл GROUP:вошёл"}, "\"GROUP:\" not where"},
        {"a part line ending in a blank", {"Alpha", "", "7", "Две \nстроки"}, "a line begins or ends with a blank"},
        {"an empty line inside a part", {"Alpha", "", "7", "Две\n\nстроки"}, "an empty line inside the part"},
        {"a control character", {"Alpha", "", "1", "При\tвет"}, "a control character"},
    };
    for (const refusal& item : cases) {
        PlotImport imported = quelt_csv_plot_process(header_and({item.row}), 3, 0);
        plot_import_check(fixture(), imported);
        const std::string said = joined(imported.problems);
        EXPECT_NE(said.find(item.says), std::string::npos) << item.name << ": " << said;
    }
    // All problems at once, each with its row.
    PlotImport imported = quelt_csv_plot_process(
        header_and({{"Gamma", "", "1", "A"}, {"Alpha", "", "1", "Привет"}, {"Alpha", "", "3", "B"}}), 3, 0);
    plot_import_check(fixture(), imported);
    // Three rows give two problems: the unknown tab does not stop the check from reaching Alpha 3,
    // and the good row between them adds nothing.
    EXPECT_EQ(imported.problems.size(), 2u) << joined(imported.problems);
}

TEST(StoryTextForm, AcceptsTheOwnTextsShapeInAnotherLanguage) {
    // The plot's own text comes first and the translation second; an empty result means the form
    // is accepted. Link captions and the words after "GROUP:" may change, while keys, variables
    // and the part count stay the same.
    EXPECT_TRUE(story_text_form_problems("See [link=fiona]Fiona[/link] and @oliver@.",
                                         "Смотри [link=fiona]Фиону[/link] и @oliver@.")
                    .empty());
    EXPECT_TRUE(story_text_form_problems("GROUP:Bill joined\n---\nHi", "GROUP:Билл вошёл\n---\nПривет").empty());
    EXPECT_TRUE(story_text_form_problems("Two\nlines", "Две\nстроки").empty());
}

// The write-back takes a plain function for its table, which cannot capture a local variable, so
// the table is held here. A test must fill it before the call.
StoryTextTable g_writeback_table;
StoryTextTable writeback_table() {
    return g_writeback_table;
}

TEST(PlotWriteback, ReplacesTextsKeepsEverythingElseAndNamesEachNodesTab) {
    // Alpha 4 is a pass node, given a text on purpose to show that the table cannot overwrite it.
    // Beta and test are left out of the table, yet all three files are produced.
    g_writeback_table = {{"Alpha", {{1, "Привет."}, {2, "Раз\n---\nДва"}, {4, "Не пропуск"}}}};
    const WritebackResult result = quelt_update_locale_strings(fixture(), &writeback_table);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.files.size(), 3u);
    // ordered_json keeps keys in the order of the file. The plain json type sorts them, which
    // would put "actor_name" first and make the checks on the first and last key below
    // meaningless.
    const nlohmann::ordered_json alpha = nlohmann::ordered_json::parse(result.files.at("Alpha.dialog"));
    EXPECT_EQ(alpha["nodes"][0]["text"], "Привет.");
    EXPECT_EQ(alpha["nodes"][1]["text"], "Раз\n---\nДва");
    EXPECT_EQ(alpha["nodes"][2]["text"], "PHOTO:photo_fish");
    EXPECT_EQ(alpha["nodes"][3]["text"], "PASS");  // a pass node keeps its word
    EXPECT_EQ(alpha["nodes"][6]["custom"], nlohmann::ordered_json::parse("[1, 2]"));
    EXPECT_TRUE(alpha["extra"].get<bool>());
    for (const auto& item : alpha["nodes"]) {
        // The fixture's nodes begin with "id" and have no "tab_name", so the new field must have
        // been added after the existing ones.
        EXPECT_EQ(item.items().begin().key(), "id");
        EXPECT_EQ(std::prev(item.end()).key(), "tab_name");
        EXPECT_EQ(item["tab_name"], "Alpha");
    }
    // A tab the table lacks keeps its texts and never gets the marker.
    const nlohmann::ordered_json beta = nlohmann::ordered_json::parse(result.files.at("Beta.dialog"));
    EXPECT_EQ(beta["nodes"][0]["text"], "Hi.");
    EXPECT_EQ(result.files.at("test.dialog").find(std::string(language_plot_error_text)), std::string::npos);
    EXPECT_EQ(result.files.at("Alpha.dialog").back(), '\n');
}

TEST(PlotWriteback, AFailedWriteMidwayLeavesEveryFileAsItWas) {
    // The random suffix keeps runs apart and makes the name distinctive enough for the search
    // through the parent folder below.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tolvane_writeback_" + std::to_string(std::random_device{}()));
    std::string error;
    ASSERT_TRUE(tool_write_folder(dir, {{"a.dialog", "old a"}, {"b.dialog", "old b"}}, error)) << error;
    // Armed only after the old files are in place, and cleared right after the failing write, so
    // that the setup and later file work run without the fault.
    tool_files_inject_fault(2);
    EXPECT_FALSE(tool_write_folder(dir, {{"a.dialog", "new a"}, {"b.dialog", "new b"}, {"c.dialog", "new c"}}, error));
    tool_files_inject_fault(0);
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(dir))
        names.push_back(item.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before comparing. The
    // absence of "c.dialog" shows that no new file stayed behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.dialog", "b.dialog"}));
    std::string text;
    EXPECT_EQ(*tool_read_file(dir / "a.dialog", 100, error), "old a");
    EXPECT_EQ(*tool_read_file(dir / "b.dialog", 100, error), "old b");
    // Nothing is left beside the folder either.
    std::size_t siblings = 0;
    // Counts every entry of the parent folder whose name contains this folder's name. The folder
    // itself accounts for the single match expected; a leftover copy named after it would make
    // two.
    for (const auto& item : std::filesystem::directory_iterator(dir.parent_path()))
        siblings += item.path().filename().string().find(dir.filename().string()) != std::string::npos;
    EXPECT_EQ(siblings, 1u);
    std::filesystem::remove_all(dir);
}

// A tab's name becomes a file name, as Alpha becomes "Alpha.dialog". Spaces, hyphens and
// underscores are accepted; separators, line feeds, the empty name, "." and any ".." are refused,
// even inside "x..y".
TEST(PlotTools, TabNamesBecomeFileNamesOnlyWhenSafe) {
    for (const char* name : {"Sara_Richard", "Jeremy - cons", "LEITEN Green"})
        EXPECT_TRUE(tool_is_safe_file_name(name)) << name;
    for (const char* name : {"", "a/b", "a\\b", "..", "x..y", "a\nb", "."})
        EXPECT_FALSE(tool_is_safe_file_name(name)) << name;
    EXPECT_TRUE(tool_is_source_path(tool_data_dir() / "plot"));
    EXPECT_TRUE(tool_is_source_path(tool_content_dir()));
    // A path that goes down and back up with ".." still counts as lying in the data folder.
    EXPECT_TRUE(tool_is_source_path(tool_data_dir() / "x" / ".." / "y"));
    EXPECT_FALSE(tool_is_source_path(std::filesystem::temp_directory_path() / "out"));
}

TEST(InterfaceStrings, ExportAndImportKeepKeysTextsAndOrder) {
    // The tables differ on purpose: "%only_en%" has no row in the master, "%desc%" is empty in
    // English and absent in German, and "% spaced %" exists only in German.
    const InterfaceTable en = {{"%ok%", "OK"}, {"%quote%", "Say \"hi\"\nnow"}, {"%desc%", ""}, {"%only_en%", "Only"}};
    const InterfaceTable de = {{"%ok%", "Gut"}, {"%quote%", "Sag \"hallo\""}, {"% spaced %", "Leer"}};
    const sheet_grid master = {{"key", "ru"},        {"ok", "Ок"},        {"#region Shop", ""}, {"quote", "Скажи"},
                              {"#other", "x"},      {"", ""},            {"missing", "Нет"},   {" spaced ", "П"},
                              {"#endregion", ""},   {"desc", ""}};
    // A master key is looked up between percent signs, with its spaces kept, so " spaced " finds
    // "% spaced %". Each language adds one column, left empty where it has no text. Only the
    // master's rows are written, so "%only_en%" does not appear.
    const sheet_grid sheet = quelt_save_interface_strings_for_translate(master, {"en", "de"}, {en, de});
    const sheet_grid expected = {{"key", "ru", "en", "de"},       {"ok", "Ок", "OK", "Gut"},
                                {"#region Shop", "", "", ""},    {"quote", "Скажи", "Say \"hi\"\nnow", "Sag \"hallo\""},
                                {"#other", "x", "", ""},         {"", "", "", ""},
                                {"missing", "Нет", "", ""},      {" spaced ", "П", "", "Leer"},
                                {"#endregion", "", "", ""},      {"desc", "", "", ""}};
    EXPECT_EQ(sheet, expected);
    EXPECT_EQ(quelt_save_interface_strings_for_translate(master, {}, {}).front(), (sheet_row{"key", "ru"}));

    // Through the file and back.
    const sheet_read_result read = sheet_read_text(sheet_text(sheet, sheet_style::all_quoted));
    ASSERT_TRUE(read.ok);
    // The index counts the columns after the key: 0 is ru, 1 is en and 2 is de. The English table
    // supplies texts for empty cells.
    const InterfaceImport german = quelt_csv_interface_process(read.grid, 2, en);
    // The region markers and the blank row give no entry, but "#other" is an ordinary key despite
    // its "#". Entries keep the sheet's order, not the alphabet's.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"%ok%", "Gut"}, {"%quote%", "Sag \"hallo\""}, {"%#other%", ""}, {"%missing%", ""},
        {"% spaced %", "Leer"}, {"%desc%", ""}};
    EXPECT_EQ(german.entries, entries);
    // These cells are empty and English has no text for them either: two keys are absent there and
    // "%desc%" is empty.
    EXPECT_EQ(german.left_empty, (std::vector<std::string>{"%#other%", "%missing%", "%desc%"}));
    const InterfaceImport english = quelt_csv_interface_process(read.grid, 1, en);
    EXPECT_EQ(english.entries[1].second, "Say \"hi\"\nnow");
    // The first 50 characters are exactly the opening brace's line (2), the first entry (16) and
    // the second (32).
    EXPECT_EQ(quelt_interface_array_export(english).substr(0, 50),
              "{\n  \"%ok%\": \"OK\",\n  \"%quote%\": \"Say \\\"hi\\\"\\nnow\",\n");

    // An empty cell takes the English text; a duplicate key keeps its place and takes the later text.
    const InterfaceImport mended = quelt_csv_interface_process(
        {{"key", "ru", "de"}, {"only_en", "Р", ""}, {"ok", "Ок", "A"}, {"ok", "Ок", "B"}, {"", "", "x"}}, 1, en);
    EXPECT_EQ(mended.entries, (std::vector<std::pair<std::string, std::string>>{{"%only_en%", "Only"}, {"%ok%", "B"}}));
    EXPECT_EQ(mended.filled, std::vector<std::string>{"%only_en%"});
    EXPECT_EQ(mended.warnings.size(), 1u);
    // The last row has a text but no key, which is a problem and not a skipped blank row. It is
    // row 5 because the header counts as row 1.
    ASSERT_EQ(mended.problems.size(), 1u);
    EXPECT_NE(mended.problems[0].find("row 5"), std::string::npos);

    // As with the plot's output name, one ".csv" is removed, but here an underscore stands before
    // the number.
    EXPECT_EQ(interface_import_output_name("interface.csv", 2), "translated_interface_2");
    EXPECT_EQ(interface_import_output_name("a.csv.csv", 0), "translated_a.csv_0");
}

}  // namespace
}  // namespace tolvane::plot_tools
