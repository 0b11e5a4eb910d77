// The story engine's hot paths: the dialogue controller's step while the story waits (for an answer,
// and held at a blocker that the gate tests every frame), and one interpretation of each node kind.
// Each node kind runs into one silent pass node. Its save-file writes are counted in a separate
// untimed run (inotify on the save folder) and shown as the "writes" counter; "one save write" is
// the cost of one such write on its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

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
#include "narrative/node_interpreter.h"
#include "narrative/plot_graph.h"
#include "phone/calls.h"

namespace {

using namespace tolvane;
using nlohmann::json;

// One entry per node kind: the name becomes the benchmark's suffix and the JSON is the node
// without its id. The position in the array is what identifies an entry, since write_plot and
// BM_Interpret both compute the id as 1000 plus the index. Inserting an entry shifts every later
// id, and BM_ControllerStepHeldAtStarsBlocker names 1007 outright, so stars_blocker_held has to
// stay at index 7.
struct kind_node {
    const char* name;
    json node;
};

// Node 1000 + i is the node of kind i; 1 and 2 are the pass nodes it runs into.
const kind_node kinds[] = {
    {"phrase_bot_line",
     {{"type_of_node", 0}, {"text", "A line of about forty characters, typed."}, {"actor_name", "Anna"}}},
    {"phrase_pass", {{"type_of_node", 0}, {"text", "PASS"}, {"actor_name", "Anna"}}},
    {"plot_checker", {{"type_of_node", 1}, {"key_name", "bench_key"}}},
    {"plot_key_setter", {{"type_of_node", 2}, {"key_name", "bench_key"}, {"is_true", true}}},
    {"topic_start", {{"type_of_node", 3}, {"topic_start", {{"tab_id", 2}, {"name", "target"}}}}},
    {"reputation_checker",
     {{"type_of_node", 4}, {"actor_name", "Anna"}, {"relationship_value", 0}, {"is_more_than", true}}},
    {"reputation_setter", {{"type_of_node", 5}, {"actor_name", "Anna"}, {"relationship_value", 1}}},
    {"stars_blocker_held", {{"type_of_node", 6}, {"stars_count", 5}}},
    {"level_list_unlocker", {{"type_of_node", 7}, {"list_number", 0}}},
    {"incoming_call", {{"type_of_node", 8}, {"call_name", "call_zav"}}},
    {"list_complete_blocker_held", {{"type_of_node", 9}}},
    {"delay_node", {{"type_of_node", 10}, {"delay_value", 1}}},
    {"time_wait_held", {{"type_of_node", 11}, {"time_delay_value", 3600}}},
    {"game_end", {{"type_of_node", 12}}},
    {"call_player_held", {{"type_of_node", 13}, {"call_number", 100888}}},
    {"map_open", {{"type_of_node", 14}, {"map_name", "city"}}},
    {"map_close", {{"type_of_node", 15}}},
    {"music_node", {{"type_of_node", 16}, {"music_name", "music_theme"}}},
    {"pass_node", {{"type_of_node", 17}}},
};

// The world shared by all benchmarks here: two temporary folders, a runtime that reads and saves
// in them, and the dialogue controller created in that runtime. As the state carries over from one
// benchmark to the next, each interpretation is followed by tidy().
struct story_bench {
    std::string data_dir;
    std::string save_dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    o_dialogue_controller* dc = nullptr;
    int watch_fd = -1;

