// tolvane-run: plays the game headless for a number of frames.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/runtime/runtime.h"

int main(int argc, char** argv) {
    long long frames = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--frames") frames = std::atoll(argv[i + 1]);
    tolvane::engine::Runtime runtime;
    runtime.run_frames(frames);
    std::printf("tolvane-run: %lld frames\n", frames);
    return 0;
}
