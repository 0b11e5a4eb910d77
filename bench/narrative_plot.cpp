// The plot database at full size: loading 25 tabs of about 6,000 nodes (generated here with the mix of
// node kinds a real plot has), beside simdjson parsing the same bytes as the parse-only floor, and the
// per-call cost of node lookups, successor queries and chat message records.
#include <benchmark/benchmark.h>

#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "messenger/messenger.h"
#include "narrative/chat_message.h"
#include "narrative/plot_database.h"
#include "narrative/plot_graph.h"

#if TOLVANE_HAVE_SIMDJSON
#include <simdjson.h>
#endif

namespace {

using namespace tolvane;

// A plot is generated once as JSON text in memory and every timing draws on it, so no disk reading
// is measured. The loading benchmark builds a new database each pass through a callback that hands
// over one tab's text, and the parse-only ones go over the same bytes. The query benchmarks share
// a second database, loaded once and made the current one, and cycle through a fixed list of
// random tab and id pairs. Random draws come from fixed seeds, so repeated runs of one build work
// on the same data.
constexpr int tab_count = 25;
// Ids run from 1 to 240 in each tab and repeat between tabs, so a node is identified only by tab
// and id together. 25 tabs of 240 make 6000 nodes.
constexpr int nodes_per_tab = 240;

// The project text lists the tabs, and dialogs holds each tab's text under its name. The byte
// total covers both and is the base of all the throughput figures, so it has to grow with every
// text added.
struct generated_plot {
    std::string project;
    std::map<std::string, std::string> dialogs;
    std::size_t bytes = 0;
};

// Picks with replacement and joins with single spaces; a count of 0 gives an empty string. The
// Cyrillic and accented words put multi-byte UTF-8 in the texts.
std::string words(std::mt19937& random, int count) {
    static const char* const pool[] = {"the",      "night",  "harbour", "Sarah", "called",     "again",
                                       "we",       "need",   "to",      "talk",  "about",      "what",
                                       "happened", "at",     "the",     "ferry", "don't",      "trust",
                                       "him",      "Привет", "где",     "ты",    "Übermorgen", "d'accord"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += pool[random() % (sizeof pool / sizeof *pool)];
    }
    return text;
}

// A node of the usual mix: three in four are lines of text (a fifth of them several parts, some
// with media or link tokens), the rest are the other kinds with their own keys.
nlohmann::json generated_node(std::mt19937& random, int id) {
    // The number of draws taken from the generator depends on the node's kind, so adding, removing
    // or moving one draw changes every node generated after it.
    nlohmann::json node = {{"id", id}, {"for_editor_only", {{"x", random() % 4000}, {"y", random() % 9000}}}};
    const int kind = static_cast<int>(random() % 100);
    if (kind < 75) {
        node["type_of_node"] = 0;
        node["actor_name"] = random() % 3 == 0 ? "Player" : "Sarah_Cole";
        node["is_memory"] = random() % 20 == 0;
        node["relationships_action"] = static_cast<int>(random() % 3);
        // Shapes 4, 5 and 6 come up once in twenty each; 7 to 19, 65 percent, fall through to a
        // single sentence of 4 to 23 words.
        const int shape = static_cast<int>(random() % 20);
        if (shape < 4) {
            node["text"] =
                words(random, 8) + "\n---\n" + words(random, 12) + "\n---\n" + words(random, 6) + ".";
        } else if (shape == 4) {
            node["text"] = "PHOTO:" + words(random, 2);
        } else if (shape == 5) {
            node["text"] = "See [link=sarah]Sarah Cole[/link] " + words(random, 6);
        } else if (shape == 6) {
            node["text"] = "EMPTY:1.5";
        } else {
            node["text"] = words(random, 4 + static_cast<int>(random() % 20)) + ".";
        }
        // Node 10 would be named "d10", the name the topic_start of type 3 nodes refers to.
        if (random() % 10 == 0)
            node["short_name"] = "d" + std::to_string(id);
    } else {
        // The tests below are not exclusive: type 2 gets both key_name and is_true. Types 9, 12,
        // 15 and 17 match none of them and carry no keys of their own.
        const int type = 1 + static_cast<int>(random() % 17);
        node["type_of_node"] = type;
        if (type == 1 || type == 2)
            node["key_name"] = "key_" + std::to_string(random() % 40);
        if (type == 2)
            node["is_true"] = random() % 2 == 0;
        // The tab is one of the 25, but "d10" exists there only if node 10 is a text node that
        // also drew a short name, about 7.5 percent of the time. Most of these targets therefore
        // name no node.
        if (type == 3)
            node["topic_start"] = {{"tab_id", 1 + random() % tab_count}, {"name", "d10"}};
        if (type == 4 || type == 5) {
            node["actor_name"] = "Michael";
            // The draw is unsigned, so it is cast before 3 is taken away; a draw of 1 then gives
            // -2 instead of wrapping round. The range is -3 to 3.
            node["relationship_value"] = static_cast<int>(random() % 7) - 3;
            node["is_more_than"] = random() % 2 == 0;
        }
        if (type == 6)
            node["stars_count"] = random() % 30;
        if (type == 7)
            node["list_number"] = 1 + random() % 15;
        if (type == 8)
            node["call_name"] = "call_zav";
        if (type == 10)
            node["delay_value"] = 2.5;
        if (type == 11)
            node["time_delay_value"] = 3600;
        if (type == 13)
            node["call_number"] = "751850";
        if (type == 14)
            node["map_name"] = "harbour";
        if (type == 16)
            node["music_name"] = "music_night";
    }
    return node;
}

const generated_plot& plot() {
    // A function-local static, so the generation runs once, at the first call, and references to
    // the result stay valid until the process ends.
    static const generated_plot generated = [] {
        generated_plot p;
        std::mt19937 random(17);
        nlohmann::json tabs = nlohmann::json::array();
        for (int t = 1; t <= tab_count; ++t) {
            const std::string name = "tab_" + std::to_string(t);
            tabs.push_back({{"name", name}, {"id", t}});
            nlohmann::json nodes = nlohmann::json::array();
            nlohmann::json links = nlohmann::json::array();
            for (int id = 1; id <= nodes_per_tab; ++id) {
                nodes.push_back(generated_node(random, id));
                // The first link chains each node to the one before it. The second, for about one
                // node in eight from id 4 on, skips back three: with 7 to 10 added, node 7 has two
                // successors, 8 and 10.
                if (id > 1)
                    links.push_back({{"begin_node_id", id - 1}, {"end_node_id", id}, {"begin_socket_id", 1}});
                if (id > 3 && random() % 8 == 0)
                    links.push_back({{"begin_node_id", id - 3}, {"end_node_id", id}, {"begin_socket_id", 2}});
            }
            // The files are written indented, as the plot tools write them.
            p.dialogs[name] = nlohmann::json{{"nodes", nodes}, {"links", links}}.dump(2);
            p.bytes += p.dialogs[name].size();
        }
        p.project = nlohmann::json{{"tabs", tabs}}.dump(2);
        p.bytes += p.project.size();
        return p;
    }();
    return generated;
}

// Returns a copy of the tab's text, so loading pays for that copy while the parse-only timings do
// not. An unknown tab gives nullopt, and the context pointer is unused.
std::optional<std::string> read_generated(void*, const std::string& tab) {
    const auto found = plot().dialogs.find(tab);
    if (found == plot().dialogs.end())
        return std::nullopt;
    return found->second;
}

void BM_PlotLoad(benchmark::State& state) {
    const generated_plot& p = plot();
    for (auto _ : state) {
        // Declared inside the loop so that every pass loads into an empty database; freeing it is
        // timed as well.
        PlotDatabase database;
        const plot_load_result result = database.load_from_texts(p.project, read_generated, nullptr);
        if (!result.ok)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(database.tab_count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes));
    state.counters["nodes"] = tab_count * nodes_per_tab;
}
BENCHMARK(BM_PlotLoad)->Unit(benchmark::kMillisecond);

#if TOLVANE_HAVE_SIMDJSON
// The floor: parsing the same texts into simdjson's document, nothing more (the texts are padded once,
// outside the timing, as simdjson asks).
void BM_PlotParseOnlySimdjson(benchmark::State& state) {
    const generated_plot& p = plot();
    std::vector<simdjson::padded_string> texts;
    texts.emplace_back(p.project);
    for (const auto& [name, text] : p.dialogs)
        texts.emplace_back(text);
    // One parser serves every text and pass, so its buffers are reused once they have grown. A
    // document points into the parser's storage and is valid only until the next parse, which is
    // why it is consumed straight away.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const simdjson::padded_string& text : texts) {
            simdjson::dom::element document;
            if (parser.parse(text).get(document) != simdjson::SUCCESS)
                state.SkipWithError("simdjson failed");
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes));
}
BENCHMARK(BM_PlotParseOnlySimdjson)->Unit(benchmark::kMillisecond);
#endif

