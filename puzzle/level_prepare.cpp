/*
 * Turns the level's records into live pieces when play starts. dots_level_prepare walks the grid,
 * handing a cell's object record to dots_level_create_obj and its special records to
 * prepare_overlay; both choose a constructor by the record's type and write the new piece's id
 * back into the record. The constructors share piece_create, which places, drops and shows the
 * piece. Bin letters and link groups come afterwards, because they need the bins to exist and the
 * link records to carry their ids. The drop height travels through the controller's
 * height_of_obj_creation, which dots_level_create_obj puts back to its default after each piece.
 */
#include "puzzle/level_prepare.h"

#include <deque>
#include <string_view>

#include "core/log.h"
#include "engine/data/random.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

namespace {

// Without a controller the default height stands in, so callers need no null test of their own.
double creation_height() {
    o_dots_core* core = dots_core();
    return core ? core->height_of_obj_creation : default_height_of_obj_creation;
}

// A piece at its cell's position, at a depth; the falling kinds start above it and drop in. It appears
// as its kind does (dots_obj_appear), or at once when asked.
template <class T>
T* piece_create(int X, int Y, double depth, bool falls, bool at_once = false) {
    const double x = dots_grid_x_in_px(X);
    const double y = dots_grid_y_in_px(Y);
    // With a height of 350, a piece whose cell lies at y = 500 is created at y = 150 and tweened
    // down to 500. With falls false, or while the height is 0, it is created straight at its
    // resting place.
    const double lift = falls ? creation_height() : 0;
    T* p = engine::runtime().create<T>(x, y - lift, depth);
    // X and Y name the target cell from the start, even while x and y are still on their way down.
    p->X = X;
    p->Y = Y;
    // dots_obj_tween_move takes only physics dots, so for other types this branch must be compiled
    // out. Such a type has to be created with falls false, since nothing here would bring it down.
    if constexpr (std::is_base_of_v<o_dots_physics_dot, T>) {
        if (falls && lift != 0)
            dots_obj_tween_move(*p, x, y);
    }
    dots_obj_appear(*p, at_once);
    return p;
}

}  // namespace

void dots_obj_appear(o_dots_piece& piece, bool at_once) {
    const bool widens = engine::Runtime::cast<o_dots_black_fire>(&piece) != nullptr ||
                        engine::Runtime::cast<o_dots_charge_bomb>(&piece) != nullptr;
    // Read before anything is zeroed, so the fade ends at the opacity the piece was created with.
    // The constructors fill in their fields after this has run; an image_alpha set there would be
    // overwritten by the running tween.
    const double alpha = engine::Runtime::cast<o_dots_iceblock>(&piece) ? 0.3 : piece.image_alpha;
    engine::Tweener* tweener = engine::Current<engine::Tweener>::find();
    // This exit has to come before either property is zeroed: with no tween to raise it again, the
    // piece would stay invisible.
    if (at_once || !tweener) {
        piece.image_alpha = alpha;
        return;
    }
    // The widening kinds keep their opacity and animate image_xscale alone, ending at 1 whatever
    // it was before.
    if (widens) {
        piece.image_xscale = 0;
        tweener->tween(piece.id()).to(&engine::Instance::image_xscale, 1).over(0.2).start();
    } else {
        piece.image_alpha = 0;
        tweener->tween(piece.id()).to(&engine::Instance::image_alpha, alpha).over(0.5).start();
    }
}

// Both random words are resolved to one concrete colour before the piece is made, so color,
// color_ind and booster_hit_color agree from the start. After "rnd" the dot is no different from
// one whose colour was named; "rnd_per_turn" also leaves a flag on it.
o_dots_dot* dots_dot_create(int X, int Y, const std::string& color, bool is_instant_appear) {
    const std::string_view asked = color;
    const bool per_turn = asked == "rnd_per_turn";
    const std::string key = asked == "rnd" || per_turn ? dots_dot_random_color() : color;
    auto* dot = piece_create<o_dots_dot>(X, Y, -5, true, is_instant_appear);
    dot->is_rnd_per_turn = per_turn;
    dot->color = key;
    dot->color_ind = dots_color_index(key);
    dot->booster_hit_color = key;
    return dot;
}

