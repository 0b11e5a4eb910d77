/*
 * Drives the choice of language from start-up down to single lookups, against a temporary data
 * folder and a fake world that supplies the plot's own texts. Setting a code rebuilds the global
 * story and interface tables from the files, so a test that alters a data file does so before it
 * sets the language. Later lookups read those tables, with the plot's text deciding whether a
 * translation is used. The start-up tests go through the saved settings, where the language is
 * kept as a position in the list of codes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/globals.h"
#include "game/startup/intro.h"
#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "localisation/language_interface.h"
#include "localisation_test_data.h"
#include "shell/settings_language.h"
#include "support/fake_worlds.h"

namespace tolvane {
namespace {

// The members are built in the order declared: the data folder sets the environment variables and
// prepares the language list first, and the world has to exist before the reference to its
// photo_codes is bound.
class LanguageChoice : public ::testing::Test {
  protected:
    void SetUp() override {
        world.node_texts = {{{"oliver", 2}, "PASS"}, {{"oliver", 3}, "CRITICAL"}, {{"oliver", 1}, "Hello"}};
    }
    void TearDown() override { debug_is_debug_mode = false; }
    // The "settings" save file as it is on disk.
    Value settings() const { return json_decode_to_database("settings"); }
    // Values are saved one key at a time, so the old file is removed first; otherwise its other
    // keys would remain. An empty object leaves no settings file behind.
    void settings_replace(const Value& content) const {
        std::filesystem::remove(data.save_dir() / "settings");
        for (const auto& [key, value] : content.items())
            settings_save_value(key, value);
    }

    testing::LocalisationData data;
    testing::FakeLanguageWorld world;
    const std::vector<std::string>& photo_codes = world.photo_codes;
};

TEST_F(LanguageChoice, PreparedListHasTheFourLanguagesAndNoneInForce) {
    EXPECT_EQ(language_codes, (std::vector<std::string>{"en", "ru", "de", "fr"}));
    EXPECT_EQ(language_captions, (std::vector<std::string>{"English", "Русский", "Deutsch", "Français"}));
    EXPECT_EQ(language_get_language_code(), "");
}

TEST_F(LanguageChoice, SetPutsBothTablesInForceAndAnswersTheCode) {
    struct Case {
        const char* asked;
        const char* in_force;
        const char* yes;
        const char* story;
    };
    const Case cases[] = {
        {"ru", "ru", "Да", "Привет"}, {"de", "de", "Ja", "Hallo"}, {"fr", "fr", "Oui", "Salut"},
        {"en", "en", "Yes", "Hi"},    {"es", "en", "Yes", "Hi"},   {"", "en", "Yes", "Hi"},
    };
    for (const Case& c : cases) {
        // Looks a word up under whatever was in force before, so that the buffer has a chance to
        // be filled; the checks after the switch then show that nothing of it is carried over.
        language_interface_get_string("%pop_up_yes%");
        EXPECT_EQ(language_set_by_language_code(c.asked), c.in_force) << c.asked;
        EXPECT_EQ(language_get_language_code(), c.in_force);
        // Has to come before the next lookup, which may fill the buffer again.
        EXPECT_TRUE(map_of_buffer_translated_interface.empty());
        EXPECT_EQ(language_interface_get_string("%pop_up_yes%"), c.yes);
        EXPECT_EQ(language_plot_get_string("oliver", 1), c.story);
        // The world is told the code in force, not the one asked for: asking for "es" ends with
        // "en" here.
        EXPECT_EQ(photo_codes.back(), c.in_force);
    }
}

TEST_F(LanguageChoice, SettingTheSameLanguageAgainRebuildsBothTables) {
    language_set_by_language_code("ru");
    map_of_translated_plot->erase("oliver");
    map_of_translated_interface->at("%pop_up_yes%") = "stale";
    // Shows that the planted word really reaches a lookup, so that its disappearance after the
    // second set proves a rebuild.
    EXPECT_EQ(language_interface_get_string("%pop_up_yes%"), "stale");
    language_set_by_language_code("ru");
    EXPECT_EQ(language_plot_get_string("oliver", 1), "Привет");
    EXPECT_EQ(language_interface_get_string("%pop_up_yes%"), "Да");
}

TEST_F(LanguageChoice, StoryTextLookup) {
    language_set_by_language_code("ru");
    struct Case {
        const char* tab;
        double id;
        const char* expected;
    };
    const Case cases[] = {
        {"oliver", 1, "Привет"},
        {"oliver", 2, "PASS"},  // the node's own marker text, never translated
        {"oliver", 3, "CRITICAL"},
        {"oliver", 4, ""},  // past the last id with a text
        {"oliver", 400, ""},
        {"oliver", -1, ""},
        {"Sara-Captain Clark", 1, ""},   // before the first id with a text
        {"Sara-Captain Clark", 24, ""},  // between two ids with a text
        {"Sara-Captain Clark", 25, "Первое\n---\nВторое\n---\nТретье"},
        {"Vudi_Vuve", 58, ""},
        {"Vudi_Vuve", 59, "Начало"},
        {"Vudi_Vuve", 1975, "Конец"},
        {"Vudi_Vuve", 1976, ""},
        {"Vudi_Vuve", 1975.5, "Конец"},  // taken whole
        {"Vudi_Vuve", 1e300, ""},
        {"test", 1, "~$#ERROR#$~"},  // a tab the table lacks
    };
    for (const Case& c : cases)
        EXPECT_EQ(language_plot_get_string(c.tab, c.id), c.expected) << c.tab << " " << c.id;
    EXPECT_EQ(language_plot_get_string("oliver", std::string_view("1")), "Привет");
    EXPECT_EQ(language_plot_get_string("oliver", std::string_view("2")), "PASS");
    EXPECT_EQ(language_plot_get_string("oliver", std::string_view("one")), "");
    // Only ids with a text take an entry: this tab reaches id 1975 yet holds two.
    EXPECT_EQ(map_of_translated_plot->at("Vudi_Vuve").size(), 2u);
    EXPECT_EQ(map_of_translated_plot->at("oliver").size(), 3u);
}

// Each part of a text is a sub-message with the id node + part / 100: a translation with more parts
// than the plot's text (150 would run into the next node's ids) or fewer is refused for the English.
TEST_F(LanguageChoice, ATranslationSplitIntoOtherPartsThanThePlotsGivesTheEnglish) {
    // For count 3 and "Part" this gives Part1, Part2 and Part3 with a "---" line between them.
    auto parts = [](int count, const std::string& word) {
        std::string text = word + "1";
        for (int i = 2; i <= count; ++i)
            text += "\n---\n" + word + std::to_string(i);
        return text;
    };
    world.node_texts[{"Sara_Richard", 46}] = parts(3, "Part");
    world.node_texts[{"Sara_Richard", 47}] = parts(3, "Part");
    world.node_texts[{"Sara_Richard", 48}] = parts(2, "Part");
    Value table = Value::object();
    table["Sara_Richard"]["46"] = parts(150, "Часть");
    table["Sara_Richard"]["47"] = parts(2, "Часть");
    table["Sara_Richard"]["48"] = parts(2, "Часть");
    // Part 100 of node 49 would get the id 49 + 100 / 100 = 50, which is the next node. So 99
    // parts are the limit even where no plot text sets a count, and the refused text has no
    // English to fall back on and reads as empty.
    table["Sara_Richard"]["49"] = parts(100, "Часть");  // no plot text to hold it against
    table["Sara_Richard"]["50"] = parts(99, "Часть");
    std::ofstream(data.root() / "plot" / "story_text_ru.json") << table.dump();
    language_set_by_language_code("ru");

    ::testing::internal::CaptureStderr();
    // The second round has to give the same answers without reporting the refusals again.
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(language_plot_get_string("Sara_Richard", 46), parts(3, "Part"));
        EXPECT_EQ(language_plot_get_string("Sara_Richard", 47), parts(3, "Part"));
        EXPECT_EQ(language_plot_get_string("Sara_Richard", 48), parts(2, "Часть"));
        EXPECT_EQ(language_plot_get_string("Sara_Richard", 49), "");
        EXPECT_EQ(language_plot_get_string("Sara_Richard", 50), parts(99, "Часть"));
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    for (const char* refused : {"Sara_Richard::46::has::150::parts where the plot's text has 3",
                                "Sara_Richard::47::has::2::parts where the plot's text has 3",
                                "Sara_Richard::49::has::100::parts, more than 99 fit"}) {
        const auto at = err.find(refused);
        EXPECT_NE(at, std::string::npos) << refused << "\n" << err;
        EXPECT_EQ(err.find(refused, at + 1), std::string::npos) << "reported twice: " << refused;
    }
    EXPECT_EQ(err.find("::48::"), std::string::npos) << err;
    EXPECT_EQ(err.find("::50::"), std::string::npos) << err;
}

TEST_F(LanguageChoice, BeforeAnyLanguageEveryTabIsAnError) {
    EXPECT_EQ(language_plot_get_string("oliver", 1), "~$#ERROR#$~");
    EXPECT_EQ(language_plot_get_string("oliver", 2), "PASS");
}

TEST_F(LanguageChoice, BrokenDataFilesGiveEmptyTablesNotACrash) {
    // A missing interface file still lets the language come into force; a key then reads as its
    // own name without the percent signs.
    std::filesystem::remove(data.root() / "localisation" / "interface_de.json");
    std::ofstream(data.root() / "plot" / "story_text_de.json")
        << R"({"oliver": {"1": "Hallo", "x": "no id", "-2": "negative", "7": 5, "9": ""}, "Bot": [1, 2]})";
    EXPECT_EQ(language_set_by_language_code("de"), "de");
    EXPECT_EQ(language_interface_get_string("%pop_up_yes%"), "pop_up_yes");
    EXPECT_EQ(language_plot_get_string("oliver", 1), "Hallo");
    EXPECT_EQ(map_of_translated_plot->at("oliver").size(), 1u);  // the bad entries are skipped
    EXPECT_EQ(language_plot_get_string("Bot", 1), "");           // a tab that is not an object stays empty
    std::ofstream(data.root() / "plot" / "story_text_fr.json") << "{not json";
    // A story file that does not parse leaves no tabs, so the lookup gives the error text, while
    // the interface table, read from its own file, is unaffected.
    language_set_by_language_code("fr");
    EXPECT_EQ(language_plot_get_string("oliver", 1), "~$#ERROR#$~");
    EXPECT_EQ(language_interface_get_string("%pop_up_yes%"), "Oui");
}

// A small file of many tabs, each with one text at a high id, must not cost an entry for every id
// below it.
TEST_F(LanguageChoice, StoryTablesHoldOnlyTheIdsWithATextWhateverTheirSize) {
    {
        // The block closes the stream, and so writes out its contents, before the language is set
        // and the file read.
        std::ofstream file(data.root() / "plot" / "story_text_de.json");
        file << "{";
        for (int tab = 0; tab < 20; ++tab)
            file << "\"tab" << tab << "\": {\"99999\": \"hoch\"}, ";
        // The first id is 2 to the power 62 and is kept; the second does not fit in 64 bits and is
        // dropped, which leaves the tab one entry.
        file << R"("far": {"4611686018427387904": "weit", "99999999999999999999": "too far"}})";
    }
    language_set_by_language_code("de");
    for (const auto& [tab, texts] : *map_of_translated_plot)
        EXPECT_LE(texts.size(), 1u) << tab;
    EXPECT_EQ(language_plot_get_string("tab7", 99999), "hoch");
    EXPECT_EQ(language_plot_get_string("tab7", 99998), "");
    // Both ids are powers of two and so exact as doubles; the second is one more than the largest
    // signed 64-bit integer.
    EXPECT_EQ(language_plot_get_string("far", 0x1p62), "weit");
    EXPECT_EQ(language_plot_get_string("far", 0x1p63), "");
}

TEST_F(LanguageChoice, SetWritesItsLogLineInDebugMode) {
    debug_is_debug_mode = true;
    ::testing::internal::CaptureStdout();
    language_set_by_language_code("fr");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" -> Language set:::fr::"), std::string::npos) << out;
}

TEST_F(LanguageChoice, FirstLaunchTakesTheDeviceLanguageAndSavesItsPosition) {
    setenv("TOLVANE_LANGUAGE", "ru", 1);
    EXPECT_EQ(language_apply_at_start(true), "ru");
    // The whole file is compared, so an extra key would fail. Position 1 is "ru" in the list en,
    // ru, de, fr.
    EXPECT_EQ(settings(), (Value{{"language", 1}, {"is_gdpr_allowed", false}}));

    settings_replace(Value::object());
    setenv("TOLVANE_LANGUAGE", "es", 1);
    // "es" is not among the offered codes, so English is set and position 0 saved.
    EXPECT_EQ(language_apply_at_start(true), "en");
    EXPECT_EQ(settings(), (Value{{"language", 0}}));
    EXPECT_EQ(language_interface_get_string("%pop_up_ok%"), "OK");
}

TEST_F(LanguageChoice, LaterLaunchAppliesTheSavedPosition) {
    struct Case {
        Value saved;
        const char* in_force;
        bool resaved_as_0;
    };
    const Case cases[] = {
        {2, "de", false}, {3, "fr", false},  {0, "en", false},   {7, "en", true},
        {-1, "en", true}, {1.5, "en", true}, {"ru", "en", true},
    };
    for (const Case& c : cases) {
        settings_replace(Value{{"language", c.saved}, {"sound", 1}});
        EXPECT_EQ(language_apply_at_start(false), c.in_force) << c.saved;
        // A position that names a language stays as saved; 7, -1, 1.5 and the text "ru" name none
        // and are replaced by 0.
        EXPECT_EQ(settings().at("language"), c.resaved_as_0 ? Value(0) : c.saved) << c.saved;
        EXPECT_EQ(settings().at("sound"), 1);
    }
    std::filesystem::remove(data.save_dir() / "settings");
    EXPECT_EQ(language_apply_at_start(false), "en");  // nothing saved yet reads as 0
}

}  // namespace
}  // namespace tolvane
