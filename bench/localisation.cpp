// The interface lookup on the hot path (labels are looked up every frame) and the language switch,
// which rebuilds both tables from their data files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "localisation/language_interface.h"

namespace {

using namespace tolvane;

// A data folder with the game's interface tables and a story text table for "ru" of full size: the
// 24 tabs with their array lengths and text counts, texts of 20 to 274 characters, one in five of them
// in several parts.
class FullSizeData {
  public:
    // The order matters: the source folder is worked out before TOLVANE_DATA_DIR is overwritten,
    // and the language code is first called when the folder is complete and the variable points to
    // it.
    FullSizeData() {
        namespace fs = std::filesystem;
        // An empty variable counts as unset, and the folder compiled in is used instead.
        const char* data = std::getenv("TOLVANE_DATA_DIR");
        const fs::path source = data && *data ? fs::path(data) : fs::path(TOLVANE_SOURCE_DATA_DIR);
        // The process id keeps two runs at the same time out of each other's folder; remove_all
        // then clears what an earlier process with the same id may have left, as copy would fail
        // on files already there.
        root_ = fs::temp_directory_path() / ("tolvane_bench_localisation_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "plot");
        fs::copy(source / "localisation", root_ / "localisation", fs::copy_options::recursive);
        for (const char* code : {"en", "de", "fr"}) {
            const std::string name = std::string("story_text_") + code + ".json";
            fs::copy_file(source / "plot" / name, root_ / "plot" / name);
        }
        // The stream is a temporary, closed at the end of the statement, so the whole table is on
        // file before anything loads it.
        std::ofstream(root_ / "plot" / "story_text_ru.json") << story_table().dump();
        setenv("TOLVANE_DATA_DIR", root_.c_str(), 1);
        language_prepare_lang_array();
    }
    ~FullSizeData() { std::filesystem::remove_all(root_); }

  private:
    static nlohmann::json story_table() {
        struct Tab {
            const char* name;
            int length, texts, first;
        };
        // Per tab: the length of its message array, how many of the messages have a text, and the
        // id of the first that has one. Ids run from first to length - 1, and texts must not
        // exceed the number of ids in that range, or two texts would share a key and one would be
        // lost.
        const Tab tabs[] = {
            {"Bill_Jeremy", 41, 32, 1},
            {"oliver", 4, 3, 1},
            {"Mother-Sara", 152, 127, 1},
            {"Bot", 275, 176, 3},
            {"Treater_Sara", 4, 2, 1},
            {"missis_fisher", 14, 7, 2},
            {"Prosecut", 58, 46, 1},
            {"Mrs_May_Sara", 22, 20, 1},
            {"Elisabeth_Sara", 140, 127, 1},
            {"missis_Jenkins", 20, 14, 2},
            {"Sara-Captain Clark", 154, 111, 23},
            {"Father", 338, 268, 1},
            {"general_chat", 375, 308, 1},
            {"Jeremy - cons", 663, 455, 1},
            {"Mother_Hanna_Sara", 47, 44, 1},
            {"Jerem_exwife", 83, 63, 1},
            {"Sara-Lora", 136, 86, 1},
            {"Hanna", 467, 381, 1},
            {"FBI_sara", 26, 17, 1},
            {"Vudi_Vuve", 1976, 1375, 59},
            {"Sara_Richard", 702, 586, 14},
            {"killer_jeremy", 29, 14, 3},
            {"killer", 73, 21, 2},
            {"LEITEN Green", 107, 79, 1},
        };
        // The seed is fixed and the standard defines this generator's output, so each run loads
        // the same texts and the timings can be compared.
        std::mt19937 random(7);
        const std::string words[] = {"привет",  "где", "ты",    "сейчас", "я",  "не",     "знаю",      "что",
                                     "сказать", "это", "очень", "важно",  "мы", "должны", "поговорить"};
        auto text = [&] {
            std::string out;
            // The target is 20 to 274, compared with size(), which counts bytes: a Cyrillic letter
            // takes two in UTF-8. The last word may carry the text past the target.
            const std::size_t length = 20 + random() % 255;
            while (out.size() < length) {
                out += words[random() % std::size(words)];
                out += random() % 9 == 0 ? "\n---\n" : " ";
            }
            // Drops the space after the last word, or the last newline when a part separator came
            // last.
            out.pop_back();
            return out;
        };
        nlohmann::json table = nlohmann::json::object();
        for (const Tab& tab : tabs) {
            nlohmann::json& texts = table[tab.name] = nlohmann::json::object();
            for (int i = 0; i < tab.texts; ++i) {
                const int span = tab.length - 1 - tab.first;
                // Spreads the ids evenly with integer division. "Bill_Jeremy" has span 41 - 1 - 1
                // = 39: i = 3 gives 1 + 117 / 31 = 4, i = 4 gives 1 + 156 / 31 = 6, so id 5 has no
                // text, and the last, i = 31, gives 40. A tab with one text is taken apart because
                // texts - 1 would divide by zero.
                const int id = tab.texts == 1 ? tab.first : tab.first + span * i / (tab.texts - 1);
                texts[std::to_string(id)] = text();
            }
        }
        return table;
    }
    std::filesystem::path root_;
};

// Built by the first benchmark that runs and shared by the rest; each calls it before its timed
// loop, so writing the folder is not measured.
FullSizeData& data() {
    static FullSizeData instance;
    return instance;
}

void BM_CachedLookupShortText(benchmark::State& state) {
    data();
    language_set_by_language_code("en");
    for (auto _ : state)
        benchmark::DoNotOptimize(language_interface_get_string("%pop_up_ok%"));
}
BENCHMARK(BM_CachedLookupShortText);

void BM_CachedLookupLongText(benchmark::State& state) {
    data();
    language_set_by_language_code("en");
    for (auto _ : state)
        benchmark::DoNotOptimize(language_interface_get_string("%menu_settings_restart_pop_up_body%"));
}
BENCHMARK(BM_CachedLookupLongText);

void BM_LookupTwoArguments(benchmark::State& state) {
    data();
    language_set_by_language_code("en");
    for (auto _ : state)
        benchmark::DoNotOptimize(language_interface_get_string("%game_loose_pop_up_body%", {5, 9}));
}
BENCHMARK(BM_LookupTwoArguments);

void BM_LanguageSwitchFullStoryTable(benchmark::State& state) {
    data();
    for (auto _ : state)
        benchmark::DoNotOptimize(language_set_by_language_code("ru"));
    // Read after the loop, when the table of the last switch is in place. The file written holds
    // 24 tabs and 4,362 texts; smaller counters would mean that the switch loaded less than the
    // full table.
    state.counters["story_tabs"] = static_cast<double>(map_of_translated_plot->size());
    std::size_t texts = 0;
    for (const auto& [tab, entries] : *map_of_translated_plot)
        texts += entries.size();
    state.counters["story_texts"] = static_cast<double>(texts);
}
BENCHMARK(BM_LanguageSwitchFullStoryTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
