// Painting the answer panel: its background turning to the critical colour, the critical banner,
// the selection dots, the cards and the cards in motion, and the status line that tells why the story
// waits when no answer is offered.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/globals.h"
#include "core/network/online_status.h"
#include "core/numbers.h"
#include "core/palette/palette.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/chat_answers.h"
#include "messenger/chat_answers_status.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_painting.h"
#include "messenger/photos.h"
#include "messenger/sent_message.h"
#include "shell/screen_transitions.h"
#include "shell/skip_time.h"

namespace tolvane {

namespace {

constexpr chat_font_name font_banner{"f_sf_ui_text_medium_big", "f_sf_ui_text_medium_mid"};
constexpr chat_font_name font_status{"f_sf_ui_text_regular_mid", "f_sf_ui_text_medium_mid"};

// A place in the story where the selection dots show: the chat's tab and the id of the first
// answer offered there.
struct dots_point {
    const char* tab;
    double id;
};
constexpr dots_point dots_points[] = {
    {"Sara_Richard", 44}, {"Sara_Richard", 47},       {"Sara_Richard", 50},      {"Mother-Sara", 121},
    {"Mother-Sara", 126}, {"Sara-Captain Clark", 68}, {"Sara-Captain Clark", 71}};

bool selection_dots_show(const o_chat_answers& p) {
    const o_chat_message_list* l = chat_message_list();
    if (!l || !p.is_wait_answer || p.list_of_answers.size() != 2)
        return false;
    // The first answer in offer order and not the selected one, so the dots stay when the player
    // swaps cards.
    const double id = p.list_of_answers.front().id;
    return std::any_of(std::begin(dots_points), std::end(dots_points),
                       [&](const dots_point& d) { return l->current_tab_name == d.tab && id == d.id; });
}

double card_width(const chat_message_record& r) {
    return r.answer_width.value_or(r.width);
}

double card_height(const chat_message_record& r) {
    return r.answer_height.value_or(r.height);
}

// Paints the line that fills the panel while the offer is empty. It is measured up from the
// screen's bottom inset and not from the eased band: with a 245 px space its middle is 122.5 px
// above the inset. Alignment and alpha are put back at the end so they do not leak into later
// painting.
void draw_status_line(engine::Graphics& gfx, o_chat_answers& p, double opacity) {
    const double t_line = view_h - screen_shift_bottom - p.answer_space_height / 2;
    const chat_answers_status status = chat_answers_status_get(p);
    bool inactive_painted = false;
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(engine::VAlign::middle);
    gfx.draw_set_font(chat_font_find(font_status));
    gfx.draw_set_colour(color_current(color_chat_status_text));
    switch (status.kind) {
        case chat_answers_status_kind::please_wait: {
            const std::string text = language_interface_get_string("%chat_please_wait%");
            gfx.draw_set_alpha(opacity);
            gfx.draw_text(view_w / 2.0, t_line, text);
            gfx.draw_set_halign(engine::HAlign::left);
            // The dots start at the text's right end, so the sentence stays still whatever they
            // are: a 200 px text puts them 100 px right of the middle. string_width needs the font
            // set above.
            gfx.draw_text(view_w / 2.0 + gfx.string_width(text) / 2, t_line, status.dots);
            break;
        }
        case chat_answers_status_kind::tap_to_skip_time:
            // The step tests the same skip_shown before it takes a press, so the tap counts while
            // the line is on offer.
            if (status.skip_shown) {
                gfx.draw_set_alpha(opacity * status.pulse);
                gfx.draw_text(view_w / 2.0, t_line, language_interface_get_string("%chat_tap_to_skip_time%"));
            }
            break;
        case chat_answers_status_kind::goal:
            draw_menu_speed_up(status.text, "", view_h - screen_shift_bottom, p.answer_space_height);
            break;
        case chat_answers_status_kind::inactive:
            inactive_painted = true;
            gfx.draw_set_alpha(p.status_string_alpha * opacity);
            gfx.draw_text(view_w / 2.0, t_line, language_interface_get_string("%chat_dialog_inactive%"));
            break;
        case chat_answers_status_kind::none:
            break;
    }
    // Rises on frames that paint the inactive line and falls on the others that come here, so the
    // line fades in after another status. The alpha painted is the one left by the previous call.
    p.status_string_alpha = lerp(p.status_string_alpha, inactive_painted ? 1 : 0, 0.1);
    gfx.draw_set_alpha(1);
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
}

}  // namespace

void o_chat_answers::on_draw() {
    draw_chat_answers();
}

void draw_chat_answers() {
    o_chat_answers* panel = chat_answers();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!panel || !gfx)
        return;
    o_chat_answers& p = *panel;
    const double opacity = p.image_alpha;
    // The painted band trails list_height; background and cards follow this eased edge, while
    // touches are tested against list_height itself.
    p.list_height_display = lerp(p.list_height_display, p.list_height, 0.1);
    const double b = p.list_height_display;

