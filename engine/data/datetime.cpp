#include "engine/data/datetime.h"

#include <cmath>

#include "engine/runtime/clock.h"

namespace tolvane::engine {
namespace {

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr long long epoch_offset_days = 25569;

struct Civil {
    long long year;
    unsigned month;
    unsigned day;
};

Civil civil_from_days(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

long long floor_div(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// About ten million days either side of 1899-12-30: far past any date a calendar field is asked of, and
// far below where the milliseconds would overflow.
constexpr double datetime_field_limit_days = 1e7;

// Milliseconds since 1899-12-30 00:00. A date-time out of that range (or not a number, as a damaged save
// can give) counts as the range's end, so its fields are far off but defined.
long long total_millis(double datetime) {
    if (!(datetime > -datetime_field_limit_days))
        datetime = -datetime_field_limit_days;
    if (datetime > datetime_field_limit_days)
        datetime = datetime_field_limit_days;
    return std::llround(datetime * seconds_per_day * 1000.0);
}

long long whole_days(double datetime) {
    return floor_div(total_millis(datetime), 86400000LL);
}
long long millis_of_day(double datetime) {
    return total_millis(datetime) - whole_days(datetime) * 86400000LL;
}

Civil civil_of(double datetime) {
    return civil_from_days(whole_days(datetime) - epoch_offset_days);
}

}  // namespace

long long datetime_days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

double datetime_from_fields(int year, int month, int day, int hour, int minute, double second) {
    // Normalise the month first so that month 13 or 0 carries into the year.
    long long y = year;
    long long m0 = static_cast<long long>(month) - 1;
    y += floor_div(m0, 12);
    m0 -= floor_div(m0, 12) * 12;
    const long long days = datetime_days_from_civil(y, static_cast<unsigned>(m0 + 1), 1) +
                           (static_cast<long long>(day) - 1) + epoch_offset_days;
    const double seconds = hour * 3600.0 + minute * 60.0 + second;
    return static_cast<double>(days) + seconds / seconds_per_day;
}

double datetime_add_seconds(double datetime, double seconds) {
    return datetime + seconds / seconds_per_day;
}

double datetime_span_seconds(double from, double to) {
    return (to - from) * seconds_per_day;
}

double datetime_span_days(double from, double to) {
    return to - from;
}

int datetime_year(double datetime) {
    return static_cast<int>(civil_of(datetime).year);
}
int datetime_month(double datetime) {
    return static_cast<int>(civil_of(datetime).month);
}
int datetime_day(double datetime) {
    return static_cast<int>(civil_of(datetime).day);
}
int datetime_hour(double datetime) {
    return static_cast<int>(millis_of_day(datetime) / 3600000);
}
int datetime_minute(double datetime) {
    return static_cast<int>(millis_of_day(datetime) / 60000 % 60);
}
int datetime_second(double datetime) {
    return static_cast<int>(millis_of_day(datetime) / 1000 % 60);
}

int datetime_weekday(double datetime) {
    // Day 0, 1899-12-30, was a Saturday.
    const long long w = (whole_days(datetime) + 6) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

double datetime_now() {
    return clock_device_datetime();
}

}  // namespace tolvane::engine
