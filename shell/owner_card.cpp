/*
 * Shows a full-screen card for the owner in login_to_user and waits for a tap to go on. The scale
 * image_xscale doubles as the opacity of the continue prompt, and the tap is accepted only once
 * that opacity has passed a threshold. The step then resets the story strip, leaves an open chat
 * and starts the transition that carries chat_relogin. It neither changes login_to_user nor
 * destroys the card itself.
 */
#include "shell/owner_card.h"

#include <string>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/navigation.h"
#include "shell/avatar.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/skip_time.h"
#include "shell/strips.h"

namespace tolvane {
namespace {

struct OwnerTexts {
    const char* portrait;
    const char* name;
    const char* description;
    const char* age;
};

const OwnerTexts& owner_texts(int owner) {
    static const OwnerTexts second{"s_owner_portrait_2", "%sarah_full%", "%sarah_description%",
                                   "%sarah_age%"};
    static const OwnerTexts first{"s_owner_portrait_1", "%jeremy_full%", "%jeremy_description%",
                                  "%jeremy_age%"};
    // Any value other than 2, including 0, gives the first owner. Both sets are static, so the
    // reference stays valid.
    return owner == 2 ? second : first;
}

// Centred on the view, its top at y.
void draw_centred(engine::Graphics& gfx, const char* font, double y, const std::string& text,
                  engine::Colour colour, double alpha, engine::VAlign valign = engine::VAlign::top,
                  double wrap = -1) {
    // Font, colour, opacity and alignment all stay set after the call; on_draw puts alignment and
    // opacity back once, at its end.
    gfx.draw_set_font(gfx.font_find(font));
    gfx.draw_set_colour(colour);
    gfx.draw_set_alpha(alpha);
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(valign);
    gfx.draw_text_ext(view_w / 2.0, y, text, -1, wrap);
}

}  // namespace

void o_menu_login::on_create() {
    // Two cards would both switch the owner: the newest is the one shown.
    engine::Runtime& rt = engine::runtime();
    for (o_menu_login* card : rt.all<o_menu_login>())
        if (card != this)
            rt.destroy(card);
}

// The pop-up test is made with this card's own id. The threshold keeps a tap from counting while
// the prompt is still too faint.
bool o_menu_login::takes_tap() const {
    return strings_alpha > tap_threshold && !engine::runtime().exists_kind<o_ui_skip_time>() &&
           !is_pop_up_showed(id());
}

void o_menu_login::on_step() {
    // The prompt's opacity follows its scale here as well as in painting, so that a run that draws
    // nothing takes the tap too.
    strings_alpha = image_xscale;
    engine::Input* in = engine::Current<engine::Input>::find();
    // The opacity must be updated before this test, because takes_tap reads it.
    if (!in || !in->released() || !takes_tap())
        return;
    engine::Runtime& rt = engine::runtime();
    if (o_ui_continue_story* strip = rt.first<o_ui_continue_story>()) {
        // Puts the strip back at its starting position before the screen changes.
        strip->move_progress = 0;
        strip->y = strip->start_y;
    }
    // Only needed when a chat is open; this happens before the transition is started.
    if (rt.exists_kind<o_chat_message_list>())
        go_to_chat_list();
    ui_info_banner_show();
    ui_universal_transition(0, Value::array({"chat_relogin"}));
}

void o_menu_login::on_draw() {
    strings_alpha = image_xscale;
    engine::Graphics* drawing = engine::Graphics::find();
    if (!drawing)
        return;
    engine::Graphics& gfx = *drawing;
    const double side = portrait_size;
    const double left = view_w / 2.0 - side / 2;
    // The portrait's centre lies 100 above the middle of the view, and the heading, name and
    // description are placed relative to its edges. With a side of 300, the heading is centred 100
    // above the portrait and the name starts 35 below it.
    const double top = view_h / 2.0 - 100 - side / 2;
    const OwnerTexts& texts = owner_texts(login_to_user);
    const engine::Colour ink = color_current(color_login_welcome_back);

    gfx.draw_set_colour(color_current(color_login_bg));
    gfx.draw_set_alpha(1);
    // Painted first and opaque, as it covers the whole view.
    gfx.draw_rectangle(0, 0, view_w, view_h, false);

    draw_centred(gfx, "f_sf_ui_text_bold_mid", top - side / 3,
                 language_interface_get_string("%login_screen_header%"), ink, 1, engine::VAlign::middle);
    ui_draw_grain_portrait(gfx.sprite_find(texts.portrait), 0, left, top, side);

    const double wrap = view_w - 70;
    const double name_top = top + side + 35;
    draw_centred(gfx, "f_sf_ui_display_regular_big", name_top, language_interface_get_string(texts.name), ink,
                 1, engine::VAlign::top, wrap);
    // Each key is looked up on its own before joining, since the joined string would not be a key.
    const std::string about =
        language_interface_get_string(texts.description) + "\n" + language_interface_get_string(texts.age);
    draw_centred(gfx, "f_sf_ui_text_regular_mid", name_top + 100, about,
                 color_current(color_login_description), 1, engine::VAlign::top, wrap);
    // Placed from the bottom inset and not from the portrait, and the only text that fades; the
    // others are painted at full opacity.
    draw_centred(gfx, "f_sf_ui_text_regular_mid_2", view_h - screen_shift_bottom - side / 2,
                 language_interface_get_string("%login_screen_continue%"), ink, strings_alpha);

    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
    gfx.draw_set_alpha(1);
}

}  // namespace tolvane
