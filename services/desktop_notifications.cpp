/*
 * Shows the game's notifications through the desktop's notification service on the D-Bus session
 * bus, and learns which were clicked. The constructor starts connecting; once connected, the code
 * subscribes to the service's signals and asks for its capabilities, and that answer makes it
 * ready to send. Each Notify answer gives a server id, kept with the game's row so that later
 * signals and closes can be matched. Answers and signals arrive only while the GLib main context
 * is iterated, so the presenter's poll has to be called regularly.
 */
#include "services/desktop_notifications.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>

#include "core/log.h"
#include "engine/data/files.h"
#include "localisation/language_interface.h"
#include "services/notifications.h"

namespace tolvane {
namespace {

constexpr const char* bus_name = "org.freedesktop.Notifications";
constexpr const char* object_path = "/org/freedesktop/Notifications";
constexpr const char* interface_name = "org.freedesktop.Notifications";
constexpr const char* app_name = "Tolvane";

// An error that says nobody serves the name (nothing to wait for) or that the server did not answer.
bool service_gone(const GError* error) {
    // Other errors mean that the service answered but refused one request, which leaves it usable.
    // A null error matches none of these.
    return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_DISCONNECTED) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CLOSED);
}

}  // namespace

// Callbacks hold a plain pointer to this object, so it has to stay at one address and outlive
// every call in flight.
struct DesktopNotifications::Impl {
    Options options;
    // Goes from connecting to ready or unavailable, and from ready to unavailable. Nothing leads
    // back from unavailable.
    state now = state::connecting;
    bool markup = false;
    GCancellable* cancellable = g_cancellable_new();
    GDBusConnection* connection = nullptr;
    guint action_signal = 0;
    guint closed_signal = 0;
    // Counts the connection attempt as well as the method calls; the destructor waits for it to
    // reach zero.
    std::size_t in_flight = 0;
    // The server's notification ids of ours still on screen, and their rows.
    std::map<guint32, std::int64_t> shown;
    // Rows clicked since the last take_clicked.
    std::vector<std::int64_t> clicked;

    // One asynchronous call: its answer comes to `done` unless the call was cancelled.
    struct Call {
        // The row travels with the call because the server's answer holds only its own id. A null
        // done means that the answer does not matter.
        Impl* impl;
        std::int64_t row = 0;
        void (*done)(Impl&, Call&, GVariant*, GError*);
    };

    // Logs only on the first change to unavailable, since several calls in flight may fail one
    // after another. The shown ids go because they mean nothing without the server; clicks already
    // collected stay for take_clicked.
    void give_up(const char* why, const GError* error) {
        // A session without a bus or without a notification service is an ordinary one (a console,
        // CI); a service that fails is worth a line.
        const bool ordinary = !error || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                              g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
        // A null error counts as ordinary, so error->message can be read in this branch.
        if (now != state::unavailable && !ordinary)
            log_error("notifications: no desktop service,", why, error->message);
        else if (now != state::unavailable)
            log("notifications: no desktop service,", why, error ? error->message : "");
        now = state::unavailable;
        shown.clear();
    }

    // Floating parameters are taken over by GDBus. An answer of another type than `reply` comes
    // back as an error, so the done functions can unpack theirs without checking. The Call
    // allocated here is deleted in answered.
    void call(const char* method, GVariant* parameters, const GVariantType* reply, std::int64_t row,
              void (*done)(Impl&, Call&, GVariant*, GError*)) {
        ++in_flight;
        g_dbus_connection_call(connection, bus_name, object_path, interface_name, method, parameters, reply,
                               G_DBUS_CALL_FLAGS_NONE, options.timeout_ms, cancellable, &Impl::answered,
                               new Call{this, row, done});
    }

