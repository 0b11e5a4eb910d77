// Which kinds take a hit from which source: every hit-taking kind, and the kinds that take none, put
// into the centre of one board and reached by each source the board has, one fresh board a case.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "play_test_support.h"
#include "puzzle/boosters.h"
#include "puzzle/level_prepare.h"

namespace tolvane {
namespace {

using test::Cells;
using test::PlayBoardTest;

// Where the hit comes from.
enum Source { marked, beside, bomb_blast, charge_blast, shot, colour_hit, square, enclosed, source_count };
constexpr const char* source_names[source_count] = {"on a marked cell", "next to a marked cell", "bomb blast",
                                                    "charge-bomb blast", "shot",  "colour hit",
                                                    "a red square elsewhere", "enclosed by a red square"};

ObjectRecord record(int type, std::optional<double> h = {}, std::optional<std::string> c = {}) {
    ObjectRecord r(type);
    r.h = h;
    r.c = std::move(c);
    return r;
}

ObjectRecord twin_block(std::string colour, std::string colour_2) {
    ObjectRecord r(piece::twin_block);
    r.c = std::move(colour);
    r.c2 = std::move(colour_2);
    return r;
}

ObjectRecord red_dot() {
    return record(piece::dot, {}, "r");
}

struct Kind {
    const char* name;
    // Puts the piece under test into the centre cell of the level.
    std::function<void(board_cell&)> put;
    // The overlay whose piece is watched, or 0 for the cell's object.
    int overlay = 0;
    // Y where the source hits it, by Source.
    const char* hits;
};

// hit_table_5x5.save, settled (rows from the top; T the piece under test):
//   r r r r r
//   r r r g r
//   r r T g r
//   r r r r r
//   r r r r r
class HitTableTest : public PlayBoardTest {
  protected:
    o_dots_core& core() { return *dots_core(); }
    board_cell& cell(int x, int y) { return core().grid_of_objects.at(x, y); }

    // Replaces the object in (x, y) with a piece of `r`, standing in its cell.
    void put(int x, int y, ObjectRecord r) {
        board_cell& c = cell(x, y);
        if (c.o)
            if (auto* old = runtime.find_as<o_dots_piece>(c.o->i))
                runtime.destroy(old);
        c.o = std::move(r);
        dots_level_create_obj(*c.o, x, y, false, true);
    }
    // The chain is played; the turn does not advance, so only the hits of the move itself are seen.
    void play_move(const Cells& cells) {
        drag(cells);
        release();
        core().is_player_moved_in_this_turn = false;
    }

    void send(Source source) {
        switch (source) {
            case marked:
                play_move({{2, 1}, {2, 2}, {2, 3}});
                break;
            case beside:
                play_move({{1, 1}, {1, 2}, {1, 3}});
                break;
            case bomb_blast:
                put(3, 3, record(piece::bomb, 1));
                runtime.find_as<o_dots_piece>(cell(3, 3).o->i)->hp = 0;
                core().current_gameflow_stage = gameflow::falling;
                break;
            case charge_blast:
                put(2, 4, record(piece::charge_bomb, 3, "r"));
                runtime.find_as<o_dots_piece>(cell(2, 4).o->i)->hp = 0;
                core().current_gameflow_stage = gameflow::falling;
                break;
            case shot:
                core().selected_booster = 1;
                dots_booster_fire(core(), 2, 2);
                break;
            case colour_hit:
                core().selected_booster = 2;
                ASSERT_TRUE(dots_booster_fire(core(), 0, 0));
                break;
            case square:
                // No red beside the centre, so what the square reaches there it reaches from afar.
                for (auto [x, y] : Cells{{1, 2}, {2, 1}, {2, 3}})
                    put(x, y, record(piece::dot, {}, "g"));
                play_move({{3, 3}, {4, 3}, {4, 4}, {3, 4}, {3, 3}});
                break;
            case enclosed: {
                // The ring is the board's edge; stones fill the rest of its inside, so nothing beside
                // the centre dies or turns into a bomb.
                for (int x = 1; x <= 3; ++x)
                    for (int y = 1; y <= 3; ++y)
                        if (x != 2 || y != 2)
                            put(x, y, record(piece::stone, 2));
                Cells ring;
                for (int x = 0; x < 4; ++x)
                    ring.emplace_back(x, 0);
                for (int y = 0; y < 4; ++y)
                    ring.emplace_back(4, y);
                for (int x = 4; x > 0; --x)
                    ring.emplace_back(x, 4);
                for (int y = 4; y >= 0; --y)
                    ring.emplace_back(0, y);
                play_move(ring);
                break;
            }
            case source_count:
                break;
        }
    }

    // What a hit changes on the watched piece: its hit points, a twin block's halves, a link's charge, a
    // gate's state.
    static double state(const o_dots_piece& p) {
        if (const auto* twin = dynamic_cast<const o_dots_twin_block*>(&p))
            return twin->hp_1 + twin->hp_2;
        if (const auto* link = dynamic_cast<const o_dots_link*>(&p))
            return -link->progress;
        if (const auto* gate = dynamic_cast<const o_dots_gate*>(&p))
            return gate->is_open ? 0 : 1;
        return p.hp;
    }

