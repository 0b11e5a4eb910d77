// The game: opens the portrait window and runs the frame loop at 60 frames a second until the window
// closes.
#include <cstdio>

#include "app/game_host.h"

int main() {
    tolvane::GameHost host({});
    if (!host.ok()) {
        std::fprintf(stderr, "tolvane: %s\n", host.error().c_str());
        return 1;
    }
    host.start_game();
    host.runtime().run_realtime();
    return 0;
}
