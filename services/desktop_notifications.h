// The desktop's notification service ("org.freedesktop.Notifications" on the session bus), as the game
// and the notification agent use it. Every call is asynchronous with a 2-s bound and answered while the
// default main context is iterated (once a frame in the game), so nothing ever waits on the bus.
//
// A bus is used only when the environment names one (DBUS_SESSION_BUS_ADDRESS, or a socket at
// $XDG_RUNTIME_DIR/bus); none is ever started. Without a bus, without an owner of the name, or when the
// service fails to answer in time, the service is unavailable for good and the caller falls back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/notifications.h"

namespace tolvane {

inline constexpr int desktop_notifications_timeout_ms = 2000;

// The game's icon as notifications show it: data/icons/tolvane_256.png, an absolute path.
std::string desktop_notification_icon_path();

class DesktopNotifications {
  public:
    enum class state { connecting, ready, unavailable };
    struct Options {
        std::string address;    // the bus; empty: the session bus the environment names
        std::string icon_path;  // the game's icon, an absolute path
        int timeout_ms = desktop_notifications_timeout_ms;
    };
    explicit DesktopNotifications(Options options);
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // DBUS_SESSION_BUS_ADDRESS, else "unix:path=$XDG_RUNTIME_DIR/bus" when that socket exists, else "".
    static std::string session_address();
    // "&", "<" and ">" as entities, for a server that reads markup in bodies.
    static std::string escape_markup(const std::string& text);

    state current() const;
    // The server reads markup in bodies ("body-markup").
    bool markup() const;
    // Shows the row: summary the title ("Tolvane" when empty), one action "default" labelled `open_label`.
    void notify(const notification_row& row, const std::string& open_label);
    // Takes the row's notifications off the screen.
    void close(std::int64_t row_id);
    void close_all();
    // Rows whose notification the player clicked since the last call.
    std::vector<std::int64_t> take_clicked();
    // Our notifications the server has shown and not yet closed or had clicked.
    std::size_t on_screen() const;
    // Calls sent and not yet answered.
    std::size_t in_flight() const;
    // Dispatches what has arrived on the default main context, without waiting.
    static void iterate();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// The game's presenter: shows due rows through the desktop's service and opens the clicked ones.
class DesktopNotificationPresenter : public NotificationPresenter {
  public:
    // `clicked` runs after a clicked row was opened (the game raises its window).
    DesktopNotificationPresenter(DesktopNotifications::Options options, std::function<void()> clicked);
    bool available() override;
    bool pending() override;
    void show(const notification_row& row) override;
    void close(const notification_row& row) override;
    void poll() override;
    DesktopNotifications& service() { return service_; }

  private:
    DesktopNotifications service_;
    std::function<void()> clicked_;
};

}  // namespace tolvane
