/*
 * Words a message's delivery status and paints it with the send time. The drawing uses the stored
 * status_string, so that string has to be renewed when the status changes.
 */
#include "messenger/delivery_status.h"

#include "core/dates.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/gfx/graphics.h"
#include "engine/tween/tween.h"
#include "localisation/language_interface.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"

namespace tolvane {

// The trailing space separates the wording from the time that follows; other statuses give an
// empty string without it.
std::string _nrs_message_get_status_string(int status) {
    switch (status) {
        case 1:
            return language_interface_get_string("%chat_delivering_status_sending%") + " ";
        case 2:
            return language_interface_get_string("%chat_delivering_status_delivered%") + " ";
        case 3:
            return language_interface_get_string("%chat_delivering_status_read%") + " ";
        default:
            return "";
    }
}

void _nrs_message_delivery_status_draw(const o_chat_message& m, double x, double y, double scale) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // A send time that was never kept shows as no time rather than the error text.
    const std::string time = m.time == missing_text ? "" : m.time;
    const double size = 0.65 * scale;
    // Set before the widths are measured, since string_width takes no font.
    gfx->draw_set_font(chat_font_find(chat_font_ui_medium));
    gfx->draw_set_colour(color_current(color_chat_status_text));
    gfx->draw_set_valign(engine::VAlign::top);
    // Time and wording are painted apart here, so the wording can fade while the time stays solid,
    // unless delivery_tween is playing.
    if (m.status == 3) {
        const bool room_moves = engine::tween_is_playing(m.delivery_tween);
        gfx->draw_set_halign(engine::HAlign::right);
        gfx->draw_set_alpha(room_moves ? m.status_alpha : 1);
        gfx->draw_text_transformed(x, y, time, size, size, 0);
        gfx->draw_set_alpha(m.status_alpha);
        gfx->draw_text_transformed(x - 0.65 * gfx->string_width(time), y, m.status_string, size, size, 0);
    } else {
        const std::string line = m.status_string + time;
        // Widths 100 and 60 give w = 104, so at scale 1 the line ends at x. Centring makes other
        // scales grow or shrink it about its middle.
        const double w = 0.65 * (gfx->string_width(m.status_string) + gfx->string_width(time));
        gfx->draw_set_halign(engine::HAlign::centre);
        gfx->draw_set_alpha(m.status_alpha);
        gfx->draw_text_transformed(x - w / 2, y, line, size, size, 0);
    }
    gfx->draw_set_alpha(1);
    gfx->draw_set_halign(engine::HAlign::left);
}

}  // namespace tolvane
