// The debug switcher of the puzzle's animation sprite variants. It owns the animation player's table
// (puzzle/animation.h) for as long as it lives: creating it loads "animations.json", destroying the last
// one frees it, and it lists every animation whose "sprite_name" is a list of variants, with a small
// moving preview of the variant in use and a button that steps the table's "sprite_variant" to the next.
// The game creates one hidden so the table exists; the level editor shows it as a panel.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "puzzle/animation.h"

namespace tolvane {

// The animation table in the file's order: kind -> animation -> record.
using AnimationTable = nlohmann::ordered_json;

class o_dots_animations_settings : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    // One row: the kind, the animation, the number of variants, the variant in use and the button.
    struct Row {
        std::string kind;
        std::string animation;
        int variants = 0;
        int index = 0;
        engine::InstanceId button = engine::noone;
    };

    // Replaces the player's table and builds the rows afresh (every listed animation back to variant 0).
    void build(AnimationTable table);
    // The record of a kind's animation in the player's table, or nullptr.
    const AnimationTable* record(const std::string& kind, const std::string& animation) const;

    std::vector<Row> list_of_buttons_animations_settings;
    engine::InstanceId back_button = engine::noone;
    double scroll = 0;
    double drag_begin = 0;
    bool shown = false;
    double animation_speed = 0.2;
    double animation_frame = 0;
    // Why the table is empty: the file is missing or broken; "" when it loaded.
    std::string load_fault;

  private:
    void build_rows();
};


}  // namespace tolvane
