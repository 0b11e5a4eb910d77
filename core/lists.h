// List and array helpers. The game's lists and arrays are both JSON arrays here: a list is the one a
// caller keeps and changes in place, an array the copy a helper hands back. Every helper that returns an
// array returns a new one, except `array_append` and `ds_list_reverse`, which change and return theirs.
// Missing elements read as undefined; indexes that are not found are -1.
#pragma once

#include "core/values.h"

namespace tolvane {

Value ds_list_get_last_element(const Value& list);    // undefined when empty
Value ds_list_get_random_element(const Value& list);  // undefined when empty
Value ds_list_create_from_array(const Value& array);
Value& ds_list_reverse(Value& list);
// Removes the first element equal to the value and gives its index, or -1.
int ds_list_delete_by_value(Value& list, const Value& value);

// A copy of the list; with maps_as_text each object (and array) element becomes its JSON text, so the
// result shares nothing with the list.
Value array_create_from_list(const Value& list, bool maps_as_text = false);
Value& array_append(Value& array, const Value& value);
// The element at the index; undefined (with an error line) for an index outside the array.
Value array_get_value(const Value& array, int index);
Value array_join(const Value& first, const Value& second);
int array_value_pos(const Value& array, const Value& value);
// Elements from start to stop, both included; undefined bounds mean the ends; bounds are clamped.
Value array_slice(const Value& array, const Value& start, const Value& stop);

}  // namespace tolvane
