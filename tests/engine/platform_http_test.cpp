/*
 * Runs HTTP requests from engine instances against a local test server and checks both the answers
 * and what the server received. A request names the asking instance; stepping the Runtime later
 * hands the result to that instance's on_async as an AsyncEvent, so tests make requests, step
 * frames until enough answers are held, then compare the JSON fields. Refused and failed requests
 * are answered the same way, with a failure status. The simulated network state and the
 * TOLVANE_OFFLINE variable reach beyond one test and must be put back after use.
 */
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http.h"
#include "engine/platform/network.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "support/http_test_server.h"

namespace tolvane::engine {
namespace {

using test::HttpTestServer;

// Keeps a copy of each event it is handed, in order of arrival, so a test can count answers as
// well as read them.
struct Asker : Instance {
    std::vector<AsyncEvent> answers;
    std::string url_on_step;  // asked through http_get from its own step, once
    HttpRequestId asked = http_no_request;
    void on_step() override {
        // Clearing the URL after asking makes this a single request; otherwise each later frame
        // would send another and overwrite the stored id.
        if (!url_on_step.empty()) {
            asked = http_get(url_on_step);
            url_on_step.clear();
        }
    }
    void on_async(const AsyncEvent& event) override { answers.push_back(event); }
};

// Steps frames until the asker holds `count` answers, with a short sleep so the server can answer.
void run_until_answers(Runtime& rt, InstanceId asker, std::size_t count, int max_frames = 1500) {
    // Gives up after 1500 frames of at least 2 ms each, so about 3 seconds or more. It returns
    // without a word in that case, which is why callers assert the number of answers themselves.
    for (int frame = 0; frame < max_frames; ++frame) {
        // The asker is looked up by id each frame, as a step may destroy it; a missing one ends
        // the wait. Checking before stepping means that no frame is spent when the answers are
        // already there.
        const Asker* a = rt.find_as<Asker>(asker);
        if (!a || a->answers.size() >= count)
            return;
        rt.step_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Members are destroyed in reverse order: server first, then the client, then the runtime the
// client was built on. Keep rt declared before http.
class PlatformHttpTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The environment belongs to the whole process, and this runs even when an assertion ended
        // the test early, so the next test does not start offline.
        network_simulate(NetworkSimulation::none);
        unsetenv("TOLVANE_OFFLINE");
    }
    Runtime rt;
    HttpClient http{rt};
    HttpTestServer server;
};

TEST_F(PlatformHttpTest, GetAnswersReachTheAskerWithTheirOwnIdAndBody) {
    server.serve("/prod/timer", 200, "2018-03-05 08:07:09");
    server.serve("/other", 200, "second body");
    auto* asker = rt.create<Asker>(0, 0, 0);
    auto* bystander = rt.create<Asker>(0, 0, 0);
    const InstanceId asker_id = asker->id(), bystander_id = bystander->id();

    const HttpRequestId timer = http.get(asker_id, server.url("/prod/timer"));
    const HttpRequestId other = http.get(asker_id, server.url("/other"));
    EXPECT_NE(timer, other);
    // Counted before a frame is stepped, so neither request has been delivered yet.
    EXPECT_EQ(http.pending(), 2);
    run_until_answers(rt, asker_id, 2);

    const auto& answers = rt.find_as<Asker>(asker_id)->answers;
    ASSERT_EQ(answers.size(), 2u);
    // Two transfers under way together may finish in either order, so answers are told apart by id
    // and not by position.
    for (const AsyncEvent& answer : answers) {
        EXPECT_EQ(answer.kind, "http");
        EXPECT_EQ(answer.data["status"], http_status_ok);
        EXPECT_EQ(answer.data["http_status"], 200);
        const bool is_timer = answer.data["id"] == timer;
        EXPECT_TRUE(is_timer || answer.data["id"] == other) << answer.data.dump();
        EXPECT_EQ(answer.data["result"], is_timer ? "2018-03-05 08:07:09" : "second body");
        EXPECT_EQ(answer.data["url"], server.url(is_timer ? "/prod/timer" : "/other"));
    }
    // An instance of the same type that asked for nothing must get nothing.
    EXPECT_TRUE(rt.find_as<Asker>(bystander_id)->answers.empty());
    EXPECT_EQ(http.pending(), 0);
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.body, "");
    }
}

