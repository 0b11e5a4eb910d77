// Opening an outside address: a web page in the browser, or a mailto: link in the e-mail composer.
//
// The desktop hands the address to its own handler (SDL_OpenURL). A headless run (the offscreen or
// dummy video driver, or no video at all: tests, the headless runner) starts no outside program; the
// address is only kept here and written to stderr, so that a run can be checked for what it would
// have opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::engine {

// Asks the platform to open the address. False for an empty address, or when the desktop's handler
// refused it; a headless run counts as opened.
bool url_open(std::string_view url);

// Every address asked for in this process, oldest first.
const std::vector<std::string>& url_open_history();
void url_open_history_clear();

// "%"-escapes every byte outside the unreserved set of RFC 3986 (letters, digits, "-", ".", "_", "~"),
// so the text can stand as one field of a link.
std::string url_percent_encode(std::string_view text);

}  // namespace tolvane::engine
