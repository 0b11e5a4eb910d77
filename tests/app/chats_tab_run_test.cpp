// The chats tab in the real game, run headless by tolvane-run on the save of a first launch, offline so
// that the no-internet strip stands under the header: a tap on the row as painted below the strip opens
// its chat, and a tap on the strip opens none.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ChatsTabRun : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_chats_tab_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The first launch: the tap past the disclaimer, the story started and saved with one chat.
        std::ofstream(dir_ / "tap.jsonl") << "{\"frame\": 100, \"event\": \"tap\", \"x\": 200, \"y\": 400}\n";
        ASSERT_EQ(run("--frames 300 --input '" + (dir_ / "tap.jsonl").string() + "'"), 0);
        ASSERT_TRUE(fs::exists(dir_ / "save" / "chat.kestel_save"));
        fs::copy(dir_ / "save", dir_ / "first_launch", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& arguments) {
        const std::string command = std::string("'") + TOLVANE_RUN_PATH + "' --save '" +
                                    (dir_ / "save").string() + "' --os other " + arguments + " > '" +
                                    (dir_ / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    // Offline from the first launch's save, one tap at port (x, y) at frame 400 once the strip is out;
    // the red of the port pixel (10, 650) at frame 459: the open chat's answer panel is grey there, the
    // chats tab's empty list white.
    int red_after_tap(double x, double y) {
        fs::remove_all(dir_ / "save");
        fs::copy(dir_ / "first_launch", dir_ / "save", fs::copy_options::recursive);
        const fs::path script = dir_ / "one_tap.jsonl";
        std::ofstream(script) << "{\"frame\": 400, \"event\": \"tap\", \"x\": " << x << ", \"y\": " << y
                              << "}\n";
        const fs::path shot = dir_ / "after.png";
        if (run("--frames 460 --offline --input '" + script.string() + "' --screenshot 459:'" +
                shot.string() + "'") != 0)
            return -1;
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        if (!loaded)
            return -1;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + 650 * rgba->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + 4 * 10), rgba->format, &r, &g, &b);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return r;
    }

    fs::path dir_;
};

TEST_F(ChatsTabRun, UnderTheNoInternetStripATapOnTheRowOpensItsChatAndOnTheStripNone) {
    // Port pixels: the header band ends at 93, the strip covers 93 to 126, the row's band 126 to 218.
    const struct {
        const char* name;
        double y;
        bool opens;
    } taps[] = {
        {"the strip", 111, false}, {"the row's lower part", 200, true}, {"the row's caption", 140, true}};
    for (const auto& tap : taps) {
        const int red = red_after_tap(150, tap.y);
        ASSERT_GE(red, 0) << tap.name;
        EXPECT_EQ(red < 250, tap.opens) << tap.name << ": red " << red;
    }
}

}  // namespace