o_dots_goal_dot* dots_goal_dot_create(int X, int Y) {
    return piece_create<o_dots_goal_dot>(X, Y, -5, true);
}

o_dots_key* dots_key_create(int X, int Y, const std::string& color) {
    auto* key = piece_create<o_dots_key>(X, Y, -1, true);
    key->color = color;
    key->color_ind = dots_color_index(color);
    return key;
}

o_dots_bomb* dots_bomb_create(int X, int Y, double hp) {
    auto* bomb = piece_create<o_dots_bomb>(X, Y, -1, true);
    bomb->hp = hp;
    return bomb;
}

o_dots_stone* dots_stone_create(int X, int Y, double hp) {
    auto* stone = piece_create<o_dots_stone>(X, Y, -6, true);
    stone->hp = hp;
    return stone;
}

o_dots_bug* dots_bug_create(int X, int Y, double timer, double number) {
    auto* bug = piece_create<o_dots_bug>(X, Y, -1, true);
    bug->timer = timer;
    bug->number = number;
    return bug;
}

o_dots_bomb_block* dots_bomb_block_create(int X, int Y, double hp) {
    auto* block = piece_create<o_dots_bomb_block>(X, Y, -1, false);
    block->hp = hp;
    return block;
}

// The count goes into turn, while hp is fixed at 1; the factory does not consult the record's h
// for this kind.
o_dots_turn_block* dots_turn_block_create(int X, int Y, double turns) {
    auto* block = piece_create<o_dots_turn_block>(X, Y, -1, false);
    block->turn = turns;
    block->hp = 1;
    return block;
}

o_dots_twin_block* dots_twin_block_create(int X, int Y, const std::string& color, const std::string& color2) {
    auto* block = piece_create<o_dots_twin_block>(X, Y, -1, false);
    block->color = color;
    block->color_2 = color2;
    block->color_ind = dots_color_index(color);
    block->color_2_ind = dots_color_index(color2);
    return block;
}

o_dots_color_block* dots_color_block_create(int X, int Y, double hp, const std::string& color) {
    auto* block = piece_create<o_dots_color_block>(X, Y, -1, false);
    block->hp = hp;
    block->color = color;
    return block;
}

// image_yscale can be set after piece_create because the fade already running by then drives
// image_alpha only.
o_dots_chain* dots_chain_create(int X, int Y, double hp) {
    auto* chain = piece_create<o_dots_chain>(X, Y, -6, false);
    chain->hp = hp;
    // The crossing chain of two hit points shows only while it has them.
    chain->image_yscale = hp >= 2 ? 1 : 0;
    return chain;
}

o_dots_dead_pixel* dots_dead_pixel_create(int X, int Y) {
    return piece_create<o_dots_dead_pixel>(X, Y, -3, false);
}

// The box and the piece inside it are two instances standing in the same cell. held goes through
// the same factory as a cell's own record, so it receives its id in the same way, and inner_piece
// repeats that id. The two must stay in step: dots_obj_swap changes the held record and
// inner_piece together.
o_dots_gravity_box* dots_gravity_box_create(int X, int Y, double hp, ObjectRecord& held) {
    auto* box = piece_create<o_dots_gravity_box>(X, Y, -4, false);
    box->hp = hp;
    // Passing false makes the inner piece appear in place instead of dropping into the box. The
    // nested call also resets the creation height, but the box itself has already been created by
    // then.
    dots_level_create_obj(held, X, Y, false);
    box->inner_piece = held.i;
    // A held physics dot is inactive; dots_obj_swap makes it active again when it ends up outside
    // a box. A held piece of another kind is left as it was made.
    if (auto* inner = engine::runtime().find_as<o_dots_physics_dot>(held.i))
        inner->is_active = false;
    return box;
}

o_dots_black_fire* dots_black_fire_create(int X, int Y) {
    return piece_create<o_dots_black_fire>(X, Y, -10, false);
}

o_dots_powder* dots_powder_create(int X, int Y) {
    return piece_create<o_dots_powder>(X, Y, -3, false);
}

