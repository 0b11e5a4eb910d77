/*
 * Takes a login from request to reward, with an on-screen card answering in place of the provider.
 * social_login creates the card, the card posts a "social" event, and the controller ends the
 * login, pays an account not yet on the paid list and starts a timer for the profile. That timer's
 * event comes back through the same controller and ends in analytics. login_running and
 * profiles_asked tie events to requests of this run, so an answer nobody asked for is dropped.
 */
#include "services/social_login.h"

#include <cstdlib>
#include <random>

#include "core/file_store.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/world.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "services/analytics.h"

namespace tolvane {
namespace {

constexpr const char* account_file = "device_account";

// What this run asked and has not had answered yet.
bool login_running = false;
int profiles_asked = 0;

SocialWorld& world() {
    return WorldSlot<SocialWorld>::get();
}

// The environment is read on each call. An unset variable becomes an empty string because
// std::string cannot be built from a null pointer.
std::string mode() {
    const char* m = std::getenv("TOLVANE_SOCIAL");
    return m ? m : "";
}

// Answers go to the first controller found; with none present the data is not posted.
void post(const nlohmann::json& data) {
    engine::Runtime& rt = engine::runtime();
    if (o_social_login_controller* c = rt.first<o_social_login_controller>())
        rt.post_async(c->id(), engine::AsyncEvent{"social", data});
}

// The profile answer after 30 frames, through a small timer of the stand-in.
class o_social_profile_answer : public engine::Instance {
  public:
    void on_create() override { alarm[0] = social_answer_frames; }
    // The account is read when the alarm fires, not when the login succeeded. Destroying itself
    // afterwards limits each instance to one answer.
    void on_alarm(int) override {
        const social_profile account = social_stand_in_account();
        // "response_text" is JSON dumped to a string inside the event, so the receiver has to
        // parse it a second time.
        post({{"type", "social_profile"},
              {"response_text", nlohmann::json{{"name", account.name}, {"id", account.id}}.dump()}});
        engine::runtime().destroy(this);
    }
};

// A stored value that is empty or not a string counts as missing, and a new id then replaces it.
std::string device_account_id() {
    const Value saved = file_get_value(account_file, "id", "");
    if (saved.is_string() && !saved.get<std::string>().empty())
        return saved.get<std::string>();
    std::random_device random;
    static constexpr char hex[] = "0123456789abcdef";
    // Sixteen hex digits, one per draw. The draw is unsigned, so the remainder stays within 0 to
    // 15: a draw of 31 gives 15, the digit "f".
    std::string id;
    for (int i = 0; i < 16; ++i)
        id += hex[random() % 16];
    file_set_value(account_file, "id", id);
    return id;
}

// Pays an account only if its id is not in the saved list. A saved value that is not an array is
// replaced by an empty list, and the id is recorded before the coins are given.
void reward_once(const std::string& id) {
    Value paid = file_get_value("player", social_login_rewarded_key, Value::array(), true);
    if (!paid.is_array())
        paid = Value::array();
    for (const Value& one : paid)
        if (one.is_string() && one.get<std::string>() == id)
            return;
    paid.push_back(id);
    file_set_value("player", social_login_rewarded_key, paid);
    world().coins_reward(social_login_reward_coins);
}

}  // namespace

std::optional<social_profile> social_profile_parse(const std::string& response_text) {
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so takes the same exit as a bare number or array.
    const nlohmann::json parsed = nlohmann::json::parse(response_text, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    social_profile profile;
    auto text = [&](const char* key, std::string& out) {
        const auto found = parsed.find(key);
        if (found != parsed.end() && found->is_string())
            out = found->get<std::string>();
    };
    text("name", profile.name);
    text("email", profile.email);
    // The id may arrive as text or as a whole number, and both end as text: 42 becomes "42". A
    // fraction such as 4.5 leaves the default.
    const auto id = parsed.find("id");
    if (id != parsed.end() && id->is_string())
        profile.id = id->get<std::string>();
    else if (id != parsed.end() && id->is_number_integer())
        profile.id = std::to_string(id->get<std::int64_t>());
    return profile;
}

social_profile social_stand_in_account() {
    social_profile account;
    account.name = "Player";
    const char* chosen = std::getenv("TOLVANE_SOCIAL_ACCOUNT");
    // A variable set to nothing is treated like an unset one and falls back to the device's id.
    if (!chosen || !*chosen) {
        account.id = device_account_id();
        return account;
    }
    // "a1:Red:r" has colons at 2 and 6, so the id is "a1", the name is the 6 - 2 - 1 = 3
    // characters from 3, "Red", and the e-mail is "r". Plain "a1" keeps the name "Player". Further
    // colons stay in the e-mail.
    const std::string text = chosen;
    const std::size_t first = text.find(':');
    account.id = text.substr(0, first);
    if (first != std::string::npos) {
        const std::size_t second = text.find(':', first + 1);
        account.name =
            text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos)
            account.email = text.substr(second + 1);
    }
    return account;
}

bool social_login_is_ready() {
    return mode() != "unready";
}

bool social_login_is_running() {
    return login_running;
}

bool social_login_is_rewarded(const std::string& id) {
    const Value paid = file_get_value("player", social_login_rewarded_key, Value::array(), true);
    if (paid.is_array())
        for (const Value& one : paid)
            if (one.is_string() && one.get<std::string>() == id)
                return true;
    return false;
}

void social_login() {
    // Checked first, so an offline player gets the pop-up even while a login is running.
    if (!is_device_online_strict()) {
        world().no_internet_pop_up();
        return;
    }
    if (!social_login_is_ready() || login_running)
        return;
    // Cleared by the controller when the answer arrives, or by the card's on_destroy when it goes
    // without one.
    login_running = true;
    log("social login asked", "email", "public_profile");
    auto* card = engine::runtime().create<o_social_login_card>(0, 0, -20000);
    card->persistent = true;
}

void o_social_login_controller::on_async(const engine::AsyncEvent& event) {
    if (event.kind != "social" || !event.data.is_object())
        return;
    const std::string type = event.data.value("type", "");
    if (type == "social_login") {
        if (!login_running)
            return;  // no login of this run asked for it
        // Cleared before the status is looked at, so that an error or a cancel also lets the next
        // login start.
        login_running = false;
        const std::string status = event.data.value("status", "");
        log("social login", status);
        if (status != "success")
            return;
        world().settings_value_set(1);
        // Counted before the answer is created, since the "social_profile" branch ignores a
        // profile while the count is zero.
        ++profiles_asked;
        engine::runtime().create<o_social_profile_answer>(0, 0, 0)->persistent = true;
        // A missing, empty or non-text id is paid as "unknown". Such logins share one entry in the
        // paid list, so only the first of them earns coins.
        const auto id = event.data.find("id");
        reward_once(id != event.data.end() && id->is_string() && !id->get<std::string>().empty()
                        ? id->get<std::string>()
                        : "unknown");
    } else if (type == "social_profile") {
        if (profiles_asked == 0)
            return;
        // Taken off before the text is checked, so an unreadable profile uses up its request too.
        --profiles_asked;
        const auto text = event.data.find("response_text");
        if (text == event.data.end() || !text->is_string())
            return;
        // Analytics records only that a profile came: name, id and e-mail stay with the provider.
        if (const std::optional<social_profile> profile = social_profile_parse(text->get<std::string>()))
            analytics_user_info(profile->name, profile->id, profile->email);
    }
}

// A card gone without an answer (a restart) ends its login, so that the next one may start.
void o_social_login_card::on_destroy() {
    // on_step sets answered before it destroys the card, which leaves the flag for the controller
    // to clear once the posted event arrives.
    if (!answered)
        login_running = false;
}

// On a 600 by 1000 screen this spans x 90 to 510 and y 550 to 646; the cancel zone runs from 670
// to 766, leaving a gap of 24. Only the offsets are fixed, the rest scales with the screen.
o_social_login_card::box o_social_login_card::continue_zone() const {
    const engine::Runtime& rt = engine::runtime();
    return {rt.gui_width * 0.15, rt.gui_height * 0.55, rt.gui_width * 0.85, rt.gui_height * 0.55 + 96};
}

o_social_login_card::box o_social_login_card::cancel_zone() const {
    const engine::Runtime& rt = engine::runtime();
    return {rt.gui_width * 0.15, rt.gui_height * 0.55 + 120, rt.gui_width * 0.85, rt.gui_height * 0.55 + 216};
}

// Works in two phases. While answer_in is above zero the step only counts down and reads no input,
// so a pressed Continue cannot be cancelled. Otherwise it waits for a release or the back button.
void o_social_login_card::on_step() {
    if (answer_in > 0) {
        // Set to 30, it reads 29 after the next step and reaches 0 on the thirtieth, when the
        // answer goes out.
        if (--answer_in == 0) {
            const social_profile account = social_stand_in_account();
            const bool error = mode() == "error";
            post(error ? nlohmann::json{{"type", "social_login"}, {"status", "error"}}
                       : nlohmann::json{{"type", "social_login"}, {"status", "success"}, {"id", account.id}});
            answered = true;
            engine::runtime().destroy(this);
        }
        return;
    }
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    const bool released = in->released();
    const bool back = in->back_pressed();
    if (!released && !back)
        return;
    const engine::InputPoint at = in->gui();
    auto inside = [&](const box& b) { return at.x >= b.x1 && at.x <= b.x2 && at.y >= b.y1 && at.y <= b.y2; };
    // Done for a release anywhere, even outside both buttons where the card itself does nothing.
    in->consume_release();
    // Tested first, so a release on Continue wins over a back press in the same step. Back alone
    // cancels wherever the pointer is.
    if (released && inside(continue_zone())) {
        answer_in = social_answer_frames;
    } else if (back || inside(cancel_zone())) {
        post({{"type", "social_login"}, {"status", "cancelled"}});
        answered = true;
        engine::runtime().destroy(this);
    }
}

void o_social_login_card::on_draw_gui() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const engine::Runtime& rt = engine::runtime();
    const double w = rt.gui_width;
    const double h = rt.gui_height;
    // Colour and alpha are kept here and put back at the end, so the card's dimming does not carry
    // over into later drawing.
    const engine::Colour colour = gfx->draw_get_colour();
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_set_alpha(0.55);
    gfx->draw_rectangle(0, 0, w, h, false);
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_rectangle(w * 0.08, h * 0.3, w * 0.92, h * 0.55 + 250, false);
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(engine::make_colour_rgb(30, 30, 30));
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_bold_mid"));
    gfx->draw_text(w / 2, h * 0.36, "Orbit");
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_regular_mid"));
    gfx->draw_text(
        w / 2, h * 0.45,
        language_interface_get_string("%social_card_continue_as%", social_stand_in_account().name));
    // Draws the same zones that on_step tests, so a change to either function moves the button and
    // its touch area together.
    for (const auto& [zone, key, filled] : {std::tuple{continue_zone(), "%social_card_continue%", true},
                                            std::tuple{cancel_zone(), "%social_card_cancel%", false}}) {
        gfx->draw_set_colour(filled ? engine::make_colour_rgb(40, 110, 220)
                                    : engine::make_colour_rgb(225, 225, 230));
        gfx->draw_rectangle(zone.x1, zone.y1, zone.x2, zone.y2, false);
        gfx->draw_set_colour(filled ? engine::c_white : engine::make_colour_rgb(30, 30, 30));
        // Once Continue was pressed its label turns into the wait text, while Cancel keeps its
        // own.
        gfx->draw_text((zone.x1 + zone.x2) / 2, (zone.y1 + zone.y2) / 2,
                       language_interface_get_string(answer_in > 0 && filled ? "%social_card_wait%" : key));
    }
    gfx->draw_set_colour(colour);
    gfx->draw_set_alpha(alpha);
}

}  // namespace tolvane