    story_bench() {
        // mkdtemp replaces the trailing XXXXXX in place, so both templates are kept in writable
        // strings.
        std::string data = (std::filesystem::temp_directory_path() / "tolvane_bench_data_XXXXXX").string();
        // /dev/shm is normally held in memory on Linux, which keeps disk speed out of the save
        // costs where it exists.
        std::string save =
            (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) +
            "/tolvane_bench_save_XXXXXX";
        data_dir = mkdtemp(data.data());
        save_dir = mkdtemp(save.data());
        // The plot files and both environment variables are in place before the runtime and the
        // controller are created.
        write_plot();
        setenv("TOLVANE_DATA_DIR", data_dir.c_str(), 1);
        setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        engine::clock_set_fixed(46000.5);
        // The temporary stream closes at the end of this statement, so the save is complete on
        // disk before the runtime starts. Its tab names match those in write_plot.
        std::ofstream(save_dir + "/chat.kestel_save")
            << R"({"plot":[{"tab":"Bench","track":3,"messages":[]},{"tab":"Target","track":0,"messages":[]}]})";
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->create<o_fade_controller>(0, 0, -1000);
        dc = rt->create<o_dialogue_controller>(0, 0, 0);
        is_network_connected = true;
        // The time controller is not created here; it has to exist by this point, because the
        // pointer is used unchecked.
        rt->first<o_time_controller>()->control_time = engine::clock_device_datetime();
        rt->step_frame();
        // The room is dereferenced without a test, so "Bench" must stay spelt the same here, in
        // the save and in the plot.
        go_to_chat(*chat_room_find_by_name("Bench"));
        for (int i = 0; i < 200; ++i)
            rt->step_frame();
    }
    ~story_bench() {
        // The tweener and the input were built on the runtime, so they go first. Resetting by hand
        // matters: left to the implicit member destruction, all three would outlive the folders
        // removed below.
        tweener.reset();
        input.reset();
        rt.reset();
        std::filesystem::remove_all(data_dir);
        std::filesystem::remove_all(save_dir);
    }

    // Writes a small plot in which every kind has two ways out: socket 2 leads to node 1 and
    // socket 1 to node 2. topic_start, at index 4, becomes node 1004 with the links 1004 to 1 and
    // 1004 to 2, so a checker finds a pass node whichever way it decides.
    void write_plot() {
        std::filesystem::create_directories(data_dir + "/plot");
        json nodes =
            json::array({{{"id", 1}, {"type_of_node", 17}},
                         {{"id", 2}, {"type_of_node", 17}},
                         {{"id", 3}, {"type_of_node", 0}, {"text", "Done"}, {"actor_name", "Anna"}}});
        json links = json::array();
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            // A copy, because the shared table is const and its entries carry no id.
            json node = kinds[i].node;
            node["id"] = 1000 + static_cast<int>(i);
            nodes.push_back(node);
            links.push_back({{"begin_node_id", 1000 + i}, {"end_node_id", 1}, {"begin_socket_id", 2}});
            links.push_back({{"begin_node_id", 1000 + i}, {"end_node_id", 2}, {"begin_socket_id", 1}});
        }
        std::ofstream(data_dir + "/plot/kestel.quelt")
            << json{{"tabs", {{{"name", "Bench"}, {"id", 1}}, {{"name", "Target"}, {"id", 2}}}}};
        std::ofstream(data_dir + "/plot/Bench.dialog") << json{{"nodes", nodes}, {"links", links}};
        // The target of topic_start: that node asks for tab 2 and the name "target", which are
        // this tab's id and this node's short_name.
        std::ofstream(data_dir + "/plot/Target.dialog") << json{{"nodes",
                                                                 {{{"id", 1},
                                                                   {"type_of_node", 0},
                                                                   {"text", "Hi"},
                                                                   {"actor_name", "Bill"},
                                                                   {"short_name", "target"}}}}};
        // Declares the key that plot_checker and plot_key_setter refer to.
        std::ofstream(data_dir + "/plot/PlotKeys.plotkeys") << R"({"default":[{"name":"bench_key"}]})";
    }

    // Puts back what one interpretation leaves behind, so that every run sees the same state.
    void tidy() {
        dc->queue_of_messages.clear();
        dc->next_dialog_message = nullptr;
        dc->message_delay = 0;
        dc->is_final_fade_pending = false;
        for (o_ui_incoming_call* call : rt->all<o_ui_incoming_call>())
            rt->destroy(call);  // gone without going on
    }

