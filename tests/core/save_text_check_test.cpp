// The check that a text reads as a save file (a JSON object nested no deeper than the store's bound)
// scans without building the document; it must take and refuse exactly what the JSON library's full
// reading does. A table of the edges, then texts built and damaged at random, each against the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/values.h"
#include "tests/support/save_text_oracle.h"

namespace tolvane {
namespace {

// Each row is put to both the store's scan and the library, so a wrong expectation in the table
// shows up as well as a wrong scan.
TEST(SaveTextCheck, TakesAndRefusesTheEdgesAsTheLibraryDoes) {
    using namespace std::string_literals;
    // The object itself counts as one level: 1023 arrays inside it make 1024, the deepest text
    // accepted. One more array, as in too_deep, is refused.
    const std::string deep_ok = std::string(1023, '[').insert(0, "{\"a\":") + std::string(1023, ']') + "}";
    const std::string too_deep = std::string(1024, '[').insert(0, "{\"a\":") + std::string(1024, ']') + "}";
    // Rows with a zero byte need the s suffix, because a plain literal converted to a string would
    // end there. The number rows show that the value decides, not the look of the exponent:
    // 0.0000001e310 is 1e303 and fits, 1e309 overflows and is refused, and 1e-400 merely shrinks
    // to zero and is taken. Long digit runs follow the same rule, with 300 nines fitting in a
    // double and 400 not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{}", true},
        {" \t{}\t ", true},
        {"{\n\"a\"\r:1}", true},
        {"{\"a\":[1,-0,0.5,1e5,1E+5,-1.5e-5,true,false,null,\"\"],\"b\":{}}", true},
        {"{\"a\":1}\0tail"s, true},                        // the library stops at a zero byte
        {"{\"a\":1}\0"s + std::string(1025, '['), false},  // but the store counts the brackets after it
        {"{\"a\":1\0}"s, false},
        {"{\"a\":\"\0\"}"s, false},
        {"[]", false},
        {"\"{}\"", false},
        {"\xEF\xBB\xBF{}", false},
        {"", false},
        {"{", false},
        {"{}}", false},
        {"{} {}", false},
        {"{,}", false},
        {"{\"a\"}", false},
        {"{\"a\":}", false},
        {"{\"a\":1,}", false},
        {"{\"a\":[1,]}", false},
        {"{a:1}", false},
        {"{'a':1}", false},
        {"{\"a\":01}", false},
        {"{\"a\":+1}", false},
        {"{\"a\":1.}", false},
        {"{\"a\":.5}", false},
        {"{\"a\":1e}", false},
        {"{\"a\":-}", false},
        {"{\"a\":tru}", false},
        {"{\"a\":truex}", false},
        {"{\"a\":NaN}", false},
        {"{\"a\":1e308}", true},
        {"{\"a\":1.7976931348623157e308}", true},
        {"{\"a\":1e309}", false},
        {"{\"a\":-1e400}", false},
        {"{\"a\":1e-400}", true},
        {"{\"a\":0.0000001e310}", true},
        {"{\"a\":" + std::string(300, '9') + "}", true},
        {"{\"a\":" + std::string(400, '9') + "}", false},
        {"{\"a\":18446744073709551616}", true},
        {"{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\"}", true},
        {"{\"a\":\"\\x\"}", false},
        {"{\"a\":\"\\u12\"}", false},
        {"{\"a\":\"\\ud83d\\ude00\"}", true},
        {"{\"a\":\"\\ud83d\"}", false},
        {"{\"a\":\"\\ud83dx\"}", false},
        {"{\"a\":\"\\ude00\"}", false},
        {"{\"a\":\"\\ud83d\\u0041\"}", false},
        {"{\"a\":\"\t\"}", false},
        {"{\"a\":\"\x7f\"}", true},
        {"{\"a\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}", true},
        {"{\"a\":\"\xC0\xAF\"}", false},
        {"{\"a\":\"\xE0\x80\xAF\"}", false},
        {"{\"a\":\"\xED\xA0\x80\"}", false},
        {"{\"a\":\"\xF4\x90\x80\x80\"}", false},
        {"{\"a\":\"\xC3\"}", false},
        {"{\"a\":\"\xFF\"}", false},
        {"{\"\xC3\xA9\":1}", true},
        {"{\"a\":1}\xC3\xA9", false},
        {"{\"a\":\"unclosed}", false},
        {deep_ok, true},
        {too_deep, false},
    };
    for (const auto& [text, expected] : cases) {
        // The message is cut to 80 characters because the two deep rows are over two thousand
        // long.
        EXPECT_EQ(file_store_text_is_object(text), expected) << text.substr(0, 80);
        EXPECT_EQ(library_reads_as_object(text), expected) << "the table itself: " << text.substr(0, 80);
    }
}

// A random JSON object: nested containers, strings of ASCII, escapes and UTF-8, numbers of every form.
void random_value(std::mt19937& random, std::string& out, int depth) {
    // Gives 0 to n - 1, so n must be above zero.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Numbers and literals of every form, and near misses; pieces of strings, each UTF-8 class at its
    // edges and just past them, escapes good and bad, and bytes that mean something outside a string.
    static const char* const atoms[] = {"true",
                                        "false",
                                        "null",
                                        "nul",
                                        "0",
                                        "-0",
                                        "01",
                                        "12",
                                        "-7",
                                        "3.25",
                                        "1.",
                                        ".5",
                                        "-",
                                        "+1",
                                        "1e",
                                        "1e+",
                                        "1e5",
                                        "2E-3",
                                        "-4.5e+12",
                                        "-0.0e0",
                                        "1e308",
                                        "1e309",
                                        "1.7976931348623157e308",
                                        "1.7976931348623159e308",
                                        "0.1e310",
                                        "9e-400",
                                        "123456789012345678901234",
                                        "-9223372036854775809"};
    static const char* const pieces[] = {"a",
                                         "Bc",
                                         " ",
                                         "\\n",
                                         "\\\"",
                                         "\\\\",
                                         "\\/",
                                         "\\x",
                                         "\\u00e9",
                                         "\\u12",
                                         "\\uzzzz",
                                         "\\ud83d\\ude00",
                                         "\\uD800\\uDC00",
                                         "\\udbff\\udfff",
                                         "\\ud800",
                                         "\\udc00",
                                         "\\ud800\\u0041",
                                         "\\ud800x",
                                         "\xC2\x80",
                                         "\xDF\xBF",
                                         "\xC1\xBF",
                                         "\xC3",
                                         "\xE0\xA0\x80",
                                         "\xE0\x9F\xBF",
                                         "\xE2\x82\xAC",
                                         "\xED\x9F\xBF",
                                         "\xED\xA0\x80",
                                         "\xEF\xBF\xBF",
                                         "\xF0\x90\x80\x80",
                                         "\xF0\x8F\xBF\xBF",
                                         "\xF3\xBF\xBF\xBF",
                                         "\xF4\x8F\xBF\xBF",
                                         "\xF4\x90\x80\x80",
                                         "\xF5\x80\x80\x80",
                                         "\x80",
                                         "\xFF",
                                         "\x7f",
                                         "\x1f",
                                         "\t",
                                         "{",
                                         "]",
                                         ":",
                                         ","};
    // Appends a quoted string of zero to four pieces, used for object keys as well as values. A
    // piece may break the string, so the result is not always valid JSON.
    const auto string = [&] {
        out += '"';
        for (int k = pick(5); k > 0; --k)
            out += pieces[pick(static_cast<int>(std::size(pieces)))];
        out += '"';
    };
    // Kinds 0 and 1 are object and array, 2 is a string and 3 an atom. Past depth 6 only the last
    // two can be drawn, which ends the recursion. As the caller starts at depth 1 inside its own
    // object, a text has at most seven nested containers before damage, far below the store's
    // bound.
    const int kind = depth > 6 ? 2 + pick(2) : pick(4);
    if (kind == 0 || kind == 1) {
        const bool object = kind == 0;
        out += object ? '{' : '[';
        // Zero to three members. The counter runs down, so k is 1 at the last one and no comma
        // follows it.
        for (int k = pick(4); k > 0; --k) {
            if (object) {
                string();
                out += ':';
            }
            random_value(random, out, depth + 1);
            out += k > 1 ? "," : "";
        }
        out += object ? '}' : ']';
    } else if (kind == 2) {
        string();
    } else {
        out += atoms[pick(static_cast<int>(std::size(atoms)))];
    }
}

TEST(SaveTextCheck, AgreesWithTheLibraryOnRandomAndDamagedObjects) {
    // The fixed seed repeats the same texts on each run of a build, so a failure can be
    // reproduced. Plain modulo is used instead of the standard distributions, whose results differ
    // between library implementations.
    std::mt19937 random(20270101);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Bytes with a meaning in JSON or UTF-8, so that damage often lands near the edge between
    // valid and invalid. The zero byte is appended separately because a literal converted to a
    // string would stop at it.
    static const std::string bytes =
        std::string("{}[]\":,\\ \t\n-+.eE0123456789tfnu\x7f\xC3\xA9\xED\xF0\xFF") + std::string(1, '\0');
    int accepted = 0;
    constexpr int rounds = 300000;
    for (int round = 0; round < rounds; ++round) {
        // Wrapping the value in an object matters because a bare array or string would be refused
        // at the first byte and test little of the scan.
        std::string text = "{\"k\":";
        random_value(random, text, 1);
        text += "}";
        // Most rounds damaged a little: bytes changed, put in, taken out, or the text cut.
        for (int k = static_cast<int>(random() % 4); k > 0 && !text.empty(); --k) {
            // The loop checks for an empty text before each damage, since an earlier cut or
            // removal may have left nothing and pick would then divide by zero.
            const std::size_t at = pick(text.size());
            switch (random() % 4) {
                case 0:
                    // Two times in three the new byte comes from the list above, otherwise it can
                    // be any byte value.
                    text[at] = random() % 3 ? bytes[pick(bytes.size())] : static_cast<char>(random());
                    break;
                case 1:
                    // Adding 0 or 1 puts the byte before or after the chosen one; at the last
                    // position this also allows appending, which is still a valid insert position.
                    text.insert(at + random() % 2, 1, bytes[pick(bytes.size())]);
                    break;
                case 2:
                    text.erase(at, 1);
                    break;
                default:
                    // Drops the chosen byte and everything after it, so a cut at 0 leaves an empty
                    // text.
                    text.resize(at);
                    break;
            }
        }
        const bool expected = library_reads_as_object(text);
        accepted += expected;
        // Stops at the first disagreement and prints its text, where carrying on could repeat the
        // same fault thousands of times.
        ASSERT_EQ(file_store_text_is_object(text), expected) << text;
    }
    // Both sides of the check were tried many times.
    EXPECT_GT(accepted, rounds / 20);
    // Between 15000 and 270000 of the 300000 texts must be accepted, exclusive at both ends. A
    // change to the generator or the damage that made nearly all texts good or nearly all bad
    // would leave one side untested, and fails here.
    EXPECT_LT(accepted, rounds * 9 / 10);
}

}  // namespace
}  // namespace tolvane
