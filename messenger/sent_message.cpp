/*
 * Flies a copy of the player's answer to its place and then drives the status under the real
 * bubble as a small state machine: 1 while a file uploads, 2 delivered, 3 read, 0 for none. The
 * start of a flight hides the bubble and folds the read lines; its landing reveals the bubble and
 * opens the new line, and from then on the message's own step and alarm carry the state forward.
 * The landing and the end of an upload write the same gap alarm of the dialogue controller, so the
 * later write sets the story's wait.
 */
#include "messenger/sent_message.h"

#include <algorithm>
#include <cmath>

#include "core/draw/draw_helpers.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/story_names.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "messenger/chat_screen.h"
#include "messenger/delivery_status.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "messenger/messenger_globals.h"
#include "narrative/dialogue_controller.h"

namespace tolvane {

namespace {

constexpr double flight_seconds = 0.4;
// The count is tested before it grows, so a delivered line turns read on its 111th step, a little
// under two seconds at 60 frames a second.
constexpr double delivered_frames = 110;
constexpr double status_room_full = 33;
// Already in frames, so it is not multiplied by 60 like the story's durations.
constexpr double instant_pause_frames = 5;

bool tweens_running() {
    return engine::tween_detail::running() != nullptr;
}

// Animates a field of a message; without a running tweener it takes its end value at once.
template <class T>
engine::TweenId animate(T& owner, double T::*field, double to, double seconds, double delay,
                        engine::Ease curve) {
    // The delay and the curve are dropped here as well: nothing would advance the field later, so
    // the end state has to stand at once.
    if (!tweens_running()) {
        owner.*field = to;
        return engine::no_tween;
    }
    return engine::tween(owner).to(field, to).over(seconds).after(delay).ease(curve).start();
}

// Without a chat screen this is false, and a landing then takes the path with the status line.
bool in_diary() {
    const o_chat_message_list* l = chat_message_list();
    return l && l->current_tab_name == diary_tab;
}

// The story's pause before its next message, in frames, counted by the dialogue controller.
void arm_story_pause(double seconds) {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    // Setting the alarm replaces what was left of an earlier count. A pause of 3.3 seconds becomes
    // 198 frames.
    dc->alarm[o_dialogue_controller::alarm_gap] =
        debug_is_instant_messages ? instant_pause_frames : std::round(seconds * 60);
}

// The first flag that is set wins, so a file inside a group still flies as a file.
int flight_type(const chat_message_record& r) {
    if (r.is_file)
        return chat_message_type_file;
    if (r.is_photo)
        return chat_message_type_photo;
    if (r.is_video)
        return chat_message_type_video;
    if (r.is_group)
        return chat_message_type_system;
    return chat_message_type_text;
}

// Paints the upload ring on the message's canvas, making the canvas again when it was lost: a faint
// wide ring under a narrower full one, both from the ring's rotation over the drawn progress.
void file_loader_paint(o_chat_message& m) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    if (m.file_loader_surface == engine::no_asset || !gfx->surface_exists(m.file_loader_surface))
        m.file_loader_surface = gfx->surface_create(chat_file_loader_size, chat_file_loader_size);
    // Returning before any drawing keeps the ring off whatever other target is current.
    if (!gfx->surface_set_target(m.file_loader_surface))
        return;
    // The canvas keeps last frame's ring, so without the clear the faint one would build up to
    // full strength.
    gfx->draw_clear_alpha(engine::c_black, 0);
    const double centre = chat_file_loader_size / 2.0;
    const auto colour = color_current(color_chat_msg_text_player);
    draw_ring_ext(centre, centre, 51, 59, m.file_loader_rotation, m.file_loader_progress_draw, 6, colour,
                  0.2);
    draw_ring_ext(centre, centre, 52, 58, m.file_loader_rotation, m.file_loader_progress_draw, 6, colour, 1);
    // Alpha and target are shared drawing state and have to be handed back for whoever draws next.
    gfx->draw_set_alpha(1);
    gfx->surface_reset_target();
}

}  // namespace

