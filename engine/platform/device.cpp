/*
 * Tells the game its language and operating system, reading the environment anew on each call. The
 * language comes from the first source that yields a two-letter code: the override variable, SDL's
 * preferred locales, three locale variables, and at last English. One helper judges every
 * candidate, so an unset or unusable value passes the search on to the next source.
 */
#include "engine/platform/device.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace tolvane::engine {
namespace {

// "ru", "ru_RU.UTF-8", "pt-BR" -> the first two letters, lower-cased; "C", "POSIX", "" -> nothing.
std::optional<std::string> language_of(const char* locale) {
    // getenv gives null for an unset variable, so null is ordinary input here.
    if (!locale)
        return std::nullopt;
    const std::string_view text(locale);
    if (text.size() < 2)
        return std::nullopt;
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (!letter(text[0]) || !letter(text[1]))
        return std::nullopt;
    if (text.size() > 2 && letter(text[2]))
        return std::nullopt;  // "POSIX", "eng": not a two-letter code
    std::string code;
    for (char c : text.substr(0, 2))
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::optional<std::string> language_from_sdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales)
        return std::nullopt;
    std::optional<std::string> code;
    // SDL ends the list with an entry whose language is null; the first usable entry wins.
    for (const SDL_Locale* l = locales; l->language && !code; ++l)
        code = language_of(l->language);
    // The code found is a copy of the letters, so nothing points into the list once it is freed.
    SDL_free(locales);
    return code;
}

}  // namespace

std::string device_language() {
    if (auto code = language_of(std::getenv("TOLVANE_LANGUAGE")))
        return *code;
    if (auto code = language_from_sdl())
        return *code;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto code = language_of(std::getenv(name)))
            return *code;
    return "en";
}

OsType device_os_type() {
    const char* chosen = std::getenv("TOLVANE_OS");
    if (!chosen || !*chosen)
        return OsType::android;
    const std::string_view name(chosen);
    if (name == "android")
        return OsType::android;
    if (name == "ios")
        return OsType::ios;
    if (name == "macos")
        return OsType::macos;
    if (name == "other")
        return OsType::other;
    // The variable is read on every call, so without this flag a bad value would print a line each
    // time.
    static bool warned = false;
    if (!warned) {
        warned = true;
        std::fprintf(stderr, "engine: TOLVANE_OS \"%s\" is not android, ios, macos or other; using android\n",
                     chosen);
    }
    return OsType::android;
}

}  // namespace tolvane::engine
