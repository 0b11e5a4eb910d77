// The event bus: a small publish-subscribe channel between objects that do not know each other.
//
// The bus lives in one controller, `o_pub_sub_controller`, which makes the twenty event ids on its
// creation and keeps the subscribers. A publisher names an event by one of the controller's id fields
// and passes an array of values; every subscriber of that event has its user event 14 run at once, in
// the order in which it first subscribed, and reads the event and the values from `pub_sub_event` and
// `pub_sub_vars` (C++ reserves names that start with two underscores, so the globals drop them).
//
// Subscribers are kept by instance id. A subscriber that has been destroyed is passed over and dropped
// from the bus at the next delivery; it is never called. Without a controller every operation does
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/globals.h"
#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// One event id: a number with a single bit set, made in creation order by the controller.
struct PubSubEventId {
    std::int64_t bit = 0;
    bool operator==(const PubSubEventId&) const = default;
};

// An event waiting for delivery: its id, the frames left and its values.
struct PubSubDelayedEvent {
    PubSubEventId event;
    double frames_left = 0;
    Value values;
};

// The user event a subscriber runs on each delivery.
inline constexpr int pub_sub_user_event = 14;

class o_pub_sub_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;

    std::vector<engine::InstanceId> subscribers_list;
    std::vector<std::int64_t> subscribers_mask_list;
    std::vector<PubSubDelayedEvent> delayed_events_list;
    // The number of ids made so far.
    int mask = 0;

    PubSubEventId event_spawned_goal_hit;
    PubSubEventId event_spawned_goal_destroy;
    PubSubEventId event_square_bomb_explosion;
    PubSubEventId event_bomb_explosion;
    PubSubEventId event_generator_explosion;
    PubSubEventId event_3_turns_left;
    PubSubEventId event_swapper_hit;
    PubSubEventId event_swapper_destroy;
    PubSubEventId event_chain_destroy;
    PubSubEventId event_linked_locker_child_destroy;
    PubSubEventId event_goal_dot_destroy;
    PubSubEventId event_iceblock_hit;
    PubSubEventId event_iceblock_destroy;
    PubSubEventId event_touch;
    PubSubEventId event_end_game;
    PubSubEventId event_match;
    PubSubEventId event_add_contact;
    PubSubEventId event_open_chat;
    PubSubEventId event_call_to;
    PubSubEventId event_hack_list;
};

// The controller, or null when none exists.
o_pub_sub_controller* pub_sub_controller();

// A new id with the next bit; used by the controller's creation.
PubSubEventId pub_sub_event_new(o_pub_sub_controller& controller);

// The delivered event as an id, for comparison with the controller's fields in user event 14.
PubSubEventId pub_sub_current_event();

// Adds the event to the subscriber's mask (the running instance when none is named).
void pub_sub_subscribe(const PubSubEventId& event);
void pub_sub_subscribe(const PubSubEventId& event, engine::InstanceId subscriber);
// Takes the event out of the subscriber's mask and drops the subscriber when nothing is left.
// False when the subscriber is not on the bus at all; true otherwise.
bool pub_sub_unsubscribe(const PubSubEventId& event);
bool pub_sub_unsubscribe(const PubSubEventId& event, engine::InstanceId subscriber);
// Drops the subscriber from the bus; nothing when it is not on it.
void pub_sub_unsubscribe_all();
void pub_sub_unsubscribe_all(engine::InstanceId subscriber);

// Delivers the event now to every subscriber of it. `values` is an array (empty when not given).
void pub_sub_event_perform(const PubSubEventId& event, const Value& values = Value::array());
// Queues the event for delivery in the controller's step after that many frames (0 or fewer: the next).
void pub_sub_event_perform_with_delay(const PubSubEventId& event, double frames,
                                      const Value& values = Value::array());

}  // namespace tolvane
