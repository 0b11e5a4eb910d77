/*
 * Rolls a map picture down from under the chat bar and draws the entities on it in the picture's
 * own pixels, scaled to the view width. ui_map_show takes the sprite from the dialogue controller,
 * ui_map_panel_create sizes the panel and starts the roll, and ui_map_close reverses that same
 * tween until on_step destroys the panel. A panel's y is its bottom edge. The entities belong to
 * the dialogue controller, and drawing them also advances their opacity.
 */
#include "shell/story_map_panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/globals.h"
#include "core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/ease.h"
#include "localisation/language_interface.h"
#include "messenger/chat_screen.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "phone/story_map.h"
#include "shell/strips.h"

namespace tolvane {
namespace {

bool map_chat_is_open() {
    const o_chat_message_list* chat = engine::runtime().first<o_chat_message_list>();
    return chat && chat->current_tab_name == story_map_chat;
}

// A non-array, an index past the end and a value that is not a number all give the fallback, so an
// entity with a bad field is still drawn.
double number_at(const Value& array, std::size_t index, double fallback) {
    return array.is_array() && array.size() > index && array[index].is_number() ? array[index].get<double>()
                                                                                : fallback;
}

// Fields of a map entity: [visible, auto-direction, sprite, opacity, blend, caption key, path, progress].
enum entity_field : std::size_t {
    visible_field,
    auto_direction_field,
    sprite_field,
    opacity_field,
    blend_field,
    caption_field,
    path_field,
    progress_field,
    // Has to stay last: as the count of the fields above, 8, it is the shortest array draw_entity
    // accepts.
    entity_field_count
};

bool truth(const Value& value) {
    return value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() != 0;
}

void draw_entity(engine::Graphics& gfx, Value& entity, double a) {
    if (!entity.is_array() || entity.size() < entity_field_count)
        return;
    // Progress is eased before it becomes a place on the path: at 0.25 the entity has covered an
    // eighth of the length, at 0.5 half of it.
    const double e =
        engine::ease(engine::Ease::in_out_quad, std::clamp(number_at(entity, progress_field, 0), 0.0, 1.0));
    const Value& path = entity[path_field];
    const map_point at = ui_map_path_point(path, e);
    double angle = 0;
    // The heading comes from a second point 0.01 further along the path. Screen y grows downward,
    // hence the minus: a path leading straight up gives 90 degrees.
    if (truth(entity[auto_direction_field])) {
        const map_point ahead = ui_map_path_point(path, e + 0.01);
        angle = std::atan2(-(ahead.y - at.y), ahead.x - at.x) * 180 / std::numbers::pi;
    }
    const double opacity =
        ui_map_entity_opacity_step(number_at(entity, opacity_field, 0), truth(entity[visible_field]));
    // Written back into the entity because the next step starts from this value. Each call is
    // therefore one frame of the fade.
    entity[opacity_field] = opacity;

    const std::string sprite_name = entity[sprite_field].is_string() ? entity[sprite_field].get<std::string>()
                                                                     : story_map_default_entity_sprite;
    const engine::SpriteId sprite = gfx.sprite_find(sprite_name);
    const auto blend = static_cast<engine::Colour>(number_at(entity, blend_field, engine::c_white));
    if (gfx.sprite_exists(sprite))
        gfx.draw_sprite_ext(sprite, 0, at.x, at.y, 0.3, 0.3, angle, blend, opacity * a);
    if (entity[caption_field].is_string()) {
        gfx.draw_set_font(gfx.font_find("f_sf_ui_text_bold_mid"));
        gfx.draw_set_halign(engine::HAlign::centre);
        gfx.draw_set_valign(engine::VAlign::top);
        gfx.draw_set_colour(engine::c_black);
        gfx.draw_set_alpha(opacity * a);
        gfx.draw_text(at.x, at.y + 2,
                      language_interface_get_string(entity[caption_field].get<std::string>()));
        gfx.draw_set_halign(engine::HAlign::left);
    }
}

}  // namespace

double ui_map_bar_height() {
    // The panel rolls out from under the open chat's own bar; without a chat screen, from where that bar
    // would stand.
    if (const o_chat_message_list* list = chat_message_list())
        return list->bar_height;
    return 100 + screen_shift_top;
}

map_point ui_map_path_point(const Value& path, double t) {
    std::vector<map_point> points;
    if (path.is_array())
        for (const Value& p : path)
            if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                points.push_back({p[0].get<double>(), p[1].get<double>()});
    if (points.empty())
        return {};
    if (points.size() == 1)
        return points[0];
    // The length of the whole path comes first, so that t measures distance and not the number of
    // points. When all points coincide the length is 0 and the first point is the answer.
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    if (total <= 0)
        return points[0];
    // Walks the segments, using up the distance. For (0,0), (30,0), (30,10) the total is 40; t =
    // 0.9 gives 36, the first segment takes 30, and the 6 left are 0.6 of the second, which gives
    // (30,6).
    double left = std::clamp(t, 0.0, 1.0) * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double length = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        // Two equal neighbouring points make a segment of length 0, which is passed over because
        // it would divide by zero.
        if (left <= length && length > 0) {
            const double f = left / length;
            return {points[i - 1].x + (points[i].x - points[i - 1].x) * f,
                    points[i - 1].y + (points[i].y - points[i - 1].y) * f};
        }
        left -= length;
    }
    // Rounding can leave a sliver of distance after the last segment; the path then ends on its
    // last point.
    return points.back();
}

