// tolvane-run's --draw-every: frames between the drawn ones still step, and a screenshot's frame is
// drawn whatever the period, so the picture is the one a run drawing every frame takes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

class DrawEveryRun : public tolvane::test::HeadlessRunTest {
  protected:
    // Runs 140 frames from an empty save folder of its own, with a tap at frame 100 that passes the
    // disclaimer and starts its fade; returns the exit status.
    int run(const std::string& name, const std::string& arguments) {
        fs::create_directories(at(name));
        write("tap.jsonl", "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n");
        return HeadlessRunTest::run("--offline --seed 7 --clock '2025-03-10 20:00:00' --frames 140 --input '" +
                                        at("tap.jsonl").string() + "' " + arguments,
                                    name, name + ".log");
    }
    std::string shot(const std::string& name, int frame) {
        return " --screenshot " + std::to_string(frame) + ":'" + at(name).string() + "'";
    }
    std::string bytes(const std::string& name) { return tolvane::test::file_text(at(name)); }
};

TEST_F(DrawEveryRun, AScreenshotFrameIsDrawnAsInARunThatDrawsEveryFrame) {
    // Frame 130 is mid-fade and no multiple of the period; 100, the last drawn before it, is not faded.
    ASSERT_EQ(run("every", shot("every_100.png", 100) + shot("every_130.png", 130)), 0);
    ASSERT_EQ(run("sparse", "--draw-every 50" + shot("sparse_130.png", 130)), 0);
    const std::string faded = bytes("every_130.png");
    ASSERT_FALSE(faded.empty());
    ASSERT_FALSE(faded == bytes("every_100.png")) << "the fade does not show by frame 130";
    EXPECT_TRUE(faded == bytes("sparse_130.png")) << "the sparse run's picture differs";
}

TEST_F(DrawEveryRun, APeriodBelowOneOrNotANumberIsRefused) {
    for (const char* period : {"0", "-3", "two"})
        EXPECT_NE(run("bad", std::string("--draw-every ") + period), 0) << period;
}

}  // namespace
