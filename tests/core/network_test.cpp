// Network status: the strict flag follows every poll, the lenient one drops only after a long outage.
#include "engine/platform/network.h"

#include <gtest/gtest.h>

#include "core/network/online_status.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

class NetworkTest : public ::testing::Test {
  protected:
    // Ends the simulation so that the chosen network state does not carry over into later tests.
    void TearDown() override { engine::network_simulate(engine::NetworkSimulation::none); }
    // The network state is set before the controller is created, so the controller already starts
    // under it.
    void start(bool online) {
        engine::network_simulate(online ? engine::NetworkSimulation::online
                                        : engine::NetworkSimulation::offline);
        runtime.create<o_online_status_controller>(0, 0, 0);
    }
    void set_online(bool online) {
        engine::network_simulate(online ? engine::NetworkSimulation::online
                                        : engine::NetworkSimulation::offline);
    }
    engine::Runtime runtime;
};

TEST_F(NetworkTest, StartingOfflineAllFlagsAreOffAndTheFirstPollComesTenSecondsLater) {
    start(false);
    EXPECT_FALSE(is_network_connected);
    EXPECT_FALSE(is_online_strict);
    EXPECT_FALSE(is_online);
    set_online(true);
    // Stops one frame short of the first poll: the network is back, but the flag must not change
    // until the poll itself runs in the next frame.
    runtime.run_frames(online_status_first_poll_frames - 1);
    EXPECT_FALSE(is_online_strict);
    runtime.run_frames(1);
    EXPECT_TRUE(is_online_strict);
    EXPECT_TRUE(is_network_connected);
    EXPECT_TRUE(is_device_online());
}

TEST_F(NetworkTest, AShortLossNeverDropsTheLenientFlag) {
    start(true);
    runtime.run_frames(online_status_first_poll_frames);
    set_online(false);
    runtime.run_frames(online_status_poll_frames);  // a poll sees the loss
    EXPECT_FALSE(is_device_online_strict());
    EXPECT_TRUE(is_device_online());
    runtime.run_frames(1000);
    set_online(true);
    runtime.run_frames(online_status_poll_frames);
    EXPECT_TRUE(is_device_online_strict());
    // Runs a full drop delay after the recovery. A countdown left over from the loss would expire
    // within it and clear the lenient flag, so this shows that a successful poll cancels it.
    runtime.run_frames(online_status_drop_frames);
    EXPECT_TRUE(is_device_online());
}

TEST_F(NetworkTest, ALastingLossDropsTheLenientFlagAtTheDropDelayAfterTheFirstFailingPoll) {
    start(true);
    runtime.run_frames(online_status_first_poll_frames);  // first poll, online
    set_online(false);
    runtime.run_frames(online_status_poll_frames);  // first failing poll
    EXPECT_FALSE(is_online_strict);
    // The countdown starts at the failing poll above. Ten frames before its end the lenient flag
    // still holds, and ten frames later it is off.
    runtime.run_frames(online_status_drop_frames - 10);
    EXPECT_TRUE(is_network_connected);  // later failing polls do not restart the countdown
    runtime.run_frames(10);
    EXPECT_FALSE(is_network_connected);

    set_online(true);
    // Asks for a poll ahead of the regular interval; that one successful poll brings both flags
    // back at once.
    online_status_poll_soon();
    runtime.run_frames(online_status_early_poll_frames);
    EXPECT_TRUE(is_network_connected);
    EXPECT_TRUE(is_online_strict);
}

}  // namespace
}  // namespace tolvane
