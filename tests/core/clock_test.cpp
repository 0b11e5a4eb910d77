// The corrected clock against a time server: our own server program on a free loopback port, and a
// scripted test server for broken answers. Trust states: valid, garbage, failure, stale, device jumps.
#include "engine/runtime/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/clock/time_controller.h"
#include "core/file_store.h"
#include "core/network/online_status.h"
#include "engine/data/datetime.h"
#include "engine/data/files.h"
#include "engine/platform/http.h"
#include "engine/platform/network.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "support/http_test_server.h"
#include "support/time_server_process.h"

namespace tolvane {
namespace {

using test::TimeServerProcess;

// Asks a URL through the engine's HTTP client and returns the answer's data.
nlohmann::json fetch(engine::Runtime& runtime, engine::HttpClient& http, const std::string& url) {
    // The answer starts as JSON null, which the wait loop reads as "nothing has come yet". Each
    // event overwrites it, so the instance serves one request and is then destroyed.
    struct Asker : engine::Instance {
        nlohmann::json answer;
        void on_async(const engine::AsyncEvent& event) override { answer = event.data; }
    };
    Asker* asker = runtime.create<Asker>(0, 0, 0);
    const engine::InstanceId id = asker->id();
    http.get(id, url);
    // Stepping the runtime is what lets the answer reach the instance; the sleep gives the server
    // real time to reply. 5000 frames of at least 1 ms give up after 5 s or a little more, and the
    // answer is then still null.
    for (int i = 0; i < 5000 && runtime.find_as<Asker>(id)->answer.is_null(); ++i) {
        runtime.step_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The answer is copied out first, because destroying the instance takes its data with it.
    nlohmann::json answer = runtime.find_as<Asker>(id)->answer;
    runtime.destroy(id);
    return answer;
}

TEST(TimeServer, AnswersTheTimerPathWithItsClockAndNothingElse) {
    TimeServerProcess server;
    ASSERT_GT(server.port(), 0) << "the time server program did not start (is tolvane-time-server built?)";
    engine::Runtime runtime;
    engine::HttpClient http(runtime);
    // The simulated network state belongs to the process and not to this runtime, so it is put
    // back at the end of the test.
    engine::network_simulate(engine::NetworkSimulation::online);

    const nlohmann::json answer = fetch(runtime, http, server.url() + "/prod/timer");
    // The fallback -9 makes an answer without a status fail here, and the dump shows what came
    // instead.
    ASSERT_EQ(answer.value("status", -9), engine::http_status_ok) << answer.dump();
    const std::string body = answer.value("result", "");
    const double server_time = time_parse_server_text(body);
    ASSERT_NE(server_time, noone) << body;
    // The server program reads real time, so the device clock has to be the system's for this
    // comparison. The 5 s allow for starting up and for the request itself.
    engine::clock_use_system();
    EXPECT_LT(std::fabs(engine::datetime_span_seconds(engine::clock_device_datetime(), server_time)), 5)
        << body;

    // The neighbours of the timer path are tried as well: its parent and a path below it. A server
    // that matched by prefix would answer /prod/timer/x and fail here.
    for (const char* path : {"/", "/prod", "/prod/timer/x", "/other"}) {
        const nlohmann::json missing = fetch(runtime, http, server.url() + path);
        EXPECT_EQ(missing.value("http_status", 0), 404) << path;
    }
    engine::network_simulate(engine::NetworkSimulation::none);
}

TEST(TimeServerText, OnlyTheExactFormIsADateTime) {
    EXPECT_EQ(time_parse_server_text("2018-03-05 08:07:09"),
              engine::datetime_from_fields(2018, 3, 5, 8, 7, 9));
    // One line feed at the end is accepted and changes nothing in the value.
    EXPECT_EQ(time_parse_server_text("2018-03-05 08:07:09\n"),
              engine::datetime_from_fields(2018, 3, 5, 8, 7, 9));
    // The refused texts cover wrong separators, missing seconds, trailing letters and a leading
    // minus, but also well-formed dates that do not exist: month 13, February 30 and hour 24. All
    // of them give noone and not a date rolled over to the next day or month.
    for (const char* text :
         {"", "garbage", "2018/03/05 08:07:09", "2018-03-05T08:07:09", "2018-13-05 08:07:09",
          "2018-02-30 08:07:09", "2018-03-05 24:00:00", "2018-03-05 08:07", "{\"result\":1}",
          "2018-03-05 08:07:0x", "-018-03-05 08:07:09"})
        EXPECT_EQ(time_parse_server_text(text), noone) << text;
}

// Gives each test a save folder of its own, a simulated online network and a device clock set to a
// known moment. A test picks its server and then calls start(), which creates the controllers
// under test.
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        save_dir = std::filesystem::temp_directory_path() /
                   ("tolvane_clock_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(save_dir);
        std::filesystem::create_directories(save_dir);
        ::setenv("TOLVANE_SAVE_DIR", save_dir.c_str(), 1);
        engine::network_simulate(engine::NetworkSimulation::online);
        engine::clock_set_fixed(device_start);
    }
    // Environment variables, the simulated network and the fixed clock all outlive the fixture
    // object, so each is put back here or the next test in the process would inherit it.
    void TearDown() override {
        ::unsetenv("TOLVANE_TIME_SERVER_URL");
        ::unsetenv("TOLVANE_DATA_DIR");
        engine::network_simulate(engine::NetworkSimulation::none);
        engine::clock_use_system();
        std::filesystem::remove_all(save_dir);
    }
    // The address goes into the environment before the controller exists, so that its first
    // request already finds it. The controller is kept by id and looked up again on each use.
    void start(const std::string& server_url) {
        ::setenv("TOLVANE_TIME_SERVER_URL", server_url.c_str(), 1);
        controller = runtime.create<o_time_controller>(0, 0, 0)->id();
        runtime.create<o_online_status_controller>(0, 0, 0);
    }
    o_time_controller& tc() { return *runtime.find_as<o_time_controller>(controller); }
    // Runs frames (with real time for the HTTP answers) until the condition holds; false on timeout.
    // The first frame always runs: before its check the controller reads as trusted.
    bool run_until(const std::function<bool()>& condition, int max_frames = 3000) {
        runtime.step_frame();
        // The condition is checked before each further step, and once more after the last one so
        // that its effect still counts. 3000 frames with a pause of 0.5 ms make a timeout of at
        // least 1.5 s.
        for (int i = 0; i < max_frames; ++i) {
            if (condition())
                return true;
            runtime.step_frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return condition();
    }

    // The device clock is set about 667 days ahead of the time the scripted server gives. An
    // uncorrected reading can therefore never pass for a corrected one, and the correction has to
    // be negative.
    const double device_start = engine::datetime_from_fields(2020, 1, 1, 12, 0, 0);
    const double server_time = engine::datetime_from_fields(2018, 3, 5, 8, 7, 9);
    std::filesystem::path save_dir;
    engine::Runtime runtime;
    // Built on the runtime, so it is declared after it: members are destroyed in reverse order,
    // and the client goes first.
    engine::HttpClient http{runtime};
    engine::InstanceId controller = engine::noone;
};

TEST_F(ClockTest, AValidAnswerMakesTheClockTrustedWithTheServersTime) {
    TimeServerProcess server({"--answer", "2018-03-05 08:07:09"});
    ASSERT_GT(server.port(), 0) << "the time server program did not start (is tolvane-time-server built?)";
    start(server.url());
    EXPECT_TRUE(time_is_correct());  // before the first check it reads as trusted, delta 0
    runtime.step_frame();
    EXPECT_FALSE(time_is_correct());  // no control time yet
    // From here on the trust can only come from the server's answer, as the frame before has
    // already ended the trusted reading of the start.
    ASSERT_TRUE(run_until([] { return time_is_correct(); }));
    EXPECT_EQ(time_control_get(), server_time);
    // The corrected clock runs on from the server's time with the device clock.
    EXPECT_LT(std::fabs(engine::datetime_span_seconds(server_time, time_correct_get())), 60);
    // The device says 2020 and the server 2018, so the delta points backwards.
    EXPECT_LT(tc().local_time_delta, 0);
    // Once trusted, the controller waits for no answer and its request alarm is stopped.
    EXPECT_TRUE(tc().list_of_request_time_id.empty());
    EXPECT_FALSE(tc().alarm_is_counting(o_time_controller::alarm_request));
}

TEST_F(ClockTest, DeviceClockStepsAbove300SecondsNeedANewAnswerAndDoNotMoveTheCorrectedClock) {
    TimeServerProcess server({"--answer", "2018-03-05 08:07:09"});
    start(server.url());
    ASSERT_TRUE(run_until([] { return time_is_correct(); }));

    // 299 s is not noticed.
    const double before_small = time_correct_get();
    engine::clock_advance_seconds(299);
    runtime.step_frame();
    EXPECT_TRUE(time_is_correct());
    // The step is carried into the corrected time as if 299 s had really passed.
    EXPECT_NEAR(engine::datetime_span_seconds(before_small, time_correct_get()), 299, 1);

    // More than 300 s either way is distrusted at once, even before the controller's next check.
    for (const double jump : {3600.0, -86400.0}) {
        // The second jump starts from the trust that the first one won back, so each is judged
        // against a fresh answer: an hour forwards, then a day backwards.
        engine::clock_advance_seconds(jump);
        EXPECT_FALSE(time_is_correct()) << jump;
        runtime.step_frame();
        EXPECT_FALSE(time_is_correct()) << jump;
        // The controller's own check also drops the control time, so trust cannot return without a
        // new answer.
        EXPECT_EQ(time_control_get(), noone);
        ASSERT_TRUE(run_until([] { return time_is_correct(); })) << jump;
        // The server repeats the same text, so the corrected time is back near 08:07:09. Had the
        // jump leaked in, it would be 3600 or 86400 s off.
        EXPECT_LT(std::fabs(engine::datetime_span_seconds(server_time, time_correct_get())), 60) << jump;
    }
}

TEST_F(ClockTest, TheWindowComingBackMakesTheClockAskAgainAtOnce) {
    TimeServerProcess server({"--answer", "2018-03-05 08:07:09"});
    start(server.url());
    ASSERT_TRUE(run_until([] { return time_is_correct(); }));

    // Away for a minute, less than the step that is distrusted on its own.
    runtime.set_suspended(true);
    engine::clock_advance_seconds(60);
    runtime.set_suspended(false);
    runtime.step_frame();
    EXPECT_FALSE(time_is_correct());
    EXPECT_EQ(time_control_get(), noone);
    EXPECT_EQ(tc().list_of_request_time_id.size(), 1u);  // asked now, not 300 frames later
    // The limit of 200 frames is below the cadence of 300, so waiting for the ordinary next
    // request would fail here.
    ASSERT_TRUE(run_until([] { return time_is_correct(); }, 200));
    EXPECT_EQ(time_control_get(), server_time);
}

TEST_F(ClockTest, BrokenAnswersLeaveTheClockUntrustedAndItAsksAgain) {
    struct Case {
        const char* name;
        int code;
        const char* body;
    };
    // Two of the bodies hold a valid date on purpose: the JSON one shows that only bare text is
    // read, and the one with code 500 that the status is checked before the text is believed.
    for (const Case c :
         {Case{"garbage", 200, "not a time"}, Case{"json", 200, "{\"result\":\"2018-03-05 08:07:09\"}"},
          Case{"server error", 500, "2018-03-05 08:07:09"}, Case{"empty", 200, ""}}) {
        SCOPED_TRACE(c.name);
        test::HttpTestServer server;
        server.serve("/prod/timer", c.code, c.body);
        // A runtime, client and controller for each case, so no trust, waiting request or alarm
        // carries over from the case before.
        engine::Runtime local;
        engine::HttpClient local_http(local);
        ::setenv("TOLVANE_TIME_SERVER_URL", server.url("").c_str(), 1);
        const engine::InstanceId id = local.create<o_time_controller>(0, 0, 0)->id();
        local.create<o_online_status_controller>(0, 0, 0);
        auto* controller_of_case = local.find_as<o_time_controller>(id);
        // Runs only until the request has reached the server; the answer may still be on its way
        // back.
        for (int i = 0; i < 2000 && server.requests().empty(); ++i) {
            local.step_frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_EQ(server.requests().size(), 1u);
        // Leaves time for the broken answer to come in and be handled, yet stays short of the
        // cadence, so no second request is due.
        for (int i = 0; i < 200; ++i) {
            local.step_frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_FALSE(time_is_correct());
        EXPECT_EQ(time_control_get(), noone);
        EXPECT_TRUE(controller_of_case->list_of_request_time_id.empty());  // answered, not waited for
        // Together with the 200 frames above this covers more than one full cadence, and the loop
        // stops as soon as the second request arrives.
        for (int i = 0; i < time_request_cadence_frames && server.requests().size() < 2; ++i) {
            local.step_frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(server.requests().size(), 2u);  // the next request of the cadence
        EXPECT_EQ(server.requests()[0].path, "/prod/timer");
    }
}

TEST_F(ClockTest, AFailedRequestLeavesTheClockUntrusted) {
    start("http://127.0.0.1:" + std::to_string(test::HttpTestServer::closed_port()));
    // The list is also empty before the first request, so the test first waits for it to fill.
    // Waiting only for an empty list would pass without any request having failed.
    ASSERT_TRUE(run_until([this] { return !tc().list_of_request_time_id.empty(); }));
    ASSERT_TRUE(run_until([this] { return tc().list_of_request_time_id.empty(); }));
    runtime.run_frames(5);
    EXPECT_FALSE(time_is_correct());
    EXPECT_EQ(time_control_get(), noone);
}

TEST_F(ClockTest, AnAnswerToARequestNoLongerWaitedForIsNotTaken) {
    start("http://127.0.0.1:" + std::to_string(test::HttpTestServer::closed_port()));
    runtime.step_frame();
    ASSERT_FALSE(time_is_correct());
    // This answer is complete and its date is valid, so the id, which belongs to no waiting
    // request, is the only ground for refusing it. The closed port keeps a real answer from making
    // the clock trusted meanwhile.
    runtime.post_async(controller,
                       {"http", {{"id", 987654}, {"status", 0}, {"result", "2018-03-05 08:07:09"}}});
    runtime.post_async(controller,
                       {"http", {{"status", 0}, {"result", 12}}});  // malformed: ignored, no crash
    // An event without any data has to be survived too.
    runtime.post_async(controller, {"http", nullptr});
    runtime.run_frames(3);
    EXPECT_FALSE(time_is_correct());
    EXPECT_EQ(time_control_get(), noone);
}

TEST_F(ClockTest, TheLenientNetworkFlagOffMakesTheClockUntrusted) {
    TimeServerProcess server({"--answer", "2018-03-05 08:07:09"});
    start(server.url());
    ASSERT_TRUE(run_until([] { return time_is_correct(); }));
    is_network_connected = false;
    runtime.step_frame();
    EXPECT_FALSE(time_is_correct());
    EXPECT_EQ(time_control_get(), noone);
    // The flag alone does not bring trust back, because the control time was dropped with it; a
    // new answer has to arrive first.
    is_network_connected = true;
    ASSERT_TRUE(run_until([] { return time_is_correct(); }));
}

// The address is the game's configuration: the data folder's config.json, which the environment
// overrides; the player's settings file has no say.
TEST_F(ClockTest, TheServerAddressComesFromTheConfigurationAndTheEnvironmentWins) {
    EXPECT_EQ(time_server_url(), "http://127.0.0.1:8787");  // data/config.json as shipped
    // The key has the same name as the one in config.json, so a lookup that also went through the
    // settings would find this value.
    settings_save_value("time_server_url", "http://settings.test:1");
    EXPECT_EQ(time_server_url(), "http://127.0.0.1:8787");

    // Placed inside the save folder, so TearDown removes it together with the rest.
    const std::filesystem::path data_dir = save_dir / "data";
    std::filesystem::create_directories(data_dir);
    ::setenv("TOLVANE_DATA_DIR", data_dir.c_str(), 1);
    // Only the first entry is usable, and it loses its trailing slash so that a path can be
    // appended. An empty address, a number, broken JSON and a root that is not an object each fall
    // back to the built-in address.
    const std::pair<const char*, const char*> configs[] = {
        {R"({"time_server_url": "http://config.test:9000/"})", "http://config.test:9000"},
        {R"({"time_server_url": ""})", "http://127.0.0.1:8787"},
        {R"({"time_server_url": 9000})", "http://127.0.0.1:8787"},
        {R"({"time_server_url": "http://config.test)", "http://127.0.0.1:8787"},  // does not parse
        {R"(["http://config.test:9000"])", "http://127.0.0.1:8787"},
    };
    for (const auto& [config, url] : configs) {
        // The file is rewritten between calls and the new address is expected at once, so the
        // address must not be remembered from an earlier call.
        ASSERT_TRUE(engine::files_write_text(engine::FileArea::data, "config.json", config));
        EXPECT_EQ(time_server_url(), url) << config;
    }
    std::filesystem::remove(data_dir / "config.json");
    EXPECT_EQ(time_server_url(), "http://127.0.0.1:8787");  // no file at all

    // The usable configuration is put back first, so that the environment has something to win
    // over and the empty variable has something to fall back to.
    ASSERT_TRUE(engine::files_write_text(engine::FileArea::data, "config.json", configs[0].first));
    ::setenv("TOLVANE_TIME_SERVER_URL", "http://env.test:7000/", 1);
    EXPECT_EQ(time_server_url(), "http://env.test:7000");
    ::setenv("TOLVANE_TIME_SERVER_URL", "", 1);  // empty: as if unset
    EXPECT_EQ(time_server_url(), "http://config.test:9000");
}

}  // namespace
}  // namespace tolvane
