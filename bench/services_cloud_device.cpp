// The frame in which the cloud controller uploads a late game's snapshot (about 100 KB of main save)
// through the simulated phone to a cloud server served on the same thread, beside its floor: a frame of
// the same runtime with nothing to do plus the snapshot's encoding alone.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "core/values.h"
#include "core/world.h"
#include "engine/data/files.h"
#include "engine/platform/cloud.h"
#include "engine/platform/http.h"
#include "engine/platform/network.h"
#include "engine/runtime/runtime.h"
#include "services/cloud_device.h"
#include "services/cloud_save.h"
#include "services/cloud_server/cloud_server.h"
#include "services/cloud_server/cloud_store.h"
#include "services/cloud_snapshot.h"
#include "services/http_server/http_server.h"

namespace {

using tolvane::Value;
namespace engine = tolvane::engine;

struct Phone {
    Phone() {
        dir = std::filesystem::temp_directory_path() / ("tolvane_bench_device_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "save");
        setenv("TOLVANE_SAVE_DIR", (dir / "save").c_str(), 1);
        setenv(tolvane::cloud_device_dir_variable, (dir / "device").c_str(), 1);
        setenv("TOLVANE_OS", "android", 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        Value plot = Value::array();
        while (plot.dump().size() < 100 * 1024)
            plot.push_back({{"tab", "chat_" + std::to_string(plot.size())},
                            {"track", 43.02},
                            {"messages", Value::array({"Где ты была вчера вечером?", "Я ждал до 21:30."})}});
        engine::files_write_text(engine::FileArea::save, "chat.kestel_save", Value{{"plot", plot}}.dump());
        for (std::string_view name : tolvane::save_files_in_cloud_snapshot)
            if (name != "chat.kestel_save")
                engine::files_write_text(engine::FileArea::save, name, R"({"music":1,"player_coins":120})");

        std::string why;
        store = std::make_unique<tolvane::cloud_server::CloudStore>([](const std::string&) {});
        if (!store->open((dir / "cloud.sqlite").string(), why))
            std::abort();
        server = std::make_unique<tolvane::http_server::Server>(
            tolvane::cloud_server::cloud_server_handler(*store, [](const std::string&) {}));
        if (!server->open("127.0.0.1", 0, why))
            std::abort();
        setenv(engine::cloud_server_url_variable,
               ("http://127.0.0.1:" + std::to_string(server->port())).c_str(), 1);
        rt.add_hook(engine::FrameStage::frame_begin, [this] {
            if (server)
                server->poll_once(0);
        });
        tolvane::WorldSlot<tolvane::CloudPlatform>::set(&device);
        tolvane::is_first_launch = false;
        controller = rt.create<tolvane::o_cloud_save_controller>(0, 0, -100);
        for (int frame = 0; frame < 100000 && !controller->is_sync_complete; ++frame)
            rt.step_frame();
        if (!controller->is_sync_complete)
            std::abort();
    }
    ~Phone() {
        tolvane::WorldSlot<tolvane::CloudPlatform>::set(nullptr);
        std::filesystem::remove_all(dir);
    }
    bool outbox_waits() const {
        return std::filesystem::exists(dir / "device" / "outbox" / "saved_data.json");
    }

    std::filesystem::path dir;
    engine::Runtime rt;
    engine::HttpClient http{rt};
    std::unique_ptr<tolvane::cloud_server::CloudStore> store;
    std::unique_ptr<tolvane::http_server::Server> server;
    tolvane::DeviceCloudPlatform device;
    tolvane::o_cloud_save_controller* controller = nullptr;
};

Phone& phone() {
    static Phone instance;
    return instance;
}

// The frame whose alarm uploads: the encoding, the record, the outbox's file and the request's start.
void BM_UploadFrame(benchmark::State& state) {
    Phone& p = phone();
    for (auto _ : state) {
        state.PauseTiming();
        p.controller->alarm[0] = 1;
        state.ResumeTiming();
        p.rt.step_frame();
        state.PauseTiming();
        // Until the service confirmed the store and its file is gone.
        for (int frame = 0; frame < 100000 && (p.device.outbox_flush(), p.outbox_waits()); ++frame)
            p.rt.step_frame();
        p.device.outbox_flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UploadFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: a frame with nothing to do, and the snapshot's encoding.
void BM_UploadFloorIdleFramePlusEncode(benchmark::State& state) {
    Phone& p = phone();
    for (auto _ : state) {
        p.rt.step_frame();
        benchmark::DoNotOptimize(tolvane::cloud_snapshot_encode("Tolvane bench"));
    }
}
BENCHMARK(BM_UploadFloorIdleFramePlusEncode)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A frame of the same runtime with nothing in flight, and one while a store waits on a server that took
// the connection and never reads: the transfer must not hold the frame.
void BM_IdleFrame(benchmark::State& state) {
    Phone& p = phone();
    for (auto _ : state)
        p.rt.step_frame();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameWithAStoreToASilentServer(benchmark::State& state) {
    Phone& p = phone();
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(silent, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(silent, 4) != 0 ||
        ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    const std::string served = std::getenv(engine::cloud_server_url_variable);
    setenv(engine::cloud_server_url_variable,
           ("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str(), 1);
    p.controller->alarm[0] = 1;
    p.rt.step_frame();
    if (p.http.pending() != 1)
        std::abort();
    for (auto _ : state)
        p.rt.step_frame();
    state.counters["in_flight"] = p.http.pending();
    setenv(engine::cloud_server_url_variable, served.c_str(), 1);
    ::close(silent);
}
BENCHMARK(BM_FrameWithAStoreToASilentServer)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

// A run of 12,000 frames uploading every 600 (ten times the game's pace), the server killed halfway: each
// frame timed. The busiest frame after the kill stands beside the busiest before it (an upload frame
// with the server there) and the median frame; the outbox keeps the newest store meanwhile. Runs last:
// the server stays dead.
void BM_FramesWithTheServerKilledMidRun(benchmark::State& state) {
    Phone& p = phone();
    for (auto _ : state) {
        std::vector<double> before, after;
        for (int frame = 0; frame < 12000; ++frame) {
            if (frame % 600 == 0)
                p.controller->alarm[0] = 1;
            if (frame == 6000 + 300)
                p.server.reset();  // killed between two uploads
            const auto start = std::chrono::steady_clock::now();
            p.rt.step_frame();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            (frame < 6300 ? before : after).push_back(us);
        }
        std::vector<double> all = before;
        all.insert(all.end(), after.begin(), after.end());
        std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
        const double busiest_before = *std::max_element(before.begin(), before.end());
        const double busiest_after = *std::max_element(after.begin(), after.end());
        state.counters["median_us"] = all[all.size() / 2];
        state.counters["busiest_up_us"] = busiest_before;
        state.counters["busiest_killed_us"] = busiest_after;
        state.counters["killed_vs_up"] = busiest_after / busiest_before;
        p.device.outbox_flush();
        state.counters["outbox_waits"] = p.outbox_waits();
    }
}
BENCHMARK(BM_FramesWithTheServerKilledMidRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
