/*
 * Checks how Runtime orders events, finds instances and ends their lives. Many tests create
 * instances that write a line to a log from each event, step a frame and compare the log with the
 * expected sequence. Others compare lookups by id or type with a slower, plainly correct answer
 * such as dynamic_cast or a walk over known ids. Destroying has two stages that many checks rely
 * on: an instance reads as gone at once, while its memory is freed at the end of the frame.
 */
#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"

namespace tolvane::engine {
namespace {

// Shared by the Recorder instances of the running test. At namespace scope it outlives the
// fixture's runtime, so a Recorder may still write to it while the runtime is torn down.
std::vector<std::string> g_log;

// Writes "name:event" for each event, with the number added for alarms and user events, so order
// and repetition can both be read from g_log.
struct Recorder : Instance {
    std::string name;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void on_create() override { g_log.push_back(name + ":create"); }
    void on_begin_step() override { g_log.push_back(name + ":begin"); }
    void on_step() override { g_log.push_back(name + ":step"); }
    void on_end_step() override { g_log.push_back(name + ":end"); }
    void on_draw() override { g_log.push_back(name + ":draw"); }
    void on_draw_end() override { g_log.push_back(name + ":draw_end"); }
    void on_draw_gui() override { g_log.push_back(name + ":gui"); }
    void on_draw_gui_end() override { g_log.push_back(name + ":gui_end"); }
    void on_destroy() override { g_log.push_back(name + ":destroy"); }
    void on_alarm(int a) override { g_log.push_back(name + ":alarm" + std::to_string(a)); }
    void on_user_event(int n) override { g_log.push_back(name + ":user" + std::to_string(n)); }
};

// A derived kind, for checking that queries for Recorder include it and queries for Child leave
// plain Recorders out.
struct Child : Recorder {
    Child() : Recorder("child") {}
};

class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
};

TEST_F(RuntimeTest, EventsRunInDocumentedOrderAndDrawByDepth) {
    // Greater depth is drawn first, so far at 10 precedes near at -5 in the draw passes. The step
    // passes go by creation order, which gives the same sequence here.
    rt.create<Recorder>(0, 0, 10, "far");
    rt.create<Recorder>(0, 0, -5, "near");
    // Drops the create entries, which were written as soon as the instances were made.
    g_log.clear();
    rt.step_frame();
    // Each pass runs through all instances before the next pass starts; one instance does not run
    // its whole frame in one go.
    const std::vector<std::string> expected = {
        "far:begin", "near:begin",   "far:step",      "near:step", "far:end",  "near:end",    "far:draw",
        "near:draw", "far:draw_end", "near:draw_end", "far:gui",   "near:gui", "far:gui_end", "near:gui_end"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(RuntimeTest, DrawOrderFollowsDepthVisibilityAndNewInstancesFrameByFrame) {
    auto* a = rt.create<Recorder>(0, 0, 10, "a");
    auto* b = rt.create<Recorder>(0, 0, 5, "b");
    // Steps one frame and returns the names in the order drawn. Matching the end of the entry
    // keeps ":draw_end" and ":gui" out.
    auto draws = [&] {
        g_log.clear();
        rt.step_frame();
        std::vector<std::string> out;
        for (const auto& e : g_log)
            if (e.ends_with(":draw"))
                out.push_back(e.substr(0, e.find(':')));
        return out;
    };
    EXPECT_EQ(draws(), (std::vector<std::string>{"a", "b"}));
    a->depth = 0;  // now on top: drawn last
    EXPECT_EQ(draws(), (std::vector<std::string>{"b", "a"}));
    // Depth and visible are plain fields written directly, with no call to tell the runtime, so it
    // must notice the change by the next frame.
    b->visible = false;
    EXPECT_EQ(draws(), (std::vector<std::string>{"a"}));
    b->visible = true;
    // Depths are now c 7, b 5 and a 0, so the newest instance is drawn first.
    rt.create<Recorder>(0, 0, 7, "c");
    EXPECT_EQ(draws(), (std::vector<std::string>{"c", "b", "a"}));
    rt.destroy(b);
    EXPECT_EQ(draws(), (std::vector<std::string>{"c", "a"}));
}

// The order is made again when anything it depends on changed, also between the world and GUI passes
// of one frame (a draw event moving or hiding another instance) and for an unseen instance that is
// shown again at a new depth.
TEST_F(RuntimeTest, DrawOrderSeesChangesMadeByDrawEventsAndByUnseenInstances) {
    // Logs its draw first and then runs the hook, so changes made by the hook come after its own
    // entry.
    struct Mover : Recorder {
        std::function<void()> in_draw;
        using Recorder::Recorder;
        void on_draw() override {
            Recorder::on_draw();
            if (in_draw)
                in_draw();
        }
    };
    auto* a = rt.create<Mover>(0, 0, 10, "a");
    auto* b = rt.create<Recorder>(0, 0, 5, "b");
    auto* c = rt.create<Recorder>(0, 0, 1, "c");
    auto order = [&](const char* event) {
        std::vector<std::string> out;
        for (const auto& e : g_log)
            if (e.ends_with(event))
                out.push_back(e.substr(0, e.find(':')));
        return out;
    };
    using Names = std::vector<std::string>;
    g_log.clear();
    rt.step_frame();
    EXPECT_EQ(order(":draw"), (Names{"a", "b", "c"}));
    // At depth 10, a is drawn first, so the hook runs before b and c have had their turn in the
    // same pass.
    a->in_draw = [&] {
        b->depth = 0;
        c->visible = false;
    };
    g_log.clear();
    rt.step_frame();
    // A pass under way keeps the instances and order it began with: c is still drawn although a
    // has just hidden it. The GUI pass that follows leaves c out.
    EXPECT_EQ(order(":draw"), (Names{"a", "b", "c"}));
    EXPECT_EQ(order(":gui"), (Names{"a", "b"}));
    // Without this the hook would hide c again in each frame.
    a->in_draw = nullptr;
    c->depth = -3;  // unseen: no order depends on it yet
    c->visible = true;
    g_log.clear();
    rt.step_frame();
    EXPECT_EQ(order(":draw"), (Names{"a", "b", "c"}));
    // The depths are now a 10, c 7 and b 0, which moves c between the other two.
    c->depth = 7;
    g_log.clear();
    rt.step_frame();
    EXPECT_EQ(order(":gui"), (Names{"a", "c", "b"}));
}

namespace casts {
// Polymorphic but not an Instance, so reaching it from an Instance pointer is a cast across the
// class tree.
struct Tagged {
    virtual ~Tagged() = default;
};
struct Plain : Instance {};
// Has two bases, and its Tagged part lies at another address than its Instance part. A cast must
// return the adjusted pointer and not just a yes or no.
struct Marked : Plain, Tagged {};
struct Further : Marked {};
}  // namespace casts

// Runtime::cast and find_as answer as dynamic_cast does, for each class asked about, the second time as
// the first, and for an instance that no runtime made.
TEST_F(RuntimeTest, CastsAnswerAsDynamicCastForEveryClass) {
    using namespace casts;
    std::vector<Instance*> made = {rt.create<Plain>(0, 0, 0),   rt.create<Marked>(0, 0, 0),
                                   rt.create<Further>(0, 0, 0), rt.create<Recorder>(0, 0, 0, "r"),
                                   rt.create<Child>(0, 0, 0),   rt.create<Further>(0, 0, 0)};
    // Made on the stack and not by a runtime, so it can be cast but not looked up by id; the
    // find_as checks below skip it.
    Further loose;
    made.push_back(&loose);
    // The second round asks the same questions again, so an answer remembered from the first must
    // still be right, including the null ones.
    for (int round = 0; round < 2; ++round)
        for (Instance* i : made) {
            EXPECT_EQ(Runtime::cast<Plain>(i), dynamic_cast<Plain*>(i));
            EXPECT_EQ(Runtime::cast<Marked>(i), dynamic_cast<Marked*>(i));
            EXPECT_EQ(Runtime::cast<Further>(i), dynamic_cast<Further*>(i));
            EXPECT_EQ(Runtime::cast<Tagged>(i), dynamic_cast<Tagged*>(i));
            EXPECT_EQ(Runtime::cast<Recorder>(i), dynamic_cast<Recorder*>(i));
            EXPECT_EQ(Runtime::cast<Child>(i), dynamic_cast<Child*>(i));
            if (i != &loose) {
                EXPECT_EQ(rt.find_as<Marked>(i->id()), dynamic_cast<Marked*>(i));
                EXPECT_EQ(rt.find_as<Tagged>(i->id()), dynamic_cast<Tagged*>(i));
            }
        }
    EXPECT_EQ(Runtime::cast<Plain>(nullptr), nullptr);
    // The id is read before the destroy and used afterwards, when find_as must return null.
    const InstanceId gone = made[1]->id();
    rt.destroy(gone);
    EXPECT_EQ(rt.find_as<Marked>(gone), nullptr);
}

TEST_F(RuntimeTest, AlarmsFireOnTheirFrameIncludingFractionalCounts) {
    auto* r = rt.create<Recorder>(0, 0, 0, "a");
    r->alarm[0] = 3;
    // Losing one a frame, 19.8 has 0.8 left after frame 19 and passes zero on frame 20. The alarm
    // set to 3 reaches zero exactly on frame 3.
    r->alarm[1] = 19.8;  // fires on the 20th frame
    std::vector<int> fired0, fired1;
    // Runs past both alarms and collects every frame on which one fired, so a second firing would
    // show as an extra entry.
    for (int frame = 1; frame <= 25; ++frame) {
        g_log.clear();
        rt.step_frame();
        for (const auto& e : g_log) {
            if (e == "a:alarm0") {
                fired0.push_back(frame);
            }
            if (e == "a:alarm1") {
                fired1.push_back(frame);
            }
        }
        // One count is left after the second frame, so the alarm is still running.
        if (frame == 2) {
            EXPECT_TRUE(r->alarm_is_counting(0));
        }
    }
    EXPECT_EQ(fired0, std::vector<int>{3});
    EXPECT_EQ(fired1, std::vector<int>{20});
    EXPECT_FALSE(r->alarm_is_counting(0));
}

TEST_F(RuntimeTest, DestroyedIdsReadAsGoneAndKindsIterateInCreationOrder) {
    auto* a = rt.create<Recorder>(0, 0, 0, "a");
    // Made between the two Recorders, so it must keep the middle place when they are listed by
    // their common base.
    auto* c = rt.create<Child>(0, 0, 0);
    auto* b = rt.create<Recorder>(0, 0, 0, "b");
    const InstanceId aid = a->id();
    EXPECT_EQ(rt.count<Recorder>(), 3);
    EXPECT_EQ(rt.count<Child>(), 1);
    EXPECT_EQ(rt.first<Child>(), c);
    rt.destroy(aid);
    rt.destroy(aid);  // a second destroy does nothing
    // Gone at once, before a frame has run; the same must hold after step_frame has freed it.
    EXPECT_FALSE(rt.exists(aid));
    EXPECT_EQ(rt.find(aid), nullptr);
    rt.step_frame();
    EXPECT_FALSE(rt.exists(aid));
    auto all = rt.all<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], c);
    EXPECT_EQ(all[1], b);
    // Two destroy calls and a frame's end add up to one destroy event.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:destroy"), 1);
}

TEST_F(RuntimeTest, UserEventsAndWithInstanceSetSelfAndOther) {
    auto* a = rt.create<Recorder>(0, 0, 0, "a");
    auto* b = rt.create<Recorder>(0, 0, 0, "b");
    rt.perform_user_event(b->id(), 15);
    rt.perform_user_event(b->id(), 16);  // out of range: ignored
    // Still the entry for 15, as 15 is the highest number accepted and 16 wrote nothing.
    EXPECT_EQ(g_log.back(), "b:user15");
    rt.with_instance(a->id(), [&](Instance& self) {
        EXPECT_EQ(&self, a);
        EXPECT_EQ(rt.self(), a);
        // In the inner call b is self and the outer self, a, becomes other. After both calls self
        // is null again, as it was before them.
        rt.with_instance(b->id(), [&](Instance&) {
            EXPECT_EQ(rt.self(), b);
            EXPECT_EQ(rt.other(), a);
        });
    });
    EXPECT_EQ(rt.self(), nullptr);
}

TEST_F(RuntimeTest, AsyncAnswersReachOnlyTheAskerAndSkipGoneInstances) {
    struct Asker : Instance {
        std::vector<std::string> got;
        void on_async(const AsyncEvent& e) override { got.push_back(e.kind + ":" + e.data.value("id", "")); }
    };
    auto* a = rt.create<Asker>(0, 0, 0);
    auto* b = rt.create<Asker>(0, 0, 0);
    // Both answers are queued before b is destroyed, so the runtime has to drop b's at delivery
    // and not when it is posted.
    rt.post_async(a->id(), {"http", {{"id", "1"}}});
    rt.post_async(b->id(), {"http", {{"id", "2"}}});
    rt.destroy(b);
    rt.step_frame();
    EXPECT_EQ(a->got, std::vector<std::string>{"http:1"});
}

TEST_F(RuntimeTest, RoomChangeKeepsPersistentInstancesAndRestartEntersFirstRoom) {
    int entered_game = 0;
    // The callback runs when the room is entered and fills it, so counting its runs tells how
    // often the room was entered.
    RoomId game = rt.room_add("game", [&](Runtime& r) {
        ++entered_game;
        r.create<Recorder>(0, 0, 0, "in_game");
    });
    RoomId editor = rt.room_add("editor", [](Runtime& r) { r.create<Recorder>(0, 0, 0, "in_editor"); });
    rt.room_goto(game);
    auto* keeper = rt.create<Recorder>(0, 0, 0, "keeper");
    keeper->persistent = true;
    // The change takes effect within the call: no frame is stepped before the checks below.
    // in_game is not persistent and goes, while keeper stays.
    rt.room_goto(editor);
    EXPECT_EQ(rt.room(), editor);
    EXPECT_EQ(rt.count<Recorder>(), 2);  // keeper and in_editor
    bool hook_ran = false;
    rt.set_restart_hook([&] { hook_ran = true; });
    // A restart goes further than a room change: even the persistent keeper is removed. What
    // remains is the one in_game made by entering the first room a second time.
    rt.game_restart();
    EXPECT_TRUE(hook_ran);
    EXPECT_EQ(rt.room(), game);
    EXPECT_EQ(entered_game, 2);
    EXPECT_EQ(rt.count<Recorder>(), 1);
}

TEST_F(RuntimeTest, FramesWithDrawingOffRunEverythingButTheDrawPassesAndTheRenderer) {
    // Counts calls of any sort. A drawn frame in this test makes six: begin and end for the frame,
    // for the world view and for the GUI.
    struct CountingRenderer : Renderer {
        int calls = 0;
        void frame_begin() override { ++calls; }
        void world_begin(const View&, const Port&) override { ++calls; }
        void world_end() override { ++calls; }
        void gui_begin(double, double, const Port&) override { ++calls; }
        void gui_end() override { ++calls; }
        void frame_end() override { ++calls; }
    } renderer;
    rt.set_renderer(&renderer);
    int hooks = 0;
    rt.add_hook(FrameStage::frame_end, [&] { ++hooks; });
    auto* doomed = rt.create<Recorder>(0, 0, 0, "doomed");
    rt.create<Recorder>(0, 0, 0, "kept");
    const double clock_before = clock_device_datetime();
    g_log.clear();

    rt.set_draw_enabled(false);
    const InstanceId doomed_id = doomed->id();
    // The destroy event runs inside this call and not in the frame, so it is first in the expected
    // log. Only the freeing waits for the frame's end.
    rt.destroy(doomed);
    EXPECT_TRUE(rt.step_frame());
    const std::vector<std::string> undrawn = {"doomed:destroy", "kept:begin", "kept:step", "kept:end"};
    EXPECT_EQ(g_log, undrawn);
    EXPECT_EQ(renderer.calls, 0);
    // The frame_end hook, the frame count and the clock go on as usual; turning drawing off does
    // not skip them.
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(rt.frame(), 1);
    EXPECT_GT(clock_device_datetime(), clock_before);
    EXPECT_FALSE(rt.exists(doomed_id));
    EXPECT_EQ(rt.instance_count(), 1);  // freed at the end of an undrawn frame as of a drawn one

    rt.set_draw_enabled(true);
    g_log.clear();
    rt.step_frame();
    const std::vector<std::string> drawn = {"kept:begin",    "kept:step", "kept:end",    "kept:draw",
                                            "kept:draw_end", "kept:gui",  "kept:gui_end"};
    EXPECT_EQ(g_log, drawn);
    // The count stood at 0 after the undrawn frame, so all six calls belong to this one.
    EXPECT_EQ(renderer.calls, 6);
}

// Who is self and other in every event of a frame, with events run from inside events (a user event,
// with_instance, a creation, a destroy) and after them: the outer event's self and other come back.
TEST_F(RuntimeTest, SelfAndOtherInEveryEventAndInsideNestedOnes) {
    struct Seen : Instance {
        std::string name;
        // Points at a vector local to the test. on_destroy writes to it too, so the instances must
        // be destroyed before the test returns, ahead of the fixture's runtime.
        std::vector<std::string>* log;
        std::function<void(Seen&)> inside;  // run in the step event
        Seen(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
        // The static cast is valid because this test makes nothing but Seen instances. A missing
        // self or other reads as "-".
        static std::string of(Instance* i) { return i ? static_cast<Seen*>(i)->name : "-"; }
        void note(const std::string& event) {
            Runtime& rt = runtime();
            log->push_back(name + "." + event + " self " + of(rt.self()) + " other " + of(rt.other()));
        }
        void on_create() override { note("create"); }
        void on_begin_step() override { note("begin"); }
        void on_alarm(int) override { note("alarm"); }
        // Noted before and after the nested work, so the second entry shows whether self and other
        // were restored.
        void on_step() override {
            note("step");
            if (inside)
                inside(*this);
            note("step after");
        }
        void on_end_step() override { note("end"); }
        void on_draw() override { note("draw"); }
        void on_draw_gui_end() override { note("gui_end"); }
        void on_user_event(int) override { note("user"); }
        void on_destroy() override { note("destroy"); }
    };
    std::vector<std::string> log;
    auto* a = rt.create<Seen>(0, 0, 1, "a", &log);
    auto* b = rt.create<Seen>(0, 0, 0, "b", &log);
    // Fires in the first frame, which places the alarm between the begin step and step events.
    a->alarm[0] = 1;
    // Runs in a's step, so a is other for what it starts directly. Inside with_instance b is self,
    // and so a user event sent from there has b as both.
    a->inside = [&](Seen&) {
        rt.perform_user_event(b->id(), 3);
        rt.with_instance(b->id(), [&](Instance&) {
            rt.perform_user_event(b->id(), 4);  // b as its own other
            static_cast<Seen*>(rt.self())->note("with");
        });
        rt.create<Seen>(0, 0, 2, "c", &log);
        // Comes before b has had its own step, so b must be missing from the step, end and draw
        // entries that follow.
        rt.destroy(b);
    };
    rt.step_frame();
    const std::vector<std::string> expected = {
        "a.create self a other -", "b.create self b other -",  "a.begin self a other -",
        "b.begin self b other -",  "a.alarm self a other -",   "a.step self a other -",
        "b.user self b other a",   "b.user self b other b",    "b.with self b other a",
        "c.create self c other a", "b.destroy self b other a", "a.step after self a other -",
        "a.end self a other -",
        "c.end self c other -",   // made during the step pass: from the next event on
        "c.draw self c other -",  // deeper: drawn first
        "a.draw self a other -",   "c.gui_end self c other -", "a.gui_end self a other -",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(rt.self(), nullptr);
    EXPECT_EQ(rt.other(), nullptr);
    // Outside a frame, code run as an instance has the caller's self as its other.
    log.clear();
    // The list is in creation order, so the last entry is c, the newest.
    Instance* c = rt.all<Seen>().back();
    rt.with_instance(a->id(), [&](Instance&) { rt.perform_user_event(c->id(), 0); });
    EXPECT_EQ(log, std::vector<std::string>{"c.user self c other a"});
    for (Seen* seen : rt.all<Seen>())  // while the log lives
        rt.destroy(seen);
}

// Ids read as gone from their destroy on, through the freeing at the frame's end and whatever is made
// later; ids never made (below the first, far above the last, noone) read as nothing. Enough instances
// that the index spans many of its pages, some of them emptied whole.
TEST_F(RuntimeTest, LookupsByIdAfterDestroysAcrossManyInstances) {
    std::vector<InstanceId> ids;
    for (int i = 0; i < 3000; ++i)
        ids.push_back(rt.create<Instance>(0, 0, 0)->id());
    // Everything below index 1200 goes, and every third one after that: 1800 destroyed and 1200
    // left. Indexes from 3000 on stand for instances added later, which stay alive.
    auto gone = [&](std::size_t k) { return k < 3000 && (k < 1200 || k % 3 == 0); };
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (gone(k))
            rt.destroy(ids[k]);
    // Compares every id with the rule in `gone` and counts the live ones, so instance_count must
    // already leave out destroyed instances that are not yet freed.
    auto check = [&](const char* when) {
        int live = 0;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            Instance* i = rt.find(ids[k]);
            EXPECT_EQ(i == nullptr, gone(k)) << k << " " << when;
            if (i) {
                EXPECT_EQ(i->id(), ids[k]) << when;
                ++live;
            }
        }
        EXPECT_EQ(rt.instance_count(), live) << when;
        // Ids that no instance had, including both ends of the type's range, must give null and
        // not index outside the tables.
        for (InstanceId never :
             {noone, InstanceId{0}, ids.front() - 1, ids.back() + 100000,
              std::numeric_limits<InstanceId>::min(), std::numeric_limits<InstanceId>::max()})
            EXPECT_EQ(rt.find(never), nullptr) << never << " " << when;
    };
    check("in the frame of the destroys");
    rt.step_frame();
    check("after the frame");
    // Made and destroyed within one frame, while the newest page is being filled.
    for (int i = 0; i < 600; ++i) {
        Instance* made = rt.create<Instance>(0, 0, 0);
        EXPECT_EQ(rt.find(made->id()), made);
        rt.destroy(made);
        // Reading the id through `made` is still valid here, since a destroyed instance keeps its
        // memory until the frame ends.
        EXPECT_EQ(rt.find(made->id()), nullptr);
    }
    // Frees the 600 short-lived instances together, after which a new one must still be found
    // under its own id.
    rt.step_frame();
    Instance* last = rt.create<Instance>(0, 0, 0);
    EXPECT_EQ(rt.find(last->id()), last);
    ids.push_back(last->id());
    check("after more were made");
}

namespace kinds {

// A small class tree: LeftMost counts as Left and Base, Right as Base alone, and Stranger lies
// outside it. A list for one kind therefore has to take in some derived classes and leave others
// out.
struct Base : Instance {};
struct Left : Base {};
struct Right : Base {};
struct LeftMost : Left {};
struct Stranger : Instance {};
// Makes a Right from inside its own create event, as screens make their parts.
struct Maker : Left {
    void on_create() override { runtime().create<Right>(0, 0, 0); }
};

}  // namespace kinds

// The kind lists must answer exactly what a walk of every live instance in creation order answers,
// whatever was made, destroyed or first asked for, within a frame and across frames.
TEST_F(RuntimeTest, KindQueriesMatchAWalkOfTheLiveInstances) {
    using namespace kinds;
    std::vector<InstanceId> made;  // in creation order
    // The reference answer: goes through all recorded ids in creation order and keeps the live
    // instances that dynamic_cast accepts as T. The pointer argument is never read and only
    // carries the type.
    auto walk = [&]<class T>(T*) {
        std::vector<Instance*> out;
        for (InstanceId id : made)
            if (Instance* i = rt.find(id); i && dynamic_cast<T*>(i))
                out.push_back(i);
        return out;
    };
    auto check = [&](const char* when) {
        // Asks for the same kind through all, count, first and exists_kind and holds each to the
        // walk. Results are kept as Instance pointers so that both lists have one type.
        auto same = [&]<class T>(T* tag, const char* name) {
            std::vector<Instance*> got;
            for (T* t : rt.all<T>())
                got.push_back(t);
            const auto want = walk(tag);
            EXPECT_EQ(got, want) << name << " " << when;
            EXPECT_EQ(rt.count<T>(), static_cast<int>(want.size())) << name << " " << when;
            EXPECT_EQ(rt.first<T>(), want.empty() ? nullptr : want.front()) << name << " " << when;
            EXPECT_EQ(rt.exists_kind<T>(), !want.empty()) << name << " " << when;
        };
        same(static_cast<Base*>(nullptr), "Base");
        same(static_cast<Left*>(nullptr), "Left");
        same(static_cast<Right*>(nullptr), "Right");
        same(static_cast<LeftMost*>(nullptr), "LeftMost");
        same(static_cast<Stranger*>(nullptr), "Stranger");
        same(static_cast<Instance*>(nullptr), "Instance");
    };
    // Stranger and LeftMost exist before any kind is asked for; Maker's Right is made inside its create.
    auto make = [&](int which) {
        InstanceId before = made.empty() ? 0 : made.back();
        switch (which % 5) {
        case 0: made.push_back(rt.create<Left>(0, 0, 0)->id()); break;
        case 1: made.push_back(rt.create<Right>(0, 0, 0)->id()); break;
        case 2: made.push_back(rt.create<LeftMost>(0, 0, 0)->id()); break;
        case 3: made.push_back(rt.create<Stranger>(0, 0, 0)->id()); break;
        // Creating a Maker yields two instances. The Right gets the very next id because it is
        // made inside the Maker's create event, before anything else can be.
        default: {
            InstanceId maker = rt.create<Maker>(0, 0, 0)->id();
            made.push_back(maker);      // the maker's id comes first, then the Right it made
            made.push_back(maker + 1);
        }
        }
        (void)before;
    };
    // Makes a Stranger, a LeftMost and a Maker with its Right, so the first query has to find
    // instances that are older than the query itself.
    make(3);
    make(2);
    make(4);
    check("before the first question");
    // The fixed seed gives the same sequence on each run, so a failure can be repeated. next()
    // takes 15 bits, giving 0 to 32767, which fits an int without turning negative.
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 12; ++k) {
            // Destroys on about a third of the turns. Ids are never taken out of `made`, so one
            // already gone may be picked again; that destroy does nothing.
            if (next() % 3 == 0 && !made.empty())
                rt.destroy(made[next() % made.size()]);
            else
                make(static_cast<int>(next()));
            // Checks at k 0, 4 and 8, while destroyed instances are not yet freed; the check after
            // step_frame covers the lists once they are.
            if (k % 4 == 0)
                check("within a frame");
        }
        rt.step_frame();
        check("after a frame");
    }
}
}  // namespace
}  // namespace tolvane::engine
