// Social login through the player's "Orbit" account: the first login of each account pays five coins,
// once. On the desktop the account provider is a local stand-in: a card asks "Continue as Player?" and
// answers "success" with the account's id after 30 frames, "cancelled", or (TOLVANE_SOCIAL=error)
// "error"; TOLVANE_SOCIAL=unready makes it never ready. The account is the device's: a random id made
// once and kept in the save area's "device_account"; TOLVANE_SOCIAL_ACCOUNT=id[:name[:email]] picks
// another. Nothing is read of the desktop user, and nothing personal is kept.
#pragma once

#include <optional>
#include <string>

#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr int social_login_reward_coins = 5;
inline constexpr int social_answer_frames = 30;
// "player" holds the accounts already paid ("unknown" for one without an id).
inline constexpr const char* social_login_rewarded_key = "social_login_rewarded";

// What the login asks of the screens; the inert default is a game without them.
class SocialWorld {
  public:
    virtual ~SocialWorld() = default;
    // Coins with their banner.
    virtual void coins_reward(int) {}
    // The settings value of a login.
    virtual void settings_value_set(double) {}
    virtual void no_internet_pop_up() {}
};

struct social_profile {
    std::string name = "unknown";
    std::string id = "0";
    std::string email = "unknown";
};
// The profile of a "response_text"; nothing when it is no JSON object. Fields of the wrong type keep
// their defaults.
std::optional<social_profile> social_profile_parse(const std::string& response_text);

// The account the stand-in logs in with: TOLVANE_SOCIAL_ACCOUNT's, else the device's own.
social_profile social_stand_in_account();
bool social_login_is_ready();
// Logs in with "email" and "public_profile" when the service is ready and the device online (the
// no-internet pop-up when offline). A second login while one runs is ignored.
void social_login();
bool social_login_is_running();
// Whether the account's first login was paid.
bool social_login_is_rewarded(const std::string& id);

// Hears the provider's answers; keeps no state and draws nothing.
class o_social_login_controller : public engine::Instance {
  public:
    void on_async(const engine::AsyncEvent& event) override;
};

// The stand-in's card: [Continue] and [Cancel].
class o_social_login_card : public engine::Instance {
  public:
    void on_step() override;
    void on_draw_gui() override;
    void on_destroy() override;
    int answer_in = -1;
    bool answered = false;  // frames until "success", once Continue was pressed
    struct box {
        double x1, y1, x2, y2;
    };
    box continue_zone() const;
    box cancel_zone() const;
};

}  // namespace tolvane
