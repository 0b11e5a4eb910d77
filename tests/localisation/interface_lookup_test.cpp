/*
 * Checks how interface texts are looked up: keys between percent signs are expanded from the
 * current language's table, nested keys included, and then numbered placeholders are filled from
 * the values given. Lookups without values are kept in a global cache that a change of language
 * empties. The later tests install small tables of their own to show that key loops end and that
 * runaway expansion is given up. The fixture starts each test in English.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "localisation/language_interface.h"
#include "localisation_test_data.h"

namespace tolvane {
namespace {

class InterfaceLookup : public ::testing::Test {
  protected:
    // The data member is constructed before SetUp runs, so it is in place when the language is
    // set.
    void SetUp() override { language_set_by_language_code("en"); }
    testing::LocalisationData data;
};

struct LookupCase {
    const char* name;
    std::string text;
    std::vector<LanguageValue> values;
    // Chooses between the two overloads. Without it, a call with no values could not be told from
    // one with an empty list.
    bool with_values;
    std::string expected;
};

TEST_F(InterfaceLookup, ExpandsKeysAndFillsPlaceholders) {
    // Values go in last and are not scanned again, so a value of "{0}" or "%pop_up_ok%" appears
    // literally: "{1} and {0}" with "a" and "{0}" gives "{0} and a". A percent sign that does not
    // enclose a key stays, an unknown key shows its name without the signs, and a placeholder past
    // the values is left as written.
    const std::vector<LookupCase> cases = {
        {"one key", "%pop_up_ok%", {}, false, "OK"},
        {"two keys and text", "%menu_settings_sound% %menu_settings_on%", {}, false, "Sound: ON"},
        {"missing key shows its name", "%no_such_key%", {}, false, "no_such_key"},
        {"no key at all", "plain text", {}, false, "plain text"},
        {"one percent sign", "50% off", {}, false, "50% off"},
        {"lone percent before a key", "100% %pop_up_ok%", {}, false, "100% OK"},
        {"lone percents around a key", "5% of %pop_up_yes% 10%", {}, false, "5% of Yes 10%"},
        {"nested key before placeholder",
         "%lives_shop_product_x5_pop_up_body%",
         {10},
         true,
         "Buy 5 Lives for ₵10?"},
        {"lone percent kept after expansion", "%net_goal_completed%", {40}, true, "40%"},
        {"array of count and word", "%coins_shop_reward_string%", {3, "coins"}, true, "+3 coins"},
        {"two placeholders", "%game_loose_pop_up_body%", {5, 9}, true, "Buy 5 moves for ₵9?"},
        {"placeholder without values", "%menu_call_player%", {}, false, "CALL {0}"},
        {"a value holding a placeholder", "%menu_call_player%", {"{0}"}, true, "CALL {0}"},
        {"a value holding a key", "%menu_call_player%", {"%pop_up_ok%"}, true, "CALL %pop_up_ok%"},
        {"second value holding the first placeholder", "{1} and {0}", {"a", "{0}"}, true, "{0} and a"},
        {"placeholder past the values", "{0} {1} {2}", {"a", "b"}, true, "a b {2}"},
        {"braces without a number", "{x} {0}", {"a"}, true, "{x} {0}"},
        {"closing brace first", "} {0}", {"a"}, true, "} {0}"},
        {"real number value", "{0}", {2.5}, true, "2.5"},
        {"whole real number value", "{0}", {40.0}, true, "40"},
    };
    for (const LookupCase& c : cases) {
        const std::string got = c.with_values ? language_interface_get_string(c.text, c.values)
                                              : language_interface_get_string(c.text);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(InterfaceLookup, SingleValueFillsEveryPlaceholder) {
    // The same text with the list {5, 9} ends in ₵9. A single value goes into both {0} and {1}.
    EXPECT_EQ(language_interface_get_string("%game_loose_pop_up_body%", 5), "Buy 5 moves for ₵5?");
    EXPECT_EQ(language_interface_get_string("%menu_call_player%", std::string("911")), "CALL 911");
}

TEST_F(InterfaceLookup, CachesOnlyLookupsWithoutValues) {
    // The cache is global, so it is emptied first to make the size checks below count only this
    // test's lookups.
    map_of_buffer_translated_interface.clear();
    EXPECT_EQ(language_interface_get_string("%menu_call_player%", 7), "CALL 7");
    EXPECT_TRUE(map_of_buffer_translated_interface.empty());

    EXPECT_EQ(language_interface_get_string("%menu_call_player%"), "CALL {0}");
    EXPECT_EQ(language_interface_get_string("%no_such_key%"), "no_such_key");
    EXPECT_EQ(language_interface_get_string("no keys"), "no keys");
    // The cache is keyed by the text as passed in, and it also keeps missing keys and texts with
    // no key.
    ASSERT_EQ(map_of_buffer_translated_interface.size(), 3u);
    EXPECT_EQ(map_of_buffer_translated_interface.at("%menu_call_player%"), "CALL {0}");

    // A second call is answered from the cache, not the table.
    map_of_translated_interface->at("%menu_call_player%") = "changed";
    EXPECT_EQ(language_interface_get_string("%menu_call_player%"), "CALL {0}");
    // A call with values reads the table, so it sees the change. The new text has no placeholder,
    // so the 1 goes nowhere.
    EXPECT_EQ(language_interface_get_string("%menu_call_player%", 1), "changed");
}

TEST_F(InterfaceLookup, LanguageSetEmptiesTheCache) {
    EXPECT_EQ(language_interface_get_string("%pop_up_yes%"), "Yes");
    language_set_by_language_code("de");
    // The cache's keys do not include the language, so an entry left over from English would
    // answer "Yes" in German.
    EXPECT_TRUE(map_of_buffer_translated_interface.empty());
    EXPECT_EQ(language_interface_get_string("%pop_up_yes%"), "Ja");
    language_set_by_language_code("ru");
    EXPECT_EQ(language_interface_get_string("%pop_up_ok%"), "ОК");
    EXPECT_EQ(language_interface_get_string("%coin_symbol%"), "₵");
}

InterfaceTable looping_table() {
    return {
        {"%a%", "A(%b%)"}, {"%b%", "B(%a%)"}, {"%self%", "me %self%"}, {"%c%", "%coin%"}, {"%coin%", "$"},
    };
}

TEST_F(InterfaceLookup, KeyChainBackToItselfStopsWithTheKeyAsWritten) {
    language_interface_init(looping_table);
    // %a% opens %b%, which names %a% again while it is still being expanded, so that inner %a% is
    // left as written. Only keys still open count: %c% may follow itself because the first one is
    // finished by then.
    EXPECT_EQ(language_interface_get_string("%a%"), "A(B(%a%))");
    EXPECT_EQ(language_interface_get_string("%self%"), "me %self%");
    // The same key twice side by side is no loop.
    EXPECT_EQ(language_interface_get_string("%c% %c%"), "$ $");
    EXPECT_EQ(language_interface_get_string("%b% {0}", 1), "B(A(%b%)) 1");
}

// Ten keys, each naming the next three times: a small table that would expand into ten megabytes, or
// into tens of thousands of lookups when the last key is empty.
InterfaceTable fan_out_table(std::string last_text) {
    InterfaceTable table;
    for (int level = 0; level < 10; ++level) {
        const std::string next = "%k" + std::to_string(level + 1) + "%";
        // Each level triples the count, so %k0% reaches 3^10 = 59,049 copies of the last text. At
        // 200 characters each that is about 11.8 million, and with an empty last text 59,048
        // spaces remain.
        table.emplace("%k" + std::to_string(level) + "%", next + " " + next + " " + next);
    }
    table.emplace("%k10%", std::move(last_text));
    return table;
}

TEST_F(InterfaceLookup, KeysThatFanOutPastTheBoundLeaveTheTextAsItStands) {
    const struct {
        const char* name;
        InterfaceTableFunction table;
    } cases[] = {
        {"growing without end", [] { return fan_out_table(std::string(200, 'x')); }},
        {"expanding to nothing", [] { return fan_out_table(""); }},
    };
    for (const auto& c : cases) {
        // Both cases look up the same text and both expect the message, so installing a table must
        // not leave the previous answer in the cache.
        language_interface_init(c.table);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(language_interface_get_string("Go: %k0%"), "Go: %k0%") << c.name;
        // Giving up on the keys does not stop the placeholders from being filled.
        EXPECT_EQ(language_interface_get_string("%k0% {0}", 7), "%k0% 7") << c.name;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("interface text \"Go: %k0%\": its keys expand past"), std::string::npos)
            << c.name << ": " << errors;
        // Within the bounds the same keys still expand: nine of the last key's texts and the spaces.
        EXPECT_EQ(language_interface_get_string("%k8%").size(), c.name[0] == 'g' ? 9u * 200 + 8 : 8u)
            << c.name;
    }
}

}  // namespace
}  // namespace tolvane
