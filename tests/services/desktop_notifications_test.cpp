// The desktop's notification service on a private bus with the fake server: what Notify carries, markup
// only for a server that reads it, a click's way back to the game, a cancel closing what is on screen,
// and the fallback for no bus, no owner of the name and a server that never answers.
#include "services/desktop_notifications.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "support/fake_notification_world.h"
#include "support/notification_bus.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

using test::iterate_until;

// Tests the client side of desktop notifications over a real bus connection. A test starts the
// bus, then the fake server, then the service, and pumps with iterate_until until the state or
// counter it needs is reached, because answers arrive asynchronously. The fake logs the calls it
// receives, from which the tests read the ids it gave out, and it sends actions back as clicks.
// The presenter and the schedule are globals, so they are released before the test's directory
// goes.
class DesktopNotificationsTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        // With no address in the environment and the runtime directory inside the test's own, the
        // default session address does not lead to the real desktop of whoever runs the tests.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("TOLVANE_OS", "other", 1);
        engine::clock_set_fixed(46388.5);
        language_interface_init(language_interface_locale_en);
    }
    void TearDown() override {
        // A presenter set by a test is a local that is already destroyed here, so the global
        // pointer to it is dropped before anything else.
        notification_presenter_set(nullptr);
        // The schedule's file lies in the save directory, so it is closed before the base class
        // tears that down.
        notification_schedule_close();
        engine::clock_use_system();
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("TOLVANE_OS");
        SaveDirTest::TearDown();
    }
    DesktopNotifications::Options options(const test::PrivateBus& bus) {
        return {bus.address(), "/data/icons/tolvane_256.png", desktop_notifications_timeout_ms};
    }
    static notification_row row(std::int64_t id, std::string title, std::string body) {
        notification_row r;
        r.id = id;
        r.identifier = "local_notification_new_message";
        r.title = std::move(title);
        r.body = std::move(body);
        r.payload = "new_message";
        return r;
    }
    // The fake's calls of one method.
    static std::vector<nlohmann::json> calls_of(const test::FakeNotificationServer& fake,
                                                const std::string& method) {
        std::vector<nlohmann::json> out;
        for (nlohmann::json& call : fake.calls())
            if (call["method"] == method)
                out.push_back(std::move(call));
        return out;
    }
};

TEST_F(DesktopNotificationsTest, NotifyCarriesTheRowAndMarkupOnlyForAServerThatReadsIt) {
    for (const bool markup : {false, true}) {
        SCOPED_TRACE(markup ? "body-markup" : "plain");
        // Each round has its own directory, which keeps the second bus and its call log apart from
        // the first.
        const std::filesystem::path dir = dir_ / (markup ? "m" : "p");
        std::filesystem::create_directories(dir);
        test::PrivateBus bus(dir);
        ASSERT_FALSE(bus.address().empty());
        test::FakeNotificationServer fake(
            bus, dir / "calls.jsonl",
            markup ? std::vector<std::string>{"--markup"} : std::vector<std::string>{});
        ASSERT_TRUE(fake.ready());
        // Made only once the fake is ready: a service that finds no owner of the name settles on
        // unavailable.
        DesktopNotifications service(options(bus));
        // Waits for the end of connecting, not for ready, so a failed connection shows up as a
        // wrong state and not as a timeout.
        ASSERT_TRUE(
            iterate_until([&] { return service.current() != DesktopNotifications::state::connecting; }));
        ASSERT_EQ(service.current(), DesktopNotifications::state::ready);
        EXPECT_EQ(service.markup(), markup);

        service.notify(row(7, "", "Tom & Jerry <3"), "Open");
        ASSERT_TRUE(iterate_until([&] { return service.on_screen() == 1; }));
        const auto notify = calls_of(fake, "Notify");
        ASSERT_EQ(notify.size(), 1u);
        EXPECT_EQ(notify[0]["app_name"], "Tolvane");
        EXPECT_EQ(notify[0]["replaces_id"], 0);
        EXPECT_EQ(notify[0]["app_icon"], "/data/icons/tolvane_256.png");
        EXPECT_EQ(notify[0]["summary"], "Tolvane");  // no title
        EXPECT_EQ(notify[0]["body"], markup ? "Tom &amp; Jerry &lt;3" : "Tom & Jerry <3");
        EXPECT_EQ(notify[0]["actions"], (nlohmann::json{"default", "Open"}));
        // The doubled braces make an object with one key, while the actions above are a flat array
        // of key and label. The outer parentheses keep the commas from splitting the macro's
        // arguments.
        EXPECT_EQ(notify[0]["hints"], (nlohmann::json{{"desktop-entry", "tolvane"}}));
        EXPECT_EQ(notify[0]["expire_timeout"], -1);
    }
}

