// The way to the cloud service: its address from the configuration, and requests with the cloud's
// options against the real cloud server program on a temporary database.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/files.h"
#include "engine/platform/cloud.h"
#include "engine/platform/http.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "support/time_server_process.h"

namespace tolvane::engine {
namespace {

// Keeps the events it receives in order of arrival; ask() reads the first of them.
struct Asker : Instance {
    std::vector<AsyncEvent> answers;
    void on_async(const AsyncEvent& event) override { answers.push_back(event); }
};

class PlatformCloudTest : public ::testing::Test {
  protected:
    // The random suffix keeps runs on one machine out of each other's files. The inner "data"
    // directory must exist before the configuration test writes config.json there.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tolvane_cloud_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "data");
    }
    // Environment variables belong to the whole process, so a value left set here would reach
    // later tests. Unsetting one that the test never set does nothing.
    void TearDown() override {
        unsetenv(cloud_server_url_variable);
        unsetenv("TOLVANE_DATA_DIR");
        std::filesystem::remove_all(dir_);
    }
    // The answer to one request, served frame by frame.
    AsyncEvent ask(const std::string& method, const std::string& url, const HttpRequestOptions& options,
                   const std::string& body = "") {
        // A new instance for each request means an answer to an earlier one cannot be taken for
        // this one's.
        auto* asker = rt.create<Asker>(0, 0, 0);
        const InstanceId id = asker->id();
        // Any method other than "POST" goes out as a GET, and the body is then not sent.
        method == "POST" ? http.post(id, url, body, "application/json", options) : http.get(id, url, options);
        // Gives up after 2000 frames with a 2 ms sleep in each, so a silent server costs at least
        // 4 seconds but does not hang the test.
        for (int frame = 0; frame < 2000 && rt.find_as<Asker>(id)->answers.empty(); ++frame) {
            rt.step_frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const auto& answers = rt.find_as<Asker>(id)->answers;
        return answers.empty() ? AsyncEvent{} : answers.front();
    }
    std::filesystem::path dir_;
    Runtime rt;
    // Declared after rt because it is built from it; members are destroyed in reverse order, so
    // the client goes first.
    HttpClient http{rt};
};

TEST_F(PlatformCloudTest, TheAddressComesFromTheConfigurationAndTheEnvironmentWins) {
    // Has to come before TOLVANE_DATA_DIR is redirected below, while the shipped data directory is
    // still the one in use.
    EXPECT_EQ(cloud_server_url(), "http://127.0.0.1:8788");  // data/config.json as shipped
    setenv("TOLVANE_DATA_DIR", (dir_ / "data").c_str(), 1);
    // A trailing slash is dropped. An empty string, a number, a missing key and broken JSON each
    // give an empty address.
    const std::pair<const char*, const char*> configs[] = {
        {R"({"cloud_server_url": "http://config.test:9000/"})", "http://config.test:9000"},
        {R"({"cloud_server_url": ""})", ""},
        {R"({"cloud_server_url": 9000})", ""},
        {R"({"time_server_url": "http://127.0.0.1:8787"})", ""},
        {R"({"cloud_server_url": "http://config.test)", ""},  // does not parse
    };
    // One process rewrites the file and asks again each time, so an address remembered from an
    // earlier call would fail here.
    for (const auto& [config, url] : configs) {
        ASSERT_TRUE(files_write_text(FileArea::data, "config.json", config));
        EXPECT_EQ(cloud_server_url(), url) << config;
    }
    // The file on disk is now the one that does not parse, and the variable still gives an
    // address, its trailing slash dropped as well.
    setenv(cloud_server_url_variable, "http://env.test:7000/", 1);
    EXPECT_EQ(cloud_server_url(), "http://env.test:7000");
}

TEST_F(PlatformCloudTest, RequestsCarryTheTokenToTheServerAndNeverIntoAnAnswer) {
    test::TimeServerProcess server({"--db", (dir_ / "cloud.sqlite").string()}, 0, "tolvane-cloud-server");
    ASSERT_GT(server.port(), 0);
    const std::string slot = server.url() + "/v1/slots/saved_data";

    const AsyncEvent signed_in = ask("POST", server.url() + "/v1/sign-in", cloud_request_options());
    ASSERT_EQ(signed_in.data["status"], http_status_ok) << signed_in.data.dump();
    // The result is itself JSON held in a string, so it is parsed a second time to reach the
    // token.
    const std::string token = nlohmann::json::parse(signed_in.data["result"].get<std::string>())["token"];
    ASSERT_EQ(token.size(), 64u);

    struct Case {
        const char* name;
        std::string method;
        std::string token;
        std::string body;
        long http_status;
        std::string result;
    };
    // The order matters: the slot answers 404 until the store makes version 1, which the read then
    // returns. The last two rows ask for a slot that has content by then, so their 401 comes from
    // the token alone.
    const Case cases[] = {
        {"nothing stored", "GET", token, "", 404, ""},
        {"a store", "POST", token, R"({"text": "record", "description": ""})", 200, R"({"version":1})"},
        {"a read", "GET", token, "", 200, R"({"text":"record","version":1})"},
        {"without the token", "GET", "", "", 401, ""},
        {"another token", "GET", std::string(64, 'f'), "", 401, ""},
    };
    for (const Case& c : cases) {
        const AsyncEvent answer = ask(c.method, slot, cloud_request_options(c.token), c.body);
        EXPECT_EQ(answer.data["http_status"], c.http_status) << c.name;
        EXPECT_EQ(answer.data["status"], c.http_status == 200 ? http_status_ok : http_status_error_code)
            << c.name;
        // An empty expected result leaves the answer's text unchecked.
        if (!c.result.empty()) {
            EXPECT_EQ(answer.data["result"], c.result) << c.name;
        }
        // Searches the whole event, not just its result, so a token echoed in any field would be
        // found.
        EXPECT_EQ(answer.data.dump().find(token), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace tolvane::engine
