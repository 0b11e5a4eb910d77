/*
 * Keeps one list of header buttons per owner instance and measures, paints and runs them. An owner
 * appends buttons, then calls the step and draw functions from its own code, since both look up
 * the list through the running instance. The touch zone, the painted text and the room left for a
 * title all come from the same place calculation, so a change there moves all three. Nothing is
 * cached: style, label and coin text are read afresh on each call, and a setter therefore takes
 * effect at the next one. Indices stay valid until the list is freed, because buttons are only
 * appended and never removed singly.
 */
#include "shell/header_buttons.h"

#include <algorithm>
#include <unordered_map>

#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/scripts.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/new_message_banner.h"
#include "services/platform_services.h"
#include "shell/avatar.h"
#include "shell/notifications.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

constexpr double band_height = header_button_band_height;
// The literal 87 in the place and draw functions is this side plus a margin of 12, so these
// numbers must change together.
constexpr double avatar_side = 75;

// The owners' lists by owner id. An entry is its owner's only while the instance under that id is the
// one that made it; a list left by an owner that has gone is dropped when the next list is made.
struct OwnedList {
    // Only compared, never dereferenced, because the instance it points to may already be
    // destroyed.
    const engine::Instance* owner = nullptr;
    std::vector<header_button_record> buttons;
};
std::unordered_map<engine::InstanceId, OwnedList>& owned_lists() {
    static std::unordered_map<engine::InstanceId, OwnedList> lists;
    return lists;
}

// Matches both id and address, so an instance that has taken over an id does not inherit the
// earlier owner's buttons. The pointer returned is good until the list is erased.
std::vector<header_button_record>* list_of(const engine::Instance* owner) {
    if (!owner)
        return nullptr;
    auto& lists = owned_lists();
    const auto found = lists.find(owner->id());
    if (found == lists.end() || found->second.owner != owner)
        return nullptr;
    return &found->second.buttons;
}

void drop_lists_of_gone_owners() {
    engine::Runtime& rt = engine::runtime();
    // An id that now belongs to another instance is dropped as well, since the test compares
    // addresses and not mere existence.
    std::erase_if(owned_lists(),
                  [&rt](const auto& entry) { return rt.find(entry.first) != entry.second.owner; });
}

// The running instance's button at `index`; nullptr, logged with owner and index, when there is none.
header_button_record* button_at(int index, const char* setter) {
    const engine::Instance* owner = engine::runtime().self();
    std::vector<header_button_record>* buttons = list_of(owner);
    // The test for a negative index has to come before the cast, which would turn -1 into a huge
    // unsigned number.
    if (!buttons || index < 0 || static_cast<std::size_t>(index) >= buttons->size()) {
        log_error(setter, ": no header button ", index, " on owner ", owner ? owner->id() : engine::noone);
        return nullptr;
    }
    return &(*buttons)[static_cast<std::size_t>(index)];
}

// Touch handling and title layout also run without a graphics object; the text is then measured
// with no_asset as its font.
engine::FontId header_font(engine::Graphics* gfx) {
    return gfx ? gfx->font_find(header_button_font) : engine::no_asset;
}

double text_width(engine::Graphics* gfx, std::string_view text) {
    return engine::text_measure(header_font(gfx), text).width;
}

// The width of the tab bar's coin text, which the buttons beside it make room for.
double coins_width(engine::Graphics* gfx) {
    const o_menu_top_and_bottom* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? text_width(gfx, bar->player_coins_string) : 0;
}

// The text as shown: resolved, then looked up in the interface strings.
std::string shown_text(const header_button_record& button, const engine::Instance& owner) {
    // Zones and painting both use this looked-up text. Measuring the raw label instead would give
    // a zone that does not fit the words on screen.
    return language_interface_get_string(ui_header_button_text(button, owner));
}

// The active flag plays no part here, so an inactive button looks the same as an active one.
engine::Colour button_colour(const header_button_record& button) {
    if (button.style & header_button_new_message_colour)
        return button.pressed ? engine::make_colour_rgb(192, 192, 192)
                              : color_current(color_chat_room_new_message_icon);
    return static_cast<engine::Colour>(button.pressed ? color_current(color_header_button_active)
                                                      : color_current(color_header_button));
}

