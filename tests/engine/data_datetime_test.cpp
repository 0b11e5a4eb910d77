/*
 * Checks the conversion between calendar fields and a date held as a double, which counts days
 * from 1899-12-30 and keeps the time of day in its fraction. Most checks build a date from fields,
 * then read the fields back or compare spans. The clock source is shared state, so the test that
 * fixes it also puts the system clock back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/data/datetime.h"
#include "engine/runtime/clock.h"

using namespace tolvane::engine;

namespace {

struct KnownDate {
    int year, month, day, hour, minute, second;
    double datetime;
    // Counts from Sunday as 0 to Saturday as 6: 1899-12-31, a Sunday, gives 0.
    int weekday;
};

TEST(DataDatetime, KnownDatesAndTheirFields) {
    // The last row lies before day zero: 18:00 on the 29th is day -1 plus 0.75, so -0.25. Its
    // fields come out right only if the day is rounded down, not towards zero.
    const KnownDate cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0, 6},
        {1899, 12, 31, 0, 0, 0, 1.0, 0},
        {1900, 1, 1, 0, 0, 0, 2.0, 1},
        {2000, 1, 1, 0, 0, 0, 36526.0, 6},
        {2000, 2, 29, 12, 0, 0, 36585.5, 2},
        {2018, 12, 1, 0, 19, 59, 43435.0 + 1199.0 / 86400.0, 6},
        {2023, 7, 22, 11, 35, 31, 45129.482997685, 6},
        {1899, 12, 29, 18, 0, 0, -0.25, 5},
    };
    for (const auto& c : cases) {
        const double t = datetime_from_fields(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // 1e-6 of a day is about 0.09 seconds, well under the one-second step of the fields.
        EXPECT_NEAR(t, c.datetime, 1e-6) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(datetime_year(t), c.year);
        EXPECT_EQ(datetime_month(t), c.month);
        EXPECT_EQ(datetime_day(t), c.day);
        EXPECT_EQ(datetime_hour(t), c.hour);
        EXPECT_EQ(datetime_minute(t), c.minute);
        EXPECT_EQ(datetime_second(t), c.second);
        EXPECT_EQ(datetime_weekday(t), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DataDatetime, FieldsReadBackDespiteRounding) {
    // 08:07 is not exactly representable; it must not read as 08:06:59.
    const double t = datetime_from_fields(2018, 3, 5, 8, 7, 0);
    EXPECT_EQ(datetime_hour(t), 8);
    EXPECT_EQ(datetime_minute(t), 7);
    EXPECT_EQ(datetime_second(t), 0);
}

TEST(DataDatetime, SpansAndAdditionsCrossMonthEndsAndMidnight) {
    const double jan31 = datetime_from_fields(2024, 1, 31, 22, 0, 0);
    const double feb1 = datetime_from_fields(2024, 2, 1, 2, 30, 0);
    EXPECT_NEAR(datetime_span_seconds(jan31, feb1), 4.5 * 3600, 1e-3);
    EXPECT_NEAR(datetime_span_seconds(feb1, jan31), -4.5 * 3600, 1e-3);
    // 2024 has a 29 February between the two dates and 2023 has not, hence 2 days against 1.
    EXPECT_NEAR(datetime_span_days(datetime_from_fields(2024, 2, 28), datetime_from_fields(2024, 3, 1)), 2.0,
                1e-9);
    EXPECT_NEAR(datetime_span_days(datetime_from_fields(2023, 2, 28), datetime_from_fields(2023, 3, 1)), 1.0,
                1e-9);

    const double late = datetime_from_fields(2023, 12, 31, 23, 59, 30);
    // 30 seconds reach midnight and 15 remain, so every field from the year down to the second
    // changes.
    const double next = datetime_add_seconds(late, 45);
    EXPECT_EQ(datetime_year(next), 2024);
    EXPECT_EQ(datetime_month(next), 1);
    EXPECT_EQ(datetime_day(next), 1);
    EXPECT_EQ(datetime_hour(next), 0);
    EXPECT_EQ(datetime_minute(next), 0);
    EXPECT_EQ(datetime_second(next), 15);
}

TEST(DataDatetime, OutOfRangeFieldsCarryOver) {
    EXPECT_NEAR(datetime_from_fields(2023, 13, 1), datetime_from_fields(2024, 1, 1), 1e-9);
    EXPECT_NEAR(datetime_from_fields(2024, 1, 32), datetime_from_fields(2024, 2, 1), 1e-9);
    EXPECT_NEAR(datetime_from_fields(2024, 1, 1, 24), datetime_from_fields(2024, 1, 2), 1e-9);
    // The lowest day a parsed field can hold carries back without overflowing.
    EXPECT_NEAR(datetime_from_fields(2024, 1, INT_MIN) - datetime_from_fields(2024, 1, 1),
                double(INT_MIN) - 1, 1e-6);
}

// A damaged save can hold any number as a date: its fields are far off but never overflow.
TEST(DataDatetime, FieldsOfHugeOrNonFiniteDatesAreDefined) {
    // Converting a NaN or a double beyond the integer's range to an integer is undefined in C++,
    // so a bare cast of these dates will not do.
    for (const double date : {1e300, -1e300, 1e18, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::nan("")}) {
        SCOPED_TRACE(date);
        const int month = datetime_month(date);
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);
        EXPECT_GE(datetime_hour(date), 0);
        EXPECT_LE(datetime_second(date), 59);
    }
    EXPECT_LT(datetime_year(-1e300), 0);
    EXPECT_GT(datetime_year(1e300), 9999);
}

TEST(DataDatetime, NowFollowsTheDeviceClock) {
    // A quarter of a day is 06:00, and 0.25 has an exact binary form, so the equality check needs
    // no tolerance.
    clock_set_fixed(36526.25);
    EXPECT_EQ(datetime_now(), 36526.25);
    EXPECT_EQ(datetime_hour(datetime_now()), 6);
    clock_use_system();
    EXPECT_GT(datetime_now(), datetime_from_fields(2020, 1, 1));
}

}  // namespace
