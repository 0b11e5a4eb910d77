/*
 * Turns a table of named animations into a sprite and a frame number per game object, advanced
 * once a step. A start looks the name up in the shared table, copies sprite, rate and frame count
 * into the object's state and sets the owner's sprite; the step then works from that state alone.
 * Ends and delayed starts come back through the same start function, so its queueing rule governs
 * them too. The table loads at the first start if nothing loaded it earlier. A list of live states
 * lets one idle object pick up another's phase.
 */
#include "puzzle/animation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "core/file_store.h"
#include "core/log.h"
#include "engine/data/files.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

nlohmann::ordered_json db_animations;

namespace {

constexpr const char* animations_file = "animations.json";
constexpr double default_rate = 24;
// The frame loop's fixed step.
constexpr double step_seconds = 1.0 / 60;
constexpr double frames_per_second = 60;
// Sums of rates over many steps drift below whole frames; a frame this close counts as reached.
constexpr double frame_slack = 1e-9;

// Whether the table was loaded (or found missing) since the last clean.
bool table_tried = false;

// States add themselves here while they are constructed, and a function-local static is ready even
// for a state built before this file's own globals.
std::vector<AnimationState*>& live_states() {
    // Never freed: an instance that outlives the other statics at exit still unlists itself.
    static auto* states = new std::vector<AnimationState*>;
    return *states;
}

// One line per object and animation whose data is missing.
void report_missing(const std::string& object, const std::string& animation, const std::string& what) {
    // The set outlives animation_clean_memory, so reloading the table does not log the same pair
    // again.
    static std::set<std::pair<std::string, std::string>> reported;
    if (reported.emplace(object, animation).second)
        log_error(what);
}

double advance_of(const AnimationState& state) {
    return std::min(state.animation_rate * step_seconds, 1.0);
}

bool can_advance(const AnimationState& state) {
    return state.animation_rate > 0 && state.frame_count > 1;
}

// The other live instance of the same object showing "IDLE", or nullptr.
const AnimationState* idle_twin(const AnimationState& state) {
    // The oldest match wins, as the list keeps creation order. A twin whose data is missing has no
    // phase to share, and one whose owner is being destroyed is passed over.
    for (const AnimationState* other : live_states())
        if (other != &state && other->system_name == state.system_name &&
            other->current_animation == "IDLE" && !other->is_missing && other->owner &&
            !other->owner->is_destroyed())
            return other;
    return nullptr;
}

void set_frame(AnimationState& state, double frac) {
    state.current_frame_frac = frac;
    state.current_frame = static_cast<int>(std::floor(frac + frame_slack));
}

// Shows the animation with nothing to play: it counts as complete and ends at the next step.
void switch_to_missing(AnimationState& state, const std::string& animation) {
    // The name is kept although nothing plays, so animation_is_complete can match it.
    // next_animation is left alone, which lets the following step hand over as usual.
    state.current_animation = animation;
    state.is_missing = true;
    state.is_looped = false;
    state.animation_rate = 0;
    state.frame_count = 0;
    state.sprite_name.clear();
    set_frame(state, 0);
    if (state.owner)
        state.owner->sprite_index = engine::no_asset;
}

// Nothing is written to the state until the entry and its sprite have both proved usable; every
// failure before that goes through switch_to_missing instead, so no state is left half switched.
void switch_to(AnimationState& state, const std::string& animation) {
    if (!table_tried)
        animation_init();
    const std::string& object = state.system_name;
    const nlohmann::ordered_json* entry = nullptr;
    // The contains tests must come before the indexing: on this non-const table, operator[] with
    // an unknown key would insert a null entry.
    if (!db_animations.is_object() || !db_animations.contains(object) || !db_animations[object].is_object()) {
        report_missing(object, animation, "Animated obj with this name (" + object + ") is not exist!");
    } else if (const auto& animations = db_animations[object];
               !animations.contains(animation) || !animations[animation].is_object()) {
        report_missing(object, animation,
                       object + ": Animation with this name (" + animation + ") is not exist!");
    } else {
        entry = &animations[animation];
    }
    if (!entry) {
        switch_to_missing(state, animation);
        return;
    }
    double rate = default_rate;
    if (const auto it = entry->find("animation_rate"); it != entry->end() && it->is_number())
        rate = it->get<double>();
    std::string sprite;
    if (const auto it = entry->find("sprite_name"); it != entry->end()) {
        const nlohmann::ordered_json* chosen = &*it;
        // With the list ["a", ["b", 12]], variant 0 picks "a" at the entry's own rate and variant
        // 1 picks "b" at 12 frames a second. The range is tested on the double before the cast; an
        // index outside the list chooses nothing, and the empty sprite name then counts as
        // missing.
        if (it->is_array()) {
            const auto v = entry->find("sprite_variant");
            const double index = v != entry->end() && v->is_number() ? v->get<double>() : 0;
            chosen = index >= 0 && index < static_cast<double>(it->size())
                         ? &(*it)[static_cast<size_t>(index)]
                         : nullptr;
        }
        if (chosen && chosen->is_string()) {
            sprite = chosen->get<std::string>();
        } else if (chosen && chosen->is_array() && chosen->size() == 2 && (*chosen)[0].is_string() &&
                   (*chosen)[1].is_number()) {
            sprite = (*chosen)[0].get<std::string>();
            rate = (*chosen)[1].get<double>();
        }
    }
    const int frames = sprite.empty() ? 0 : animation_sprite_frames(sprite);
    if (frames <= 0) {
        report_missing(object, animation, object + ": Sprite with this name (" + sprite + ") is not exist!");
        switch_to_missing(state, animation);
        return;
    }
    const auto looped = entry->find("is_looped");
    state.is_missing = false;
    state.sprite_name = sprite;
    // Looping is the default: an absent or non-boolean "is_looped" gives true, so only an explicit
    // false makes an animation end.
    state.is_looped = looped == entry->end() || !looped->is_boolean() || looped->get<bool>();
    state.animation_rate = rate;
    state.frame_count = frames;
    state.current_animation = animation;
    double frac = 0;
    // Starting at the twin's fraction rather than its whole frame makes both change frames in the
    // same step when their rates match.
    if (state.is_sync && animation == "IDLE")
        if (const AnimationState* twin = idle_twin(state))
            frac = twin->current_frame_frac;
    set_frame(state, frac);
    if (state.owner)
        state.owner->sprite_index = dots_sprite_id(sprite);
}

// A non-looping animation has ended: it says so for this step, stops and hands over to its follower.
void end_animation(AnimationState& state) {
    // Recorded before the follower starts, since that start overwrites current_animation.
    state.end_animation_event = state.current_animation;
    // Must be cleared before the start below: a non-looping animation still marked as playing
    // would make animation_start queue the follower again instead of switching to it.
    state.is_animated = false;
    // A copy: the start rewrites next_animation.
    const std::string follower = state.next_animation;
    if (!follower.empty())
        animation_start(state, follower);
}

}  // namespace

