// What the pieces do once a hit has landed: the darkening in a bomb blast, the hit reactions' sounds and
// squashes, the gravity box giving back its piece, a key opening a lock, and a pacman's destruction,
// which holds the board's fall until it has gone.
#include <gtest/gtest.h>

#include <string>

#include "core/audio/sound_table.h"
#include "engine/audio/audio.h"
#include "play_test_support.h"
#include "puzzle/gameflow.h"
#include "puzzle/hits.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces/pacman.h"

namespace tolvane {
namespace {

using test::PlayBoardTest;

// These tests put a settled board's pieces into a chosen state by hand (hit points, pending hits,
// blast flags), step a counted number of frames, then read back scales, colours, grid records and
// playing voices. Most go through a pending hit, which a piece takes at its next step. Where a
// removal or a fall matters, the test also sets the gameflow stage to hit, or drives the stage
// event itself, because the hit alone does not run the stages.
class PieceReactionsTest : public PlayBoardTest {
  protected:
    void begin(const std::string& fixture) {
        ASSERT_TRUE(start(fixture));
        ASSERT_GT(settle(), 0);
        rest();
        sound_arr_init();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.step_frame();
    }
    // Takes a row of the sound table, not a sound index; the row is translated first.
    int voices(int row) const { return audio.sound_voices_playing(sound_arr_get_index(row)); }
    o_dots_core& core() { return *dots_core(); }

