// What a new player reads, run headless by tolvane-run and read back from screenshots: the texts and
// controls of the screens met first reach a contrast of 4.5:1 against what is behind them, and the
// swipe back from a chat slides the whole chat screen, its answer panel too.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r = -1, g = -1, b = -1;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

// Relative luminance of an sRGB colour, and the contrast ratio of two colours (1 to 21).
double luminance(Rgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The port pixels of a screenshot in [x0, x1) × [y0, y1); empty when it cannot be read.
std::vector<Rgb> pixels(const std::string& path, int x0, int y0, int x1, int y1) {
    std::vector<Rgb> out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    for (int y = std::max(0, y0); y < std::min(y1, rgba->h); ++y) {
        const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = std::max(0, x0); x < std::min(x1, rgba->w); ++x)
            out.push_back({line[4 * x], line[4 * x + 1], line[4 * x + 2]});
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return out;
}
// What is behind a text: the commonest colour of its region.
Rgb background(const std::vector<Rgb>& region) {
    std::map<Rgb, int> counts;
    for (const Rgb& c : region)
        ++counts[c];
    Rgb best{};
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            best = colour;
            most = count;
        }
    return best;
}
// The contrast of a text against what is behind it: its strongest ink against the region's
// commonest colour (a glyph's edges are blended; its strokes are the text's colour).
double text_contrast(const std::vector<Rgb>& region) {
    const Rgb behind = background(region);
    double best = 1;
    for (const Rgb& c : region)
        best = std::max(best, contrast(c, behind));
    return best;
}

