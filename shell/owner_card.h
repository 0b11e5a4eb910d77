// The phone-owner switch card: a full-screen "User login" card with the next owner's round portrait
// under moving grain, the owner's name, description and age, and a "Continue" prompt that fades in. A
// tap once the prompt shows makes that owner current and slides the owner's chats tab in.
#pragma once

#include "core/fade/owner_switch.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// Made by player_login at depth -9999, which sets the owner and animates the prompt's progress (the
// horizontal scale) from 0 to 1 over a second after a second. A new card replaces one that exists.
class o_menu_login : public engine::Instance, public MenuLoginState {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // The portrait's side.
    static constexpr double portrait_size = 315;
    // The prompt's opacity above which a tap is taken.
    static constexpr double tap_threshold = 0.8;

    // Whether a release now would be taken: the prompt shows, no skip-time overlay exists and no pop-up
    // window or other modal screen shows over the card.
    bool takes_tap() const;
};

}  // namespace tolvane
