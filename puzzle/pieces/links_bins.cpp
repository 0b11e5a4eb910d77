/*
 * Handles bins that lose letters when hit and links that must be charged as a group. A hit fills a
 * link; at each turn advance a group whose links all hold some charge is closed, and the other
 * links lose one unit. Closed links then fill up together, rest briefly and only after that play
 * their destruction.
 */
#include "puzzle/pieces/links_bins.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_link_sync = 21;
constexpr double link_full = 3;
constexpr double link_sync_rest_seconds = 0.5;
constexpr double link_sync_speed_gain = 8;

}  // namespace

void o_dots_bin_letter::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    draw_piece_sprite(*gfx, "s_bin_letter", 0, x, y, 0.3 * image_xscale, 0.3 * image_xscale, 0, 0xFFFFFF, 1);
}

void dots_bin_drop_letter(o_dots_bin& bin, int count) {
    engine::Runtime& rt = engine::runtime();
    // A bin with 2 letters asked for 5 drops 2.
    const int drops = std::min(count, static_cast<int>(bin.list_of_letters.size()));
    for (int i = 0; i < drops; ++i) {
        // Progress is counted for each entry taken from the list, even if its letter instance is
        // already gone.
        dots_goal_add_progress(std::to_string(piece::bin_letter));
        const engine::InstanceId id = bin.list_of_letters.front();
        bin.list_of_letters.erase(bin.list_of_letters.begin());
        auto* letter = rt.find_as<o_dots_bin_letter>(id);
        if (!letter)
            continue;
        letter->is_dropped = true;
        // Letters leave one after another: the third waits 0.2 seconds.
        letter->drop_delay = 0.1 * i;
        // A short back-in flight to the top centre, played at a quarter speed.
        engine::tween(*letter)
            .to(&engine::Instance::x, view_w / 2.0)
            .to(&engine::Instance::y, 0)
            .over(0.2)
            .after(letter->drop_delay)
            .ease(engine::Ease::in_back)
            .speed(0.25)
            .on_complete([letter] { engine::runtime().destroy(letter); })
            .start();
    }
}

void o_dots_bin::on_step() {
    if (is_hit <= 0 || is_destroyed)
        return;
    // All pending hits are spent at once, so several in one step drop a single batch.
    is_hit = 0;
    dots_bin_drop_letter(*this, static_cast<int>(whole_count(number_of_drop_letters)));
    if (!list_of_letters.empty())
        return;
    // Emptied: it shrinks away and gives up its cell.
    is_destroyed = true;
    if (o_dots_core* core = dots_core())
        dots_grid_delete_object_of(grid_cell(core->grid_of_objects, X, Y), id());
    dots_shrink_away(*this);
}

void o_dots_link::hit_reaction() {
    progress = link_full;
    if (o_dots_tutorial_controller* t = tutorial())
        t->is_signal_was_match = true;
}

void o_dots_link::on_step() {
    o_dots_piece::on_step();
    if (!is_sync_started)
        return;
    if (progress < link_full) {
        sync_progress += sync_speed / engine::frames_per_second;
        // The running sum stays unrounded and progress shows the nearest whole unit, so a sum of
        // 2.4 gives 2 and 2.5 already gives the full 3. The speed grows as it goes, so the filling
        // accelerates.
        progress = std::min(link_full, std::round(sync_progress));
        sync_speed += link_sync_speed_gain / engine::frames_per_second;
    }
    engine::Runtime& rt = engine::runtime();
    for (engine::InstanceId id : link_group) {
        const auto* other = rt.find_as<o_dots_link>(id);
        // A full link waits here for the slowest of its group; links that no longer exist don't
        // hold it up.
        if (other && other->progress < link_full)
            return;
    }
    sound_arr_play(sound_link_sync);
    alarm[0] = link_sync_rest_seconds * engine::frames_per_second;
    // Stops this block from running again, which would restart the alarm and repeat the sound.
    is_sync_started = false;
}

void o_dots_link::on_alarm(int index) {
    if (index == 0)
        is_sync_done = true;
}

void o_dots_link::on_user_event(int number) {
    if (number == 1) {
        event_return(true);
        return;
    }
    if (number == 2) {
        // Destruction is requested from the moment the group closes, but the animation waits until
        // the alarm after the sync has run out.
        if (is_destroyed && is_sync_done)
            destroy_animation_step();
        return;
    }
    o_dots_piece::on_user_event(number);
}

void dots_link_destroy(o_dots_link& link, const std::vector<engine::InstanceId>& group) {
    link.is_destroyed = true;
    link.is_sync_started = true;
    link.link_group = group;
    // Filling goes on from the charge the link has left, so a group can start its sync with
    // unequal links.
    link.sync_progress = link.progress;
}

void dots_links_next_turn(o_dots_core& core) {
    engine::Runtime& rt = engine::runtime();
    auto& groups = core.list_of_links_groups;
    for (auto group = groups.begin(); group != groups.end();) {
        // all_of is true for an empty group, hence the separate check below. A link that is gone
        // counts as uncharged, which is also why the lookups further down can be dereferenced.
        const bool charged = std::ranges::all_of(*group, [&](engine::InstanceId id) {
            const auto* link = rt.find_as<o_dots_link>(id);
            return link && link->progress > 0;
        });
        if (!charged || group->empty()) {
            ++group;
            continue;
        }
        for (engine::InstanceId id : *group)
            dots_link_destroy(*rt.find_as<o_dots_link>(id), *group);
        // One point for the whole group, however many links it has.
        dots_goal_add_progress("8");
        group = groups.erase(group);
    }
    // The loss comes after the group check, so a link on its last unit still counts this turn.
    // With is_was_hit set at the first advance, a full link is checked at 3, 3, 2 and 1 and is
    // empty at the fifth. Closed links are spared because their sync is filling them.
    for (o_dots_link* link : rt.all<o_dots_link>()) {
        if (!link->is_was_hit && !link->is_destroyed)
            link->progress = std::max(0.0, link->progress - 1);
        link->is_was_hit = false;
    }
}

}  // namespace tolvane
