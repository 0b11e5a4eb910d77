/*
 * Carries events from publishers to subscribers through one controller instance. Each subscriber
 * has one place in two parallel lists, its id in one and the bits of its events in the other. A
 * delivery puts the event and its values into two globals, runs the user event of each living
 * subscriber whose mask has the bit, then clears the globals. Delayed events wait in a queue that
 * the controller's step counts down and delivers by the same path. The controller must exist
 * before anyone subscribes, as its creation empties the lists.
 */
#include "core/event_bus/pub_sub.h"

#include <algorithm>

#include "core/log.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

namespace {

// Gives noone when no instance is running; subscribing then does nothing, and unsubscribing finds
// no entry because noone is never added.
engine::InstanceId caller_id() {
    const engine::Instance* self = engine::runtime().self();
    return self ? self->id() : noone;
}

// Position of the subscriber in the lists, or -1.
int subscriber_index(const o_pub_sub_controller& bus, engine::InstanceId subscriber) {
    const auto found = std::find(bus.subscribers_list.begin(), bus.subscribers_list.end(), subscriber);
    if (found == bus.subscribers_list.end())
        return -1;
    return static_cast<int>(found - bus.subscribers_list.begin());
}

// Both lists must lose the same position, or every later subscriber would be paired with its
// neighbour's mask. Indices found earlier for later subscribers are stale after this.
void subscriber_erase(o_pub_sub_controller& bus, int index) {
    bus.subscribers_list.erase(bus.subscribers_list.begin() + index);
    bus.subscribers_mask_list.erase(bus.subscribers_mask_list.begin() + index);
}

}  // namespace

void o_pub_sub_controller::on_create() {
    subscribers_list.clear();
    subscribers_mask_list.clear();
    delayed_events_list.clear();
    // The count must be back at 0 before the ids are made: the first field then gets 2, the second
    // 4 and the twentieth 1048576. Reordering the fields below changes their bits.
    mask = 0;
    for (PubSubEventId* field : {&event_spawned_goal_hit,
                                 &event_spawned_goal_destroy,
                                 &event_square_bomb_explosion,
                                 &event_bomb_explosion,
                                 &event_generator_explosion,
                                 &event_3_turns_left,
                                 &event_swapper_hit,
                                 &event_swapper_destroy,
                                 &event_chain_destroy,
                                 &event_linked_locker_child_destroy,
                                 &event_goal_dot_destroy,
                                 &event_iceblock_hit,
                                 &event_iceblock_destroy,
                                 &event_touch,
                                 &event_end_game,
                                 &event_match,
                                 &event_add_contact,
                                 &event_open_chat,
                                 &event_call_to,
                                 &event_hack_list})
        *field = pub_sub_event_new(*this);
}

