// The new-message banner: it announces a chat that has just arrived with the chat's portrait, its name
// and one line of text. The banner queue shows it, rests it and slides it out (4 s on screen); a tap on
// it, or in the status-bar band above it, opens the announced chat unless that chat is open already.
#pragma once

#include <string>

#include "shell/notifications.h"

namespace tolvane {

class o_ui_new_message_notification : public ui_notification_banner {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;

    // The line painted under the name: `text` up to its first line break, clipped with "..." to the
    // room right of the portrait. The clip counts characters and keeps at least three ("..." alone).
    std::string shown_line() const;

    std::string tab_name;
    std::string text;
    double avatar_padding = 20;

  protected:
    void play_sound() override;

  private:
    // Left edge of the banner picture, and of the name and the line beside the portrait.
    double left() const;
    double text_left() const;
    // Takes a release on the banner; false when the banner is gone with it.
    bool take_tap();
};

}  // namespace tolvane
