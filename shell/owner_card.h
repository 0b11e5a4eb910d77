// The phone-owner switch card.
#pragma once

#include "core/fade/owner_switch.h"
#include "engine/runtime/instance.h"

namespace tolvane {

class o_menu_login : public engine::Instance, public MenuLoginState {};

}  // namespace tolvane