o_dots_gate* dots_gate_create(int X, int Y, int number, bool is_open) {
    auto* gate = piece_create<o_dots_gate>(X, Y, -11, false);
    gate->number = number;
    gate->is_open = is_open;
    return gate;
}

o_dots_lock* dots_lock_create(int X, int Y) {
    return piece_create<o_dots_lock>(X, Y, -8, false);
}

o_dots_link* dots_link_create(int X, int Y) {
    return piece_create<o_dots_link>(X, Y, -6, false);
}

o_dots_iceblock* dots_iceblock_create(int X, int Y, double hp) {
    auto* ice = piece_create<o_dots_iceblock>(X, Y, -6, false);
    ice->hp = hp;
    return ice;
}

o_dots_fire_2* dots_fire_create(int X, int Y) {
    return piece_create<o_dots_fire_2>(X, Y, -10, false);
}

// One spawner class serves both fires: spawn_obj holds the type to spawn, which the factory below
// sets to piece::fire or piece::black_fire.
o_dots_fire_spawner* dots_fire_spawner_create(int X, int Y, int spawn_obj) {
    auto* spawner = piece_create<o_dots_fire_spawner>(X, Y, -3, false);
    spawner->spawn_obj = spawn_obj;
    return spawner;
}

o_dots_charge_bomb* dots_charge_bomb_create(int X, int Y, double hp, const std::string& color) {
    auto* bomb = piece_create<o_dots_charge_bomb>(X, Y, -1, false);
    bomb->hp = hp;
    // hp and hp_max start equal; hp_max keeps the starting figure when hp changes.
    bomb->hp_max = hp;
    bomb->color = color;
    return bomb;
}

o_dots_pacman* dots_pacman_create(int X, int Y, double hp, const std::string& color) {
    auto* pacman = piece_create<o_dots_pacman>(X, Y, -6, false);
    pacman->hp = hp;
    pacman->hp_initial = hp;
    pacman->color = color;
    log("hp", hp);
    return pacman;
}

o_dots_flask* dots_flask_create(int X, int Y, double number, bool is_can_be_destroyed) {
    auto* flask = piece_create<o_dots_flask>(X, Y, -6, false);
    // The hit points are fixed here because the record's h is used for is_can_be_destroyed
    // instead.
    flask->hp = 3;
    flask->number = number;
    flask->is_can_be_destroyed = is_can_be_destroyed;
    return flask;
}

o_dots_bin* dots_bin_create(int X, int Y, double letters_per_hit) {
    auto* bin = piece_create<o_dots_bin>(X, Y, -10, false);
    bin->number_of_drop_letters = letters_per_hit;
    return bin;
}

// Each offset is a draw times 19 less 9.5: a draw of 0 puts the letter 9.5 px to one side of the
// bin's position, 0.5 exactly on it, and a draw near 1 almost 9.5 px to the other side. The two
// axes draw separately, so letters scatter over a square.
void dots_bin_add_letter(o_dots_bin& bin) {
    const double dx = engine::random_real() * 19 - 9.5;
    const double dy = engine::random_real() * 19 - 9.5;
    auto* letter = engine::runtime().create<o_dots_bin_letter>(bin.x + dx, bin.y + dy, -9);
    letter->X = bin.X;
    letter->Y = bin.Y;
    bin.list_of_letters.push_back(letter->id());
}

