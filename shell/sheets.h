// Bottom sheets: panels that slide up from the bottom edge over a darkened, blurred screen, with a
// header band at their top. Three kinds share the parent: the link-info card, the shop panel and the
// add-contact sheet. While a sheet is visible the modal gate is true.
//
// A sheet is created below the screen, waits two frames, slides in over 0.6 s and is open; closing
// slides it out and destroys it when the slide is back or 42 frames later, whichever comes first.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "progression/shop.h"

namespace tolvane {

class o_ui_modal_parent : public engine::Instance {
  public:
    static constexpr int alarm_slide = 0;
    static constexpr int alarm_close = 1;
    static constexpr double slide_seconds = 0.6;
    static constexpr double close_frames = 42;
    // A press above this far below the top closes an open sheet.
    static constexpr double dismiss_band = 100;

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;
    void on_user_event(int number) override;
    void on_draw_gui() override;
    void on_destroy() override;

    double header_height = 120;
    double height = 0;
    std::string header;
    engine::TweenId move_tween = engine::no_tween;
    engine::InstanceId parent = engine::noone;

    // Closes the sheet: slides it out, or destroys it at once when its slide has not begun. Closing
    // again changes nothing.
    void close();
    bool is_closing() const { return is_closing_; }
    // The slide-in has completed and no close was asked.
    bool is_open() const { return is_open_; }
    double top() const { return y - height; }
    // The slide's progress, 0 before it starts.
    double slide_progress() const;

  protected:
    // Run once from the destroy of a sheet that was closed.
    virtual void after_close() {}

  private:
    bool is_closing_ = false;
    bool is_open_ = false;
};

// Creates a sheet at depth -1000 below the screen, with its height, header and opener.
template <class Sheet>
Sheet* ui_modal_create(double height, const std::string& header, engine::InstanceId opener);

// [portrait sprite, frame, name key, description key].
struct link_info_entry {
    std::string sprite;
    double frame = 0;
    std::string name;
    std::string description;
};

// The link-info table, built by ui_link_info_init.
inline std::map<std::string, link_info_entry> map_of_link_info;

class o_ui_link_info : public o_ui_modal_parent {
  public:
    void on_draw_gui() override;

    double image_height = 315;
    double padding = 35;
    link_info_entry link_info_arr;
    std::string image_description;
    std::string info;
    // The character's reputation, when its relations are shown.
    std::optional<double> relationship_value;
};

class o_ui_menu_shop : public o_ui_modal_parent {
  public:
    void on_step() override;
    void on_user_event(int number) override;
    void on_draw_gui() override;

    std::string currency;
    Value shopping_handler = noone;
    int selected_product = noone;
    std::vector<shop_product> list_of_products;
    double product_height = 120;
    double delayed_shop = noone;
    Value script_arr = noone;

    // The row under a point of the view, or -4.
    int row_at(double view_y) const;
    // A row's label and sub-label as drawn (a label script run, the keys looked up).
    static std::pair<std::string, std::string> row_labels(const shop_product& product);

  protected:
    void after_close() override;
};

// The add-contact sheet, a sheet of the messenger (messenger/add_contact.h).
class o_ui_add_contact;

// Builds map_of_link_info: the seven link portraits and Michel from the characters.
void ui_link_info_init();

// The table's row for a link name, or one built from the characters for a name it lacks: the portrait
// by the avatar naming rule, the name itself and no description.
link_info_entry ui_link_info_entry(const std::string& link_name);

// The sheet's height for a row's localised name and description, with or without the relations lines.
double ui_link_info_height(const std::string& name, const std::string& description, bool relations);

// Opens the link-info sheet for a link name, a character name or (an array) the characters of a chat.
// nullptr while the modal gate is true, and for "call_103094", which places that call instead.
o_ui_link_info* ui_link_info_create(const Value& link_name);

// Opens the add-contact sheet, 700 high (its keypad's rows a finger's size apart), after asking the blur for
// a fresh copy.
o_ui_add_contact* ui_add_contact_create();

template <class Sheet>
Sheet* ui_modal_create(double height, const std::string& header, engine::InstanceId opener) {
    engine::Runtime& rt = engine::runtime();
    Sheet* sheet = rt.create<Sheet>(0, 0, -1000);
    sheet->height = height;
    sheet->header = header;
    sheet->parent = opener;
    sheet->y = view_h + height;
    return sheet;
}

}  // namespace tolvane
