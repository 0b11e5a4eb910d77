/*
 * Gives the default answers of the narrative services and picks the instance that answers. Texts,
 * language and log lines are passed on to the localisation and the core log, while layout, open
 * chat, avatars and photos get fixed values. narrative_services() falls back to g_defaults while
 * g_services is null, so callers always get a usable object.
 */
#include "narrative/narrative_services.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"

namespace tolvane {
namespace {

NarrativeServices g_defaults;
NarrativeServices* g_services = nullptr;

}  // namespace

std::string NarrativeServices::language_plot_get_string(const std::string& tab, double id) {
    // The qualifier is required: the bare name would find this member and call itself without end.
    return tolvane::language_plot_get_string(tab, id);
}
std::string NarrativeServices::language_get_language_code() {
    return tolvane::language_get_language_code();
}
std::optional<chat_message_layout> NarrativeServices::chat_layout() {
    return std::nullopt;
}
std::optional<std::string> NarrativeServices::open_chat_tab_name() {
    return std::nullopt;
}

text_size NarrativeServices::text_measure(chat_text_font, const std::string& text, double wrap_width,
                                          double line_separation) {
    // A monospace estimate until real fonts answer: 12 px a character, 30 px a line.
    const double char_width = 12;
    const double line_height = line_separation > 0 ? line_separation : 30;
    // A wrap width of 120 holds 10 characters, so a single line of 25 wraps to 3 and measures 120
    // by 90 at the default separation. A width of 0 or less turns wrapping off.
    const double per_line = std::max(1.0, wrap_width > 0 ? wrap_width / char_width : 1e9);
    double widest = 0;
    double lines = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const double length = static_cast<double>((end == std::string::npos ? text.size() : end) - start);
        // At least 1, so an empty line still takes up its height.
        const double wrapped = std::max(1.0, std::ceil(length / per_line));
        lines += wrapped;
        widest = std::max(widest, std::min(length, per_line) * char_width);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {widest, lines * line_height};
}

int NarrativeServices::characters_get_avatar(const std::string& character) {
    return character == "Player" ? -4 : 0;
}
double NarrativeServices::photo_aspect_ratio(const std::string&, bool) {
    return 4.0 / 3.0;
}
std::string NarrativeServices::file_get_random_size() {
    return "1.2 MB";
}
std::string NarrativeServices::interface_string(const std::string& key) {
    return language_interface_get_string(key);
}
void NarrativeServices::log(const std::string& line) {
    tolvane::log(line);
}
void NarrativeServices::error(const std::string& line) {
    log_error(line);
}

NarrativeServices& narrative_services() {
    return g_services ? *g_services : g_defaults;
}
void narrative_services_set(NarrativeServices* services) {
    g_services = services;
}

}  // namespace tolvane