TEST_F(PlatformHttpTest, PostSendsItsBodyAndContentType) {
    server.echo("/echo");
    auto* asker = rt.create<Asker>(0, 0, 0);
    const InstanceId id = asker->id();
    // 33 bytes of JSON and 3000 of filler make 3033 bytes.
    const std::string body =
        R"({"event":"level_start","level":3})" + std::string(3000, 'x');  // past curl's Expect size
    const HttpRequestId request = http.post(id, server.url("/echo"), body, "application/json");
    run_until_answers(rt, id, 1);

    const auto& answers = rt.find_as<Asker>(id)->answers;
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].data["id"], request);
    EXPECT_EQ(answers[0].data["status"], http_status_ok);
    // The server sends back what it got, so this one comparison covers the body on its way out and
    // on its way back.
    EXPECT_EQ(answers[0].data["result"], body);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].content_type, "application/json");
}

TEST_F(PlatformHttpTest, AContentTypeThatWouldAddHeaderLinesIsRefused) {
    server.echo("/echo");
    const InstanceId id = rt.create<Asker>(0, 0, 0)->id();
    // The line break would end the Content-Type line and make the rest a header of its own. The
    // refusal still arrives as an ordinary answer, so the asker is not left waiting.
    http.post(id, server.url("/echo"), "a=1", "text/plain\r\nX-Injected: yes");
    run_until_answers(rt, id, 1);
    const auto& answers = rt.find_as<Asker>(id)->answers;
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].data["status"], http_status_failed);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlatformHttpTest, FailuresAnswerWithANegativeStatusAndNoBody) {
    // A second client on the same runtime with tight limits. The 400 ms timeout ends the stalled
    // request well inside the wait of run_until_answers.
    HttpClient strict(rt, HttpOptions{.timeout_ms = 400, .max_body_bytes = 64});
    server.serve("/missing", 404, "no such page");
    // The cap is inclusive: with max_body_bytes at 64, a body of 65 bytes is too large and one of
    // 64 is accepted.
    server.serve("/big", 200, std::string(65, 'b'));
    server.serve("/exact", 200, std::string(64, 'e'));
    // The bytes ff, c0 and 80 cannot stand in UTF-8 here, and each becomes its own replacement
    // character (EF BF BD). The pair d0 b4 is a valid two-byte character and must come through
    // unchanged.
    server.serve("/bytes", 200, std::string("ok\xff\xc0\x80", 5) + "\xd0\xb4");
    server.stall("/slow");
    struct Case {
        std::string url;
        int status;
        // The code the server sent, or 0 when no HTTP response was had, as with a closed port or a
        // timeout.
        long http_status;
        std::string result;
    };
    // An error code keeps its body, while a body over the cap is dropped though its code 200 is
    // still reported. A file URL must fail even though curl itself can read files, and names under
    // .invalid are reserved so that they never resolve.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(HttpTestServer::closed_port()) + "/prod/timer",
         http_status_failed, 0, ""},
        {server.url("/slow"), http_status_failed, 0, ""},
        {server.url("/missing"), http_status_error_code, 404, "no such page"},
        {server.url("/big"), http_status_too_large, 200, ""},
        {server.url("/exact"), http_status_ok, 200, std::string(64, 'e')},
        {server.url("/bytes"), http_status_ok, 200, "ok\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xd0\xb4"},
        {"file:///etc/hostname", http_status_failed, 0, ""},
        {"not a url", http_status_failed, 0, ""},
        {"http://host.invalid/prod/timer", http_status_failed, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh asker for each case, so exactly one answer is expected however many cases ran
        // before.
        const InstanceId id = rt.create<Asker>(0, 0, 0)->id();
        const HttpRequestId request = strict.get(id, c.url);
        run_until_answers(rt, id, 1);
        const auto& answers = rt.find_as<Asker>(id)->answers;
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].data["id"], request);
        EXPECT_EQ(answers[0].data["status"], c.status);
        EXPECT_EQ(answers[0].data["http_status"], c.http_status);
        EXPECT_EQ(answers[0].data["result"], c.result);
        // Dumping JSON throws on a string that is not valid UTF-8, so this holds only if the body
        // was mended before it was stored.
        EXPECT_NO_THROW((void)answers[0].data.dump());
    }
}

