// The player bot passes every gate through its screen: its code calls none of the game's functions that
// end a level, take a call, book a star or change what the player owns, and names no stand-in pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The identifiers of a source file's code, outside its comments, string and character literals.
std::vector<std::string> identifiers_of(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::string> out;
    std::string word;
    const auto flush = [&] {
        if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])))
            out.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            flush();
            i = text.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            flush();
            i = text.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            ++i;
        } else if (c == '"' || c == '\'') {
            flush();
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\')
                    ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else {
            flush();
        }
    }
    flush();
    return out;
}

// Each a way past a gate without its screen: ending or leaving the level, a move or a booster played
// by call, a level or call started by call, the level tab's result or claim, running a script or an
// event of the game's, destroying an instance, the player's goods or the save written directly, or a
// platform's answer sent in place of its card.
const std::set<std::string> entry_points = {
    "dots_go_to_editor",     "dots_leave_backward",   "dots_go_to_menu",          "dots_try_exit",
    "dots_additional_turns", "dots_booster_fire",     "dots_chain_release",       "dots_dot_collect_by_id",
    "dots_new_game",         "dots_level_start",      "level_result_handle",      "menu_game_level_result",
    "level_tab_pending_claim_run", "calls_new_outcoming_call", "perform_user_event", "script_execute",
    "with_instance",         "destroy",               "player_lives_change",      "player_coins_change",
    "player_booster_change", "save_key_set",          "plot_key_set",
    // The platform's answers and the cloud's requests: the sign-in card is tapped.
    "post_async",            "broadcast_async",       "sign_in_start",            "sync_request"};
// Names that begin so: the shop's purchases, the report's stand-in passes and the cloud's functions.
const std::vector<std::string> entry_point_prefixes = {"shop_buy_", "stand_in", "cloudsave_"};

std::vector<std::string> entry_points_in(const fs::path& folder) {
    std::vector<std::string> found;
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".cpp" || e.path().extension() == ".h")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::set<std::string> named;
        for (const std::string& id : identifiers_of(file)) {
            bool hit = entry_points.count(id) > 0;
            for (const std::string& prefix : entry_point_prefixes)
                hit = hit || id.rfind(prefix, 0) == 0;
            if (hit && named.insert(id).second)
                found.push_back(file.filename().string() + ": " + id);
        }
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
                                        "/* nor destroy() */ const char* t = \"stand_in_passes\";\n";
    EXPECT_TRUE(entry_points_in(dir).empty());
    std::ofstream(dir / "bad.cpp") << "void f() { dots_go_to_editor(0); ++r.stand_in_passes[\"x\"]; }\n";
    const std::vector<std::string> found = entry_points_in(dir);
    fs::remove_all(dir);
    EXPECT_EQ(found, (std::vector<std::string>{"bad.cpp: dots_go_to_editor", "bad.cpp: stand_in_passes"}));
}

}  // namespace
