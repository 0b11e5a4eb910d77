/*
 * Runs the bottom sheets from creation to destruction and draws the link-info card and the shop
 * panel. The parent class owns the slide: an alarm starts the tween, the step watches for its end
 * and for a dismissing press, and a close reverses it and finally destroys the sheet, whose
 * destroy event then runs the after_close hook. The derived sheets draw the parent first and lay
 * their own content out from top(), so it moves with the slide. The shop also runs the parent's
 * step before its own, because whether a row may be bought depends on the open state which that
 * step updates.
 */
#include "shell/sheets.h"

#include <algorithm>
#include <cctype>

#include "core/draw/draw_helpers.h"
#include "core/fade/fade.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/scripts.h"
#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "localisation/language_interface.h"
#include "messenger/add_contact.h"
#include "messenger/characters.h"
#include "narrative/navigation.h"
#include "narrative/plot_keys.h"
#include "phone/calls.h"
#include "services/store.h"
#include "shell/avatar.h"
#include "shell/pop_up_window.h"
#include "shell/shell_globals.h"
#include "shell/tutorial.h"

namespace tolvane {
namespace {

constexpr const char* font_header = "f_sf_ui_text_regular_mid_2";
constexpr const char* font_regular = "f_sf_ui_text_regular_mid";
constexpr const char* font_medium = "f_sf_ui_text_medium_mid";
constexpr const char* font_name = "f_sf_ui_display_regular_big";

// The font is looked up by name on each call, and without a Graphics instance the result is
// no_asset instead of a null dereference.
engine::FontId font_of(const char* name) {
    engine::Graphics* gfx = engine::Graphics::find();
    return gfx ? gfx->font_find(name) : engine::no_asset;
}

// Heights measured here size the link-info sheet before it exists and place its lines when it is
// drawn, so both must pass the same font and wrap width. A wrap of -1 is passed for text that is
// laid out without a width limit.
double text_height(const char* font, const std::string& text, double wrap) {
    return engine::text_measure(font_of(font), text, -1, wrap).height;
}

// The portrait of a character key: lowercased, every character outside [a-z0-9] turned into "_".
std::string avatar_sprite_of(const std::string& key) {
    // For example "Ann Lee" gives "s_avatar_ann_lee". The replacement works byte by byte, so in
    // UTF-8 text a two-byte letter becomes two underscores. The cast to unsigned char is needed
    // because std::tolower is undefined for negative values other than EOF.
    std::string name = "s_avatar_";
    for (const char c : key) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        name += (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') ? lower : '_';
    }
    return name;
}

// Alignment and alpha are global drawing state, so each sheet puts them back when it has finished,
// or the next thing drawn would inherit them. Colour and font are left as they were last set.
void text_state_reset(engine::Graphics& gfx) {
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
    gfx.draw_set_alpha(1);
}

// A line one screen pixel thick on the phone's port, which is smaller than the view.
constexpr double hairline = 1.5;

std::string text_of(const Value& value) {
    return value.is_string() ? value.get<std::string>() : value_to_text(value);
}

}  // namespace

// ---- the sheet ------------------------------------------------------------------------------------

void o_ui_modal_parent::on_create() {
    // ui_modal_create assigns the height, header, opener and starting y after the instance is
    // created. The short wait lets them be in place before the tween starts from y.
    alarm[alarm_slide] = 2;
}

double o_ui_modal_parent::slide_progress() const {
    return move_tween == engine::no_tween ? 0 : engine::tween_progress(move_tween);
}

// is_closing_ is set before anything is destroyed because on_destroy reads it to decide whether
// after_close runs. A sheet closed during its initial wait has no tween to reverse, so it goes
// straight to destroy and still gets its after_close. Clearing is_open_ at once stops the shop
// from selling during the slide-out.
void o_ui_modal_parent::close() {
    if (is_closing_)
        return;
    is_closing_ = true;
    is_open_ = false;
    if (move_tween == engine::no_tween) {
        engine::runtime().destroy(this);
        return;
    }
    engine::tween_reverse(move_tween);
    alarm[alarm_close] = close_frames;
}

void o_ui_modal_parent::on_user_event(int number) {
    if (number == 0)
        close();
}

void o_ui_modal_parent::on_alarm(int index) {
    // The is_closing_ test keeps a sheet that was closed during the wait from starting a slide-in.
    if (index == alarm_slide && !is_closing_) {
        // y is the sheet's bottom edge and top() is y - height. With a view 1300 high, a sheet 700
        // high and no bottom shift, y goes from 2000 to 1300, so the top travels from 1300, just
        // off the screen, to 600.
        move_tween = engine::tween(*this)
                         .to("y", view_h - screen_shift_bottom)
                         .over(slide_seconds)
                         .ease(engine::Ease::in_out_quart)
                         .start();
    } else if (index == alarm_close) {
        engine::runtime().destroy(this);
    }
}

void o_ui_modal_parent::on_step() {
    if (is_closing_) {
        // The direction is tested as well as the end, so that a slide-in which had already
        // finished is not taken for a finished slide-out.
        if (engine::tween_finished(move_tween) && engine::tween_direction(move_tween) < 0)
            engine::runtime().destroy(this);
        return;
    }
    // The back button is read before the open test, so it also closes a sheet that is still
    // sliding in, while a press has to wait for the sheet to be at rest.
    if (is_back_button_pressed()) {
        close();
        return;
    }
    // A slide-in that has run to its end marks the sheet open, and this is the one place that does
    // so.
    if (!is_open_ && move_tween != engine::no_tween && engine::tween_finished(move_tween) &&
        engine::tween_direction(move_tween) > 0)
        is_open_ = true;
    // The press position counts, not the current one, so a drag that starts lower down and moves
    // up does not dismiss the sheet. With the top at 600, presses with y below 700 close it, which
    // takes in the darkened screen above and the upper 100 of the 120-high header band.
    const engine::Input* in = engine::Current<engine::Input>::find();
    // A press on a pop-up over the sheet is the pop-up's.
    if (is_open_ && in && in->pressed() && in->press_gui().y < top() + dismiss_band &&
        !is_pop_up_showed(id()))
        close();
}

void o_ui_modal_parent::on_destroy() {
    // A sheet destroyed without close(), for instance by other code clearing the screen, skips the
    // hook, so no follow-up shop or script starts from it.
    if (is_closing_)
        after_close();
}

void o_ui_modal_parent::on_draw_gui() {
    // One progress value drives both the blur and the darkening, which reaches 30% black when the
    // sheet is fully in. The blur is set before the Graphics check, so it keeps following the
    // slide even when nothing can be drawn.
    const double p = slide_progress();
    background_blur_set_progress(p);
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_set_alpha(0.3 * p);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);