void animation_init(std::string* fault) {
    const std::string text = file_text_read(animations_file);
    // Parsing runs without exceptions; malformed text yields a discarded value, which is not an
    // object and so takes the same path as a wrong top-level type.
    nlohmann::ordered_json table =
        text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(text, nullptr, false);
    const char* why = text.empty() ? "missing" : !table.is_object() ? "not a JSON object" : nullptr;
    if (fault)
        *fault = why ? std::string(animations_file) + ": " + why : std::string();
    if (why && !text.empty())
        log_error(std::string(animations_file) + " is not a JSON object: no animations");
    animation_init_from(why ? nlohmann::ordered_json() : std::move(table));
}

void animation_init_from(nlohmann::ordered_json table) {
    // Set even when the table turns out unusable, so later starts report missing data instead of
    // reading the file again, and a table handed in directly is not replaced by the file's.
    table_tried = true;
    db_animations = table.is_object() ? std::move(table) : nlohmann::ordered_json();
    if (!db_animations.is_object())
        return;
    for (auto& [object, animations] : db_animations.items()) {
        if (!animations.is_object())
            continue;
        // Overwrites a variant given in the file. The key goes into the entry, not into the object
        // being walked, so the loop's iterators stay valid.
        for (auto& [animation, entry] : animations.items())
            if (entry.is_object() && entry.contains("sprite_name") && entry["sprite_name"].is_array())
                entry["sprite_variant"] = 0;
    }
}

