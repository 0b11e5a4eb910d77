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
};

void ui_info_banner_show();

}  // namespace tolvane
