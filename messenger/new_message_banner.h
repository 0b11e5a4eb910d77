// The new-message banner: a line that announces a chat that has just arrived, queued with the reward
// banners of the banner queue. This form shows the chat's text on the banner picture for 4 s; it takes
// no tap yet.
#pragma once

#include <string>

#include "shell/notifications.h"

namespace tolvane {

class o_ui_new_message_notification : public ui_notification_banner {
  public:
    void on_create() override;
    void on_draw_gui() override;

    std::string tab_name;
    std::string text;

  protected:
    void play_sound() override;
};

}  // namespace tolvane
