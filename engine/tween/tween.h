// Tweens: animated instance fields and custom properties, driven by the frame clock.
//
// A tween belongs to one instance and dies with it. It is a timeline of one or more steps; each step waits
// its delay, then moves its properties from a value (by default the one they hold when the step begins) to
// a value over its seconds along an easing curve (quadratic-out unless told). The Tweener advances every
// playing tween once a frame at FrameStage::before_step by 1/60 s times the tween's speed, so a 0.5 s tween
// takes exactly 30 frames and a step event sees a tween's completion in the frame in which it completes.
//
//   fade = tween(*this).to(&Instance::image_alpha, 0).over(1).ease(Ease::out_quad).start();
//   tween(*this).to(&Instance::x, 300).to(&Instance::y, 90).over(0.434).ease(Ease::out_bounce).start();
//   tween(*this).to("turns_counter_scale", 1.3).over(0.2).ease(Ease::out_cubic).after(1)
//       .then().to("turns_counter_scale", 1).over(0.8).ease(Ease::out_back).repeat(tween_forever).start();
//   tween_reverse(slide);  ... if (tween_completed(slide) && tween_direction(slide) < 0) destroy the panel
//
// Tweens are referred to by TweenId; an id whose tween was discarded, or whose instance is gone, reads as
// gone (no_tween is never a live id). Finished tweens stay, resting at their end, until discarded or their
// instance goes, so that they can be reversed or played again.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/ease.h"

namespace tolvane::engine {

using TweenId = std::int64_t;
inline constexpr TweenId no_tween = noone;
// A repeat or ping-pong count that never ends.
inline constexpr int tween_forever = -1;

// A custom animatable property: reads and writes one value of the instance it is run for.
struct TweenProperty {
    std::function<double(Instance&)> get;
    std::function<void(Instance&, double)> set;
};

// A custom property made of a getter and a setter in the style that works on the instance whose code runs
// (Runtime::self()): the tween calls them as the tweened instance.
TweenProperty tween_property_as_self(std::function<double()> get, std::function<void(double)> set);

namespace tween_detail {

struct Channel {
    enum class Kind { field, scale, colour, custom };
    Kind kind = Kind::field;
    double* field = nullptr;   // field; the x scale of scale
    double* field2 = nullptr;  // the y scale of scale
    int* colour = nullptr;
    std::shared_ptr<const TweenProperty> custom;
    double from = 0;
    double to = 0;
    bool from_known = false;  // false: taken from the property when the step begins
};

struct Step {
    double begin = 0;    // frames from the timeline's start to the step's delay
    double delay = 0;    // frames
    double length = 60;  // frames
    Ease curve = Ease::out_quad;
    std::vector<Channel> channels;
};

enum class Loop { once, repeat, ping_pong };

struct Record;

}  // namespace tween_detail

class Tweener;

// Gathers a tween's steps and options; start() or create() makes it. Properties are named by a member
// pointer of the instance's class (any double field; int colour fields through to_colour), by a built-in
// name ("x", "y", "depth", "image_alpha", "image_xscale", "image_yscale", "image_scale" for both scales,
// "image_angle", "image_index", "image_speed", "image_blend" as a colour) or by a registered custom name.
// A property that cannot be resolved (the instance is not of that class, an unknown name) is left out with
// a log line; the rest of the tween still runs.
class TweenBuilder {
  public:
    TweenBuilder(Tweener& tweener, InstanceId owner);
    TweenBuilder(const TweenBuilder& other);
    TweenBuilder(TweenBuilder&&) noexcept;
    TweenBuilder& operator=(const TweenBuilder&) = delete;
    ~TweenBuilder();

    template <class T>
    requires std::derived_from<T, Instance> TweenBuilder& to(double T::*field, double value) {
        return add(field_channel(resolve(field)), value, nullptr);
    }
    template <class T>
    requires std::derived_from<T, Instance> TweenBuilder& from_to(double T::*field, double from,
                                                                  double value) {
        return add(field_channel(resolve(field)), value, &from);
    }
    // A 24-bit colour field (red in the low byte), moved channel by channel.
    template <class T>
    requires std::derived_from<T, Instance> TweenBuilder& to_colour(int T::*field, int colour) {
        return add(colour_channel(resolve(field)), colour, nullptr);
    }
    TweenBuilder& to(std::string_view property, double value);
    TweenBuilder& from_to(std::string_view property, double from, double value);