// A label that is neither a number nor a string gives no_asset.
engine::SpriteId portrait_of(engine::Graphics& gfx, const Value& label) {
    if (label.is_number())
        return static_cast<engine::SpriteId>(label.get<double>());
    if (label.is_string())
        return gfx.sprite_find(label.get<std::string>());
    return engine::no_asset;
}

}  // namespace

// Appending may move the whole vector, so pointers and references to this owner's records must not
// be kept across a call.
int ui_header_button_new(int style, const Value& label, const Value& action) {
    const engine::Instance* owner = engine::runtime().self();
    if (!owner)
        return -1;
    std::vector<header_button_record>* buttons = list_of(owner);
    if (!buttons) {
        drop_lists_of_gone_owners();
        OwnedList& made = owned_lists()[owner->id()];
        made = OwnedList{owner, {}};
        buttons = &made.buttons;
    }
    // The values follow the field order of the record: style, label, action, pressed, visible,
    // active.
    buttons->push_back({style, label, action, false, true, true});
    return static_cast<int>(buttons->size()) - 1;
}

std::string ui_header_button_text(const header_button_record& button, const engine::Instance& owner) {
    const std::string name = button.label.is_string() ? button.label.get<std::string>() : "";
    // This bit is tested first, so it wins when a style also carries the owner-text bit.
    if (button.style & header_button_global_text) {
        // No global of the game is shown by a header button; a label naming one shows nothing.
        log("header button names a global: ", name);
        return "";
    }
    if (button.style & header_button_owner_text) {
        // The owner opts in by also deriving from HeaderButtonTexts; the cast yields nullptr for
        // other instances, and the button then has an empty text.
        const auto* texts = dynamic_cast<const HeaderButtonTexts*>(&owner);
        return texts ? texts->header_button_text(name) : "";
    }
    if (button.label.is_string())
        return name;
    return button.label.is_number() ? value_to_text(button.label) : "";
}

// Left wins over beside-coins, and a style with neither is placed at the right edge, whether or
// not it has the right bit. For a text 100 wide, a left button is 190 wide from x 0, and a right
// one is 135 wide from view_w - 147 to view_w - 12.
HeaderButtonPlace ui_header_button_place(int style, double text_width, double coins_width) {
    const bool avatar = (style & header_button_avatar) != 0;
    HeaderButtonPlace place;
    if (avatar)
        place.width = avatar_side;
    else
        place.width = text_width + ((style & header_button_left) ? 90 : 35);
    if (style & header_button_left) {
        place.x = 0;
        place.anchor = avatar ? 12 : 30;
    } else if (style & header_button_beside_coins) {
        place.x = view_w - 50 - coins_width - place.width;
        // The anchor is the right edge of a plain text. With coins 40 wide, it lies at view_w -
        // 126, inside a zone that ends at view_w - 90.
        place.anchor = view_w - 86 - coins_width;
    } else {
        place.x = view_w - place.width - 12;
        place.anchor = avatar ? view_w - 87 : view_w - 21;
    }
    return place;
}

// Starts from the full view less the gap and lets each visible button narrow one side. A left
// button with a text 100 wide ends at 190, so with a gap of 10 the room begins at 200. Inactive
// buttons count too, as they are still painted.
HeaderTitleRoom ui_header_title_room(const engine::Instance& owner, double gap) {
    HeaderTitleRoom room{gap, view_w - gap};
    const std::vector<header_button_record>* buttons = ui_header_button_list(owner.id());
    if (!buttons)
        return room;
    engine::Graphics* gfx = engine::Graphics::find();
    const double coins = coins_width(gfx);
    const double middle = view_w / 2.0;
    for (const header_button_record& button : *buttons) {
        if (!button.visible)
            continue;
        const HeaderButtonPlace place =
            ui_header_button_place(button.style, text_width(gfx, shown_text(button, owner)), coins);
        // The side is judged by the middle of the zone and not by the style bits. The max and min
        // keep the tightest limit when several buttons share a side.
        if (place.x + place.width / 2 < middle)
            room.left = std::max(room.left, place.x + place.width + gap);
        else
            room.right = std::min(room.right, place.x - gap);
    }
    return room;
}

