// Bottom sheets: the link-info card and the add-contact sheet.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_ui_link_info : public engine::Instance {};
class o_ui_add_contact : public engine::Instance {};

void ui_link_info_init();

}  // namespace tolvane
