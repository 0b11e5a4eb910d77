// The local cloud server under a late game's record (a "last" and a "backup" snapshot of a save set
// with a main save of about 100 KB, some 270 KB of text): a store through the server to its committed
// answer, and through its database alone, beside a bare SQLite insert of the same text in one
// transaction with the same pragmas, and a read of it from an idle server beside one while 500 slow
// connections are open.
//
// The server runs in-process on a thread of its own; the benchmark talks to it over loopback as the
// game does, one connection a request.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/cloud_server/cloud_server.h"
#include "services/cloud_server/cloud_store.h"
#include "services/http_server/http_server.h"

namespace {

using namespace tolvane;

std::string record_text() {
    std::string text;
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; text.size() < 270 * 1024; ++i)
        text += alphabet[(i * 7919) % 64];
    return text;
}

int connect_to(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The whole answer to one request, or "" when the connection failed.
std::string exchange(int port, const std::string& request) {
    const int fd = connect_to(port);
    if (fd < 0)
        return {};
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[65536];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return answer;
}

// A cloud server on a temporary database, served on its own thread for the object's life.
class Served {
  public:
    Served() : store_([](const std::string&) {}) {
        dir_ = std::filesystem::temp_directory_path() /
               ("tolvane_bench_cloud_server_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::string error;
        if (!store_.open((dir_ / "cloud.sqlite").string(), error))
            std::abort();
        http_server::ServerOptions options;
        options.request_timeout_ms = 3600 * 1000;  // the slow connections stay for the whole run
        server_ = std::make_unique<http_server::Server>(
            cloud_server::cloud_server_handler(store_, [](const std::string&) {}), options);
        if (!server_->open("127.0.0.1", 0, error))
            std::abort();
        thread_ = std::thread([this] {
            while (!stop_)
                server_->poll_once(20);
        });
        const std::string answer = exchange(port(), "POST /v1/sign-in HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
        const std::size_t at = answer.find("\"token\":\"");
        token_ = answer.substr(at + 9, 64);
    }
    ~Served() {
        stop_ = true;
        thread_.join();
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    int port() const { return server_->port(); }
    const std::string& token() const { return token_; }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
    cloud_server::CloudStore store_;
    std::unique_ptr<http_server::Server> server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::string token_;
};

Served& served() {
    static Served instance;
    return instance;
}

std::string store_request(const std::string& token, const std::string& text) {
    const std::string body =
        R"({"text":")" + text + R"(","description":"","game_version":"1.0.0","snapshot_format":1})";
    return "POST /v1/slots/saved_data HTTP/1.1\r\nAuthorization: Bearer " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

void BM_StoreThroughTheServer(benchmark::State& state) {
    Served& server = served();
    // Two records apart by one character, in turn: a store that repeats the newest one adds nothing.
    std::string other = record_text();
    other[other.size() / 2] = other[other.size() / 2] == 'A' ? 'B' : 'A';
    const std::string requests[2] = {store_request(server.token(), record_text()),
                                     store_request(server.token(), other)};
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string answer = exchange(server.port(), requests[turn++ % 2]);
        if (!answer.starts_with("HTTP/1.1 200 "))
            state.SkipWithError("the store failed");
    }
}
BENCHMARK(BM_StoreThroughTheServer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The store's own part: the same two records in turn through the database alone, no connection, on a
// database of its own.
void BM_StoreDatabaseAlone(benchmark::State& state) {
    cloud_server::CloudStore store([](const std::string&) {});
    std::string error;
    const std::string path = (served().dir() / "alone.sqlite").string();
    if (!store.open(path, error) || (!store.account_find("bench") && !store.account_create("bench")))
        std::abort();
    const std::int64_t account = *store.account_find("bench");
    cloud_server::SlotStore records[2];
    records[0].text = records[1].text = record_text();
    records[1].text[records[1].text.size() / 2] ^= 1;
    for (auto& record : records) {
        record.game_version = "1.0.0";
        record.snapshot_format = 1;
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        if (!store.slot_store(account, "saved_data", records[turn++ % 2]))
            state.SkipWithError("the store failed");
    }
}
BENCHMARK(BM_StoreDatabaseAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same text inserted in one transaction into a database with the server's pragmas.
void BM_StoreBareInsert(benchmark::State& state) {
    const std::string path = (served().dir() / "bare.sqlite").string();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS t(version INTEGER "
        "PRIMARY KEY, text TEXT NOT NULL) STRICT;",
        nullptr, nullptr, nullptr);
    const std::string text = record_text();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(text) VALUES (?1)", -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text64(insert, 1, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_StoreBareInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

// A read of the stored record; state.range(0) slow connections hold a part of a head meanwhile.
void BM_Read(benchmark::State& state) {
    Served& server = served();
    exchange(server.port(), store_request(server.token(), record_text()));
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<int> slow;
    for (int i = 0; i < state.range(0); ++i) {
        const int fd = connect_to(server.port());
        if (fd < 0) {
            state.SkipWithError("cannot open the slow connections");
            break;
        }
        ::send(fd, "GET /v1/slots/saved_data HTTP/1.1\r\nAuthor", 41, MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    const std::string request =
        "GET /v1/slots/saved_data HTTP/1.1\r\nAuthorization: Bearer " + server.token() + "\r\n\r\n";
    for (auto _ : state) {
        const std::string answer = exchange(server.port(), request);
        if (!answer.starts_with("HTTP/1.1 200 "))
            state.SkipWithError("the read failed");
    }
    for (const int fd : slow)
        ::close(fd);
}
BENCHMARK(BM_Read)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