// Running animations carry on, as their states hold copies and no pointers into the table. The
// next switch loads the file again.
void animation_clean_memory() {
    db_animations = nullptr;
    table_tried = false;
}

const std::vector<AnimatedObject>& animations_started() {
    static const std::vector<AnimatedObject> started = {
        {"Bomb", {"IDLE", "EXPLOSION"}},       {"Gate", {"IDLE", "OPEN", "CLOSE"}},
        {"Lock", {"IDLE", "DESTROY", "HIDE"}}, {"BlowingUp", {"IDLE", "EXPLOSION"}},
        {"TurnBlock", {"IDLE", "DESTROY"}},
    };
    return started;
}

int animation_sprite_frames(const std::string& name) {
    // A result of 0 is cached as well, so a sprite that appears after the first query stays
    // unknown until the program restarts.
    static std::map<std::string, int> cache;
    if (const auto it = cache.find(name); it != cache.end())
        return it->second;
    int frames = 0;
    if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos) {
        if (auto meta = engine::files_read_text(engine::FileArea::data, "sprites/" + name + ".json")) {
            const auto j = nlohmann::json::parse(*meta, nullptr, false);
            if (j.is_object()) {
                // A "frame_list" wins over "frames"; a "frames" of 0 or less counts as 1, and an
                // object with neither is a single image. Metadata that does not parse to an object
                // leaves 0, even if a picture exists.
                if (const auto list = j.find("frame_list"); list != j.end() && list->is_array())
                    frames = static_cast<int>(list->size());
                else if (const auto n = j.find("frames"); n != j.end() && n->is_number_integer())
                    frames = std::max(n->get<int>(), 1);
                else
                    frames = 1;
            }
        } else if (engine::files_exists(engine::FileArea::data, "sprites/" + name + ".png")) {
            frames = 1;
        }
    }
    cache.emplace(name, frames);
    return frames;
}

// The list holds this object's address, which is why a state can be neither copied nor assigned.
AnimationState::AnimationState() {
    live_states().push_back(this);
}

AnimationState::~AnimationState() {
    auto& states = live_states();
    states.erase(std::remove(states.begin(), states.end(), this), states.end());
}

// Clearing the name and setting is_looped ensure that the first start neither passes for a repeat
// nor gets queued. The value -4 stands for "not set". is_sync is not reset, so set it before this
// call if the first "IDLE" is to join a twin.
void animation_event_create(AnimationState& state, engine::Instance& owner, const std::string& name,
                            const std::string& animation) {
    state.owner = &owner;
    owner.image_speed = 0;
    state.system_name = name;
    state.current_animation.clear();
    state.next_animation.clear();
    state.is_looped = true;
    state.is_animated = true;
    state.frame_count = -4;
    state.animation_rate = -4;
    set_frame(state, 0);
    state.delay_value = -4;
    state.delay_timer = 0;
    state.delayed_animation.clear();
    state.angle = 0;
    state.end_animation_event.clear();
    animation_start(state, animation);
}

