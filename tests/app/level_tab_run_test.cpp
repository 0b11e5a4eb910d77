// The Internet tab played through tolvane-run from the save folder of an earlier run: a new list hacked,
// and a won level whose claim is booked once, whether its pop-up is collected or the game is killed
// while it stands and the pop-up is dismissed after the restart.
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
using json = nlohmann::json;

// Port points of the default device.
constexpr const char* tab_internet = "\"x\": 210, \"y\": 716";
constexpr const char* level_1 = "\"x\": 115, \"y\": 311";

class LevelTabRun : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane_level_tab_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The earlier run: the disclaimer and owner 2's card passed, the story begun.
        input("first", {"{\"frame\": 100, \"event\": \"tap\", \"x\": 210, \"y\": 400}",
                        "{\"frame\": 330, \"event\": \"tap\", \"x\": 210, \"y\": 400}"});
        ASSERT_EQ(run("--frames 500 --input '" + (dir_ / "first").string() + "'"), 0);
        ASSERT_TRUE(fs::exists(dir_ / "save" / "chat.kestel_save"));
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& arguments) {
        const std::string command = std::string("'") + TOLVANE_RUN_PATH + "' --save '" +
                                    (dir_ / "save").string() + "' --os other " + arguments + " > '" +
                                    (dir_ / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    void input(const std::string& name, std::initializer_list<std::string> lines) {
        std::ofstream out(dir_ / name);
        for (const std::string& line : lines)
            out << line << "\n";
    }
    json save(const std::string& name) {
        std::ifstream in(dir_ / "save" / name);
        if (!in)
            return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        return json::parse(text.str(), nullptr, false);
    }
    void lists(bool hacked) {
        json main = save("chat.kestel_save");
        main["levels_lock"] = {{"unlocked_level_group", 1}, {"is_group_hacked", hacked}};
        std::ofstream(dir_ / "save" / "chat.kestel_save") << main.dump();
    }
    // Level 1.1 as a board won by one move across the top row of red dots.
    void winnable_level() {
        fs::create_directories(dir_ / "save" / "levels");
        fs::copy_file(TOLVANE_TEST_FIXTURES_DIR "/puzzle/win_last_turn.save",
                      dir_ / "save" / "levels" / "sentence_1.1.save", fs::copy_options::overwrite_existing);
    }
    std::string win_input(const std::string& name, bool collect) {
        std::string tap_tab = std::string("{\"frame\": 100, \"event\": \"tap\", ") + tab_internet + "}";
        std::string tap_level = std::string("{\"frame\": 160, \"event\": \"tap\", ") + level_1 + "}";
        input(name, {tap_tab, tap_level, "{\"frame\": 260, \"event\": \"tap\", \"x\": 210, \"y\": 536}",
                     "{\"frame\": 330, \"event\": \"drag\", \"from\": [160, 325], \"to\": [260, 325], \"frames\": 20}",
                     // The win pop-up's "OK", then the tab's claim.
                     "{\"frame\": 480, \"event\": \"tap\", \"x\": 210, \"y\": 423}",
                     collect ? "{\"frame\": 600, \"event\": \"tap\", \"x\": 210, \"y\": 478}" : ""});
        return (dir_ / name).string();
    }
    json lock() { return save("chat.kestel_save")["levels_lock"]; }
    double coins() { return save("player").value("player_coins", 30.0); }

    fs::path dir_;
};

TEST_F(LevelTabRun, ANewListIsHackedAfterItsReminder) {
    lists(false);
    input("hack", {std::string("{\"frame\": 100, \"event\": \"tap\", ") + tab_internet + "}",
                   "{\"frame\": 150, \"event\": \"key\", \"key\": \"Escape\"}",
                   "{\"frame\": 200, \"event\": \"tap\", \"x\": 210, \"y\": 400}"});
    ASSERT_EQ(run("--frames 670 --input '" + (dir_ / "hack").string() + "'"), 0);
    EXPECT_EQ(lock()["is_group_hacked"], false);  // 8 s after the tap at 200 is 680
    ASSERT_EQ(run("--frames 100"), 0);
    EXPECT_EQ(lock()["is_group_hacked"], false);  // left during the hack: not hacked
    lists(false);
    ASSERT_EQ(run("--frames 720 --input '" + (dir_ / "hack").string() + "'"), 0);
    EXPECT_EQ(lock()["is_group_hacked"], true);
}

TEST_F(LevelTabRun, AWonLevelIsClaimedOnceWithItsStarCoinAndNextLevel) {
    lists(true);
    winnable_level();
    ASSERT_EQ(run("--seed 7 --frames 800 --input '" + win_input("win", true) + "'"), 0);
    const json main = save("chat.kestel_save");
    ASSERT_TRUE(main["levels"].is_object());
    EXPECT_EQ(main["levels"].size(), 15u);
    EXPECT_EQ(main["levels"]["0"], json::array({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lock()["stars_collected_last_group"], 1);
    EXPECT_EQ(lock()["pending_claim"], -4);
    EXPECT_EQ(coins(), 31);
    EXPECT_EQ(save("player").value("player_lives", 0.0), 5);
    EXPECT_EQ(save("levels_new_label")["levels_new_label"][1], true);
}

TEST_F(LevelTabRun, AWinKilledWhileItsPopUpStandsIsBookedOnceAfterTheRestart) {
    lists(true);
    winnable_level();
    ASSERT_EQ(run("--seed 7 --frames 590 --input '" + win_input("win", false) + "'"), 0);
    EXPECT_EQ(lock()["pending_claim"], json::array({0, 0, 1}));
    EXPECT_FALSE(save("chat.kestel_save")["levels"].is_object());
    // The next launch shows the pop-up again on the tab; the back key dismisses it: booked all the same.
    input("again", {std::string("{\"frame\": 100, \"event\": \"tap\", ") + tab_internet + "}",
                    "{\"frame\": 170, \"event\": \"key\", \"key\": \"Escape\"}"});
    ASSERT_EQ(run("--frames 300 --input '" + (dir_ / "again").string() + "'"), 0);
    EXPECT_EQ(save("chat.kestel_save")["levels"]["0"], json::array({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lock()["pending_claim"], -4);
    EXPECT_EQ(coins(), 31);
    ASSERT_EQ(run("--frames 300 --input '" + (dir_ / "again").string() + "'"), 0);
    EXPECT_EQ(save("chat.kestel_save")["levels"]["0"], json::array({1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(coins(), 31);
}

}  // namespace
