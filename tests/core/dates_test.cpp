/*
 * Checks the date formatters, the span arithmetic, the strict parser of server time and the shift
 * into daylight hours against fixed calendar values. Dates are built from explicit fields, and a
 * test whose result depends on the current time pins the engine clock first, so the day of the run
 * does not matter. The fixture's teardown puts the system clock back, which keeps a pinned time
 * from reaching the next test.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/clock/time_controller.h"
#include "engine/data/datetime.h"
#include "engine/runtime/clock.h"
#include "localisation/language_interface.h"
#include "support/fake_worlds.h"

using namespace tolvane;
using engine::datetime_from_fields;
using nlohmann::json;

namespace {

class DatesTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::clock_use_system(); }
    // Measures from ten minutes before midnight, so a shift of 600 seconds or more lands in
    // February: 1199 seconds end at 00:09:59 on the 1st. A negative argument puts the second date
    // before the first.
    static double span_of(double seconds) {
        const double a = datetime_from_fields(2024, 1, 31, 23, 50, 0);  // across a month end
        return date_calc_span(a, engine::datetime_add_seconds(a, seconds));
    }
};

TEST_F(DatesTest, Formatters) {
    EXPECT_EQ(date_string_hh_mm(noone), "~$#ERROR#$~");
    EXPECT_EQ(date_string_hh_mm(undefined), "~$#ERROR#$~");
    const double march5 = datetime_from_fields(2018, 3, 5, 8, 7, 0);
    EXPECT_EQ(date_string_hh_mm(march5), "08:07");
    EXPECT_EQ(date_string_dd_mm_yy_hh_mm(march5), "05.03.2018 (08:07)");
    EXPECT_EQ(date_string_hh_mm_ss(datetime_from_fields(2018, 12, 1, 1, 2, 3)), "01:02:03");
    EXPECT_EQ(date_string_mm_ss(datetime_from_fields(2018, 12, 1, 1, 2, 3)), "02:03");
    EXPECT_EQ(date_string_dd_mm_yy_hh_mm(datetime_from_fields(999, 12, 31, 23, 59, 0)), "31.12.999 (23:59)");
}

TEST_F(DatesTest, SpansAcrossAMonthEnd) {
    EXPECT_EQ(date_string_hh_mm_ss(span_of(1199)), "00:19:59");
    EXPECT_EQ(date_string_mm_ss(span_of(1199)), "19:59");
    EXPECT_EQ(date_string_hh_mm_ss(span_of(86399)), "23:59:59");
    // 59.6 seconds round up to a full minute, and the carry must reach the minutes: neither
    // 00:00:59 nor 00:00:60 will do.
    EXPECT_EQ(date_string_hh_mm_ss(span_of(59.6)), "00:01:00");
    EXPECT_EQ(date_string_hh_mm_ss(span_of(-3723)), "01:02:03");  // order does not matter
    EXPECT_EQ(date_calc_span(noone, 45000), noone);
    EXPECT_EQ(date_calc_span(45000, noone), noone);
    // A span is itself a datetime whose time of day carries the length; here its day and month
    // read 1 December, so they say nothing about the dates compared.
    EXPECT_EQ(engine::datetime_day(span_of(10)), 1);
    EXPECT_EQ(engine::datetime_month(span_of(10)), 12);
}

TEST_F(DatesTest, ChatListTimeByDistance) {
    const double now = datetime_from_fields(2024, 3, 2, 9, 30, 0);
    engine::clock_set_fixed(now);
    tolvane::testing::LocalisedDatesWorld names;
    // 23 hours 59 minutes before 09:30 is 09:31 on the day before: the distance decides, not the
    // calendar day, so the time is still shown.
    const double almost_a_day = engine::datetime_add_seconds(now, -(23 * 3600 + 59 * 60));
    EXPECT_EQ(date_string_by_span(almost_a_day), "09:31");
    const double one_day = engine::datetime_add_seconds(now, -86400);  // Friday 1 March
    EXPECT_EQ(date_string_by_span(one_day), language_interface_get_string("%friday%"));
    EXPECT_EQ(date_get_week_name(one_day), language_interface_get_string("%friday%"));
    // At seven days the full date takes over from the weekday name; 2024 is a leap year, so a week
    // before 2 March is 24 February.
    EXPECT_EQ(date_string_by_span(engine::datetime_add_seconds(now, -7 * 86400)), "24.02.2024");
    EXPECT_EQ(date_get_month_name(now), "%march%");
    EXPECT_EQ(date_get_month_name(datetime_from_fields(2024, 12, 31, 23, 59, 59)), "%december%");
}

// The story's reading of the server time and the clock's are one strict parser: a date that does not
// exist is refused, never carried into the next month.
TEST_F(DatesTest, InternetTimeIsReadStrictly) {
    const double refused = noone;
    const std::pair<const char*, double> cases[] = {
        {"2024-02-29 23:05:09", datetime_from_fields(2024, 2, 29, 23, 5, 9)},
        {"2018-03-05 08:07:09\r\n", datetime_from_fields(2018, 3, 5, 8, 7, 9)},
        {"1900-01-01 00:00:00", datetime_from_fields(1900, 1, 1, 0, 0, 0)},
        {"2023-12-31 23:59:59", datetime_from_fields(2023, 12, 31, 23, 59, 59)},
        {"2018-02-31 10:00:00", refused},  // not 3 March
        {"2023-02-29 10:00:00", refused},  // a common year
        {"2100-02-29 10:00:00", refused},  // a century without a leap day
        {"2018-04-31 10:00:00", refused},
        {"2018-03-00 10:00:00", refused},
        {"2018-13-01 00:00:00", refused},
        {"2018-00-01 00:00:00", refused},
        {"2018-03-05 24:00:00", refused},
        {"2018-03-05 08:60:00", refused},
        {"2018-03-05 08:07:60", refused},  // no leap second
        {"1800-03-05 08:07:09", refused},
        {"2024/02/29 23:05:09", refused},
        {"2024-02-29T23:05:09", refused},
        {"2024-02-29 23:05:09 x", refused},
        {" 2024-02-29 23:05:09", refused},
        {"2024-02-29 23:05", refused},
        {"2024-02-29", refused},
        {"2024-02-29 ab:cd:ef", refused},
        {"+024-02-29 23:05:09", refused},
        {"", refused},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(date_convert_internet_time(text), expected) << text;
        EXPECT_EQ(time_parse_server_text(text), expected) << text;
    }
    // A value that is not a string is refused, even a number that spells a date or a list holding
    // a valid text.
    for (const json& bad : {json(nullptr), json(5), json(20240229), json::array({"2024-02-29 23:05:09"})})
        EXPECT_EQ(date_convert_internet_time(bad), noone) << bad;
    EXPECT_EQ(date_string_dd_mm_yy_hh_mm(date_convert_internet_time("2024-02-29 23:05:09")),
              "29.02.2024 (23:05)");
}

TEST_F(DatesTest, DaylightShiftAndHours) {
    // A sum that falls in the night is moved into the day: 19:30 plus 2 hours is 21:30, moved 12
    // hours to 09:30 on the 3rd, while 06:00 plus 1 hour is 07:00, moved 9 hours to 16:00. 20:59
    // is still left alone.
    const std::tuple<int, int, double, int, int, int> cases[] = {
        // now hour, minute, hours added -> day, hour, minute
        {19, 30, 2, 3, 9, 30}, {6, 0, 1, 2, 16, 0},    {10, 0, 14, 3, 9, 0},
        {12, 0, 11, 3, 11, 0}, {20, 59, 0, 2, 20, 59}, {8, 59, 0, 2, 17, 59},
    };
    for (const auto& [hour, minute, hours, day, out_hour, out_minute] : cases) {
        engine::clock_set_fixed(datetime_from_fields(2024, 3, 2, hour, minute, 0));
        const double t = date_inc_hour_daylight(hours);
        EXPECT_EQ(engine::datetime_day(t), day) << hour << ":" << minute << " + " << hours;
        EXPECT_EQ(engine::datetime_hour(t), out_hour) << hour << ":" << minute << " + " << hours;
        EXPECT_EQ(engine::datetime_minute(t), out_minute);
    }
    EXPECT_EQ(time_convert_hours_to_seconds(24), 86400);
}

}  // namespace
