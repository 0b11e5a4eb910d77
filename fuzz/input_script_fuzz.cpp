// The headless runner's input script from any text. A script either parses into events in frame order
// or gives one error naming its line and no events.
#include <string>

#include "engine/input/input_script.h"
#include "fuzz/fuzz_support.h"

using tolvane::engine::InputScript;
using tolvane::engine::ScriptEvent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScript::Parsed parsed = InputScript::parse({reinterpret_cast<const char*>(data), size});
    const auto& events = parsed.script.events();
    if (!parsed.ok()) {
        FUZZ_CHECK(parsed.error.starts_with("input script line "));
        FUZZ_CHECK(events.empty());
        return 0;
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        FUZZ_CHECK(events[i].frame >= 0);
        FUZZ_CHECK(events[i].line >= 1);
        if (i > 0)
            FUZZ_CHECK(events[i - 1].frame <= events[i].frame);
    }
    return 0;
}
