// The game's own animated fields and their setters for the tweening library.
//
// Each setter is a function of one instance field, called for the tweened instance: with no value it
// returns the field, with a value it stores it. An object whose tweens animate such a field derives
// from that field's holder (`o_dots_core : engine::Instance, tween_field_turns_counter_scale, ...`,
// each holder named after its field without the "tween_" and "_value" parts) and
// registers the setter on its creation with tween_setter_register under the property name that its
// tweens use. A setter run for an instance without the field is a programmer's fault: it stops with an
// assertion naming the field.
#pragma once

#include <optional>
#include <string_view>

#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

#define TOLVANE_TWEEN_FIELD(holder, setter, field, start) \
    struct holder {                                       \
        double field = start;                             \
    };                                                    \
    std::optional<double> setter(engine::Instance& self, std::optional<double> value = std::nullopt);

TOLVANE_TWEEN_FIELD(tween_field_target_rotation_speed, set_target_rotation_speed_var, target_rotation_speed,
                    16)
TOLVANE_TWEEN_FIELD(tween_field_flask_effect_scale, set_flask_effect_scale, flask_effect_scale, 1)
TOLVANE_TWEEN_FIELD(tween_field_blur_strength, set_blur_strength, tween_blur_strength, 0)
TOLVANE_TWEEN_FIELD(tween_field_booster_bounce_scale, set_booster_bounce_scale, tween_booster_bounce_scale, 0)
TOLVANE_TWEEN_FIELD(tween_field_red_dot_scale, set_red_dot_scale, tween_red_dot_scale, 1)
TOLVANE_TWEEN_FIELD(tween_field_booster_shuffle_scale, set_booster_shuffle_scale, tween_booster_shuffle_scale,
                    1)
TOLVANE_TWEEN_FIELD(tween_field_booster_shot_scale, set_booster_shot_scale, tween_booster_shot_scale, 1)
TOLVANE_TWEEN_FIELD(tween_field_booster_color_scale, set_booster_color_scale, tween_booster_color_scale, 1)
TOLVANE_TWEEN_FIELD(tween_field_booster_color_hit_scale, set_booster_color_hit_scale,
                    tween_booster_color_hit_scale, 1)
TOLVANE_TWEEN_FIELD(tween_field_test_this_shit, set_test_this_shit, tween_test_this_shit, 1)
TOLVANE_TWEEN_FIELD(tween_field_pacman_hp_scale, set_pacman_hp_scale, tween_pacman_hp_scale_value, 1)
TOLVANE_TWEEN_FIELD(tween_field_reward_product_jump, set_reward_product_jump, tween_reward_product_jump_value,
                    1)
TOLVANE_TWEEN_FIELD(tween_field_turns_counter_scale, set_turns_counter_scale, tween_turns_counter_scale, 1)

#undef TOLVANE_TWEEN_FIELD

// Registers the setter of a property name with the running tweener: "flask_effect_scale",
// "booster_bounce_scale", "red_dot_scale", "shuffle_scale", "shot_scale", "color_scale",
// "test_this_shit", "pacman_hp_scale", "reward_product_jump", "turns_counter_scale". False for any other
// name.
bool tween_setter_register(std::string_view property);

}  // namespace tolvane
