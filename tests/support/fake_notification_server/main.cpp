// A stand-in for the desktop's notification service, for tests on a private bus: it owns
// "org.freedesktop.Notifications", writes each call it gets as one JSON line to the log, answers
// GetCapabilities with "body-markup" or without, and on a line of its standard input
// ("invoke ID ACTION", "close ID REASON") emits ActionInvoked or NotificationClosed.
//
//   fake_notification_server --log FILE [--markup] [--silent] [--click]
//
// --silent takes calls and never answers them (a hung server); --click emits ActionInvoked(id,
// "default") for each notification right after answering its Notify (a player who clicks at once). The bus is DBUS_SESSION_BUS_ADDRESS.
#include <gio/gio.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// GDBus checks incoming calls against this XML and refuses undeclared methods or wrong argument
// types before method_call runs. The g_variant_get formats there must therefore change together
// with these signatures.
const char* introspection =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
    "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
    "</interface></node>";

std::string log_path;
bool markup = false;
bool silent = false;
bool click = false;
// Ids start at 1 because the notification protocol does not allow 0 as an id. Each answered Notify
// takes a fresh one, even when it names a notification to replace.
guint32 next_id = 1;
GDBusConnection* connection = nullptr;
// Bytes read from standard input that do not yet form a whole line, kept between calls of
// on_input.
std::string input;

// The file is opened in append mode and closed again for each line, so the line can be read by
// another process as soon as this returns.
void write_line(const nlohmann::json& line) {
    std::ofstream(log_path, std::ios::app) << line.dump() << "\n";
}

// Declared ahead because the click callback inside method_call uses it.
void emit(const char* signal, GVariant* parameters);

void method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                 GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    nlohmann::json line{{"method", method}};
    if (g_strcmp0(method, "Notify") == 0) {
        const gchar *app, *icon, *summary, *body;
        guint32 replaces = 0;
        gint32 expire = 0;
        GVariantIter *actions, *hints;
        // The & formats borrow strings owned by the parameters, so they are not freed; the two
        // iterators are allocated here and must be freed below.
        g_variant_get(parameters, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                      &hints, &expire);
        line["app_name"] = app;
        line["replaces_id"] = replaces;
        line["app_icon"] = icon;
        line["summary"] = summary;
        line["body"] = body;
        line["expire_timeout"] = expire;
        line["actions"] = nlohmann::json::array();
        const gchar* action;
        while (g_variant_iter_next(actions, "&s", &action))
            line["actions"].push_back(action);
        line["hints"] = nlohmann::json::object();
        const gchar* key;
        GVariant* value;
        // The key is borrowed, but the value is a new reference in each round, hence the unref at
        // the end of the body.
        while (g_variant_iter_next(hints, "{&sv}", &key, &value)) {
            // A hint of another type keeps its key in the log, with a fixed text in place of its
            // value.
            line["hints"][key] = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)
                                     ? g_variant_get_string(value, nullptr)
                                     : "(not a string)";
            g_variant_unref(value);
        }
        g_variant_iter_free(actions);
        g_variant_iter_free(hints);
        // The counter is read here and advanced only when the answer is made, so both carry the
        // same id: the first Notify logs 1, answers 1 and leaves 2. With --silent it never
        // advances, and each Notify logs 1.
        line["id"] = next_id;
    } else if (g_strcmp0(method, "CloseNotification") == 0) {
        guint32 id = 0;
        g_variant_get(parameters, "(u)", &id);
        line["id"] = id;
    }
    // Logged before any answer, so a caller that has its reply can already find the line, and a
    // silent run still records what was asked.
    write_line(line);
    if (silent) {
        g_object_ref(invocation);  // kept unanswered until the end
        return;
    }
    if (g_strcmp0(method, "GetCapabilities") == 0) {
        GVariantBuilder caps;
        g_variant_builder_init(&caps, G_VARIANT_TYPE("as"));
        g_variant_builder_add(&caps, "s", "actions");
        if (markup)
            g_variant_builder_add(&caps, "s", "body-markup");
        // Building the tuple consumes the builder, so it needs no clearing.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &caps));
    } else if (g_strcmp0(method, "Notify") == 0) {
        const guint32 id = next_id++;
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        // The idle callback runs from the main loop after this handler has returned, so the reply
        // is queued ahead of the signal. The id travels inside the pointer itself, with nothing to
        // free, and G_SOURCE_REMOVE makes the click happen once.
        if (click)
            g_idle_add(
                [](gpointer data) {
                    const guint32 clicked = GPOINTER_TO_UINT(data);
                    emit("ActionInvoked", g_variant_new("(us)", clicked, "default"));
                    write_line({{"done", "click"}, {"id", clicked}});
                    return G_SOURCE_REMOVE;
                },
                GUINT_TO_POINTER(id));
    } else if (g_strcmp0(method, "CloseNotification") == 0) {
        // A null value sends an empty reply. No NotificationClosed follows from here; that signal
        // comes only from a "close" line on standard input.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(ssss)", "fake", "tests", "1", "1.2"));
    }
}

