/*
 * Formats date-times by their fields, turns distances between them into span values, and reads the
 * server's text back into a date-time. A span is packed as a date-time so that the same hour,
 * minute and second formatters can print it. Two functions also read the device's own clock, not
 * the corrected one.
 */
#include "core/dates.h"

#include <cmath>

#include "core/log.h"
#include "core/strings.h"
#include "engine/data/datetime.h"

namespace tolvane {
namespace {

using namespace engine;

std::string two(int value) {
    return string_add_zero(value, 2);
}

bool is_none(double datetime) {
    return datetime == noone;
}

// Fields read as numbers; false when one is not all digits.
bool read_number(std::string_view text, size_t from, size_t count, int& out) {
    // Tested before reading, so a field running past the end fails instead of reading outside the
    // text. Signs and spaces fail as well, being no digits.
    if (from + count > text.size())
        return false;
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string date_string_hh_mm(const Value& datetime) {
    if (!datetime.is_number() || is_none(datetime.get<double>()))
        return missing_text;
    const double t = datetime.get<double>();
    return two(datetime_hour(t)) + ":" + two(datetime_minute(t));
}

std::string date_string_hh_mm_ss(double t) {
    return two(datetime_hour(t)) + ":" + two(datetime_minute(t)) + ":" + two(datetime_second(t));
}

std::string date_string_mm_ss(double t) {
    return two(datetime_minute(t)) + ":" + two(datetime_second(t));
}

std::string date_string_dd_mm_yy_hh_mm(double t) {
    return two(datetime_day(t)) + "." + two(datetime_month(t)) + "." + std::to_string(datetime_year(t)) +
           " (" + two(datetime_hour(t)) + ":" + two(datetime_minute(t)) + ")";
}

std::string date_string_by_span(double t) {
    // The distance is in elapsed days and ignores direction, not calendar days: a stamp of 23:00
    // yesterday seen at 08:00 is 9 hours away and still shows "23:00".
    const double days = std::fabs(datetime_span_days(t, datetime_now()));
    if (days < 1)
        return two(datetime_hour(t)) + ":" + two(datetime_minute(t));
    if (days < 7)
        return date_get_week_name(t);
    return two(datetime_day(t)) + "." + two(datetime_month(t)) + "." + std::to_string(datetime_year(t));
}

std::string date_get_week_name(double t) {
    static constexpr const char* keys[] = {"%sunday%",   "%monday%", "%tuesday%", "%wednesday%",
                                           "%thursday%", "%friday%", "%saturday%"};
    std::string names[7];
    for (int i = 0; i < 7; ++i)
        names[i] = dates_world().interface_string(keys[i]);
    // The weekday number indexes the names directly, so the keys must start at Sunday.
    return names[datetime_weekday(t)];
}

std::string date_get_month_name(double t) {
    static constexpr const char* keys[] = {"%january%",   "%february%", "%march%",    "%april%",
                                           "%may%",       "%june%",     "%july%",     "%august%",
                                           "%september%", "%october%",  "%november%", "%december%"};
    return keys[datetime_month(t) - 1];
}

// Which argument is later does not matter. A distance of 3725 s splits into 1 h, 2 min and 5 s,
// giving 01:02:05 on the fixed day.
double date_calc_span(double a, double b) {
    if (is_none(a) || is_none(b))
        return noone;
    const long long d = std::llround(std::fabs(datetime_span_seconds(a, b)));
    const long long hours = d / 3600;
    const long long minutes = (d - 3600 * hours) / 60;
    const long long seconds = d - 3600 * hours - 60 * minutes;
    return datetime_from_fields(2018, 12, 1, static_cast<int>(hours), static_cast<int>(minutes),
                                static_cast<double>(seconds));
}

double date_parse_internet_time(std::string_view text) {
    // "yyyy-mm-dd hh:mm:ss", 19 characters; trailing line breaks and spaces are tolerated.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    // The length is compared first, which makes the separator positions valid to index. Leading
    // spaces are not stripped, so they fail here.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return noone;
    int year, month, day, hour, minute, second;
    if (!read_number(text, 0, 4, year) || !read_number(text, 5, 2, month) || !read_number(text, 8, 2, day) ||
        !read_number(text, 11, 2, hour) || !read_number(text, 14, 2, minute) ||
        !read_number(text, 17, 2, second))
        return noone;
    if (year < 1900 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return noone;
    // The range test above sets no upper limit for the day; the carry reveals it. 31 April becomes
    // 1 May, and 1 differs from 31.
    const double datetime = datetime_from_fields(year, month, day, hour, minute, second);
    if (datetime_day(datetime) != day)
        return noone;  // 31 April, 29 February of a common year and the like carry into the next month
    return datetime;
}

double date_convert_internet_time(const Value& value) {
    if (value.is_null())
        return noone;
    const std::string text = value_to_text(value);
    log("Control time", text);
    return date_parse_internet_time(text);
}

// Minutes and seconds are kept while the hour moves. A result of 22:15 becomes 10:15 the next day,
// and 00:30 becomes 09:30 the same day; hours 9 to 20 stay as they are.
double date_inc_hour_daylight(double hours) {
    double t = datetime_add_seconds(datetime_now(), hours * 3600);
    const int hour = datetime_hour(t);
    if (hour > 20) {
        t = datetime_add_seconds(t, 12 * 3600);
    } else if (hour < 9) {
        t = datetime_add_seconds(t, 9 * 3600);
    }
    return t;
}

double time_convert_hours_to_seconds(double hours) {
    return hours * 60 * 60;
}

void time_build_timer_string() {}

}  // namespace tolvane
