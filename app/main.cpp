// The game: opens the portrait window and runs the frame loop at 60 frames a second until the window
// closes. A "kestel:" link among the arguments (as the desktop's link handler passes it) goes to the
// game once its story runs.
#include <cstdio>
#include <string>

#include "app/game_host.h"
#include "services/deeplinks.h"

int main(int argc, char** argv) {
    const std::string link = tolvane::deeplink_from_arguments(argc, argv);
    tolvane::GameHost host({});
    if (!host.ok()) {
        std::fprintf(stderr, "tolvane: %s\n", host.error().c_str());
        return 1;
    }
    host.start_game();
    if (!link.empty())
        tolvane::deeplink_post(link);
    host.runtime().run_realtime();
    return 0;
}
