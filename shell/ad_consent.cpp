/*
 * Asks a yes or no question over the whole screen, saves the answer and then asks for the waiting
 * advert. on_create picks one set of texts and fixes the layout numbers the other methods use.
 * on_step tests touches against the zone methods and moves stage from 0 to 1 (agreed) or 2
 * (declined), with no step back; on_draw paints whatever stage and the pressed flags say. Drawing
 * repeats some zone formulas instead of calling them, so a layout change has to be made in both
 * places. The answer is stored at the moment of choice, while the OK only closes the screen and
 * starts the advert.
 */
#include "shell/ad_consent.h"

#include <algorithm>

#include "core/draw/draw_helpers.h"
#include "core/draw/gfx_bridge.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/startup/startup_globals.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/url_open.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "services/platform_services.h"
#include "services/services_globals.h"
#include "shell/settings_addresses.h"

namespace tolvane {
namespace {

constexpr const char* font_text = "f_sf_ui_text_light";
constexpr const char* font_header = "f_sf_ui_text_medium_mid";
constexpr const char* font_button = "f_sf_ui_display_medium";
// Counted before scaling, like the wrap widths: at scale 0.8 the lines stand 29.6 pixels apart,
// while the confirmation text, drawn unscaled, keeps the full 37.
constexpr double line_separation = 37;
constexpr const char* game_title = "Tolvane";
constexpr engine::Colour button_grey = engine::make_colour_rgb(33, 33, 33);
constexpr engine::Colour button_pressed = engine::make_colour_rgb(5, 5, 5);
constexpr engine::Colour text_pressed = engine::make_colour_rgb(128, 128, 128);

// The values fill ad_consent_texts by position, so a field added or moved in the struct must be
// added or moved in all three tables. The bare number is scale_modify, which sizes the text per
// language: 1.12 here gives a scale of 0.896, German's 1 gives 0.8 and French's 1.02 gives 0.816.
const ad_consent_texts english = {
    "Personalize Your Ad Experience",
    "YES, I AGREE",
    "NO, THANKS YOU",
    "Learn more",
    1.12,
    "{0} shows adverts through its ad network, which can tailor them to you. To do so, the network and "
    "its partners may collect your device's advertising identifier, your approximate location and other "
    "demographic and interest data. If you agree, you will see adverts they judge more relevant to you.",
    "By agreeing, you confirm that you are over 16 and that you want to see personalised adverts.",
    "You will still see adverts if you decline, but they may be less relevant to you.",
    "Thank you! You can withdraw your consent at any time: turn on Limit Ad Tracking in your device's "
    "privacy settings, then restart the app.",
    "Thank you! You can withdraw your consent at any time: opt out of ads personalisation in your "
    "device's advertising settings, then restart the app.",
    "Thank you! The ad network will not collect data for personalised adverts in this app. It may still "
    "do so in other apps where you allowed it.",
};

const ad_consent_texts german = {
    "Personalisieren Sie Ihr Werbeerlebnis",
    "JA, ICH STIMME ZU",
    "NEIN, DANKE",
    "Mehr erfahren",
    1,
    "{0} zeigt Werbung über ein Werbenetzwerk, das sie auf Sie zuschneiden kann. Dazu können das Netzwerk "
    "und seine Partner die Werbe-ID Ihres Geräts, Ihren ungefähren Standort sowie weitere demografische "
    "Daten und Interessen erfassen. Wenn Sie zustimmen, sehen Sie Werbung, die für Sie relevanter ist.",
    "Mit Ihrer Zustimmung bestätigen Sie, dass Sie über 16 Jahre alt sind und personalisierte Werbung "
    "sehen möchten.",
    "Auch wenn Sie ablehnen, sehen Sie weiterhin Werbung, die aber weniger relevant sein kann.",
    "Vielen Dank! Sie können Ihre Zustimmung jederzeit widerrufen: Aktivieren Sie in den "
    "Datenschutzeinstellungen Ihres Geräts die Option „Ad-Tracking beschränken“ und starten Sie die App "
    "neu.",
    "Vielen Dank! Sie können Ihre Zustimmung jederzeit widerrufen: Deaktivieren Sie in den "
    "Werbeeinstellungen Ihres Geräts die personalisierte Werbung und starten Sie die App neu.",
    "Vielen Dank! Das Werbenetzwerk erfasst in dieser App keine Daten für personalisierte Werbung. In "
    "anderen Apps, in denen Sie es erlaubt haben, kann es das weiterhin tun.",
};

const ad_consent_texts french = {
    "Personnaliser votre expérience publicitaire",
    "OUI, J’ACCEPTE",
    "NON, MERCI",
    "En savoir plus",
    1.02,
    "{0} affiche des publicités par l’intermédiaire d’une régie qui peut les adapter à vous. Pour cela, "
    "la régie et ses partenaires peuvent collecter l’identifiant publicitaire de votre appareil, votre "
    "position approximative et d’autres données démographiques et d’intérêts. Si vous acceptez, vous "
    "verrez des publicités qu’ils jugent plus pertinentes pour vous.",
    "En acceptant, vous confirmez avoir plus de 16 ans et souhaiter voir des publicités personnalisées.",
    "Si vous refusez, vous verrez toujours des publicités, mais elles pourront être moins pertinentes.",
    "Merci ! Vous pouvez retirer votre consentement à tout moment : activez « Limiter le suivi "
    "publicitaire » dans les réglages de confidentialité de votre appareil, puis redémarrez l’application.",
    "Merci ! Vous pouvez retirer votre consentement à tout moment : désactivez la personnalisation des "
    "annonces dans les paramètres publicitaires de votre appareil, puis redémarrez l’application.",
    "Merci ! La régie ne collectera pas de données pour des publicités personnalisées dans cette "
    "application. Elle peut toujours le faire dans d’autres applications où vous l’avez autorisé.",
};

// The size comes back unscaled; a caller that draws the text scaled multiplies by that scale
// itself.
engine::TextSize measure(const char* font, const std::string& text, double separation = -1,
                         double width = -1) {
    return engine::text_measure(gfx_font_find(font), text, separation, width);
}

// The zones are in screen pixels and the input point is in world coordinates. The two agree
// because on_create puts the view's origin at 0, 0 and its size at view_w by view_h. With no input
// object nothing counts as touched.
bool touch_inside(const ad_consent_zone& zone) {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return false;
    const engine::InputPoint at = in->world();
    return zone.contains(at.x, at.y);
}

}  // namespace

// The match is exact, so "de" gives German but a longer form such as "de-AT" would give English.
// The reference is to a table that lasts as long as the program.
const ad_consent_texts& ad_consent_texts_for(const std::string& device_language) {
    if (device_language == "de")
        return german;
    if (device_language == "fr")
        return french;
    return english;
}

void o_ui_gdpr::on_create() {
    const ad_consent_texts& texts = ad_consent_texts_for(engine::device_language());
    header = texts.header;
    yes_button = texts.yes_button;
    no_button = texts.no_button;
    learn_more = texts.learn_more;
    scale_modify = texts.scale_modify;
    scale = scale_modify * 0.8;
    // Of the texts copied here only body goes through the language call, which puts the title in
    // place of "{0}".
    body = language_interface_get_string(texts.body, LanguageValue(std::string(game_title)));
    body_2 = texts.body_2;
    disclaimer = texts.disclaimer;
    // Every system other than iOS gets the Android wording.
    body_yes = engine::device_os_type() == engine::OsType::ios ? texts.body_yes_ios : texts.body_yes_android;
    body_no = texts.body_no;
    link_learn_more = game_address(address_privacy_policy);
    height = 100 + screen_shift_top;
    // Counted up from the bottom inset: the accept button covers 308 to 218 pixels above it, which
    // leaves the space beneath for the decline label at 170 and the disclaimer.
    button_y = view_h - 308 - screen_shift_bottom;
    // The whole screen, whatever view it opens over: the reward wheel asks for its advert zoomed in,
    // and leaves the view alone while this screen is up.
    engine::Runtime& rt = engine::runtime();
    rt.view.x = 0;
    rt.view.y = 0;
    rt.view.width = view_w;
    rt.view.height = view_h;
}

ad_consent_zone o_ui_gdpr::accept_zone() const {
    return {0, button_y, static_cast<double>(view_w), button_y + button_height};
}

// Uses the label's unscaled size although it is drawn at scale, which is below 1 in all three
// languages, so the zone reaches past the visible text. A label measured 200 wide is drawn 160
// wide at 0.8, and its zone is 220 wide with the 10 pixels added at each side.
ad_consent_zone o_ui_gdpr::decline_zone() const {
    const engine::TextSize size = measure(font_text, no_button);
    const double top = view_h - screen_shift_bottom - 170;
    return {(view_w - size.width) / 2 - 10, top, (view_w + size.width) / 2 + 10, top + size.height + 15};
}

// The link hangs below the body text, so its top follows the body's length. The body is measured
// with the separation and wrap width on_draw uses, plus a closing line break, then scaled: with
// height 100 and a measured 300 at scale 0.8, the top is 100 + 60 + 240 = 400. on_draw takes the
// text's top and the underline from this zone.
ad_consent_zone o_ui_gdpr::learn_more_zone() const {
    const engine::TextSize size = measure(font_text, learn_more);
    const double lw = size.width * scale * 0.9;
    const double lh = size.height * scale * 0.9;
    const double top =
        height + 60 + measure(font_text, body + "\n", line_separation, (view_w - 100) / scale).height * scale;
    return {view_w - 55 - lw, top, view_w - 55.0, top + lh};
}

// The 90 here has to equal button_height, because on_draw paints the OK button from this zone's
// top at that height.
ad_consent_zone o_ui_gdpr::ok_zone() const {
    const double top = view_h - 90 - 50 - screen_shift_bottom;
    return {0, top, static_cast<double>(view_w), top + 90};
}

void o_ui_gdpr::on_step() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    // Set before held and released are read, so a press counts from its own step. Nothing clears
    // it afterwards: one press arms the screen for as long as it exists.
    if (in->pressed())
        is_touch_armed_ = true;
    const bool held = in->held() && is_touch_armed_;
    const bool released = in->released() && is_touch_armed_;
    if (stage == 0) {
        // Worked out afresh on each step, so a finger that slides off a button loses the
        // highlight. The choice below looks only at where the touch ends, not where it began.
        is_yes_button_pressed = held && touch_inside(accept_zone());
        is_no_button_pressed = held && touch_inside(decline_zone());
        is_learn_more_button_pressed = held && touch_inside(learn_more_zone());
        if (!released)
            return;
        if (touch_inside(accept_zone())) {
            stage = 1;
            // The flag is taken from what the settings call returns, compared with true, so it
            // follows the settings' result and not the literal passed in.
            is_ads_personalization = settings_save_value("is_gdpr_allowed", true) == Value(true);
        } else if (touch_inside(decline_zone())) {
            stage = 2;
            is_ads_personalization = settings_save_value("is_gdpr_allowed", false) == Value(true);
        } else if (touch_inside(learn_more_zone())) {
            // Leaves stage at 0, so the question is still waiting when the player comes back from
            // the link.
            engine::url_open(link_learn_more);
        }
        // Ends the step even after a choice; otherwise the release that picked an answer would go
        // on to be tested against the OK zone.
        return;
    }
    is_ok_button_pressed = held && touch_inside(ok_zone());
    if (released && touch_inside(ok_zone())) {
        in->consume_release();
        engine::runtime().destroy(this);
        // The advert that waited for the answer is asked for now, and only after an OK.
        ads_show_video(last_ads_type);
    }
}