    const bool critical = chat_answers_is_critical_choice(p);
    // The background keeps the critical colour for as long as the choice is offered, while the
    // banner's alpha falls once the block is lifted.
    p.critical_choice_bg_alpha = lerp(p.critical_choice_bg_alpha, critical ? 1 : 0, 0.1);
    p.critical_choice_alpha =
        lerp(p.critical_choice_alpha, critical && p.is_critical_choice_block_control == true ? 1 : 0, 0.1);

    gfx->draw_set_alpha(opacity);
    gfx->draw_set_colour(color_mix(color_current(color_chat_bottom_bg),
                                   color_current(color_chat_bottom_bg_critical_choice),
                                   p.critical_choice_bg_alpha));
    gfx->draw_rectangle(0, b, view_w, view_h, false);

    // While the banner shows, the return below leaves out dots, cards and flights. The first
    // blocked frame takes the alpha from 0 to 0.1 and so hides them at once; after a lift at full
    // alpha they come back on the 44th frame, when it drops under 0.01.
    if (p.critical_choice_alpha > 0.01) {
        gfx->draw_set_font(chat_font_find(font_banner));
        gfx->draw_set_colour(engine::c_white);
        // Squaring makes the banner fainter in mid-fade: at 0.5 it is painted at 0.25.
        gfx->draw_set_alpha(opacity * p.critical_choice_alpha * p.critical_choice_alpha);
        gfx->draw_set_valign(engine::VAlign::middle);
        gfx->draw_text_ext(50, b + p.answer_space_border + p.answer_space_height / 2,
                           language_interface_get_string("%chat_critical_choice%"), -1, view_w / 2.0);
        gfx->draw_set_valign(engine::VAlign::top);
        gfx->draw_set_alpha(1);
        return;
    }

    p.select_circles_alpha = opacity * lerp(p.select_circles_alpha, selection_dots_show(p) ? 1 : 0, 0.14);
    if (p.select_circles_alpha > 0.1) {
        for (int i = 0; i < 2; ++i) {
            const bool selected = static_cast<std::size_t>(i) == p.selected_answer;
            gfx->draw_set_colour(selected ? engine::make_colour_rgb(128, 128, 128)
                                          : engine::make_colour_rgb(192, 192, 192));
            gfx->draw_set_alpha(p.select_circles_alpha);
            // The centres come out 24 px left and 11 px right of the middle, 35 px apart.
            gfx->draw_circle(view_w / 2.0 - 30.5 + 35 * i + 6.5, b + p.answer_space_border / 2 + 18.5 + 6.5,
                             6.5, false);
        }
    }

    if (p.is_wait_answer) {
        for (chat_message_record& r : p.list_of_answers)
            if (r.x)
                chat_answers_draw_answer(r, *r.x + p.scroll, chat_answers_calc_y(b, card_height(r)), 0,
                                         card_width(r), card_height(r));
        if (p.phantom_answer && p.phantom_answer->x) {
            chat_message_record& r = *p.phantom_answer;
            chat_answers_draw_answer(r, *r.x + p.scroll, chat_answers_calc_y(b, card_height(r)), 0,
                                     card_width(r), card_height(r));
        }
    }
    // Stands outside the is_wait_answer test, so the card goes on sinking when the story no longer
    // waits. Its "x" is used without scroll, so a drag does not move it.
    if (p.phantom_discarded_message && p.phantom_discarded_message->x) {
        chat_message_record& r = *p.phantom_discarded_message;
        chat_answers_draw_answer(r, *r.x,
                                 chat_answers_calc_y(b, card_height(r)) + p.phantom_discarded_shift_y, 0,
                                 card_width(r), card_height(r));
    }
    for (o_chat_player_sended_message* f : engine::runtime().all<o_chat_player_sended_message>()) {
        // The colours follow the tween from card to feed bubble; without a tween the copy has the
        // bubble's colours.
        const double progress = f->move_tween == engine::no_tween ? 1 : engine::tween_progress(f->move_tween);
        // Keeps the right edge still while the width changes: with scroll_initial 300 and a 200 px
        // card, x is 300 at width 200 and 320 at width 180, both ending at 500.
        chat_answers_draw_answer(f->message, p.scroll_initial + card_width(f->message) - f->width,
                                 f->flight_y, progress, f->width, f->height);
    }
    if (p.list_of_answers.empty())
        draw_status_line(*gfx, p, opacity);
    gfx->draw_set_alpha(1);
}

