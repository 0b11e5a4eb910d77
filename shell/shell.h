// The app shell as the story engine sees it: the tab bar, the header buttons, the strips under the
// header, pop-ups, banners and sheets, the interface tutorial, the switch card, the epilogue and the
// credits.
#pragma once

#include "shell/ad_consent.h"
#include "shell/avatar.h"
#include "shell/background_blur.h"
#include "shell/debug_widgets.h"
#include "shell/final_result.h"
#include "shell/header_buttons.h"
#include "shell/notifications.h"
#include "shell/owner_card.h"
#include "shell/pop_up_painters.h"
#include "shell/pop_up_window.h"
#include "shell/review_request.h"
#include "shell/screen_transitions.h"
#include "shell/settings_addresses.h"
#include "shell/settings_tab.h"
#include "shell/sheets.h"
#include "shell/shell_globals.h"
#include "shell/skip_time.h"
#include "shell/story_map_panel.h"
#include "shell/strips.h"
#include "shell/tab_bar.h"
#include "shell/tutorial.h"