    static void answered(GObject* source, GAsyncResult* result, gpointer data) {
        Call* c = static_cast<Call*>(data);
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        // Lowered before done runs, so the count is right even if done starts another call.
        --c->impl->in_flight;
        // A cancelled call skips done because the owner is being destroyed. done only borrows the
        // reply and the error, which are freed just after it.
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && c->done)
            c->done(*c->impl, *c, reply, error);
        if (reply)
            g_variant_unref(reply);
        if (error)
            g_error_free(error);
        delete c;
    }

    // The user data here is the Impl itself, not a Call, so this function lowers the count on its
    // own.
    static void connected(GObject*, GAsyncResult* result, gpointer data) {
        Impl* impl = static_cast<Impl*>(data);
        GError* error = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, &error);
        --impl->in_flight;
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            g_error_free(error);
            return;
        }
        if (!connection) {
            impl->give_up("cannot reach the session bus:", error);
            g_error_free(error);
            return;
        }
        impl->connection = connection;
        // With exit-on-close set, GIO would end the whole process when the bus connection drops.
        g_dbus_connection_set_exit_on_close(connection, FALSE);
        // Both subscriptions are made before the first call, so they are in place before any
        // notification can be shown or clicked.
        impl->action_signal = g_dbus_connection_signal_subscribe(
            connection, bus_name, interface_name, "ActionInvoked", object_path, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, &Impl::action_invoked, impl, nullptr);
        impl->closed_signal = g_dbus_connection_signal_subscribe(
            connection, bus_name, interface_name, "NotificationClosed", object_path, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE, &Impl::notification_closed, impl, nullptr);
        // Also serves as the test that a service exists at all: a failure here makes the state
        // unavailable. The row, 0, is not used.
        impl->call("GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"), 0,
                   [](Impl& i, Call&, GVariant* reply, GError* e) {
                       if (!reply) {
                           i.give_up("no answer to GetCapabilities:", e);
                           return;
                       }
                       GVariantIter* caps = nullptr;
                       const gchar* cap = nullptr;
                       g_variant_get(reply, "(as)", &caps);
                       // "&s" borrows each string from the reply, so only the iterator needs
                       // freeing.
                       while (g_variant_iter_next(caps, "&s", &cap))
                           if (g_strcmp0(cap, "body-markup") == 0)
                               i.markup = true;
                       g_variant_iter_free(caps);
                       if (i.now == state::connecting)
                           i.now = state::ready;
                   });
    }

    static void action_invoked(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                               GVariant* parameters, gpointer data) {
        Impl* impl = static_cast<Impl*>(data);
        // Unpacking with a format that does not fit the value is a programming error in GLib, so a
        // signal of another shape is passed over first.
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)")))
            return;
        guint32 id = 0;
        const gchar* action = nullptr;
        g_variant_get(parameters, "(u&s)", &id, &action);
        // The server may report other programs' notifications too, so an id not in shown is
        // ignored. "default" is the one action notify registers.
        const auto found = impl->shown.find(id);
        if (found == impl->shown.end() || g_strcmp0(action, "default") != 0)
            return;
        impl->clicked.push_back(found->second);
        // Erasing the entry makes a second click on the same notification count for nothing.
        impl->shown.erase(found);
    }

    static void notification_closed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                    GVariant* parameters, gpointer data) {
        Impl* impl = static_cast<Impl*>(data);
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)")))
            return;
        guint32 id = 0, reason = 0;
        g_variant_get(parameters, "(uu)", &id, &reason);
        // The id may be unknown or already gone after a click or a close; erase then does nothing.
        // The reason makes no difference.
        impl->shown.erase(id);
    }
};

// The path is absolute because the notification server, which loads the icon, has its own working
// directory. If it cannot be made absolute, the result is empty rather than an exception.
std::string desktop_notification_icon_path() {
    std::error_code ec;
    const std::filesystem::path icon = engine::files_data_dir() / "icons" / "tolvane_256.png";
    return std::filesystem::absolute(icon, ec).lexically_normal().string();
}

// An address in the options wins over the session's. With neither, the state is unavailable at
// once and nothing is in flight.
DesktopNotifications::DesktopNotifications(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    const std::string address = impl_->options.address.empty() ? session_address() : impl_->options.address;
    if (address.empty()) {
        impl_->give_up("no session bus", nullptr);
        return;
    }
    ++impl_->in_flight;
    // The message bus flag makes GIO register with the bus on connecting, which is needed before
    // other names on it can be called. The result comes to connected on a later iteration.
    g_dbus_connection_new_for_address(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, impl_->cancellable, &Impl::connected, impl_.get());
}

DesktopNotifications::~DesktopNotifications() {
    // Cancelling first makes the outstanding calls answer soon instead of running to their
    // timeouts.
    g_cancellable_cancel(impl_->cancellable);
    // Cancelled calls still answer, on the next iterations; they must find their Impl alive.
    const gint64 until = g_get_monotonic_time() + 3 * G_USEC_PER_SEC;
    while (impl_->in_flight > 0 && g_get_monotonic_time() < until)
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(1000);
    if (impl_->connection) {
        g_dbus_connection_signal_unsubscribe(impl_->connection, impl_->action_signal);
        g_dbus_connection_signal_unsubscribe(impl_->connection, impl_->closed_signal);
        // Writes out messages still queued, such as a recent CloseNotification, before the
        // connection is let go.
        g_dbus_connection_flush_sync(impl_->connection, nullptr, nullptr);
        g_object_unref(impl_->connection);
    }
    g_object_unref(impl_->cancellable);
}

// The environment's address is returned as it is, without a test that anything listens there. The
// fallback in the runtime directory counts only if it really is a socket.
std::string DesktopNotifications::session_address() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat st {};
        if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
            // Characters such as commas and semicolons have a meaning in a D-Bus address, so the
            // path has to be escaped.
            gchar* escaped = g_dbus_address_escape_value(socket.c_str());
            std::string address = std::string("unix:path=") + escaped;
            g_free(escaped);
            return address;
        }
    }
    return "";
}

