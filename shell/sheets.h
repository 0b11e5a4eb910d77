// Bottom sheets: the link-info card and the add-contact sheet.
#pragma once

namespace tolvane {

void ui_link_info_init();

}  // namespace tolvane
