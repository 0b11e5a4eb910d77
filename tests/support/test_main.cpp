// The main of every test program: the environment a test needs by default (offscreen video, the
// dummy audio driver, the source data folder) unless the caller chose otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
