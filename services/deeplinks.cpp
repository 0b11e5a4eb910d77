/*
 * Carries links into the game and acts on the few it knows. deeplink_post sends a link to the
 * controller as an async event, or parks it in a file-level queue while no controller exists;
 * on_create takes that queue over. on_step holds the links back until the story runs and no advert
 * has the lock, then passes each through deeplink_match to the screens behind DeeplinkWorld.
 */
#include "services/deeplinks.h"

#include <cctype>

#include "core/file_store.h"
#include "core/log.h"
#include "core/world.h"
#include "engine/data/utf8.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "services/services_globals.h"

namespace tolvane {
namespace {

// Must stay in lower case, because only the incoming text is lowered before the comparison.
constexpr std::string_view scheme = "kestel:";
// A queue of links no one will act on stays this short.
constexpr std::size_t waiting_max = 16;

// A length of 0 marks a malformed sequence and has to end the walk, since i would not advance on
// it.
bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = engine::utf8_sequence_length(s, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool has_control(std::string_view s) {
    for (char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the
        // cast lets UTF-8 letters through.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

bool starts_with_scheme(std::string_view s) {
    if (s.size() < scheme.size())
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != scheme[i])
            return false;
    return true;
}

// Returns a view into the caller's text, empty when there is nothing but white space.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Links handed over before the intro made the controller.
std::deque<std::string> before_controller;

DeeplinkWorld& world() {
    return WorldSlot<DeeplinkWorld>::get();
}

// The codes are read anew for each link. Text that matches nothing is escaped before it reaches
// the log.
void deeplink_act(const std::string& link) {
    const deeplink_action action = deeplink_match(link, deeplink_promo_codes());
    switch (action) {
        case deeplink_action::promo_first:
        case deeplink_action::promo_second:
            log("deeplink: promo shop", action == deeplink_action::promo_first ? 1 : 2);
            world().promo_shop_open(action == deeplink_action::promo_first ? 1 : 2);
            break;
        case deeplink_action::phone:
            if (world().is_in_mini_game()) {
                log("deeplink: the phone waits for the level's end");
                break;
            }
            log("deeplink: phone");
            world().calls_tab_open();
            break;
        case deeplink_action::none:
            log("deeplink not recognised", deeplink_escaped(link));
            break;
    }
}

}  // namespace

// A missing or non-text entry leaves its code empty, which deeplink_match never accepts. Entries
// after the second are ignored.
std::array<std::string, 2> deeplink_promo_codes() {
    std::array<std::string, 2> codes;
    const Value list = file_get_value("config.json", "deeplink_promo_codes", Value::array(), true);
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (list.is_array() && list.size() > i && list[i].is_string())
            codes[i] = list[i].get<std::string>();
    return codes;
}

deeplink_action deeplink_match(std::string_view raw, const std::array<std::string, 2>& codes) {
    if (raw.size() > deeplink_max_bytes || !valid_utf8(raw))
        return deeplink_action::none;
    std::string_view link = trimmed(raw);
    if (has_control(link) || !starts_with_scheme(link))
        return deeplink_action::none;
    link.remove_prefix(scheme.size());
    if (link.ends_with('/'))
        link.remove_suffix(1);
    if (link == "//phone")
        return deeplink_action::phone;
    constexpr std::string_view promo = "//promo_";
    if (!link.starts_with(promo))
        return deeplink_action::none;
    const std::string_view code = link.substr(promo.size());
    if (!codes[0].empty() && code == codes[0])
        return deeplink_action::promo_first;
    if (!codes[1].empty() && code == codes[1])
        return deeplink_action::promo_second;
    return deeplink_action::none;
}

std::string deeplink_escaped(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t shown = 0;
    for (char ch : text) {
        // The limit counts input bytes, not output: 200 bytes pass whole, and the 201st adds the
        // dots.
        if (shown++ == deeplink_logged_chars) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a written escape cannot be confused with the same
        // characters in the link. A newline, 0x0A, gives the digits 0 and a.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

bool deeplink_is_argument(std::string_view argument) {
    return starts_with_scheme(argument);
}

std::string deeplink_from_arguments(int argc, const char* const* argv) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        if (argv[i] && starts_with_scheme(argv[i]))
            return argv[i];
    return "";
}

// Before the controller exists at most 16 links are kept, the earliest ones.
void deeplink_post(const std::string& link) {
    engine::Runtime& rt = engine::runtime();
    const nlohmann::json data{{"type", "deeplink"}, {"data", link}};
    if (o_deeplink_controller* controller = rt.first<o_deeplink_controller>())
        rt.post_async(controller->id(), engine::AsyncEvent{"deeplink", data});
    else if (before_controller.size() < waiting_max)
        before_controller.push_back(link);
}

void o_deeplink_controller::on_create() {
    waiting.swap(before_controller);
    before_controller.clear();
}

// The payload is loose JSON, so its shape is checked before use; both keys must be found before
// either iterator is read.
void o_deeplink_controller::on_async(const engine::AsyncEvent& event) {
    if (event.kind != "deeplink" || !event.data.is_object())
        return;
    const auto type = event.data.find("type");
    const auto data = event.data.find("data");
    if (type == event.data.end() || *type != "deeplink" || data == event.data.end() || !data->is_string())
        return;
    if (waiting.size() >= waiting_max) {
        log_error("deeplink dropped, too many waiting");
        return;
    }
    waiting.push_back(data->get<std::string>());
}

void o_deeplink_controller::on_step() {
    if (waiting.empty() || is_ads_control_lock || !world().story_running())
        return;
    // The queue is moved out first, so a link that arrives while these are acted on waits for a
    // later step and cannot disturb the loop. Links are acted on in order of arrival.
    std::deque<std::string> now;
    now.swap(waiting);
    for (const std::string& link : now)
        deeplink_act(link);
}

}  // namespace tolvane
