// Links into the game ("kestel://..."), as the desktop hands them over (the program's argument, a
// second start forwarding its link) and as the controller acts on them: a promo coin shop or the
// phone's calls tab. A link must be one of the known links as a whole; anything else is logged and
// ignored. Links wait until the story runs (the intro would have no shop and no tab bar yet) and
// while an advert locks the screen.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>

#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr std::size_t deeplink_max_bytes = 2048;
inline constexpr std::size_t deeplink_logged_chars = 200;

enum class deeplink_action { none, promo_first, promo_second, phone };

// The two promo codes of data/config.json ("deeplink_promo_codes").
std::array<std::string, 2> deeplink_promo_codes();
// What the link asks: the whole link, white space trimmed, the scheme in any case, the rest exact with
// at most one trailing "/". A link over 2 KB, with control characters or not UTF-8 asks nothing.
deeplink_action deeplink_match(std::string_view link, const std::array<std::string, 2>& codes);
// At most 200 characters of the text with anything but printable ASCII escaped, for a log line.
std::string deeplink_escaped(std::string_view text);
// Whether a program argument is a link: it starts with "kestel:" in any case.
bool deeplink_is_argument(std::string_view argument);
// The first argument that is a link, or "".
std::string deeplink_from_arguments(int argc, const char* const* argv);

// What links ask of the screens; the inert default is a game without them.
class DeeplinkWorld {
  public:
    virtual ~DeeplinkWorld() = default;
    // The dialogue controller exists and the intro is gone.
    virtual bool story_running() { return false; }
    virtual bool is_in_mini_game() { return false; }
    // Switches promo shop 1 or 2 on and opens it; its timer starts 300 frames later.
    virtual void promo_shop_open(int) {}
    virtual void calls_tab_open() {}
};

// Hands a link to the game: the controller's answer {"type": "deeplink", "data": link}, kept until the
// controller exists.
void deeplink_post(const std::string& link);

class o_deeplink_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_async(const engine::AsyncEvent& event) override;
    std::deque<std::string> waiting;
};

}  // namespace tolvane
