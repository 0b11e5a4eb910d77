// Base64 (the standard alphabet with "=" padding) for the cloud snapshot and the save-data report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane::engine {

std::string base64_encode(std::string_view bytes);

// The decoded bytes, or std::nullopt for text that is not padded base64 of the standard alphabet
// (wrong length, a foreign character, padding anywhere but the end, non-zero bits after the end).
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace tolvane::engine
