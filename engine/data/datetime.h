// Date-times as the game keeps them: real days since 30 December 1899 in the device's local reckoning,
// the fraction being the time of day. No time zone is ever applied.
//
// Fields are read after rounding to the millisecond, so a time built from whole fields reads back the
// same fields even where the real number falls a hair short of them.
#pragma once

namespace tolvane::engine {

inline constexpr double seconds_per_day = 86400.0;

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
long long datetime_days_from_civil(long long year, unsigned month, unsigned day);

// The date-time of the given fields. Out-of-range times of day carry over (hour 24 is the next day).
double datetime_from_fields(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
double datetime_add_seconds(double datetime, double seconds);
// Signed spans: positive when `to` is later than `from`.
double datetime_span_seconds(double from, double to);
double datetime_span_days(double from, double to);

int datetime_year(double datetime);
int datetime_month(double datetime);    // 1 to 12
int datetime_day(double datetime);      // 1 to 31
int datetime_hour(double datetime);     // 0 to 23
int datetime_minute(double datetime);   // 0 to 59
int datetime_second(double datetime);   // 0 to 59
int datetime_weekday(double datetime);  // 0 (Sunday) to 6 (Saturday)

// Now, from the device clock (engine/runtime/clock.h), so an injected clock is honoured.
double datetime_now();

}  // namespace tolvane::engine
