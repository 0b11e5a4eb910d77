// The voices of the plot's calls: data/sounds/call_voices.json maps a call's name to its voice asset, so
// a name in the plot can reach no other sound.
#pragma once

#include <string>

namespace tolvane {

// The voice of a plot call. A call outside the registry, or whose voice has no sound, logs "ERROR!!!",
// "SOUND NOT EXISTS!" with the name and gives "" (the call rings silent).
std::string calls_voice_get(const std::string& call_name);

}  // namespace tolvane