// Works through the text once, character by character, so the ampersand that begins an escape is
// not escaped again. Quotes pass unchanged.
std::string DesktopNotifications::escape_markup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

DesktopNotifications::state DesktopNotifications::current() const {
    return impl_->now;
}

bool DesktopNotifications::markup() const {
    return impl_->markup;
}

// A row given before the service is ready is dropped, not queued; a caller can ask pending first.
void DesktopNotifications::notify(const notification_row& row, const std::string& open_label) {
    if (impl_->now != state::ready)
        return;
    const std::string summary = row.title.empty() ? app_name : row.title;
    // A server without markup would show the escapes literally, so the body is escaped only for
    // one that reads it. The summary is plain text in either case.
    const std::string body = impl_->markup ? escape_markup(row.body) : row.body;
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions go in pairs of key and label. The "default" key is the click on the notification
    // itself, and action_invoked looks for exactly this word.
    g_variant_builder_add(&actions, "s", "default");
    g_variant_builder_add(&actions, "s", open_label.c_str());
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("tolvane"));
    // The 0 asks for a new notification instead of replacing one, and -1 leaves the display time
    // to the server. g_variant_new consumes both builders, so they need no clearing.
    GVariant* parameters = g_variant_new("(susssasa{sv}i)", app_name, 0u, impl_->options.icon_path.c_str(),
                                         summary.c_str(), body.c_str(), &actions, &hints, -1);
    impl_->call("Notify", parameters, G_VARIANT_TYPE("(u)"), row.id,
                [](Impl& i, Impl::Call& c, GVariant* reply, GError* e) {
                    if (!reply) {
                        // Only a service that is gone ends notifications for good; a single
                        // refusal is logged and later rows are still tried.
                        if (service_gone(e))
                            i.give_up("no answer to Notify:", e);
                        else
                            log_error("notifications: Notify refused:", e ? e->message : "");
                        return;
                    }
                    guint32 id = 0;
                    g_variant_get(reply, "(u)", &id);
                    // An earlier failure may have made the service unavailable while this answer
                    // was on its way; shown then stays empty.
                    if (i.now == state::ready)
                        i.shown[id] = c.row;
                });
}

// The map is keyed by server id, so the whole of it is searched, and a row shown twice is closed
// twice.
void DesktopNotifications::close(std::int64_t row_id) {
    for (auto it = impl_->shown.begin(); it != impl_->shown.end();) {
        if (it->second != row_id) {
            ++it;
            continue;
        }
        if (impl_->now == state::ready)
            impl_->call("CloseNotification", g_variant_new("(u)", it->first), nullptr, row_id, nullptr);
        // Forgotten at once, without waiting for the server; the NotificationClosed signal that
        // follows finds nothing to erase.
        it = impl_->shown.erase(it);
    }
}

void DesktopNotifications::close_all() {
    // The rows are copied first because close erases from the map being walked. A row listed twice
    // finds nothing the second time.
    std::vector<std::int64_t> rows;
    for (const auto& [id, row] : impl_->shown)
        rows.push_back(row);
    for (std::int64_t row : rows)
        close(row);
}

// The swap empties the list, so each click is handed out once.
std::vector<std::int64_t> DesktopNotifications::take_clicked() {
    std::vector<std::int64_t> out;
    out.swap(impl_->clicked);
    return out;
}

std::size_t DesktopNotifications::on_screen() const {
    return impl_->shown.size();
}

std::size_t DesktopNotifications::in_flight() const {
    return impl_->in_flight;
}

void DesktopNotifications::iterate() {
    // Each pass dispatches what is ready; a few passes take answers that arrived together.
    for (int i = 0; i < 16 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

DesktopNotificationPresenter::DesktopNotificationPresenter(DesktopNotifications::Options options,
                                                           std::function<void()> clicked)
    : service_(std::move(options)), clicked_(std::move(clicked)) {}

// Still connecting counts as available; pending tells the two apart.
bool DesktopNotificationPresenter::available() {
    return service_.current() != DesktopNotifications::state::unavailable;
}

bool DesktopNotificationPresenter::pending() {
    return service_.current() == DesktopNotifications::state::connecting;
}

void DesktopNotificationPresenter::show(const notification_row& row) {
    // The label is looked up at each show.
    service_.notify(row, language_interface_get_string("%push_notification_open%"));
}

void DesktopNotificationPresenter::close(const notification_row& row) {
    service_.close(row.id);
}

void DesktopNotificationPresenter::poll() {
    // Without a service and with nothing in flight there is nothing to hear.
    if (service_.current() == DesktopNotifications::state::unavailable && service_.in_flight() == 0)
        return;
    DesktopNotifications::iterate();
    // The callback runs only for a row that notification_open_row accepts, and may be left empty.
    for (std::int64_t row : service_.take_clicked())
        if (notification_open_row(row) && clicked_)
            clicked_();
}

}  // namespace tolvane
