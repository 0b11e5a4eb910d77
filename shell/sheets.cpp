#include "shell/sheets.h"

namespace tolvane {

void ui_link_info_init() {}

}  // namespace tolvane
