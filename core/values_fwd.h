// The name of the game's dynamic value, without the JSON library: for headers that only declare
// functions taking or giving values. Code that makes, reads or compares values includes core/values.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tolvane {

using Value = nlohmann::json;

}  // namespace tolvane
