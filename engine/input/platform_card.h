// The phone platform's cards: a question the platform itself asks over the game, with two buttons (the
// cloud's sign-in: "Keep your progress in the cloud on this computer?" [Sign in] [Not now]).
//
// Cards wait in a queue and show one at a time, the oldest first. While one shows, the Input gives the
// game no press, release or key: a tap that goes down and up on the same button, the back key (the
// second button) or the input script's "answer" answers it. The answer reaches its asker as an
// AsyncEvent of kind "platform_card" with {"id", "kind", "status": 1 the first button, 0 the second},
// delivered at the start of the next frame. The window draws the front card from its state here, at the
// places platform_card_layout gives, so that what is drawn and what is tapped agree.
#pragma once

#include <deque>
#include <string>

#include "engine/runtime/runtime.h"

namespace tolvane::engine {

inline constexpr int platform_card_none = -1;

struct CardRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    double centre_x() const { return (left + right) / 2; }
    double centre_y() const { return (top + bottom) / 2; }
};

// The card's panel, the room of its text and its two buttons (the first above the second), in GUI
// pixels of a GUI of that size. Each button is at least 48 dp high and the panel's whole width.
struct CardLayout {
    CardRect panel, text, first, second;
};
CardLayout platform_card_layout(double gui_width, double gui_height);

class PlatformCard {
  public:
    explicit PlatformCard(Runtime& runtime) : runtime_(runtime) {}

    // Queues a card for `asker` and returns its id.
    int open(std::string kind, std::string text, std::string first, std::string second, InstanceId asker);

    bool is_open() const { return !queue_.empty(); }
    int id() const { return queue_.empty() ? platform_card_none : queue_.front().id; }
    const std::string& kind() const;
    const std::string& text() const;
    const std::string& first() const;
    const std::string& second() const;

    // Answers the front card: 1 the first button, 0 the second. Nothing when no card shows.
    void choose(int status);
    // Takes a card away unanswered, shown or still waiting (its asker is gone). Nothing for an unknown id.
    void withdraw(int id);

  private:
    struct Entry {
        int id = 0;
        InstanceId asker = noone;
        std::string kind, text, first, second;
    };

    Runtime& runtime_;
    int next_id_ = 1;
    std::deque<Entry> queue_;
};

}  // namespace tolvane::engine
