// The story map panel: a picture of the area that rolls down from under the chat header in the chat
// "Vudi_Vuve", with the map's entities moving along their paths and their captions under them. The map
// system (phone/story_map.h) decides when the panel shows; the panel draws and rolls.
#pragma once

#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

class o_ui_map : public engine::Instance {
  public:
    static constexpr double roll_seconds = 0.6;

    void on_step() override;
    void on_draw() override;
    void on_user_event(int number) override;
    void on_destroy() override;
    // The shadow line, the picture and the entities, while the chat screen shows the map's chat.
    void draw_panel() const;

    int map_sprite = noone;
    double scale = 1;
    double height = 0;
    engine::TweenId move_tween = engine::no_tween;
};

// The chat the map lives in.
inline constexpr const char* story_map_chat = "Vudi_Vuve";
// The sprite of an entity that names none.
inline constexpr const char* story_map_default_entity_sprite = "s_map_marker";

// The bottom of the chat screen's header bar, where the map rolls out from.
double ui_map_bar_height();

// Opens the panel on the current map picture; `map_name` only goes to the log. A map without a picture
// (no sprite, or one 0 wide) opens nothing and is logged. nullptr then.
o_ui_map* ui_map_show(const std::string& map_name);
// The panel for a picture of that size, rolling down from under the header; nullptr for a width of 0.
o_ui_map* ui_map_panel_create(int sprite, double picture_width, double picture_height);
// Rolls every panel back up; one that is already rolling up goes on as it is.
void ui_map_close();
// Draws every panel, while the chat screen is open on the map's chat.
void ui_draw_map();

// The point of a path ([[x, y], ...]) at t from 0 to 1, by length along it; (0, 0) for an empty path.
struct map_point {
    double x = 0;
    double y = 0;
};
map_point ui_map_path_point(const Value& path, double t);
// The opacity of an entity one frame on: 8 % of the way toward 1 when visible, toward 0 when not.
double ui_map_entity_opacity_step(double opacity, bool visible);

}  // namespace tolvane
