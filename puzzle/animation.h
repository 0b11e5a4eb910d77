// The sprite animation player. "animations.json" names, per animated object (its `system_name`), its
// animations: a sprite (or a list of variants, each a sprite or a [sprite, frames a second] pair), a
// rate and whether it loops. Each animated instance keeps an AnimationState, advanced by its own step
// (animation_event_step) and read by its drawing (`sprite_name`, `current_frame`).
//
// A non-looping animation ends when its last frame is passed and starts its follower (`next_animation`,
// "IDLE" unless a start queued another). A start while a non-looping animation plays waits for it unless
// forced. Frames advance at most one a step; a one-frame sprite or a rate of 0 or less does not advance,
// so a looping one shows its frame for ever and a non-looping one ends after one step.
//
// Missing data (no table, object, animation or sprite) logs one line per object and animation, and the
// animation counts as complete at once, so no piece waits for ever on a broken table. The data check of
// the tests holds the shipped table against `animations_started()`.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

// The table as loaded, in the file's order: object -> animation -> entry; null while none is loaded.
extern nlohmann::ordered_json db_animations;

// Loads "animations.json" into db_animations (null when the file is missing or not a JSON object, with
// the reason in `fault`) and sets "sprite_variant" to 0 in every entry whose "sprite_name" is a list.
// The variant switcher loads and frees it; a board without one (a test of pieces, a bench) has it
// loaded at its first start.
void animation_init(std::string* fault = nullptr);
void animation_clean_memory();
// Uses `table` as the loaded table, its lists' variants set to 0 as animation_init does.
void animation_init_from(nlohmann::ordered_json table);

// The objects and the animations the game starts on them; "animations.json" must hold each.
struct AnimatedObject {
    const char* name;
    std::vector<const char*> animations;
};
const std::vector<AnimatedObject>& animations_started();

// Frames of a data sprite, read from data/sprites as the drawing reads it; 0 when there is no such sprite.
int animation_sprite_frames(const std::string& name);

// An instance's animation state. It knows its owner (whose `sprite_index` it sets) and is listed while it
// lives, so an "IDLE" start with `is_sync` can find another instance of its object in "IDLE".
struct AnimationState {
    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    std::string system_name;
    std::string current_animation;
    std::string next_animation;
    bool is_looped = true;
    bool is_animated = true;
    bool is_sync = false;
    int frame_count = -4;
    double animation_rate = -4;
    int current_frame = 0;
    double current_frame_frac = 0;
    double delay_value = -4;
    double delay_timer = 0;
    std::string delayed_animation;
    double angle = 0;
    std::string end_animation_event;
    // The sprite the current animation shows ("" when its data is missing).
    std::string sprite_name;
    // The current animation's data is missing: it counts as complete.
    bool is_missing = false;
    engine::Instance* owner = nullptr;
};

// Sets the state's fields for `owner`, switches the owner's own image animation off and starts the
// animation.
void animation_event_create(AnimationState& state, engine::Instance& owner, const std::string& name,
                            const std::string& animation);
// One step: the frame advance, the end and its follower, the delayed start. Nothing while stopped.
void animation_event_step(AnimationState& state);
void animation_start(AnimationState& state, const std::string& animation, bool forced = false);
// Starts the animation, forced, once `seconds` x 60 steps have been counted; the count goes on from
// where an earlier delayed start left it.
void animation_start_delay(AnimationState& state, const std::string& animation, double seconds);
void animation_stop(AnimationState& state);
void animation_resume(AnimationState& state);
const std::string& animation_get_current_animation(const AnimationState& state);
int animation_get_current_frame(const AnimationState& state);
bool animation_is_animated(const AnimationState& state);
// Whether the next step passes the last frame (false while stopped).
bool animation_is_end_of_animation(const AnimationState& state);
// The animation ended in this step, or it is the current one and the next step ends it.
bool animation_is_complete(const AnimationState& state, const std::string& animation);
// current_frame / frame_count while it is the current animation, else -1.
double animation_get_progress(const AnimationState& state, const std::string& animation);
void animation_set_angle(AnimationState& state, double angle);

}  // namespace tolvane
