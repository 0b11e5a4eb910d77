/*
 * Loads a language's story texts from JSON into a table, tolerating bad input at the smallest
 * scope it can. An unreadable or malformed file gives an empty table, a malformed tab an empty
 * tab, and a malformed entry is skipped alone. Nothing is cached: each call of a language function
 * reads and parses its file again.
 */
#include "story_text/story_text_table.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/data/files.h"

namespace tolvane {

StoryTextTable story_text_table_read(const std::string& relative_path) {
    StoryTextTable table;
    const std::optional<std::string> text = engine::files_read_text(engine::FileArea::data, relative_path);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read; every story node shows the error text\n",
                     relative_path.c_str());
        return table;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and so takes the same exit as a wrong top-level type.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (!data.is_object()) {
        std::fprintf(stderr, "%s: not a JSON object of tab to texts; every story node shows the error text\n",
                     relative_path.c_str());
        return table;
    }
    for (const auto& [tab, texts] : data.items()) {
        // Created before the type check, so a malformed tab still appears in the table, without
        // entries.
        StoryTextTab& entries = table[tab];
        if (!texts.is_object()) {
            std::fprintf(stderr, "%s: tab \"%s\": not an object of node id to text; left empty\n",
                         relative_path.c_str(), tab.c_str());
            continue;
        }
        for (const auto& [id_text, value] : texts.items()) {
            std::int64_t id = 0;
            const char* last = id_text.data() + id_text.size();
            auto [end, error] = std::from_chars(id_text.data(), last, id);
            // The whole key must be the number: "12a" stops before `last`, "" and an id too large
            // for 64 bits set `error`, and "-5" parses but is negative.
            if (error != std::errc() || end != last || id < 0 || !value.is_string()) {
                std::fprintf(stderr, "%s: tab \"%s\": entry \"%s\" is not a node id with a text; skipped\n",
                             relative_path.c_str(), tab.c_str(), id_text.c_str());
                continue;
            }
            // An empty text is the same as no entry.
            if (value.get_ref<const std::string&>().empty())
                continue;
            entries[id] = value.get<std::string>();
        }
    }
    return table;
}

StoryTextTable language_plot_locale_ru() {
    return story_text_table_read("plot/story_text_ru.json");
}
StoryTextTable language_plot_locale_en() {
    return story_text_table_read("plot/story_text_en.json");
}
StoryTextTable language_plot_locale_de() {
    return story_text_table_read("plot/story_text_de.json");
}
StoryTextTable language_plot_locale_fr() {
    return story_text_table_read("plot/story_text_fr.json");
}

}  // namespace tolvane
