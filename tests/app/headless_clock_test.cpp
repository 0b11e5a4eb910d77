// A headless run hosts its own time server answering the run's clock, so the story's clock is trusted
// at the date the run pretends, and both advance with the frames.
#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "core/clock/time_controller.h"
#include "core/globals.h"
#include "engine/data/datetime.h"
#include "engine/input/input_script.h"
#include "engine/runtime/clock.h"
#include "support/gl_test.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

class HeadlessClock : public SaveDirTest {
  protected:
    void TearDown() override {
        unsetenv("TOLVANE_TIME_SERVER_URL");
        SaveDirTest::TearDown();
    }
};

TEST_F(HeadlessClock, TheRunsOwnServerMakesThePretendedDateTrusted) {
    const double start = engine::datetime_from_fields(2031, 5, 17, 22, 30, 0);
    HeadlessOptions options;
    options.clock = start;
    HeadlessRun run(options);
    if (!run.ok())
        TOLVANE_GL_CONTEXT_MISSING(run.error());
    ASSERT_EQ(run.time_server_url().rfind("http://127.0.0.1:", 0), 0u) << run.time_server_url();
    // The tap passes the disclaimer; the story's controllers, the network's among them, start then.
    auto tap = engine::InputScript::parse(R"({"frame": 100, "event": "tap", "x": 200, "y": 400})");
    ASSERT_TRUE(tap.ok()) << tap.error;
    engine::InputScriptPlayer player(run.host().runtime(), run.host().input(), std::move(tap.script));
    run.start();
    int frames = 0;
    while (!time_is_correct() && frames < 1200 && run.step())
        ++frames;
    ASSERT_TRUE(time_is_correct()) << "the clock was never trusted in " << frames << " frames; online "
                                   << is_network_connected;
    // The server answers the run's clock: the learnt delta is below the server's one-second grain plus
    // the frames a request was in flight.
    const double device = engine::clock_device_datetime();
    EXPECT_NEAR(engine::datetime_span_seconds(device, time_correct_get()), 0, 2.0);
    EXPECT_NEAR(engine::datetime_span_seconds(start, device), frames / 60.0, 0.05);
}

TEST_F(HeadlessClock, AnOfflineRunHasNoServer) {
    HeadlessOptions options;
    options.offline = true;
    HeadlessRun run(options);
    if (!run.ok())
        TOLVANE_GL_CONTEXT_MISSING(run.error());
    EXPECT_TRUE(run.time_server_url().empty());
}

}  // namespace
}  // namespace tolvane
