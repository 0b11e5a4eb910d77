/*
 * Checks the words that go with a count (stars, coins, lives) and the written numbers in the four
 * languages. The fixture prepares the data folder and the language list but sets no language, so
 * each test does so before its first lookup. The plural lookup takes a word index, a count, a
 * letter-case style and a flag for the accusative, and the tests vary these in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "localisation_test_data.h"

namespace tolvane {
namespace {

class PluralWords : public ::testing::Test {
  protected:
    testing::LocalisationData data;
};

TEST_F(PluralWords, CountsTakeTheirLanguagesForm) {
    const char* codes[] = {"en", "ru", "de", "fr"};
    // The columns follow the order of codes, because the same index l picks the language and the
    // word.
    struct Case {
        int count;
        const char* star[4];  // en, ru, de, fr
        const char* coin[4];
        const char* life[4];
    };
    // The counts sit on the borders between forms. French treats 0 like 1, English does not;
    // Russian returns to the singular at 21 and 101 but not at 11, and 112 takes the form of 12,
    // not of 2.
    const Case cases[] = {
        {0,
         {"stars", "звезд", "sterne", "étoile"},
         {"coins", "монет", "münzen", "pièce"},
         {"lives", "жизней", "leben", "vie"}},
        {1,
         {"star", "звезда", "stern", "étoile"},
         {"coin", "монета", "münze", "pièce"},
         {"life", "жизнь", "leben", "vie"}},
        {2,
         {"stars", "звезды", "sterne", "étoiles"},
         {"coins", "монеты", "münzen", "pièces"},
         {"lives", "жизни", "leben", "vies"}},
        {4,
         {"stars", "звезды", "sterne", "étoiles"},
         {"coins", "монеты", "münzen", "pièces"},
         {"lives", "жизни", "leben", "vies"}},
        {5,
         {"stars", "звезд", "sterne", "étoiles"},
         {"coins", "монет", "münzen", "pièces"},
         {"lives", "жизней", "leben", "vies"}},
        {11,
         {"stars", "звезд", "sterne", "étoiles"},
         {"coins", "монет", "münzen", "pièces"},
         {"lives", "жизней", "leben", "vies"}},
        {21,
         {"stars", "звезда", "sterne", "étoiles"},
         {"coins", "монета", "münzen", "pièces"},
         {"lives", "жизнь", "leben", "vies"}},
        {22,
         {"stars", "звезды", "sterne", "étoiles"},
         {"coins", "монеты", "münzen", "pièces"},
         {"lives", "жизни", "leben", "vies"}},
        {101,
         {"stars", "звезда", "sterne", "étoiles"},
         {"coins", "монета", "münzen", "pièces"},
         {"lives", "жизнь", "leben", "vies"}},
        {112,
         {"stars", "звезд", "sterne", "étoiles"},
         {"coins", "монет", "münzen", "pièces"},
         {"lives", "жизней", "leben", "vies"}},
        {124,
         {"stars", "звезды", "sterne", "étoiles"},
         {"coins", "монеты", "münzen", "pièces"},
         {"lives", "жизни", "leben", "vies"}},
        {125,
         {"stars", "звезд", "sterne", "étoiles"},
         {"coins", "монет", "münzen", "pièces"},
         {"lives", "жизней", "leben", "vies"}},
    };
    for (int l = 0; l < 4; ++l) {
        // Set once per outer round, as setting a language rebuilds the tables and all the counts
        // can share the result.
        language_set_by_language_code(codes[l]);
        for (const Case& c : cases) {
            EXPECT_EQ(language_interface_get_plural_word(0, c.count), c.star[l])
                << codes[l] << " " << c.count;
            EXPECT_EQ(language_interface_get_plural_word(1, c.count), c.coin[l])
                << codes[l] << " " << c.count;
            EXPECT_EQ(language_interface_get_plural_word(2, c.count), c.life[l])
                << codes[l] << " " << c.count;
        }
    }
}

TEST_F(PluralWords, TrickyRussianCounts) {
    language_set_by_language_code("ru");
    struct Case {
        int count;
        const char* star;
    };
    // The last digit decides unless the last two are 11 to 14: 24 ends in 4 and gives "звезды",
    // 114 ends in 14 and gives "звезд", 121 ends in 1 and gives "звезда". A count of -1 takes the
    // same form as 1.
    const Case cases[] = {{0, "звезд"},   {1, "звезда"},  {2, "звезды"},  {4, "звезды"},   {5, "звезд"},
                          {11, "звезд"},  {12, "звезд"},  {14, "звезд"},  {20, "звезд"},   {21, "звезда"},
                          {22, "звезды"}, {24, "звезды"}, {25, "звезд"},  {31, "звезда"},  {101, "звезда"},
                          {111, "звезд"}, {112, "звезд"}, {114, "звезд"}, {121, "звезда"}, {-1, "звезда"}};
    for (const Case& c : cases)
        EXPECT_EQ(language_interface_get_plural_word(0, c.count), c.star) << c.count;
    // The last argument asks for the accusative, which changes only the singular of stars: 1 and
    // 21 give "звезду", 3 keeps its form.
    EXPECT_EQ(language_interface_get_plural_word(0, 1, 0, true), "звезду");
    EXPECT_EQ(language_interface_get_plural_word(0, 21, 0, true), "звезду");
    EXPECT_EQ(language_interface_get_plural_word(0, 3, 0, true), "звезды");
    EXPECT_EQ(language_interface_get_plural_word(1, 1, 0, true), "монета");  // only stars have an accusative
    EXPECT_EQ(language_interface_get_plural_word(2, 5, 2), "ЖИЗНЕЙ");
    EXPECT_EQ(language_interface_get_plural_word(0, 1, 1, true), "Звезду");
}

TEST_F(PluralWords, EnglishZeroAndFractionsTakeThePlural) {
    language_set_by_language_code("en");
    EXPECT_EQ(language_interface_get_plural_word(0, 0), "stars");
    EXPECT_EQ(language_interface_get_plural_word(0, 1), "star");
    // 1.5 must not be cut to 1 before the form is chosen, or it would read "star".
    EXPECT_EQ(language_interface_get_plural_word(0, 1.5), "stars");
    EXPECT_EQ(language_interface_get_plural_word(0, 21), "stars");
    EXPECT_EQ(language_interface_get_plural_word(7, 1), "");
}

TEST_F(PluralWords, LetterCaseStyles) {
    language_set_by_language_code("de");
    // The table holds "Münze" with a capital, as style 5 shows, so style 0 has to lower it and not
    // just pass it through.
    EXPECT_EQ(language_interface_get_plural_word(1, 1, 0), "münze");
    EXPECT_EQ(language_interface_get_plural_word(1, 1, 1), "Münze");
    EXPECT_EQ(language_interface_get_plural_word(1, 1, 2), "MÜNZE");
    EXPECT_EQ(language_interface_get_plural_word(1, 1, 5), "Münze");  // as the table holds it
    language_set_by_language_code("fr");
    // É takes two bytes in UTF-8, so changing the case of the first byte alone would not
    // capitalise the word.
    EXPECT_EQ(language_interface_get_plural_word(0, 3, 1), "Étoiles");
    EXPECT_EQ(language_interface_get_plural_word(0, 3, 2), "ÉTOILES");
}

TEST_F(PluralWords, NumberWordsClampTo1To5) {
    struct Case {
        const char* code;
        double value;
        int style;
        const char* word;
    };
    // Values outside 1 to 5 take the nearest end: 0 and -3 give the word for one, 9 the word for
    // five.
    const Case cases[] = {
        {"en", 0, 0, "one"},    {"en", 9, 2, "FIVE"}, {"en", 3, 1, "Three"}, {"ru", 1, 0, "одна"},
        {"ru", 1, 1, "Одна"},   {"ru", 2, 2, "ДВЕ"},  {"de", 5, 1, "Fünf"},  {"de", -3, 0, "eins"},
        {"fr", 4, 0, "quatre"}, {"fr", 2, 1, "Deux"},
    };
    for (const Case& c : cases) {
        language_set_by_language_code(c.code);
        EXPECT_EQ(language_interface_get_number_word(c.value, c.style), c.word) << c.code << " " << c.value;
    }
}

}  // namespace
}  // namespace tolvane
