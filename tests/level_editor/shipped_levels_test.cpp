// Every shipped level written again from what it reads is its own file but for the save time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "puzzle/level_file.h"

namespace tolvane {
namespace {

// The text with its save time's value emptied.
std::string without_save_time(std::string text) {
    const std::string key = "\"save_time\":\"";
    const size_t at = text.find(key);
    if (at != std::string::npos) {
        const size_t from = at + key.size();
        text.erase(from, text.find('"', from) - from);
    }
    return text;
}

TEST(ShippedLevels, EachSavesBackToItsOwnBytes) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TOLVANE_SOURCE_DATA_DIR) + "/levels")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<LevelFile> level = dots_level_parse(text.str());
        ASSERT_TRUE(level) << entry.path();
        EXPECT_EQ(without_save_time(dots_level_text(level->grid, level->settings, 0)), without_save_time(text.str()))
            << entry.path();
        ++files;
    }
    EXPECT_GE(files, 18);
}

}  // namespace
}  // namespace tolvane
