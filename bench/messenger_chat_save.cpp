// Saving the open chat: chat_save of "Bot" with a feed rebuilt from 512 saved ids (the collapsing
// walk, the read of the main save, the row replaced and the atomic write), side by side with
// file_set_value writing the same "plot" row on its own, the floor of any save of that row.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/clock/time_controller.h"
#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/network/online_status.h"
#include "engine/input/input.h"
#include "engine/platform/network.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/navigation.h"

namespace {

using namespace tolvane;
using nlohmann::json;

// One fixture, built on first use and shared by both timings, writes a throwaway plot and save,
// points the environment at them, starts a runtime and opens the chat. The files and directory
// variables come before the runtime, so start-up finds them in place. One timing then saves the
// open feed again and again; the other writes the fixture's ready-made row under the same key. The
// save is not reset between passes, so each starts from what the last one left.
constexpr int saved_ids = 512;

struct chat_save_bench {
    std::string data_dir;
    std::string save_dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    json row;

    chat_save_bench() {
        // mkdtemp overwrites the six X characters in place, so both templates need to be writable
        // strings.
        std::string data = (std::filesystem::temp_directory_path() / "tolvane_bench_data_XXXXXX").string();
        std::string save =
            (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) +
            "/tolvane_bench_save_XXXXXX";
        data_dir = mkdtemp(data.data());
        save_dir = mkdtemp(save.data());
        write_plot();
        setenv("TOLVANE_DATA_DIR", data_dir.c_str(), 1);
        setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        // Time is held 0.1 past the row's last_message_time of 46000.4, so the last message stays
        // in the past however long the loops run.
        engine::clock_set_fixed(46000.5);
        json messages = json::array();
        for (int id = 1; id <= saved_ids; ++id)
            messages.push_back(id);
        row = {{"tab", "Bot"},
               {"track", saved_ids},
               {"last_message_time", 46000.4},
               {"messages", messages},
               {"chat_messages_time", json::object()}};
        // The stream is a temporary that closes at the end of the statement, so the save is
        // complete on disk before the runtime starts. The braces around row make "plot" an array
        // of one.
        std::ofstream(save_dir + "/chat.kestel_save") << json{{"current_player", 2}, {"plot", {row}}}.dump();
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->create<o_fade_controller>(0, 0, -1000);
        rt->create<o_dialogue_controller>(0, 0, 0);
        is_network_connected = true;
        rt->first<o_time_controller>()->control_time = engine::clock_device_datetime();
        rt->step_frame();
        go_to_chat(*chat_room_find_by_name("Bot"));
        rt->step_frame();
    }
    // The tweener and the input were built on a reference to the runtime, so they go before it,
    // and the directories go last.
    ~chat_save_bench() {
        tweener.reset();
        input.reset();
        rt.reset();
        std::filesystem::remove_all(data_dir);
        std::filesystem::remove_all(save_dir);
    }

    void write_plot() {
        std::filesystem::create_directories(data_dir + "/plot");
        json nodes = json::array();
        json links = json::array();
        for (int id = 1; id <= saved_ids; ++id) {
            nodes.push_back({{"id", id},
                             {"type_of_node", 0},
                             {"text", "Note " + std::to_string(id) + ": the pier at night"},
                             {"actor_name", "Bot"}});
            // Links form one unbroken chain: 512 nodes get 511 links, 1 to 2 up to 511 to 512.
            if (id > 1)
                links.push_back({{"begin_node_id", id - 1}, {"end_node_id", id}, {"begin_socket_id", 2}});
        }
        std::ofstream(data_dir + "/plot/kestel.quelt") << json{{"tabs", {{{"name", "Bot"}, {"id", 1}}}}};
        std::ofstream(data_dir + "/plot/Bot.dialog") << json{{"nodes", nodes}, {"links", links}};
        std::ofstream(data_dir + "/plot/PlotKeys.plotkeys") << R"({"default":[]})";
    }
};

chat_save_bench& bench() {
    static chat_save_bench instance;
    return instance;
}

void BM_chat_save_512_ids(benchmark::State& state) {
    chat_save_bench& b = bench();
    // Read after bench() has opened the chat. Set beside "saved", the ids read back from the row
    // afterwards, it shows whether the feed was really rebuilt and written.
    state.counters["feed"] = static_cast<double>(nrs_messages().size());
    for (auto _ : state)
        chat_save();
    state.counters["saved"] = static_cast<double>(chat_plot_entry_read("Bot")->messages.size());
    (void)b;
}
BENCHMARK(BM_chat_save_512_ids);

void BM_file_set_value_same_row(benchmark::State& state) {
    // The one-row array is built ahead of the loop, so only the write is timed.
    const Value rows = Value::array({bench().row});
    for (auto _ : state)
        file_set_value("chat.kestel_save", "plot", rows);
}
BENCHMARK(BM_file_set_value_same_row);

}  // namespace

BENCHMARK_MAIN();
