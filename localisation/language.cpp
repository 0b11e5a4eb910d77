#include "localisation/language.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "core/log.h"
#include "localisation/language_globals.h"
#include "localisation/language_interface.h"
#include "story_text/story_text_parts.h"

namespace tolvane {

std::vector<std::string> language_codes;
std::vector<std::string> language_captions;
std::string language;
std::unique_ptr<StoryTextTable> map_of_translated_plot;

void language_prepare_lang_array() {
    language_codes = {"en", "ru", "de", "fr"};
    language_captions = {"English", "Русский", "Deutsch", "Français"};
    language.clear();
}

std::string language_set_by_language_code(std::string_view code) {
    StoryTextTableFunction story = language_plot_locale_en;
    InterfaceTableFunction interface = language_interface_locale_en;
    std::string in_force = "en";
    if (code == "ru") {
        story = language_plot_locale_ru;
        interface = language_interface_locale_ru;
        in_force = "ru";
    } else if (code == "de") {
        story = language_plot_locale_de;
        interface = language_interface_locale_de;
        in_force = "de";
    } else if (code == "fr") {
        story = language_plot_locale_fr;
        interface = language_interface_locale_fr;
        in_force = "fr";
    }
    language_plot_init(story);
    language_interface_init(interface);
    language = in_force;
    log("Language set:", in_force);
    language_world().photo_lang_init(language);
    return language;
}

const std::string& language_get_language_code() {
    return language;
}

void language_plot_init(StoryTextTableFunction table_function) {
    if (!map_of_translated_plot)
        map_of_translated_plot = std::make_unique<StoryTextTable>();
    map_of_translated_plot->clear();
    *map_of_translated_plot = table_function();
}

namespace {

// Each refused text is reported once: the chat asks for a text again on every step.
std::set<std::pair<std::string, std::int64_t>> g_refused_texts;

void report_refused(std::string_view tab_name, std::int64_t id, int parts, int own_parts) {
    if (!g_refused_texts.emplace(std::string(tab_name), id).second)
        return;
    log_error("story text refused:", std::string(tab_name), std::to_string(id), "has", std::to_string(parts),
              own_parts > 0 ? "parts where the plot's text has " + std::to_string(own_parts)
                            : "parts, more than " + std::to_string(plot_node_max_parts) + " fit",
              "the English is shown");
}

}  // namespace

std::string language_plot_get_string(std::string_view tab_name, double node_id) {
    const std::optional<std::string> own = language_world().plot_node_text(tab_name, node_id);
    // Marker texts are never translated.
    if (own && (*own == "PASS" || *own == "CRITICAL"))
        return *own;
    if (!map_of_translated_plot)
        return std::string(language_plot_error_text);
    auto tab = map_of_translated_plot->find(tab_name);
    if (tab == map_of_translated_plot->end())
        return std::string(language_plot_error_text);
    // Negative, not a number, or past every id a table can hold.
    if (!(node_id >= 0) || !(node_id < 0x1p63))
        return "";
    const auto id = static_cast<std::int64_t>(std::floor(node_id));
    auto text = tab->second.find(id);
    if (text == tab->second.end())
        return "";
    // Each part is a sub-message with an id of its own (id + part / 100): a translation must split
    // into the parts the plot's text has, never into more than fit before the next node's id.
    const int parts = plot_text_count_parts(text->second);
    const int own_parts = own ? plot_text_count_parts(*own) : 0;
    if ((own && parts != own_parts) || parts > plot_node_max_parts) {
        report_refused(tab_name, id, parts, own_parts);
        return own && own_parts <= plot_node_max_parts ? *own : "";
    }
    return text->second;
}

std::string language_plot_get_string(std::string_view tab_name, std::string_view node_id) {
    // Reads the id as a number; a text that is not one stands for no node.
    std::string text(node_id);
    char* end = nullptr;
    const double id = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size())
        return language_plot_get_string(tab_name, std::nan(""));
    return language_plot_get_string(tab_name, id);
}

}  // namespace tolvane
