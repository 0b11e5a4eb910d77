// The strips under the header: collect-to-continue, continue-story and no-internet.
#pragma once

#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

class o_ui_collect_to_continue : public engine::Instance {};
class o_ui_no_internet : public engine::Instance {};
class o_ui_continue_story : public engine::Instance {
  public:
    std::string continue_tab;
    double continue_id = noone;
    // How far it has slid out from under the header, 0 to 1, and its resting top.
    double move_progress = 0;
    double start_y = 0;
};

void ui_info_banner_show();

}  // namespace tolvane
