// The desktop store's confirm screen: the product's name and price with Confirm and Cancel, a person's
// stand-in for a phone's payment sheet.
#pragma once

namespace tolvane {

// Puts the confirm screen in the desktop store's reach.
void shop_store_screen_install();
// Registers the screen's two choices as scripts.
void shop_store_screen_scripts_register();

}  // namespace tolvane
