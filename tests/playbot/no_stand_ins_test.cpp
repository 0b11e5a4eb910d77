// The player bot passes every gate through its screen: its code calls none of the game's functions that
// end a level, take a call, book a star or change what the player owns, and names no stand-in pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The code of a source file without its comments and string literals.
std::string code_of(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex comments_and_strings(R"(//[^\n]*|/\*[\s\S]*?\*/|"(\\.|[^"\\\n])*")");
    return std::regex_replace(text.str(), comments_and_strings, " ");
}

// Each a way past a gate without its screen: ending or leaving the level, a move or a booster played
// by call, a level or call started by call, the level tab's result or claim, running a script or an
// event of the game's, destroying an instance, the player's goods or the save written directly, and
// the report's stand-in passes.
const std::vector<std::string> entry_points = {
    "dots_go_to_editor",     "dots_leave_backward",         "dots_go_to_menu",      "dots_try_exit",
    "dots_additional_turns", "dots_booster_fire",           "dots_chain_release",   "dots_dot_collect_by_id",
    "dots_new_game",         "dots_level_start",            "level_result_handle",  "menu_game_level_result",
    "level_tab_pending_claim_run", "calls_new_outcoming_call", "perform_user_event", "script_execute",
    "with_instance",         "destroy",                     "player_lives_change",  "player_coins_change",
    "player_booster_change", "shop_buy_\\w*",               "save_key_set",         "plot_key_set",
    "stand_in\\w*"};

std::vector<std::string> entry_points_in(const fs::path& folder) {
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        const std::string code = code_of(e.path());
        for (const std::string& name : entry_points)
            if (std::regex_search(code, std::regex("\\b" + name + "\\b")))
                found.push_back(e.path().filename().string() + ": " + name);
    }
    return found;
}

TEST(PlayBotCode, CallsNoEntryPointPastAScreen) {
    const fs::path folder = TOLVANE_PLAYBOT_SOURCE_DIR;
    ASSERT_TRUE(fs::exists(folder / "playbot.cpp")) << folder;
    const std::vector<std::string> found = entry_points_in(folder);
    std::string list;
    for (const std::string& f : found)
        list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

// The check itself: a bot file that ends its level by call, or counts a stand-in pass, is caught, and
// the same names in comments and texts are not.
TEST(PlayBotCode, TheCheckCatchesAnEntryPointInCodeOnly) {
    char pattern[] = "/tmp/tolvane_playbot_code_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    std::ofstream(dir / "clean.cpp") << "// dots_go_to_editor(0) is not called here\n"
                                        "const char* t = \"stand_in_passes\";\n";
    EXPECT_TRUE(entry_points_in(dir).empty());
    std::ofstream(dir / "bad.cpp") << "void f() { dots_go_to_editor(0); ++r.stand_in_passes[\"x\"]; }\n";
    const std::vector<std::string> found = entry_points_in(dir);
    fs::remove_all(dir);
    EXPECT_EQ(found, (std::vector<std::string>{"bad.cpp: dots_go_to_editor", "bad.cpp: stand_in\\w*"}));
}

}  // namespace
