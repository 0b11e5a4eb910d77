/*
 * Reads the interface texts of a language from its JSON file and finds the reading function that
 * belongs to a language code. The functions per language differ only in the path they pass to the
 * shared reader, which reports a problem on stderr and carries on with what it has.
 */
#include "localisation/interface_table.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/data/files.h"

namespace tolvane {

InterfaceTable language_interface_table_read(const std::string& relative_path) {
    InterfaceTable table;
    const std::optional<std::string> text = engine::files_read_text(engine::FileArea::data, relative_path);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read; interface texts show their key names\n",
                     relative_path.c_str());
        return table;
    }
    // Parsing with exceptions turned off gives a discarded value on bad syntax. That is no object
    // either, so broken text and a valid file holding, say, an array both end at the check below.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (!data.is_object()) {
        std::fprintf(stderr, "%s: not a JSON object of key to text; interface texts show their key names\n",
                     relative_path.c_str());
        return table;
    }
    table.reserve(data.size());
    for (const auto& [key, value] : data.items()) {
        // A wrong entry costs only its own key; the others are still loaded.
        if (!value.is_string()) {
            std::fprintf(stderr, "%s: %s: the text is not a string; skipped\n", relative_path.c_str(),
                         key.c_str());
            continue;
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

InterfaceTable language_interface_locale_en() {
    return language_interface_table_read("localisation/interface_en.json");
}
InterfaceTable language_interface_locale_ru() {
    return language_interface_table_read("localisation/interface_ru.json");
}
InterfaceTable language_interface_locale_de() {
    return language_interface_table_read("localisation/interface_de.json");
}
InterfaceTable language_interface_locale_fr() {
    return language_interface_table_read("localisation/interface_fr.json");
}
InterfaceTable language_interface_locale_es() {
    return language_interface_table_read("localisation/interface_es.json");
}
InterfaceTable language_interface_locale_it() {
    return language_interface_table_read("localisation/interface_it.json");
}
InterfaceTable language_interface_locale_pt() {
    return language_interface_table_read("localisation/interface_pt.json");
}

// The match is exact, so "EN" or "en-US" gives null and the caller must test for it. Finding a
// function reads no file; that happens when it is called.
InterfaceTableFunction language_interface_locale_find(std::string_view code) {
    struct Entry {
        std::string_view code;
        InterfaceTableFunction function;
    };
    static constexpr Entry entries[] = {
        {"en", language_interface_locale_en}, {"ru", language_interface_locale_ru},
        {"de", language_interface_locale_de}, {"fr", language_interface_locale_fr},
        {"es", language_interface_locale_es}, {"it", language_interface_locale_it},
        {"pt", language_interface_locale_pt},
    };
    for (const Entry& entry : entries)
        if (entry.code == code)
            return entry.function;
    return nullptr;
}

}  // namespace tolvane
