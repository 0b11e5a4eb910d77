// The strips under the header in the real game, run headless by tolvane-run on the save of a first
// launch: offline, the no-internet strip stands under the header band; online, nothing is there; a
// stars blocker brings out the collect-to-continue strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

using tolvane::test::Rgb;

class StripsRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        // The first launch: the tap past the disclaimer, the story started and saved.
        std::ofstream(dir_ / "tap.jsonl") << "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n";
        ASSERT_EQ(run("--frames 300 --input '" + (dir_ / "tap.jsonl").string() + "'"), 0);
        ASSERT_TRUE(fs::exists(dir_ / "save" / "chat.kestel_save"));
    }
    std::string shot(const std::string& name) { return (dir_ / name).string(); }
    static Rgb pixel(const std::string& path, int x, int y) { return tolvane::test::png_pixel(path, x, y); }
    void edit_main_save(const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json save = saved("chat.kestel_save");
        change(save);
        write("save/chat.kestel_save", save.dump());
    }
};

TEST_F(StripsRun, OfflineTheNoInternetStripStandsUnderTheHeader) {
    ASSERT_EQ(run("--frames 381 --offline --screenshot 380:'" + shot("offline.png") + "'"), 0);
    // Header band to port y 93, the strip 50 view pixels (33 port pixels) below it.
    const Rgb strip = pixel(shot("offline.png"), 10, 110);
    EXPECT_EQ(strip.r, 11);
    EXPECT_EQ(strip.g, 12);
    EXPECT_EQ(strip.b, 13);
    EXPECT_NE(pixel(shot("offline.png"), 10, 130).r, 11) << "no taller than 50";

    ASSERT_EQ(run("--frames 381 --screenshot 380:'" + shot("online.png") + "'"), 0);
    EXPECT_NE(pixel(shot("online.png"), 10, 110).r, 11);
}

TEST_F(StripsRun, AStarsBlockerBringsOutTheCollectStrip) {
    edit_main_save([](nlohmann::json& save) {
        save["levels_lock"] = {{"stars_goal", 5},
                               {"stars_collected", 2},
                               {"stars_collected_last_group", 1},
                               {"plot_blocker_stars", {"Vudi_Vuve", 391}}};
    });
    ASSERT_EQ(run("--frames 451 --screenshot 200:'" + shot("out.png") + "' --screenshot 450:'" +
                  shot("in.png") + "'"),
              0);
    const Rgb out = pixel(shot("out.png"), 10, 110);
    EXPECT_EQ(out.r, 57);
    EXPECT_EQ(out.b, 57);
    EXPECT_NE(pixel(shot("in.png"), 10, 110).r, 57) << "back in after its 300 frames";
}

}  // namespace
