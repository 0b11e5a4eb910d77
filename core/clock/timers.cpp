/*
 * Keeps seven expiry date-times by one set of helpers, driven by a table that ties each time_timer
 * to its save key, its global and its log texts. A start goes through timer_set: with a trusted
 * clock it reaches timer_start, which writes save and global together; otherwise it may wait in
 * g_pending until time_timers_apply_pending runs on a trusted clock. The pending starts live in
 * memory only. The public functions of each timer are thin wrappers stamped out by a macro at the
 * end.
 */
#include "core/clock/timers.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "core/clock/time_controller.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/save_read.h"
#include "engine/data/datetime.h"

namespace tolvane {
namespace {

struct timer_def {
    const char* key;
    double* global;
    const char* phrase;
    const char* reset_message;
    bool says_untrusted;
};

// Rows must stand in the order of the time_timer enumerators, since def() indexes by the
// enumerator's number. A new timer needs its enumerator, its row and a higher time_timer_count; a
// row left out would hold null pointers.
const std::array<timer_def, time_timer_count> g_timers = {{
    {"live_timer", &live_timer, "Таймер восстановления жизней", "Таймер восстановления жизней сброшен", true},
    {"endless_live_timer", &endless_live_timer, "Таймер бесконечных жизней",
     "Таймер бесконечных жизней сброшен", false},
    {"reward_cooldown_timer", &reward_cooldown_timer, "Таймер отката рулетки",
     "Таймер отката рулетки сброшен", true},
    {"live_ads_cooldown_timer", &live_ads_cooldown_timer, "Таймер отката жизни за рекламу",
     "Таймер отката жизней за рекламу сброшен", true},
    {"special_offer_cooldown_timer", &special_offer_cooldown_timer, "Таймер специального предложения",
     "Таймер специального предложения сброшен", true},
    {"camera_ads_cooldown_timer", &camera_ads_cooldown_timer, "Таймер отката монет за рекламу",
     "Таймер отката монет за рекламу сброшен", true},
    {"promo_shop_timer", &promo_shop_timer, "Таймер жизни промо магазина",
     "Таймер жизни промо магазина сброшен", true},
}};

std::array<std::optional<double>, time_timer_count> g_pending;

const timer_def& def(time_timer timer) {
    return g_timers[static_cast<std::size_t>(timer)];
}

std::string datetime_text(double datetime) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", engine::datetime_day(datetime),
                  engine::datetime_month(datetime), engine::datetime_year(datetime),
                  engine::datetime_hour(datetime), engine::datetime_minute(datetime),
                  engine::datetime_second(datetime));
    return text;
}

void timer_init(time_timer timer) {
    const Value saved = save_get_value(def(timer).key, noone);
    *def(timer).global = save_value_as<double>(saved, {save_file_main, "", def(timer).key}, noone);
}

void timer_reset(time_timer timer) {
    // The remembered start goes too, or the timer just reset would come back on the next trusted
    // frame.
    g_pending[static_cast<std::size_t>(timer)].reset();
    *def(timer).global = save_set_value(def(timer).key, noone).get<double>();
    log(def(timer).reset_message);
}

double timer_get(time_timer timer) {
    return time_is_correct() ? *def(timer).global : noone;
}

// Unlike timer_get, this does not turn false when trust is lost, so a running timer is not
// mistaken for an absent one. It also stays true after the expiry has passed, until a reset.
bool timer_exists(time_timer timer) {
    return *def(timer).global != noone;
}

// Does not check trust itself, so callers must do it first. 1199 s started at a corrected 12:00:00
// gives an expiry of 12:19:59, and the global takes the value that save_set_value hands back.
void timer_start(time_timer timer, double seconds) {
    const double expiry = engine::datetime_add_seconds(time_correct_get(), seconds);
    *def(timer).global = save_set_value(def(timer).key, expiry).get<double>();
    log(std::string(def(timer).phrase) + " установлен и сработает в", datetime_text(expiry));
}

void timer_set(time_timer timer, double seconds, bool remember) {
    if (time_is_correct()) {
        // An older remembered start must not survive a direct one, or the next apply would
        // overwrite the newer expiry.
        g_pending[static_cast<std::size_t>(timer)].reset();
        timer_start(timer, seconds);
        return;
    }
    // Only the length is kept, as no reliable moment exists to count from. Without remember an
    // earlier pending start stays as it was.
    if (remember)
        g_pending[static_cast<std::size_t>(timer)] = seconds;
    if (def(timer).says_untrusted)
        log(std::string("Время не является достоверным! ") + def(timer).phrase + " невозможно установить!");
}

}  // namespace

void time_timer_set_now_or_never(time_timer timer, double seconds) {
    timer_set(timer, seconds, false);
}

void time_timers_apply_pending() {
    if (!time_is_correct())
        return;
    for (int i = 0; i < time_timer_count; ++i) {
        if (!g_pending[static_cast<std::size_t>(i)])
            continue;
        // Copied out before the slot is emptied, which would destroy it. The full length runs from
        // now: 1199 s asked for earlier and applied at 12:05:00 expires at 12:24:59.
        const double seconds = *g_pending[static_cast<std::size_t>(i)];
        g_pending[static_cast<std::size_t>(i)].reset();
        timer_start(static_cast<time_timer>(i), seconds);
    }
}

bool time_timer_is_pending(time_timer timer) {
    return g_pending[static_cast<std::size_t>(timer)].has_value();
}

void time_timers_clear_pending() {
    for (auto& pending : g_pending)
        pending.reset();
}

// The existence test's name is a separate argument because those names do not follow the prefix.
// The _set made here remembers untrusted starts, unlike time_timer_set_now_or_never.
#define TOLVANE_TIMER_FAMILY(prefix, exists_name, which) \
    void prefix##_init() {                               \
        timer_init(which);                               \
    }                                                    \
    void prefix##_reset() {                              \
        timer_reset(which);                              \
    }                                                    \
    double prefix##_get() {                              \
        return timer_get(which);                         \
    }                                                    \
    void prefix##_set(double seconds) {                  \
        timer_set(which, seconds, true);                 \
    }                                                    \
    bool exists_name() {                                 \
        return timer_exists(which);                      \
    }

TOLVANE_TIMER_FAMILY(time_restore_live_timer, time_restore_live_timer_is_exist, time_timer::restore_live)
TOLVANE_TIMER_FAMILY(time_endless_live_timer, time_is_endless_live_timer_exist, time_timer::endless_live)
TOLVANE_TIMER_FAMILY(time_reward_cooldown_timer, time_is_reward_cooldown_timer_exists,
                     time_timer::reward_cooldown)
TOLVANE_TIMER_FAMILY(time_live_ads_cooldown_timer, time_is_live_ads_cooldown_timer_exists,
                     time_timer::live_ads_cooldown)
TOLVANE_TIMER_FAMILY(time_special_offer_cooldown_timer, time_is_special_offer_cooldown_timer_exists,
                     time_timer::special_offer_cooldown)
TOLVANE_TIMER_FAMILY(time_camera_ads_cooldown_timer, time_is_camera_ads_cooldown_timer_exists,
                     time_timer::camera_ads_cooldown)
TOLVANE_TIMER_FAMILY(time_promo_shop_timer, time_is_promo_shop_timer_exists, time_timer::promo_shop)

#undef TOLVANE_TIMER_FAMILY

}  // namespace tolvane
