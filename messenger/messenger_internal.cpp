/*
 * Converts typing gaps to frames and finds or edits rows of the saved plot array.
 */
#include "messenger/messenger_internal.h"

#include "core/file_store.h"
#include "core/save_files.h"
#include "messenger/messenger_globals.h"

namespace tolvane::messenger_detail {

// Outside instant mode 1.5 seconds give 90 frames; in it every gap is 5 frames, even a zero one.
double gap_frames(double seconds) {
    return debug_is_instant_messages ? 5 : seconds * 60;
}

// The "plot" rows of the main save, changed in place and written back.
void plot_rows_update(const std::function<bool(Value& rows)>& change) {
    file_update(save_file_main, [&change](Value& root) {
        // A missing or malformed list becomes an empty array, so change can iterate it.
        if (!root.contains("plot") || !root["plot"].is_array())
            root["plot"] = Value::array();
        return change(root["plot"]);
    });
}

bool row_is_tab(const Value& row, const std::string& tab) {
    return row.is_object() && save_row_read<std::string>(row, plot_row_tab, "") == tab;
}

// The first match wins, and the pointer aims into rows itself.
Value* row_of(Value& rows, const std::string& tab) {
    for (Value& row : rows)
        if (row_is_tab(row, tab))
            return &row;
    return nullptr;
}

}  // namespace tolvane::messenger_detail
