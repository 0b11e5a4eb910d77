/*
 * Turns loosely typed save values into checked C++ values. Each conversion takes the value, its
 * place and a default; the place serves the error line and, for rows, the member lookup. The row
 * and key readers first fetch the value, or undefined, then hand it to the same conversions.
 */
#include "core/save_read.h"

#include <cmath>

#include "core/log.h"

namespace tolvane {
namespace {

std::string place_text(SavePlace place) {
    std::string text(place.file);
    text += ": ";
    if (!place.parent.empty()) {
        text += place.parent;
        text += '.';
    }
    text += place.key;
    return text;
}

void report_wrong_type(const Value& value, SavePlace place, std::string_view wanted) {
    log_error("save value of the wrong type, default used", place_text(place), "holds",
              std::string(value.type_name()), "instead of", std::string(wanted));
}

// The type test comes first because get<double> throws on a text.
bool is_finite_number(const Value& value) {
    return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

// The views borrow the key's texts, so the place must not outlive them.
SavePlace save_key_place(const SaveKey& key) {
    return {key.file, key.parent, key.key};
}

// Nothing is coerced: a stored 1 is not true, it gives the default with an error line.
template <>
bool save_value_as<bool>(const Value& value, SavePlace place, const bool& fallback) {
    if (value.is_boolean())
        return value.get<bool>();
    if (!value.is_null())
        report_wrong_type(value, place, "a boolean");
    return fallback;
}

template <>
double save_value_as<double>(const Value& value, SavePlace place, const double& fallback) {
    if (is_finite_number(value))
        return value.get<double>();
    if (!value.is_null())
        report_wrong_type(value, place, "a finite number");
    return fallback;
}

template <>
std::string save_value_as<std::string>(const Value& value, SavePlace place, const std::string& fallback) {
    if (value.is_string())
        return value.get<std::string>();
    if (!value.is_null())
        report_wrong_type(value, place, "a text");
    return fallback;
}

// With a range of 0 to 3, 3.9 truncates to 3 and passes silently, while 4.2 becomes 4 and is
// logged and kept as 3. The fallback is returned as it is, even outside the range.
int save_value_as_int(const Value& value, SavePlace place, int fallback, SaveIntRange range) {
    if (!is_finite_number(value)) {
        if (!value.is_null())
            report_wrong_type(value, place, "a finite number");
        return fallback;
    }
    // Compared as reals, so that no value outside int is ever cast.
    const double number = std::trunc(value.get<double>());
    if (number < range.low || number > range.high) {
        const int clamped = number < range.low ? range.low : range.high;
        log_error("save number out of range, clamped", place_text(place), "holds", value_to_text(value),
                  "kept as", std::to_string(clamped));
        return clamped;
    }
    return static_cast<int>(number);
}

// The result refers into the row or to the shared undefined, so the row must outlive it.
const Value& save_row_member(const Value& row, SavePlace place) {
    if (row.is_object()) {
        const auto it = row.find(place.key);
        return it == row.end() ? undefined : *it;
    }
    if (!row.is_null())
        log_error("save row of the wrong type, skipped", place_text(place), "in a row holding",
                  std::string(row.type_name()));
    // Undefined keeps the conversion that follows quiet, so one bad read logs one line, not two.
    return undefined;
}

int save_row_read_int(const Value& row, SavePlace place, int fallback, SaveIntRange range) {
    return save_value_as_int(save_row_member(row, place), place, fallback, range);
}

int save_read_int(const SaveKey& key, int fallback, SaveIntRange range) {
    return save_value_as_int(save_key_get(key, undefined), save_key_place(key), fallback, range);
}

}  // namespace tolvane
