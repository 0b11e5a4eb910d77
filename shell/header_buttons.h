// Header buttons: the touch targets in the 100-px band below the top inset (a text, a contact
// avatar, a back arrow or a heart with a text). Each screen with a header keeps its own list; every
// function works on the list of the instance whose code is running.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// Style bits.
inline constexpr int header_button_left = 2;
inline constexpr int header_button_right = 4;
inline constexpr int header_button_back_arrow = 8;
inline constexpr int header_button_avatar = 16;
inline constexpr int header_button_new_message_colour = 32;
inline constexpr int header_button_global_text = 64;
inline constexpr int header_button_owner_text = 128;
inline constexpr int header_button_heart = 256;
inline constexpr int header_button_beside_coins = 512;

// The font the buttons are measured and drawn in.
inline constexpr const char* header_button_font = "f_sf_ui_text_regular_mid_2";

// One button of an owner's `list_of_ui_header_buttons`; its handle is its index in the list. The label
// is a text, a portrait sprite (avatar style: a sprite handle or name) or, with bits 64 and 128, the
// name of the variable that holds the text.
struct header_button_record {
    int style = 0;
    Value label;
    Value action = noone;
    bool pressed = false;
    bool visible = true;
    bool active = true;
};

// An owner whose buttons show the texts of its own variables (style bit 128) answers them by name; an
// owner that is not one shows "" for such a button.
class HeaderButtonTexts {
  public:
    virtual ~HeaderButtonTexts() = default;
    virtual std::string header_button_text(std::string_view variable) const = 0;
};

// Appends [style, label, action, pressed false, visible, active] to the running instance's list
// (made on first use) and returns the button's index. The action is -4 (none), 10 to 25 (user event
// 0 to 15 of the owner), a script name or [script, arguments...]. Without a running instance nothing is
// made and the result is -1.
int ui_header_button_new(int style, const Value& label, const Value& action);
// Touch handling for the owner's buttons, in the band from y to y + 100.
void ui_header_button_step(double y);
// Paints the owner's visible buttons in the band from y to y + height.
void ui_header_button_draw(double y, double height, double opacity);
// Each changes one field of the running instance's button; a bad index, or an owner without a list,
// changes nothing and logs owner and index.
void ui_header_button_set_style(int index, int style);
void ui_header_button_set_label(int index, const Value& label);
void ui_header_button_set_event(int index, const Value& action);
void ui_header_button_set_visible(int index, bool visible);
void ui_header_button_set_active(int index, bool active);
// Frees the running instance's list; nothing without one.
void ui_header_button_clean();

// The list of an owner, nullptr when it has none (or has gone).
const std::vector<header_button_record>* ui_header_button_list(engine::InstanceId owner);

// A button's text as the owner resolves it: the global it names with bit 64, the owner's variable with
// bit 128, else the label; not yet looked up in the interface strings.
std::string ui_header_button_text(const header_button_record& button, const engine::Instance& owner);

// A button's touch zone (x from `x` to `x + width`, the whole band high) and its drawing anchor, for a
// button of `style` whose text is `text_width` wide, with the tab bar's coin text `coins_width` wide.
struct HeaderButtonPlace {
    double x = 0;
    double width = 0;
    double anchor = 0;
};
HeaderButtonPlace ui_header_button_place(int style, double text_width, double coins_width);
// The touch zone of one of an owner's buttons as its step measures it; width 0 for a bad index.
HeaderButtonPlace ui_header_button_zone(const engine::Instance& owner, int index);
// Where a header's title goes so that it never touches the owner's buttons: its centre and its scale.
// A title that fits centred on the view stays there; one that would reach a button's zone moves
// towards the free side; one wider than the room between the zones is shrunk to fit it.
struct HeaderTitlePlace {
    double centre = 0;
    double scale = 1;
};
// The room between the zones of an owner's visible buttons, less `gap` each side.
struct HeaderTitleRoom {
    double left = 0;
    double right = 0;
};
HeaderTitleRoom ui_header_title_room(const engine::Instance& owner, double gap = 10);
HeaderTitlePlace ui_header_title_place(double title_width, HeaderTitleRoom room);

// The height of the band the buttons take touches in.
inline constexpr double header_button_band_height = 100;

// The bottom edge of a new-message or reward banner over the header, 0 without one: touches above it
// belong to the banner.
double ui_header_banner_bottom();

}  // namespace tolvane
