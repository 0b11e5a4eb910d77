// The dynamic values that the game passes around: save-file values, action values, script arguments.
//
// They are JSON values. `undefined` is JSON null: what a read gives back for a stored null, and what a
// write of undefined stores. Numbers are reals wherever the game does arithmetic on them; the text of
// a value is what the game shows or uses as a key (whole numbers without a fraction).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/values_fwd.h"
#include "engine/runtime/instance.h"

namespace tolvane {

inline const Value undefined = nullptr;

// "No instance", "not set" and "no timer".
using engine::noone;

inline bool is_undefined(const Value& value) {
    return value.is_null();
}

// The value as the game writes it into texts: text as it is, whole numbers without a fraction, other
// numbers in their shortest exact form, "true"/"false", "undefined" for null, JSON for arrays and maps.
std::string value_to_text(const Value& value);

// A real number's text in the shortest form that reads back exactly ("30", "2.5", "1e+20").
std::string number_to_text(double number);

}  // namespace tolvane
