// The add-contact sheet's painting: the number field, the status line, the result row and the keypad,
// over the sheet's own band and header. Everything is placed from the sheet's top, so it slides with it.
#include <algorithm>
#include <cmath>

#include "core/draw/draw_helpers.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/strings.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/add_contact.h"
#include "messenger/characters.h"
#include "shell/avatar.h"

namespace tolvane {
namespace {

constexpr const char* font_number = "f_sf_ui_display_thin_big";
constexpr const char* font_status = "f_sf_ui_text_italic";
constexpr const char* font_name = "f_sf_ui_text_medium_mid";
constexpr const char* font_line = "f_sf_ui_text_light";
// field_below_top counts from the sheet's top, the next two from the field's centre line. With the
// top at t, the field sits at t + 220, the status line at t + 320 and the result row's y at t +
// 395, so its band runs from t + 380 to t + 520.
constexpr double field_below_top = 220;
constexpr double status_below_field = 100;
constexpr double result_below_field = 175;
constexpr double avatar_size = 110;
constexpr double avatar_left = 25;
// A diameter, halved at each draw_circle call.
constexpr double dot_ring = 40;
// A line one screen pixel thick on the phone's port, which is smaller than the view.
constexpr double hairline = 1.5;

// A white icon tinted and centred at (x, y) at a height; nothing when the sprite is missing.
void icon_at(engine::Graphics& gfx, const char* name, double x, double y, double height,
             engine::Colour colour, double alpha) {
    const engine::SpriteId sprite = gfx.sprite_find(name);
    if (!gfx.sprite_exists(sprite))
        return;
    const double h = gfx.sprite_get_height(sprite);
    const double w = gfx.sprite_get_width(sprite);
    // A sprite reporting zero height keeps its natural scale, which avoids a division by zero.
    const double scale = h > 0 ? height / h : 1;
    // The sprite is placed by its origin, so the scaled offset is added to the wanted top-left
    // corner. A 60 by 90 sprite at height 30 has scale 1/3: its corner goes 10 px left of x and 15
    // px above y, and an origin of (30, 45) lands exactly on (x, y).
    gfx.draw_sprite_ext(sprite, 0, x - w * scale / 2 + gfx.sprite_get_xoffset(sprite) * scale,
                        y - h * scale / 2 + gfx.sprite_get_yoffset(sprite) * scale, scale, scale, 0, colour,
                        alpha);
}

// One index picks both the key's state in keyboard_array and its box from contact_key_box, so the
// two must keep the same key order.
void draw_keypad(engine::Graphics& gfx, const o_ui_add_contact& sheet) {
    const engine::Colour idle = color_current(color_add_contact_number_bg);
    const engine::Colour active = color_current(color_add_contact_number_bg_active);
    for (int key = 0; key < contact_key_count; ++key) {
        const contact_key& k = sheet.keyboard_array[static_cast<std::size_t>(key)];
        const ContactRect box = contact_key_box(sheet, key);
        gfx.draw_set_alpha(1);
        // A rim that stands out from the sheet, so that a key shows in either theme.
        gfx.draw_set_colour(color_current(color_chat_status_text));
        // The rim is a box 3 px larger on each side. It has to come before the face, which covers
        // its middle and leaves only the edge showing.
        gfx.draw_roundrect(box.x - 3, box.y - 3, box.x + box.w + 3, box.y + box.h + 3, 15, false);
        // The key's colour follows its press value back from active to idle as the finger lets go;
        // the clamp keeps the blend between those two colours.
        gfx.draw_set_colour(color_mix(idle, active, std::clamp(k.press, 0.0, 1.0)));
        gfx.draw_roundrect(box.x, box.y, box.x + box.w, box.y + box.h, 12, false);
        const double cx = box.x + box.w / 2;
        const double cy = box.y + box.h / 2;
        if (key == contact_key_delete)
            icon_at(gfx, "s_ui_keypad_delete", cx, cy, 30, color_current(color_icons_text), 1);
        else if (key == contact_key_search)
            icon_at(gfx, "s_ui_keypad_search", cx, cy, 32, color_current(color_icons_text_active), 1);
        else
            draw_text_at(gfx, font_number, cx, cy, k.label, color_current(color_chat_room_caption), 1,
                         engine::HAlign::centre, engine::VAlign::middle, -1, 0.7);
    }
}

}  // namespace

// Paints from back to front: band, edge lines, portrait, ring, dot, then texts and icon. A result
// may be set while its row is still faded out, so zero opacity returns early. Whether the contact
// was already added changes the dot, the second text line and the add icon.
void contact_draw_result(const o_ui_add_contact& sheet, const std::optional<contact_search_result>& result,
                         double y) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || !result)
        return;
    const double alpha = std::clamp(sheet.result_opacity(), 0.0, 1.0);
    if (alpha <= 0)
        return;
    const bool added = sheet.is_contact_exist;
    // The highlight stays on after the tap is accepted, not only while the finger is down.
    const engine::Colour background = sheet.is_result_pressed || sheet.is_contact_click
                                          ? color_current(color_chat_room_active)
                                          : color_current(color_chat_bg);
    gfx->draw_set_alpha(alpha);
    gfx->draw_set_colour(background);
    gfx->draw_rectangle(0, y - 15, view_w, y + 125, false);
    gfx->draw_set_colour(color_current(color_shop_header_shadow_line));
    gfx->draw_line_width(0, y - 15, view_w, y - 15, hairline);
    gfx->draw_line_width(0, y + 125, view_w, y + 125, hairline);

    ui_draw_avatar(chat_room_get_avatar(result->tab), 0, avatar_left, y, avatar_size, avatar_size,
                   engine::c_white, background, alpha, true);
    // The status dot on the portrait's rim at its lower right.
    const double radius = avatar_size / 2;
    // A point 45 degrees below the horizontal on the portrait's circle, since y grows downwards.
    // With radius 55 the offset is about 38.9, so the dot's centre is near (118.9, y + 93.9).
    const double cx = avatar_left + radius + std::cos(M_PI / 4) * radius;
    const double cy = y + radius + std::sin(M_PI / 4) * radius;
    gfx->draw_set_alpha(alpha);
    gfx->draw_set_colour(color_current(color_chat_room_online_icon_bg));
    gfx->draw_circle(cx, cy, dot_ring / 2, false);
    if (added) {
        gfx->draw_set_colour(color_current(color_chat_room_offline_icon));
        gfx->draw_circle(cx, cy, dot_ring * 0.7 / 2, false);
    } else {
        // The factor swings between 0.558 and 0.642 once every 90 frames, so the dot's radius
        // breathes between about 11.2 and 12.8 px inside the ring's 20.
        const double pulse =
            0.6 * (1 + 0.07 * std::sin(static_cast<double>(engine::runtime().frame()) * 2 * M_PI / 90));
        gfx->draw_set_colour(color_current(color_chat_room_online_icon));
        gfx->draw_circle(cx, cy, dot_ring * pulse / 2, false);
    }

    const double text_x = 160;
    draw_text_at(*gfx, font_name, text_x, y, chat_room_get_name(result->tab),
                 color_current(color_chat_room_caption), alpha, engine::HAlign::left, engine::VAlign::top);
    draw_text_at(
        *gfx, font_line, text_x, y + 42,
        language_interface_get_string(added ? "%add_contact_already_added%" : "%add_contact_start_dialog%"),
        color_current(color_chat_room_last_message), alpha, engine::HAlign::left, engine::VAlign::top,
        view_w - 235);
    if (!added) {
        const engine::SpriteId add = gfx->sprite_find("s_ui_contact_add");
        if (gfx->sprite_exists(add)) {
            // The width is needed here to keep the icon's right edge 25 px from the view's edge: a
            // 50 px icon in a 640 px view is centred at 590 and ends at 615. Passing its own
            // height leaves it unscaled.
            const double w = gfx->sprite_get_width(add);
            icon_at(*gfx, "s_ui_contact_add", view_w - 25 - w / 2, y + radius, gfx->sprite_get_height(add),
                    color_current(color_icons_text_active), alpha);
        }
    }
    gfx->draw_set_alpha(1);
}

