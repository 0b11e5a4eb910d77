/*
 * Works on JSON arrays as the game's lists, and takes a value that is not an array as an empty
 * list instead of letting the JSON library throw. The searches and the delete compare with the
 * library's own equality, under which the integer 2 equals 2.0. Apart from the helpers that take a
 * non-const reference, the functions leave their arguments alone.
 */
#include "core/lists.h"

#include <algorithm>

#include "core/log.h"
#include "engine/data/random.h"

namespace tolvane {
namespace {

long long size_of(const Value& array) {
    return array.is_array() ? static_cast<long long>(array.size()) : 0;
}

}  // namespace

Value ds_list_get_last_element(const Value& list) {
    return size_of(list) ? list.back() : undefined;
}

Value ds_list_get_random_element(const Value& list) {
    if (!size_of(list))
        return undefined;
    // The empty case has to return first: with no elements the upper bound here would be -1.
    return list[static_cast<size_t>(engine::random_int(0, size_of(list) - 1))];
}

Value ds_list_create_from_array(const Value& array) {
    return array.is_array() ? array : Value::array();
}

Value& ds_list_reverse(Value& list) {
    if (list.is_array())
        std::reverse(list.begin(), list.end());
    return list;
}

int ds_list_delete_by_value(Value& list, const Value& value) {
    if (!list.is_array())
        return -1;
    const auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end())
        return -1;
    const int index = static_cast<int>(it - list.begin());
    list.erase(it);
    return index;
}

Value array_create_from_list(const Value& list, bool maps_as_text) {
    Value out = Value::array();
    if (!list.is_array())
        return out;
    for (const auto& element : list) {
        if (maps_as_text && element.is_structured()) {
            // An indent of -1 gives compact text on one line. The replace handler puts a
            // replacement character where a string holds invalid UTF-8; the default handler would
            // throw.
            out.push_back(element.dump(-1, ' ', false, Value::error_handler_t::replace));
        } else {
            out.push_back(element);
        }
    }
    return out;
}

Value& array_append(Value& array, const Value& value) {
    // A value of another kind is replaced by a new array, so whatever it held is lost.
    if (!array.is_array())
        array = Value::array();
    array.push_back(value);
    return array;
}

Value array_get_value(const Value& array, int index) {
    if (index < 0 || index >= size_of(array)) {
        log_error("array index", index, "outside an array of", size_of(array));
        return undefined;
    }
    return array[static_cast<size_t>(index)];
}

Value array_join(const Value& first, const Value& second) {
    Value out = first.is_array() ? first : Value::array();
    if (second.is_array())
        out.insert(out.end(), second.begin(), second.end());
    return out;
}

int array_value_pos(const Value& array, const Value& value) {
    if (!array.is_array())
        return -1;
    const auto it = std::find(array.begin(), array.end(), value);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

Value array_slice(const Value& array, const Value& start, const Value& stop) {
    const long long size = size_of(array);
    // Bounds are cut to whole numbers, then clamped. With five elements, 1.9 and 99 become 1 and
    // 4, giving four elements. A start of 7 clamps to 5, one past the last index, so the loop
    // never runs and the result is empty.
    const long long first =
        start.is_number() ? std::clamp(static_cast<long long>(start.get<double>()), 0LL, size) : 0;
    const long long last =
        stop.is_number() ? std::clamp(static_cast<long long>(stop.get<double>()), 0LL, size - 1) : size - 1;
    Value out = Value::array();
    for (long long i = first; i <= last; ++i)
        out.push_back(array[static_cast<size_t>(i)]);
    return out;
}

}  // namespace tolvane
