// Vibration in the real game, run headless in debug mode (whose log shows every vibration asked): a tap
// on the tab bar vibrates 10 ms on an iPhone with vibration on, and nothing with it off, on Android (the
// tab's tap is an iPhone's only) or without the tap.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run_fixture.h"

namespace tolvane::test {
namespace {

class VibrationRun : public HeadlessRunTest {};

TEST_F(VibrationRun, ATabBarTapVibratesTenMillisecondsOnAnIphoneWithVibrationOn) {
    // Bill's chat under way: past the disclaimer the phone shows its tab bar; the calls tab tapped.
    struct Case {
        const char* os;
        int vibration;
        bool tap;
        const char* line;  // the debug log's vibration line, or "" for none
    };
    const Case cases[] = {
        {"ios", 1, true, "vibration::10.000000::"},
        {"ios", 1, false, ""},
        {"ios", 0, true, "vibration off::10.000000::"},
        {"android", 1, true, "no vibration on this platform::10.000000::"},
    };
    for (const Case& c : cases) {
        const std::string label =
            std::string(c.os) + " vibration " + std::to_string(c.vibration) + (c.tap ? " tap" : " no tap");
        std::filesystem::remove_all(at("save"));
        write("save/chat.kestel_save",
              R"({"current_player":2,"plot":[{"tab":"Vudi_Vuve","track":343,"last_message_time":45726.8,)"
              R"("messages":[341,342,343]}]})");
        write("save/settings", "{\"language\":0,\"vibration\":" + std::to_string(c.vibration) + "}");
        write("taps.jsonl",
              std::string("{\"frame\": 100, \"event\": \"tap\", \"x\": 210, \"y\": 400}\n") +
                  (c.tap ? "{\"frame\": 300, \"event\": \"tap\", \"x\": 126, \"y\": 716}\n" : ""));
        os_ = c.os;
        ASSERT_EQ(run("--frames 400 --draw-every 400 --seed 7 --clock '2025-03-10 20:00:00' --debug-mode 200 "
                      "--input '" +
                      at("taps.jsonl").string() + "'"),
                  0)
            << label;
        const std::string text = log();
        // Each vibration asked writes one line, saying why not when it does not vibrate.
        if (*c.line) {
            EXPECT_NE(text.find(c.line), std::string::npos) << label << "\n" << text;
            EXPECT_EQ(text.find(c.line), text.rfind(c.line)) << label << ": one vibration";
        }
        if (std::string(c.line) != "vibration::10.000000::") {
            EXPECT_EQ(text.find("-> vibration::"), std::string::npos) << label << "\n" << text;
        }
    }
}

}  // namespace
}  // namespace tolvane::test
