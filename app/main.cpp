// The game: opens the portrait window and runs the frame loop at 60 frames a second until the window
// closes. `--level-editor` opens the level editor instead (developer builds only). A "kestel:" link among
// the arguments (as the desktop's link handler passes it) goes to the game once its story runs.
#include <cstdio>
#include <string>

#include "app/game_host.h"
#include "services/deeplinks.h"

int main(int argc, char** argv) {
    bool level_editor = false;
    std::string link;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level-editor") {
            level_editor = true;
        } else if (const char* const one[] = {argv[0], argv[i]};
                   !tolvane::deeplink_from_arguments(2, one).empty()) {
            link = arg;
        } else {
            std::fprintf(stderr,
                         "tolvane: unknown argument %s\nusage: tolvane [--level-editor] [kestel:LINK]\n",
                         argv[i]);
            return 2;
        }
    }
    tolvane::GameHost host({});
    if (!host.ok()) {
        std::fprintf(stderr, "tolvane: %s\n", host.error().c_str());
        return 1;
    }
    if (level_editor) {
        if (!host.start_level_editor())
            return 2;
    } else {
        host.start_game();
        if (!link.empty())
            tolvane::deeplink_post(link);
    }
    host.runtime().run_realtime();
    return 0;
}
