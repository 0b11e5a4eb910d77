// The phone-owner switch and the credits line: entry points whose screens belong to the app shell.
#pragma once

#include <string_view>

#include "core/world.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/graphics.h"

namespace tolvane {

// The fields of the switch screen `o_menu_login` that player_login sets; the app shell's screen derives
// from it. Its horizontal scale is the screen's appear progress.
struct MenuLoginState {
    int login_to_user = 2;
    double strings_alpha = 0;
};

// What the owner switch asks of the app shell: its switch screen `o_menu_login`, created at the depth
// and deriving from MenuLoginState. The inert default has no screen (nullptr).
class OwnerSwitchWorld {
  public:
    virtual ~OwnerSwitchWorld() = default;
    virtual engine::Instance* menu_login_create(double) { return nullptr; }
};
inline OwnerSwitchWorld& owner_switch_world() {
    return WorldSlot<OwnerSwitchWorld>::get();
}

// Opens the switch screen for owner 1 or 2 at depth -9999, whose appear progress grows from 0 to 1 over
// 1 second after 1 second; switches the palette to the owner's theme at once (night for owner 1). For
// owner 2 it also stops the music and clears "current_music" in the save file "music".
void player_login(int owner);

// Draws one credits line when y lies strictly between -50 and the view's height, in the font and
// colour with the alignment the credits screen set, and always moves the running line position
// `line_y` (the credits screen's `Y`) on by `shift`.
void credit_draw_line(double x, double y, std::string_view text, engine::FontId font, engine::Colour colour,
                      double shift, double& line_y);

}  // namespace tolvane
