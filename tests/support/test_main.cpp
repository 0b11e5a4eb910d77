// The main of every test program: the environment a test needs by default (offscreen video, the
// dummy audio driver, the source data folder) unless the caller chose otherwise, and the screens'
// answers to the story engine, since the tests drive the story with the real screens. A test that
// stands a fake in for one of them restores these answers when the fake goes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/wiring.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    const tolvane::StoryWiring story;
    return RUN_ALL_TESTS();
}
