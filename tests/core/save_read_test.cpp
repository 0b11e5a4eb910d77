/*
 * Checks how stored JSON turns into typed values when a save file holds something unexpected.
 * Values go straight into save_value_as and save_value_as_int, then inside a row object into
 * save_row_read, and at last through the file store with catalogue keys. Each stage looks at both
 * the returned value and standard error, since a bad value must be reported while a missing or
 * null one stays quiet.
 */
#include "core/save_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/file_store.h"
#include "support/save_dir.h"

using namespace tolvane;
using nlohmann::json;

namespace {

// The parts are file, parent and key, and they label the error line. For row reads the key is also
// the member looked up in the row, here "tab".
constexpr SavePlace place{"settings", "", "sound"};
constexpr SavePlace row_place{"chat.kestel_save", "plot", "tab"};

// Runs the read and returns what it wrote to standard error. GoogleTest allows one such capture at
// a time, so the callback must not start its own.
std::string stderr_of(const std::function<void()>& read) {
    testing::internal::CaptureStderr();
    read();
    return testing::internal::GetCapturedStderr();
}

// Each value read as a number (default -1), a flag (default true) and a text (default "d"): the reads
// whose type the value is not give the default with an error line; a stored null gives it quietly.
TEST(SaveRead, ValuesOfTheirTypeComeBackAndOthersGiveTheDefaultWithAnErrorLine) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        json value;
        double number;
        bool flag;
        std::string text;
    };
    // A boolean is not taken for a number, and an infinity or NaN is refused even though the
    // library counts it as a number.
    const Case cases[] = {
        {2.5, 2.5, true, "d"},
        {7, 7, true, "d"},
        {false, -1, false, "d"},
        {"x", -1, true, "x"},
        {json::array({1}), -1, true, "d"},
        {json::object({{"a", 1}}), -1, true, "d"},
        {inf, -1, true, "d"},
        {std::nan(""), -1, true, "d"},
        {nullptr, -1, true, "d"},
    };
    for (const Case& c : cases) {
        // The library dumps infinities and NaN as null, so the last three rows share the same
        // trace text.
        SCOPED_TRACE(c.value.dump());
        double number = 0;
        bool flag = false;
        std::string text;
        // The default's type picks the type to read: -1.0 gives double and true gives bool. The
        // text read has to name std::string, as "d" alone would be deduced as a character pointer.
        const std::string number_err = stderr_of([&] { number = save_value_as(c.value, place, -1.0); });
        const std::string flag_err = stderr_of([&] { flag = save_value_as(c.value, place, true); });
        const std::string text_err =
            stderr_of([&] { text = save_value_as<std::string>(c.value, place, "d"); });
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(text, c.text);
        const bool stored = !c.value.is_null();
        const bool is_number = c.value.is_number() && std::isfinite(c.value.get<double>());
        // Equality checks both directions: a bad value must be reported, and a good or null one
        // must print nothing.
        EXPECT_EQ(!number_err.empty(), stored && !is_number) << number_err;
        EXPECT_EQ(!flag_err.empty(), stored && !c.value.is_boolean()) << flag_err;
        EXPECT_EQ(!text_err.empty(), stored && !c.value.is_string()) << text_err;
    }
}

TEST(SaveRead, TheErrorLineNamesTheFileAndTheKey) {
    const std::string err = stderr_of([] { save_value_as(json("loud"), place, 1.0); });
    EXPECT_NE(err.find("settings: sound"), std::string::npos) << err;
    const std::string row_err = stderr_of([] {
        save_row_read<std::string>(json::object({{"tab", 7}}), row_place, "");
    });
    EXPECT_NE(row_err.find("chat.kestel_save: plot.tab"), std::string::npos) << row_err;
}

TEST(SaveRead, NumbersBecomeIntegersOnlyWithinTheKeysRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        json value;
        int expected;
        bool reported;
    };
    // Read with the default 7 and the range -4 to 10, both ends included. Fractions drop towards
    // zero, finite values outside are clamped with a report, and infinities and NaN give the
    // default. The two 64-bit rows catch careless casts: the largest unsigned value turns into -1
    // as a signed one, and the smallest signed value has 32 zero low bits, so either would slip
    // into the range unnoticed.
    const Case cases[] = {
        {3, 3, false},
        {2.9, 2, false},
        {-3.9, -3, false},
        {-4, -4, false},
        {10, 10, false},
        {11, 10, true},
        {-5, -4, true},
        {1e300, 10, true},
        {-1e300, -4, true},
        {1e10, 10, true},
        {inf, 7, true},
        {-inf, 7, true},
        {std::nan(""), 7, true},
        {"3", 7, true},
        {nullptr, 7, false},
        {json::array(), 7, true},
        {std::numeric_limits<std::uint64_t>::max(), 10, true},
        {std::numeric_limits<std::int64_t>::min(), -4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        int got = 0;
        const std::string err = stderr_of([&] { got = save_value_as_int(c.value, place, 7, {-4, 10}); });
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(!err.empty(), c.reported) << err;
    }
    // The whole range of int is reachable.
    const SaveIntRange all{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // A double holds each of these limits exactly, so no rounding blurs the edge; 2147483648.0
    // below is one too many and is clamped.
    EXPECT_EQ(save_value_as_int(json(2147483647.0), place, 0, all), std::numeric_limits<int>::max());
    EXPECT_EQ(save_value_as_int(json(-2147483648.0), place, 0, all), std::numeric_limits<int>::min());
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_value_as_int(json(2147483648.0), place, 0, all), std::numeric_limits<int>::max());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(SaveRead, RowsThatAreNotObjectsOrLackTheKeyGiveTheDefault) {
    EXPECT_EQ(save_row_read<std::string>(json::object({{"tab", "Bot"}}), row_place, ""), "Bot");
    EXPECT_EQ(stderr_of([] { EXPECT_EQ(save_row_read<std::string>(json::object(), row_place, "d"), "d"); }),
              "");
    EXPECT_NE(
        stderr_of([] { EXPECT_EQ(save_row_read<std::string>(json::array({"Bot"}), row_place, "d"), "d"); }),
        "");
    // The default -1 lies outside 0 to 9 and still comes back unchanged: the range limits stored
    // values, not the caller's default.
    EXPECT_NE(stderr_of([] { EXPECT_EQ(save_row_read_int(json(5), row_place, -1, {0, 9}), -1); }), "");
    EXPECT_EQ(save_row_read_int(json::object({{"tab", 1e300}}), row_place, -1, {0, 9}), 9);
}

class SaveReadStore : public SaveDirTest {};

TEST_F(SaveReadStore, CatalogueKeysAreReadThroughTheStoreTopLevelAndNested) {
    // One text where a number is read, one number far beyond its range, and one good text.
    put("chat.kestel_save",
        R"({"current_player":"one","levels_lock":{"unlocked_level_group":1e300},"need_to_call_number":"123"})");
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_read(save_key_current_player, 2.0), 2.0);
    EXPECT_EQ(save_read_int(save_key_unlocked_level_group, 0, {0, 15}), 15);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("chat.kestel_save: current_player"), std::string::npos) << err;
    EXPECT_NE(err.find("chat.kestel_save: levels_lock.unlocked_level_group"), std::string::npos) << err;
    EXPECT_EQ(save_read<std::string>(save_key_need_to_call_number, "noone"), "123");
    // The caller's default wins here, since the catalogue's own default for this key is false.
    EXPECT_EQ(save_read(save_key_is_unknown_changed_name, true), true);  // missing
}

}  // namespace