HeaderTitlePlace ui_header_title_place(double title_width, HeaderTitleRoom room) {
    const double middle = view_w / 2.0;
    const double space = std::max(0.0, room.right - room.left);
    if (title_width <= 0)
        return {middle, 1};
    // A title 600 wide in a room from 200 to 700 gets centre 450 and scale 500 / 600, about 0.83.
    // A room with no space gives scale 0.
    if (title_width > space)
        return {(room.left + room.right) / 2, space / title_width};
    const double half = title_width / 2;
    // The clamp needs its lower limit not to exceed the upper one, which the width test above
    // guarantees. In a view 750 wide, a title of 400 in a room from 200 to 740 moves from centre
    // 375 to 400.
    return {std::clamp(middle, room.left + half, room.right - half), 1};
}

double ui_header_banner_bottom() {
    engine::Runtime& rt = engine::runtime();
    if (const auto* banner = rt.first<o_ui_new_message_notification>())
        return banner->y + banner->height;
    if (const auto* banner = rt.first<o_ui_reward_notification>())
        return banner->y + banner->height;
    return 0;
}

// Hidden buttons get a zone as well; only a missing list or a bad index gives the empty result.
HeaderButtonPlace ui_header_button_zone(const engine::Instance& owner, int index) {
    const std::vector<header_button_record>* buttons = ui_header_button_list(owner.id());
    if (!buttons || index < 0 || index >= static_cast<int>(buttons->size()))
        return {};
    engine::Graphics* gfx = engine::Graphics::find();
    const header_button_record& button = (*buttons)[static_cast<std::size_t>(index)];
    return ui_header_button_place(button.style, text_width(gfx, shown_text(button, owner)), coins_width(gfx));
}

// A tap takes two stages: a press inside the zone marks the button, and a release inside the zone
// runs its action if the mark is still set. A finger may slide out and back while held, but a
// release outside runs nothing.
void ui_header_button_step(double y) {
    engine::Runtime& rt = engine::runtime();
    engine::Instance* owner = rt.self();
    std::vector<header_button_record>* buttons = list_of(owner);
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!buttons || !in)
        return;
    // A list implies an owner, because list_of returns nullptr for a null one, so reading the id
    // needs no further test.
    if (is_pop_up_showed(owner->id()) || is_ads_control_lock)
        return;
    const engine::InputPoint at = in->gui();
    const double banner_bottom = ui_header_banner_bottom();
    // A banner still waiting above the screen has a bottom edge below zero and blocks nothing.
    // Otherwise everything down to its bottom edge is left to the banner, even beside it, as only
    // y is compared.
    if (banner_bottom > 0 && at.y <= banner_bottom)
        return;
    engine::Graphics* gfx = engine::Graphics::find();
    const double coins = coins_width(gfx);
    // Read before any action runs, since an action may destroy the owner and its id could not be
    // read from it afterwards.
    const engine::InstanceId owner_id = owner->id();
    // An action may change the list (a new tab dresses the bar's buttons), so buttons are reached by
    // index, and the loop ends once the owner or its list has gone.
    for (std::size_t i = 0; i < buttons->size(); ++i) {
        header_button_record& button = (*buttons)[i];
        if (!button.visible || !button.active)
            continue;
        const HeaderButtonPlace place =
            ui_header_button_place(button.style, text_width(gfx, shown_text(button, *owner)), coins);
        const bool inside =
            at.x >= place.x && at.x <= place.x + place.width && at.y >= y && at.y <= y + band_height;
        if (inside && !is_ui_transition_in_progress()) {
            if (in->pressed()) {
                button.pressed = true;
                vibration_tap();
            }
            if (in->released() && button.pressed) {
                // Cleared before the action, which may grow or free the list and leave `button`
                // dangling. Nothing after the call may touch that reference.
                button.pressed = false;
                action_value_run(button.action, owner_id, owner_id);
                in->consume_release();
                // Existence is checked by id first, because list_of reads through the owner
                // pointer.
                buttons = rt.exists(owner_id) ? list_of(owner) : nullptr;
                if (!buttons)
                    return;
                continue;
            }
        }
        // Comes after the release test, which still needs the mark. It clears a press that ended
        // outside the zone or during a transition.
        if (!in->held())
            button.pressed = false;
    }
}

