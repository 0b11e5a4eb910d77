// The game: opens the portrait window and runs the frame loop until the window closes.
#include <cstdio>

#include "engine/runtime/runtime.h"

int main() {
    tolvane::engine::Runtime runtime;
    std::printf("tolvane: the window comes with the drawing layer\n");
    runtime.run_frames(1);
    return 0;
}