// The base class paints first because the sheet's content lies over its band and header.
void o_ui_add_contact::on_draw_gui() {
    o_ui_modal_parent::on_draw_gui();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double field_y = top() + field_below_top;
    // An empty field shows the placeholder text. Otherwise only the painted copy is spaced in
    // threes; the stored digits stay as typed, which matters because the search compares them
    // exactly.
    if (input_contact_id.empty())
        draw_text_at(*gfx, font_number, view_w / 2.0, field_y, text_box_empty_value,
                     color_current(color_icons_text), 1, engine::HAlign::centre, engine::VAlign::middle, -1,
                     1.4);
    else
        draw_text_at(*gfx, font_number, view_w / 2.0, field_y, string_space_separate(input_contact_id, 3),
                     color_current(color_chat_room_caption), 1, engine::HAlign::centre,
                     engine::VAlign::middle, -1, 1.4);
    draw_text_at(*gfx, font_status, view_w / 2.0, field_y + status_below_field, status_string,
                 color_current(color_icons_text), std::clamp(status_opacity(), 0.0, 1.0),
                 engine::HAlign::centre, engine::VAlign::middle);
    // Safe to call without a result, since the function then returns before drawing.
    contact_draw_result(*this, search_result, field_y + result_below_field);
    draw_keypad(*gfx, *this);
    // Alignment and alpha persist in the graphics layer, so they are put back for whatever is
    // drawn next.
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(1);
}

}  // namespace tolvane