    // Whether the source reached the piece: the hit itself, or what it left (lower hit points, a
    // changed state, the piece dying or gone). A goal dot is watched for the hit alone: it leaves at the
    // bottom of its column whenever the cells under it empty.
    bool taken(const Kind& kind, Source source) {
        std::optional<LevelFile> level = dots_level_parse(test::puzzle_fixture("hit_table_5x5.save"));
        EXPECT_TRUE(level);
        if (!level)
            return false;
        kind.put(level->grid.at(2, 2));
        puzzle_random_seed = 7;
        dots_goal_init();
        EXPECT_TRUE(start_level(std::move(*level)));
        EXPECT_GT(settle(), 0);
        rest();
        const board_cell& centre = cell(2, 2);
        const engine::InstanceId id =
            kind.overlay ? dots_grid_find_special_by_type(&centre, kind.overlay)->i : centre.o->i;
        const auto* watched = runtime.find_as<o_dots_piece>(id);
        EXPECT_TRUE(watched);
        if (!watched)
            return false;
        const bool hit_only = watched->is_goal_dot();
        const double before = state(*watched);
        bool seen = false;
        const auto look = [&] {
            const auto* p = runtime.find_as<o_dots_piece>(id);
            if (p && (p->is_hit > 0 || p->is_was_hit || p->is_blowing_up_from_bomb != 0 ||
                      p->is_blowing_up_from_charge_bomb != 0))
                seen = true;
            if (!hit_only && (!p || p->is_destroyed || state(*p) < before))
                seen = true;
        };
        send(source);
        look();
        int after_idle = 0;
        for (int frame = 0; frame < 3000 && after_idle < 60; ++frame) {
            runtime.step_frame();
            look();
            if (core().current_gameflow_stage == gameflow::idle)
                ++after_idle;
        }
        EXPECT_EQ(core().current_gameflow_stage, gameflow::idle);
        runtime.destroy(dots_core());
        runtime.step_frame();
        return seen;
    }
};

TEST_F(HitTableTest, EachKindTakesTheHitsOfItsSourcesAndNoOthers) {
    const auto object = [](ObjectRecord r) {
        return [r](board_cell& c) { c.o = r; };
    };
    const auto over_red_dot = [](ObjectRecord overlay) {
        return [overlay](board_cell& c) {
            c.o = red_dot();
            c.s.clear();
            c.s.emplace(overlay.t, overlay);
        };
    };
    ObjectRecord flask = record(piece::flask, 0);
    flask.h_is_flag = true;
    flask.n = 2;
    ObjectRecord box = record(piece::gravity_box, 2);
    box.ob = std::make_unique<ObjectRecord>(red_dot());
    ObjectRecord bug = record(piece::countdown, 5);
    bug.n = 3;
    ObjectRecord bin(piece::bin);
    bin.n = 1;
    ObjectRecord turn_block(piece::turn_block);
    turn_block.trn = 3;
    ObjectRecord closed_gate = record(piece::gate, 0);
    closed_gate.h_is_flag = true;
    closed_gate.n = 1;
    ObjectRecord entrance(piece::portal);
    entrance.n = 1;
    entrance.p_t = true;

    // Sources in order: marked, beside, bomb blast, charge blast, shot, colour hit, square, enclosed.
    const Kind kinds[] = {
        {"red dot", object(red_dot()), 0, "YNYYYYYY"},
        {"goal dot", object(ObjectRecord(piece::goal_dot)), 0, "NNNNNNNN"},
        {"stone of 2", object(record(piece::stone, 2)), 0, "NYYYYNNN"},
        {"keeping flask", object(flask), 0, "NYYYNNNN"},
        {"bomb block of 2", object(record(piece::armour_block, 2)), 0, "NNYYYNNN"},
        {"red colour block of 2", object(record(piece::colour_block, 2, "r")), 0, "NYYYYNNN"},
        {"green colour block of 2", object(record(piece::colour_block, 2, "g")), 0, "NNYYYNNN"},
        {"colour block \"any\" of 2", object(record(piece::colour_block, 2, "any")), 0, "NYYYYNNN"},
        {"turn block", object(turn_block), 0, "NYYYYNNN"},
        // A red chain on its left breaks the first half when that half is red, never the second.
        {"red/green twin block", object(twin_block("r", "g")), 0, "NYYYYNNN"},
        {"green/red twin block", object(twin_block("g", "r")), 0, "NNYYYNNN"},
        {"gravity box of 2 holding a red dot", object(box), 0, "NYYYYNYY"},
        {"fire", object(ObjectRecord(piece::fire)), 0, "NYYYYNNN"},
        {"black fire", object(ObjectRecord(piece::black_fire)), 0, "NYYYYNNN"},
        {"fire spawner", object(ObjectRecord(piece::fire_spawner)), 0, "NNNNNNNN"},
        {"red pacman of 8", object(record(piece::pacman, 8, "r")), 0, "YNYYYNYY"},
        {"bug", object(bug), 0, "NYYYNNNN"},
        {"red key", object(record(piece::key, {}, "r")), 0, "YNYYYYYY"},
        {"bin", object(bin), 0, "NYNNNNNN"},
        {"link", object(ObjectRecord(piece::link)), 0, "NYYYNNNN"},
        // Overlays over a red dot: the chain takes the dot's hits, the lock only a key's.
        {"chain of 2", over_red_dot(record(piece::chain, 2)), piece::chain, "YNYYYNYY"},
        {"lock", over_red_dot(ObjectRecord(piece::lock)), piece::lock, "NNNNNNNN"},
        {"closed gate", over_red_dot(closed_gate), piece::gate, "NYNNNNNN"},
        // A portal takes no hits; the dot on an entrance takes every hit a dot takes.
        {"entrance portal", over_red_dot(entrance), piece::portal, "NNNNNNNN"},
        {"red dot on an entrance portal", over_red_dot(entrance), 0, "YNYYYYYY"},
    };
    for (const Kind& kind : kinds) {
        for (int s = 0; s < source_count; ++s) {
            const Source source = static_cast<Source>(s);
            SCOPED_TRACE(std::string(kind.name) + ", " + source_names[s]);
            EXPECT_EQ(taken(kind, source), kind.hits[s] == 'Y');
        }
    }
}

}  // namespace
}  // namespace tolvane
