// Narrative services for tests: a chat that is open with a fixed layout, text measured at 10 px a
// character and 20 px a line (before any scaling), translations from a table, errors collected.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "narrative/narrative_services.h"
#include "narrative/plot_database.h"

namespace tolvane::testing {

class FakeNarrativeServices : public NarrativeServices {
  public:
    FakeNarrativeServices() { narrative_services_set(this); }
    ~FakeNarrativeServices() override { narrative_services_set(nullptr); }

    bool chat_open = true;
    chat_message_layout layout;
    std::string open_tab = "general_chat";
    std::string language = "en";
    double ratio = 2.0;
    std::map<std::pair<std::string, long long>, std::string> translations;
    std::vector<std::string> errors;
    std::vector<std::string> logs;
    std::vector<chat_text_font> fonts_used;

    std::string language_plot_get_string(const std::string& tab, double id) override {
        const auto found = translations.find({tab, std::llround(id)});
        return found == translations.end() ? "" : found->second;
    }
    std::string language_get_language_code() override { return language; }
    std::optional<chat_message_layout> chat_layout() override {
        if (!chat_open)
            return std::nullopt;
        return layout;
    }
    std::optional<std::string> open_chat_tab_name() override {
        if (!chat_open)
            return std::nullopt;
        return open_tab;
    }
    // One line per 10 px of wrap width; a line is 20 px high unless a separation is given.
    text_size text_measure(chat_text_font font, const std::string& text, double wrap_width,
                           double line_separation) override {
        fonts_used.push_back(font);
        const double length = static_cast<double>(text.size()) * 10;
        const double lines = wrap_width > 0 ? std::max(1.0, std::ceil(length / wrap_width)) : 1;
        const double width = wrap_width > 0 ? std::min(length, wrap_width) : length;
        return {width, lines * (line_separation > 0 ? line_separation : 20)};
    }
    int characters_get_avatar(const std::string& character) override {
        return character == "Player" ? noone : 7;
    }
    double photo_aspect_ratio(const std::string&, bool) override { return ratio; }
    std::string file_get_random_size() override { return "2.4 MB"; }
    std::string interface_string(const std::string& key) override { return "text of " + key; }
    void log(const std::string& line) override { logs.push_back(line); }
    void error(const std::string& line) override { errors.push_back(line); }
};

inline std::string fixture_plot_dir() {
    return std::string(TOLVANE_TEST_FIXTURES_DIR) + "/narrative/plot";
}

}  // namespace tolvane::testing