void nrs_sended_message_new(const chat_message_record& record, double start_y, double target_y) {
    engine::Runtime& rt = engine::runtime();
    auto* f = rt.create<o_chat_player_sended_message>(0, 0, -1);
    f->message = record;
    f->text = record.text;
    f->height = record.height;
    f->width = record.width;
    f->type = flight_type(record);
    f->flight_y = start_y;
    // When the message cannot be found the copy still flies, but its landing then reveals nothing
    // and arms no pause.
    if (auto* m = rt.find_as<o_chat_message>(record.instance)) {
        m->bubble_alpha = 0;
        // Dropped together with the zeroing, so that an earlier fade cannot bring the bubble back
        // under the flying copy.
        engine::tween_discard(m->alpha_tween);
        m->alpha_tween = engine::no_tween;
    }
    if (tweens_running())
        f->move_tween = engine::tween(*f)
                            .to(&o_chat_player_sended_message::flight_y, target_y)
                            .over(flight_seconds)
                            .ease(engine::Ease::out_cubic)
                            .start();
    else
        f->flight_y = target_y;
    // Lines still on delivered are left alone here; they turn read on their own and fold with a
    // later call.
    _nrs_message_hide_delivery_status(nrs_messages());
}

void o_chat_player_sended_message::on_step() {
    nrs_sended_message_step(*this);
}

void nrs_sended_message_step(o_chat_player_sended_message& f) {
    // No tween at all counts as landed, which is how a flight ends on its next step when no
    // tweener runs.
    if (f.move_tween != engine::no_tween && !engine::tween_finished(f.move_tween))
        return;
    engine::Runtime& rt = engine::runtime();
    if (auto* m = rt.find_as<o_chat_message>(f.message.instance)) {
        m->bubble_alpha = 1;
        animate(*m, &o_chat_message::relationship_alpha, 1, 1, 1.5, engine::Ease::out_quad);
        const o_dialogue_controller* dc = dialogue_controller();
        if (!in_diary()) {
            _nrs_message_show_delivery_status(*m);
            // A file's upload holds the story by itself and arms the pause again when it ends.
            arm_story_pause(dc ? dc->duration_after_player_message : 3.3);
        } else {
            arm_story_pause(dc ? dc->duration_between_messages : 1.5);
        }
    }
    // The tween writes into this instance, so it goes first; after the destroy the flight must not
    // be touched.
    engine::tween_discard(f.move_tween);
    rt.destroy(&f);
}

void _nrs_message_show_delivery_status(o_chat_message& m) {
    // State 1 hands the line to the upload step, which moves it to 2 when the ring is whole.
    m.status = m.type == chat_message_type_file ? 1 : 2;
    // The fields are zeroed first because animate is given just the end value. The word fades in
    // from 0.175 to 1.175 seconds, while its room opens from 0.35 to 0.58.
    m.status_scale = 0;
    m.status_alpha = 0;
    m.delivery_progress = 0;
    animate(m, &o_chat_message::status_scale, 1, 0.46, 0.35, engine::Ease::out_cubic);
    m.delivery_tween =
        animate(m, &o_chat_message::status_room, status_room_full, 0.23, 0.35, engine::Ease::out_cubic);
    m.delivery_alpha_tween = animate(m, &o_chat_message::status_alpha, 1, 1, 0.175, engine::Ease::out_cubic);
}

void _nrs_message_hide_delivery_status(const std::vector<o_chat_message*>& messages) {
    for (o_chat_message* m : messages) {
        if (!m || m->status != 3)
            continue;
        // Both old tweens go before the opposite ones start, or two of them would write the same
        // field. The status stays 3 during the fold, and the step sets it to 0 at the end.
        engine::tween_discard(m->delivery_tween);
        engine::tween_discard(m->delivery_alpha_tween);
        m->delivery_alpha_tween =
            animate(*m, &o_chat_message::status_alpha, 0, 0.4, 0, engine::Ease::out_cubic);
        m->delivery_tween = animate(*m, &o_chat_message::status_room, 0, 0.4, 0, engine::Ease::out_cubic);
    }
}