void o_ui_gdpr::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // The caller's alpha is put back at the end. Alignment is reset to left and top, while font
    // and colour stay as last set here.
    const double alpha = gfx->draw_get_alpha();
    const engine::FontId text_font = gfx->font_find(font_text);
    const engine::FontId button_font = gfx->font_find(font_button);
    const double line_width = draw_port_pixel_width();
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    gfx->draw_set_colour(color_current(color_header_bg));
    gfx->draw_rectangle(0, 0, view_w, height, false);

    gfx->draw_set_font(gfx->font_find(font_header));
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_text_ext_transformed(view_w / 2.0, screen_shift_top + (height - screen_shift_top) / 2, header,
                                   -1, (view_w - 100) / 1.1, 1.1, 1.1, 0);

    // Leaves its own font, white colour and centred alignment behind, so text drawn after a call
    // must set these again.
    const auto button = [&](double top, bool pressed, const std::string& label) {
        gfx->draw_set_colour(pressed ? button_pressed : button_grey);
        gfx->draw_rectangle(0, top, view_w, top + button_height, false);
        gfx->draw_set_font(button_font);
        gfx->draw_set_colour(engine::c_white);
        gfx->draw_set_halign(engine::HAlign::centre);
        gfx->draw_set_valign(engine::VAlign::middle);
        gfx->draw_text_transformed(view_w / 2.0, top + button_height / 2 + 3, label, 1.1, 1.1, 0);
    };

    // Both branches start from this state; the confirmation text of stages 1 and 2 is drawn with
    // it unchanged.
    gfx->draw_set_font(text_font);
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    if (stage == 0) {
        // The wrap width applies before scaling, hence the division: a column of 650 pixels at
        // scale 0.8 wraps at 812.5, which is 650 again once drawn.
        const double wrap = (view_w - 100) / scale;
        gfx->draw_text_ext_transformed(50, height + 50, body, line_separation, wrap, scale, scale, 0);
        // Anchored at its bottom edge, so extra lines grow upwards, away from the accept button.
        gfx->draw_set_valign(engine::VAlign::bottom);
        gfx->draw_text_ext_transformed(50, button_y - 30, body_2, line_separation, wrap, scale, scale, 0);

        const ad_consent_zone more = learn_more_zone();
        gfx->draw_set_halign(engine::HAlign::right);
        gfx->draw_set_valign(engine::VAlign::top);
        gfx->draw_set_colour(is_learn_more_button_pressed ? button_pressed : button_grey);
        gfx->draw_text_transformed(view_w - 55, more.y1, learn_more, scale * 0.9, scale * 0.9, 0);
        // Half alpha is for the underline alone; without the return to 1 the accept button would
        // be see-through.
        gfx->draw_set_alpha(0.5);
        gfx->draw_line_width(more.x1, more.y2, more.x2, more.y2, line_width);
        gfx->draw_set_alpha(1);

        button(button_y, is_yes_button_pressed, yes_button);

        // The same top as in decline_zone; the two must change together.
        const double no_top = view_h - screen_shift_bottom - 170;
        const engine::TextSize no_size = measure(font_text, no_button);
        gfx->draw_set_font(text_font);
        gfx->draw_set_halign(engine::HAlign::centre);
        gfx->draw_set_valign(engine::VAlign::top);
        gfx->draw_set_colour(is_no_button_pressed ? text_pressed : engine::c_black);
        gfx->draw_text_transformed(view_w / 2.0, no_top, no_button, scale, scale, 0);
        gfx->draw_set_alpha(0.5);
        const double underline = no_top + no_size.height * scale;
        gfx->draw_line_width((view_w - no_size.width * scale) / 2, underline,
                             (view_w + no_size.width * scale) / 2, underline, line_width);
        gfx->draw_set_alpha(1);

        // Font and centring carry over from the decline label. The wrap divides by 0.9 of the
        // scale but the text is drawn at 0.86 of it, so a 650 pixel column comes out about 621
        // wide.
        gfx->draw_set_colour(engine::c_black);
        gfx->draw_set_valign(engine::VAlign::bottom);
        gfx->draw_text_ext_transformed(view_w / 2.0, view_h - screen_shift_bottom - 15, disclaimer,
                                       line_separation, (view_w - 100) / (scale * 0.9), scale * 0.86,
                                       scale * 0.86, 0);
    } else {
        // Drawn without scaling, so the wrap width is not divided here.
        gfx->draw_text_ext(50, height + 50, stage == 1 ? body_yes : body_no, line_separation, view_w - 100);
        // Unlike the other labels, the OK is looked up by key through the language interface and
        // not taken from the device-language tables.
        button(ok_zone().y1, is_ok_button_pressed, language_interface_get_string("%pop_up_ok%"));
    }
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(alpha);
}

}  // namespace tolvane
