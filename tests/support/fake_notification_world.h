// A story and screens for the local notifications: dialog messages and names from tables, and a record
// of what the notifications asked of the chats and pop-ups.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/notifications.h"
#include "support/fake_worlds.h"

namespace tolvane::testing {

class FakeNotificationWorld : public ScopedWorld<NotificationWorld> {
  public:
    std::map<std::string, std::string> names;
    std::map<std::pair<std::string, double>, notification_message> messages;
    bool blocker = true;
    bool in_level = false;
    int owner = 2;
    bool story = true;
    // "pending tab id delay", "open tab id", "gift N", "delay D", in order.
    std::vector<std::string> asked;

    std::optional<std::string> character_name(const std::string& key) override {
        const auto found = names.find(key);
        if (found == names.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<notification_message> dialog_message(const std::string& tab, double id) override {
        const auto found = messages.find({tab, id});
        if (found == messages.end())
            return std::nullopt;
        return found->second;
    }
    bool plot_blocker_is_exists() override { return blocker; }
    bool is_in_level() override { return in_level; }
    int chat_current_player() override { return owner; }
    void chat_set_pending_chat(const std::string& tab, double id, double delay) override {
        asked.push_back("pending " + tab + " " + number(id) + " " + number(delay));
    }
    void chat_open(const std::string& tab, double id) override {
        asked.push_back("open " + tab + " " + number(id));
    }
    void coin_gift_pop_up(int coins) override { asked.push_back("gift " + std::to_string(coins)); }
    void new_pending_chat_delay_set(double delay) override { asked.push_back("delay " + number(delay)); }
    bool story_running() override { return story; }

  private:
    static std::string number(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    }
};

}  // namespace tolvane::testing
