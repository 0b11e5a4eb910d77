/*
 * Shows the desktop store's question as a two-button pop-up and passes the player's choice back to
 * the store. Both buttons run the script store_screen_answer with the product id and true or
 * false, and that script calls store_desktop_answer. A watch object created with the pop-up steps
 * until the window is gone and sends a refusal if no button was used. The script must be
 * registered before a button is pressed.
 */
#include "progression/shop_store_screen.h"

#include "core/scripts.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "services/store_desktop.h"
#include "shell/pop_up_window.h"

namespace tolvane {
namespace {

// Watches the confirm screen: one closed without a choice (the back key) is a cancel, so that the
// purchase does not wait on the loading window's limit.
class o_store_screen_watch : public engine::Instance {
  public:
    void on_step() override {
        if (engine::runtime().exists(window))
            return;
        if (!answered)
            store_desktop_answer(product_id, false);
        engine::runtime().destroy(this);
    }
    // An id instead of a pointer, because the window can already be gone when on_step asks about
    // it.
    engine::InstanceId window = engine::noone;
    std::string product_id;
    bool answered = false;
};

}  // namespace

void ShopStoreScreen::confirm_screen_show(const std::string& product_id, const std::string& title,
                                          const std::string& price) {
    const Value body =
        Value::array({pop_up_line_spacer, Value::array({Value::array({price, 4 | 128})}),
                      Value::array({Value::array({language_interface_get_string("%store_screen_note%"), 32})}),
                      pop_up_line_spacer});
    const Value choices = Value::array(
        {Value::array({language_interface_get_string("%store_screen_confirm%"), 4,
                       Value::array({"store_screen_answer", product_id, true})}),
         Value::array({language_interface_get_string("%pop_up_cancel%"), 2,
                       Value::array({"store_screen_answer", product_id, false})})});
    o_ui_pop_up_window* window = ui_show_pop_up(Value::array({title, 128}), body, choices, pop_up_style_stacked);
    auto* watch = engine::runtime().create<o_store_screen_watch>(0, 0, 0);
    watch->window = window->id();
    watch->product_id = product_id;
}

void shop_store_screen_install() {
    // A function static outlives the call, so the address given to the slot stays valid.
    static ShopStoreScreen screen;
    WorldSlot<StoreWorld>::set(&screen);
}

void shop_store_screen_scripts_register() {
    script_register("store_screen_answer", [](const ScriptArguments& a) {
        if (a.size() < 2 || !a[0].is_string())
            return Value();
        // Marked before the store is answered: an unmarked watch would send a refusal of its own
        // once the window has closed.
        for (o_store_screen_watch* watch : engine::runtime().all<o_store_screen_watch>())
            if (watch->product_id == a[0].get<std::string>())
                watch->answered = true;
        store_desktop_answer(a[0].get<std::string>(), a[1] == Value(true));
        return Value();
    });
}

}  // namespace tolvane
