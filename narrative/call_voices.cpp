/*
 * Finds a call's voice by reading and parsing the JSON table anew at each request, so nothing is
 * kept between calls.
 */
#include "narrative/call_voices.h"

#include <optional>

#include "core/log.h"
#include "core/values.h"
#include "engine/audio/audio.h"
#include "engine/data/files.h"

namespace tolvane {

std::string calls_voice_get(const std::string& call_name) {
    const std::optional<std::string> text =
        engine::files_read_text(engine::FileArea::data, "sounds/call_voices.json");
    // Parsing runs without exceptions: a missing or malformed file gives a value that is no object
    // and ends in the logged error.
    const Value voices = text ? Value::parse(*text, nullptr, false) : Value();
    const Value* voice = voices.is_object() && voices.contains(call_name) ? &voices[call_name] : nullptr;
    if (voice && voice->is_string() && engine::audio().sound_exists(voice->get<std::string>()))
        return voice->get<std::string>();
    log_error("ERROR!!!", "SOUND NOT EXISTS!", call_name);
    return "";
}

}  // namespace tolvane
