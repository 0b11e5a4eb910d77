/*
 * Opens addresses and keeps a process-wide list of them, recorded before the choice between
 * logging a headless run's address and handing it to SDL. The percent-encoder stands apart:
 * opening does not escape anything, so callers encode each field before building the address.
 */
#include "engine/platform/url_open.h"

#include <SDL_hints.h>
#include <SDL_misc.h>
#include <SDL_video.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tolvane::engine {
namespace {

std::vector<std::string>& history() {
    static std::vector<std::string> list;
    return list;
}

bool is_headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver until video is initialised, so the environment decides then; if that is
    // unset too, the empty name counts as headless.
    if (!driver)
        driver = std::getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name.empty();
}

}  // namespace

bool url_open(std::string_view url) {
    if (url.empty())
        return false;
    const std::string text(url);
    // Recorded before the outcome is known, so an address the desktop refuses is in the history
    // too.
    history().push_back(text);
    if (is_headless()) {
        std::fprintf(stderr, "URL: %s\n", text.c_str());
        return true;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        std::fprintf(stderr, "URL: cannot open %s: %s\n", text.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& url_open_history() {
    return history();
}

void url_open_history_clear() {
    history().clear();
}

std::string url_percent_encode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and its shifted value would
        // index before the hex table. With the cast, 0xC3 gives "%C3".
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace tolvane::engine
