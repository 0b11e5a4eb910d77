/*
 * Checks the numeric helpers with fixed inputs and expected results: ranges, angles, colours,
 * hexadecimal text, made-up file sizes, identifiers and table lookup. Mostly pure calls are
 * compared with exact values. Generated identifiers are checked for shape and for repeats, since
 * their content varies.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <set>

using namespace tolvane;
using nlohmann::json;

namespace {

TEST(Numbers, NearnessRangesAndMapping) {
    EXPECT_TRUE(is_near(-10, 10));
    EXPECT_FALSE(is_near(0, 3));
    EXPECT_TRUE(is_near(0, 2.9));
    // The signs are dropped before subtracting, so -10 and 10 differ by 0 and count as near. The
    // default nearness limit of 3 is itself excluded.
    EXPECT_EQ(real_abs_diff(-10, 10), 0);
    EXPECT_TRUE(in_range(5, 5, 7));
    EXPECT_TRUE(in_range(7, 5, 7));
    EXPECT_FALSE(in_range(7.5, 5, 7));
    EXPECT_DOUBLE_EQ(real_set_in_range(15, 10, 20, 0, 1), 0.5);
    // The mapping does not clamp: (25 - 10) / (20 - 10) gives 1.5. An empty source range, 10 to
    // 10, yields 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(real_set_in_range(25, 10, 20, 0, 1), 1.5);
    EXPECT_EQ(real_set_in_range(15, 10, 10, 0, 1), 0);
}

TEST(Numbers, AngleRotate) {
    // Each row holds target, current, step and expected turn. From 10 to 350 the short way is -20,
    // limited to -5; from 10 to 12 only 2 remain, less than the step.
    const std::tuple<double, double, double, double> cases[] = {
        {350, 10, 5, -5}, {20, 10, 5, 5},      {12, 10, 5, 2},
        {10, 10, 5, 0},   {190, 0, 360, -170}, {-720, 0, 5, 0},
    };
    for (const auto& [target, current, step, expected] : cases)
        EXPECT_DOUBLE_EQ(angle_rotate(target, current, step), expected) << target << " " << current;
}

TEST(Numbers, ColoursAndHex) {
    // The first and third bytes change places, so applying it twice restores the value.
    EXPECT_EQ(color_hex(0xFF0000), 0x0000FF);
    EXPECT_EQ(color_hex(color_hex(0x123456)), 0x123456);
    EXPECT_EQ(color_hex(0x2F2F30), 0x302F2F);
    EXPECT_EQ(color_hex(0x716E6E), 0x6E6E71);
    EXPECT_EQ(color_hex(0x575757), 0x575757);
    EXPECT_EQ(color_hex(0x7F123456), 0x563412);  // bits above 24 dropped
    const std::pair<std::int64_t, std::string> hex[] = {{0, "0"},    {15, "F"},    {10, "A"},
                                                        {255, "FF"}, {256, "100"}, {4096, "1000"}};
    for (const auto& [value, text] : hex)
        EXPECT_EQ(dec_to_hex(value), text);
    // The flags act in combination: 128 alone gives 1.35, with 32 it gives 0.85, and with 64 it
    // gives 1.
    EXPECT_EQ(text_get_scale(32 + 128), 0.85);
    EXPECT_EQ(text_get_scale(4), 1);
    EXPECT_EQ(text_get_scale(64 + 128), 1);
    EXPECT_EQ(text_get_scale(128), 1.35);
}

TEST(Numbers, FileSizesAreStableAndNeverOverflow) {
    EXPECT_EQ(file_get_random_size("abc"), "0.51 MB");
    EXPECT_EQ(file_get_random_size("report.pdf"), "8.74 MB");
    EXPECT_EQ(file_get_random_size("."), "0 MB");
    EXPECT_EQ(file_get_random_size(""), "0 MB");
    // Bytes of Cyrillic letters make terms beyond 64-bit integers; the text must still be sane and stable.
    const std::string russian = file_get_random_size("Отчёт_по_делу.docx");
    EXPECT_EQ(russian, file_get_random_size("Отчёт_по_делу.docx"));
    EXPECT_TRUE(russian.ends_with(" MB")) << russian;
    EXPECT_EQ(russian.find('-'), std::string::npos) << russian;
    EXPECT_EQ(file_get_random_size("\xff\xff\xff"), file_get_random_size("\xff\xff\xff"));
}

TEST(Numbers, UuidShape) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = uuid_generate();
        ASSERT_EQ(id.size(), 36u);
        for (size_t dash : {8u, 13u, 18u, 23u})
            EXPECT_EQ(id[dash], '-') << id;
        // In a version 4 UUID position 14 holds the version digit, and position 19 holds the
        // variant, one of 8, 9, A or B.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Numbers, MapLookupFallsBackToTheBareKey) {
    const json table = {{"%pop_up_ok%", "OK"}};
    EXPECT_EQ(ds_map_try_find(table, "%pop_up_ok%", "%pop_up_ok%"), "OK");
    // A missing key returns the third argument with all its percent signs removed, inner ones too;
    // a null table behaves like one without the key.
    EXPECT_EQ(ds_map_try_find(table, "%coin_symbol%", "%coin_symbol%"), "coin_symbol");
    EXPECT_EQ(ds_map_try_find(nullptr, "k", "%a%b%"), "ab");
}

}  // namespace
