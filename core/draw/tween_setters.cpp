/*
 * Lets the tweening library read and write single fields of game objects by property name. A macro
 * writes one setter per field; each finds the field's holder inside the instance it is given, then
 * reads or stores. A table pairs property names with setters, and registration looks a name up
 * there and hands the library two closures, one to read and one to write, built on the same
 * function.
 */
#include "core/draw/tween_setters.h"

#include <string>

#include "core/log.h"

namespace tolvane {

namespace {

using Setter = std::optional<double> (*)(engine::Instance&, std::optional<double>);

struct Registered {
    std::string_view property;
    Setter setter;
};

// A property name need not match its field: "shot_scale" leads to tween_booster_shot_scale. A
// setter without a row here can be called directly but not registered by name.
constexpr Registered registered[] = {
    {"flask_effect_scale", set_flask_effect_scale},
    {"booster_bounce_scale", set_booster_bounce_scale},
    {"red_dot_scale", set_red_dot_scale},
    {"shuffle_scale", set_booster_shuffle_scale},
    {"shot_scale", set_booster_shot_scale},
    {"color_scale", set_booster_color_scale},
    {"test_this_shit", set_test_this_shit},
    {"pacman_hp_scale", set_pacman_hp_scale},
    {"reward_product_jump", set_reward_product_jump},
    {"turns_counter_scale", set_turns_counter_scale},
};

template <class Holder>
Holder& holder_of(engine::Instance& self, const char* field) {
    // The holder is a separate base class beside engine::Instance, so the cast has to go through
    // the object's real type; it gives null when the object lacks that base.
    auto* holder = dynamic_cast<Holder*>(&self);
    game_assert(holder != nullptr, std::string("the instance has no field ") + field);
    return *holder;
}

}  // namespace

// The test is for presence, so 0 is stored like any other value. On a fresh red dot holder a read
// gives 1; a call with 1.5 stores it and returns nullopt.
#define TOLVANE_TWEEN_SETTER(holder_type, setter, field)                                \
    std::optional<double> setter(engine::Instance& self, std::optional<double> value) { \
        auto& holder = holder_of<holder_type>(self, #field);                            \
        if (!value)                                                                     \
            return holder.field;                                                        \
        holder.field = *value;                                                          \
        return std::nullopt;                                                            \
    }

TOLVANE_TWEEN_SETTER(tween_field_target_rotation_speed, set_target_rotation_speed_var, target_rotation_speed)
TOLVANE_TWEEN_SETTER(tween_field_flask_effect_scale, set_flask_effect_scale, flask_effect_scale)
TOLVANE_TWEEN_SETTER(tween_field_blur_strength, set_blur_strength, tween_blur_strength)
TOLVANE_TWEEN_SETTER(tween_field_booster_bounce_scale, set_booster_bounce_scale, tween_booster_bounce_scale)
TOLVANE_TWEEN_SETTER(tween_field_red_dot_scale, set_red_dot_scale, tween_red_dot_scale)
TOLVANE_TWEEN_SETTER(tween_field_booster_shuffle_scale, set_booster_shuffle_scale,
                     tween_booster_shuffle_scale)
TOLVANE_TWEEN_SETTER(tween_field_booster_shot_scale, set_booster_shot_scale, tween_booster_shot_scale)
TOLVANE_TWEEN_SETTER(tween_field_booster_color_scale, set_booster_color_scale, tween_booster_color_scale)
TOLVANE_TWEEN_SETTER(tween_field_booster_color_hit_scale, set_booster_color_hit_scale,
                     tween_booster_color_hit_scale)
TOLVANE_TWEEN_SETTER(tween_field_test_this_shit, set_test_this_shit, tween_test_this_shit)
TOLVANE_TWEEN_SETTER(tween_field_pacman_hp_scale, set_pacman_hp_scale, tween_pacman_hp_scale_value)
TOLVANE_TWEEN_SETTER(tween_field_reward_product_jump, set_reward_product_jump,
                     tween_reward_product_jump_value)
TOLVANE_TWEEN_SETTER(tween_field_turns_counter_scale, set_turns_counter_scale, tween_turns_counter_scale)

#undef TOLVANE_TWEEN_SETTER

bool tween_setter_register(std::string_view property) {
    for (const Registered& entry : registered) {
        if (entry.property != property)
            continue;
        const Setter setter = entry.setter;
        // The closures keep their own copy of the function pointer. value_or only unwraps the
        // optional, since a call with nullopt returns the field.
        engine::tween_property_register(
            std::string(property),
            engine::TweenProperty{
                [setter](engine::Instance& self) { return setter(self, std::nullopt).value_or(0); },
                [setter](engine::Instance& self, double value) { setter(self, value); }});
        return true;
    }
    return false;
}

}  // namespace tolvane
