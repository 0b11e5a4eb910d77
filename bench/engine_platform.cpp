// Costs of the platform calls the game makes on its frame loop: the network state (polled every
// 300 frames) and the HTTP poll that runs at the start of every frame.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/network.h"
#include "engine/runtime/runtime.h"

namespace {

using namespace tolvane::engine;

void BM_NetworkIsConnected(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(network_is_connected());
}
BENCHMARK(BM_NetworkIsConnected);

void BM_DeviceLanguage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(device_language());
}
BENCHMARK(BM_DeviceLanguage);

// A loopback port that takes connections into its backlog and never answers.
struct SilentListener {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::listen(fd, 64);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(fd); }
};

// The poll with 0, 1 or 8 requests waiting for their answers.
void BM_HttpPoll(benchmark::State& state) {
    SilentListener listener;
    Runtime rt;
    HttpClient http(rt, HttpOptions{.timeout_ms = 600000});
    for (int i = 0; i < state.range(0); ++i)
        http.get(noone, "http://127.0.0.1:" + std::to_string(listener.port) + "/prod/timer");
    http.poll();
    for (auto _ : state)
        http.poll();
    state.counters["pending"] = http.pending();
}
BENCHMARK(BM_HttpPoll)->Arg(0)->Arg(1)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
