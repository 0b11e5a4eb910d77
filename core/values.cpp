/*
 * Gives a dynamic value its display or key text, sending each JSON type to its own conversion and
 * real numbers through number_to_text.
 */
#include "core/values.h"

#include <charconv>
#include <cmath>

namespace tolvane {

std::string number_to_text(double number) {
    // Whole numbers print as integers, 30.0 as "30". The 1e15 bound keeps the cast well inside
    // long long; 1e20 goes on to to_chars and gives "1e+20".
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<long long>(number));
    }
    char buffer[64];
    // The shortest form of a double fits easily in 64 bytes, so the error code is not read.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

std::string value_to_text(const Value& value) {
    switch (value.type()) {
        case Value::value_t::string:
            return value.get_ref<const std::string&>();
        case Value::value_t::number_integer:
            return std::to_string(value.get<long long>());
        case Value::value_t::number_unsigned:
            return std::to_string(value.get<unsigned long long>());
        case Value::value_t::number_float:
            return number_to_text(value.get<double>());
        case Value::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Value::value_t::null:
            return "undefined";
        default:
            return value.dump();
    }
}

}  // namespace tolvane