    // A silent Audio: a voice plays for its length, and no play time passes here.
    engine::Audio audio{engine::AudioOptions{"", 16, true}};
};

TEST_F(PieceReactionsTest, ADotInABombBlastDarkensToBlackKeepingItsHue) {
    begin("play_6x6.save");
    auto* dot = piece_at<o_dots_dot>(0, 0);
    auto* spared = piece_at<o_dots_dot>(2, 0);
    ASSERT_TRUE(dot && spared);
    const int orange = 0xFF8040;
    dot->is_blowing_up_from_bomb = 1;
    spared->is_blowing_up_from_charge_bomb = 1;  // a charge-bomb blast does not darken
    runtime.step_frame();
    EXPECT_EQ(dots_obj_blackout_event_draw(*dot, orange), orange);  // within the 0.1 s wait
    // Eight frames have now run since the flag was set, which is past the wait but short of the
    // full 0.17 s; the four after the colour checks bring it to twelve, past the end.
    frames(7);                                                      // 0.1 s and part of the 0.07 s
    const int mid = dots_obj_blackout_event_draw(*dot, orange);
    // The start colour is 255, 128, 64, so green is half of red and blue a quarter. Scaling all
    // channels alike keeps those ratios, and 1.5 allows for rounding: at half brightness, about
    // 127, 64 and 32.
    const int r = (mid >> 16) & 0xFF, g = (mid >> 8) & 0xFF, b = mid & 0xFF;
    EXPECT_LT(r, 0xFF);
    EXPECT_GT(r, 0);
    EXPECT_NEAR(g, r / 2.0, 1.5);
    EXPECT_NEAR(b, r / 4.0, 1.5);
    frames(4);
    EXPECT_EQ(dots_obj_blackout_event_draw(*dot, orange), 0);
    EXPECT_EQ(dots_obj_blackout_event_draw(*spared, orange), orange);
}

TEST_F(PieceReactionsTest, HitReactionsSoundAtTheirHitPoints) {
    begin("blockers.save");
    struct Case {
        const char* what;
        // Hit points before the hit; the label gives what is left after it. "stone left with 1"
        // starts at 2 and expects row 9, while a stone going from 3 to 2 is silent.
        double hp;
        int row;  // the sound row the hit plays, -1 none
    };
    const Case cases[] = {
        {"stone left with 1", 2, 9}, {"stone left with 2", 3, -1}, {"box left with 1", 2, 3},
        {"box left with 0", 1, -1},  {"chain broken", 1, 8},
        {"bomb block left with 2", 3, 0}, {"bomb block left with 1", 2, -1},
        {"colour block left with 2", 3, 0}, {"colour block left with 0", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No play time passes, so a voice from the previous case would still be counted here.
        audio.sound_stop_all();
        const std::string what = c.what;
        o_dots_piece* piece = nullptr;
        // The start of the label picks the piece to create, and a label matching none of the
        // prefixes makes a chain, so a new kind of piece needs its own branch.
        if (what.rfind("stone", 0) == 0) {
            piece = dots_stone_create(2, 0, c.hp);
        } else if (what.rfind("box", 0) == 0) {
            ObjectRecord held(piece::dot);
            held.c = "r";
            piece = dots_gravity_box_create(0, 0, c.hp, held);
        } else if (what.rfind("bomb block", 0) == 0) {
            piece = dots_bomb_block_create(2, 0, c.hp);
        } else if (what.rfind("colour block", 0) == 0) {
            piece = dots_color_block_create(2, 0, c.hp, "any");
        } else {
            piece = dots_chain_create(2, 0, c.hp);
        }
        piece->hp = c.hp;
        EXPECT_TRUE(dots_obj_hit(piece, 1));
        runtime.step_frame();
        EXPECT_EQ(piece->hp, c.hp - 1);
        // Checks the silent rows too, so a wrong or extra sound fails as well as a missing one. A
        // row of -1 matches none of them and expects silence throughout.
        for (int row : {0, 3, 8, 9})
            EXPECT_EQ(voices(row), row == c.row ? 1 : 0) << "row " << row;
        runtime.destroy(piece);
        runtime.step_frame();
    }
}

TEST_F(PieceReactionsTest, AStoneLeftWithOneHitPointSquashesAndComesBack) {
    begin("play_6x6.save");
    auto* stone = runtime.first<o_dots_stone>();
    ASSERT_TRUE(stone);
    stone->hp = 2;
    dots_obj_hit(stone, 1);
    // The hit leaves 1 hit point. The squash is caught partway, no deeper than 0.9, and 24 frames
    // after the hit the scale must be back at exactly 1.
    frames(4);
    EXPECT_LT(stone->image_yscale, 1);
    EXPECT_GE(stone->image_yscale, 0.9);
    frames(20);
    EXPECT_DOUBLE_EQ(stone->image_yscale, 1);
}

TEST_F(PieceReactionsTest, ABrokenGravityBoxGivesItsCellThePieceItHeld) {
    struct Case {
        const char* how;
        bool charge_blast;
    };
    for (const Case& c :
         {Case{"faded out at the hit stage", false}, Case{"under a charge-bomb blast", true}}) {
        SCOPED_TRACE(c.how);
        begin("settle_6x6.save");
        auto* box = runtime.first<o_dots_gravity_box>();
        ASSERT_TRUE(box);
        const engine::InstanceId box_id = box->id();
        const engine::InstanceId held = box->inner_piece;
        const int X = box->X, Y = box->Y;
        ASSERT_TRUE(runtime.find_as<o_dots_dot>(held));
        EXPECT_FALSE(runtime.find_as<o_dots_dot>(held)->is_active);
        // The blast route calls the stage event directly each frame, and it must answer false as
        // long as the box exists. The cap of 60 frames ends the loop if the box never goes, and
        // the existence check after it then fails.
        if (c.charge_blast) {
            box->is_blowing_up_from_charge_bomb = 1;
            runtime.step_frame();
            for (int frame = 0; frame < 60 && runtime.exists(box_id); ++frame) {
                EXPECT_EQ(dots_gameflow_event_perform(*runtime.find(box_id), 1), Value(false));
                runtime.step_frame();
            }
        } else {
            dots_obj_hit(box, 1);
            core().current_gameflow_stage = gameflow::hit;
            ASSERT_GT(settle(), 0);
        }
        EXPECT_FALSE(runtime.exists(box_id));
        const board_cell& cell = core().grid_of_objects.at(X, Y);
        ASSERT_TRUE(cell.o);
        EXPECT_EQ(cell.o->t, piece::dot);
        // The same instance that sat in the box, not a new dot of its kind; the cell's record no
        // longer nests another one.
        EXPECT_EQ(cell.o->i, held);
        EXPECT_FALSE(cell.o->ob);
        runtime.step_frame();
        const auto* dot = runtime.find_as<o_dots_dot>(held);
        ASSERT_TRUE(dot);
        EXPECT_TRUE(dot->is_active);
        EXPECT_EQ(dot->X, X);
        EXPECT_EQ(dot->Y, Y);
        EXPECT_DOUBLE_EQ(dot->image_xscale, 1);
        EXPECT_DOUBLE_EQ(dot->image_alpha, 1);
        // The next case loads the fixture again, so this board's core goes first.
        runtime.destroy(&core());
        runtime.step_frame();
    }
}

TEST_F(PieceReactionsTest, AKeyThatDiesCountedOpensOneLockWithoutAPendingHit) {
    begin("blockers.save");
    auto* board_lock = runtime.first<o_dots_lock>();
    ASSERT_TRUE(board_lock);
    o_dots_lock* second = dots_lock_create(1, 0);
    o_dots_lock* third = dots_lock_create(2, 0);
    const auto hits = [&] { return board_lock->is_hit + second->is_hit + third->is_hit; };
    // Performs the death event directly without stepping a frame, so the hits set on the locks
    // stay pending from one kill to the next.
    const auto kill = [&](bool counted) {
        o_dots_key* key = dots_key_create(1, 3, "r");
        key->is_destroy_event = counted;
        key->hp = 0;
        runtime.perform_user_event(key->id(), 0);
        runtime.destroy(key);
    };
    kill(false);
    EXPECT_EQ(hits(), 0);  // a quiet death opens nothing
    // With two locks already pending, only the third can be chosen, so the result does not depend
    // on how a lock is picked.
    board_lock->is_hit = 1;
    second->is_hit = 1;
    kill(true);
    EXPECT_EQ(third->is_hit, 1);  // the only lock left to open
    kill(true);
    EXPECT_EQ(hits(), 3);  // every lock waits: nothing more
}

TEST_F(PieceReactionsTest, ADyingPacmanHoldsTheFallUntilItHasGone) {
    begin("play_6x6.save");
    auto* pacman = runtime.first<o_dots_pacman>();
    ASSERT_TRUE(pacman);
    const engine::InstanceId id = pacman->id();
    const int X = pacman->X, Y = pacman->Y;
    // Y grows downwards, so this is the piece that will drop into the pacman's cell.
    const engine::InstanceId above = piece_at(X, Y - 1)->id();
    pacman->hp = 1;
    dots_obj_hit(pacman, 1);
    core().current_gameflow_stage = gameflow::hit;
    runtime.step_frame();
    ASSERT_TRUE(pacman->is_destroyed);
    int frames_alive = 0;
    while (runtime.exists(id) && frames_alive < 120) {
        EXPECT_EQ(runtime.find_as<o_dots_piece>(above)->Y, Y - 1) << "fell on frame " << frames_alive;
        runtime.step_frame();
        ++frames_alive;
    }
    EXPECT_FALSE(runtime.exists(id));
    // Guards the loop above: had the pacman vanished at once, the hold would hardly have been
    // checked.
    EXPECT_GT(frames_alive, 10);
    // Voices do not run out here, so exactly one means the sound started once in the whole
    // destruction.
    EXPECT_EQ(voices(14), 1);
    ASSERT_GT(settle(), 0);
    EXPECT_EQ(runtime.find_as<o_dots_piece>(above)->Y, Y);
}

TEST_F(PieceReactionsTest, TheLabelPulseLeavesAPacmansStepRunning) {
    begin("play_6x6.save");
    auto* pacman = runtime.first<o_dots_pacman>();
    ASSERT_TRUE(pacman);
    dots_pacman_move(*pacman);
    // Taken after the move, when X and Y already name the new cell while the drawn position is
    // still on its way.
    const double target_x = dots_grid_x_in_px(pacman->X);
    const double target_y = dots_grid_y_in_px(pacman->Y);
    runtime.step_frame();
    // The pulse is started one frame into the step, with the pacman as the only collected piece,
    // so both animations overlap.
    core().list_of_collected_dots = {pacman->id()};
    runtime.perform_user_event(pacman->id(), 10);
    EXPECT_DOUBLE_EQ(pacman->tween_pacman_hp_scale_value, 1.5);
    core().list_of_collected_dots.clear();
    frames(40);
    // The step must still end on its target cell, and the pulse must return to 1 without leaving
    // the image scale changed.
    EXPECT_DOUBLE_EQ(pacman->x, target_x);
    EXPECT_DOUBLE_EQ(pacman->y, target_y);
    EXPECT_DOUBLE_EQ(pacman->image_xscale, 1);
    EXPECT_DOUBLE_EQ(pacman->image_yscale, 1);
    EXPECT_DOUBLE_EQ(pacman->tween_pacman_hp_scale_value, 1);
}

}  // namespace
}  // namespace tolvane