// The step shrinks as the target nears: from 0 a visible entity goes to 0.08, then to 0.1536.
double ui_map_entity_opacity_step(double opacity, bool visible) {
    return opacity + ((visible ? 1.0 : 0.0) - opacity) * 0.08;
}

o_ui_map* ui_map_show(const std::string& map_name) {
    log("map show", map_name);
    const o_dialogue_controller* dc = dialogue_controller();
    engine::Graphics* gfx = engine::Graphics::find();
    const int sprite = dc ? dc->map.map_sprite : noone;
    const bool drawable = gfx && gfx->sprite_exists(sprite);
    const double width = drawable ? gfx->sprite_get_width(sprite) : 0;
    if (width <= 0) {
        // The map system asks every frame; one line a map is enough.
        static std::string refused;
        // Only the latest refused name is kept, so a different map without a picture gets its own
        // line.
        if (refused != map_name)
            log_error("the map has no picture, no panel opens:", map_name);
        refused = map_name;
        return nullptr;
    }
    gfx->texture_prefetch("map");
    return ui_map_panel_create(sprite, width, gfx->sprite_get_height(sprite));
}

o_ui_map* ui_map_panel_create(int sprite, double picture_width, double picture_height) {
    if (picture_width <= 0)
        return nullptr;
    engine::Runtime& rt = engine::runtime();
    const o_chat_header* header = rt.first<o_chat_header>();
    const double bar = ui_map_bar_height();
    // One deeper than the header, so the header covers the part of the picture that has not rolled
    // out yet.
    auto* panel = rt.create<o_ui_map>(0, bar, (header ? header->depth : 0) + 1);
    panel->map_sprite = sprite;
    // The picture always fills the view's width and keeps its proportions: with a view twice as
    // wide as the picture, scale is 2 and a picture 250 high makes a panel 500 high.
    panel->scale = view_w / picture_width;
    panel->height = picture_height * panel->scale;
    panel->move_tween = engine::tween(*panel)
                            .to("y", bar + panel->height)
                            .over(o_ui_map::roll_seconds)
                            .ease(engine::Ease::in_out_quart)
                            .start();
    return panel;
}

void ui_map_close() {
    engine::Runtime& rt = engine::runtime();
    for (o_ui_map* panel : rt.all<o_ui_map>())
        rt.perform_user_event(panel->id(), 0);
}

void o_ui_map::on_user_event(int number) {
    // The direction test keeps a repeated close from reversing the tween again, which would send
    // the panel back down.
    if (number == 0 && engine::tween_direction(move_tween) > 0)
        engine::tween_reverse(move_tween);
}

void o_ui_map::on_step() {
    // A panel that stands fully open has a finished tween too; only the negative direction marks
    // one that has rolled up.
    if (engine::tween_direction(move_tween) < 0 && engine::tween_finished(move_tween))
        engine::runtime().destroy(this);
}

void o_ui_map::on_draw() {
    draw_panel();
}

void o_ui_map::on_destroy() {
    // The entities are cleared only if the map's chat is still open and no map action is current.
    // A panel destroyed after the player has left the chat leaves them in place.
    if (!map_chat_is_open())
        return;
    if (is_undefined(map_entity_action_get_current()))
        map_entity_clear();
}

void ui_draw_map() {
    for (const o_ui_map* panel : engine::runtime().all<o_ui_map>())
        panel->draw_panel();
}

void o_ui_map::draw_panel() const {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || !map_chat_is_open())
        return;
    const o_chat_answers* answers = engine::runtime().first<o_chat_answers>();
    // The panel takes on the opacity of the answer panel, so the two fade together.
    const double a = answers ? answers->image_alpha : 1;
    const engine::SpriteId shadow = gfx->sprite_find("s_shadow_line");
    // Drawn before the transform, in view units, so the line stays 1 high at the panel's bottom
    // edge whatever the picture's scale.
    if (gfx->sprite_exists(shadow))
        gfx->draw_sprite_stretched_ext(shadow, 0, 0, y, view_w, 1, engine::c_white, 0.3 * a);
    gfx->transform_push();
    // Moves the origin to the picture's top edge, in view units; after the scale, coordinates are
    // picture pixels, which is what entity paths are given in.
    gfx->transform_translate(0, y - height);
    gfx->transform_scale(scale, scale);
    gfx->draw_sprite_ext(map_sprite, 0, 0, 0, 1, 1, 0, engine::c_white, a);
    // The method is const, yet the entities are changed through the controller: draw_entity stores
    // each one's new opacity.
    if (o_dialogue_controller* dc = dialogue_controller(); dc && dc->map.map_of_entity.is_object())
        for (auto entity = dc->map.map_of_entity.begin(); entity != dc->map.map_of_entity.end(); ++entity)
            draw_entity(*gfx, entity.value(), a);
    gfx->transform_pop();
    gfx->draw_set_alpha(1);
}

}  // namespace tolvane
