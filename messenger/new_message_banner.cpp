#include "messenger/new_message_banner.h"

#include "core/globals.h"
#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"

namespace tolvane {

void o_ui_new_message_notification::on_create() {
    ui_notification_banner::on_create();
    hide_time = 3;
    size_from_sprite();
}

void o_ui_new_message_notification::play_sound() {
    engine::Audio::current().sound_play("snd_new_chat_notification_01", 5, false);
}

void o_ui_new_message_notification::on_draw_gui() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double x0 = view_w / 2.0 - banner_width / 2;
    gfx->draw_sprite_ext(gfx->sprite_find("s_ui_notification"), 1, x0, y, 1, 1, 0, engine::c_white, 0.95);
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_regular_mid"));
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(engine::make_colour_rgb(47, 47, 48));
    gfx->draw_set_alpha(1);
    gfx->draw_text_ext(x0 + padding + 20, y + height / 2 + 13, text, -1, banner_width - 2 * padding - 40);
    gfx->draw_set_valign(engine::VAlign::top);
}

}  // namespace tolvane
