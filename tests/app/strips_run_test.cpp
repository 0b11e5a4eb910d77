// The strips under the header in the real game, run headless by tolvane-run on the save of a first
// launch: offline, the no-internet strip stands under the header band; online, nothing is there; a
// stars blocker brings out the collect-to-continue strip.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = -1, g = -1, b = -1;
};

class StripsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_strips_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The first launch: the tap past the disclaimer, the story started and saved.
        std::ofstream(dir_ / "tap.jsonl") << "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n";
        ASSERT_EQ(run("--frames 300 --input '" + (dir_ / "tap.jsonl").string() + "'"), 0);
        ASSERT_TRUE(fs::exists(dir_ / "save" / "chat.kestel_save"));
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& arguments) {
        const std::string command = std::string("'") + TOLVANE_RUN_PATH + "' --save '" +
                                    (dir_ / "save").string() + "' --os other " + arguments + " > '" +
                                    (dir_ / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    std::string shot(const std::string& name) { return (dir_ / name).string(); }
    // A pixel of a screenshot, in port pixels.
    static Rgb pixel(const std::string& path, int x, int y) {
        Rgb out;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded)
            return out;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + 4 * x), rgba->format, &r, &g, &b);
        out = {r, g, b};
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return out;
    }
    void edit_main_save(const std::function<void(nlohmann::json&)>& change) {
        const fs::path path = dir_ / "save" / "chat.kestel_save";
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        nlohmann::json save = nlohmann::json::parse(text.str());
        change(save);
        std::ofstream(path) << save.dump();
    }

    fs::path dir_;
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
