// The schedule of local notifications: "notifications.sqlite" in the save area, one row a notification,
// in Unix seconds of the device clock. A refresh replaces the unshown rows of the cancelled kinds in one
// transaction, so a crash leaves the old schedule or the new one, never half. Whoever shows a due row
// first marks it shown, and only that one shows it; shown rows are kept seven days. A damaged file is
// kept aside as "notifications.sqlite.corrupt.N" and made again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tolvane {

inline constexpr std::string_view notification_schedule_file = "notifications.sqlite";
inline constexpr std::int64_t notification_shown_kept_seconds = 7 * 86400;

struct notification_request {
    std::string identifier;
    std::int64_t delay = 0;  // seconds from the refresh
    std::string title;
    std::string body;
    std::string payload;
};

struct notification_row {
    std::int64_t id = 0;
    std::string identifier;
    std::int64_t fire_at = 0;
    std::string title;
    std::string body;
    std::string payload;
    std::int64_t scheduled_at = 0;
    std::optional<std::int64_t> shown_at;
    std::optional<std::int64_t> opened_at;
};

class NotificationSchedule {
  public:
    explicit NotificationSchedule(std::filesystem::path path);
    ~NotificationSchedule();
    NotificationSchedule(const NotificationSchedule&) = delete;
    NotificationSchedule& operator=(const NotificationSchedule&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Deletes the unshown rows of the cancelled identifiers and the rows shown more than seven days ago,
    // and inserts the new rows counted from now, in one BEGIN IMMEDIATE transaction. False, logged, when
    // the file cannot be written; the old schedule then stands.
    bool replace(const std::vector<std::string>& cancelled, const std::vector<notification_request>& rows,
                 std::int64_t now);
    // The earliest fire_at of a row not yet shown.
    std::optional<std::int64_t> earliest_unshown();
    // Unshown rows whose time has come, earliest first.
    std::vector<notification_row> due(std::int64_t now);
    // Marks the row shown by `by` ("desktop", "none", "agent"); true only for the caller that marked it.
    bool mark_shown(std::int64_t id, std::int64_t now, std::string_view by);
    // Marks a shown row opened; true only the first time, and never for a row not yet shown.
    bool mark_opened(std::int64_t id, std::int64_t now);
    // The earliest unshown row of the identifier.
    std::optional<notification_row> earliest_of(std::string_view identifier);
    std::vector<notification_row> unshown();
    std::optional<notification_row> find(std::int64_t id);
    // Rows shown but not opened whose identifier is one of these: what a cancel takes off the screen.
    std::vector<notification_row> shown_unopened(const std::vector<std::string>& identifiers);

  private:
    bool open();
    bool ensure_open();
    void set_aside();
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
};

}  // namespace tolvane
