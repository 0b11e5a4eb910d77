// The engine's assertion with a message, live in every build (it does not go through NDEBUG).
//
// It is for programmer bugs only: asking for a service that must exist when none does, a broken
// invariant. The game's `game_assert` ends the program through the same function, so both read the
// same way in a log and in a death test.
#pragma once

#include <string_view>

namespace tolvane::engine {

// Writes "Assertion error! " and the message on stderr and aborts.
[[noreturn]] void assert_fail(std::string_view message);

inline void assert_that(bool condition, std::string_view message) {
    if (!condition)
        assert_fail(message);
}

}  // namespace tolvane::engine
