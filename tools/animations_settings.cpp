#include "tools/animations_settings.h"