void animation_start(AnimationState& state, const std::string& animation, bool forced) {
    // A repeat start resumes a stopped animation where it stood; it does not rewind, even when
    // forced, and leaves a queued follower in place.
    if (animation == state.current_animation) {
        state.is_animated = true;
        return;
    }
    // Only one follower is kept: if "DESTROY" is playing, starting "HIDE" and then "IDLE" leaves
    // just "IDLE" queued. A stopped animation does not hold up a start.
    if (!state.is_looped && state.is_animated && !forced) {
        state.next_animation = animation;
        return;
    }
    state.next_animation = "IDLE";
    switch_to(state, animation);
    state.is_animated = true;
}

void animation_event_step(AnimationState& state) {
    // Cleared before the stopped check, so an end is visible for one step only, even if the
    // animation is stopped right after it.
    state.end_animation_event.clear();
    if (!state.is_animated)
        return;
    if (state.is_missing) {
        end_animation(state);
    } else if (can_advance(state)) {
        const double frac = state.current_frame_frac + advance_of(state);
        // Ten frames at 24 a second add 0.4 a step: 24 steps reach 9.6 and the 25th reaches 10,
        // which wraps. Any excess is dropped, so four frames at 0.6 a step take 7 steps each round
        // (4.2 goes to 0, not 0.2).
        if (frac + frame_slack >= state.frame_count) {
            set_frame(state, 0);
            if (!state.is_looped)
                end_animation(state);
        } else {
            set_frame(state, frac);
        }
    } else if (!state.is_looped) {
        end_animation(state);
    }
    // Counted after the advance and only while playing, so stopping also pauses the delay. A delay
    // of 0.5 s becomes 30 and fires on the 30th counted step.
    if (state.delay_value != -4 && state.is_animated) {
        state.delay_timer += 1;
        if (state.delay_timer + frame_slack >= state.delay_value) {
            state.delay_timer = 0;
            state.delay_value = -4;
            // Name and delay are cleared before the start, leaving the state free for a new
            // delayed start.
            const std::string animation = std::move(state.delayed_animation);
            state.delayed_animation.clear();
            animation_start(state, animation, true);
        }
    }
}

// One delayed start is held at a time: a second call replaces the name and the length. Zero
// seconds fires in the next step that plays.
void animation_start_delay(AnimationState& state, const std::string& animation, double seconds) {
    state.delayed_animation = animation;
    state.delay_value = seconds * frames_per_second;
}

void animation_stop(AnimationState& state) {
    state.is_animated = false;
}

void animation_resume(AnimationState& state) {
    state.is_animated = true;
}

// The reference follows the state and reads differently after the next switch; copy it to keep the
// old name.
const std::string& animation_get_current_animation(const AnimationState& state) {
    return state.current_animation;
}

int animation_get_current_frame(const AnimationState& state) {
    return state.current_frame;
}

bool animation_is_animated(const AnimationState& state) {
    return state.is_animated;
}

// Repeats the step's own arithmetic without changing anything, so the two must be altered
// together. It also answers true for a looping animation about to wrap.
bool animation_is_end_of_animation(const AnimationState& state) {
    if (!state.is_animated)
        return false;
    if (state.is_missing)
        return true;
    if (!can_advance(state))
        return !state.is_looped;
    return state.current_frame_frac + advance_of(state) + frame_slack >= state.frame_count;
}

// For a non-looping animation that plays through, this holds in two successive steps: the one
// before the end, by prediction, and the end itself, by the event.
bool animation_is_complete(const AnimationState& state, const std::string& animation) {
    return state.end_animation_event == animation ||
           (state.current_animation == animation && animation_is_end_of_animation(state));
}

double animation_get_progress(const AnimationState& state, const std::string& animation) {
    if (state.current_animation != animation)
        return -1;
    // The last frame of four gives 3 / 4 = 0.75, so a playing animation does not reach 1; that
    // value comes from missing data, whose frame count is 0.
    return state.frame_count > 0 ? static_cast<double>(state.current_frame) / state.frame_count : 1;
}

void animation_set_angle(AnimationState& state, double angle) {
    state.angle = angle;
}

}  // namespace tolvane
