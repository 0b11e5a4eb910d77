// The translation round trip's tools on the shipped story, each beside its floor: what the same bytes
// cost through the plainest reader and writer.
//   import of one column   vs  an ordered parse and dump(1) of story_text_ru.json
//   round trip, 4 columns  vs  one libcsv read of the sheet, plus 4 parse-and-dump floors
//   write-back, 25 files   vs  25 atomic writes of the same bytes through files_write_text
//   strings-export, 7      vs  reading the 7 tables, plus one write of the same bytes
#include <benchmark/benchmark.h>
#include <csv.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/data/files.h"
#include "localisation/interface_table.h"
#include "narrative/plot_database.h"
#include "tools/plot/sheet.h"
#include "tools/plot/translation_files.h"
#include "tools/plot/translation_plot.h"
#include "tools/plot/translation_strings.h"
#include "tools/plot/translation_writeback.h"

namespace {

using namespace tolvane;
using namespace tolvane::plot_tools;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the comparisons with the shipped tables
// rely on. A file that cannot be opened gives an empty string rather than an error.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The translators' sheets are written with every cell quoted.
std::string sheet_all_quoted(const sheet_grid& grid) {
    return sheet_text(grid, sheet_style::all_quoted);
}

// The shipped plot, its tables and the sheet, made once; outputs go to a scratch folder.
struct Story {
    // The order matters: the scratch folder must exist and TOLVANE_SAVE_DIR must name it before
    // the context loads, and the plot must be loaded before plot_sheet_rows walks it to make the
    // sheet.
    Story() {
        // The process id in the name keeps two runs at the same time from sharing a folder, since
        // each run deletes its own at the end.
        scratch = fs::temp_directory_path() / ("tolvane_bench_translation_" + std::to_string(getpid()));
        fs::create_directories(scratch);
        setenv("TOLVANE_SAVE_DIR", scratch.c_str(), 1);
        // The tools' context: the walk of the sheet's rows reads the chats' owners and added contacts.
        plot_context_load(tool_data_dir() / "plot");
        std::map<std::string, StoryTextTable> tables;
        for (const char* code : {"ru", "de", "fr"})
            tables[code] = story_text_table_read(std::string("plot/story_text_") + code + ".json");
        // This order fixes the sheet's text columns: code k stands in column k + 3, so "en" is
        // column 3, "ru" column 4 and "fr" column 6. The column numbers in the benchmarks below
        // depend on it.
        codes = {"en", "ru", "de", "fr"};
        sheet = sheet_all_quoted(plot_sheet_rows(db, codes, tables, plot_sheet_walk({})));
        // English gets no entry here, so only the three translations can be compared with a
        // shipped table.
        for (const char* code : {"ru", "de", "fr"})
            shipped[code] = read_all(tool_data_dir() / "plot" / (std::string("story_text_") + code + ".json"));
    }
    ~Story() { fs::remove_all(scratch); }
    fs::path scratch;
    // This reference is bound before the constructor's body runs, so it relies on
    // plot_context_load filling the context's own database in place.
    const PlotDatabase& db = self().database;
    std::vector<std::string> codes;
    std::string sheet;
    std::map<std::string, std::string> shipped;
};

// The story is built on the first call and shared by the benchmarks after that. Its destructor
// runs at normal program exit and removes the scratch folder with everything written there.
Story& story() {
    static Story instance;
    return instance;
}

// The whole import in memory: the sheet's text becomes a grid, one column of it becomes a
// PlotImport, that import is checked against the loaded plot, and the result is the text of a
// story table. The column counts from zero, so 4 is Russian.
std::string import_column(const std::string& sheet, std::size_t column) {
    const sheet_read_result read = sheet_read_text(sheet);
    PlotImport imported = quelt_csv_plot_process(read.grid, column, 0);
    plot_import_check(story().db, imported);
    return quelt_plot_array_export(story().db, imported);
}

// The ordered parse keeps the keys in the order of the file, where a plain nlohmann::json would
// sort them. The output is indented by one space and ends with a newline.
std::string parse_and_dump(const std::string& text) {
    return nlohmann::ordered_json::parse(text).dump(1) + "\n";
}

void BM_ImportOneColumn(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(import_column(story().sheet, 4));
    // One more import after the loop compares the result byte for byte, so the check adds nothing
    // to the timed work and a wrong import is reported as an error instead of a figure.
    if (import_column(story().sheet, 4) != story().shipped["ru"])
        state.SkipWithError("the import does not give story_text_ru.json");
}
BENCHMARK(BM_ImportOneColumn)->Unit(benchmark::kMillisecond);

void BM_FloorParseAndDumpStoryTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_and_dump(story().shipped["ru"]));
}
BENCHMARK(BM_FloorParseAndDumpStoryTable)->Unit(benchmark::kMillisecond);

