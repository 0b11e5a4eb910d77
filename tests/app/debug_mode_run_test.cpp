// tolvane-run's --debug-mode: debug mode comes on at the frame asked (the game's own start switches it
// off), as the dial pad's service code would turn it on, so that a headless run reaches the developer's
// overlays; the debug log shows it.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_run_fixture.h"

namespace {

class DebugModeRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        // A save past the disclaimer, then level 1.1 started and its start pop-up's Start tapped.
        write("disclaimer.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
        write("start.jsonl", "{\"frame\": 380, \"event\": \"tap\", \"x\": 210, \"y\": 541}\n");
        ASSERT_EQ(run("--frames 300 --input '" + at("disclaimer.jsonl").string() + "'"), 0);
    }
    int play(const std::string& arguments) {
        return run("--frames 600 --draw-every 600 --seed 7 --clock '2026-06-01 12:00:00' --level 1.1 --input '" +
                   at("start.jsonl").string() + "' " + arguments);
    }
};

TEST_F(DebugModeRun, TheDebugLogWritesOnlyFromTheFrameAsked) {
    ASSERT_EQ(play(""), 0);
    EXPECT_EQ(log().find("game started"), std::string::npos) << log();
    // The board's start (after the Start tap) comes after frame 340 and writes its debug line.
    ASSERT_EQ(play("--debug-mode 340"), 0);
    EXPECT_NE(log().find("game started::1.1"), std::string::npos) << log();
    for (const char* frame : {"-1", "soon", ""})
        EXPECT_NE(play(std::string("--debug-mode ") + frame), 0) << frame;
}

}  // namespace
