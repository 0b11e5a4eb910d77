// The plot tools on the story's plot, each beside its floor in the same run: the branch export beside a
// bare walk of every node and link plus one write of as many bytes; the story-order walk beside a bare
// depth-first walk of the same graph; the lint beside one pass over every node's successors; the
// reputation counts beside as many bare node visits; reading the four-language sheet beside libcsv's
// parse of the same bytes with empty callbacks; the tools' start beside the bare plot load. Debug mode
// is off: the figures are the tools' work, not the console's.
#include "tools/plot/plot_tools.h"

#include <benchmark/benchmark.h>
#include <csv.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <unordered_set>

#include "core/globals.h"
#include "engine/data/files.h"
#include "messenger/characters.h"
#include "narrative/plot_graph.h"
#include "tools/plot/sheet.h"

namespace {

using namespace tolvane;
using namespace tolvane::plot_tools;
namespace fs = std::filesystem;

fs::path plot_dir() {
    return engine::files_data_dir() / "plot";
}

const fs::path& work_dir() {
    static const fs::path dir = [] {
        fs::path path = fs::temp_directory_path() / "tolvane_bench_plot_tools";
        fs::create_directories(path / "save");
        setenv("TOLVANE_SAVE_DIR", (path / "save").c_str(), 1);
        return path;
    }();
    return dir;
}

void context_ready() {
    static const bool loaded = [] {
        work_dir();
        debug_is_debug_mode = false;
        return !plot_context_load(plot_dir());
    }();
    if (!loaded)
        std::abort();
}

template <class F>
void each_node(F&& f) {
    const PlotDatabase& database = self().database;
    for (const plot_tab& entry : database.project_tabs())
        for (const plot_node& node : database.tab(entry.name)->dialog.nodes)
            f(node);
}

// ---- branch export -------------------------------------------------------------------------------

void BM_BranchExport(benchmark::State& state) {
    context_ready();
    const fs::path path = work_dir() / "plot_export.csv";
    for (auto _ : state)
        quelt_process_plot(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_BranchExport)->Unit(benchmark::kMillisecond);

void BM_BranchExportFloor(benchmark::State& state) {
    context_ready();
    quelt_process_plot(work_dir() / "plot_export.csv");
    const std::string bytes(fs::file_size(work_dir() / "plot_export.csv"), 'x');
    const fs::path path = work_dir() / "floor.csv";
    for (auto _ : state) {
        std::size_t seen = 0;
        each_node([&](const plot_node& node) {
            for (const plot_node* next : message_get_list_of_next_messages(node))
                seen += next != nullptr;
        });
        benchmark::DoNotOptimize(seen);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}
BENCHMARK(BM_BranchExportFloor)->Unit(benchmark::kMillisecond);

// ---- story-order walk ----------------------------------------------------------------------------

void BM_StoryWalkBlockers(benchmark::State& state) {
    context_ready();
    std::size_t visited = 0;
    for (auto _ : state)
        visited = quelt_check_blockers({"Sara_Richard", 43}).processed_order.size();
    state.counters["nodes"] = static_cast<double>(visited);
}
BENCHMARK(BM_StoryWalkBlockers)->Unit(benchmark::kMillisecond);

// The floor: a depth-first walk from the same start along the same successors, topic jumps and
// added contacts.
void BM_StoryWalkFloor(benchmark::State& state) {
    context_ready();
    const plot_node* start = message_get_by_id("Sara_Richard", 43.0);
    std::size_t visited_count = 0;
    for (auto _ : state) {
        std::unordered_set<const plot_node*> visited;
        std::vector<const plot_node*> stack{start};
        while (!stack.empty()) {
            const plot_node* node = stack.back();
            stack.pop_back();
            if (!visited.insert(node).second)
                continue;
            const auto next = message_get_list_of_next_messages(*node);
            for (auto it = next.rbegin(); it != next.rend(); ++it)
                if (*it)
                    stack.push_back(*it);
            if (node->type_of_node == 0 && node->text && node->text->find('@') != std::string::npos)
                for (const add_character_encounter& row : self().add_character_encounters_array)
                    if (node->text->find(row.number_variable) != std::string::npos)
                        stack.push_back(message_get_by_id(row.new_tab, row.first_node));
            if (next.empty() && node->topic_start) {
                const std::string tab = tab_get_by_id(node->topic_start->tab_id);
                if (const auto id = message_get_by_name(tab, node->topic_start->name))
                    stack.push_back(message_get_by_id(tab, static_cast<double>(*id)));
            }
        }
        visited_count = visited.size();
    }
    state.counters["nodes"] = static_cast<double>(visited_count);
}
BENCHMARK(BM_StoryWalkFloor)->Unit(benchmark::kMillisecond);

// ---- lint ----------------------------------------------------------------------------------------

void BM_Lint(benchmark::State& state) {
    context_ready();
    for (auto _ : state)
        benchmark::DoNotOptimize(quelt_stupid_process_plot());
}
BENCHMARK(BM_Lint)->Unit(benchmark::kMicrosecond);

void BM_LintFloor(benchmark::State& state) {
    context_ready();
    for (auto _ : state) {
        std::size_t seen = 0;
        each_node([&](const plot_node& node) { seen += message_get_list_of_next_messages(node).size(); });
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_LintFloor)->Unit(benchmark::kMicrosecond);

// ---- reputation ----------------------------------------------------------------------------------

void BM_Reputation(benchmark::State& state) {
    context_ready();
    // The day lines go to /dev/null while timed; the benchmark's own report needs stdout back after.
    std::fflush(stdout);
    const int console = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    for (auto _ : state)
        quelt_reputation_process_plot();
    std::fflush(stdout);
    dup2(console, 1);
    close(null);
    close(console);
}
BENCHMARK(BM_Reputation)->Unit(benchmark::kMicrosecond);

// The floor: each character's tabs' nodes visited once with their successors, as many visits as the
// counting walks make (each node of a character's tabs once).
void BM_ReputationFloor(benchmark::State& state) {
    context_ready();
    std::vector<std::vector<const plot_node*>> visits;
    for (const std::string& key : plot_reputation_characters()) {
        std::vector<const plot_node*>& nodes = visits.emplace_back();
        for (const plot_tab& entry : self().database.project_tabs()) {
            const chat_room_link* link = chat_room_get_characters(entry.name);
            if (link &&
                std::find(link->characters.begin(), link->characters.end(), key) != link->characters.end())
                for (const plot_node& node : self().database.tab(entry.name)->dialog.nodes)
                    nodes.push_back(&node);
        }
    }
    for (auto _ : state) {
        std::size_t seen = 0;
        for (const auto& nodes : visits) {
            std::unordered_set<const plot_node*> examined;
            for (const plot_node* node : nodes) {
                examined.insert(node);
                seen += message_get_list_of_next_messages(*node).size();
            }
        }
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_ReputationFloor)->Unit(benchmark::kMicrosecond);

// ---- reading the sheet ---------------------------------------------------------------------------

// The branch export with a text column per language, as translators get it (about half a megabyte).
const std::string& four_language_sheet() {
    static const std::string bytes = [] {
        context_ready();
        plot_context& context = self();
        context.export_langs = {"en", "ru", "de", "fr"};
        for (const char* code : {"ru", "de", "fr"})
            context.export_tables[code] =
                story_text_table_read(std::string("plot/story_text_") + code + ".json");
        const fs::path path = work_dir() / "plot_export_4.csv";
        quelt_process_plot(path);
        context.export_langs.clear();
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::string text(fs::file_size(path), '\0');
        if (std::fread(text.data(), 1, text.size(), file) != text.size())
            std::abort();
        std::fclose(file);
        return text;
    }();
    return bytes;
}

void BM_SheetRead(benchmark::State& state) {
    const std::string& bytes = four_language_sheet();
    for (auto _ : state) {
        const sheet_read_result read = sheet_read_text(bytes);
        if (!read.ok)
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.grid.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SheetRead)->Unit(benchmark::kMicrosecond);

void on_cell(void*, std::size_t, void*) {}
void on_row(int, void*) {}

void BM_SheetReadFloorLibcsv(benchmark::State& state) {
    const std::string& bytes = four_language_sheet();
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
        csv_set_delim(&parser, ';');
        benchmark::DoNotOptimize(csv_parse(&parser, bytes.data(), bytes.size(), on_cell, on_row, nullptr));
        csv_fini(&parser, on_cell, on_row, nullptr);
        csv_free(&parser);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SheetReadFloorLibcsv)->Unit(benchmark::kMicrosecond);

// ---- the tools' start ----------------------------------------------------------------------------

void BM_ToolStart(benchmark::State& state) {
    work_dir();
    debug_is_debug_mode = false;
    for (auto _ : state)
        if (plot_context_load(plot_dir()))
            state.SkipWithError("the plot did not load");
}
BENCHMARK(BM_ToolStart)->Unit(benchmark::kMillisecond);

// The floor: the plot database's own load of the same folder.
void BM_ToolStartFloorPlotLoad(benchmark::State& state) {
    for (auto _ : state) {
        PlotDatabase database;
        if (!database.load(plot_dir().string()).ok)
            state.SkipWithError("the plot did not load");
        benchmark::DoNotOptimize(database.tab_count());
    }
}
BENCHMARK(BM_ToolStartFloorPlotLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
