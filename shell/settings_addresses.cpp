/*
 * Turns an address key into the text from config.json or its built-in default, and builds the
 * support e-mail, the site caption and the review page on that. Calls go through game_address,
 * which finds the default first, then reads and parses the file, then checks the text before
 * giving it out. Nothing is cached, so a changed config.json counts from the next call, and a
 * caller that needs an address on each frame should keep its own copy.
 */
#include "shell/settings_addresses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "core/file_store.h"
#include "core/log.h"
#include "core/values.h"
#include "engine/data/files.h"
#include "engine/platform/device.h"
#include "engine/platform/url_open.h"

namespace tolvane {
namespace {

constexpr const char* config_file = "config.json";

// A default must not be empty: game_address takes an empty default for an unknown key and returns
// "" without reading config.json.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> address_defaults = {{
    {address_support_email_ios, "support-ios@example.com"},
    {address_support_email, "support@example.com"},
    {address_photography_page, "https://photo.example.org/tolvane"},
    {address_website, "https://www.example.com"},
    {address_privacy_policy, "https://ads.example.org/privacy"},
    {address_store_review_ios, "https://apps.example.com/app/tolvane?action=write-review"},
    {address_store_review_android, "https://play.example.com/store/apps/details?id=com.example.tolvane"},
}};

bool is_email_key(std::string_view key) {
    return key == address_support_email_ios || key == address_support_email;
}

bool starts_with_scheme(std::string_view text, std::string_view scheme) {
    if (text.size() < scheme.size())
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i])
            return false;
    return true;
}

// What config.json may hand to the browser or the mail composer: a web page or a mail link, never a
// file, a script or another program's scheme. The support e-mails are bare addresses, put into a
// mailto: link of ours: nothing in them may end the address or start the link's fields.
bool is_allowed_address(std::string_view key, std::string_view text) {
    // Refuses control characters, spaces and DEL. The cast keeps bytes from 0x80 up, as in UTF-8
    // text, from counting as negative and so as below the space.
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
    if (!plain)
        return false;
    if (is_email_key(key))
        return text.find('@') != std::string_view::npos && text.find_first_of(":/?&#%\\") == std::string_view::npos;
    return starts_with_scheme(text, "https://") || starts_with_scheme(text, "http://") ||
           starts_with_scheme(text, "mailto:");
}

}  // namespace

std::string game_address(std::string_view key) {
    std::string fallback;
    for (const auto& [name, value] : address_defaults)
        if (name == key)
            fallback = value;
    if (fallback.empty())
        return "";
    const auto config = engine::files_read_text(engine::FileArea::data, config_file);
    if (!config)
        return fallback;
    // With exceptions turned off, damaged JSON gives a discarded value, which is not an object and
    // so leads to the default.
    const Value parsed = Value::parse(*config, nullptr, false);
    if (!parsed.is_object())
        return fallback;
    const auto found = parsed.find(std::string(key));
    // The type is tested before the text is read, since get<std::string>() throws on a number or a
    // null.
    if (found == parsed.end() || !found->is_string() || found->get<std::string>().empty())
        return fallback;
    const std::string& address = found->get_ref<const std::string&>();
    if (!is_allowed_address(key, address)) {
        log_error("config.json: the address of", std::string(key), "is not an https, http or mailto one:", address,
                  "; the default is used");
        return fallback;
    }
    return address;
}

std::string settings_get_support_email() {
    return game_address(engine::device_os_type() == engine::OsType::ios ? address_support_email_ios
                                                                        : address_support_email);
}

std::string settings_website_caption() {
    std::string text = game_address(address_website);
    if (const std::size_t scheme = text.find("://"); scheme != std::string::npos)
        text.erase(0, scheme + 3);
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

bool settings_request_review() {
    std::string page;
    switch (engine::device_os_type()) {
        case engine::OsType::ios:
            page = game_address(address_store_review_ios);
            break;
        case engine::OsType::android:
            page = game_address(address_store_review_android);
            break;
        case engine::OsType::macos:
        case engine::OsType::other:
            break;
    }
    // The page is still empty on macOS and other systems, so url_open is not called there.
    if (page.empty() || !engine::url_open(page))
        return false;
    player_set_value("is_review_was_made", true);
    return true;
}

}  // namespace tolvane