// For scale: the general JSON library's parse of the same texts.
void BM_PlotParseOnlyNlohmann(benchmark::State& state) {
    const generated_plot& p = plot();
    for (auto _ : state) {
        // Malformed text would throw here, so there is no result to check. Each document is a
        // temporary, and its destruction counts in the time.
        benchmark::DoNotOptimize(nlohmann::json::parse(p.project));
        for (const auto& [name, text] : p.dialogs)
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes));
}
BENCHMARK(BM_PlotParseOnlyNlohmann)->Unit(benchmark::kMillisecond);

// The current database is set to the address of a member, so the object must stay where it is and
// outlive the queries; loaded() keeps it as a static for that.
struct loaded_plot {
    PlotDatabase database;
    std::vector<std::pair<std::string, int>> refs;
    loaded_plot() {
        database.load_from_texts(plot().project, read_generated, nullptr);
        plot_database_set_current(&database);
        std::mt19937 random(5);
        // 4096 is a power of two, which lets the loops wrap their index with & 4095: index 4096
        // becomes 0. Changing the count means changing those masks. Ids are drawn from 1 to 240,
        // so each pair names a generated node, and pairs may repeat.
        for (int i = 0; i < 4096; ++i)
            refs.emplace_back("tab_" + std::to_string(1 + random() % tab_count),
                              1 + random() % nodes_per_tab);
    }
};