// Chooses the constructor by record.t and fills in what the record lacks with a default for that
// kind, such as 3 hit points for a bomb and 1 for a stone. The same field can serve different
// ends: h is the hit points of a bomb, the timer of a countdown and a switch for a flask.
// is_instant_appear reaches plain dots only. An unknown type makes nothing.
void dots_level_create_obj(ObjectRecord& record, int X, int Y, bool is_falled, bool is_instant_appear) {
    o_dots_core* core = dots_core();
    // piece_create reads the height from the controller, so it is passed there and not as an
    // argument. At 0 the lift is 0, and the piece starts in its cell without a move tween.
    if (core && !is_falled)
        core->height_of_obj_creation = 0;
    engine::Instance* made = nullptr;
    switch (record.t) {
        case piece::dot:
            made = dots_dot_create(X, Y, record.c.value_or("rnd"), is_instant_appear);
            break;
        case piece::bomb:
            made = dots_bomb_create(X, Y, record.h_or(3));
            break;
        case piece::armour_block:
            made = dots_bomb_block_create(X, Y, record.h_or(1));
            break;
        case piece::link:
            made = dots_link_create(X, Y);
            break;
        case piece::goal_dot:
            made = dots_goal_dot_create(X, Y);
            break;
        case piece::colour_block:
            made = dots_color_block_create(X, Y, record.h_or(1), record.c.value_or("any"));
            break;
        case piece::turn_block:
            made = dots_turn_block_create(X, Y, record.trn.value_or(1));
            break;
        case piece::fire:
            made = dots_fire_create(X, Y);
            break;
        case piece::stone:
            made = dots_stone_create(X, Y, record.h_or(1));
            break;
        case piece::gravity_box:
            // A box record without an inner record makes no piece, so a box made here starts with
            // an ob beside it. dots_obj_swap relies on that when it dereferences ob.
            if (record.ob)
                made = dots_gravity_box_create(X, Y, record.h_or(1), *record.ob);
            break;
        case piece::twin_block:
            made = dots_twin_block_create(X, Y, record.c.value_or("r"), record.c2.value_or("r"));
            break;
        case piece::black_fire:
            made = dots_black_fire_create(X, Y);
            break;
        case piece::charge_bomb:
            made = dots_charge_bomb_create(X, Y, record.h_or(20), record.c.value_or("r"));
            break;
        case piece::fire_spawner:
            made = dots_fire_spawner_create(X, Y, piece::fire);
            break;
        case piece::black_fire_spawner:
            made = dots_fire_spawner_create(X, Y, piece::black_fire);
            break;
        case piece::pacman:
            made = dots_pacman_create(X, Y, record.h_or(1), record.c.value_or("r"));
            break;
        case piece::flask:
            // A missing or zero h gives is_can_be_destroyed false, any other value true.
            made = dots_flask_create(X, Y, record.n_or(1), record.h_or(0) != 0);
            break;
        case piece::bin:
            made = dots_bin_create(X, Y, record.n_or(1));
            break;
        case piece::countdown:
            // Here h is the timer and n the number, 5 and 3 when the record names neither.
            made = dots_bug_create(X, Y, record.h_or(5), record.n_or(3));
            break;
        case piece::key:
            made = dots_key_create(X, Y, record.c.value_or("r"));
            break;
        default:
            break;
    }
    // When no piece was made, the record keeps whatever id it had.
    if (made)
        record.i = made->id();
    // Put back to the default, not to the value found on entry, so a height that a caller sets in
    // the controller holds for one call only. Each case has to reach this line: a return from
    // inside the switch after a call with is_falled false would leave later pieces without their
    // drop.
    if (core)
        core->height_of_obj_creation = default_height_of_obj_creation;
}

