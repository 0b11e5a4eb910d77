// The story engine's fixture plot with the game's own sounds, a view the size of the port and taps: the
// fixture of the phone's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "narrative/story_engine_harness.h"
#include "phone/calls.h"
#include "services/services_globals.h"

namespace tolvane::testing {

inline engine::AudioOptions game_sounds() {
    engine::AudioOptions options;
    options.silent = true;
    options.data_dir = TOLVANE_TEST_FIXTURES_DIR "/../../data";
    return options;
}

// The story engine's fixture plot with the game's own sounds, a view the size of the port, and taps.
class CallScreenTest : public StoryEngineTest {
  protected:
    void begin(const std::string& tab = "Sara_Richard", double track = 1) {
        if (rt)
            end();
        put_chat(tab, track);
        start();
        audio.attach(*rt);
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->port = {view_w, view_h};
        vibration_custom_requests.clear();
    }
    void TearDown() override {
        end();
        StoryEngineTest::TearDown();
    }
    // The run ends; the sounds stop following its frames first.
    void end() {
        audio.detach();
        stop();
    }
    void press(double x, double y) {
        input->press(x, y);
        step();
    }
    void release(double x, double y) {
        input->release(x, y);
        step();
    }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void tap(const PhoneRect& r) {
        ASSERT_GT(r.w, 0) << "no control to tap";
        tap(r.x + r.w / 2, r.y + r.h / 2);
    }
    o_ui_incoming_call* ringing() { return rt->first<o_ui_incoming_call>(); }
    o_ui_outcoming_call* calling() { return rt->first<o_ui_outcoming_call>(); }
    bool no_call_screen() { return !ringing() && !calling(); }

    engine::Audio audio{game_sounds()};
};

}  // namespace tolvane::testing
