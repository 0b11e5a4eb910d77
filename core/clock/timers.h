// The seven persisted real-time timers: each is one expiry date-time (or noone, -4, for none), mirrored in a
// global and in the main save under the same name, and trusted only through the corrected clock.
//
// Per timer: _init loads the saved value; _reset stores noone (trusted or not); _get answers the expiry
// while the clock is trusted and noone while it is not; _set stores corrected now + seconds while the
// clock is trusted; the existence test reads the global whatever the clock.
//
// A start asked for while the clock is untrusted is not lost: it is remembered (not saved) and made
// when the clock is trusted again, from that moment on. A later start replaces it and a reset drops it.
// A running timer is never changed by such a start while the clock is untrusted.
#pragma once

#include "core/globals.h"

namespace tolvane {

void time_restore_live_timer_init();
void time_restore_live_timer_reset();
double time_restore_live_timer_get();
void time_restore_live_timer_set(double seconds);
bool time_restore_live_timer_is_exist();

void time_endless_live_timer_init();
void time_endless_live_timer_reset();
double time_endless_live_timer_get();
void time_endless_live_timer_set(double seconds);
bool time_is_endless_live_timer_exist();

void time_reward_cooldown_timer_init();
void time_reward_cooldown_timer_reset();
double time_reward_cooldown_timer_get();
void time_reward_cooldown_timer_set(double seconds);
bool time_is_reward_cooldown_timer_exists();

void time_live_ads_cooldown_timer_init();
void time_live_ads_cooldown_timer_reset();
double time_live_ads_cooldown_timer_get();
void time_live_ads_cooldown_timer_set(double seconds);
bool time_is_live_ads_cooldown_timer_exists();

void time_special_offer_cooldown_timer_init();
void time_special_offer_cooldown_timer_reset();
double time_special_offer_cooldown_timer_get();
void time_special_offer_cooldown_timer_set(double seconds);
bool time_is_special_offer_cooldown_timer_exists();

void time_camera_ads_cooldown_timer_init();
void time_camera_ads_cooldown_timer_reset();
double time_camera_ads_cooldown_timer_get();
void time_camera_ads_cooldown_timer_set(double seconds);
bool time_is_camera_ads_cooldown_timer_exists();

void time_promo_shop_timer_init();
void time_promo_shop_timer_reset();
double time_promo_shop_timer_get();
void time_promo_shop_timer_set(double seconds);
bool time_is_promo_shop_timer_exists();

// The timers by number, in the order the time controller loads them.
enum class time_timer {
    restore_live,
    endless_live,
    reward_cooldown,
    live_ads_cooldown,
    special_offer_cooldown,
    camera_ads_cooldown,
    promo_shop
};
inline constexpr int time_timer_count = 7;

// The time controller's own starts, which it repeats every frame until trusted: nothing is remembered.
void time_timer_set_now_or_never(time_timer timer, double seconds);
// Makes the starts remembered during an untrusted period; the time controller calls it on trusted frames.
void time_timers_apply_pending();
// Whether a start is waiting for the clock (tests and the debug panel).
bool time_timer_is_pending(time_timer timer);
// Forgets every remembered start (a new run).
void time_timers_clear_pending();

}  // namespace tolvane
