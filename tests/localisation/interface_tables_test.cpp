/*
 * Loads the interface tables, as JSON files and through their lookup functions, and the story text
 * tables, and checks that the languages agree with each other and with the plot project.
 * Translations are compared by key order and by their marks, the placeholders and nested keys
 * inside a text, because those have to survive a translation unchanged. The helpers build on each
 * other: marks are found with the same key rule that the tables' own keys must meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/data/files.h"
#include "localisation/interface_table.h"
#include "story_text/story_text_table.h"

namespace tolvane {
namespace {

nlohmann::ordered_json read_table(const std::string& code) {
    auto text = engine::files_read_text(engine::FileArea::data, "localisation/interface_" + code + ".json");
    // An expectation, not an assertion, since gtest's ASSERT macros need a function returning
    // void. A missing file is reported here and then read as an empty object, so parsing does not
    // throw. The ordered type keeps the file's key order, which plain json would replace by
    // sorting.
    EXPECT_TRUE(text.has_value()) << code;
    return nlohmann::ordered_json::parse(text.value_or("{}"));
}

bool is_key(std::string_view word) {
    // The shortest key has three characters, such as "%a%"; "%%" is refused, so two percent signs
    // side by side are no key.
    if (word.size() < 3 || word.front() != '%' || word.back() != '%')
        return false;
    for (char c : word.substr(1, word.size() - 2))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// The placeholders ("{0}") and nested keys ("%coin_symbol%") of a text, sorted.
std::vector<std::string> marks(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char close = text[i] == '{' ? '}' : text[i] == '%' ? '%' : 0;
        if (!close)
            continue;
        const std::size_t end = text.find(close, i + 1);
        if (end == std::string::npos)
            break;
        const std::string word = text.substr(i, end - i + 1);
        // From index 1 the first character that is no digit has to be the closing brace: "{12}"
        // stops at index 3, its last, while "{1a}" stops at 2. The size test keeps out "{}", which
        // would pass that comparison.
        const bool placeholder =
            close == '}' && word.size() > 2 && word.find_first_not_of("0123456789", 1) == word.size() - 1;
        if (placeholder || (close == '%' && is_key(word))) {
            found.push_back(word);
            // The jump to the end happens only for an accepted mark. In "50% of %coin_symbol%" the
            // span "% of %" is no key, so the scan goes on character by character and the second
            // percent sign can still open the real key.
            i = end;
        }
    }
    // Sorting lets a translation move its marks; repeats stay, so a text using {0} twice needs it
    // twice in the other language too.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(InterfaceTables, FourTablesHoldTheSameKeysInOrderWithTheSameMarks) {
    const nlohmann::ordered_json en = read_table("en");
    ASSERT_GE(en.size(), 398u);
    for (const char* code : {"ru", "de", "fr"}) {
        const nlohmann::ordered_json other = read_table(code);
        // The walk below tests only the English iterator for its end, so equal sizes have to be
        // certain before the second iterator may follow it.
        ASSERT_EQ(other.size(), en.size()) << code;
        auto a = en.items().begin();
        auto b = other.items().begin();
        for (; a != en.items().end(); ++a, ++b) {
            ASSERT_EQ(b.key(), a.key()) << code;
            EXPECT_EQ(marks(b.value().get<std::string>()), marks(a.value().get<std::string>()))
                << code << " " << a.key();
        }
    }
}

TEST(InterfaceTables, KeysAreWellFormedAndNestedKeysExist) {
    for (const char* code : {"en", "ru", "de", "fr", "es", "it", "pt"}) {
        const nlohmann::ordered_json table = read_table(code);
        std::set<std::string> keys;
        for (const auto& [k, v] : table.items()) {
            EXPECT_TRUE(is_key(k)) << code << " " << k;
            EXPECT_TRUE(v.is_string()) << code << " " << k;
            keys.insert(k);
        }
        EXPECT_EQ(keys.size(), table.size()) << code;
        // A second pass, because a text may name a key that comes later in the table; the set has
        // to be complete first.
        for (const auto& [k, v] : table.items())
            for (const std::string& m : marks(v.get<std::string>())) {
                if (m.front() == '%') {
                    EXPECT_TRUE(keys.contains(m)) << code << " " << k << " names " << m;
                }
            }
    }
}

TEST(InterfaceTables, FixedRows) {
    for (const char* code : {"en", "ru", "de", "fr"}) {
        const nlohmann::ordered_json table = read_table(code);
        EXPECT_EQ(table.at("%coin_symbol%"), "₵") << code;
        for (const char* empty :
             {"%prosecutor_description%", "%mother_description%", "%father_description%", "%bot_description%",
              "%id3120010_description%", "%id405084_description%", "%id243574_description%",
              "%id104320_description%", "%fbi_agent_description%", "%treater_description%",
              "%emily_young_description%", "%unknown_description%"})
            EXPECT_EQ(table.at(empty), "") << code << " " << empty;
        // Only the English tutorial hints break lines.
        for (const auto& [k, v] : table.items()) {
            const bool breaks = v.get<std::string>().find('\n') != std::string::npos;
            const bool english_break =
                std::string(code) == "en" &&
                (k == "%game_tutorial_18%" || k == "%game_tutorial_26%" || k == "%game_tutorial_27%");
            // Comparing the two flags catches both a stray line break and a missing one in the
            // three English hints.
            EXPECT_EQ(breaks, english_break) << code << " " << k;
        }
        EXPECT_TRUE(table.contains("%zavadski%")) << code;
        EXPECT_NE(table.at("%game_tutorial_35%"), "") << code;
    }
    EXPECT_EQ(read_table("ru").at("%pop_up_ok%"), "ОК");
    EXPECT_EQ(read_table("ru").at("%number_1%"), "одна");
}

TEST(InterfaceTables, TablesOfTheOtherStoryAreFoundByName) {
    for (const char* code : {"en", "ru", "de", "fr", "es", "it", "pt"}) {
        InterfaceTableFunction table = language_interface_locale_find(code);
        ASSERT_NE(table, nullptr) << code;
        EXPECT_FALSE(table().empty()) << code;
    }
    EXPECT_EQ(language_interface_locale_find("nl"), nullptr);
    // Another story: its own characters, none of ours, and fewer tutorial hints.
    const InterfaceTable es = language_interface_locale_es();
    EXPECT_FALSE(es.contains("%derek%"));
    EXPECT_FALSE(es.contains("%game_tutorial_27%"));
    EXPECT_TRUE(es.contains("%rate_our_app_rate%"));
    EXPECT_FALSE(language_interface_locale_it().contains("%rate_our_app_rate%"));
}

// A tab the story table lacks shows the error text for every node, so each table must name every tab
// of the plot project.
TEST(StoryTextTables, EveryTableHoldsEveryTabOfThePlot) {
    const auto project = engine::files_read_text(engine::FileArea::data, "plot/kestel.quelt");
    ASSERT_TRUE(project.has_value());
    const nlohmann::json tabs = nlohmann::json::parse(*project).at("tabs");
    for (StoryTextTableFunction table_function : {language_plot_locale_en, language_plot_locale_ru,
                                                  language_plot_locale_de, language_plot_locale_fr}) {
        const StoryTextTable table = table_function();
        for (const nlohmann::json& tab : tabs) {
            const std::string name = tab.at("name").get<std::string>();
            EXPECT_TRUE(table.contains(name)) << name;
        }
    }
}

}  // namespace
}  // namespace tolvane
