// The phone's calls in the real game, run headless by tolvane-run: the story's first call on the save
// that once left the game deaf, taken and declined through the ringing screen, and the awaited number
// typed on the calls tab and placed with its call button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Bill's chat at 343: node 344 waits 2 s, then 345 rings.
constexpr const char* bill_at_the_call =
    R"({"current_player":2,"plot":[{"tab":"Vudi_Vuve","track":343,"last_message_time":45726.8,)"
    R"("messages":[341,342,343]}]})";

class CallsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_calls_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& save, const std::string& taps, int frames) {
        fs::remove_all(dir_ / "save");
        fs::create_directories(dir_ / "save");
        std::ofstream(dir_ / "save" / "chat.kestel_save") << save;
        std::ofstream(dir_ / "taps.jsonl") << taps;
        const std::string command =
            std::string("'") + TOLVANE_RUN_PATH + "' --save '" + (dir_ / "save").string() +
            "' --os other --seed 7 --draw-every 50 --clock '2025-03-10 20:00:00' --frames " +
            std::to_string(frames) + " --input '" + (dir_ / "taps.jsonl").string() + "' > '" +
            (dir_ / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    nlohmann::json saved() {
        std::ifstream in(dir_ / "save" / "chat.kestel_save");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    double bill_track() {
        for (const nlohmann::json& row : saved().value("plot", nlohmann::json::array()))
            if (row.value("tab", "") == "Vudi_Vuve")
                return row.value("track", 0.0);
        return 0;
    }

    fs::path dir_;
};

TEST_F(CallsRun, TheStorysFirstCallTakenOrDeclinedLetsTheChatGoOn) {
    // The start, Bill's row, then Accept or Decline once the screen rings.
    struct Case {
        const char* button;
        double x;
    };
    for (const Case c : {Case{"Accept", 302}, Case{"Decline", 118}}) {
        const std::string taps = R"({"frame": 100, "event": "tap", "x": 210, "y": 400}
{"frame": 300, "event": "tap", "x": 210, "y": 140}
{"frame": 700, "event": "tap", "x": )" +
                                 std::to_string(c.x) +
                                 R"(, "y": 625}
)";
        ASSERT_EQ(run(bill_at_the_call, taps, 2000), 0) << c.button;
        EXPECT_GT(bill_track(), 345) << c.button << ": the story went past the call";
    }
}

TEST_F(CallsRun, TheAwaitedNumberTypedOnThePadIsCalledAndTheStoryTakesItsNextTopic) {
    const std::string save =
        R"({"current_player":2,"need_to_call_number":"103094","need_to_call_next_topic":["Vudi_Vuve",862],)"
        R"("plot":[{"tab":"Vudi_Vuve","track":343,"last_message_time":45726.8,"messages":[341,342,343]}]})";
    // The calls tab, 1 0 3 0 9 4 and the call button.
    std::string taps = R"({"frame": 100, "event": "tap", "x": 210, "y": 400}
{"frame": 300, "event": "tap", "x": 126, "y": 716}
)";
    const int keys[][2] = {{112, 228}, {210, 523}, {308, 228}, {210, 523},
                           {308, 425}, {112, 326}, {210, 622}};
    int frame = 320;
    for (const auto& k : keys) {
        taps += R"({"frame": )" + std::to_string(frame) + R"(, "event": "tap", "x": )" +
                std::to_string(k[0]) + R"(, "y": )" + std::to_string(k[1]) + "}\n";
        frame += 10;
    }
    // Before the connection the number is still awaited.
    ASSERT_EQ(run(save, taps, 700), 0);
    EXPECT_EQ(saved().value("need_to_call_number", ""), "103094");
    // Connected, recorded, hung up and faded: the call counts, and the next topic is on its way.
    ASSERT_EQ(run(save, taps, 1800), 0);
    const std::string after = saved().value("need_to_call_number", "");
    EXPECT_TRUE(after == "wait" || after == "noone") << after;
    EXPECT_EQ(saved()["need_to_call_next_topic"], nlohmann::json::parse(R"(["", -4])"));
}

}  // namespace
