#include "app/game_host.h"

#include <gtest/gtest.h>

#include "core/clock/time_controller.h"
#include "core/file_store.h"
#include "puzzle/sprite_settings.h"
#include "support/gl_test.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// The host gives the clock the game's world: a level is played while the puzzle's board exists.
TEST(GameHost, TheClockLearnsFromThePuzzleWhetherALevelIsPlayed) {
    GameHost host({.headless = true});
    if (!host.ok())
        TOLVANE_GL_CONTEXT_MISSING(host.error());
    EXPECT_FALSE(time_controller_world().is_in_mini_game());
    engine::Instance* board = host.runtime().create<o_dots_core>(0, 0, 0);
    EXPECT_TRUE(time_controller_world().is_in_mini_game());
    host.runtime().destroy(board);
    EXPECT_FALSE(time_controller_world().is_in_mini_game());
}

class GameHostSaves : public SaveDirTest {};

// The game's saves are held in a frame and written at its end; a suspend, after which the game may be
// ended without a word, puts what is held on disk at once.
TEST_F(GameHostSaves, ASuspendWritesTheHeldSavesAtOnce) {
    GameHost host({.headless = true});
    if (!host.ok())
        TOLVANE_GL_CONTEXT_MISSING(host.error());
    host.start_game();
    file_set_value("suspend_probe", "k", 5);
    EXPECT_FALSE(exists("suspend_probe"));
    host.runtime().set_suspended(true);
    EXPECT_EQ(contents("suspend_probe"), R"({"k":5})");
    host.runtime().set_suspended(false);
}

}  // namespace
}  // namespace tolvane
