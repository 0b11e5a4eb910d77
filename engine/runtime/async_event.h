// An answer from a platform service (HTTP, text prompt, video player, adverts, ...), delivered to an
// instance's async event by the runtime.
//
// Kept apart from instance.h so that only the code that makes or reads answers compiles the JSON
// library; everything else sees the forward declaration there.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tolvane::engine {

// `kind` names the service ("http", "dialog", "video", ...); `data` is the answer map with text keys.
struct AsyncEvent {
    std::string kind;
    nlohmann::json data;
};

}  // namespace tolvane::engine