void BM_RoundTripFourLanguages(benchmark::State& state) {
    // The tables are read before the loop, so the timed round trip starts from tables in memory:
    // rows, quoted sheet text, then four imports that each parse that sheet again.
    std::map<std::string, StoryTextTable> tables;
    for (const char* code : {"ru", "de", "fr"})
        tables[code] = story_text_table_read(std::string("plot/story_text_") + code + ".json");
    for (auto _ : state) {
        const std::string sheet =
            sheet_all_quoted(plot_sheet_rows(story().db, story().codes, tables, plot_sheet_walk({})));
        bool same = true;
        // Column 3, English, is imported for its cost but not compared, because no shipped English
        // table is held. Column 5, for example, is checked against codes[2], "de".
        for (std::size_t column = 3; column < 7; ++column) {
            const std::string made = import_column(sheet, column);
            if (column > 3)
                same &= made == story().shipped[story().codes[column - 3]];
        }
        if (!same)
            state.SkipWithError("the round trip does not give the shipped tables");
    }
}
BENCHMARK(BM_RoundTripFourLanguages)->Unit(benchmark::kMillisecond);

// libcsv hands back the last argument of csv_parse untouched, so it must point to a std::size_t
// here.
void count_cell(void*, size_t, void* cells) {
    ++*static_cast<std::size_t*>(cells);
}

void BM_FloorLibcsvReadAndFourParseAndDump(benchmark::State& state) {
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, CSV_APPEND_NULL);
        // The delimiter has to be set after csv_init, which puts the comma back as the default.
        csv_set_delim(&parser, ';');
        std::size_t cells = 0;
        csv_parse(&parser, story().sheet.data(), story().sheet.size(), count_cell, nullptr, &cells);
        // csv_fini delivers a last cell that no newline closed, so it takes the same callback and
        // counter and must come before csv_free.
        csv_fini(&parser, count_cell, nullptr, &cells);
        csv_free(&parser);
        benchmark::DoNotOptimize(cells);
        // The Russian table is parsed and dumped four times, once for each column that the round
        // trip imports.
        for (int k = 0; k < 4; ++k)
            benchmark::DoNotOptimize(parse_and_dump(story().shipped["ru"]));
    }
}
BENCHMARK(BM_FloorLibcsvReadAndFourParseAndDump)->Unit(benchmark::kMillisecond);

// The write-back takes this as a function and not as a finished table, so a read made through it
// is counted inside that call.
StoryTextTable russian() {
    return story_text_table_read("plot/story_text_ru.json");
}

void BM_WritebackTwentyFiveFiles(benchmark::State& state) {
    for (auto _ : state) {
        const WritebackResult result = quelt_update_locale_strings(story().db, &russian);
        std::string error;
        // The folder is written only if the write-back succeeded, because the test stops at the
        // first failure. Both steps are timed.
        if (!result.ok || !tool_write_folder(story().scratch / "writeback", result.files, error))
            state.SkipWithError("the write-back failed");
    }
}
BENCHMARK(BM_WritebackTwentyFiveFiles)->Unit(benchmark::kMillisecond);

void BM_FloorTwentyFiveAtomicWrites(benchmark::State& state) {
    // The files' texts are made once outside the loop, which leaves only the writes to be timed.
    const WritebackResult result = quelt_update_locale_strings(story().db, &russian);
    for (auto _ : state)
        for (const auto& [name, text] : result.files)
            engine::files_write_text(engine::FileArea::save, "floor/" + name, text);
}
BENCHMARK(BM_FloorTwentyFiveAtomicWrites)->Unit(benchmark::kMillisecond);

// The first code, "ru", has a special place: the export takes it as the master and starts its list
// of tables at the second code.
const std::vector<std::string> interface_codes = {"ru", "en", "de", "fr", "es", "it", "pt"};

void BM_StringsExportSevenTables(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        const sheet_grid master = interface_master_default(error);
        std::vector<InterfaceTable> tables;
        // Starting at 1 skips "ru". The tables and the codes below then run in the same order,
        // "en" to "pt", six of each, so entry k of one belongs to entry k of the other.
        for (std::size_t k = 1; k < interface_codes.size(); ++k)
            tables.push_back(language_interface_locale_find(interface_codes[k])());
        const std::vector<std::string> codes(interface_codes.begin() + 1, interface_codes.end());
        tool_write_file(story().scratch / "interface.csv",
                        sheet_all_quoted(quelt_save_interface_strings_for_translate(master, codes, tables)), error);
    }
}
BENCHMARK(BM_StringsExportSevenTables)->Unit(benchmark::kMillisecond);

void BM_FloorReadSevenTablesAndOneWrite(benchmark::State& state) {
    std::string error;
    // These bytes are the sheet that the export benchmark above leaves in the scratch folder, so
    // that benchmark has to run first. They are read once, outside the timed loop.
    const std::string bytes = read_all(story().scratch / "interface.csv");
    for (auto _ : state) {
        for (const std::string& code : interface_codes)
            benchmark::DoNotOptimize(language_interface_table_read("localisation/interface_" + code + ".json"));
        tool_write_file(story().scratch / "interface_floor.csv", bytes, error);
    }
}
BENCHMARK(BM_FloorReadSevenTablesAndOneWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
