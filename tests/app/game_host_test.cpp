#include "app/game_host.h"

#include <gtest/gtest.h>

#include "core/clock/time_controller.h"
#include "puzzle/sprite_settings.h"
#include "support/gl_test.h"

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

}  // namespace
}  // namespace tolvane
