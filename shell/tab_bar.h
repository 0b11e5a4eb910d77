// The header band and the tab bar at the bottom: the five tabs and the switching between them.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_menu_top_and_bottom : public engine::Instance {
  public:
    void on_create() override;
    int current_tab = -1;
    double bottom_height = 120;
};

// Switches the tab bar to the tab (0 chats, 1 calls, 2 levels, 3 wheel, 4 settings); false when it is
// already active.
bool menu_go_to(int tab);

}  // namespace tolvane
