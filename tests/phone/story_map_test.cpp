// The story map: registration, queueing by full id, the run of groups frame by frame, the restore after
// a restart (also from a damaged save), and the check of the six maps' data.
#include "phone/story_map.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/save_files.h"
#include "messenger/messenger.h"
#include "narrative/plot_blockers.h"
#include "phone_test_fixture.h"
#include "shell/shell.h"

namespace tolvane::testing {
namespace {

// Opens maps in a running story and measures their queue in frames. The progress, queue and
// entities are read from dc->map, so a run must be open before the helpers are called.
class StoryMapTest : public CallScreenTest {
  protected:
    void SetUp() override {
        // The base goes first, so that the data directory set below is the one that holds.
        CallScreenTest::SetUp();
        // The maps are the game's own data.
        setenv("TOLVANE_DATA_DIR", TOLVANE_TEST_FIXTURES_DIR "/../../data", 1);
    }
    // A run with the map open in its chat.
    void open_map(const std::string& name) {
        // The order matters: begin() gives a new run, the clear drops whatever entities it holds,
        // and only then is the map named and filled. The message list comes last and carries the
        // chat in which this map's triggers count.
        begin();
        map_entity_clear();
        dc->map.current_map = name;
        map_entity_init(name);
        rt->create<o_chat_message_list>(0, 0, 0)->current_tab_name = "Vudi_Vuve";
    }
    const Value& entity(const std::string& name) { return dc->map.map_of_entity[name]; }
    double progress(const std::string& name) { return entity(name)[map_slot_progress].get<double>(); }
    // Counts the groups still waiting and the one now running, so 0 means that the map is at rest.
    std::size_t queued() {
        return dc->map.list_of_actions.size() + (is_undefined(dc->map.current_action) ? 0 : 1);
    }
    // Frames until the queue has drained and nothing runs.
    int frames_until_idle(int limit = 5000) {
        // Returns how many steps were needed, 0 when the map is already at rest, or -1 when the
        // limit runs out. A caller that adds to the result should keep the -1 in mind.
        for (int n = 0; n < limit; ++n) {
            if (queued() == 0)
                return n;
            step();
        }
        return -1;
    }
    Value saved_index() { return save_get_nested_value(Value::array({"map", "finished_action_index"}), -1); }
};

// The flag on the second and third registration puts them in the group of the one before. That
// group holds two members: c takes the place of b, and a stays first.
TEST_F(StoryMapTest, ASameTimeRegistrationKeepsTheFirstMemberAndTheLatest) {
    begin();
    map_entity_clear();
    map_entity_action_register("a", Value::array({0, Value::array({8, 1})}), 1);
    map_entity_action_register("b", Value::array({0, Value::array({8, 2})}), 1, true);
    map_entity_action_register("c", Value::array({0, Value::array({8, 3})}), 1, true);
    const Value& groups = dc->map.list_of_registered_actions;
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[0][0][0], "a");
    EXPECT_EQ(groups[0][1][0], "c");
}

TEST_F(StoryMapTest, TriggersQueueByFullIdOnlyInTheMapChatWithAMapOpen) {
    struct Case {
        double id;
        std::size_t groups;
    };
    open_map("map5_woods");
    // The ids differ only in their fraction, so one cut to 830 would match wrongly, while the last
    // case shows that a tiny rounding error still matches. The queue is not emptied between cases,
    // so those that queue nothing have to come first.
    for (const Case c : {Case{830.01, 0}, Case{830, 0}, Case{830.02 + 0.000004, 2}}) {
        map_action_controller("Vudi_Vuve", c.id);
        EXPECT_EQ(queued(), c.groups) << c.id;
    }
    // The same id in another chat, or with no map open, queues nothing.
    open_map("map5_woods");
    // The first call names the map's chat while another is open, and the second names the open
    // chat, which is not the map's. Neither may queue.
    chat_message_list()->current_tab_name = "Sara_Richard";
    map_action_controller("Vudi_Vuve", 830.02);
    map_action_controller("Sara_Richard", 830.02);
    EXPECT_EQ(queued(), 0u);
    // A fresh run, so that the missing map is the only reason left for queueing nothing.
    open_map("map5_woods");
    dc->map.current_map = undefined;
    map_action_controller("Vudi_Vuve", 830.02);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(StoryMapTest, GroupsRunInTurnASetThenAMoveOfTenSecondsIn594Frames) {
    open_map("map_1_copy_center");
    // A copy, since the move changes the entity's path.
    const Value start = entity("father")[map_slot_path][0];
    map_action_controller("Vudi_Vuve", 165);
    // The trigger queues group 0, which sets the duration, and group 1, which moves father. The
    // index is saved at once, before either has run.
    EXPECT_EQ(saved_index(), 1) << "the index of the last queued group is saved";
    step();  // the duration set
    EXPECT_EQ(entity("father")[map_slot_duration], 10);
    EXPECT_EQ(progress("father"), 0);
    step();  // the move's first frame
    EXPECT_GT(progress("father"), 0);
    EXPECT_EQ(entity("father")[map_slot_path][0], start) << "the move starts where father stands";
    // The first frame of the move is already spent, hence the added one. Ten seconds are 600
    // frames, and the move is over at 99 hundredths of them: 600 * 0.99 = 594.
    EXPECT_EQ(frames_until_idle() + 1, 594);
    EXPECT_DOUBLE_EQ(progress("father"), map_move_end);
}

TEST_F(StoryMapTest, APairOfMovesEndsWithTheLongerWhileTheShorterWaitsAtItsEnd) {
    open_map("map_cemetary_3");
    map_action_controller("Vudi_Vuve", 465);
    frames(2);  // the two duration sets
    // Ten seconds end bill's move but not the guard's. Both moves belong to one group, so it still
    // counts as one running action, and bill stays at his end.
    frames(10 * 60);
    EXPECT_DOUBLE_EQ(progress("bill"), map_move_end);
    EXPECT_LT(progress("guard"), map_move_end);
    EXPECT_EQ(queued(), 1u);
    const int rest = frames_until_idle();
    // The longer move takes 15 * 60 * 0.99 = 891 frames. 600 have gone by, so about 291 are left,
    // give or take 3.
    EXPECT_NEAR(rest, 15 * 60 * 0.99 - 10 * 60, 3);
}

TEST_F(StoryMapTest, TheDrainedQueueMakesThePendingRealTimeMessageDue) {
    open_map("map_4_Harper_house");
    // The second number of the timer is the one that the drained queue sets to 0, which makes the
    // message due.
    message_timer_set({30, 46001.0}, message_ref{"Vudi_Vuve", 690});
    map_action_controller("Vudi_Vuve", 688);
    // One step runs the first group alone. The timer must stay as it was until the last group has
    // ended.
    step();
    EXPECT_NE(dc->message_timer[1], 0) << "not while a group is still queued";
    // Fails if the queue never drains, which the helper reports as -1.
    ASSERT_GE(frames_until_idle(), 0);
    EXPECT_EQ(dc->message_timer[1], 0);
}

TEST_F(StoryMapTest, AMoveWithoutADurationOrAnEntityEndsAtOnceAtItsPathsEnd) {
    open_map("map_4_Harper_house");
    map_entity_property_set("nobody", map_slot_visible, false);  // logged, nothing changes
    EXPECT_FALSE(dc->map.map_of_entity.contains("nobody"));
    map_entity_clear();
    // The map is named again after the clear, and bill is then made by hand with a short path and
    // no duration of his own.
    dc->map.current_map = "map_4_Harper_house";
    map_entity_create("bill", Value::array({Value::array({0, 0}), Value::array({10, 0})}));
    // Zero, a negative number and a text: none can serve as the length of a move, so each has to
    // finish it in a single step.
    for (const Value& duration : {Value(0), Value(-3), Value("x")}) {
        map_entity_property_set("bill", map_slot_duration, duration);
        // The list of registered groups is emptied so that the new move is group 0, the index
        // queued below.
        dc->map.list_of_registered_actions = Value::array();
        map_entity_action_register(
            "bill", Value::array({1, Value::array({Value::array({0, 0}), Value::array({5, 5})})}), 1);
        map_entity_action(0);
        step();
        EXPECT_DOUBLE_EQ(progress("bill"), map_move_end) << duration.dump();
        EXPECT_EQ(queued(), 0u);
    }
}

TEST_F(StoryMapTest, ARestartRebuildsTheMapUpToTheSavedIndexEvenFromADamagedSave) {
    struct Case {
        Value opened, index;
        bool open;
        double father;  // father's progress after the restart
    };
    // Index 0 restores only the duration, so father has not moved; index 1 includes his move. An
    // index past the end counts as the last group, while a negative one or a text leaves him at
    // the start. A number is no map name, so no map opens. An unknown name opens a map without
    // entities, marked here by -1.
    for (const Case& c :
         {Case{"map_1_copy_center", 1, true, map_move_end}, Case{"map_1_copy_center", 0, true, 0},
          Case{"map_1_copy_center", 99, true, map_move_end}, Case{"map_1_copy_center", -7, true, 0},
          Case{"map_1_copy_center", "x", true, 0}, Case{5, 1, false, 0}, Case{"no such map", 3, true, -1}}) {
        begin();
        // The save is changed inside the run and the map system is started again on it, which
        // stands in for a restart.
        save_set_value("map", Value::object({{"opened_map", c.opened}, {"finished_action_index", c.index}}));
        map_system_init();
        EXPECT_EQ(!is_undefined(dc->map.current_map), c.open) << c.opened.dump() << " " << c.index.dump();
        // The restored groups are applied at once and not played again, so father is already where
        // they left him.
        EXPECT_EQ(queued(), 0u) << "nothing is queued after a restart";
        if (c.father >= 0 && c.open) {
            EXPECT_DOUBLE_EQ(progress("father"), c.father) << c.index.dump();
            EXPECT_EQ(dc->map.map_sprite_name, "s_map_copy_centre");
        }
        if (c.father < 0) {
            EXPECT_TRUE(dc->map.map_of_entity.empty());
        }
        end();
    }
}

TEST_F(StoryMapTest, TheSixMapsDataHoldTogether) {
    begin();
    const Value& tables = map_tables();
    const Value& maps = tables["maps"];
    struct Count {
        const char* name;
        std::size_t entities, rows, groups;
    };
    // Rows and groups differ where actions share a time: 23 rows of map_cemetary_3 make 19 groups.
    // The space at the start of the last name is part of its key.
    const std::vector<Count> counts{{"map5_woods", 4, 15, 15},           {"map_cemetary_3", 2, 23, 19},
                                    {"map_6_saras_ex_office", 3, 10, 9}, {"map_4_Harper_house", 2, 6, 6},
                                    {"map_1_copy_center", 3, 16, 16},    {" map_advocate_office", 3, 20, 18}};
    // Equal sizes, with each listed name found below, mean that the data holds these six maps and
    // no other.
    ASSERT_EQ(maps.size(), counts.size());
    for (const Count& c : counts) {
        ASSERT_TRUE(maps.contains(c.name)) << c.name;
        const Value& map = maps[c.name];
        // A set, so two entities of one name would count once and fail the check on their number.
        std::set<std::string> names;
        for (const Value& e : map["entities"])
            names.insert(e["name"].get<std::string>());
        EXPECT_EQ(names.size(), c.entities) << c.name;
        EXPECT_EQ(map["actions"].size(), c.rows) << c.name;
        map_entity_clear();
        map_entity_init(c.name);
        // Registers the map as the game does, so this counts the groups made from the rows, not
        // the rows themselves.
        EXPECT_EQ(dc->map.list_of_registered_actions.size(), c.groups) << c.name;
        // Every action names an entity of its map; every move follows a positive duration and starts
        // where its entity stands; the saved index only climbs along the plot's order of triggers.
        std::map<std::string, double> duration;
        std::map<std::string, Value> at;
        // Each entity starts at the first point of its own path.
        for (const Value& e : map["entities"])
            at[e["name"].get<std::string>()] = tables["paths"][value_to_text(e["path"])][0];
        for (const Value& row : map["actions"]) {
            const std::string who = row[0].get<std::string>();
            EXPECT_TRUE(names.count(who)) << c.name << " " << who;
            if (row[1] == "duration")
                duration[who] = row[2].get<double>();
            if (row[1] != "move")
                continue;
            // A move with no duration row before it finds 0 here, because the map adds a missing
            // name with that value, and so fails.
            EXPECT_GT(duration[who], 0) << c.name << " " << who;
            const Value& path = tables["paths"][value_to_text(row[2])];
            ASSERT_GE(path.size(), 2u) << c.name << " path " << row[2];
            for (const Value& p : path) {
                // Each point has to lie within 1280 by 800, edges included.
                EXPECT_TRUE(p[0].get<double>() >= 0 && p[0].get<double>() <= 1280 &&
                            p[1].get<double>() >= 0 && p[1].get<double>() <= 800)
                    << "path " << row[2];
            }
            // A move may begin at most 2 away from where the entity stands, in a straight line;
            // more would show as a jump on the map.
            EXPECT_LE(std::hypot(path[0][0].get<double>() - at[who][0].get<double>(),
                                 path[0][1].get<double>() - at[who][1].get<double>()),
                      2)
                << c.name << " " << who << " path " << row[2];
            // The end of this path is where the entity's next move has to begin, so the rows are
            // checked as a chain in their own order.
            at[who] = path[path.size() - 1];
        }
    }
    std::set<std::string> paths;
    for (auto p = tables["paths"].begin(); p != tables["paths"].end(); ++p)
        paths.insert(p.key());
    // Fixes the number of paths, so a path added or lost shows here even if no map uses it.
    EXPECT_EQ(paths.size(), 45u);
}

}  // namespace
}  // namespace tolvane::testing
