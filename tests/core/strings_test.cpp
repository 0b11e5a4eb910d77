/*
 * Pins down the string helpers with literal inputs and results, mostly as tables of rows. The
 * helpers work on UTF-8 text by character and not by byte, which is why Cyrillic rows stand beside
 * the Latin ones. The tests are independent of each other except for debug_is_debug_mode, a global
 * that one of them turns on and must turn off again.
 */
#include "core/strings.h"

#include <gtest/gtest.h>

#include "core/globals.h"

using namespace tolvane;
using Pieces = std::vector<std::string>;

namespace {

TEST(Strings, Split) {
    // Each delimiter found adds one piece and empty pieces are kept: the four commas of ",a,,b,"
    // give five pieces. An empty delimiter leaves the text whole, and an empty text is still one
    // empty piece.
    const std::tuple<std::string, std::string, Pieces> cases[] = {
        {"a##b", "##", {"a", "b"}},
        {"##", "##", {"", ""}},
        {"abc", "##", {"abc"}},
        {"abc", "", {"abc"}},
        {"", ",", {""}},
        {",a,,b,", ",", {"", "a", "", "b", ""}},
        {" a , b ", ",", {" a ", " b "}},
        {"ж|з", "|", {"ж", "з"}},
    };
    for (const auto& [text, delimiter, expected] : cases)
        EXPECT_EQ(string_split(text, delimiter), expected) << text;
}

// Quotes are dropped and only protect the spaces between them, so a'b c'd is one word. A tab does
// not separate words, and an unclosed quote runs to the end. When no word is left the result is an
// empty optional rather than an empty list.
TEST(Strings, SplitQuoted) {
    EXPECT_EQ(string_split_qt("g  'two words' x"), (Pieces{"g", "two words", "x"}));
    EXPECT_EQ(string_split_qt("a'b c'd"), (Pieces{"ab cd"}));
    EXPECT_EQ(string_split_qt("' '"), (Pieces{" "}));
    EXPECT_EQ(string_split_qt("v 1\t2 'open end"), (Pieces{"v", "1\t2", "open end"}));
    for (const char* none : {"", "   ", "''", "''  ''"})
        EXPECT_FALSE(string_split_qt(none).has_value()) << none;
}

TEST(Strings, SmallShapers) {
    EXPECT_EQ(string_space_separate("123456", 3), "123 456");
    EXPECT_EQ(string_space_separate("123", 3), "123");
    EXPECT_EQ(string_space_separate("жжжж", 3), "жжж ж");
    // The limit includes the three dots, so 6 keeps three letters. A limit below three still gives
    // all three dots.
    EXPECT_EQ(string_clipper("abcdefgh", 6), "abc...");
    EXPECT_EQ(string_clipper("abcdefgh", 8), "abcdefgh");
    EXPECT_EQ(string_clipper("abcdefgh", 2), "...");
    EXPECT_EQ(string_clipper("привет мир", 7), "прив...");
    EXPECT_EQ(string_add_zero(5, 2), "05");
    EXPECT_EQ(string_add_zero(123, 2), "123");
    EXPECT_EQ(string_add_zero("7", "3"), "007");
    EXPECT_EQ(string_add_zero(12.0, 2), "12");
    EXPECT_EQ(string_one_line("first\nsecond"), "first");
    EXPECT_EQ(string_one_line("\nsecond"), "");
    EXPECT_EQ(string_one_line("one"), "one");
    EXPECT_EQ(string_bool(true), "TRUE");
    EXPECT_EQ(string_bool(false), "FALSE");
    EXPECT_EQ(string_reverse("абв12"), "21вба");
    // Positions count from 1 and both ends are included, so 2 to 4 is "bcd". An end past the text
    // stops at its last character, and a reversed range selects nothing.
    EXPECT_EQ(string_copy_from("abcdef", 2, 4), "bcd");
    EXPECT_EQ(string_delete_from("abcdef", 2, 4), "aef");
    EXPECT_EQ(string_copy_from("abcdef", 4, 2), "");
    EXPECT_EQ(string_delete_from("abcdef", 4, 2), "abcdef");
    EXPECT_EQ(string_copy_from("abcdef", 5, 99), "ef");
    EXPECT_EQ(string_delete_from("ёжик", 2, 3), "ёк");
}

TEST(Strings, CaseTables) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        // text, lower, upper
        {"ЗВЁЗДЫ", "звёзды", "ЗВЁЗДЫ"},
        {"жизни", "жизни", "ЖИЗНИ"},
        {"Ёлка", "ёлка", "ЁЛКА"},
        {"ёж Ok", "ёж Ok", "ЁЖ Ok"},  // a Russian text changes only its Russian letters
        {"coins", "coins", "COINS"},
        {"Монеты 5", "монеты 5", "МОНЕТЫ 5"},
        {"Coins Ж", "coins ж", "COINS Ж"},
        {"Élan", "Élan", "ÉLAN"},  // no known alphabet: lower-case leaves it
        {"5 coins", "5 coins", "5 COINS"},
        {"", "", ""},
    };
    for (const auto& [text, lower, upper] : cases) {
        EXPECT_EQ(string_lower_case(text), lower) << text;
        EXPECT_EQ(string_upper_case(text), upper) << text;
    }
    EXPECT_EQ(string_lower_case(12), "12");
    EXPECT_EQ(string_upper_case(string_lower_case("ЯБЛОКО")), "ЯБЛОКО");
}

