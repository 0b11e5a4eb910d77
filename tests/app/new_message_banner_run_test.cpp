// The new-message banner in the real game, run headless by tolvane-run: a pending chat arrives on the
// chats tab, its banner slides down over the header, a tap on it opens the chat, where the first line
// types and is saved; left alone it slides away after its 4 s.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = -1, g = -1, b = -1;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class NewMessageBannerRun : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_banner_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "save");
        write("save/settings", R"({"language":0})");
        // "Sara-Lora" is pending and arrives at about frame 302, with its banner.
        write("save/chat.kestel_save",
              R"({"current_player":2,"pending_chat":["Sara-Lora",22],"plot":[{"tab":"Sara_Richard",)"
              R"("track":62,"last_message_time":45724.5,"messages":[43,44,46,47,53,55]}]})");
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(int frames, const std::string& input, const std::string& screenshots) {
        write("input.jsonl", input);
        const std::string command = std::string("'") + TOLVANE_RUN_PATH + "' --save '" +
                                    (dir_ / "save").string() +
                                    "' --os other --clock '2025-03-10 20:00:00' --frames " +
                                    std::to_string(frames) + " --input '" + (dir_ / "input.jsonl").string() +
                                    "' " + screenshots + " > '" + (dir_ / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    std::string shot(int frame, const std::string& name) {
        return "--screenshot " + std::to_string(frame) + ":'" + (dir_ / name).string() + "'";
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    nlohmann::json row(const std::string& tab) {
        std::ifstream in(dir_ / "save" / "chat.kestel_save");
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json save = nlohmann::json::parse(text.str(), nullptr, false);
        if (save.is_object() && save.contains("plot") && save["plot"].is_array())
            for (const nlohmann::json& r : save["plot"])
                if (r.is_object() && r.value("tab", "") == tab)
                    return r;
        return nullptr;
    }
    // A pixel of a screenshot, in port pixels.
    Rgb pixel(const std::string& name, int x, int y) {
        Rgb out;
        SDL_Surface* loaded = IMG_Load((dir_ / name).string().c_str());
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

    fs::path dir_;
};

TEST_F(NewMessageBannerRun, ATapOnTheBannerOpensTheArrivedChatWhereItsFirstLineTypes) {
    ASSERT_EQ(run(800,
                  R"({"frame": 400, "event": "tap", "x": 210, "y": 60})"
                  "\n",
                  ""),
              0);
    const nlohmann::json r = row("Sara-Lora");
    ASSERT_TRUE(r.is_object()) << "the chat never arrived";
    ASSERT_TRUE(r["messages"].is_array());
    ASSERT_FALSE(r["messages"].empty()) << "the chat was not opened";
    EXPECT_EQ(r["messages"][0].get<double>(), 22);
}

TEST_F(NewMessageBannerRun, LeftAloneTheBannerIsGoneBy545AndTheChatStaysUnopened) {
    ASSERT_EQ(
        run(546, "", shot(290, "before.png") + " " + shot(380, "shown.png") + " " + shot(545, "gone.png")),
        0);
    const nlohmann::json r = row("Sara-Lora");
    ASSERT_TRUE(r.is_object()) << "the chat never arrived";
    EXPECT_TRUE(r["messages"].empty());
    // Port (250, 50) lies on the header band's dark grey, and on the banner's light body while it rests.
    const Rgb header = pixel("before.png", 250, 50);
    ASSERT_LT(header.r, 80) << "no header band under the banner's place";
    EXPECT_GT(pixel("shown.png", 250, 50).r, 200) << "no banner at 380";
    EXPECT_EQ(pixel("gone.png", 250, 50), header) << "the banner still shows at 545";
}

}  // namespace
