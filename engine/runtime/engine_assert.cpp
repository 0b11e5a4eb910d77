/*
 * Reports a failed assertion on stderr, flushes it so the text is out before the abort, and
 * aborts.
 */
#include "engine/runtime/engine_assert.h"

#include <cstdio>
#include <cstdlib>

namespace tolvane::engine {

void assert_fail(std::string_view message) {
    std::fprintf(stderr, "Assertion error! %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace tolvane::engine
