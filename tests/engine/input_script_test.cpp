/*
 * Checks how a script of one JSON object a line becomes a list of input events, and how a player
 * feeds those events to a running game. Parsing either gives events sorted by frame or an error
 * naming the line, with no events left behind. The later tests move a parsed script into a player
 * and then run frames, while a probe instance records what the game sees. An answer in a script
 * ends at an open card or prompt, and its result comes back to the probe as an async event.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/async_event.h"

namespace tolvane::engine {
namespace {

TEST(InputScript, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Blank lines count towards the number, so the broken third line is reported as 3. Several
    // values sit just outside a limit: 601 frames, or a frame of 1000000000001. Others would turn
    // into something valid if narrowed before the check: the pointer 4294967296 is 2^32, which cut
    // to 32 bits is 0, an allowed pointer.
    const Case cases[] = {
        {"{\"frame\": 1, \"event\": \"tap\", \"x\": 1, \"y\": 2}\n\n{nope",
         "input script line 3: not valid JSON"},
        {"[1, 2]", "input script line 1: not a JSON object"},
        {"{\"event\": \"tap\", \"x\": 1, \"y\": 2}",
         "input script line 1: \"frame\" must be a whole number of at least 0"},
        {"{\"frame\": -1, \"event\": \"tap\", \"x\": 1, \"y\": 2}",
         "input script line 1: \"frame\" must be a whole number of at least 0"},
        {"{\"frame\": 2.5, \"event\": \"tap\", \"x\": 1, \"y\": 2}",
         "input script line 1: \"frame\" must be a whole number of at least 0"},
        {"{\"frame\": 9223372036854775807, \"event\": \"tap\", \"x\": 1, \"y\": 2}",
         "input script line 1: \"frame\" must be at most 1000000000000"},
        {"{\"frame\": 1000000000001, \"event\": \"drag\", \"from\": [0, 0], \"to\": [5, 5], \"frames\": 9}",
         "input script line 1: \"frame\" must be at most 1000000000000"},
        {"{\"frame\": 1, \"event\": \"jump\"}", "input script line 1: unknown event \"jump\""},
        {"{\"frame\": 1, \"event\": \"wheel\", \"notches\": 0}",
         "input script line 1: \"notches\" must be a whole number from -1000 to 1000, not 0"},
        {"{\"frame\": 1, \"event\": \"wheel\", \"notches\": 1.5}",
         "input script line 1: \"notches\" must be a whole number from -1000 to 1000, not 0"},
        {"{\"frame\": 1, \"event\": \"press\", \"x\": \"1\", \"y\": 2}",
         "input script line 1: \"x\" and \"y\" must be numbers"},
        {"{\"frame\": 1, \"event\": \"press\", \"x\": 1, \"y\": 2, \"pointer\": 3}",
         "input script line 1: \"pointer\" must be 0, 1 or 2"},
        {"{\"frame\": 1, \"event\": \"press\", \"x\": 1, \"y\": 2, \"pointer\": 4294967296}",
         "input script line 1: \"pointer\" must be 0, 1 or 2"},
        {"{\"frame\": 1, \"event\": \"drag\", \"from\": [0, 0], \"to\": [5], \"frames\": 3}",
         "input script line 1: \"from\" and \"to\" must be [x, y] pairs of numbers"},
        {"{\"frame\": 1, \"event\": \"drag\", \"from\": [0, 0], \"to\": [5, 5], \"frames\": 0}",
         "input script line 1: \"frames\" must be a whole number from 1 to 600"},
        {"{\"frame\": 1, \"event\": \"drag\", \"from\": [0, 0], \"to\": [5, 5], \"frames\": 601}",
         "input script line 1: \"frames\" must be a whole number from 1 to 600"},
        {"{\"frame\": 1, \"event\": \"key\", \"code\": 4294967295}",
         "input script line 1: \"code\" must be a whole number that is a key code"},
        {"{\"frame\": 1, \"event\": \"key\", \"code\": 18446744073709551615}",
         "input script line 1: \"code\" must be a whole number that is a key code"},
        {"{\"frame\": 1, \"event\": \"key\", \"key\": \"NoSuchKey\"}",
         "input script line 1: unknown key \"NoSuchKey\""},
        {"{\"frame\": 1, \"event\": \"key\", \"key\": \"a\", \"state\": \"sideways\"}",
         "input script line 1: \"state\" must be \"down\" or \"up\""},
        {"{\"frame\": 1, \"event\": \"answer\"}", "input script line 1: \"text\" must be a text"},
    };
    for (const Case& c : cases) {
        auto parsed = InputScript::parse(c.script);
        EXPECT_FALSE(parsed.ok()) << c.script;
        EXPECT_EQ(parsed.error, c.error);
        // A failed parse hands back no events, not even from good lines before the bad one, so a
        // caller cannot play half a script.
        EXPECT_TRUE(parsed.script.events().empty());
    }
    // A file that cannot be opened is reported through the same result as a bad line.
    EXPECT_FALSE(InputScript::load("/nonexistent/input.jsonl").ok());
}

// A script of long drags expands to one event a frame: past the bound the line that crosses it is the
// error, before the events take the memory.
TEST(InputScript, AScriptPastTheEventBoundIsAnErrorOfTheLineThatCrossesIt) {
    const std::string drag = R"({"frame": 5, "event": "drag", "from": [0, 0], "to": [9, 9], "frames": 598})";
    // The division rounds down. With the bound of 250000 it gives 416 drags, or 249600 events,
    // leaving room for 400 more: too few for another drag but enough for a tap.
    const std::size_t lines_at_bound = input_script_max_events / 600;  // each drag makes 600 events
    std::string script;
    for (std::size_t i = 0; i < lines_at_bound; ++i)
        script += drag + "\n";
    auto at_bound = InputScript::parse(script);
    ASSERT_TRUE(at_bound.ok()) << at_bound.error;
    EXPECT_EQ(at_bound.script.events().size(), lines_at_bound * 600);

    script += R"({"frame": 1, "event": "tap", "x": 1, "y": 2})" "\n";
    for (std::size_t i = 0; i < 200; ++i)
        script += drag + "\n";
    auto past = InputScript::parse(script);
    EXPECT_FALSE(past.ok());
    EXPECT_EQ(past.error, "input script line " + std::to_string(lines_at_bound + 2) +
                              ": the script makes more than 250000 events (a tap makes 2, a drag 2 and one a frame)");
    EXPECT_TRUE(past.script.events().empty());
}

// Every field of every kind of line, given a value of a type it cannot take, is an error of that line
// that names the field, never an exception.
TEST(InputScript, EveryFieldOfABadTypeIsALineErrorNamingIt) {
    using nlohmann::json;
    // A boolean is listed because it must not pass for 0 or 1.
    const json number_fields_bad = {"1", json::array({1}), json::object(), nullptr, true};
    // A fraction is a number but not a whole one, so 1.5 is bad only for these fields.
    const json whole_fields_bad = {"1", json::array({1}), json::object(), nullptr, true, 1.5};
    const json text_fields_bad = {1, json::array(), json::object(), nullptr, true};
    // A pair can fail by its length or by one element: [1] is too short, and [1, "2"] has a text
    // where a number belongs.
    const json pair_fields_bad = {"1", json::array({1}), json::array({1, "2"}), json::object(), nullptr, 5};
    struct Line {
        const char* text;
        // Each field points to one of the lists above, so those lists must outlive the table.
        std::vector<std::pair<const char*, const json*>> fields;
    };
    const std::vector<Line> lines = {
        {R"({"frame": 1, "event": "press", "x": 1, "y": 2, "pointer": 1})",
         {{"frame", &whole_fields_bad},
          {"event", &text_fields_bad},
          {"x", &number_fields_bad},
          {"y", &number_fields_bad},
          {"pointer", &whole_fields_bad}}},
        {R"({"frame": 1, "event": "release", "x": 1, "y": 2})", {{"x", &number_fields_bad}}},
        {R"({"frame": 1, "event": "move", "x": 1, "y": 2})", {{"y", &number_fields_bad}}},
        {R"({"frame": 1, "event": "tap", "x": 1, "y": 2, "pointer": 0})",
         {{"x", &number_fields_bad}, {"y", &number_fields_bad}, {"pointer", &whole_fields_bad}}},
        {R"({"frame": 1, "event": "drag", "from": [0, 0], "to": [5, 5], "frames": 3})",
         {{"frame", &whole_fields_bad},
          {"from", &pair_fields_bad},
          {"to", &pair_fields_bad},
          {"frames", &whole_fields_bad}}},
        {R"({"frame": 1, "event": "key", "key": "a", "state": "down"})",
         {{"key", &text_fields_bad}, {"state", &text_fields_bad}}},
        {R"({"frame": 1, "event": "key", "code": 97, "state": "up"})",
         {{"code", &whole_fields_bad}, {"state", &text_fields_bad}}},
        {R"({"frame": 1, "event": "text", "text": "hi"})", {{"text", &text_fields_bad}}},
        {R"({"frame": 1, "event": "answer", "text": "12", "status": 1})",
         {{"text", &text_fields_bad}, {"status", &number_fields_bad}}},
        {R"({"frame": 1, "event": "answer", "status": 0, "text": "12"})", {{"text", &text_fields_bad}}},
    };
    for (const Line& line : lines) {
        // The untouched line must parse first. Otherwise the errors below could come from the line
        // itself and not from the changed field.
        ASSERT_TRUE(InputScript::parse(line.text).ok()) << line.text;
        for (const auto& [field, bad_values] : line.fields) {
            for (const json& bad : *bad_values) {
                // The line is read afresh for each bad value, so exactly one field is wrong at a
                // time.
                json changed = json::parse(line.text);
                changed[field] = bad;
                const std::string script = "\n" + changed.dump();
                InputScript::Parsed parsed;
                EXPECT_NO_THROW(parsed = InputScript::parse(script)) << script;
                // Searching backwards from position 0 can match only at the start, so this tests
                // for a prefix.
                EXPECT_EQ(parsed.error.rfind("input script line 2: ", 0), 0u)
                    << script << ": " << parsed.error;
                // The quotes are part of the search, so a short name such as x is not found inside
                // some other word of the message.
                EXPECT_NE(parsed.error.find(std::string("\"") + field + "\""), std::string::npos)
                    << script << ": " << parsed.error;
            }
        }
    }
}

TEST(InputScript, TheLongestDragIsTenSecondsOfEvents) {
    auto parsed =
        InputScript::parse(R"({"frame": 0, "event": "drag", "from": [0, 0], "to": [600, 0], "frames": 600})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The press falls on frame 0, the moves on frames 1 to 600 and the release on 601: 602 events,
    // two more than the drag's frames.
    ASSERT_EQ(parsed.script.events().size(), 602u);
    EXPECT_EQ(parsed.script.events().back().frame, 601);
    EXPECT_EQ(parsed.script.events().back().x, 600);
}

TEST(InputScript, TapsDragsAndKeysSplitIntoTheirHalvesInFrameOrder) {
    // The lines are out of frame order on purpose, and the first ends in "\r\n", which must parse
    // like "\n". The drag covers 40 in 4 frames, so it moves 10 a frame on frames 11 to 14 and
    // releases on 15. A tap, or a key without a state, goes down on its frame and up on the next.
    // An answer with status 0 and no text becomes a cancel.
    auto parsed = InputScript::parse(
        "{\"frame\": 10, \"event\": \"drag\", \"from\": [0, 100], \"to\": [40, 100], \"frames\": 4}\r\n"
        "{\"frame\": 3, \"event\": \"tap\", \"x\": 5, \"y\": 6, \"pointer\": 1}\n"
        "{\"frame\": 3, \"event\": \"key\", \"key\": \"Escape\"}\n"
        "{\"frame\": 20, \"event\": \"answer\", \"status\": 0}\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    using K = ScriptEvent::Kind;
    std::vector<std::string> got;
    for (const ScriptEvent& e : parsed.script.events()) {
        // The names are looked up by the value of the kind, so they must stay in the order of the
        // enum.
        const char* names[] = {"press", "release", "move", "key_down", "key_up", "text", "answer", "cancel"};
        got.push_back(std::to_string(e.frame) + " " + names[static_cast<int>(e.kind)] +
                      (e.kind == K::press || e.kind == K::release || e.kind == K::move
                           ? " " + std::to_string(static_cast<int>(e.x)) + "@" + std::to_string(e.pointer)
                           : ""));
    }
    // Events of one frame keep the order of their lines: the tap comes before the key in the
    // script, so it does on frames 3 and 4 as well.
    const std::vector<std::string> expected = {
        "3 press 5@1",  "3 key_down",   "4 release 5@1", "4 key_up",        "10 press 0@0", "11 move 10@0",
        "12 move 20@0", "13 move 30@0", "14 move 40@0",  "15 release 40@0", "20 cancel",
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(parsed.script.events()[1].key, SDLK_ESCAPE);
}

// Stands in for a game object: each test sets what it does in a step, and its async events are
// kept in order of arrival. A probe without a step function just collects.
struct Probe : Instance {
    std::function<void()> step;
    std::vector<AsyncEvent> answers;
    void on_step() override {
        if (step)
            step();
    }
    void on_async(const AsyncEvent& e) override { answers.push_back(e); }
};

TEST(InputScript, APlayerInjectsEachEventOnItsFrameAndAnswersThePrompt) {
    Runtime rt;
    Input in(rt);
    auto parsed = InputScript::parse(
        "{\"frame\": 2, \"event\": \"tap\", \"x\": 100, \"y\": 200}\n"
        "{\"frame\": 5, \"event\": \"text\", \"text\": \"hi\"}\n"
        "{\"frame\": 6, \"event\": \"answer\", \"text\": \"4321\"}\n"
        "{\"frame\": 7, \"event\": \"wheel\", \"notches\": -3}\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The script is moved into the player, so parsed must not be read for its events after this.
    InputScriptPlayer player(rt, in, std::move(parsed.script));
    auto* probe = rt.create<Probe>(0, 0, 0);
    std::vector<std::string> log;
    // The log is written from inside the step, so it shows that an event is already visible to
    // instances on the very frame the script names.
    probe->step = [&] {
        const std::string f = std::to_string(rt.frame());
        if (in.pressed())
            log.push_back(f + " pressed");
        if (in.tapped())
            log.push_back(f + " tapped at " + std::to_string(static_cast<int>(in.gui().y)));
        // The prompt has to be open before the text of frame 5 and the answer of frame 6, or there
        // would be nothing to take them.
        if (rt.frame() == 4)
            in.prompt().open("Code", "");
        // The wheel is logged on every frame where it is not 0, so the single entry expected below
        // also shows that its value does not linger.
        if (in.wheel() != 0)
            log.push_back(f + " wheel " + std::to_string(in.wheel()));
    };
    rt.run_frames(9);
    // The press is seen on frame 2 and the tap on 3, since a tap is complete only with its release
    // one frame later.
    EXPECT_EQ(log, (std::vector<std::string>{"2 pressed", "3 tapped at 200", "7 wheel -3"}));
    EXPECT_TRUE(player.done());
    ASSERT_EQ(probe->answers.size(), 1u);
    EXPECT_EQ(probe->answers[0].data["result"], "4321");  // the answer, not what was typed into it
    EXPECT_EQ(probe->answers[0].data["status"], 1);
    // The "hi" typed while the prompt was open leaves nothing behind in the game's own typed text.
    EXPECT_EQ(in.typed_text(), "");
}

// A card showing takes the script's answer before a prompt: status 0 its second button, any other its
// first; an answer that is only a status is a card's.
TEST(InputScript, AnAnswerGoesToTheShowingCardFirst) {
    Runtime rt;
    Input in(rt);
    auto parsed = InputScript::parse(
        "{\"frame\": 1, \"event\": \"answer\", \"status\": 1}\n"
        "{\"frame\": 2, \"event\": \"answer\", \"status\": 0}\n"
        "{\"frame\": 3, \"event\": \"answer\", \"text\": \"7\"}\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    InputScriptPlayer player(rt, in, std::move(parsed.script));
    auto* probe = rt.create<Probe>(0, 0, 0);
    in.prompt().open("Code", "", probe->id());
    in.card().open("cloud_sign_in", "Keep?", "Sign in", "Not now", probe->id());
    // The second card is opened while the first is still showing. It is not lost: it takes the
    // answer of frame 2.
    in.card().open("cloud_sign_in", "Keep?", "Sign in", "Not now", probe->id());
    rt.run_frames(5);
    // The cards take the first two answers, so the prompt, though opened before them, is still
    // waiting when the text arrives on frame 3. Had the status 0 of frame 2 reached the prompt, it
    // would have been cancelled and "7" would have had nowhere to go.
    ASSERT_EQ(probe->answers.size(), 3u);
    EXPECT_EQ(probe->answers[0].kind, "platform_card");
    EXPECT_EQ(probe->answers[0].data["status"], 1);
    EXPECT_EQ(probe->answers[1].data["status"], 0);
    EXPECT_EQ(probe->answers[2].kind, "dialog");
    EXPECT_EQ(probe->answers[2].data["result"], "7");
}

}  // namespace
}  // namespace tolvane::engine
