#include "shell/strips.h"

namespace tolvane {

void ui_info_banner_show() {}

}  // namespace tolvane