void o_pub_sub_controller::on_step() {
    // The length is read afresh at every position, so an event queued by a handler during this walk is
    // counted down in it too.
    std::size_t index = 0;
    while (index < delayed_events_list.size()) {
        // Counting down comes before the test, so a delay of 3 goes 2, 1, 0 and is delivered in
        // the third step, while a delay of 0 goes to -1 and is delivered in the first.
        delayed_events_list[index].frames_left -= 1;
        if (delayed_events_list[index].frames_left > 0) {
            ++index;
            continue;
        }
        // Taken as a copy because a handler may queue another event, and the growing vector could
        // move its entries and leave a reference dangling. After the erase the index stays put, as
        // the next entry has slid into this position.
        const PubSubDelayedEvent due = delayed_events_list[index];
        pub_sub_event_perform(due.event, due.values);
        // Handlers only ever append, so the due entry is still at this position.
        delayed_events_list.erase(delayed_events_list.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

o_pub_sub_controller* pub_sub_controller() {
    return engine::runtime().first<o_pub_sub_controller>();
}

PubSubEventId pub_sub_event_new(o_pub_sub_controller& controller) {
    // Raised before the shift, so bit 0 is never given out. Ids must stay at bit 62 or below to be
    // positive, which the `rest > 0` test in pub_sub_unsubscribe relies on.
    controller.mask += 1;
    return PubSubEventId{std::int64_t{1} << controller.mask};
}

// Outside a delivery the global is undefined and the result is id 0, which equals none of the ids
// the controller makes.
PubSubEventId pub_sub_current_event() {
    if (!pub_sub_event.is_array() || pub_sub_event.empty() || !pub_sub_event[0].is_number())
        return {};
    return PubSubEventId{pub_sub_event[0].get<std::int64_t>()};
}

void pub_sub_subscribe(const PubSubEventId& event) {
    pub_sub_subscribe(event, caller_id());
}

void pub_sub_subscribe(const PubSubEventId& event, engine::InstanceId subscriber) {
    o_pub_sub_controller* bus = pub_sub_controller();
    if (!bus || subscriber == noone)
        return;
    int index = subscriber_index(*bus, subscriber);
    if (index < 0) {
        bus->subscribers_list.push_back(subscriber);
        bus->subscribers_mask_list.push_back(0);
        index = static_cast<int>(bus->subscribers_list.size()) - 1;
    }
    // Subscribing twice to one event changes nothing, and a further event keeps the subscriber's
    // place in the order. Events 2 and 8 together make the mask 10.
    bus->subscribers_mask_list[index] |= event.bit;
}

bool pub_sub_unsubscribe(const PubSubEventId& event) {
    return pub_sub_unsubscribe(event, caller_id());
}

bool pub_sub_unsubscribe(const PubSubEventId& event, engine::InstanceId subscriber) {
    o_pub_sub_controller* bus = pub_sub_controller();
    if (!bus)
        return false;
    const int index = subscriber_index(*bus, subscriber);
    if (index < 0)
        return false;
    // From mask 10, taking out 2 leaves 8 and the entry stays; taking out 8 as well leaves 0 and
    // the entry goes. A later subscription then joins at the end of the order.
    const std::int64_t rest = bus->subscribers_mask_list[index] & ~event.bit;
    if (rest > 0) {
        bus->subscribers_mask_list[index] = rest;
    } else {
        subscriber_erase(*bus, index);
    }
    return true;
}

void pub_sub_unsubscribe_all() {
    pub_sub_unsubscribe_all(caller_id());
}

void pub_sub_unsubscribe_all(engine::InstanceId subscriber) {
    o_pub_sub_controller* bus = pub_sub_controller();
    if (!bus)
        return;
    const int index = subscriber_index(*bus, subscriber);
    if (index >= 0)
        subscriber_erase(*bus, index);
}

void pub_sub_event_perform(const PubSubEventId& event, const Value& values) {
    pub_sub_event = Value::array({event.bit});
    pub_sub_vars = values.is_null() ? Value::array() : values;
    log("pub sub perform event", static_cast<double>(event.bit));
    o_pub_sub_controller* bus = pub_sub_controller();
    if (bus) {
        engine::Runtime& rt = engine::runtime();
        // The walk covers the subscribers present when it starts (their count is read once).
        const std::vector<engine::InstanceId> subscribers = bus->subscribers_list;
        // The masks are copied along with the ids so that both stay aligned while handlers
        // subscribe or unsubscribe. A change made by a handler therefore counts from the next
        // delivery.
        const std::vector<std::int64_t> masks = bus->subscribers_mask_list;
        std::vector<engine::InstanceId> gone;
        for (std::size_t i = 0; i < subscribers.size(); ++i) {
            // Asked at each turn and before the mask test, so vanished subscribers of other events
            // are collected too. They are removed by id after the walk, since handlers may have
            // shifted the positions.
            if (!rt.exists(subscribers[i])) {
                gone.push_back(subscribers[i]);
                continue;
            }
            if ((masks[i] & event.bit) != 0)
                rt.perform_user_event(subscribers[i], pub_sub_user_event);
        }
        // A destroyed subscriber would otherwise stay on the bus for the whole run.
        for (engine::InstanceId id : gone)
            pub_sub_unsubscribe_all(id);
    }
    pub_sub_event = undefined;
    pub_sub_vars = undefined;
}

void pub_sub_event_perform_with_delay(const PubSubEventId& event, double frames, const Value& values) {
    o_pub_sub_controller* bus = pub_sub_controller();
    if (!bus)
        return;
    bus->delayed_events_list.push_back({event, frames, values.is_null() ? Value::array() : values});
}

}  // namespace tolvane
