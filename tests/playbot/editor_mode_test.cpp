// The bot's editor mode: a session's steps name controls and cells, the probe dumps what the editor
// holds, and a control that does not show fails the run naming it, its frame and what did show.
#ifdef TOLVANE_DEVELOPER_BUILD
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class EditorMode : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_editor_mode_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "save");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays the session's lines; the exit status, the run's output in `output_`.
    int play(const std::string& lines) {
        std::ofstream(dir_ / "session.jsonl") << lines;
        const std::string command =
            std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + TOLVANE_PLAYBOT_PATH +
            "' --level-editor --save '" + (dir_ / "save").string() + "' --seed 7 --session '" +
            (dir_ / "session.jsonl").string() + "' --probe-out '" + (dir_ / "out").string() + "' > '" +
            (dir_ / "bot.log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        output_ = text_of(dir_ / "bot.log");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json dump(const std::string& name) const {
        return nlohmann::json::parse(text_of(dir_ / "out" / (name + ".json")), nullptr, false);
    }

    fs::path dir_;
    std::string output_;
};

TEST_F(EditorMode, PaintsThroughNamedControlsAndCellsAndDumpsTheEditor) {
    ASSERT_EQ(play("{\"step\": \"probe\", \"name\": \"start\"}\n"
                   "{\"step\": \"tap\", \"control\": \"palette:Stone Dot\"}\n"
                   "{\"step\": \"drag\", \"cells\": [[1, 0], [1, 3], [3, 3]]}\n"
                   "{\"step\": \"tap\", \"control\": \"Save\"}\n"
                   "{\"step\": \"answer\", \"text\": \"probe_me\"}\n"
                   "{\"step\": \"probe\", \"name\": \"painted\"}\n"),
              0)
        << output_;
    const nlohmann::json start = dump("start");
    ASSERT_TRUE(start.is_object());
    EXPECT_EQ(start["screen"], "editor");
    EXPECT_EQ(start["editor"]["level_name"], "New level");
    EXPECT_EQ(start["editor"]["cells"], nlohmann::json(std::vector<std::vector<std::string>>(6, {6, "{}"})));
    EXPECT_EQ(start["editor"]["conditions"]["Red"], "1");
    const nlohmann::json painted = dump("painted")["editor"];
    // The drag passed every cell between its corners: down column 1, then along row 3.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool on_path = (x == 1 && y <= 3) || (y == 3 && x >= 1 && x <= 3);
            EXPECT_EQ(painted["cells"][y][x] != "{}", on_path) << x << "," << y;
        }
    EXPECT_EQ(painted["level_name"], "probe_me");
    // Every step leaves its view too: the third, the drag, ended on the painted board.
    EXPECT_EQ(dump("step_003")["editor"]["cells"], painted["cells"]);
    EXPECT_EQ(dump("step_001")["editor"]["cells"], start["editor"]["cells"]);
    EXPECT_TRUE(fs::exists(dir_ / "save" / "level_editor" / "levels" / "sentence_probe_me.save"));
}

TEST_F(EditorMode, AControlThatDoesNotShowFailsTheRunNamingIt) {
    // The panels' "Back" exists but is hidden in the main view; "Nope" is nowhere.
    for (const std::string name : {"Back", "Nope", "palette:Save"}) {
        EXPECT_EQ(
            play("{\"step\": \"wait\", \"frames\": 3}\n{\"step\": \"tap\", \"control\": \"" + name + "\"}\n"),
            1)
            << name;
        EXPECT_NE(output_.find("no control \"" + name + "\" shows at frame"), std::string::npos) << output_;
        EXPECT_NE(output_.find("palette \"Dot\""), std::string::npos) << output_;
    }
    EXPECT_EQ(play("{\"step\": \"answer\", \"text\": \"x\"}\n"), 1);
    EXPECT_NE(output_.find("no prompt is open"), std::string::npos) << output_;
    EXPECT_EQ(play("{\"step\": \"tap\", \"cell\": [6, 0]}\n"), 1);
    EXPECT_NE(output_.find("no cell [6, 0]"), std::string::npos) << output_;
}

}  // namespace
#endif
