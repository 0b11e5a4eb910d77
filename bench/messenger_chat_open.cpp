// Opening a chat: chat_room_open_chat of "Bot" with 512 saved ids and of a chat with 64 (the save
// read, the feed rebuilt from the plot with every bubble measured, the borders), beside the floor of
// building those bubbles: measuring the same texts through the engine's text measure alone. The
// stages are measured on their own too, so that their shares show. Real fonts measure: run with
// SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/clock/time_controller.h"
#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/gfx/window.h"
#include "engine/input/input.h"
#include "engine/platform/network.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/navigation.h"

namespace {

using namespace tolvane;
using nlohmann::json;

constexpr int port_w = 420;
constexpr int port_h = 750;
constexpr int bot_ids = 512;
constexpr int richard_ids = 64;

const char* const lines[] = {
    "Note saved. The pier at night, the ramp wet, one car with its lights off",
    "You up?",
    "I drove past your building. Your light was on",
    "Did you see who was on the ramp at pier 9 last night, around one?",
    "No. Why do you ask?",
};

// The id at the end makes each text different, so no measurement can stand in for another
// message's: id 7 takes lines[2] and ends in "(7)".
std::string text_of(int id) {
    return std::string(lines[id % std::size(lines)]) + " (" + std::to_string(id) + ")";
}

// The whole set-up of the program: a data folder and a save written for the benchmarks, and the
// engine objects running on them. The constructor writes the files and sets the variables before
// it makes the runtime.
struct chat_open_bench {
    std::string data_dir;
    std::string save_dir;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    std::vector<std::string> bot_texts;

    chat_open_bench() {
        // mkdtemp replaces the X's in place, so both templates are strings of our own that can be
        // written to.
        std::string data = (std::filesystem::temp_directory_path() / "tolvane_bench_data_XXXXXX").string();
        // /dev/shm is held in memory on Linux, which keeps the disk out of the save read; without
        // it the save goes to /tmp.
        std::string save =
            (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) +
            "/tolvane_bench_save_XXXXXX";
        data_dir = mkdtemp(data.data());
        save_dir = mkdtemp(save.data());
        // Read before the variable is pointed at the temporary folder below. The fallback is
        // relative to the working directory.
        const char* shipped = std::getenv("TOLVANE_DATA_DIR");
        const std::filesystem::path game_data = shipped ? shipped : "data";
        // The targets are made absolute because a relative link is resolved from the folder the
        // link lies in, not from the working directory. The plot folder isn't linked: write_plot
        // makes a real one, so nothing is written into the game's own data.
        for (const char* folder : {"fonts", "localisation", "shaders", "sprites"})
            std::filesystem::create_directory_symlink(std::filesystem::absolute(game_data / folder),
                                                      std::filesystem::path(data_dir) / folder);
        write_plot();
        setenv("TOLVANE_DATA_DIR", data_dir.c_str(), 1);
        setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        // A fixed clock gives each run the same present. It lies just after the 46000.4 that the
        // save gives as the time of the last message, so no chat was last written to in the
        // future.
        engine::clock_set_fixed(46000.5);
        std::ofstream(save_dir + "/chat.kestel_save")
            << json{{"current_player", 2}, {"plot", {row("Bot", bot_ids), row("Sara_Richard", richard_ids)}}}
                   .dump();

        std::string error;
        window = engine::Window::open({"bench", port_w, port_h, false, false}, &error);
        // Without a window the benchmarks still run, but their figures then can't be compared with
        // those made with real fonts.
        if (window)
            graphics = std::make_unique<engine::Graphics>(window.get());
        else
            std::fprintf(stderr, "no GL context (%s): texts are measured by the fixed rule\n", error.c_str());
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->port = {port_w, port_h};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        if (graphics)
            rt->set_renderer(graphics.get());
        rt->create<o_fade_controller>(0, 0, -1000);
        rt->create<o_dialogue_controller>(0, 0, 0);
        is_network_connected = true;
        // Brings the game's time into line with the fixed clock before the first frame runs.
        rt->first<o_time_controller>()->control_time = engine::clock_device_datetime();
        rt->step_frame();
        // The same strings as the nodes of Bot.dialog, so the floor measures just what the opened
        // chat has to measure.
        for (int id = 1; id <= bot_ids; ++id)
            bot_texts.push_back(text_of(id));
    }
    // The engine objects go before the folders do. Input and tweener were built on the runtime,
    // the runtime was given the graphics as its renderer, and the graphics were built on the
    // window, so they are released in that order.
    ~chat_open_bench() {
        tweener.reset();
        input.reset();
        rt.reset();
        graphics.reset();
        window.reset();
        // remove_all deletes the links themselves and doesn't follow them, so the game's data
        // stays.
        std::filesystem::remove_all(data_dir);
        std::filesystem::remove_all(save_dir);
    }

    // One chat of the save, with messages 1 to ids all received and track at the last of them.
    static json row(const std::string& tab, int ids) {
        json messages = json::array();
        for (int id = 1; id <= ids; ++id)
            messages.push_back(id);
        return {{"tab", tab},
                {"track", ids},
                {"last_message_time", 46000.4},
                {"messages", messages},
                {"chat_messages_time", json::object()}};
    }

