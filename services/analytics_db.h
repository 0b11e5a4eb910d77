// The desktop's analytics service: every report goes as one row into "analytics.sqlite" in the save
// area, a database a developer can query with the sqlite3 shell (the views `progression`, `purchases`,
// `custom_events` and `tutorial_steps` name the values of each kind).
//
// It never stops or stalls the game. The database is opened on the first report of a run (and again
// when the save area changes), with a busy timeout of 0: a report that cannot be written (the file is
// locked, the disk is full) is dropped, with one error line a run. A file that does not open as this
// database is kept aside as "analytics.sqlite.corrupt.1" (older copies move up to ".corrupt.3"; its
// write-ahead log goes with it) and a new one is begun. The database is no save file: the game's
// restart keeps it and no cloud snapshot carries it. Values reach SQL only as bound parameters.
#pragma once

#include <string>
#include <string_view>

#include "core/values.h"

namespace tolvane {

// What the run row records besides its start: the build's version line, the platform and language.
struct AnalyticsRunInfo {
    std::string game_version;
    std::string os;
    std::string language;
    bool debug = false;
};

// The file's name in the save area.
inline constexpr std::string_view analytics_database_file = "analytics.sqlite";

// Adds one event of the kind ("progression", "product_purchase", "next_level", "custom", "user_info",
// "tutorial_step") with its name (undefined for none) and its values (an array, stored as its JSON
// text). The run row, whose values `run` gives, is written with the first event that gets through.
// False when the event was dropped.
bool analytics_database_record(std::string_view kind, const Value& name, const Value& values,
                               AnalyticsRunInfo (*run)());

// Closes the database (the next report opens it again and begins a new run row).
void analytics_database_close();

}  // namespace tolvane
