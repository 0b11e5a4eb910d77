// The bot on the screens a player meets once: it looks at the reward tab's wheel when the chats tab
// first shows (a first start waits a day to turn it) and turns it when the tab bar's red dot says it
// may; it answers the advert consent that comes before the first advert with its accept and OK, lets
// the advert run to its end before closing it, and counts the story map's panel as it comes up.
#include <algorithm>
#include <string>

#include "localisation/language_interface.h"
#include "tools/playbot/playbot.h"

namespace tolvane {
namespace {

constexpr int reward_tab = 3;
// The wheel states: 1 takes a turn, 4 turns, 5 waits for the daily cooldown, 6 shows the prize.
constexpr int wheel_takes_turn = 1;
constexpr int wheel_turning = 4;
constexpr int wheel_cooldown = 5;
constexpr int wheel_prize_shown = 6;
// A wheel that neither turns nor pays within this many frames (its advert included) is given up.
constexpr std::int64_t wheel_bound_frames = 6000;

}  // namespace

void PlayBot::watch_extras() {
    if (view_.story_map) {
        if (!map_was_shown_)
            ++report_.story_map_shows;
        ++report_.story_map_frames;
    }
    map_was_shown_ = view_.story_map;
    const std::string review = language_interface_get_string("%ask_review_caption%");
    for (const auto& [id, caption] : view_.pop_ups)
        if (caption == review && review_windows_.insert(id).second)
            ++report_.review_requests;
    const ProbeAdvert& ad = view_.advert;
    // The epilogue's and the credits' looks stop before the adverts: the count only grows in a run.
    report_.adverts_asked = std::max(report_.adverts_asked, view_.adverts_asked);
    if (ad.present && ad.shown) {
        if (!advert_was_shown_) {
            ++report_.adverts_shown;
            advert_shown_at_ = view_.frame;
        }
        advert_frames_left_ = ad.finished ? 0 : ad.frames_left;
    } else if (advert_was_shown_) {
        ++(advert_frames_left_ <= 0 ? report_.adverts_watched : report_.adverts_closed_early);
    }
    advert_was_shown_ = ad.present && ad.shown;
    if (!ad.present)
        advert_shown_at_ = -1;
}

void PlayBot::act_on_advert_consent() {
    const bool accept = options_.advert_consent;
    const ProbeControl* button =
        view_.find(view_.consent_stage != 0 ? "consent ok" : accept ? "consent accept" : "consent decline");
    if (!button)
        return;
    if (view_.consent_stage == 0)
        ++(accept ? report_.consents_accepted : report_.consents_declined);
    trace(view_.consent_stage != 0 ? "advert consent OK"
          : accept                 ? "advert consent accepted"
                                   : "advert consent declined");
    tap(button->rect.centre_x(), button->rect.centre_y());
}

bool PlayBot::act_on_wheel() {
    if (wheel_done_)
        return false;
    const std::string& s = view_.screen;
    if (s != "chats" && s != "other tab")
        return false;
    if (view_.active_tab != reward_tab) {
        // From the chats tab with no tutorial pointing elsewhere: once to look at the wheel, and again
        // when the tab bar's red dot says it may be turned.
        if (wheel_since_ >= 0 || s != "chats" || view_.find("tutorial ring") || (wheel_seen_ && !view_.reward_dot))
            return false;
        for (const ProbeControl& c : view_.controls)
            if (c.kind == "tab" && c.text == std::to_string(reward_tab)) {
                trace("reward tab opened");
                wheel_since_ = view_.frame;
                ++report_.wheel_visits;
                tap(c.rect.centre_x(), c.rect.centre_y());
                return true;
            }
        return false;
    }
    if (wheel_since_ < 0)
        return false;  // the story took the bot here
    const int state = view_.wheel_state;
    if (state == wheel_turning || state == wheel_prize_shown) {
        wheel_paid_ = true;
        report_.wheel_prize = view_.wheel_reward;
        return true;
    }
    if (wheel_paid_ || state == wheel_cooldown || view_.frame - wheel_since_ > wheel_bound_frames) {
        // Turned, waiting for its cooldown (the first day's, or an earlier start's turn), or given up:
        // back to the story.
        if (wheel_paid_)
            ++report_.wheel_turns;
        trace("reward wheel left in state " + std::to_string(state));
        wheel_seen_ = true;
        wheel_done_ = wheel_paid_;
        wheel_since_ = -1;
        wheel_paid_ = false;
        return false;
    }
    if (state == wheel_takes_turn)
        if (const ProbeControl* spin = view_.find("wheel spin")) {
            trace("wheel spin tapped");
            tap(spin->rect.centre_x(), spin->rect.centre_y());
            return true;
        }
    return true;
}

}  // namespace tolvane
