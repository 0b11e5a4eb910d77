/*
 * Opens the owner switch screen with its theme and music changes, and draws single credits lines.
 * The theme and music parts run even when the shell provides no screen.
 */
#include "core/fade/owner_switch.h"

#include "core/audio/music.h"
#include "core/draw/gfx_bridge.h"
#include "core/file_store.h"
#include "core/palette/palette.h"
#include "core/view/adaptive_view.h"
#include "engine/tween/tween.h"

namespace tolvane {

void player_login(int owner) {
    engine::Instance* screen = owner_switch_world().menu_login_create(-9999);
    if (screen) {
        if (auto* state = dynamic_cast<MenuLoginState*>(screen)) {
            state->login_to_user = owner;
            state->strings_alpha = 0;
        }
        screen->image_xscale = 0;
        engine::tween(*screen).to("image_xscale", 1).over(1).ease(engine::Ease::out_quad).after(1).start();
    }
    // The switch screen is drawn in the new owner's theme from its first frame.
    is_night_mode = owner == 1;
    color_control();
    if (owner == 2) {
        audio_music_stop();
        file_set_value("music", "current_music", "");
    }
}

void credit_draw_line(double x, double y, std::string_view text, engine::FontId font, engine::Colour colour,
                      double shift, double& line_y) {
    engine::Graphics* drawing = engine::Graphics::find();
    if (y > -50 && y < view_h && drawing) {
        engine::Graphics& gfx = *drawing;
        gfx.draw_set_font(font);
        gfx.draw_set_colour(colour);
        gfx_text_draw(x, y, text);
    }
    // Moves on for skipped lines too, so the lines after them keep their places.
    line_y += shift;
}

}  // namespace tolvane