    const double t = top();
    gfx->draw_set_colour(color_current(color_modal_window_bg));
    gfx->draw_set_alpha(1);
    // The rectangle runs 15 past the view's bottom edge, which also fills the gap left by
    // screen_shift_bottom. The max keeps its height positive when the top is at or below the edge,
    // as it is before the slide starts.
    gfx->draw_roundrect(0, t, view_w, std::max(t, static_cast<double>(view_h)) + 15, 15, false,
                        engine::RoundCorners::top);

    const engine::SpriteId handle = gfx->sprite_find("s_modal_window_close");
    if (gfx->sprite_exists(handle)) {
        const double scale = 0.57;
        const double w = gfx->sprite_get_width(handle) * scale;
        // Sprites are drawn by their origin, so the scaled origin offset is added back to place
        // the handle's left edge at half its width left of the centre, and its top 8 below the
        // sheet's.
        gfx->draw_sprite_ext(handle, 0, view_w / 2.0 - w / 2 + gfx->sprite_get_xoffset(handle) * scale,
                             t + 8 + gfx->sprite_get_yoffset(handle) * scale, scale, scale, 0,
                             color_current(color_modal_window_close), 1);
    }
    draw_text_at(*gfx, font_header, view_w / 2.0, t + header_height / 2 + 14,
                 language_interface_get_string(header), color_current(color_modal_window_main_text), 1,
                 engine::HAlign::centre, engine::VAlign::middle);
    text_state_reset(*gfx);
}

// ---- link info ------------------------------------------------------------------------------------

void ui_link_info_init() {
    // Clearing first makes a repeated call rebuild the table. Each name yields its keys by
    // pattern: "liam" gives the sprite "s_link_portrait_liam", the name "%liam%" and the
    // description "%liam_description%".
    map_of_link_info.clear();
    for (const char* name : {"suzan", "liam", "oscar", "tomas", "jasmine", "regina", "fiona"}) {
        const std::string key = name;
        map_of_link_info[key] = {"s_link_portrait_" + key, 0, "%" + key + "%", "%" + key + "_description%"};
    }
    map_of_link_info["michel"] = {avatar_sprite_of("Michel"), 0, "%michel_link%",
                                  "%michel_link_description%"};
}

