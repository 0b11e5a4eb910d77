// Typed reads of save data: every reader of a save value goes through these, so that a save that parses
// and still holds a value of the wrong type (text where a number belongs, 1e300 for a count) gives the
// key's default and an error line naming the file and key, never an exception or an undefined cast.
//
// A missing key and a stored null (undefined) give the default quietly: both are ordinary states of a
// save. A value of another type gives the default with an error line. Numbers that become integers go
// through one checked conversion: truncated toward zero, clamped to the key's range with an error line
// when they had to be; NaN and infinity give the default.
#pragma once

#include <string>
#include <string_view>

#include "core/save_files.h"
#include "core/values.h"

namespace tolvane {

// Where a value was read, for the error line: the save file, the key, and the key holding it ("plot"
// for a key of a row of the "plot" array, "levels_lock" for a nested key; "" for a top-level key).
struct SavePlace {
    std::string_view file;
    std::string_view parent;
    std::string_view key;
};

// The inclusive range an integer key may take.
struct SaveIntRange {
    int low;
    int high;
};

SavePlace save_key_place(const SaveKey& key);

// The value as T (bool, double or std::string), or the default. A double is finite: NaN and infinity
// are of the wrong kind for every reader of a number.
template <class T>
T save_value_as(const Value& value, SavePlace place, const T& fallback);

template <>
bool save_value_as<bool>(const Value& value, SavePlace place, const bool& fallback);
template <>
double save_value_as<double>(const Value& value, SavePlace place, const double& fallback);
template <>
std::string save_value_as<std::string>(const Value& value, SavePlace place, const std::string& fallback);

// The checked conversion of a save number to an integer of the range.
int save_value_as_int(const Value& value, SavePlace place, int fallback, SaveIntRange range);

// The member `place.key` of a row of a save array, or undefined: quietly when the row lacks it, with an
// error line when the row is not an object.
const Value& save_row_member(const Value& row, SavePlace place);

// A member of a row of a save array, as T or as an integer of the range.
template <class T>
T save_row_read(const Value& row, SavePlace place, const T& fallback) {
    return save_value_as<T>(save_row_member(row, place), place, fallback);
}
int save_row_read_int(const Value& row, SavePlace place, int fallback, SaveIntRange range);

// A key of the catalogue, read through the file store, as T or as an integer of the range.
template <class T>
T save_read(const SaveKey& key, const T& fallback) {
    return save_value_as<T>(save_key_get(key, undefined), save_key_place(key), fallback);
}
int save_read_int(const SaveKey& key, int fallback, SaveIntRange range);

}  // namespace tolvane