    // Of the current step.
    TweenBuilder& over(double seconds);
    TweenBuilder& ease(Ease curve);
    TweenBuilder& after(double delay_seconds);
    // Starts the next step of the sequence; it begins when the current one ends.
    TweenBuilder& then();

    // Of the whole tween. repeat(n) plays the timeline n times in all, delays included; ping_pong(n) plays
    // it forward and back n times. tween_forever for either never ends.
    TweenBuilder& repeat(int times);
    TweenBuilder& ping_pong(int round_trips = 1);
    TweenBuilder& speed(double factor);
    // Runs as the instance in the frame in which the tween completes, before the step events.
    TweenBuilder& on_complete(std::function<void()> callback);
    // The tween is discarded once it has completed (it still reads as completed in that frame).
    TweenBuilder& discard_when_done();

    // Makes the tween playing (its first values are written at once) or stopped at its start. Both
    // return no_tween when the instance is gone. A builder makes one tween: the steps move into it.
    TweenId start();
    TweenId create();

  private:
    template <class T, class F>
    F* resolve(F T::*field) {
        T* object = Runtime::cast<T>(instance_);
        return object ? &(object->*field) : nullptr;
    }
    static tween_detail::Channel field_channel(double* field);
    static tween_detail::Channel colour_channel(int* field);
    TweenBuilder& add(tween_detail::Channel channel, double value, const double* from);
    TweenBuilder& from_to_impl(std::string_view name, double value, const double* from);
    TweenId make(bool playing);
    tween_detail::Step* step();  // the current step; nullptr once the tween is made

    Tweener& tweener_;
    InstanceId owner_;
    Instance* instance_;
    // The tween being built, in a record the tweener kept from an ended tween when it had one, so that
    // making a tween allocates nothing once the game has run a while.
    std::unique_ptr<tween_detail::Record> record_;
    bool spent_ = false;
};

// Owns every tween of one runtime and advances them. Make one after the Runtime and let it go before.
class Tweener {
  public:
    explicit Tweener(Runtime& runtime);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;
    // A number of its own, never given to another tweener of the process (an address may be reused).
    std::uint64_t serial() const { return serial_; }

    // The tweener that is running now: the last one made of those still alive. A game always has one;
    // asking when none lives ends the program with a message.
    static Tweener& current() { return Current<Tweener>::get("no tweener is running"); }

    // Registers (or replaces) a custom property under a name. Tweens made earlier keep the accessors they
    // were made with.
    void property_register(std::string name, TweenProperty property);
    bool property_is_registered(std::string_view name) const;

    TweenBuilder tween(InstanceId owner) { return TweenBuilder(*this, owner); }

    bool exists(TweenId id) const;
    bool is_playing(TweenId id) const;
    // +1 forward, -1 backward; 0 when gone.
    int direction(TweenId id) const;
    // Share of the tween's animated time done, delays left out, 0 to 1 (1 while it rests at its end).
    double progress(TweenId id) const;
    // Seconds along the timeline, delays included, and the timeline's length.
    double position(TweenId id) const;
    double duration(TweenId id) const;
    // True in the frame in which the tween completed (from the before_step stage of that frame on).
    bool completed(TweenId id) const;
    // True while the tween rests where it completed (at its end, or back at its start when it ran back).
    bool finished(TweenId id) const;
    int count_playing() const;

    // Plays forward from where it stands; a tween resting at its end starts again from its start.
    void play(TweenId id);
    // Stops where it stands, keeping its values.
    void stop(TweenId id);
    // Turns the tween round and plays it: from where it stands it runs back along the same curve, so it
    // takes the time it has run so far. With seconds, the timeline is first stretched to that length,
    // keeping its progress.
    void reverse(TweenId id);
    void reverse(TweenId id, double seconds);
    // Jumps to seconds along the timeline and writes the values there.
    void set_position(TweenId id, double seconds);
    void set_speed(TweenId id, double factor);
    void set_on_complete(TweenId id, std::function<void()> callback);
    void discard(TweenId id);
    // Discards every tween of an instance.
    void discard_of(InstanceId owner);

    // Advances every playing tween one frame; the before_step hook calls it.
    void advance();

