// Date-time texts and small date arithmetic: chat times, time stamps, timers and level files, the span
// between two date-times as hours, minutes and seconds, the parse of the time server's answer and the
// shift of a future time into the day.
//
// Date-times are days since 30 December 1899 in local reckoning (engine/data/datetime.h); -4 is none.
// A span value is a date-time on 1 December 2018 whose hour, minute and second are the span's.
#pragma once

#include <string>
#include <string_view>

#include "core/values.h"
#include "core/world.h"

namespace tolvane {

// The text a lookup gives when it has nothing to show.
inline constexpr const char* missing_text = "~$#ERROR#$~";

std::string date_string_hh_mm(const Value& datetime);     // "08:07"; the missing text for undefined or -4
std::string date_string_hh_mm_ss(double datetime);        // "00:19:59"
std::string date_string_mm_ss(double datetime);           // "19:59", hours dropped
std::string date_string_dd_mm_yy_hh_mm(double datetime);  // "05.03.2018 (08:07)"

// Below a day from the device's now: "hh:mm"; below 7 days: the weekday's name; else "dd.mm.yyyy".
std::string date_string_by_span(double datetime);

// What the date texts ask of the localisation: the interface string of a key written between percent
// signs. The inert default shows the key itself.
class DatesWorld {
  public:
    virtual ~DatesWorld() = default;
    virtual std::string interface_string(std::string_view key) { return std::string(key); }
};
inline DatesWorld& dates_world() {
    return WorldSlot<DatesWorld>::get();
}

// The weekday's name in the current language.
std::string date_get_week_name(double datetime);
// The month's interface key, "%january%" to "%december%", not yet looked up.
std::string date_get_month_name(double datetime);

// The distance between the two, rounded to whole seconds, as a span value; -4 when either is -4.
double date_calc_span(double a, double b);

// The time server's "yyyy-mm-dd hh:mm:ss" as a date-time (no time zone applied), read strictly: every
// field digits, the separators in place, the year from 1900, a day that exists in its month and a time
// of day within 23:59:59; trailing line breaks and spaces are tolerated. noone (-4) for anything else.
double date_parse_internet_time(std::string_view text);
// The same for a value, with a debug log line of its text; noone for undefined and for any value that
// is not such a text.
double date_convert_internet_time(const Value& text);

// The device's now plus the hours, moved into 09:00 to 20:59 (after 20:59 by 12 hours, before 09:00 by 9).
double date_inc_hour_daylight(double hours);

double time_convert_hours_to_seconds(double hours);

// Has no body: the texts of time left are built by the callers from date_calc_span.
void time_build_timer_string();

}  // namespace tolvane
