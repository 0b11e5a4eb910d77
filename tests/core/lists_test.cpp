/*
 * Checks the list and array helpers by calling them on small JSON arrays and comparing whole
 * results. Where a helper changes its argument, the test reads the argument afterwards as well as
 * the return value. Misses have fixed answers that callers can rely on: null for an absent element
 * and -1 for an absent value.
 */
#include "core/lists.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/data/random.h"

using namespace tolvane;
using nlohmann::json;

namespace {

TEST(Lists, ListHelpers) {
    EXPECT_EQ(ds_list_get_last_element(json::array({4, 7, 9})), 9);
    EXPECT_TRUE(ds_list_get_last_element(json::array()).is_null());
    EXPECT_TRUE(ds_list_get_random_element(json::array()).is_null());
    // The fixed seed makes the draws repeatable; 60 draws from three values leave room for each to
    // turn up at least once.
    engine::random_seed(3);
    const json three = json::array({1, 2, 3});
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i)
        drawn.insert(ds_list_get_random_element(three).get<int>());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));

    json five = json::array({1, 2, 3, 4, 5});
    EXPECT_EQ(ds_list_reverse(five), json::array({5, 4, 3, 2, 1}));
    json one = json::array({1});
    EXPECT_EQ(ds_list_reverse(one), json::array({1}));

    json list = json::array({7, 3, 7});
    // The result is the index where the value was found. Only the first 7 goes, in place, so [7,
    // 3, 7] becomes [3, 7].
    EXPECT_EQ(ds_list_delete_by_value(list, 7), 0);
    EXPECT_EQ(list, json::array({3, 7}));
    EXPECT_EQ(ds_list_delete_by_value(list, 5), -1);
    EXPECT_EQ(list, json::array({3, 7}));
    EXPECT_EQ(ds_list_delete_by_value(list, 7.0), 1);  // numbers compare by value
    EXPECT_EQ(ds_list_create_from_array(json::array()), json::array());
}

TEST(Lists, ArrayHelpers) {
    json a = json::array({1, 2});
    EXPECT_EQ(array_append(a, 3), json::array({1, 2, 3}));
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(array_join(json::array({1, 2}), json::array({3, 4})), json::array({1, 2, 3, 4}));
    EXPECT_EQ(array_join(json::array({1, 2}), json::array()), json::array({1, 2}));
    const json codes = json::array({"en", "ru", "de", "fr"});
    EXPECT_EQ(array_value_pos(codes, "de"), 2);
    EXPECT_EQ(array_value_pos(codes, "es"), -1);
    EXPECT_EQ(array_value_pos(json::array(), "en"), -1);
    EXPECT_EQ(array_get_value(codes, 1), "ru");
    testing::internal::CaptureStderr();
    // Index 4 is one past the last of four elements, and -1 does not count from the end.
    EXPECT_TRUE(array_get_value(codes, 4).is_null());
    EXPECT_TRUE(array_get_value(codes, -1).is_null());
    testing::internal::GetCapturedStderr();
}

TEST(Lists, Slices) {
    const json abcd = json::array({"a", "b", "c", "d"});
    // The stop index is inclusive: 1 to 2 gives b and c. A start of -3 is raised to 0, a stop of
    // 99 ends at the last element, and null leaves that side open.
    const std::tuple<json, json, json> cases[] = {
        {1, 2, json::array({"b", "c"})},
        {-3, 1, json::array({"a", "b"})},
        {3, 1, json::array()},
        {nullptr, nullptr, abcd},
        {1, nullptr, json::array({"b", "c", "d"})},
        {2, 99, json::array({"c", "d"})},
    };
    for (const auto& [start, stop, expected] : cases)
        EXPECT_EQ(array_slice(abcd, start, stop), expected) << start << stop;
    EXPECT_EQ(array_slice(json::array(), nullptr, nullptr), json::array());
    EXPECT_EQ(array_slice(json::array(), 0, 5), json::array());
}

TEST(Lists, MapsAsTextShareNothingWithTheList) {
    json list = json::array({json{{"a", 1}}, json{{"b", true}}});
    const json texts = array_create_from_list(list, true);
    // Changing the list after the conversion shows that the texts are independent: the first still
    // says 1.
    list[0]["a"] = 2;
    EXPECT_EQ(texts, json::array({R"({"a":1})", R"({"b":true})"}));
    EXPECT_EQ(array_create_from_list(json::array({1, "x"})), json::array({1, "x"}));
    EXPECT_EQ(array_create_from_list(json::array()), json::array());
}

}  // namespace