TEST_F(DesktopNotificationsTest, OnlyTheDefaultActionOfOurNotificationComesBackAsAClick) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    DesktopNotifications service(options(bus));
    ASSERT_TRUE(iterate_until([&] { return service.current() == DesktopNotifications::state::ready; }));
    service.notify(row(3, "Richard", "Are you there?"), "Open");
    service.notify(row(4, "Richard", "Morning"), "Open");
    ASSERT_TRUE(iterate_until([&] { return service.on_screen() == 2; }));
    const auto notify = calls_of(fake, "Notify");
    ASSERT_EQ(notify.size(), 2u);
    // The server hands out these ids; they are unrelated to the row ids 3 and 4, which the service
    // must map them back to.
    const unsigned first = notify[0]["id"], second = notify[1]["id"];

    // The two actions that must not count are sent first, so both have gone out before the real
    // click takes on_screen from 2 to 1. The sum plus 100 is larger than either id and so matches
    // neither.
    fake.invoke(first, "other");
    fake.invoke(first + second + 100, "default");  // not ours
    fake.invoke(second, "default");
    ASSERT_TRUE(iterate_until([&] { return service.on_screen() == 1; }));
    EXPECT_EQ(service.take_clicked(), std::vector<std::int64_t>{4});
    EXPECT_TRUE(service.take_clicked().empty());

    // A cancel takes the other off the screen.
    service.close(3);
    ASSERT_TRUE(iterate_until([&] { return calls_of(fake, "CloseNotification").size() == 1; }));
    // The cancel named row 3, but the call must carry the server's id for it.
    EXPECT_EQ(calls_of(fake, "CloseNotification")[0]["id"], first);
    EXPECT_EQ(service.on_screen(), 0u);
}

TEST_F(DesktopNotificationsTest, AClickedRowOpensInTheGameOnce) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    engine::Runtime rt;
    testing::FakeNotificationWorld world;
    int raised = 0;
    DesktopNotificationPresenter presenter(options(bus), [&] { ++raised; });
    notification_presenter_set(&presenter);
    // A delay of 0 under the fixed clock makes the row due at once.
    ASSERT_TRUE(notification_schedule().replace(
        {}, {{"local_notification_coins", 0, "", "Coins!", "reward_coins"}}, notification_clock_now()));
    // While the service is still being asked, the due row waits.
    notification_due_check();
    EXPECT_EQ(notification_schedule().due(notification_clock_now()).size(), 1u);
    // Both calls are needed in each turn: polling lets the presenter learn that the service is
    // ready, and the due check then hands it the waiting row.
    ASSERT_TRUE(iterate_until([&] {
        presenter.poll();
        notification_due_check();
        return presenter.service().on_screen() == 1;
    }));
    EXPECT_TRUE(notification_schedule().due(notification_clock_now()).empty());
    fake.invoke(calls_of(fake, "Notify").at(0)["id"], "default");
    ASSERT_TRUE(iterate_until([&] {
        presenter.poll();
        return raised > 0;
    }));
    // The click's row leads back to its payload, reward_coins, which reaches the world as a gift
    // of 20.
    EXPECT_EQ(world.asked, std::vector<std::string>{"gift 20"});
    EXPECT_EQ(raised, 1);
}

TEST_F(DesktopNotificationsTest, WithoutAServiceTheGameFallsBack) {
    // No bus named: unavailable at once, never waiting.
    {
        // Empty options carry no bus address, so the constructor itself settles the state and
        // nothing has to be pumped.
        DesktopNotifications service({});
        EXPECT_EQ(service.current(), DesktopNotifications::state::unavailable);
    }
    // A bus without an owner of the name: ServiceUnknown, unavailable without waiting for the bound.
    test::PrivateBus bus(dir_);
    ASSERT_FALSE(bus.address().empty());
    {
        DesktopNotifications service(options(bus));
        ASSERT_TRUE(
            iterate_until([&] { return service.current() != DesktopNotifications::state::connecting; }));
        EXPECT_EQ(service.current(), DesktopNotifications::state::unavailable);
    }
    // The socket at $XDG_RUNTIME_DIR/bus counts as the session bus.
    EXPECT_NE(DesktopNotifications::session_address().find(dir_.string() + "/bus"), std::string::npos);
    // A server that takes calls and never answers: the 2-s bound, then unavailable; the frames go on.
    test::FakeNotificationServer hung(bus, dir_ / "calls.jsonl", {"--silent"});
    ASSERT_TRUE(hung.ready());
    DesktopNotifications service(options(bus));
    int frames = 0;
    ASSERT_TRUE(iterate_until([&] {
        ++frames;
        return service.current() != DesktopNotifications::state::connecting;
    }));
    EXPECT_EQ(service.current(), DesktopNotifications::state::unavailable);
    // A blocking call would spend the whole bound inside a turn or so, and the count would stay
    // far below 100.
    EXPECT_GT(frames, 100);  // the loop kept running while the call waited
}

TEST_F(DesktopNotificationsTest, AServerThatVanishesLeavesTheFallback) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    DesktopNotifications service(options(bus));
    ASSERT_TRUE(iterate_until([&] { return service.current() == DesktopNotifications::state::ready; }));
    fake.stop();
    service.notify(row(1, "", "gone"), "Open");
    // The unanswered Notify must be settled as failed and not stay in flight.
    ASSERT_TRUE(iterate_until([&] { return service.in_flight() == 0; }));
    EXPECT_EQ(service.current(), DesktopNotifications::state::unavailable);
}

}  // namespace
}  // namespace tolvane
