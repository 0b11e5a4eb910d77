// What the game asks of the device it runs on: its language and its operating system.
//
// The desktop build is a phone simulator, so both answers can be chosen from the environment:
// TOLVANE_LANGUAGE sets the language code (tests and the headless runner use "ru", "es", ...) and
// TOLVANE_OS ("android", "ios" or "other") the operating system, Android when unset. Both are read on
// every call, so a test may change them between calls.
#pragma once

#include <string>

namespace tolvane::engine {

// The device's language as a lower-case two-letter code ("en", "ru", "es", ...). TOLVANE_LANGUAGE wins
// when it starts with two letters; then the desktop's preferred locales, then LC_ALL, LC_MESSAGES and
// LANG. A locale without a language ("C", "POSIX", unset) gives "en".
std::string device_language();

enum class OsType { android, ios, macos, other };

// The operating system the game believes it runs on. An unknown TOLVANE_OS value counts as Android,
// with one line on stderr.
OsType device_os_type();

}  // namespace tolvane::engine