  private:
    friend class TweenBuilder;
    TweenId add(std::unique_ptr<tween_detail::Record> record, bool playing);
    std::unique_ptr<tween_detail::Record> record_take();
    void record_give(std::unique_ptr<tween_detail::Record> record);
    tween_detail::Record* find(TweenId id) const;
    tween_detail::Record* find_live(TweenId id) const;
    bool live(const tween_detail::Record& record) const;
    std::shared_ptr<const TweenProperty> property_find(std::string_view name) const;
    void finish(tween_detail::Record& record);

    Current<Tweener> current_{this};
    Runtime& runtime_;
    Runtime::HookId hook_;
    std::vector<std::unique_ptr<tween_detail::Record>> records_;  // sorted by id
    // Records of ended tweens, emptied, for the next ones to be built in (at most spare_limit kept).
    std::vector<std::unique_ptr<tween_detail::Record>> spare_;
    static constexpr std::size_t spare_limit = 4096;
    IdTable<tween_detail::Record> index_{1};                      // the records by id
    // Names found without making a string of the name asked for.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::shared_ptr<const TweenProperty>, NameHash, std::equal_to<>>
        properties_;
    TweenId next_id_ = 1;
    std::uint64_t serial_ = 0;
    bool advancing_ = false;
    bool sweep_pending_ = false;                        // a record may be due to go
    std::uint64_t structure_seen_ = ~std::uint64_t{0};  // the runtime's structure at the last advance
};

// Shorthands for the current tweener. Queries and controls read as "gone" and do nothing when no tweener
// runs (destroy events at shutdown may still discard their tweens); making a tween needs one.
inline TweenBuilder tween(InstanceId owner) {
    return Tweener::current().tween(owner);
}
inline TweenBuilder tween(const Instance& owner) {
    return Tweener::current().tween(owner.id());
}
inline TweenBuilder tween(const Instance* owner) {
    return Tweener::current().tween(owner ? owner->id() : noone);
}
inline void tween_property_register(std::string name, TweenProperty property) {
    Tweener::current().property_register(std::move(name), std::move(property));
}
namespace tween_detail {
inline Tweener* running() {
    return Current<Tweener>::find();
}
}  // namespace tween_detail
inline bool tween_exists(TweenId id) {
    return tween_detail::running() && tween_detail::running()->exists(id);
}
inline bool tween_is_playing(TweenId id) {
    return tween_detail::running() && tween_detail::running()->is_playing(id);
}
inline int tween_direction(TweenId id) {
    return tween_detail::running() ? tween_detail::running()->direction(id) : 0;
}
inline double tween_progress(TweenId id) {
    return tween_detail::running() ? tween_detail::running()->progress(id) : 0;
}
inline double tween_position(TweenId id) {
    return tween_detail::running() ? tween_detail::running()->position(id) : 0;
}
inline double tween_duration(TweenId id) {
    return tween_detail::running() ? tween_detail::running()->duration(id) : 0;
}
inline bool tween_completed(TweenId id) {
    return tween_detail::running() && tween_detail::running()->completed(id);
}
inline bool tween_finished(TweenId id) {
    return tween_detail::running() && tween_detail::running()->finished(id);
}
inline int tween_count_playing() {
    return tween_detail::running() ? tween_detail::running()->count_playing() : 0;
}
inline void tween_play(TweenId id) {
    if (Tweener* t = tween_detail::running())
        t->play(id);
}
inline void tween_stop(TweenId id) {
    if (Tweener* t = tween_detail::running())
        t->stop(id);
}
inline void tween_reverse(TweenId id) {
    if (Tweener* t = tween_detail::running())
        t->reverse(id);
}
inline void tween_reverse(TweenId id, double seconds) {
    if (Tweener* t = tween_detail::running())
        t->reverse(id, seconds);
}
inline void tween_set_position(TweenId id, double seconds) {
    if (Tweener* t = tween_detail::running())
        t->set_position(id, seconds);
}
inline void tween_set_speed(TweenId id, double factor) {
    if (Tweener* t = tween_detail::running())
        t->set_speed(id, factor);
}
inline void tween_discard(TweenId id) {
    if (Tweener* t = tween_detail::running())
        t->discard(id);
}
inline void tween_discard_of(InstanceId owner) {
    if (Tweener* t = tween_detail::running())
        t->discard_of(owner);
}

}  // namespace tolvane::engine