    // Interprets the node once under a watch and counts the files renamed into the save folder.
    // The kernel queues the events, so reading them afterwards is enough, but only for writes made
    // before tidy() returns. A file written, closed and then renamed there counts once, since the
    // close event is read but not counted.
    int count_writes(const plot_node* node) {
        // Non-blocking, so that read fails once the queue is empty and the loop below ends instead
        // of hanging.
        const int fd = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(fd, save_dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
        dialog_process_message(node);
        tidy();
        int writes = 0;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->mask & IN_MOVED_TO)
                    ++writes;
                // Events vary in length: a fixed header is followed by len bytes of padded name.
                // Stepping by the header alone would land inside the name.
                p += sizeof(inotify_event) + event->len;
            }
        }
        close(fd);
        return writes;
    }
};

// Built on first use, after main has begun, and destroyed at exit, which is when the temporary
// folders go.
story_bench& bench() {
    static story_bench instance;
    return instance;
}

void BM_ControllerStepWaitingForAnswer(benchmark::State& state) {
    story_bench& b = bench();
    b.tidy();
    b.dc->alarm[o_dialogue_controller::alarm_gap] = 0;
    for (auto _ : state)
        b.dc->on_step();
    // Shows in the results whether the story really was waiting for an answer while the steps were
    // timed.
    state.counters["is_wait_answer"] = chat_answers()->is_wait_answer;
}
BENCHMARK(BM_ControllerStepWaitingForAnswer);

void BM_ControllerStepHeldAtStarsBlocker(benchmark::State& state) {
    story_bench& b = bench();
    b.tidy();
    const plot_node* blocker = message_get_by_id("Bench", 1007);
    dialog_process_message(blocker);
    // Pointing the controller at the blocker makes its step come back to this node; the closing
    // tidy() clears the pointer for later benchmarks.
    b.dc->next_dialog_message = blocker;
    for (auto _ : state)
        b.dc->on_step();
    b.tidy();
}
BENCHMARK(BM_ControllerStepHeldAtStarsBlocker);

void BM_Interpret(benchmark::State& state, int kind) {
    story_bench& b = bench();
    const plot_node* node = message_get_by_id("Bench", 1000 + kind);
    b.tidy();
    dialog_process_message(node);  // first meeting of a blocker or wait stores it
    b.tidy();
    // Counted after the first meeting, so the figure is that of a repeated interpretation, like
    // those timed below.
    const int writes = b.count_writes(node);
    const bool makes_screens = node->type_of_node == 8;
    for (auto _ : state) {
        dialog_process_message(node);
        // Inside the timed part, so each figure includes the cost of tidying.
        b.tidy();
        // Only incoming calls need a frame between iterations. The other kinds avoid the pause,
        // whose own overhead would weigh on such short timings.
        if (makes_screens) {
            // Destroyed screens are freed at the end of a frame.
            state.PauseTiming();
            b.rt->step_frame();
            state.ResumeTiming();
        }
    }
    state.counters["writes"] = writes;
    // Incoming calls leave destroyed screens behind until the end of the frame.
    b.rt->step_frame();
}

void BM_OneSaveWrite(benchmark::State& state) {
    bench();
    double value = 0;
    // The number rises by one each time, so successive iterations of a run save 1, 2, 3 and never
    // repeat the value just written.
    for (auto _ : state)
        save_set_value("bench_value", value += 1);
}
BENCHMARK(BM_OneSaveWrite);

// The variable exists to run this lambda during static initialisation, before main looks for
// benchmarks. It must stay below kinds, which is initialised first because it comes first in the
// file. The first name registered is BM_Interpret/phrase_bot_line.
const bool registered = [] {
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        benchmark::RegisterBenchmark((std::string("BM_Interpret/") + kinds[i].name).c_str(), BM_Interpret,
                                     static_cast<int>(i));
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
