/*
 * Checks the event bus that passes values between instances: who is called, in what order and on
 * which step. Each event owns one bit, and the controller keeps a list of subscriber ids beside a
 * list of masks that hold the bits each one wants. Performing an event puts it and its values into
 * globals, calls the matching subscribers, and clears the globals again. Delayed events wait in a
 * list that is walked once a step. The listeners copy what they receive into g_deliveries, which
 * the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_bus/pub_sub.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

// A copy taken during the call, because the globals it comes from are undefined again once the
// perform returns.
struct Delivery {
    std::string who;
    std::int64_t bit;
    Value vars;
};
// Outlives each test, so SetUp has to empty it.
std::vector<Delivery> g_deliveries;

struct Listener : engine::Instance {
    std::string name;
    explicit Listener(std::string n) : name(std::move(n)) {}
    void on_user_event(int number) override {
        // An instance can get other user events as well; the bus globals mean something only for
        // this number.
        if (number == pub_sub_user_event)
            g_deliveries.push_back({name, pub_sub_current_event().bit, pub_sub_vars});
    }
};

class EventBusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_deliveries.clear();
        bus = rt.create<o_pub_sub_controller>(0, 0, 0);
    }
    engine::Runtime rt;
    o_pub_sub_controller* bus = nullptr;
};

TEST_F(EventBusTest, IdsAreMadeInTableOrderFromBitOne) {
    // Event number n gets the bit 1 << n: 1 gives 2, 16 gives 65536 and 20 gives 1048576, which is
    // why mask ends at 20. A new event in the middle of the table would shift the bits of those
    // after it.
    EXPECT_EQ(bus->event_spawned_goal_hit.bit, 2);
    EXPECT_EQ(bus->event_match.bit, 65536);
    EXPECT_EQ(bus->event_add_contact.bit, 131072);
    EXPECT_EQ(bus->event_open_chat.bit, 262144);
    EXPECT_EQ(bus->event_call_to.bit, 524288);
    EXPECT_EQ(bus->event_hack_list.bit, 1048576);
    EXPECT_EQ(bus->mask, 20);
}

TEST_F(EventBusTest, DeliversValuesInFirstSubscriptionOrderAndClearsGlobals) {
    auto* a = rt.create<Listener>(0, 0, 0, "a");
    auto* b = rt.create<Listener>(0, 0, 0, "b");
    // This call gives b entry 0. Order follows the first subscription to any event, so b is called
    // before a for open_chat although a asked for that event earlier.
    pub_sub_subscribe(bus->event_call_to, b->id());
    pub_sub_subscribe(bus->event_open_chat, a->id());
    pub_sub_subscribe(bus->event_open_chat, b->id());  // b was first on the bus
    pub_sub_subscribe(bus->event_open_chat, b->id());  // twice changes nothing
    ASSERT_EQ(bus->subscribers_list.size(), 2u);
    EXPECT_EQ(bus->subscribers_mask_list[0], 524288 | 262144);

    pub_sub_event_perform(bus->event_open_chat, Value::array({"T_Michael", -43.01}));
    ASSERT_EQ(g_deliveries.size(), 2u);
    EXPECT_EQ(g_deliveries[0].who, "b");
    EXPECT_EQ(g_deliveries[1].who, "a");
    EXPECT_EQ(g_deliveries[0].bit, 262144);
    EXPECT_EQ(g_deliveries[1].vars, Value::array({"T_Michael", -43.01}));
    EXPECT_TRUE(is_undefined(pub_sub_event));
    EXPECT_TRUE(is_undefined(pub_sub_vars));

    g_deliveries.clear();
    pub_sub_event_perform(bus->event_call_to);
    ASSERT_EQ(g_deliveries.size(), 1u);
    // An event performed without values arrives with an empty array, not with undefined, so a
    // listener can index or count without a special case.
    EXPECT_EQ(g_deliveries[0].vars, Value::array());

    g_deliveries.clear();
    pub_sub_event_perform(bus->event_hack_list, Value::array({3}));
    EXPECT_TRUE(g_deliveries.empty());
}

TEST_F(EventBusTest, UnsubscribeKeepsEntryUntilLastBitThenLaterOnesMoveUp) {
    auto* a = rt.create<Listener>(0, 0, 0, "a");
    auto* b = rt.create<Listener>(0, 0, 0, "b");
    pub_sub_subscribe(bus->event_open_chat, a->id());
    pub_sub_subscribe(bus->event_call_to, a->id());
    pub_sub_subscribe(bus->event_call_to, b->id());

    // The mask 262144 | 524288 loses only the open_chat bit and keeps 524288, so a stays listed.
    EXPECT_TRUE(pub_sub_unsubscribe(bus->event_open_chat, a->id()));
    EXPECT_TRUE(pub_sub_unsubscribe(bus->event_hack_list, a->id()));  // a bit it never had is left alone
    ASSERT_EQ(bus->subscribers_list.size(), 2u);
    EXPECT_EQ(bus->subscribers_mask_list[0], 524288);

    // This was a's last bit, so its entry goes and b moves from index 1 to index 0. An index into
    // the list is therefore not a lasting handle.
    EXPECT_TRUE(pub_sub_unsubscribe(bus->event_call_to, a->id()));
    ASSERT_EQ(bus->subscribers_list.size(), 1u);
    EXPECT_EQ(bus->subscribers_list[0], b->id());

    // False means that the instance has no entry at all; asking to remove a bit that a listed
    // instance lacks returned true above.
    EXPECT_FALSE(pub_sub_unsubscribe(bus->event_call_to, a->id()));
    pub_sub_unsubscribe_all(a->id());
    EXPECT_EQ(bus->subscribers_list.size(), 1u);
    pub_sub_unsubscribe_all(b->id());
    EXPECT_TRUE(bus->subscribers_list.empty());
}

TEST_F(EventBusTest, DestroyedSubscriberIsNeverCalledAndIsDropped) {
    auto* a = rt.create<Listener>(0, 0, 0, "a");
    auto* b = rt.create<Listener>(0, 0, 0, "b");
    pub_sub_subscribe(bus->event_touch, a->id());
    pub_sub_subscribe(bus->event_touch, b->id());
    // The list holds ids, not pointers, so after the step a is an id with no instance behind it.
    // The perform must pass over it, still reach b, and leave a's entry out of the list.
    rt.destroy(a);
    rt.step_frame();  // a is freed now
    pub_sub_event_perform(bus->event_touch);
    ASSERT_EQ(g_deliveries.size(), 1u);
    EXPECT_EQ(g_deliveries[0].who, "b");
    ASSERT_EQ(bus->subscribers_list.size(), 1u);
    EXPECT_EQ(bus->subscribers_list[0], b->id());
}

// Queues another delayed event from inside a delivery.
struct Chainer : Listener {
    Chainer() : Listener("chain") {}
    void on_user_event(int number) override {
        Listener::on_user_event(number);
        // Only end_game queues more. Match is delivered here too, and since a delay of 1 is served
        // in the same walk, queuing a match on each match would keep that walk going forever.
        if (pub_sub_current_event() == pub_sub_controller()->event_end_game)
            pub_sub_event_perform_with_delay(pub_sub_controller()->event_match, 1);
    }
};

TEST_F(EventBusTest, DelayedEventsArriveOnTheirStepInQueueOrder) {
    auto* c = rt.create<Chainer>(0, 0, 0);
    pub_sub_subscribe(bus->event_touch, c->id());
    pub_sub_subscribe(bus->event_end_game, c->id());
    pub_sub_subscribe(bus->event_match, c->id());

    // Counts down over the three steps below and arrives on the third. It stands first in the list
    // but is not due yet, and must not hold back the events behind it.
    pub_sub_event_perform_with_delay(bus->event_touch, 3, Value::array({7}));
    pub_sub_event_perform_with_delay(bus->event_end_game, 0);
    rt.step_frame();
    // end_game was due at once; the match it queued is counted down in the same walk and delivered.
    ASSERT_EQ(g_deliveries.size(), 2u);
    EXPECT_EQ(g_deliveries[0].bit, bus->event_end_game.bit);
    EXPECT_EQ(g_deliveries[1].bit, bus->event_match.bit);
    rt.step_frame();
    EXPECT_EQ(g_deliveries.size(), 2u);
    rt.step_frame();
    ASSERT_EQ(g_deliveries.size(), 3u);
    EXPECT_EQ(g_deliveries[2].bit, bus->event_touch.bit);
    // The values are stored with the queued event and come out unchanged steps later.
    EXPECT_EQ(g_deliveries[2].vars, Value::array({7}));
    EXPECT_TRUE(bus->delayed_events_list.empty());
}

}  // namespace
}  // namespace tolvane
