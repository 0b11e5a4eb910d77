/*
 * Checks the base64 codec with fixed vectors, generated bytes and malformed text, and the random
 * functions through their seed. Decoding yields an optional, so refused text shows as an empty
 * result. The generator is state shared between calls, so each random test seeds it before
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/data/base64.h"
#include "engine/data/random.h"

using namespace tolvane::engine;

namespace {

TEST(DataBase64, RoundTripsKnownVectors) {
    // The binary row passes its length of 3, since a plain literal would end at the leading zero
    // byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\x10", 3), "AP8Q"},
        {"{\"a\":\"ё\"}", "eyJhIjoi0ZEifQ=="},
        {"The quick brown fox jumps over the lazy dog",
         "VGhlIHF1aWNrIGJyb3duIGZveCBqdW1wcyBvdmVyIHRoZSBsYXp5IGRvZw=="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64_encode(plain), encoded);
        EXPECT_EQ(base64_decode(encoded), plain) << encoded;
    }
}

// The encoder takes six bytes a step and finishes the rest three at a time: every length and every
// byte value comes back through the strict decoder.
TEST(DataBase64, EveryLengthAndByteRoundTrips) {
    std::string bytes;
    for (int length = 0; length <= 300; ++length) {
        const std::string encoded = base64_encode(bytes);
        // Each started group of three bytes gives four characters: 4 bytes give (4 + 2) / 3 * 4 =
        // 8.
        ASSERT_EQ(encoded.size(), (bytes.size() + 2) / 3 * 4);
        ASSERT_EQ(base64_decode(encoded), bytes) << length;
        // 97 is odd, so the low eight bits run through all 256 byte values within the first 256
        // steps.
        bytes.push_back(static_cast<char>(length * 97 + 13));
    }
}

TEST(DataBase64, RefusesBadInput) {
    // "Zh==" and "Zm9=" have the right length and padding but leave non-zero bits beyond the last
    // whole byte, which strict decoding refuses.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zh==", "Zm9=", "Zm 9v"})
        EXPECT_FALSE(base64_decode(bad).has_value()) << bad;
}

TEST(DataRandom, SeededSourceRepeatsAndStaysInRange) {
    random_seed(42);
    std::vector<std::int64_t> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(random_int(-3, 3));
    random_seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(random_int(-3, 3), first[i]);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](auto v) { return v >= -3 && v <= 3; }));
    EXPECT_EQ(std::set<std::int64_t>(first.begin(), first.end()).size(), 7u);
    EXPECT_EQ(random_int(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const double r = random_real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(DataRandom, ChooseAndShuffle) {
    random_seed(7);
    EXPECT_FALSE(random_choose(std::vector<int>{}).has_value());
    EXPECT_EQ(random_choose(std::vector<int>{9}), 9);
    std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = values;
    random_shuffle(shuffled);
    // A shuffle can return the input order by chance, so this check leans on the fixed seed;
    // sorting then shows that no element was lost or doubled.
    EXPECT_NE(shuffled, values);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);
}

}  // namespace
