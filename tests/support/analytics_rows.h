// What the analytics database of the current save area holds, for tests: the events of one kind in the
// order they were written. A missing database holds none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::testing {

struct AnalyticsRow {
    std::string name;     // "" for none
    std::string payload;  // the values' JSON text
    bool operator==(const AnalyticsRow&) const = default;
};

std::vector<AnalyticsRow> analytics_rows(std::string_view kind);
// The payloads alone, for kinds without a name ("next_level", "tutorial_step").
std::vector<std::string> analytics_payloads(std::string_view kind);
// The names alone ("custom").
std::vector<std::string> analytics_names(std::string_view kind);

}  // namespace tolvane::testing
