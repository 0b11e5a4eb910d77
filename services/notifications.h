// Local notifications: the reminders the game leaves for a player who is away (a dialog waiting, lives
// restored, a coin gift, a new message), their schedule and their opening.
//
// A refresh cancels the four kinds and schedules them again from now (services/notification_schedule.h).
// While the game runs a due row is shown through the desktop's notification service when one is in
// force, else marked shown by 'none' and logged. An opened notification comes back to the controller as
// {"status", "type", "data"}.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "engine/runtime/runtime.h"
#include "services/notification_schedule.h"

namespace tolvane {

inline constexpr std::string_view notification_id_dialog = "local_notification_dialog";
inline constexpr std::string_view notification_id_lives = "local_notification_lives";
inline constexpr std::string_view notification_id_coins = "local_notification_coins";
inline constexpr std::string_view notification_id_new_message = "local_notification_new_message";
inline constexpr int notification_gift_coins = 20;
inline constexpr int notification_dialog_count = 12;
inline constexpr double notification_refresh_frames = 18000;
// The longest delay a notification may have: 400 days.
inline constexpr double notification_delay_limit_seconds = 400.0 * 86400;

// A chat and a message of it.
struct notification_chat_ref {
    std::string tab;
    double id = 0;
};

// The story's moments worth a reminder and the dialog each reminds of, by index.
extern const notification_chat_ref notification_dialogs_encounters[notification_dialog_count];
extern const notification_chat_ref notification_dialogs_array[notification_dialog_count];
// The saved "notification_dialog" of this run: the last dialog started (-1 none).
inline double notification_dialogs_last = -1;

// A dialog message as a notification shows it.
struct notification_message {
    std::string actor_name;  // the character key of who writes it
    std::string first_part;  // the first part in the current language, resolved as the chat bubble shows it
    int parts = 1;
};

// What notifications ask of the story and the screens; the inert default is a game without them.
class NotificationWorld {
  public:
    virtual ~NotificationWorld() = default;
    // The display name of a character key; nothing when the key is unknown.
    virtual std::optional<std::string> character_name(const std::string&) { return std::nullopt; }
    virtual std::optional<notification_message> dialog_message(const std::string&, double) {
        return std::nullopt;
    }
    virtual bool plot_blocker_is_exists() { return false; }
    virtual bool is_in_level() { return false; }
    // The phone's owner now (1 or 2), whose chats the tabs show.
    virtual int chat_current_player() { return 2; }
    // The chat becomes the pending one, opened after the delay (and the owner switch it needs).
    virtual void chat_set_pending_chat(const std::string&, double, double) {}
    // The chats tab with the chat on top, open.
    virtual void chat_open(const std::string&, double) {}
    // The gift's pop-up, whose OK grants the coins.
    virtual void coin_gift_pop_up(int) {}
    // The wait before the pending chat opens, in seconds; one already counting is cut to it.
    virtual void new_pending_chat_delay_set(double) {}
    // Whether the story's chats run (the intro and the first login are over): opened notifications
    // wait until then, as a click that starts the game arrives before them.
    virtual bool story_running() { return true; }
};

// Where due notifications go: the desktop's service, or nothing (the rows are then marked 'none').
class NotificationPresenter {
  public:
    virtual ~NotificationPresenter() = default;
    virtual bool available() = 0;
    // Still finding out whether it is available (at most its 2-s bound): due rows wait meanwhile.
    virtual bool pending() { return false; }
    virtual void show(const notification_row& row) = 0;
    virtual void close(const notification_row& row) = 0;
    // Serviced once a frame.
    virtual void poll() {}
};

// Unix seconds of the device clock.
std::int64_t notification_clock_now();
// The schedule in the save area, opened on first use; reset_notification_schedule closes it (tests, restart).
NotificationSchedule& notification_schedule();
void notification_schedule_close();
// The presenter in force; nullptr (the default) is the fallback that logs.
void notification_presenter_set(NotificationPresenter* presenter);

void notification_queue_refresh();
// Cancels the four kinds (and takes shown ones off the screen).
void notification_queue_clean();
// When (tab, id) is one of the encounters above the last dialog started, saves its index as the request
// and refreshes; whether it did.
bool notification_dialogs_encounter_request(const std::string& tab, double id);
void notification_dialogs_start(const Value& index);
std::string notification_dialogs_get_tab_name(int index);
double notification_dialogs_get_msg_id(int index);
void notification_new_message_request(double seconds);
void notification_new_message_cancel();
// iOS asks the player; the desktop grants and logs.
void notifications_request_permission();

// The steps of a refresh: each adds its rows. The dialog step says whether it scheduled anything.
bool notification_dialogs_push(std::vector<notification_request>& rows);
void notification_lives_push(bool dialog_scheduled, std::vector<notification_request>& rows);
void notification_coins_push(std::vector<notification_request>& rows);
void notification_new_message_push(std::vector<notification_request>& rows);

// "new_dialog_" and one or two digits: the index; anything else nothing.
std::optional<int> notification_dialog_payload_index(std::string_view payload);
// An opened notification's answer {"status", "type", "data"}.
void notification_answer(const nlohmann::json& data);
// Shows the rows whose time has come; called each frame by the controller.
void notification_due_check();
// Opens the earliest unshown row of the identifier as a click on it would; false when there is none.
bool notification_open_scheduled(std::string_view identifier);
// Opens a row the agent showed and the player clicked: only a shown row not yet opened counts.
bool notification_open_row(std::int64_t row);

// The controller: refreshes one frame after its creation and every 18,000 frames, shows due rows and
// takes the opened ones (held while an advert locks the screen, and until the story runs).
class o_push_notification_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_destroy() override;
    // The desktop's answers, then the due rows; each step, and while the window is minimised.
    void service();
    void on_step() override;
    void on_alarm(int index) override;
    void on_async(const engine::AsyncEvent& event) override;
    std::vector<nlohmann::json> held;

  private:
    engine::Runtime::HookId suspended_hook_ = 0;
};

}  // namespace tolvane