TEST_F(PlatformHttpTest, ARequestAddsItsHeadersAndSetsItsOwnLimits) {
    server.serve("/slot", 200, "{}");
    server.echo("/echo");
    server.serve("/big", 200, std::string(65, 'b'));
    server.serve("/exact", 200, std::string(64, 'e'));
    server.serve("/bytes", 200, std::string("ok\xff", 3));
    server.stall("/slow");
    const HttpRequestOptions signed_in{
        .headers = {{"Authorization", "Bearer secret-token"}, {"X-Slot", "saved_data"}}};
    // The cap is set on the request and not on the client, so the other cases in the table are not
    // held to 64 bytes.
    const HttpRequestOptions capped{.max_body_bytes = 64};
    const auto with_header = [](std::string name, std::string value) {
        return HttpRequestOptions{.headers = {{std::move(name), std::move(value)}}};
    };
    struct Case {
        // Used as the trace label, since several cases share a path and the path alone would not
        // tell which one failed.
        const char* name;
        std::string path;
        bool post;
        HttpRequestOptions options;
        int status;
    };
    // The two "/bytes" cases fetch the same body, ok followed by ff: with strict_text it is an
    // error, without it the answer is ok. The last three try to break the header block through a
    // value, through a name, and with no name at all.
    const std::vector<Case> cases = {
        {"headers on a read", "/slot", false, signed_in, http_status_ok},
        {"headers on a store", "/echo", true, signed_in, http_status_ok},
        {"over its own cap", "/big", false, capped, http_status_too_large},
        {"at its own cap", "/exact", false, capped, http_status_ok},
        {"its own whole limit", "/slow", false, HttpRequestOptions{.timeout_ms = 300}, http_status_failed},
        {"not text, strict", "/bytes", false, HttpRequestOptions{.strict_text = true}, http_status_not_text},
        {"not text, mended", "/bytes", false, {}, http_status_ok},
        {"a value with a line break", "/slot", false, with_header("X-A", "1\r\nX-Injected: yes"),
         http_status_failed},
        {"a name with a colon", "/slot", false, with_header("X-A: 1\r\nX", "2"), http_status_failed},
        {"an empty name", "/slot", false, with_header("", "2"), http_status_failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server and its record are shared by the whole table, so each case is measured from
        // the count before it: a refused request leaves it unchanged and a sent one adds one.
        const std::size_t sent = server.requests().size();
        const InstanceId id = rt.create<Asker>(0, 0, 0)->id();
        c.post ? http.post(id, server.url(c.path), "{}", "application/json", c.options)
               : http.get(id, server.url(c.path), c.options);
        run_until_answers(rt, id, 1);
        const auto& answers = rt.find_as<Asker>(id)->answers;
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].data["status"], c.status);
        // The answer, which callers may log, never carries what the headers held.
        EXPECT_EQ(answers[0].data.dump().find("secret-token"), std::string::npos);
        const auto requests = server.requests();
        // The stalled path also ends as failed, but by timeout after the request was really sent,
        // so it is left out of this check.
        if (c.status == http_status_failed && c.path != "/slow") {
            EXPECT_EQ(requests.size(), sent);  // refused before anything was sent
        } else if (!c.options.headers.empty()) {
            ASSERT_EQ(requests.size(), sent + 1);
            // The line breaks on both sides make this match a whole header line. The size check
            // above ensures that back() is this case's own request.
            EXPECT_NE(requests.back().head.find("\r\nAuthorization: Bearer secret-token\r\n"),
                      std::string::npos);
            EXPECT_NE(requests.back().head.find("\r\nX-Slot: saved_data"), std::string::npos);
        }
    }
}

