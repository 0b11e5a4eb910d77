// The phone's frame in the real game, run headless by tolvane-run from an empty save folder: the
// owner-2 card takes a tap only once its prompt shows, the tap makes owner 2 current, and the back key's
// exit question ends the run on "Yes" and lets it go on after "No".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

class PhoneFrameRun : public tolvane::test::HeadlessRunTest {
  protected:
    // Runs tolvane-run on the test's save folder with the input lines; the number of frames it reports,
    // -1 when it failed or reported none.
    long run(int frames, const std::string& input) {
        write("input.jsonl", input);
        if (HeadlessRunTest::run("--frames " + std::to_string(frames) + " --input '" + at("input.jsonl").string() +
                                 "'") != 0)
            return -1;
        const std::string output = log();
        const std::string said = "tolvane-run: ";
        const std::size_t at = output.rfind(said);
        if (at == std::string::npos)
            return -1;
        return std::strtol(output.c_str() + at + said.size(), nullptr, 10);
    }
    nlohmann::json main_save() const { return saved("chat.kestel_save"); }
    static std::string tap(int frame, int x, int y) {
        return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"tap\", \"x\": " + std::to_string(x) +
               ", \"y\": " + std::to_string(y) + "}\n";
    }
    static std::string back_key(int frame) {
        return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"key\", \"key\": \"Escape\"}\n";
    }
};

TEST_F(PhoneFrameRun, TheCardTakesATapOnlyOnceItsPromptShowsAndMakesOwnerTwoCurrent) {
    // The disclaimer passes at 100; at 300 the card's prompt is still fading in.
    ASSERT_EQ(run(420, tap(100, 200, 400) + tap(300, 210, 400)), 420);
    const nlohmann::json early = main_save();
    ASSERT_TRUE(early.is_object());
    EXPECT_FALSE(early.contains("current_player")) << "a tap at 300 passed the card";

    fs::remove_all(dir_ / "save");
    ASSERT_EQ(run(420, tap(100, 200, 400) + tap(330, 210, 400)), 420);
    const nlohmann::json after = main_save();
    EXPECT_EQ(after.value("current_player", -1), 2);
    EXPECT_EQ(after.value("is_need_change_player", -1), 0);

    // A second launch goes straight to the chats: no card holds a tap on the bar.
    ASSERT_EQ(run(300, tap(200, 210, 716)), 300);
    EXPECT_EQ(main_save().value("current_player", -1), 2);
}

TEST_F(PhoneFrameRun, TheBackKeyAsksBeforeQuittingYesEndsTheRunAndNoGoesOn) {
    const std::string story = tap(100, 200, 400) + tap(330, 210, 400) + back_key(460);
    const long yes = run(700, story + tap(500, 292, 424));
    EXPECT_GT(yes, 500);
    EXPECT_LT(yes, 510) << "the run did not end on Yes";

    fs::remove_all(dir_ / "save");
    // "No" closes the question; a second back key asks again, and "Yes" then ends the run.
    const long no = run(800, story + tap(500, 128, 424) + back_key(600) + tap(640, 292, 424));
    EXPECT_GT(no, 640);
    EXPECT_LT(no, 650);
}

}  // namespace
