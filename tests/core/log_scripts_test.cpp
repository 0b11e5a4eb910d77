/*
 * Exercises debug logging, assertions, the script registry and the action values that choose
 * between a user event and a registered script. Log tests capture stdout or stderr and compare the
 * ends of lines, since the part before the arrow depends on the caller. Script tests register
 * small lambdas that record what reached them, so both the return value and the dispatch can be
 * checked. Registered lambdas refer to test objects and are unregistered before those objects go
 * away.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/log.h"
#include "core/scripts.h"
#include "engine/runtime/runtime.h"

using namespace tolvane;
using nlohmann::json;

namespace {

// Runs the code with debug mode on and returns what it wrote to stdout. The flag is turned off
// again so that later tests start from the quiet state.
std::string logged(const std::function<void()>& code) {
    debug_is_debug_mode = true;
    testing::internal::CaptureStdout();
    code();
    debug_is_debug_mode = false;
    return testing::internal::GetCapturedStdout();
}

// This is a named function and not a lambda because the log line begins with the name of its
// caller, which the test compares.
void log_from_named_caller() {
    tolvane::log(2, "2", -0.5, 45129.483006009876, json::array({1, "a"}), undefined);
}

TEST(Log, WritesOneLineWithCallerAndArgumentsOnlyInDebugMode) {
    testing::internal::CaptureStdout();
    log_from_named_caller();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const std::string line = logged(log_from_named_caller);
    EXPECT_TRUE(line.starts_with("log_from_named_caller:")) << line;
    // Numbers get six decimals, so 2 becomes 2.000000 while the string "2" stays as it is. The
    // separator follows each argument, including the last.
    EXPECT_TRUE(line.ends_with(" -> 2.000000::2::-0.500000::45129.483006::[1,\"a\"]::undefined::\n")) << line;
}

TEST(Log, ListsAndIdsAreWrittenPlainly) {
    const engine::InstanceId id = 100001;
    const std::string line = logged([&] {
        tolvane::log(std::vector<int>{1, 2}, id, true, std::string("t"));
    });
    EXPECT_TRUE(line.ends_with(" -> [1,2]::100001.000000::true::t::\n")) << line;
}

TEST(Log, WithoutArgumentsWritesCallerAndSeparator) {
    const std::string line = logged([] { tolvane::log(); });
    EXPECT_TRUE(line.ends_with(" -> \n")) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

TEST(Log, ErrorLinesShowOutsideDebugMode) {
    testing::internal::CaptureStderr();
    log_error("cannot write", "player");
    EXPECT_TRUE(testing::internal::GetCapturedStderr().ends_with(" -> cannot write::player::\n"));
}

TEST(GameAssertDeathTest, StopsWithTheMessageOnlyWhenFalse) {
    game_assert(true, "never");
    // The death check runs the statement in a child process, so the failing assertion ends that
    // process and not the test run. The message may be a number or text.
    EXPECT_DEATH(game_assert(false, 5), "Assertion error! 5");
    EXPECT_DEATH(game_assert(1 + 1 == 3, "tab missing"), "Assertion error! tab missing");
}

class ScriptsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The script stores its arguments and returns their count, so one call shows both what
        // arrived and that the result came back. It captures the fixture, hence the unregistering
        // in TearDown.
        script_register("record", [this](const ScriptArguments& args) {
            calls.push_back(args);
            return json(static_cast<int>(args.size()));
        });
    }
    void TearDown() override { script_unregister("record"); }
    std::vector<ScriptArguments> calls;
};

TEST_F(ScriptsTest, UserEventNumbersAreTheSixteenFromTenToTwentyFive) {
    // A whole number stored as floating point, 17.0, counts as an event number; 10.5, the text
    // "10" and true do not.
    for (const json& yes : {json(10), json(25), json(17.0)})
        EXPECT_TRUE(is_user_event(yes)) << yes;
    for (const json& no :
         {json(9), json(26), json(noone), json(10.5), json::array({10}), json("10"), json(true)})
        EXPECT_FALSE(is_user_event(no)) << no;
}

TEST_F(ScriptsTest, ActionShapesRunOrAreRefused) {
    EXPECT_TRUE(script_execute_array(noone).is_null());
    EXPECT_EQ(script_execute_array("record"), 0);
    EXPECT_EQ(script_execute_array(json::array({"record"})), 0);
    // Six arguments after the name are the limit here; with seven the call is refused outright and
    // returns null.
    EXPECT_EQ(script_execute_array(json::array({"record", 1, 2, 3, 4, 5, 6})), 6);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], (ScriptArguments{1, 2, 3, 4, 5, 6}));

    testing::internal::CaptureStderr();
    EXPECT_TRUE(script_execute_array(json::array({"record", 1, 2, 3, 4, 5, 6, 7})).is_null());
    EXPECT_TRUE(script_execute_array(json::array()).is_null());
    EXPECT_TRUE(script_execute_array("system").is_null());
    EXPECT_TRUE(script_execute_array(json::array({"rm -rf /", 1})).is_null());
    testing::internal::GetCapturedStderr();
    // The count is still three, so none of the refused actions reached the script.
    EXPECT_EQ(calls.size(), 3u);

    EXPECT_TRUE(script_exists_array("record"));
    EXPECT_TRUE(script_exists_array(json::array({"record", 1})));
    EXPECT_FALSE(script_exists_array(json::array({"nothing"})));
    EXPECT_FALSE(script_exists_array(12));

    // Validity concerns shape only: "x" passes without being registered here, whereas
    // script_exists_array also needs the name to be known.
    for (const json& valid : {json(noone), json(10), json("record"), json::array({"x", 1, 2, 3, 4, 5, 6})})
        EXPECT_TRUE(action_value_is_valid(valid)) << valid;
    for (const json& invalid : {json(9), json(0), json::array(), json::array({"x", 1, 2, 3, 4, 5, 6, 7}),
                                json::array({3, "x"}), json::object(), json(nullptr)})
        EXPECT_FALSE(action_value_is_valid(invalid)) << invalid;
}

TEST_F(ScriptsTest, ExtPassesAtMostFifteenArguments) {
    EXPECT_TRUE(script_execute_ext(undefined, json::array({1})).is_null());
    json sixteen = json::array();
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(i);
    // Surplus arguments are dropped, not refused: of the values 0 to 15 the first fifteen arrive,
    // so the last one seen is 14.
    EXPECT_EQ(script_execute_ext("record", sixteen), 15);
    EXPECT_EQ(calls.back().back(), 14);
    EXPECT_EQ(script_execute_ext("record", json::array()), 0);
}

struct Owner : engine::Instance {
    // Starts at -1 so that no delivered event, not even number 0, looks like the initial state.
    int last_event = -1;
    void on_user_event(int number) override { last_event = number; }
};

struct Lonely : engine::Instance {
    bool duplicate = false;
    void on_create() override { duplicate = singleton(); }
};

TEST_F(ScriptsTest, ActionRunDispatchesToOwnerOrRunner) {
    engine::Runtime rt;
    auto* owner = rt.create<Owner>(0, 0, 0);
    engine::InstanceId ran_as = noone;
    // Records which instance is current while the script runs. It captures locals by reference, so
    // it must be unregistered before this test returns.
    script_register("who", [&](const ScriptArguments&) {
        ran_as = rt.self() ? rt.self()->id() : noone;
        return undefined;
    });
    // Action 13 becomes user event 13 - 10 = 3 on the owner.
    EXPECT_TRUE(action_value_run(13, owner->id(), noone));
    EXPECT_EQ(owner->last_event, 3);
    EXPECT_TRUE(action_value_run(json::array({"who"}), owner->id(), owner->id()));
    EXPECT_EQ(ran_as, owner->id());
    EXPECT_FALSE(action_value_run(noone, owner->id(), owner->id()));
    // The complaint about an unknown action goes to the debug log, so the call runs inside
    // logged() to make it visible.
    const std::string out =
        logged([&] { EXPECT_FALSE(action_value_run("missing", owner->id(), owner->id())); });
    EXPECT_NE(out.find("ACTION NOT EXIST!"), std::string::npos);
    script_unregister("who");
}

TEST_F(ScriptsTest, SingletonKeepsTheFirstInstance) {
    engine::Runtime rt;
    auto* first = rt.create<Lonely>(0, 0, 0);
    auto* second = rt.create<Lonely>(0, 0, 0);
    EXPECT_FALSE(first->duplicate);
    EXPECT_TRUE(first->persistent);
    EXPECT_TRUE(second->duplicate);
    // The later instance is marked destroyed during its own creation, while the first stays and
    // becomes persistent.
    EXPECT_TRUE(second->is_destroyed());
    EXPECT_FALSE(first->is_destroyed());
    // The id is copied first so that the final check does not touch the instance after it is
    // destroyed.
    const auto id = first->id();
    destroy_event(id);
    EXPECT_FALSE(rt.exists(id));
}

}  // namespace