TEST_F(PlatformHttpTest, SimulatedOfflineFailsRequestsWithoutSendingThem) {
    server.serve("/prod/timer", 200, "2018-03-05 08:07:09");
    const InstanceId id = rt.create<Asker>(0, 0, 0)->id();

    // Each way of being offline is tried alone: the first request is made under the simulated
    // state, the second with the simulation cleared and the environment variable set.
    network_simulate(NetworkSimulation::offline);
    http.get(id, server.url("/prod/timer"));
    setenv("TOLVANE_OFFLINE", "1", 1);
    network_simulate(NetworkSimulation::none);
    http.get(id, server.url("/prod/timer"));
    run_until_answers(rt, id, 2);
    // The variable is removed with no further network_simulate call, so the third request succeeds
    // only if the variable is not remembered from before.
    unsetenv("TOLVANE_OFFLINE");
    http.get(id, server.url("/prod/timer"));
    run_until_answers(rt, id, 3);

    const auto& answers = rt.find_as<Asker>(id)->answers;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].data["status"], http_status_failed);
    EXPECT_EQ(answers[1].data["status"], http_status_failed);
    EXPECT_EQ(answers[2].data["status"], http_status_ok);
    // Only the third request reached the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

bool http_library_loaded() {
    // RTLD_NOLOAD makes dlopen return a handle only if the library is already in the process, so
    // asking does not load it.
    return dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr;
}

// The HTTP library is loaded by the first request that is sent, not with the client or the process
// (each test runs in its own process under ctest; in one run of every test an earlier one may have).
TEST(PlatformHttpLibrary, LoadsWithTheFirstRequestSent) {
    if (http_library_loaded())
        GTEST_SKIP() << "an earlier request in this process loaded it";
    Runtime rt;
    HttpClient http{rt};
    HttpTestServer server;
    server.serve("/prod/timer", 200, "2018-03-05 08:07:09");
    const InstanceId id = rt.create<Asker>(0, 0, 0)->id();
    rt.step_frame();
    // A request refused as offline is answered without being sent, so even a completed answer must
    // not bring the library in.
    network_simulate(NetworkSimulation::offline);
    http.get(id, server.url("/prod/timer"));
    run_until_answers(rt, id, 1);
    EXPECT_FALSE(http_library_loaded()) << "nothing was sent yet";
    network_simulate(NetworkSimulation::none);
    http.get(id, server.url("/prod/timer"));
    // Checked before another frame is stepped: the loading happens inside the get call.
    EXPECT_TRUE(http_library_loaded());
    run_until_answers(rt, id, 2);
    const auto& answers = rt.find_as<Asker>(id)->answers;
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].data["status"], http_status_failed);
    EXPECT_EQ(answers[1].data["status"], http_status_ok);
    EXPECT_EQ(answers[1].data["result"], "2018-03-05 08:07:09");
    // There is no fixture here, so the simulated state is put back by hand.
    network_simulate(NetworkSimulation::none);
}

TEST_F(PlatformHttpTest, HttpGetAsksForTheRunningInstance) {
    server.serve("/prod/timer", 200, "2018-03-05 08:07:09");
    auto* asker = rt.create<Asker>(0, 0, 0);
    // The free function http_get takes no instance; called from inside on_step, it must send the
    // answer to the instance whose event is running.
    asker->url_on_step = server.url("/prod/timer");
    const InstanceId id = asker->id();
    run_until_answers(rt, id, 1);
    const Asker* a = rt.find_as<Asker>(id);
    ASSERT_EQ(a->answers.size(), 1u);
    EXPECT_EQ(a->answers[0].data["id"], a->asked);
    EXPECT_EQ(a->answers[0].data["result"], "2018-03-05 08:07:09");
}

