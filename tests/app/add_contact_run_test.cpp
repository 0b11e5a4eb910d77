// The add-contact sheet in the real game, run headless by tolvane-run during the encounter of "oliver":
// the header's "Add" opens the sheet with the encounter's number already scanning, a tap on the found
// row adds the chat at the top of the save and opens it, and once the chat exists the narrative ends
// the encounter in the tutorial file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

// The header's right-hand button and, once the scan has ended, the result row, in port pixels.
constexpr const char* taps = R"({"frame": 140, "event": "tap", "x": 380, "y": 60}
{"frame": 600, "event": "tap", "x": 210, "y": 620}
)";

class AddContactRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        write("taps.jsonl", taps);
    }

    // A fresh save of the encounter in force, run for that many frames.
    int run(int frames) {
        fs::remove_all(at("save"));
        write("save/settings", R"({"language":0})");
        write("save/tutorial", R"({"add_character_active_encounter_index":3})");
        write("save/chat.kestel_save",
              R"({"current_player":2,"plot":[{"tab":"Sara_Richard","track":62,"last_message_time":45724.5,)"
              R"("messages":[43,44,46,47,53,55]}]})");
        return HeadlessRunTest::run("--seed 7 --clock '2025-03-10 20:00:00' --frames " + std::to_string(frames) +
                                    " --input '" + at("taps.jsonl").string() + "'");
    }
};

TEST_F(AddContactRun, TheFoundRowAddsOliverOnTopAndTheEncounterEndsOnceItsChatExists) {
    // Just after the tap on the row: "oliver" at the top of "plot" at its first message, pending.
    ASSERT_EQ(run(603), 0);
    const nlohmann::json plot = saved("chat.kestel_save")["plot"];
    ASSERT_TRUE(plot.is_array());
    ASSERT_EQ(plot.size(), 2u);
    EXPECT_EQ(plot[0].value("tab", ""), "oliver");
    EXPECT_EQ(plot[0].value("track", 0.0), -1);
    EXPECT_EQ(plot[1].value("tab", ""), "Sara_Richard");
    EXPECT_EQ(saved("tutorial").value("add_character_active_encounter_index", 0), 3);

    // Within two seconds the narrative's check sees the chat and ends the encounter.
    ASSERT_EQ(run(603 + 120), 0);
    EXPECT_EQ(saved("tutorial").value("add_character_active_encounter_index", 0), -4);
}

}  // namespace
