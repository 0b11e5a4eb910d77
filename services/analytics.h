// The analytics reports and their controller. Each report is one event of the local analytics database
// (services/analytics_db.h) with its values in a fixed order, texts as texts and the rest as numbers.
// The controller, created last at the start of the story, records the install date on a first launch
// and turns the chats, contacts and hacked lists of the event bus into the opening's tutorial steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

// What the reports ask of the game above them: the build's version line for the run's row, and the
// reward banner of the debug mode. The inert default is a game without them.
class AnalyticsWorld {
  public:
    virtual ~AnalyticsWorld() = default;
    virtual std::string game_version() { return ""; }
    virtual void reward_string_show(const std::string& text, int icon_kind) {
        (void)text;
        (void)icon_kind;
    }
};

class o_analytics_controller : public engine::Instance {
  public:
    // Initialises the service, writes the install date on a first launch that has none, reports step -1
    // on a first launch and subscribes to the chats, contacts, calls and hacked lists.
    void on_create() override;
    // Event 14 of the bus: the tutorial step of the table row the event matches, if any.
    void on_user_event(int number) override;
};

// One finished puzzle level as the level's end reports it.
struct AnalyticsProgression {
    std::string level;  // "list.sub-level"
    double seconds = 0, shuffles = 0, shots = 0, colour_hits = 0, turns = 0, extra_turns = 0;
    double win = 0, coins_spent = 0, coin_balance = 0, play_hours = 0;
    // Absent when the first launch's date is unknown: stored as null.
    std::optional<double> hours_since_first_launch;
    // The progress of the level's goals; the first four are sent, the missing ones as null.
    std::vector<double> goals;
};

// The service's initialisation hook; sends nothing.
void analytics_init(bool debug_project);
// Sent only while "first_install_build_date" is set.
void analytics_progression_event(const AnalyticsProgression& level);
void analytics_product_purchase(const std::string& product_id, const std::string& group, double amount,
                                double price, const std::string& currency);
// The level newly available (its number); in debug mode also the banner "Analytics: Level up N".
void analytics_next_level(int level);
void analytics_custom_event(const std::string& name);
// A social login's profile. The event is recorded without any of the values: nothing in the database
// names the player or their login.
void analytics_user_info(const std::string& name, const std::string& id, const std::string& email);
// Sent only when the install date is set and later than 27 November 2020 00:00:00.
void analytics_tutorial_step_done(int step);

// The opening's tutorial step of an opened chat (tab, track; tracks compared at hundredths), or nothing.
std::optional<int> analytics_tutorial_step_of_chat(const std::string& tab, double track);

}  // namespace tolvane