loaded_plot& loaded() {
    static loaded_plot instance;
    return instance;
}

void BM_MessageGetById(benchmark::State& state) {
    // The lookup takes no database argument, so loaded() has to run first to set the current one.
    loaded_plot& l = loaded();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [tab, id] = l.refs[i++ & 4095];
        benchmark::DoNotOptimize(message_get_by_id(tab, static_cast<double>(id)));
    }
}
BENCHMARK(BM_MessageGetById);

void BM_MessageGetListOfNextMessages(benchmark::State& state) {
    loaded_plot& l = loaded();
    // Nodes are looked up before the loop so that only the successor query is timed. They are
    // dereferenced without a null check, relying on each pair naming a loaded node.
    std::vector<const plot_node*> nodes;
    for (const auto& [tab, id] : l.refs)
        nodes.push_back(message_get_by_id(tab, static_cast<double>(id)));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(message_get_list_of_next_messages(*nodes[i++ & 4095]));
}
BENCHMARK(BM_MessageGetListOfNextMessages);

// Every tab of the plot in the story text table, none with a text of its own: the plot's texts show.
StoryTextTable plot_own_texts() {
    StoryTextTable table;
    // The bare index expression is what enters the tab in the table; nothing is assigned to it.
    for (int t = 1; t <= tab_count; ++t)
        table["tab_" + std::to_string(t)];
    return table;
}

// With a chat open and no window, so the engine measures text by its fixed rule.
void BM_MessageConvertToChatMessage(benchmark::State& state) {
    loaded_plot& l = loaded();
    language_plot_init(plot_own_texts);
    engine::Runtime runtime;
    runtime.create<o_chat_message_list>(0, 0, 0);
    std::vector<chat_message_source> sources;
    for (const auto& [tab, id] : l.refs) {
        const plot_node* node = message_get_by_id(tab, static_cast<double>(id));
        // Nodes without text are left out, so about 3000 of the 4096 pairs remain. That number is
        // no power of two, hence the remainder by the real size below instead of a mask.
        if (node && node->text)
            sources.push_back(chat_message_source_of(*node));
    }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(message_convert_to_chat_message(sources[i++ % sources.size()], 0, 60));
}
BENCHMARK(BM_MessageConvertToChatMessage);

}  // namespace

BENCHMARK_MAIN();
