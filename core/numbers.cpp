/*
 * Small helpers for numbers, angles, colours and text, with a size text derived from a file name,
 * a random identifier and a map lookup. Only uuid_generate reads the clock and the random
 * generator; the others work from their arguments alone.
 */
#include "core/numbers.h"

#include <cmath>
#include <cstdio>

#include "engine/data/datetime.h"
#include "engine/data/random.h"
#include "engine/runtime/clock.h"

namespace tolvane {

bool is_near(double a, double b) {
    return real_abs_diff(a, b) < 3;
}

double real_abs_diff(double a, double b) {
    // Compares magnitudes, so the sign is lost: -5 and 5 differ by 0, and is_near accepts them.
    return std::fabs(std::fabs(a) - std::fabs(b));
}

bool in_range(double value, double low, double high) {
    return low <= value && value <= high;
}

double real_set_in_range(double value, double old_low, double old_high, double new_low, double new_high) {
    // An empty old range would divide by zero. Values outside the range are not clamped: mapping
    // 10..20 to 0..100 takes 15 to 50 and 25 to 150.
    if (old_high == old_low)
        return new_low;
    return (value - old_low) * (new_high - new_low) / (old_high - old_low) + new_low;
}

double lerp(double from, double to, double amount) {
    return from + (to - from) * amount;
}

double angle_rotate(double target, double current, double step) {
    auto positive_mod = [](double x) {
        const double m = std::fmod(x, 360.0);
        return m < 0 ? m + 360.0 : m;
    };
    // Brings the turn into -180 up to 180, so the shorter way is taken. From 350 to 10 the
    // difference is -340, which becomes 20; a step of 5 then returns 5. An exact half turn comes
    // out as -180 and goes the negative way.
    const double d = positive_mod(positive_mod(target - current) + 540.0) - 180.0;
    const double size = std::min(std::fabs(d), step);
    return d < 0 ? -size : (d > 0 ? size : 0.0);
}

std::int32_t color_hex(std::int64_t rgb) {
    // Swaps the first and third bytes: 0xFF8000 becomes 0x0080FF. Bits above the lower 24 are
    // dropped, and a second call restores the order.
    const auto v = static_cast<std::uint32_t>(rgb) & 0xFFFFFF;
    return static_cast<std::int32_t>((v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF));
}

std::string dec_to_hex(std::int64_t value) {
    if (value <= 0)
        return "0";
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (auto v = static_cast<std::uint64_t>(value); v; v >>= 4)
        out.insert(out.begin(), digits[v & 15]);
    return out;
}

double text_get_scale(int style) {
    // The bits are tested in this order, so the first one set wins: 96 has both 32 and 64 and
    // gives 0.85.
    if (style & 32)
        return 0.85;
    if (style & 64)
        return 1;
    if (style & 128)
        return 1.35;
    return 1;
}

std::string file_get_random_size(std::string_view file_name) {
    // len counts characters; the terms read the first len bytes of the UTF-8 text.
    size_t len = 0;
    for (unsigned char c : file_name)
        if ((c & 0xC0) != 0x80)
            ++len;
    if (len == 0)
        return "0 MB";
    double sum = 0;
    // The division by 5 is a whole-number one. For the name "a", 97 / 5 is 19, exp(19) is about
    // 178 million, q is 17, and the text is "0.51 MB".
    for (size_t i = 0; i < len; ++i)
        sum += std::exp(static_cast<unsigned char>(file_name[i]) / 5);
    const double q = std::trunc(std::trunc(sum / static_cast<double>(len)) / 10000000.0);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", q / 33.3);
    std::string size = text;
    if (size.ends_with(".00"))
        size.resize(size.size() - 3);
    return size + " MB";
}

std::string uuid_generate() {
    static const double started = engine::clock_monotonic_seconds();
    const double millis = (engine::clock_monotonic_seconds() - started) * 1000.0;
    const double since_2016 = std::round(engine::datetime_span_seconds(
        engine::datetime_from_fields(2016, 1, 1, 0, 0, 1), engine::clock_device_datetime()));
    const double d = millis + 10000.0 * since_2016;
    std::string digits;
    for (int i = 0; i < 32; ++i) {
        double r = std::fmod(std::floor(d + 16.0 * engine::random_real()), 16.0);
        // fmod keeps the sign of its first argument, so a negative sum is moved back into 0 to 15.
        // Each value then gives exactly one hex digit, which the cuts at the end rely on.
        if (r < 0)
            r += 16.0;
        auto digit = static_cast<std::int64_t>(r);
        // Digits 16 and 12 carry the variant and version of a version 4 UUID. The mask leaves 8,
        // 9, A or B: 13 becomes 9.
        if (i == 16)
            digit = (digit & 3) | 8;
        if (i == 12)
            digit = 4;
        digits += dec_to_hex(digit);
    }
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" +
           digits.substr(16, 4) + "-" + digits.substr(20);
}

Value ds_map_try_find(const Value& map, std::string_view key, std::string_view fallback) {
    if (map.is_object()) {
        const auto it = map.find(std::string(key));
        if (it != map.end())
            return *it;
    }
    // The fallback comes back as text without its percent signs, so "%name%" gives "name"; a value
    // that is found keeps its own type.
    std::string text;
    for (char c : fallback)
        if (c != '%')
            text += c;
    return text;
}

}  // namespace tolvane
