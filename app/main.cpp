// The game: opens the portrait window and runs the frame loop at 60 frames a second until the window
// closes. `--level-editor` opens the level editor instead (developer builds only).
#include <cstdio>
#include <string>

#include "app/game_host.h"

int main(int argc, char** argv) {
    bool level_editor = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--level-editor") {
            level_editor = true;
        } else {
            std::fprintf(stderr, "tolvane: unknown argument %s\nusage: tolvane [--level-editor]\n", argv[i]);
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
    }
    host.runtime().run_realtime();
    return 0;
}
