// The advert consent screen `o_ui_gdpr`: asked once, before the first rewarded advert on a phone,
// whether the ad network may personalise adverts. It saves the answer as "is_gdpr_allowed" in the
// settings, and after its OK the advert that was waiting is asked for. Its texts follow the device's
// language (German, French, else English), not the game's.
#pragma once

#include <string>

#include "engine/runtime/instance.h"
#include "shell/pop_up_window.h"

namespace tolvane {

// The screen's texts in one language; `body` holds "{0}" for the game's title.
struct ad_consent_texts {
    std::string header;
    std::string yes_button;
    std::string no_button;
    std::string learn_more;
    double scale_modify = 1;
    std::string body;
    std::string body_2;
    std::string disclaimer;
    std::string body_yes_ios;
    std::string body_yes_android;
    std::string body_no;
};

// The texts for a device language code: "de", "fr", and English for every other.
const ad_consent_texts& ad_consent_texts_for(const std::string& device_language);

// A rectangle of the screen in view pixels.
struct ad_consent_zone {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// It counts in the modal gate while it exists.
class o_ui_gdpr : public engine::Instance, public ModalGateScreen {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    int stage = 0;
    double height = 0;
    double button_y = 0;
    double button_height = 90;
    std::string link_learn_more;
    double scale_modify = 1;
    double scale = 0.8;
    bool is_yes_button_pressed = false;
    bool is_no_button_pressed = false;
    bool is_learn_more_button_pressed = false;
    bool is_ok_button_pressed = false;

    std::string header, yes_button, no_button, learn_more, body, body_2, disclaimer, body_yes, body_no;

    // The touch zones of stage 0 and of the OK of stages 1 and 2.
    ad_consent_zone accept_zone() const;
    ad_consent_zone decline_zone() const;
    ad_consent_zone learn_more_zone() const;
    ad_consent_zone ok_zone() const;

  private:
    // A press seen while the screen is up: only its release counts, not the one that opened it.
    bool is_touch_armed_ = false;
};

}  // namespace tolvane
