// The win pop-up's reward texts in the four languages: number words, but figures in ru and de.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "progression/level_lists.h"

namespace tolvane {
namespace {

TEST(LevelTabTexts, RussianAndGermanShowFiguresTheOthersNumberWords) {
    // Points the language tables at the source data and has to come before the first language is
    // set, so that real texts are loaded.
    setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 1);
    for (const char* code : {"en", "fr", "ru", "de"}) {
        SCOPED_TRACE(code);
        language_set_by_language_code(code);
        const bool figures = std::string(code) == "ru" || std::string(code) == "de";
        for (const auto& [kind, count] : {std::pair{language_word_star, 1}, std::pair{language_word_coin, 2}}) {
            const std::string text = level_tab_reward_text(kind, count);
            // rfind from position 0 tests for a prefix, and the space after the number keeps "1"
            // from matching "10".
            EXPECT_EQ(text.rfind(std::to_string(count) + " ", 0) == 0, figures) << text;
            // A leftover '%' would mean an unreplaced placeholder or key. The length check rules
            // out a bare figure without its noun.
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
            EXPECT_GT(text.size(), 3u) << text;
        }
    }
    language_set_by_language_code("en");
    EXPECT_EQ(level_tab_reward_text(language_word_star, 1), "One Star");
    EXPECT_EQ(level_tab_reward_text(language_word_coin, 2), "Two Coins");
    unsetenv("TOLVANE_DATA_DIR");
}

}  // namespace
}  // namespace tolvane