link_info_entry ui_link_info_entry(const std::string& link_name) {
    if (const auto found = map_of_link_info.find(link_name); found != map_of_link_info.end())
        return found->second;
    // Anyone else is a character of the registry, with its own portrait, name and description (texts
    // already in the player's language).
    if (const std::optional<std::string> name = characters_get_name(link_name);
        name && *name != character_error_text)
        return {characters_get_avatar_name(link_name), 0, *name, characters_get_description(link_name)};
    // Last resort for a name found in neither place: the raw link name serves as the title.
    return {avatar_sprite_of(link_name), 0, link_name, ""};
}

// The sum mirrors the layout in o_ui_link_info::on_draw_gui: 315 for the portrait, 70 for the
// padding above and below it, 120 for the header and 35 at the bottom. A name 40 high and a
// description 100 high give 175 with their own 35, and 715 in all. A changed size or wrap there
// has to be changed here too. The newline and space after the relations caption make it measure
// two lines, the second for the attitude.
double ui_link_info_height(const std::string& name, const std::string& description, bool relations) {
    const double wrap = view_w - 70;
    double info = text_height(font_regular, description, wrap) + text_height(font_name, name, wrap) + 35;
    if (relations)
        info += text_height(font_medium, language_interface_get_string("%chat_info_relations%") + "\n ", -1);
    return info + 315 + 70 + 120 + 35;
}

o_ui_link_info* ui_link_info_create(const Value& link_name) {
    if (is_pop_up_showed())
        return nullptr;
    if (link_name.is_string() && link_name.get<std::string>() == "call_103094") {
        calls_place_call("103094");
        tutorial_done();
        return nullptr;
    }
    // An array stands for a group chat and is shown through the single name "general_chat"; its
    // elements are not read.
    const std::string name = link_name.is_array() ? "general_chat" : text_of(link_name);
    const link_info_entry row = ui_link_info_entry(name);
    const std::string shown_name = language_interface_get_string(row.name);
    const std::string description = language_interface_get_string(row.description);
    // Only a character of the registry with relations on shows its attitude to the player.
    const std::optional<double> relationship =
        map_of_link_info.contains(name) || !characters_is_relations_enabled(name).value_or(false)
            ? std::nullopt
            : std::optional<double>(reputation_get(name));

    // The instance whose event is running becomes the sheet's parent; outside an instance's event
    // there may be none, and the parent is noone.
    const engine::Instance* caller = engine::runtime().self();
    auto* sheet = ui_modal_create<o_ui_link_info>(
        ui_link_info_height(shown_name, description, relationship.has_value()),
        language_interface_get_string("%chat_link_info_caption%"), caller ? caller->id() : engine::noone);
    // The localised texts that were measured for the height are stored on the sheet, so the
    // drawing uses the same strings. image_description holds the name and info the description,
    // while link_info_arr keeps the unexpanded keys.
    sheet->link_info_arr = row;
    sheet->image_description = shown_name;
    sheet->info = description;
    sheet->relationship_value = relationship;
    return sheet;
}

void o_ui_link_info::on_draw_gui() {
    o_ui_modal_parent::on_draw_gui();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double t = top();
    const double side = image_height;
    const double px = view_w / 2.0 - side / 2;
    const double py = t + header_height + padding;
    engine::SpriteId portrait = gfx->sprite_find(link_info_arr.sprite);
    if (!gfx->sprite_exists(portrait))
        portrait = gfx->sprite_find("s_avatar_placeholder");
    ui_draw_grain_portrait(portrait, static_cast<int>(link_info_arr.frame), px, py, side);
    const double wrap = view_w - 70;
    double line = py + side + padding;
    draw_text_at(*gfx, font_name, view_w / 2.0, line, image_description,
                 color_current(color_modal_window_main_text), 1, engine::HAlign::centre, engine::VAlign::top,
                 wrap);
    line += text_height(font_name, image_description, wrap) + 25;
    draw_text_at(*gfx, font_regular, view_w / 2.0, line, info, color_current(color_modal_window_main_text), 1,
                 engine::HAlign::centre, engine::VAlign::top, wrap);
    if (relationship_value) {
        // The line moves on by the description's wrapped height, so the relations block starts
        // under it however long the text is. The height of a single "M" then steps one line down
        // from the caption to the attitude.
        line += text_height(font_regular, info, wrap) + 52.5;
        draw_text_at(
            *gfx, font_medium, view_w / 2.0, line, language_interface_get_string("%chat_info_relations%"),
            color_current(color_modal_window_main_text), 1, engine::HAlign::centre, engine::VAlign::top);
        line += text_height(font_medium, "M", -1);
        const double value = *relationship_value;
        const engine::Colour colour = value > 0   ? color_current(color_chat_reputation_green)
                                      : value < 0 ? color_current(color_chat_reputation_red)
                                                  : color_current(color_chat_reputation_gray);
        draw_text_at(*gfx, font_medium, view_w / 2.0, line,
                     language_interface_get_string(reputation_string(value)), colour, 1,
                     engine::HAlign::centre, engine::VAlign::top);
    }
    text_state_reset(*gfx);
}

