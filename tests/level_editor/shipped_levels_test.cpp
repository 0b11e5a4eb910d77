// Every shipped level written again from what it reads is its own file but for the save time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "puzzle/level_file.h"

namespace tolvane {
namespace {

std::string without_save_time(const std::string& text) {
    return std::regex_replace(text, std::regex("\"save_time\":\"[^\"]*\""), "\"save_time\":\"\"");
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