// `height` only centres the painting; the touch band stays 100 high whatever is passed here.
void ui_header_button_draw(double y, double height, double opacity) {
    engine::Instance* owner = engine::runtime().self();
    const std::vector<header_button_record>* buttons = list_of(owner);
    engine::Graphics* gfx = engine::Graphics::find();
    if (!buttons || !gfx)
        return;
    const double coins = coins_width(gfx);
    const double centre = y + height / 2 + 4;
    gfx->draw_set_font(header_font(gfx));
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_alpha(opacity);
    for (const header_button_record& button : *buttons) {
        if (!button.visible)
            continue;
        const engine::Colour colour = button_colour(button);
        if (button.style & header_button_avatar) {
            const double left = (button.style & header_button_left) ? 12 : view_w - 87;
            // An avatar is centred in the band: with a height of 100 it starts 12.5 below y.
            ui_draw_avatar(portrait_of(*gfx, button.label), 0, left, y + (height - avatar_side) / 2,
                           avatar_side, avatar_side, colour, color_current(color_header_bg), opacity);
            continue;
        }
        const std::string text = shown_text(button, *owner);
        const HeaderButtonPlace place = ui_header_button_place(button.style, text_width(gfx, text), coins);
        // Set for each button, so that a text does not depend on the drawing state left by
        // ui_draw_avatar for the button before it.
        gfx->draw_set_font(header_font(gfx));
        gfx->draw_set_colour(colour);
        gfx->draw_set_alpha(opacity);
        const bool left = (button.style & header_button_left) != 0;
        if (button.style & header_button_heart) {
            // The heart spans anchor - 80 to anchor - 48, and its text starts 4 further on, at
            // anchor - 44, running rightwards.
            const double anchor = place.anchor - 80;
            gfx->draw_sprite_stretched_ext(gfx->sprite_find("s_ui_lives"), 0, anchor, centre - 17, 32, 32,
                                           colour, opacity);
            gfx->draw_set_halign(engine::HAlign::left);
            gfx->draw_text(anchor + 36, centre, text);
        } else {
            gfx->draw_set_halign(left ? engine::HAlign::left : engine::HAlign::right);
            // Makes room for the arrow, which is painted at the anchor itself: on the left the
            // arrow is at 30 and the text starts at 65.
            const double shift = (button.style & header_button_back_arrow) ? 35 : 0;
            gfx->draw_text(place.anchor + shift, centre, text);
        }
        if (button.style & header_button_back_arrow)
            gfx->draw_sprite_ext(gfx->sprite_find("s_ui_button_back"), 0, place.anchor, centre, 1, 1, 0,
                                 colour, opacity);
    }
    // Later painting gets left, top and full opacity back; font and colour stay as the last button
    // left them.
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(1);
}

void ui_header_button_set_style(int index, int style) {
    if (header_button_record* button = button_at(index, "ui_header_button_set_style"))
        button->style = style;
}

void ui_header_button_set_label(int index, const Value& label) {
    if (header_button_record* button = button_at(index, "ui_header_button_set_label"))
        button->label = label;
}

void ui_header_button_set_event(int index, const Value& action) {
    if (header_button_record* button = button_at(index, "ui_header_button_set_event"))
        button->action = action;
}

// A hidden button keeps its index but is skipped by touch, painting and title room.
void ui_header_button_set_visible(int index, bool visible) {
    if (header_button_record* button = button_at(index, "ui_header_button_set_visible"))
        button->visible = visible;
}

// An inactive button is still painted and still narrows the title room; it only stops taking
// touches.
void ui_header_button_set_active(int index, bool active) {
    if (header_button_record* button = button_at(index, "ui_header_button_set_active"))
        button->active = active;
}

void ui_header_button_clean() {
    const engine::Instance* owner = engine::runtime().self();
    // The lookup covers a null owner and also spares a list that another instance made under the
    // same id.
    if (list_of(owner))
        owned_lists().erase(owner->id());
}

const std::vector<header_button_record>* ui_header_button_list(engine::InstanceId owner) {
    return list_of(engine::runtime().find(owner));
}

}  // namespace tolvane