void _nrs_message_delivery_status_step(o_chat_message& m) {
    if (m.status == 0)
        return;
    if (engine::tween_is_playing(m.delivery_tween)) {
        if (o_chat_message_list* l = chat_message_list()) {
            // The bottom border falls as the feed grows: a move from -400 to -405 makes the feed
            // follow by 5, and a folding line gives a negative amount.
            const double old_bottom = l->bottom_border_begin;
            chat_calc_border();
            chat_follow_new_content(*l, old_bottom - l->bottom_border_begin);
        }
    }
    if (m.status == 2) {
        if (m.delivery_progress >= delivered_frames)
            m.status = 3;
        else
            m.delivery_progress += 1;
    }
    const std::string word = _nrs_message_get_status_string(m.status);
    if (word != m.status_string) {
        if (m.status_alpha <= 0) {
            // The word is swapped only while it cannot be seen. Going from delivered to read, one
            // step starts the fade to 0, later steps wait for it, and the one that finds alpha at
            // 0 swaps the word and fades it in again.
            m.status_string = word;
            // A new line's own fade-in (1 s after 0.175 s) still to play or playing keeps its timing.
            if (!engine::tween_exists(m.delivery_alpha_tween) ||
                engine::tween_finished(m.delivery_alpha_tween)) {
                engine::tween_discard(m.delivery_alpha_tween);
                m.delivery_alpha_tween =
                    animate(m, &o_chat_message::status_alpha, 1, 0.4, 0, engine::Ease::out_cubic);
            }
        } else if (!engine::tween_exists(m.delivery_alpha_tween) ||
                   engine::tween_finished(m.delivery_alpha_tween)) {
            engine::tween_discard(m.delivery_alpha_tween);
            m.delivery_alpha_tween =
                animate(m, &o_chat_message::status_alpha, 0, 0.4, 0, engine::Ease::out_cubic);
        }
    }
    // A line is fully open after 0.58 seconds, long before its 110 frames are over, so a room this
    // small in state 3 means that it has folded.
    if (m.status == 3 && m.status_room < 0.05)
        m.status = 0;
}

void o_chat_message::on_step() {
    if (character != story_player)
        return;
    // Runs before the upload step, so an upload that ends in this frame starts its count towards
    // read in the next one.
    _nrs_message_delivery_status_step(*this);
    if (type == chat_message_type_file)
        _nrs_message_file_upload_step(*this);
}

void _nrs_message_file_upload_step(o_chat_message& m) {
    // The ring trails the true progress, which creeps and jumps until it is whole.
    m.file_loader_alpha += ((m.status == 1 ? 1.0 : 0.0) - m.file_loader_alpha) * 0.06;
    // The alpha above goes on easing to 0 after the upload, so the last painted ring fades out
    // instead of vanishing.
    if (m.status != 1)
        return;
    o_chat_message_list* l = chat_message_list();
    if (l)
        l->is_file_loading = true;
    file_loader_paint(m);
    // Adding 360 before the remainder keeps the angle positive: 2 - 5 + 360 gives 357.
    m.file_loader_rotation = std::fmod(m.file_loader_rotation - m.file_loader_rotation_speed + 360, 360);
    m.file_loader_progress_draw += (m.file_loader_progress - m.file_loader_progress_draw) * 0.1;
    m.file_loader_progress = std::min(360.0, m.file_loader_progress + 0.5);
    // Sets the first jump 10 frames into the upload; after that the alarm chooses its next wait
    // itself.
    if (!m.alarm_is_counting(0))
        m.alarm[0] = 10;
    // The drawn value takes a tenth of the gap per frame and creeps ever slower near the end, so
    // it is rounded up: 359.2 already counts as whole.
    if (std::ceil(m.file_loader_progress_draw) >= 360) {
        m.status = 2;
        if (l)
            l->is_file_loading = false;
        const o_dialogue_controller* dc = dialogue_controller();
        // The count from the landing may be partly or wholly gone by now, so the full pause starts
        // again here.
        arm_story_pause(dc ? dc->duration_after_player_message : 3.3);
    }
}

void o_chat_message::on_alarm(int index) {
    // An alarm left over from a finished upload finds another status and ends the chain.
    if (index != 0 || status != 1)
        return;
    static const std::vector<double> jumps{10, 15, 40};
    static const std::vector<double> waits{50, 110};
    // Jumps are in degrees of the ring and stop at its end: 340 plus 40 gives 360, and no further
    // wait is set.
    file_loader_progress = std::min(360.0, file_loader_progress + engine::random_choose(jumps).value_or(10));
    if (file_loader_progress < 360)
        alarm[0] = engine::random_choose(waits).value_or(50);
}

}  // namespace tolvane