// Broadcasts the signal, with no single destination, and takes over the floating parameters. The
// flush blocks until the message is written out, so a "done" line logged afterwards follows the
// sending.
void emit(const char* signal, GVariant* parameters) {
    g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", signal, parameters, nullptr);
    g_dbus_connection_flush_sync(connection, nullptr, nullptr);
}

// One read may end in the middle of a line or bring several: "invoke 3 def" waits in the buffer
// until "ault" and a newline arrive.
gboolean on_input(gint fd, GIOCondition, gpointer) {
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // End of input or a read error removes only this watch; the main loop goes on answering calls.
    if (n <= 0)
        return G_SOURCE_REMOVE;
    input.append(buffer, static_cast<std::size_t>(n));
    // The erase runs after each body and takes the newline too: for "close 3 2" the newline is at
    // 9, so 10 characters go.
    for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
        std::istringstream words(input.substr(0, end));
        std::string command, action;
        guint32 id = 0;
        // Words that are missing leave the id at 0 or the action empty, and an empty reason
        // becomes 0 through atoi.
        words >> command >> id >> action;
        if (command == "invoke")
            emit("ActionInvoked", g_variant_new("(us)", id, action.c_str()));
        else if (command == "close")
            emit("NotificationClosed",
                 g_variant_new("(uu)", id, static_cast<guint32>(std::atoi(action.c_str()))));
        // Written for an unknown command as well, which emits nothing.
        write_line({{"done", command}, {"id", id}});
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // As the last argument, --log has no file to take and is passed over, which leaves the
        // path empty and leads to the usage message below. Unknown arguments are ignored.
        if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc)
            log_path = argv[++i];
        else if (std::strcmp(argv[i], "--markup") == 0)
            markup = true;
        else if (std::strcmp(argv[i], "--silent") == 0)
            silent = true;
        else if (std::strcmp(argv[i], "--click") == 0)
            click = true;
    }
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (log_path.empty() || !address) {
        std::fprintf(stderr,
                     "usage: DBUS_SESSION_BUS_ADDRESS=... fake_notification_server --log FILE [--markup] "
                     "[--silent] [--click]\n");
        return 2;
    }
    GError* error = nullptr;
    // The message bus flag makes GDBus send the opening Hello, without which the bus would not
    // accept further calls from this connection.
    connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!connection) {
        std::fprintf(stderr, "fake_notification_server: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    static const GDBusInterfaceVTable vtable{method_call, nullptr, nullptr, {}};
    // The object is registered before the name is requested, so whoever sees the name owned finds
    // a handler behind it.
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", node->interfaces[0],
                                      &vtable, nullptr, nullptr, nullptr);
    GVariant* owned = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.Notifications", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    guint32 result = 0;
    if (owned) {
        g_variant_get(owned, "(u)", &result);
        g_variant_unref(owned);
    }
    // 1 means this connection became the primary owner. A name held by someone else gives 3, and a
    // failed call leaves the 0 set above.
    if (result != 1) {
        std::fprintf(stderr, "fake_notification_server: the name is taken\n");
        return 1;
    }
    g_unix_fd_add(0, G_IO_IN, on_input, nullptr);
    // Logged once the name is owned and the input watch is in place, so a test can wait for this
    // line before it sends anything. Calls arriving before the loop starts stay queued until it
    // runs.
    write_line({{"ready", true}});
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    // Nothing here quits the loop, so the process serves until it is ended from outside.
    g_main_loop_run(loop);
    return 0;
}