TEST(Strings, UnknownAlphabetIsNotedInDebugMode) {
    debug_is_debug_mode = true;
    testing::internal::CaptureStdout();
    // The leading digit belongs to no known alphabet, which triggers the note. The flag is cleared
    // before the check so that later tests stay quiet.
    string_lower_case("1abc");
    debug_is_debug_mode = false;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Непонятный язык строки::1abc::"),
              std::string::npos);
}

TEST(Strings, Transliteration) {
    // A capital turns into capitals throughout, so "Ёж" gives "JOzh". Both the hard and the soft
    // sign become an apostrophe.
    EXPECT_EQ(string_ru_to_en_translit("Щука-2"), "SCHuka-2");
    EXPECT_EQ(string_ru_to_en_translit("Ёж"), "JOzh");
    EXPECT_EQ(string_ru_to_en_translit("съешь яблоко, Юля"), "s'esh' yabloko, YUlya");
    EXPECT_EQ(string_ru_to_en_translit("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"),
              "abvgdejozhzijklmnoprstufkhtschshsch'y'eyuya");
    EXPECT_EQ(string_ru_to_en_translit("ХЦЧШЭ"), "KHTSCHSHE");
}

// True means the first sorts strictly before the second, so equal texts give false. Runs of digits
// compare by value, even the last pair, whose numbers do not fit in 64 bits.
TEST(Strings, Compare) {
    EXPECT_TRUE(string_compare("9", "10"));
    EXPECT_FALSE(string_compare("10", "9"));
    EXPECT_FALSE(string_compare("b", "a"));
    EXPECT_TRUE(string_compare("a", "b"));
    EXPECT_TRUE(string_compare("#2", "#10"));
    EXPECT_TRUE(string_compare("", "a"));
    EXPECT_FALSE(string_compare("#5", "#5"));
    EXPECT_TRUE(string_compare(9, 10));
    EXPECT_TRUE(string_compare("#99999999999999999999", "#100000000000000000000"));
}

TEST(Strings, InvalidUtf8BytesSurviveAsCharacters) {
    // 0xff never occurs in UTF-8, and 0xd0 lacks the continuation byte it calls for, so each
    // counts as one character.
    const std::string bad = "a\xff\xd0z";
    EXPECT_EQ(utf8_length(bad), 4u);
    EXPECT_EQ(string_reverse(string_reverse(bad)), bad);
    EXPECT_EQ(string_upper_case(bad), "A\xff\xd0Z");
}

}  // namespace
