// The bot's look at the screens met once in a run: the reward tab's wheel, the advert consent screen,
// a rewarded advert playing, the story map's panel and a pop-up's caption.
#include <algorithm>
#include <string>

#include "core/values.h"
#include "engine/runtime/runtime.h"
#include "core/globals.h"
#include "progression/reward_tab.h"
#include "services/ads_rewarded.h"
#include "shell/ad_consent.h"
#include "shell/pop_up_window.h"
#include "shell/story_map_panel.h"
#include "shell/header_buttons.h"
#include "shell/tab_bar.h"
#include "tools/playbot/probe.h"

namespace tolvane {
namespace {

ProbeRect zone_to_port(const ad_consent_zone& z) {
    return probe_world_to_port(z.x1, z.y1, z.x2 - z.x1, z.y2 - z.y1);
}

}  // namespace

void probe_look_at_extras(ProbeView& v) {
    engine::Runtime& rt = engine::runtime();
    v.story_map = rt.exists_kind<o_ui_map>();
    v.adverts_asked = static_cast<int>(ads_stand_in_requests.size());
    if (const o_ads_video_stand_in* advert = rt.first<o_ads_video_stand_in>()) {
        v.advert.present = true;
        v.advert.shown = advert->shown;
        v.advert.finished = advert->finished;
        v.advert.frames_left = advert->frames_left;
        // Its close button, there from its first frame.
        const double side = ads_close_button_size, margin = 24;
        v.controls.push_back({"advert close", "close",
                                  probe_gui_to_port(rt.gui_width - margin - side, margin, side, side)});
    }
    if (const o_ui_gdpr* consent = rt.first<o_ui_gdpr>()) {
        v.consent_stage = consent->stage;
        if (consent->stage == 0) {
            v.controls.push_back({"consent accept", consent->yes_button, zone_to_port(consent->accept_zone())});
            v.controls.push_back({"consent decline", consent->no_button, zone_to_port(consent->decline_zone())});
        } else {
            v.controls.push_back({"consent ok", "OK", zone_to_port(consent->ok_zone())});
        }
    }
    if (const o_menu_reward* wheel = rt.first<o_menu_reward>()) {
        v.wheel_state = wheel->current_state;
        v.wheel_reward = wheel->reward;
        // The spin button at the wheel's hub, as the tab tests a touch against it.
        const double w = 223 * wheel->weel_scale, h = 125 * wheel->weel_scale;
        if (wheel->current_state == 1)
            v.controls.push_back(
                {"wheel spin", "spin", probe_world_to_port(wheel->weel_x - w / 2, wheel->weel_y - h / 2, w, h)});
    }
    if (const o_menu_top_and_bottom* bar = rt.first<o_menu_top_and_bottom>())
        v.reward_dot = bar->visible && menu_red_dot_is_shown(3, bar->active_menu);
    // The header's lives button, which opens the lives shop.
    if (const o_menu_top_and_bottom* bar = rt.first<o_menu_top_and_bottom>();
        bar && bar->visible && bar->header_button_demi_right >= 0) {
        const HeaderButtonPlace place = ui_header_button_zone(*bar, bar->header_button_demi_right);
        if (place.width > 0)
            v.controls.push_back({"lives button", "lives",
                                  probe_gui_to_port(place.x, screen_shift_top, place.width, header_button_band_height)});
    }
    for (const o_ui_pop_up_window* w : rt.all<o_ui_pop_up_window>())
        if (w->is_showed && !w->is_closing()) {
            if (v.pop_ups.empty())
                v.pop_up_caption = value_to_text(w->header);
            v.pop_ups.emplace_back(static_cast<std::int64_t>(w->id()), value_to_text(w->header));
        }
}

}  // namespace tolvane