// ---- add contact ----------------------------------------------------------------------------------

o_ui_add_contact* ui_add_contact_create() {
    screen_blur_surface_is_need_refresh = true;
    const engine::Instance* caller = engine::runtime().self();
    return ui_modal_create<o_ui_add_contact>(700, language_interface_get_string("%add_contact_caption%"),
                                             caller ? caller->id() : engine::noone);
}

// ---- shop panel -----------------------------------------------------------------------------------

int o_ui_menu_shop::row_at(double view_y) const {
    const double rows_top = top() + header_height;
    // Points above the rows are refused before the division, since the cast truncates towards zero
    // and would turn -0.5 into row 0. With the top at 400 the rows start at 520, so y 700 gives
    // 180 / 120 = 1.5 and row 1. A point below the last row gives noone.
    if (view_y < rows_top)
        return noone;
    const int row = static_cast<int>((view_y - rows_top) / product_height);
    return row < static_cast<int>(list_of_products.size()) ? row : noone;
}

std::pair<std::string, std::string> o_ui_menu_shop::row_labels(const shop_product& product) {
    // A flagged label is a script call whose result replaces it. The result, like a plain label,
    // may be an array of label and sub-label or a single value. on_draw_gui calls this for each
    // row, so such a script runs on each draw.
    Value label = product.label;
    if (product.flags & shop_product_label_is_script)
        label = script_execute_array(label);
    return {language_interface_get_string(label.is_array() && !label.empty() ? text_of(label[0])
                                                                             : text_of(label)),
            language_interface_get_string(label.is_array() && label.size() > 1 ? text_of(label[1]) : "")};
}

void o_ui_menu_shop::on_step() {
    o_ui_modal_parent::on_step();
    engine::Input* in = engine::Current<engine::Input>::find();
    // Rows buy only from a panel at rest with nothing modal over it: a tap on a confirmation's button
    // above the panel, or during the slide-out, must not buy the row under it.
    if (!in || !is_open() || is_pop_up_showed(id())) {
        selected_product = noone;
        return;
    }
    // The row bought is the one highlighted at the last held step, so a finger that slides from
    // row 1 to row 2 buys row 2, and one that leaves the rows buys nothing. The selection is
    // cleared before the handler runs, and the release is consumed so that later readers do not
    // act on the same tap. The handler runs with this sheet as the current instance.
    if (in->released() && selected_product != noone) {
        const int row = selected_product;
        selected_product = noone;
        in->consume_release();
        const engine::InstanceId self = id();
        engine::runtime().with_instance(self, [&](engine::Instance&) {
            script_execute_array(Value::array(
                {shopping_handler, shop_product_to_value(list_of_products[static_cast<std::size_t>(row)])}));
        });
        return;
    }
    selected_product = in->held() ? row_at(in->gui().y) : noone;
}

void o_ui_menu_shop::on_user_event(int number) {
    // User event 1 refreshes the rows' price texts from the store. Other numbers go to the parent,
    // where 0 closes the sheet.
    if (number == 1) {
        for (shop_product& product : list_of_products)
            product.price = store_price_text(product.product_id);
        return;
    }
    o_ui_modal_parent::on_user_event(number);
}

void o_ui_menu_shop::after_close() {
    // The members are copied first, so what follows does not depend on a sheet that is being
    // destroyed. A queued shop opens before the action runs, and both can happen. An action that
    // is a user event constant is sent to the opener less 10, so 12 performs user event 2;
    // anything else except noone is run as a script call.
    const double next = delayed_shop;
    const Value action = script_arr;
    const engine::InstanceId opener = parent;
    if (next != noone)
        shop_create(next);
    if (is_user_event(action))
        engine::runtime().perform_user_event(opener, static_cast<int>(action.get<double>()) - 10);
    else if (action != Value(noone))
        script_execute_array(action);
}

