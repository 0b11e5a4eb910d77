// The base of every game object: its events, alarms, built-in fields and its id.
//
// Objects refer to each other by InstanceId across frames, never by pointer: an id keeps reading as
// gone once its instance is destroyed (ids are never reused within a run). Event handlers are virtual
// functions that do nothing by default; the runtime calls them in the order documented in runtime.h.
#pragma once

#include <array>
#include <cstdint>

namespace tolvane::engine {

using InstanceId = std::int64_t;

// "No instance", "not set" and "no timer" throughout the game.
inline constexpr InstanceId noone = -4;

inline constexpr int alarm_count = 12;
inline constexpr int user_event_count = 16;

// An answer from a platform service; defined in engine/runtime/async_event.h.
struct AsyncEvent;

class Runtime;
struct InstanceKinds;  // the runtime's record of which kind lists an instance's own type belongs to

class Instance {
  public:
    Instance() = default;
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    InstanceId id() const { return id_; }
    // True from the moment destroy() was called; the object itself lives on until the end of the frame.
    bool is_destroyed() const { return destroyed_; }
    // Creation order, used for iteration and for ties in depth.
    std::uint64_t creation_serial() const { return serial_; }

    // Events. The create event runs inside Runtime::create, right after the built-in fields are set.
    virtual void on_create() {}
    virtual void on_begin_step() {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_draw() {}
    virtual void on_draw_end() {}
    virtual void on_draw_gui() {}
    virtual void on_draw_gui_end() {}
    virtual void on_destroy() {}
    virtual void on_alarm(int index) { (void)index; }
    virtual void on_user_event(int number) { (void)number; }
    virtual void on_async(const AsyncEvent& event) { (void)event; }

    // Alarms count frames down. A count above 0 is running; each frame it loses 1 and the alarm fires
    // when it reaches 0 or below (so 19.8 fires on the 20th frame). 0 or below means idle.
    std::array<double, alarm_count> alarm{};
    bool alarm_is_counting(int index) const { return index >= 0 && index < alarm_count && alarm[index] > 0; }

    // Built-in fields that screens and tweens use. Colours are 24-bit with red in the low byte.
    double x = 0;
    double y = 0;
    double depth = 0;  // smaller is drawn on top
    bool visible = true;
    double image_alpha = 1;
    double image_xscale = 1;
    double image_yscale = 1;
    double image_angle = 0;
    double image_index = 0;
    double image_speed = 1;
    int image_blend = 0xFFFFFF;
    int sprite_index = -1;
    bool persistent = false;  // survives a room change

  private:
    friend class Runtime;
    InstanceId id_ = noone;
    std::uint64_t serial_ = 0;
    InstanceKinds* kinds_ = nullptr;
    bool destroyed_ = false;
};

}  // namespace tolvane::engine
