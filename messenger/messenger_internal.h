// What the messenger's files share: the owner-1 tab table, the typing gaps and the "plot" rows of the
// main save.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/save_read.h"
#include "core/values.h"

namespace tolvane::messenger_detail {

double gap_frames(double seconds);
// The "plot" rows of the main save, changed in place and written back.
void plot_rows_update(const std::function<bool(Value& rows)>& change);
bool row_is_tab(const Value& row, const std::string& tab);
Value* row_of(Value& rows, const std::string& tab);

inline constexpr SavePlace plot_row_tab{save_file_main, "plot", "tab"};
inline constexpr SavePlace plot_row_track{save_file_main, "plot", "track"};

}  // namespace tolvane::messenger_detail