    // A plain chain without branches: 512 nodes are joined by 511 links, each from id - 1 to id,
    // and node 1 has none leading to it.
    static json dialog(const std::string& actor, int ids) {
        json nodes = json::array();
        json links = json::array();
        for (int id = 1; id <= ids; ++id) {
            nodes.push_back({{"id", id}, {"type_of_node", 0}, {"text", text_of(id)}, {"actor_name", actor}});
            if (id > 1)
                links.push_back({{"begin_node_id", id - 1}, {"end_node_id", id}, {"begin_socket_id", 2}});
        }
        return json{{"nodes", nodes}, {"links", links}};
    }

    // The tab names here, the names of the .dialog files and the tabs in the save are the same
    // strings; a new chat has to be added in all three places.
    void write_plot() {
        std::filesystem::create_directories(data_dir + "/plot");
        std::ofstream(data_dir + "/plot/kestel.quelt")
            << json{{"tabs", {{{"name", "Bot"}, {"id", 1}}, {{"name", "Sara_Richard"}, {"id", 2}}}}};
        std::ofstream(data_dir + "/plot/Bot.dialog") << dialog("Bot", bot_ids);
        std::ofstream(data_dir + "/plot/Sara_Richard.dialog") << dialog("Richard", richard_ids);
        std::ofstream(data_dir + "/plot/PlotKeys.plotkeys") << R"({"default":[]})";
    }

    // Stops the program when the tab is unknown, since there would be no record to refer to and a
    // timing without a chat would mean nothing.
    const chat_room& room(const std::string& tab) {
        const chat_room* found = chat_room_find_by_name(tab);
        if (!found) {
            std::fprintf(stderr, "no chat record for %s\n", tab.c_str());
            std::abort();
        }
        return *found;
    }
};

chat_open_bench& bench() {
    static chat_open_bench instance;
    return instance;
}

// The timed part is the lookup of the record and the opening. Going back to the list and the frame
// after it are paused, so each iteration opens the chat from the list again. The feed counter is
// read while the chat is open; a full rebuild shows 512 or 64.
void open_and_close(benchmark::State& state, const std::string& tab) {
    chat_open_bench& b = bench();
    for (auto _ : state) {
        chat_room_open_chat(b.room(tab));
        state.PauseTiming();
        state.counters["feed"] = static_cast<double>(nrs_messages().size());
        go_to_chat_list();
        b.rt->step_frame();
        state.ResumeTiming();
    }
}

void BM_open_chat_bot_512(benchmark::State& state) {
    open_and_close(state, "Bot");
}
BENCHMARK(BM_open_chat_bot_512)->Unit(benchmark::kMicrosecond);

void BM_open_chat_64(benchmark::State& state) {
    open_and_close(state, "Sara_Richard");
}
BENCHMARK(BM_open_chat_64)->Unit(benchmark::kMicrosecond);

// The floor: the 512 texts measured by the engine alone, wrapped at the bubble's text width.
void BM_floor_text_measure_512(benchmark::State& state) {
    chat_open_bench& b = bench();
    const engine::FontId font = chat_font_message();
    // A bubble 360 wide, scaled, less 25 on each side. It has to follow the messenger's own bubble
    // width, or the texts wrap differently and the floor no longer matches the opening.
    const double width = 360 * scale_factor - 2 * 25;
    for (auto _ : state)
        for (const std::string& text : b.bot_texts)
            benchmark::DoNotOptimize(engine::text_measure(font, text, -1, width));
}
BENCHMARK(BM_floor_text_measure_512)->Unit(benchmark::kMicrosecond);

// The stages of the "Bot" opening on their own.
void BM_stage_save_read(benchmark::State& state) {
    // Called for its set-up alone: the first call writes the save and sets the variables that the
    // read depends on.
    bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(chat_plot_entry_read("Bot"));
}
BENCHMARK(BM_stage_save_read)->Unit(benchmark::kMicrosecond);

void BM_stage_rebuild_512(benchmark::State& state) {
    chat_open_bench& b = bench();
    chat_room_open_chat(b.room("Bot"));
    // The ids are copied out of the entry, so they outlive it and the save isn't read again in the
    // loop.
    const std::vector<double> ids = chat_plot_entry_read("Bot")->messages;
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the feed outside the timing, so that each chat_load builds the 512 bubbles anew
        // and doesn't add to those of the pass before.
        nrs_clean_memory();
        state.ResumeTiming();
        chat_load("Bot", ids);
    }
    go_to_chat_list();
    b.rt->step_frame();
}
BENCHMARK(BM_stage_rebuild_512)->Unit(benchmark::kMicrosecond);

void BM_stage_borders_512(benchmark::State& state) {
    chat_open_bench& b = bench();
    // The chat is opened once and its feed stays the same, so each pass works out the borders over
    // the same 512 bubbles.
    chat_room_open_chat(b.room("Bot"));
    for (auto _ : state)
        chat_calc_border();
    // Leaves the chat and runs a frame, so that a benchmark that follows starts from the chat
    // list.
    go_to_chat_list();
    b.rt->step_frame();
}
BENCHMARK(BM_stage_borders_512)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
