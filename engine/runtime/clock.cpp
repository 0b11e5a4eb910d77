/*
 * Serves the device date-time from either the system clock or a stored value, chosen by one flag
 * that the setters switch. The monotonic reading ignores that flag and keeps running under a fixed
 * clock.
 */
#include "engine/runtime/clock.h"

#include <chrono>
#include <ctime>

#include "engine/data/datetime.h"

namespace tolvane::engine {
namespace {

bool g_fixed = false;
double g_fixed_datetime = 0;

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr double epoch_offset_days = 25569.0;

double system_local_datetime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    // localtime_r takes whole seconds only; the microseconds left over are added back to the time
    // of day below.
    const std::time_t secs = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&secs, &local);
    const long long days = datetime_days_from_civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const double seconds_of_day = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                                  static_cast<double>(micros % 1000000) / 1e6;
    // For 06:00 local time on 2 January 1970 this is 1 + 25569 + 0.25 = 25570.25.
    return static_cast<double>(days) + epoch_offset_days + seconds_of_day / 86400.0;
}

}  // namespace

double clock_device_datetime() {
    return g_fixed ? g_fixed_datetime : system_local_datetime();
}

void clock_set_fixed(double datetime) {
    g_fixed = true;
    g_fixed_datetime = datetime;
}

void clock_advance_seconds(double seconds) {
    // Without a fixed clock this does nothing, so callers need not check first.
    if (g_fixed)
        g_fixed_datetime += seconds / 86400.0;
}

void clock_use_system() {
    g_fixed = false;
}

bool clock_is_fixed() {
    return g_fixed;
}

double clock_monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tolvane::engine
