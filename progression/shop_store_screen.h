// The desktop store's confirm screen: the product's name and price with Confirm and Cancel, a person's
// stand-in for a phone's payment sheet.
#pragma once

#include <string>

#include "services/store_desktop.h"

namespace tolvane {

// The confirm screen the desktop store asks for; the game's wiring puts it in the store's reach.
class ShopStoreScreen : public StoreWorld {
  public:
    void confirm_screen_show(const std::string& product_id, const std::string& title,
                             const std::string& price) override;
};

// Puts a confirm screen of its own in the desktop store's reach (for runs without the game's wiring).
void shop_store_screen_install();
// Registers the screen's two choices as scripts.
void shop_store_screen_scripts_register();

}  // namespace tolvane
