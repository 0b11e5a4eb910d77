/*
 * Plans the game's reminders, shows them when due and turns an opened one into its effect in the
 * game. Story and message requests are written to the save first; notification_queue_refresh then
 * rebuilds all unshown rows from the save and the world. The controller drives this: its alarm
 * repeats the refresh, and its step, or a hook while suspended, polls the presenter and runs
 * notification_due_check. Opening a row posts its payload to the controller, which holds it or
 * passes it to notification_answer. The schedule, the presenter and the cached next time are
 * shared by these functions.
 */
#include "services/notifications.h"

#include <charconv>
#include <cmath>

#include "core/globals.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/story_names.h"
#include "core/world.h"
#include "engine/data/files.h"
#include "engine/platform/device.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "services/services_globals.h"

namespace tolvane {

// Paired by index with notification_dialogs_array: meeting entry 0 here, Vudi_Vuve 124, requests
// entry 0 there, Sara_Richard 662. The index is stored in the save and in payloads, so reordering
// either table changes what saved values mean.
const notification_chat_ref notification_dialogs_encounters[notification_dialog_count] = {
    {"Vudi_Vuve", 124}, {"Mother-Sara", 1},   {"Sara-Lora", 22},      {"Vudi_Vuve", 337},
    {"Vudi_Vuve", 377}, {"Sara_Richard", 88}, {jeremy_cons_tab, 103}, {"Sara_Richard", 142},
    {"Vudi_Vuve", 625}, {"Vudi_Vuve", 723},   {"Father", 122},        {"Hanna", 185}};
// The message that a reminder quotes, and the chat that opening it starts.
const notification_chat_ref notification_dialogs_array[notification_dialog_count] = {
    {"Sara_Richard", 662}, {"Vudi_Vuve", 1653}, {"LEITEN Green", 99}, {"Sara_Richard", 667},
    {"Vudi_Vuve", 1658},   {"Father", 311},     {"Vudi_Vuve", 1665},  {"Mother-Sara", 105},
    {"Sara_Richard", 674}, {"Vudi_Vuve", 1670}, {"Vudi_Vuve", 1677},  {"Sara_Richard", 678}};

namespace {

constexpr const char* app_name = "Tolvane";
constexpr const char* failed_name = "~$#ERROR#$~";
constexpr std::int64_t day = 86400;

NotificationWorld& world() {
    return WorldSlot<NotificationWorld>::get();
}

std::unique_ptr<NotificationSchedule> schedule;
// Not owned, and null until one is set, so each use tests it first.
NotificationPresenter* presenter = nullptr;
// The earliest unshown fire_at, read again after every change of the schedule.
std::optional<std::int64_t> next_fire_at;
// Kept apart from next_fire_at because nothing scheduled is also a known answer; without the flag
// an empty schedule would be queried at every check.
bool next_fire_at_known = false;

// The kinds that a refresh or a clean cancels. A kind scheduled but not listed here would gain
// more rows at each refresh, as its old ones would never be deleted.
const std::vector<std::string>& all_identifiers() {
    static const std::vector<std::string> ids{
        std::string(notification_id_dialog), std::string(notification_id_lives),
        std::string(notification_id_coins), std::string(notification_id_new_message)};
    return ids;
}

// A character's display name; a key with no name gives the game's own name, never a placeholder.
std::string name_or_app(const std::string& key) {
    const std::optional<std::string> name = world().character_name(key);
    if (!name || name->empty() || *name == failed_name)
        return app_name;
    return *name;
}

// Seconds as a whole number, for delays a save or the story gave: nothing when negative, not finite or
// beyond 400 days.
std::optional<std::int64_t> delay_seconds(double seconds) {
    // The finite test is needed for NaN, which passes both comparisons. A delay of 10.5 rounds to
    // 11.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > notification_delay_limit_seconds)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(seconds));
}

void add_row(std::vector<notification_request>& rows, std::string_view identifier, double seconds,
             const std::string& title, const std::string& body, const std::string& payload) {
    const std::optional<std::int64_t> delay = delay_seconds(seconds);
    // Only this row is dropped; the rest of the refresh goes on.
    if (!delay) {
        log_error("notification not scheduled, delay out of range", identifier, seconds);
        return;
    }
    rows.push_back({std::string(identifier), *delay, title, body, payload});
}

// Needed after anything that adds, removes or shows rows, or the due check keeps waiting for an
// outdated time.
void forget_next() {
    next_fire_at_known = false;
}

// The save holds a double, with -1 for no request. 3 gives index 3, while 2.5, -1 and values past
// the table give nothing, so the result can index the tables directly.
std::optional<int> saved_dialog_index(const SaveKey& key) {
    const double value = save_read(key, -1.0);
    if (!std::isfinite(value) || value != std::floor(value) || value < 0 ||
        value >= notification_dialog_count)
        return std::nullopt;
    return static_cast<int>(value);
}

o_push_notification_controller* controller() {
    return engine::runtime().first<o_push_notification_controller>();
}

// An opened notification reaches the controller as an asynchronous answer, held there while an
// advert locks the screen; without a controller it is answered at once.
void post_opened(const std::string& payload) {
    // Status 1 and type "local" are what notification_answer requires before it looks at the
    // payload.
    const nlohmann::json data{{"status", 1}, {"type", "local"}, {"data", payload}};
    if (o_push_notification_controller* c = controller())
        engine::runtime().post_async(c->id(), engine::AsyncEvent{"notification", data});
    else
        notification_answer(data);
}

}  // namespace

std::int64_t notification_clock_now() {
    // The device clock counts days, and 25569 is the day number of 1 January 1970 when days are
    // counted from 30 December 1899. 25570.5 gives 1.5 days, or 129600 seconds. Rounding keeps a
    // fraction just short of a whole second from losing that second.
    return static_cast<std::int64_t>(std::llround((engine::clock_device_datetime() - 25569.0) * 86400.0));
}

// Opens on first use, and again when the save directory has changed. The reference holds only
// until then or until notification_schedule_close, so fetch it anew and do not store it.
NotificationSchedule& notification_schedule() {
    const std::filesystem::path path = engine::files_save_dir() / notification_schedule_file;
    if (!schedule || schedule->path() != path) {
        schedule = std::make_unique<NotificationSchedule>(path);
        // The cached time came from the other database.
        forget_next();
    }
    return *schedule;
}

void notification_schedule_close() {
    schedule.reset();
    forget_next();
}

void notification_presenter_set(NotificationPresenter* p) {
    presenter = p;
}

// Returns true when a dialog's reminders were added, which tells notification_lives_push to leave
// out its own for the same days.
bool notification_dialogs_push(std::vector<notification_request>& rows) {
    const std::optional<int> index = saved_dialog_index(save_key_notification_dialog_request);
    if (!index)
        return false;
    const notification_chat_ref& dialog = notification_dialogs_array[*index];
    const std::optional<notification_message> message = world().dialog_message(dialog.tab, dialog.id);
    if (!message) {
        log_error("notification: the dialog's message is gone", dialog.tab, dialog.id);
        return false;
    }
    const std::string title = name_or_app(message->actor_name);
    std::string body = message->first_part;
    // On iOS the speaker's name goes into the text as well: title "Sara" and text "Hi" give "Sara:
    // Hi".
    if (engine::device_os_type() == engine::OsType::ios)
        body = title + ": " + body;
    // Read back by notification_dialog_payload_index when the notification is opened.
    const std::string payload = "new_dialog_" + std::to_string(*index);
    add_row(rows, notification_id_dialog, day, title, body, payload);
    add_row(rows, notification_id_dialog, 2 * day, title, body, payload);
    return true;
}

void notification_lives_push(bool dialog_scheduled, std::vector<notification_request>& rows) {
    if (!(player_lives < player_default_lives))
        return;
    const std::string title = name_or_app("Michael");
    const std::string body = language_interface_get_string("%push_notification_lives_restore%");
    add_row(rows, notification_id_lives, 10800, title, body, "all_lives_restore");
    // The first reminder, after three hours, is always added. Those at one and two days would fall
    // together with the dialog's, so they are added only without one.
    if (!dialog_scheduled) {
        add_row(rows, notification_id_lives, day, title, body, "all_lives_restore");
        add_row(rows, notification_id_lives, 2 * day, title, body, "all_lives_restore");
    }
}

void notification_coins_push(std::vector<notification_request>& rows) {
    // Set by notification_answer once the gift is claimed; from the next refresh on, this reminder
    // is no longer scheduled.
    if (save_read(save_key_notification_give_coins, false))
        return;
    add_row(rows, notification_id_coins, 5 * day, "",
            language_interface_get_string("%push_notification_give_coins%",
                                          LanguageValue(notification_gift_coins)),
            "reward_coins");
}

void notification_new_message_push(std::vector<notification_request>& rows) {
    // The save holds a delay, not a point in time, so each refresh counts it again from its own
    // now. Zero means no request, and the negated test turns away NaN too.
    const double seconds = save_read(save_key_notification_new_message, 0.0);
    if (!(seconds > 0))
        return;
    add_row(rows, notification_id_new_message, seconds, app_name,
            language_interface_get_string("%push_notification_new_message%"), "new_message");
}

void notification_queue_refresh() {
    ++notification_queue_refresh_count;
    std::vector<notification_request> rows;
    // The story's end cancelled every reminder; the refreshes after it, every 5 minutes through the
    // epilogue and the credits, keep it so.
    if (!save_read(save_key_is_end_game, false)) {
        // The dialog goes first because its result decides how many lives reminders follow.
        const bool dialog = notification_dialogs_push(rows);
        notification_lives_push(dialog, rows);
        notification_coins_push(rows);
        notification_new_message_push(rows);
    }
    // Runs even with no rows, as that is how old reminders are removed after the story's end.
    notification_schedule().replace(all_identifiers(), rows, notification_clock_now());
    forget_next();
    log("notification queue refresh", rows.size());
}

// Cancels without planning anything new. It does not stop later refreshes, which schedule again
// from the save.
void notification_queue_clean() {
    NotificationSchedule& s = notification_schedule();
    if (presenter)
        for (const notification_row& row : s.shown_unopened(all_identifiers()))
            presenter->close(row);
    s.replace(all_identifiers(), {}, notification_clock_now());
    forget_next();
    log("notifications cancelled");
}

bool notification_dialogs_encounter_request(const std::string& tab, double id) {
    // The last dialog already started. With 3 saved, encounter 3 requests nothing more, while
    // encounter 4 does.
    const double last = save_read(save_key_notification_dialog, -1.0);
    for (int index = 0; index < notification_dialog_count; ++index) {
        const notification_chat_ref& encounter = notification_dialogs_encounters[index];
        // The id must match exactly: 124.01 is not 124.
        if (tab == encounter.tab && id == encounter.id && index > last) {
            save_key_set(save_key_notification_dialog_request, static_cast<double>(index));
            notification_queue_refresh();
            return true;
        }
    }
    return false;
}

std::string notification_dialogs_get_tab_name(int index) {
    if (index < 0 || index >= notification_dialog_count)
        return "";
    return notification_dialogs_array[index].tab;
}

double notification_dialogs_get_msg_id(int index) {
    if (index < 0 || index >= notification_dialog_count)
        return noone;
    return notification_dialogs_array[index].id;
}

// Starts the chat of a dialog notification, each index at most once and only upwards: after 5 has
// started, 0 to 5 are refused. The checks come before the first save write, so a refused call
// leaves the saved progress as it was.
void notification_dialogs_start(const Value& index_value) {
    if (!index_value.is_number()) {
        log_error("notification dialog: no index", index_value);
        return;
    }
    const double index = index_value.get<double>();
    notification_dialogs_last = save_read(save_key_notification_dialog, -1.0);
    // Written as a negated comparison so that NaN is refused as well.
    if (!(index > notification_dialogs_last)) {
        log("notification dialog already started", index, notification_dialogs_last);
        return;
    }
    if (index > notification_dialog_count - 1 || index != std::floor(index)) {
        log("notification dialog out of range", index);
        return;
    }
    // Nothing is marked as started here, so the same dialog can still be started once the story
    // waits.
    if (!world().plot_blocker_is_exists()) {
        log("notification dialog: the story is not waiting", index);
        return;
    }
    const int i = static_cast<int>(index);
    save_key_set(save_key_notification_dialog, index);
    notification_dialogs_last = index;
    // Clears the request, so that the refresh at the end finds no dialog to remind of.
    save_key_set(save_key_notification_dialog_request, -1.0);
    const std::string tab = notification_dialogs_get_tab_name(i);
    double id = notification_dialogs_get_msg_id(i);
    const std::optional<notification_message> message = world().dialog_message(tab, id);
    // A message in several parts is opened at its id plus 0.01: 662 becomes 662.01.
    if (message && message->parts > 1)
        id += 0.01;
    // Every dialog chat is the second owner's: with the first owner on the phone the pending chat
    // brings the owner switch along.
    if (world().is_in_level() || world().chat_current_player() != 2)
        world().chat_set_pending_chat(tab, id, 0.1);
    else
        world().chat_open(tab, id);
    // Removes the started dialog's reminders and lets the daily lives reminders come back.
    notification_queue_refresh();
}

void notification_new_message_request(double seconds) {
    // Stored unchecked; add_row tests the range at each refresh.
    save_key_set(save_key_notification_new_message, seconds);
    notification_queue_refresh();
}

void notification_new_message_cancel() {
    // Zero makes notification_new_message_push add nothing, and the refresh deletes the row
    // already scheduled.
    save_key_set(save_key_notification_new_message, 0);
    notification_queue_refresh();
}

void notifications_request_permission() {
    log("notifications permission granted");
}

std::optional<int> notification_dialog_payload_index(std::string_view payload) {
    constexpr std::string_view prefix = "new_dialog_";
    if (!payload.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = payload.substr(prefix.size());
    // "new_dialog_7" gives 7, while no digits or three digits give nothing. With at most two
    // digits from_chars cannot overflow; whether the index is in the table is checked by
    // notification_dialogs_start.
    if (digits.empty() || digits.size() > 2)
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    int index = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return index;
}

// Malformed answers are dropped without a log line, status 0 is logged as an error, and only type
// "local" goes on to the payload. "all_lives_restore" has its own empty branch, so opening it
// changes nothing here and is not reported as unknown.
void notification_answer(const nlohmann::json& data) {
    if (!data.is_object())
        return;
    const auto status = data.find("status");
    if (status == data.end() || status->is_string())
        return;
    if (status->is_number() && status->get<double>() == 0) {
        log("error");
        return;
    }
    const auto type = data.find("type");
    if (type == data.end() || !type->is_string() || type->get<std::string>() != "local")
        return;
    const auto found = data.find("data");
    const std::string payload = found != data.end() && found->is_string() ? found->get<std::string>() : "";
    if (payload.starts_with("new_dialog_")) {
        if (const std::optional<int> index = notification_dialog_payload_index(payload))
            notification_dialogs_start(Value(*index));
        else
            log_error("notification: not a dialog", payload);
    } else if (payload == "reward_coins") {
        // One gift: a second notification of it opened later gives nothing.
        if (save_read(save_key_notification_give_coins, false)) {
            log("notification gift already claimed");
            return;
        }
        // Set before the pop-up, so a further answer with this payload finds the gift claimed.
        save_key_set(save_key_notification_give_coins, true);
        world().coin_gift_pop_up(notification_gift_coins);
    } else if (payload == "all_lives_restore") {
    } else if (payload == "new_message") {
        world().new_pending_chat_delay_set(0.5);
    } else {
        log("notification: unknown", payload);
    }
}

// Called at each step, so it normally ends at the comparison with the cached time and leaves the
// database alone.
void notification_due_check() {
    if (!next_fire_at_known) {
        next_fire_at = notification_schedule().earliest_unshown();
        next_fire_at_known = true;
    }
    if (!next_fire_at)
        return;
    const std::int64_t now = notification_clock_now();
    if (now < *next_fire_at)
        return;
    // Returns before marking anything, so the due rows stay due for a later check.
    if (presenter && presenter->pending())
        return;
    NotificationSchedule& s = notification_schedule();
    const bool service = presenter && presenter->available();
    for (const notification_row& row : s.due(now)) {
        // Claimed before it is shown: if someone else has marked the row since the query, it is
        // skipped and not shown twice. Without a service it is marked all the same, or it would be
        // due again at each check.
        if (!s.mark_shown(row.id, now, service ? "desktop" : "none"))
            continue;
        if (service)
            presenter->show(row);
        else
            log("notification due, no notification service:", row.identifier);
    }
    // With rows at 100 and 200 and now at 150, the first is shown and the next check must read 200
    // from the schedule.
    forget_next();
}

// Opens the earliest unshown row of a kind as if it had been shown and clicked, without waiting
// for its time.
bool notification_open_scheduled(std::string_view identifier) {
    NotificationSchedule& s = notification_schedule();
    const std::optional<notification_row> row = s.earliest_of(identifier);
    if (!row) {
        log("notification: nothing scheduled to open", identifier);
        return false;
    }
    const std::int64_t now = notification_clock_now();
    // Must come before mark_opened, which accepts only shown rows.
    s.mark_shown(row->id, now, "none");
    s.mark_opened(row->id, now);
    forget_next();
    post_opened(row->payload);
    return true;
}

bool notification_open_row(std::int64_t id) {
    NotificationSchedule& s = notification_schedule();
    const std::optional<notification_row> row = s.find(id);
    // mark_opened decides: a row not yet shown, or opened before, is refused, so a repeated click
    // posts nothing. The cached time needs no reset, since opening touches only rows already
    // shown.
    if (!row || !s.mark_opened(id, notification_clock_now())) {
        log("notification: row not open to opening", id);
        return false;
    }
    post_opened(row->payload);
    return true;
}

void o_push_notification_controller::on_create() {
    notification_dialogs_last = save_read(save_key_notification_dialog, -1.0);
    // Starts the chain of refreshes; on_alarm sets the alarm again each time.
    alarm[0] = 1;
    // Minimised, the game runs no frames, but a due notification is still shown and a click heard.
    suspended_hook_ =
        engine::runtime().add_hook(engine::FrameStage::while_suspended, [this] { service(); });
}

void o_push_notification_controller::on_destroy() {
    // The hook captures this, so it must not outlive the controller.
    engine::runtime().remove_hook(suspended_hook_);
}

// Shared by on_step and the suspended hook. Polling goes first, so the due check asks pending
// after the presenter has had its turn.
void o_push_notification_controller::service() {
    if (presenter)
        presenter->poll();
    notification_due_check();
}

void o_push_notification_controller::on_alarm(int index) {
    if (index != 0)
        return;
    notification_queue_refresh();
    // Each refresh moves the rows ahead again: while it keeps repeating every five minutes, the
    // three-hour lives reminder does not come due.
    alarm[0] = notification_refresh_frames;
}

void o_push_notification_controller::on_async(const engine::AsyncEvent& event) {
    // Handled at once, even under a lock: it only marks the row and posts a "notification" event,
    // which comes back here and is held if need be.
    if (event.kind == "notification_open") {
        const auto identifier = event.data.find("identifier");
        if (identifier != event.data.end() && identifier->is_string())
            notification_open_scheduled(identifier->get<std::string>());
        return;
    }
    if (event.kind != "notification")
        return;
    // Held answers keep their order of arrival until on_step finds both conditions clear.
    if (is_ads_control_lock || !world().story_running())
        held.push_back(event.data);
    else
        notification_answer(event.data);
}

void o_push_notification_controller::on_step() {
    if (!held.empty() && !is_ads_control_lock && world().story_running()) {
        std::vector<nlohmann::json> waiting;
        // Emptied before answering, so an answer that arrives meanwhile goes into a new list for a
        // later step and does not disturb this loop.
        waiting.swap(held);
        for (const nlohmann::json& data : waiting)
            notification_answer(data);
    }
    service();
}

}  // namespace tolvane
