// The six story maps as data: data/maps/story_maps.json, made by scripts/assets/make_maps.py with the
// maps' pictures. Each map names its picture, its entities with their start paths and properties, and
// its action rows [entity, "visible" | "duration" | "move", value, trigger id, same time] in registration
// order; "paths" maps a path's number to its points in picture pixels.
#include <optional>
#include <string>

#include "core/log.h"
#include "engine/data/files.h"
#include "engine/gfx/graphics.h"
#include "narrative/dialogue_controller.h"
#include "phone/story_map.h"

namespace tolvane {
namespace {

Value load_tables() {
    const std::optional<std::string> text =
        engine::files_read_text(engine::FileArea::data, "maps/story_maps.json");
    Value tables = text ? Value::parse(*text, nullptr, false) : Value();
    if (!tables.is_object() || !tables.contains("maps") || !tables.contains("paths")) {
        log_error("maps/story_maps.json: missing or damaged; the story has no maps");
        return Value::object({{"maps", Value::object()}, {"paths", Value::object()}});
    }
    return tables;
}

Value path_points(const Value& tables, const Value& path) {
    const std::string key = value_to_text(path);
    const Value& paths = tables["paths"];
    return paths.contains(key) ? paths[key] : Value::array();
}

// A row's action: a set of visibility or duration, or a move along a numbered path.
Value row_action(const Value& tables, const Value& row) {
    const std::string kind = row[1].is_string() ? row[1].get<std::string>() : "";
    if (kind == "visible")
        return Value::array({0, Value::array({map_slot_visible, row[2]})});
    if (kind == "duration")
        return Value::array({0, Value::array({map_slot_duration, row[2]})});
    return Value::array({1, path_points(tables, row[2])});
}

}  // namespace

const Value& map_tables() {
    // Read once per data folder (tests point the game at other folders in turn).
    static std::string folder;
    static Value tables;
    const std::string now = engine::files_data_dir().string();
    if (tables.is_null() || now != folder) {
        folder = now;
        tables = load_tables();
    }
    return tables;
}

void map_entity_init(const std::string& map_name) {
    const Value& tables = map_tables();
    const Value& maps = tables["maps"];
    if (!maps.contains(map_name)) {
        log_error("map_entity_init: no map named \"" + map_name + "\"");
        return;
    }
    const Value& map = maps[map_name];
    if (o_dialogue_controller* dc = dialogue_controller()) {
        dc->map.map_sprite_name = map.value("picture", "");
        if (engine::Graphics* gfx = engine::Graphics::find())
            dc->map.map_sprite = gfx->sprite_find(dc->map.map_sprite_name);
    }
    for (const Value& entity : map.value("entities", Value::array())) {
        const std::string name = entity.value("name", "");
        map_entity_create(name, path_points(tables, entity.value("path", Value())));
        for (const Value& set : entity.value("set", Value::array()))
            if (set.is_array() && set.size() == 2 && set[0].is_number())
                map_entity_property_set(name, set[0].get<int>(), set[1]);
    }
    for (const Value& row : map.value("actions", Value::array()))
        if (row.is_array() && row.size() == 5 && row[0].is_string() && row[3].is_number())
            map_entity_action_register(row[0].get<std::string>(), row_action(tables, row),
                                       row[3].get<double>(), row[4] == Value(true));
}

}  // namespace tolvane
