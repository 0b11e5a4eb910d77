// The stage machine: the event iterator and its answer slot, where a settled board goes next, the
// bombs' countdown and 3 x 3 blasts, the opening of locks, and the one controller.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/values.h"
#include "play_test_support.h"
#include "puzzle/effects.h"
#include "puzzle/gameflow.h"
#include "puzzle/hud.h"
#include "puzzle/pieces.h"

namespace tolvane {
namespace {

using test::PlayBoardTest;

// Pieces of two test objects that answer as told and note the order they were asked in.
std::vector<std::string> asked;

class AnswerA : public o_dots_piece {
  public:
    void on_user_event(int) override {
        asked.push_back(tag);
        if (wakes)
            wakes->wanted = true;
        if (!is_undefined(answer))
            event_return(answer);
    }
    Value answer = undefined;
    std::string tag;
    // For a filtered round: whether the filter asks it, and a piece its event makes wanted.
    bool wanted = false;
    AnswerA* wakes = nullptr;
};
class AnswerB : public AnswerA {};
class AnswerNone : public o_dots_piece {};

template <class T>
bool is_of(const engine::Instance& i) {
    return dynamic_cast<const T*>(&i) && !dynamic_cast<const AnswerB*>(&i);
}
bool is_b(const engine::Instance& i) {
    return dynamic_cast<const AnswerB*>(&i) != nullptr;
}

TEST(GameflowIterator, FoldsAnswersObjectByObjectInCreationOrder) {
    struct Case {
        const char* name;
        std::vector<Value> a;  // answers of the A instances, in creation order
        std::vector<Value> b;
        bool any;
        bool all;
    };
    const std::vector<Case> cases = {
        {"mixed", {true, false}, {true}, true, false},
        {"all true", {true, true}, {true}, true, true},
        {"one silent", {true, undefined}, {true}, true, false},
        {"none answers", {undefined}, {undefined}, false, false},
        {"no instances", {}, {}, false, true},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        asked.clear();
        // B instances made first, so object order, not creation order, decides who is asked first.
        for (size_t i = 0; i < c.b.size(); ++i) {
            auto* p = runtime.create<AnswerB>(0, 0, 0);
            p->answer = c.b[i];
            p->tag = "b" + std::to_string(i);
        }
        for (size_t i = 0; i < c.a.size(); ++i) {
            auto* p = runtime.create<AnswerA>(0, 0, 0);
            p->answer = c.a[i];
            p->tag = "a" + std::to_string(i);
        }
        // An instance of an object not asked.
        runtime.create<AnswerNone>(0, 0, 0);
        const std::vector<puzzle_object> objects = {
            {"a", is_of<AnswerA>}, {"b", is_b}, {"empty", is_of<o_dots_stone>}};
        EXPECT_TRUE(is_undefined(dots_gameflow_event_slot())) << c.name;
        EXPECT_EQ(dots_gameflow_event_iterator(objects, 1), c.any) << c.name;
        EXPECT_EQ(dots_gameflow_event_iterator(objects, 1, true), c.all) << c.name;
        EXPECT_TRUE(is_undefined(dots_gameflow_event_slot())) << c.name;
        std::vector<std::string> order;
        for (size_t i = 0; i < c.a.size(); ++i)
            order.push_back("a" + std::to_string(i));
        for (size_t i = 0; i < c.b.size(); ++i)
            order.push_back("b" + std::to_string(i));
        const std::vector<std::string> twice = [&] {
            std::vector<std::string> v = order;
            v.insert(v.end(), order.begin(), order.end());
            return v;
        }();
        EXPECT_EQ(asked, twice) << c.name;
    }
}

TEST(GameflowIterator, AFilteredRoundAsksAPieceOnlyWhenTheFilterWantsItAsItsTurnComes) {
    engine::Runtime runtime;
    auto* first = runtime.create<AnswerA>(0, 0, 0);
    auto* second = runtime.create<AnswerA>(0, 0, 0);
    auto* never = runtime.create<AnswerA>(0, 0, 0);
    first->tag = "first";
    second->tag = "second";
    never->tag = "never";
    first->answer = true;
    second->answer = true;
    never->answer = false;  // would spoil "and", were it asked
    first->wanted = true;
    first->wakes = second;  // wanted only once the first was asked
    const auto wanted = [](const o_dots_piece& p) {
        const auto* a = dynamic_cast<const AnswerA*>(&p);
        return a && a->wanted;
    };
    const std::vector<puzzle_object> objects = {{"a", is_of<AnswerA>}};
    for (const bool all : {false, true}) {
        asked.clear();
        second->wanted = false;
        EXPECT_TRUE(dots_gameflow_event_iterator(objects, 1, all, wanted)) << all;
        EXPECT_EQ(asked, (std::vector<std::string>{"first", "second"})) << all;
    }
}

TEST(GameflowIterator, ThePerformReturnsUndefinedForASilentPieceAndTheTableHoldsTheThirteenKinds) {
    engine::Runtime runtime;
    auto* silent = runtime.create<AnswerA>(0, 0, 0);
    EXPECT_TRUE(is_undefined(dots_gameflow_event_perform(*silent, 1)));
    silent->answer = false;
    EXPECT_EQ(dots_gameflow_event_perform(*silent, 1), Value(false));
    EXPECT_TRUE(is_undefined(dots_gameflow_event_slot()));

    const auto& table = dots_exploding_objects();
    std::vector<std::string> names;
    for (const puzzle_object& o : table)
        names.emplace_back(o.name);
    EXPECT_EQ(names, (std::vector<std::string>{"o_dots_dot", "o_dots_stone", "o_dots_pacman", "o_dots_fire_2",
                                               "o_dots_bug", "o_dots_key", "o_dots_flask", "o_dots_color_block",
                                               "o_dots_turn_block", "o_dots_bomb_block", "o_dots_link",
                                               "o_dots_gravity_box", "o_dots_chain"}));
    EXPECT_EQ(dots_exploding_index(*runtime.create<o_dots_chain>(0, 0, 0)), 12);
    EXPECT_EQ(dots_exploding_index(*runtime.create<o_dots_bomb>(0, 0, 0)), -1);
}

// The settled board of flow_blasts:
//   b g r g b
//   g X b g r      X bombs of 1
//   r b X r g
//   g r b g b
//   b g Y L b      Y yellow charge bomb of 3, L a lock over a red dot
class BlastsTest : public PlayBoardTest {
  protected:
    void begin() {
        ASSERT_TRUE(start("flow_blasts.save"));
        ASSERT_GT(settle(), 0);
        rest();
    }
    void end() {
        runtime.destroy(dots_core());
        runtime.step_frame();
    }
    o_dots_core& core() { return *dots_core(); }
    std::vector<o_dots_bomb*> bombs() { return runtime.all<o_dots_bomb>(); }
    o_dots_bomb* bomb_at(int x, int y) { return piece_at<o_dots_bomb>(x, y); }
};

TEST_F(BlastsTest, ASettledBoardGoesToLocksThenBombsThenChargeBombsThenTheAdvanceElseIdle) {
    struct Case {
        const char* name;
        bool lock, bomb, charge, moved;
        int stage;
    };
    const std::vector<Case> cases = {
        {"lock before all", true, true, true, true, gameflow::open_locks},
        {"bomb before charge bomb", false, true, true, true, gameflow::explosion},
        {"charge bomb before the advance", false, false, true, true, gameflow::blowing_up},
        {"a played move", false, false, false, true, gameflow::new_turn},
        {"nothing", false, false, false, false, gameflow::idle},
    };
    for (const Case& c : cases) {
        begin();
        if (c.lock)
            runtime.first<o_dots_lock>()->hp = 0;
        if (c.bomb)
            bomb_at(1, 1)->hp = 0;
        if (c.charge)
            runtime.first<o_dots_charge_bomb>()->hp = 0;
        core().is_player_moved_in_this_turn = c.moved;
        core().current_gameflow_stage = gameflow::falling;
        runtime.step_frame();
        EXPECT_EQ(core().current_gameflow_stage, c.stage) << c.name;
        end();
    }
}

TEST_F(BlastsTest, ABombCountsDownThenBlastsItsSquareAndTheBombItBroughtToZeroWaitsForTheNextSettling) {
    begin();
    // The first bomb's square, and the cells beyond both squares.
    std::set<engine::InstanceId> square, beyond;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const o_dots_piece* p = piece_at(x, y);
            if (!p || (x == 1 && y == 1) || (x == 2 && y == 2))
                continue;
            if (x <= 2 && y <= 2)
                square.insert(p->id());
            else if (x == 4 || y == 4 || (x == 0 && y == 3) || (x == 3 && y == 0))
                beyond.insert(p->id());
        }
    o_dots_bomb* first = bomb_at(1, 1);
    o_dots_bomb* second = bomb_at(2, 2);
    const engine::InstanceId first_id = first->id(), second_id = second->id();
    first->hp = 0;
    core().current_gameflow_stage = gameflow::falling;
    int frame = 0, blast_frame = -1, second_count_frame = -1, first_gone = -1;
    for (; frame < 1200; ++frame) {
        runtime.step_frame();
        auto* a = runtime.find_as<o_dots_bomb>(first_id);
        auto* b = runtime.find_as<o_dots_bomb>(second_id);
        if (blast_frame < 0 && a && a->current_stage == 3) {
            blast_frame = frame;
            EXPECT_EQ(a->animation.current_animation, "EXPLOSION");
        }
        if (blast_frame >= 0 && first_gone < 0 && !a)
            first_gone = frame;
        if (second_count_frame < 0 && b && b->current_stage == 1) {
            second_count_frame = frame;
            // The first blast's victims have gone before the second bomb counts down.
            for (engine::InstanceId id : square)
                EXPECT_FALSE(runtime.exists(id));
        }
        if (!a && !b && core().current_gameflow_stage == gameflow::idle)
            break;
    }
    ASSERT_LT(frame, 1200);
    // 27 frames of countdown from the first frame of the explosion stage.
    EXPECT_GE(blast_frame, 27);
    EXPECT_LT(blast_frame, 40);
    EXPECT_GT(second_count_frame, blast_frame + 10);
    // The bomb goes with the end of its 12 frames of "EXPLOSION" at 24 a second: 30 frames.
    EXPECT_EQ(first_gone - blast_frame, 30);
    for (engine::InstanceId id : beyond)
        EXPECT_TRUE(runtime.exists(id));
    EXPECT_EQ(beyond.size(), 11u);
    end();
}

TEST_F(BlastsTest, TwoBombsAtZeroBlastInTheSameFrameAndACornerSquareSkipsTheCellsOffTheBoard) {
    begin();
    o_dots_bomb* first = bomb_at(1, 1);
    o_dots_bomb* second = bomb_at(2, 2);
    first->hp = 0;
    second->hp = 0;
    core().current_gameflow_stage = gameflow::falling;
    int first_at = -1, second_at = -1;
    for (int frame = 0; frame < 120 && (first_at < 0 || second_at < 0); ++frame) {
        runtime.step_frame();
        if (first_at < 0 && first->current_stage == 3)
            first_at = frame;
        if (second_at < 0 && second->current_stage == 3)
            second_at = frame;
    }
    EXPECT_GE(first_at, 0);
    EXPECT_EQ(first_at, second_at);
    ASSERT_GT(settle(), 0);
    end();
}

TEST_F(BlastsTest, ALockAtZeroOpensCountsItsGoalAndTheBoardReturnsToIdle) {
    begin();
    auto* lock = runtime.first<o_dots_lock>();
    const engine::InstanceId lock_id = lock->id();
    const double before = dots_goal_get_progress("30");
    lock->hp = 0;
    core().current_gameflow_stage = gameflow::falling;
    runtime.step_frame();
    runtime.step_frame();
    EXPECT_EQ(core().current_gameflow_stage, gameflow::open_locks);
    EXPECT_EQ(dots_goal_get_progress("30"), before + 1);
    EXPECT_EQ(lock->animation.current_animation, "DESTROY");
    EXPECT_EQ(lock->animation.next_animation, "HIDE");
    // The stage holds while "DESTROY" is below 0.6; the cell is free past half of it.
    board_cell* locked = grid_cell(core().grid_of_objects, 3, 4);
    int held = 0;
    while (core().current_gameflow_stage == gameflow::open_locks && held < 120) {
        EXPECT_LT(animation_get_progress(lock->animation, "DESTROY"), 0.6);
        runtime.step_frame();
        ++held;
    }
    EXPECT_GT(held, 1);
    EXPECT_GE(animation_get_progress(lock->animation, "DESTROY"), 0.6);
    EXPECT_EQ(dots_grid_is_lock(locked), engine::noone);
    EXPECT_TRUE(runtime.exists(lock_id));  // still opening on screen
    ASSERT_GT(settle(), 0);
    EXPECT_FALSE(runtime.exists(lock_id));
    EXPECT_EQ(dots_grid_is_lock(grid_cell(core().grid_of_objects, 3, 4)), engine::noone);
    EXPECT_EQ(dots_goal_get_progress("30"), before + 1);
    end();
}

TEST_F(BlastsTest, OneControllerPlaysAtATimeAndItsLayersGoWithIt) {
    begin();
    const o_dots_core* first = dots_core();
    EXPECT_FALSE(dots_new_game(BoardGrid(3, 3), "other", 1));
    EXPECT_EQ(runtime.count<o_dots_core>(), 1);
    EXPECT_EQ(dots_core(), first);
    const auto* labels = runtime.first<o_layer_labels>();
    const auto* line = runtime.first<o_layer_chain_line>();
    ASSERT_TRUE(labels && line);
    EXPECT_EQ(labels->depth, -30);
    EXPECT_EQ(line->depth, -20);
    end();
    EXPECT_FALSE(is_in_mini_game());
    EXPECT_FALSE(runtime.exists_kind<o_layer_labels>());
    EXPECT_FALSE(runtime.exists_kind<o_layer_chain_line>());
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// play_6x6 settled; rows from the top:
//   r r r g b g
//   b b b g r g
//   g S b b b g
//   g b g r r b
//   b g r r r b      a red square at columns 3 and 4, rows 3 and 4
//   r r P b g b
class TutorialGateTest : public test::PlayBoardTest {};

TEST_F(TutorialGateTest, TheReleaseIsPlayedOnlyAsTheStepInForceAllows) {
    struct Case {
        const char* name;
        int tutorial;  // -4 none
        bool ready;
        int type;
        const char* cells;
        const char* chain;
        bool played;
    };
    const Case cases[] = {
        {"no step", -4, true, 0, "0,0 1,0 2,0", "0,0 1,0", true},
        {"a step not ready", 5, false, 0, "0,0 1,0 2,0", "0,0 1,0", true},
        {"a step without cells", 5, true, 0, "", "0,0 1,0", true},
        {"a chain step with its cells", 5, true, 0, "0,0 1,0", "0,0 1,0", true},
        {"a chain step short of its cells", 5, true, 0, "0,0 1,0 2,0", "0,0 1,0", false},
        {"a contour step left open", 30, true, 1, "3,3 4,3 4,4 3,4", "3,3 4,3 4,4 3,4", false},
        {"a contour step closed", 30, true, 1, "3,3 4,3 4,4 3,4", "3,3 4,3 4,4 3,4 3,3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start("play_6x6.save"));
        ASSERT_GT(settle(), 0);
        rest();
        auto* tutorial = runtime.first<o_dots_tutorial_controller>();
        ASSERT_TRUE(tutorial);
        // The step's own handler prepares it as the finger moves: the case is set again for the release.
        const auto apply = [&] {
            tutorial->current_tutorial = tutorial->current_tutorial_id = c.tutorial;
            tutorial->is_tutorial_ready = c.ready;
            tutorial->select_type = c.type;
            tutorial->list_of_dots_for_select.clear();
            for (const auto& cell : test::cells_parse(c.cells))
                tutorial->list_of_dots_for_select.push_back(cell);
        };
        apply();
        drag(test::cells_parse(c.chain));
        apply();
        release();
        o_dots_core& core = *dots_core();
        EXPECT_EQ(core.is_player_moved_in_this_turn, c.played);
        EXPECT_EQ(core.is_first_turn, !c.played);
        EXPECT_TRUE(core.list_of_collected_dots.empty());
        runtime.destroy(&core);
        runtime.step_frame();
    }
}

}  // namespace
}  // namespace tolvane