// Paints one card as a file, a picture or text. The caller gives the size, as a flying copy's
// differs from its record's, and `a` blends from the panel's colours at 0 to the feed bubble's at
// 1. The record's rise is added here, so callers pass the resting y.
void chat_answers_draw_answer(chat_message_record& r, double x, double y, double a, double w, double h) {
    const o_chat_answers* panel = chat_answers();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!panel || !gfx)
        return;
    const o_chat_answers& p = *panel;
    engine::Colour bg =
        color_mix(color_current(color_chat_choose_answer_bg), color_current(color_chat_msg_bg_player), a);
    // Night mode mixes in more black, 13% against 2.2%. The picture branch does not use this
    // colour, so a held picture looks the same.
    if (r.is_hovered)
        bg = color_mix(bg, engine::c_black, is_night_mode ? 0.13 : 0.022);
    const engine::Colour text_colour =
        color_mix(color_current(color_chat_choose_answer_text), color_current(color_chat_msg_text_player), a);
    y += r.y;
    const double opacity = p.image_alpha;
    gfx->draw_set_alpha(opacity);

    if (r.is_file) {
        gfx->draw_set_colour(bg);
        gfx->draw_roundrect(x, y, x + w, y + h, p.radius, false);
        const double half = p.file_icon_size / 2;
        // With the default sizes the icon's centre lies 62.5 px in and 57.5 px down, and the text
        // begins 125 px in.
        const double cx = x + p.file_margin_h + half;
        const double cy = y + p.file_margin_v + half;
        gfx->draw_set_colour(
            color_mix(engine::make_colour_rgb(190, 194, 200), engine::make_colour_rgb(250, 250, 250), a));
        gfx->draw_circle(cx, cy, half, false);
        if (const engine::SpriteId icon = chat_sprite_find("s_chat_file_icon"); icon != engine::no_asset)
            gfx->draw_sprite_ext(icon, 0, cx, cy, 0.69, 0.69, 0,
                                 color_mix(engine::c_white, color_current(color_chat_msg_text_player), a),
                                 opacity);
        const double tx = x + p.file_margin_h + p.file_icon_size + p.file_margin_h;
        gfx->draw_set_font(chat_font_find(chat_font_ui_medium));
        gfx->draw_set_valign(engine::VAlign::middle);
        gfx->draw_set_colour(text_colour);
        chat_file_name_draw(*gfx, tx, y + 44, r.text);
        gfx->draw_set_colour(
            color_mix(engine::make_colour_rgb(80, 80, 80), engine::make_colour_rgb(215, 215, 215), a));
        gfx->draw_text_transformed(tx, y + 75, r.file_size.value_or(""), 0.7, 0.7, 0);
        gfx->draw_set_valign(engine::VAlign::top);
    } else if (r.is_photo || r.is_video) {
        const int sprite = photo_get_sprite_from_files(r.text, r.is_video);
        double sw = 0;
        double sh = 0;
        if (sprite != engine::no_asset) {
            sw = gfx->sprite_get_width(sprite);
            sh = gfx->sprite_get_height(sprite);
        }
        // A picture with no size (missing or broken) keeps a square's ratio.
        const double ratio = sw > 0 && sh > 0 ? sw / sh : 1;
        const double ph = p.photo_width / ratio;
        // A picture is shrunk to fit the panel and grows to full size as `a` reaches 1. With the
        // default sizes a square one is 286 px high and gets 230 / 286, about 0.80, at a = 0; one
        // 200 px high stays at 1, since the minimum rules out enlarging.
        const double k = lerp(std::min(1.0, (p.answer_space_height - 3 * p.photo_margin_v) / ph), 1, a);
        // Sets the shrunk picture with its margins against the card's right edge, and the next
        // line centres it in height.
        const double shift_x = w - (p.photo_width + 2 * p.photo_margin_h) * k;
        const double shift_y = h / 2 - (ph + 2 * p.photo_margin_v) * k / 2;
        // Without a sprite this branch paints nothing, not even a background.
        if (sprite != engine::no_asset) {
            // Rounded and grained as the feed's photo bubbles are.
            const bool shaded = corners_shader_begin(*gfx, ratio, 0.11, 7 / ph);
            gfx->draw_sprite_stretched_ext(sprite, 0, x + shift_x + p.photo_margin_h * k,
                                           y + p.photo_margin_v * k + shift_y, p.photo_width * k, ph * k,
                                           engine::c_white, opacity);
            if (shaded)
                gfx->shader_reset();
        }
    } else {
        gfx->draw_set_colour(bg);
        gfx->draw_roundrect(x, y, x + w, y + h, p.radius, false);
        gfx->draw_set_font(chat_font_message());
        gfx->draw_set_colour(text_colour);
        // The text wraps at the card's width less both margins: 400 with margins of 24 leaves 352.
        gfx->draw_text_ext(x + p.margin_h, y + p.margin_v + 2, r.text, -1, w - 2 * p.margin_h);
    }
    gfx->draw_set_alpha(1);
}

}  // namespace tolvane