void o_ui_menu_shop::on_draw_gui() {
    o_ui_modal_parent::on_draw_gui();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double t = top();
    const engine::Colour main = color_current(color_modal_window_main_text);
    draw_text_at(*gfx, font_header, view_w - 35, t + header_height / 2 + 14,
                 "₵" + value_to_text(player_coins), main, 1, engine::HAlign::right, engine::VAlign::middle);
    for (std::size_t i = 0; i < list_of_products.size(); ++i) {
        const shop_product& product = list_of_products[i];
        const double row_top = t + header_height + product_height * static_cast<double>(i);
        const double middle = row_top + product_height / 2;
        if (static_cast<int>(i) == selected_product) {
            gfx->draw_set_colour(color_current(color_shop_product_bg_active));
            gfx->draw_set_alpha(1);
            gfx->draw_rectangle(0, row_top, view_w, row_top + product_height, false);
        }
        const Value& icon = product.icon;
        // An icon is an array of sprite name, frame and scale, the last two falling back to 0 and
        // 1. It is centred on x 60 whatever the sprite's origin: a sprite 100 wide at scale 0.5
        // with its origin at 0 is drawn at 35.
        if (icon.is_array() && !icon.empty() && icon[0].is_string()) {
            const engine::SpriteId sprite = gfx->sprite_find(icon[0].get<std::string>());
            const double frame = icon.size() > 1 && icon[1].is_number() ? icon[1].get<double>() : 0;
            const double scale = icon.size() > 2 && icon[2].is_number() ? icon[2].get<double>() : 1;
            if (gfx->sprite_exists(sprite)) {
                const double w = gfx->sprite_get_width(sprite) * scale;
                const double h = gfx->sprite_get_height(sprite) * scale;
                const double ix = 60 - w / 2 + gfx->sprite_get_xoffset(sprite) * scale;
                const double iy = middle - h / 2 + gfx->sprite_get_yoffset(sprite) * scale;
                // Dark icons turn light on the night sheet.
                const engine::ShaderId invert =
                    is_night_mode ? gfx->shader_find("glsl_invert") : engine::no_asset;
                const bool inverted = is_night_mode && gfx->shader_is_compiled(invert);
                if (inverted)
                    gfx->shader_set(invert);
                gfx->draw_sprite_ext(sprite, frame, ix, iy, scale, scale, 0, engine::c_white,
                                     is_night_mode ? 0.8 : 1);
                if (inverted)
                    gfx->shader_reset();
            }
        }
        const auto [label, sub_label] = row_labels(product);
        const double text_y = sub_label.empty() ? middle : middle - 12;
        // A quantity pair is the new amount then the old one, drawn as the old struck through, the
        // new in red, then the label. With widths of 40 for the old, 8 for a space and 48 for the
        // new with its space, they start at 120, 168 and 216. The font is set first because
        // string_width measures in the current font. The label's wrap width shrinks by the same
        // widths, which keeps 120 free on the right for the price.
        if (product.quantity.is_array() && product.quantity.size() >= 2) {
            const std::string fresh = text_of(product.quantity[0]);
            const std::string old = text_of(product.quantity[1]);
            gfx->draw_set_font(gfx->font_find(font_regular));
            const double old_w = gfx->string_width(old);
            const double fresh_w = gfx->string_width(fresh + " ");
            const double space = gfx->string_width(" ");
            draw_text_at(*gfx, font_regular, 120, text_y, old, main, 1, engine::HAlign::left,
                         engine::VAlign::middle);
            gfx->draw_set_colour(main);
            gfx->draw_line_width(120, text_y, 120 + old_w, text_y, hairline);
            draw_text_at(*gfx, font_regular, 120 + old_w + space, text_y, fresh,
                         engine::make_colour_rgb(220, 40, 40), 1, engine::HAlign::left,
                         engine::VAlign::middle);
            draw_text_at(*gfx, font_regular, 120 + old_w + space + fresh_w, text_y, label, main, 1,
                         engine::HAlign::left, engine::VAlign::middle,
                         view_w - 240 - old_w - space - fresh_w);
        } else {
            draw_text_at(*gfx, font_regular, 120, text_y, text_of(product.quantity) + " " + label, main, 1,
                         engine::HAlign::left, engine::VAlign::middle, view_w - 240);
        }
        if (!sub_label.empty())
            draw_text_at(*gfx, font_medium, 120, row_top + product_height * 0.8, sub_label,
                         color_current(color_shop_product_description), 1, engine::HAlign::left,
                         engine::VAlign::middle, -1, 0.7);
        // A price of noone draws nothing, not even the currency sign.
        if (product.price != Value(noone))
            draw_text_at(*gfx, font_medium, view_w - 45, middle, currency + text_of(product.price), main, 1,
                         engine::HAlign::right, engine::VAlign::middle);
        gfx->draw_set_colour(color_current(color_shop_header_shadow_line));
        gfx->draw_set_alpha(1);
        gfx->draw_line_width(0, row_top + product_height, view_w, row_top + product_height, hairline);
    }
    text_state_reset(*gfx);
}

}  // namespace tolvane