namespace {

// The id goes into the overlay's own record and not the object's, so a cell can carry an object
// piece and overlays side by side, each found through its own record.
void prepare_overlay(SpecialRecord& special, int X, int Y) {
    engine::Instance* made = nullptr;
    switch (special.t) {
        case piece::ice_block:
            made = dots_iceblock_create(X, Y, special.h_or(1));
            break;
        case piece::portal:
            // The number pairs portals: dots_portal_find_brother searches by it. A record without
            // p_t makes a portal with is_in false, the side that search accepts.
            made = dots_portal_create(X, Y, static_cast<int>(whole_count(special.n_or(0))), special.p_t.value_or(false));
            break;
        case piece::chain:
            made = dots_chain_create(X, Y, special.h_or(1));
            break;
        case piece::dead_pixel:
            made = dots_dead_pixel_create(X, Y);
            break;
        case piece::powder:
            made = dots_powder_create(X, Y);
            break;
        case piece::gate:
            // A gate record without h starts open; only an h of 0 closes it.
            made = dots_gate_create(X, Y, static_cast<int>(whole_count(special.n_or(0))), special.h_or(1) != 0);
            break;
        case piece::lock:
            made = dots_lock_create(X, Y);
            break;
        default:
            break;
    }
    if (!made)
        return;
    special.i = made->id();
}

// Deals the letters of goal "28" to the bins as evenly as whole numbers allow. With 11 letters and
// 3 bins, each bin first gets 11 / 3 = 3, which leaves 11 - 9 = 2, and two bins picked at random
// end with 4.
void share_bin_letters() {
    std::vector<o_dots_bin*> bins = engine::runtime().all<o_dots_bin>();
    const long long bin_count = static_cast<long long>(bins.size());
    // Leaving here also keeps the divisions below from dividing by zero.
    if (bin_count == 0)
        return;
    // A negative goal counts as no letters, and a fraction is cut off: 7.9 gives 7.
    const long long letters = static_cast<long long>(std::max(dots_goal_get("28"), 0.0));
    for (o_dots_bin* bin : bins)
        for (long long i = 0; i < letters / bin_count; ++i)
            dots_bin_add_letter(*bin);
    // The shuffle decides which bins get the remainder. rest is smaller than the number of bins,
    // so the index below stays inside the list and no bin gets more than one extra letter.
    engine::random_shuffle(bins);
    const long long rest = letters - (letters / bin_count) * bin_count;
    for (long long i = 0; i < rest; ++i)
        dots_bin_add_letter(*bins[static_cast<size_t>(i)]);
}

// Collects links that touch along a side into groups by a breadth-first walk. Links at (1, 1), (1,
// 2) and (2, 3) give two groups, since the last meets (1, 2) only at a corner. A lone link forms a
// group of one.
void group_links(o_dots_core& core) {
    const int w = core.level_width;
    const int h = core.level_height;
    Grid<char> seen(w, h, 0);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (seen.at(x, y) ||
                !dots_grid_is_object(grid_cell(core.grid_of_objects, x, y), 1, PieceClass::link))
                continue;
            std::vector<engine::InstanceId> group;
            std::deque<std::pair<int, int>> queue{{x, y}};
            seen.at(x, y) = 1;
            while (!queue.empty()) {
                const auto [cx, cy] = queue.front();
                queue.pop_front();
                // The group holds piece ids read from the records, which is why the pieces have to
                // be created before this runs.
                group.push_back(core.grid_of_objects.at(cx, cy).o->i);
                static constexpr int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (const auto& side : sides) {
                    const int nx = cx + side[0];
                    const int ny = cy + side[1];
                    // The bounds are tested first, so seen and the grid are not read outside the
                    // board.
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen.at(nx, ny))
                        continue;
                    if (!dots_grid_is_object(&core.grid_of_objects.at(nx, ny), 1, PieceClass::link))
                        continue;
                    // Marked when queued and not when taken out, so a link reachable from two
                    // neighbours enters the queue, and with it the group, only once.
                    seen.at(nx, ny) = 1;
                    queue.emplace_back(nx, ny);
                }
            }
            core.list_of_links_groups.push_back(std::move(group));
        }
}

// Climbs each column from its lowest row and marks the first cell that does not hold a pass piece.
// In a column of 8 rows with pass pieces in rows 7 and 6, row 5 is marked. A column made up of
// pass pieces gets no mark.
void mark_column_bottoms(o_dots_core& core) {
    for (int x = 0; x < core.level_width; ++x)
        for (int y = core.level_height - 1; y >= 0; --y) {
            const board_cell& cell = core.grid_of_objects.at(x, y);
            if (!dots_grid_is_object(&cell, 1, PieceClass::pass)) {
                // The flag is OR-ed in so that the cell's other meta bits survive.
                core.grid_of_level_meta_info.at(x, y) |= meta_column_bottom;
                break;
            }
        }
}

}  // namespace

void dots_level_prepare() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    for (int x = 0; x < core->level_width; ++x)
        for (int y = 0; y < core->level_height; ++y) {
            board_cell& cell = core->grid_of_objects.at(x, y);
            if (cell.o)
                dots_level_create_obj(*cell.o, x, y, true);
            // special is a reference, so the id stored by prepare_overlay lands in the grid's own
            // record; a copy would lose it.
            for (auto& [type, special] : cell.s)
                prepare_overlay(special, x, y);
        }
    share_bin_letters();
    group_links(*core);
    mark_column_bottoms(*core);
}

}  // namespace tolvane