TEST_F(PlatformHttpTest, RequestsOutliveTheirAskerAndTheClientWithoutLeaks) {
    server.serve("/prod/timer", 200, "late");
    server.stall("/slow");
    auto* gone = rt.create<Asker>(0, 0, 0);
    // The asker is destroyed with its request still under way. Waiting for the witness's later
    // request steps the frames in which the orphaned answer can arrive and find nobody.
    http.get(gone->id(), server.url("/prod/timer"));
    rt.destroy(gone);
    const InstanceId witness = rt.create<Asker>(0, 0, 0)->id();
    http.get(witness, server.url("/prod/timer"));
    run_until_answers(rt, witness, 1);
    EXPECT_EQ(rt.find_as<Asker>(witness)->answers.size(), 1u);

    // A client destroyed with a transfer under way frees it (the sanitizer build checks for leaks).
    auto early = std::make_unique<HttpClient>(rt);
    early->get(witness, server.url("/slow"));
    // A few frames let the transfer get going; the stalled path keeps it from ending, so the
    // client is destroyed in the middle of it.
    for (int frame = 0; frame < 5; ++frame)
        rt.step_frame();
    EXPECT_EQ(early->pending(), 1);
    early.reset();
    // With the newer client gone, the fixture's client must be the current one.
    EXPECT_EQ(&HttpClient::current(), &http);
    // One more frame, to show that the runtime no longer calls into the destroyed client.
    rt.step_frame();
}

// Runs a program with its output thrown away; the exit code, or -1 when it could not start.
int run_quietly(const std::vector<std::string>& args, pid_t* background = nullptr) {
    // The pointers borrow the strings in `args`, which outlive the spawn call. The list must end
    // in a null pointer.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Searches PATH and returns an error number instead of setting errno. A program that cannot be
    // run may also show up as exit code 127, so callers test for anything other than 0.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    if (background) {
        *background = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A bare TCP connection, closed at once with no TLS handshake: it tells that something listens on
// the port, not that it speaks TLS.
bool accepts_connections(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// A TLS server whose certificate no authority signed must not be trusted.
TEST_F(PlatformHttpTest, AnUntrustedCertificateIsRefused) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("tolvane_tls_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    if (run_quietly({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                     "-addext", "subjectAltName=IP:127.0.0.1"}) != 0)
        GTEST_SKIP() << "openssl is not available";
    const int port = HttpTestServer::closed_port();
    pid_t server_pid = 0;
    ASSERT_EQ(run_quietly({"openssl", "s_server", "-quiet", "-www", "-accept",
                           "127.0.0.1:" + std::to_string(port), "-cert", cert, "-key", key},
                          &server_pid),
              0);
    // Waits up to 200 times 10 ms, about 2 seconds, for the server to open its port.
    for (int i = 0; i < 200 && !accepts_connections(port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool listening = accepts_connections(port);

    const InstanceId id = rt.create<Asker>(0, 0, 0)->id();
    if (listening)
        http.get(id, "https://127.0.0.1:" + std::to_string(port) + "/");
    run_until_answers(rt, id, 1);
    // Cleaning up comes before the assertions, because a failed ASSERT returns from the test and
    // would leave the server and its files behind. waitpid reaps the ended process.
    kill(server_pid, SIGTERM);
    waitpid(server_pid, nullptr, 0);
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(listening) << "the TLS server did not start";
    const auto& answers = rt.find_as<Asker>(id)->answers;
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].data["status"], http_status_failed);
    // Zero shows that the connection ended before any HTTP response, so no page was read from the
    // untrusted server.
    EXPECT_EQ(answers[0].data["http_status"], 0);
}

// Uses no fixture, because the fixture would create a client. HttpClient::current() must still
// give an object that can be called, and it refuses by returning http_no_request.
TEST(PlatformHttpNoClient, WithoutAClientRequestsAreRefusedAndNoAnswerComes) {
    Runtime rt;
    const InstanceId asker = rt.create<Asker>(0, 0, 0)->id();
    EXPECT_EQ(HttpClient::current().get(asker, "http://127.0.0.1/"), http_no_request);
    EXPECT_EQ(HttpClient::current().post(asker, "http://127.0.0.1/", "a=1"), http_no_request);
    EXPECT_EQ(http_get("http://127.0.0.1/"), http_no_request);
    EXPECT_EQ(http_post("http://127.0.0.1/", "a=1"), http_no_request);
    EXPECT_EQ(HttpClient::current().pending(), 0);
    // Gives a wrongly queued answer several frames in which to be delivered.
    for (int frame = 0; frame < 3; ++frame)
        rt.step_frame();
    EXPECT_TRUE(rt.find_as<Asker>(asker)->answers.empty());
}

}  // namespace
}  // namespace tolvane::engine
