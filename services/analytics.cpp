/*
 * Turns what happens in the game into analytics records: each event function builds a positional
 * array of values and hands it through record to the analytics database. The controller subscribes
 * to the event bus when created and maps opened chats, an added contact and a hack list event to
 * numbered tutorial steps. Progression and tutorial steps need the saved install date and are
 * dropped without one.
 */
#include "services/analytics.h"

#include <array>
#include <cmath>

#include "core/event_bus/pub_sub.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "core/world.h"
#include "engine/platform/device.h"
#include "services/analytics_db.h"

namespace tolvane {
namespace {

// 27 November 2020 00:00:00: installs up to this date send no tutorial steps.
constexpr double tutorial_steps_from_date = 44162.0;

// Tab and track together identify a chat: one tab appears four times with different tracks and
// steps. Steps 7 and 12 are not in the table because other bus events report them.
struct chat_step {
    const char* tab;
    double track;
    int step;
};
// The opening's chats that count as tutorial steps, with the track the chat opens on.
constexpr chat_step chat_steps[] = {
    {"Sara_Richard", 43.01, 1},  {"Mother-Sara", -111, 2},     {"Sara-Captain Clark", -67.01, 3},
    {"Vudi_Vuve", -1737.01, 4},  {"Jeremy - cons", -1, 5},     {"Vudi_Vuve", -1694, 6},
    {"oliver", -1, 8},           {"Vudi_Vuve", -1706, 9},      {"Jeremy - cons", -14.01, 10},
    {"Vudi_Vuve", -59, 11},      {"Father", -1, -2},
};

// The cases that break share the final return, so macOS is reported as "other".
const char* os_name() {
    switch (engine::device_os_type()) {
        case engine::OsType::android: return "android";
        case engine::OsType::ios: return "ios";
        case engine::OsType::macos:
        case engine::OsType::other: break;
    }
    return "other";
}

AnalyticsRunInfo run_info() {
    return {WorldSlot<AnalyticsWorld>::get().game_version(), os_name(), engine::device_language(),
            debug_is_debug_mode};
}

void record(std::string_view kind, const Value& name, const Value& values) {
    // run_info is passed as a function, not called here, so the run's details are gathered when
    // the database code calls it.
    analytics_database_record(kind, name, values, run_info);
}

// The install date as a date-time, or nothing when it is not set.
std::optional<double> install_date() {
    const Value date = save_key_get(save_key_first_install_build_date, undefined);
    if (!date.is_number())
        return std::nullopt;
    return date.get<double>();
}

// Tracks are written with two decimals; their doubles are compared at that precision.
bool same_track(double a, double b) {
    // Comparing whole hundredths ignores the last bits of the doubles: 43.01 becomes 4301 on both
    // sides, while -67.01 and -67 stay apart as -6701 and -6700.
    return std::llround(a * 100) == std::llround(b * 100);
}

}  // namespace

void o_analytics_controller::on_create() {
    analytics_init(false);
    if (is_first_launch) {
        // A date already saved is kept. This has to come before the step below, which reads the
        // date back and is dropped without it.
        if (!install_date())
            save_key_set(save_key_first_install_build_date, first_install_build_date_value);
        analytics_tutorial_step_done(-1);
    }
    o_pub_sub_controller* bus = pub_sub_controller();
    if (!bus)
        return;
    for (const PubSubEventId& event : {bus->event_open_chat, bus->event_add_contact, bus->event_call_to,
                                       bus->event_hack_list})
        pub_sub_subscribe(event, id());
}

void o_analytics_controller::on_user_event(int number) {
    o_pub_sub_controller* bus = pub_sub_controller();
    if (number != pub_sub_user_event || !bus || !pub_sub_vars.is_array())
        return;
    const PubSubEventId event = pub_sub_current_event();
    const Value& vars = pub_sub_vars;
    if (event == bus->event_open_chat) {
        // Size and types are tested before the values are read, so an event with fewer or other
        // values is passed over. A chat without a row in the table reports nothing.
        if (vars.size() >= 2 && vars[0].is_string() && vars[1].is_number())
            if (const auto step = analytics_tutorial_step_of_chat(vars[0].get<std::string>(), vars[1].get<double>()))
                analytics_tutorial_step_done(*step);
    } else if (event == bus->event_add_contact) {
        if (!vars.empty() && vars[0] == "oliver")
            analytics_tutorial_step_done(7);
    } else if (event == bus->event_hack_list) {
        // Only a first value of 0 counts as step 12; other numbers are ignored.
        if (!vars.empty() && vars[0].is_number() && vars[0].get<double>() == 0)
            analytics_tutorial_step_done(12);
    }
}

std::optional<int> analytics_tutorial_step_of_chat(const std::string& tab, double track) {
    for (const chat_step& row : chat_steps)
        if (tab == row.tab && same_track(track, row.track))
            return row.step;
    return std::nullopt;
}

void analytics_init(bool debug_project) {
    (void)debug_project;
}

void analytics_progression_event(const AnalyticsProgression& level) {
    if (!install_date())
        return;
    Value values = Value::array({level.level, level.seconds, level.shuffles, level.shots, level.colour_hits,
                                 level.turns, level.extra_turns, level.win, level.coins_spent, level.coin_balance,
                                 level.play_hours});
    // Absent values are written as null to keep every position fixed: 11 values, the hours, then
    // four goal slots, 16 in all. With two goals the last two slots are null; goals past the
    // fourth are not recorded.
    values.push_back(level.hours_since_first_launch ? Value(*level.hours_since_first_launch) : Value(nullptr));
    for (std::size_t goal = 0; goal < 4; ++goal)
        values.push_back(goal < level.goals.size() ? Value(level.goals[goal]) : Value(nullptr));
    record("progression", level.level, values);
}

void analytics_product_purchase(const std::string& product_id, const std::string& group, double amount,
                                double price, const std::string& currency) {
    log("analytics purchase", product_id, group, amount, price, currency);
    record("product_purchase", product_id, Value::array({product_id, group, amount, price, currency}));
}

void analytics_next_level(int level) {
    log("analytics next level", level);
    record("next_level", undefined, Value::array({level}));
    // The pop-up belongs to debug mode; the record above is made either way.
    if (debug_is_debug_mode)
        WorldSlot<AnalyticsWorld>::get().reward_string_show("Analytics: Level up " + std::to_string(level), -1);
}

void analytics_custom_event(const std::string& name) {
    log("analytics", name);
    record("custom", name, Value::array({name}));
}

void analytics_user_info(const std::string& name, const std::string& id, const std::string& email) {
    // A profile is personal data: the event says that a login happened, nothing of whose.
    (void)name;
    (void)id;
    (void)email;
    record("user_info", undefined, Value::array());
}

void analytics_tutorial_step_done(int step) {
    const std::optional<double> date = install_date();
    // The comparison is strict: an install at exactly 44162.0 sends nothing, one at noon that day
    // (44162.5) does. The negated form also drops a date that is not a number.
    if (!date || !(*date > tutorial_steps_from_date))
        return;
    log("analytics tutorial step", step);
    record("tutorial_step", undefined, Value::array({step}));
}

}  // namespace tolvane