class ReadableScreensRun : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_readable_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A fresh save folder with the main save (and the tutorial file) given, in English, run for `frames`
    // frames with the input lines and "FRAME:NAME" screenshots; returns the exit status.
    int run(const std::string& save, int frames, const std::string& input,
            const std::vector<std::string>& shots, const std::string& tutorial = "") {
        fs::remove_all(dir_ / "save");
        fs::create_directories(dir_ / "save");
        write("save/settings", R"({"language":0})");
        write("save/chat.kestel_save", save);
        if (!tutorial.empty())
            write("save/tutorial", tutorial);
        write("input.jsonl", input);
        std::string command = std::string("'") + TOLVANE_RUN_PATH + "' --save '" + (dir_ / "save").string() +
                              "' --os other --seed 7 --clock '2025-03-10 20:00:00' --frames " +
                              std::to_string(frames) + " --input '" + (dir_ / "input.jsonl").string() + "'";
        for (const std::string& s : shots) {
            const std::size_t colon = s.find(':');
            command += " --screenshot " + s.substr(0, colon + 1) + "'" + shot(s.substr(colon + 1)) + "'";
        }
        command += " > '" + (dir_ / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::string shot(const std::string& name) const { return (dir_ / name).string(); }
    static std::string event(int frame, const char* kind, int x, int y) {
        return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"" + kind +
               "\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    }
    static std::string tap(int frame, int x, int y) { return event(frame, "tap", x, y); }

    fs::path dir_;
};

// The chats tab's first row, tapped once the fade is clear.
const std::string open_first_row = "{\"frame\": 140, \"event\": \"tap\", \"x\": 210, \"y\": 139}\n";

struct Reading {
    const char* what;
    int x0, y0, x1, y1;  // the text's region in port pixels
};

// Each text's contrast in its strongest screenshot, so that a text whose opacity pulses is read at its
// full colour.
void expect_readable(const std::vector<std::string>& shots, const std::vector<Reading>& readings) {
    for (const Reading& r : readings) {
        double best = 0;
        for (const std::string& path : shots) {
            const std::vector<Rgb> region = pixels(path, r.x0, r.y0, r.x1, r.y1);
            if (!region.empty())
                best = std::max(best, text_contrast(region));
        }
        EXPECT_GE(best, 4.5) << r.what;
    }
}

TEST_F(ReadableScreensRun, TheTextsAndControlsMetFirstReachFourAndAHalfToOneByDay) {
    // Owner 2's "Notes" waiting on real time: its flashback bands, the delivery status, "Tap To Skip
    // Time" (pulsing, read over most of a period), then the skip-time overlay's words.
    ASSERT_EQ(
        run(R"({"current_player":2,"plot":[{"tab":"Bot","track":34,"last_message_time":45726.8,)"
            R"("messages":[3,4,5,6,7,8,9,30,31,32,33,34]}]})",
            560, open_first_row + tap(380, 210, 400) + tap(420, 210, 670),
            {"340:notes_a.png", "370:notes_b.png", "400:notes_c.png", "415:notes_d.png", "480:overlay.png"}),
        0);
    // A tap on the feed during the wait skips nothing; the one on the panel below brings the overlay.
    const std::vector<Rgb> header = pixels(shot("notes_d.png"), 100, 20, 101, 21);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_LT(header[0].r + header[0].g + header[0].b, 3 * 60) << "a tap on the feed opened the overlay";
    const std::vector<std::string> notes = {shot("notes_a.png"), shot("notes_b.png"), shot("notes_c.png"),
                                            shot("notes_d.png")};
    expect_readable(notes, {{"the flashback band's label", 14, 117, 96, 134},
                            {"the delivery status", 360, 348, 398, 364},
                            {"Tap To Skip Time", 130, 658, 290, 684}});
    expect_readable({shot("overlay.png")}, {{"the skip-time words", 120, 335, 300, 360}});

    // The story's first choice answered emotionally: the tag beside the bubble and "Read" with its time.
    ASSERT_EQ(run(R"({"current_player":2})", 640,
                  open_first_row +
                      "{\"frame\": 400, \"event\": \"drag\", \"from\": [150, 670], \"to\": [260, 670], "
                      "\"frames\": 10}\n" +
                      tap(440, 368, 670),
                  {"630:emotional.png"}),
              0);
    expect_readable({shot("emotional.png")}, {{"the emotional answer tag", 76, 488, 152, 526},
                                              {"Read and its time", 330, 550, 398, 564}});

    // Oliver's chat: the link word "Liam" in a bubble.
    ASSERT_EQ(run(R"({"current_player":2,"plot":[{"tab":"oliver","track":11,"last_message_time":45726.8,)"
                  R"("messages":[1,2,3,4,5,6,7,8,9,10,11]}]})",
                  300, open_first_row, {"290:link.png"}),
              0);
    expect_readable({shot("link.png")}, {{"the link word", 229, 507, 268, 522}});

    // During the encounter of "oliver": the chats tab's online dot against its ring and the row, then
    // the add-contact keypad, a digit on its key and a key's rim against the sheet.
    ASSERT_EQ(
        run(R"({"current_player":2,"plot":[{"tab":"Sara_Richard","track":62,"last_message_time":45724.5,)"
            R"("messages":[43,44,46,47,53,55]}]})",
            260, tap(140, 380, 60), {"130:list.png", "250:keys.png"},
            R"({"add_character_active_encounter_index":3})"),
        0);
    expect_readable({shot("list.png")}, {{"the online dot", 80, 199, 92, 211}});
    expect_readable({shot("keys.png")},
                    {{"a key's digit", 14, 652, 56, 678}, {"a key's rim on the sheet", 20, 636, 50, 652}});
}

// Half-way through the swipe back, the sliding picture is the whole chat screen: its header and the
// dark "Critical choice" panel travel with the feed, over the veiled chats tab.
TEST_F(ReadableScreensRun, TheSwipeBackSlidesTheChatWithItsAnswerPanel) {
    std::string input = open_first_row + event(320, "press", 10, 400);
    for (int step = 1; step <= 5; ++step)
        input += event(320 + 2 * step, "move", 10 + 40 * step, 400 - 2 * step);
    input += event(345, "release", 210, 390);
    ASSERT_EQ(
        run(R"({"current_player":2,"plot":[{"tab":"Sara_Richard","track":703,"last_message_time":45726.8,)"
            R"("messages":[700,701,702,703]}]})",
            360, input, {"300:before.png", "340:midway.png"}),
        0);
    const auto at = [&](const char* name, int x, int y) {
        const std::vector<Rgb> one = pixels(shot(name), x, y, x + 1, y + 1);
        return one.empty() ? Rgb{} : one.front();
    };
    const Rgb panel_before = at("before.png", 300, 700);
    ASSERT_LT(panel_before.r + panel_before.g + panel_before.b, 3 * 60) << "no critical choice to slide";
    const Rgb panel = at("midway.png", 300, 700);
    EXPECT_LT(panel.r + panel.g + panel.b, 3 * 60) << "the sliding chat has no answer panel";
    const Rgb header = at("midway.png", 300, 20);
    EXPECT_LT(header.r + header.g + header.b, 3 * 60) << "the sliding chat has no header";
    // Left of the finger the chats tab shows under its veil.
    const Rgb list = at("midway.png", 100, 400);
    EXPECT_GT(list.r + list.g + list.b, 3 * 120);
    EXPECT_LT(list.r + list.g + list.b, 3 * 240);
}

}  // namespace
