/*
 * Builds the chain of pop-up questions that leads a player to the store's review page or to an
 * e-mail to support. Each window names its next step as a script, so review_scripts_register has
 * to run before a choice is tapped. The level path and the settings path open the same first
 * question but give its answers different actions. The saved flag is only read here, never
 * written.
 */
#include "shell/review_request.h"

#include "core/file_store.h"
#include "core/log.h"
#include "core/scripts.h"
#include "engine/platform/url_open.h"
#include "localisation/language_interface.h"
#include "shell/pop_up_window.h"
#include "shell/settings_addresses.h"

namespace tolvane {
namespace {

constexpr int choice_normal = 2;
constexpr int choice_bold = 4;

}  // namespace

bool ui_ask_review(double level_number) {
    log("ui_ask_review", level_number);
    // With list × 6 + level + 1, 3 is level 2 of list 0 and 7 is level 0 of list 1, both counted
    // from 0.
    if (level_number != 3 && level_number != 7)
        return false;
    if (player_get_value("is_review_was_made", false) == Value(true))
        return false;
    // True means the window was requested, not that it is visible: it still waits out its 2 s and
    // any window before it. Its No carries noone, so it only closes the window.
    ui_show_pop_up(language_interface_get_string("%ask_review_caption%"),
                   language_interface_get_string("%ask_review_body%"),
                   Value::array({ui_pop_up_choice("%pop_up_no%", choice_normal, noone),
                                 ui_pop_up_choice("%pop_up_yes%", choice_bold, "ui_ask_review_yes")}),
                   pop_up_style_side_by_side, 2);
    return true;
}

// Both forms end in the same script; only_ok just takes away the choice to decline.
void ui_ask_review_yes(bool only_ok) {
    const Value choices =
        only_ok ? Value::array({ui_pop_up_choice("%pop_up_ok%", choice_bold, "settings_request_review")})
                : Value::array({ui_pop_up_choice("%pop_up_no%", choice_normal, noone),
                                ui_pop_up_choice("%pop_up_yes%", choice_bold, "settings_request_review")});
    ui_show_pop_up(language_interface_get_string("%ask_review_yes_caption%"),
                   language_interface_get_string("%ask_review_yes_body%"), choices);
}

void ui_ask_review_no(const Value& no_action) {
    const std::string address = settings_get_support_email();
    const std::string subject = language_interface_get_string("%ask_review_email_title%");
    const std::string body = language_interface_get_string("%ask_review_no_body%", LanguageValue(address));
    // The Yes action is an array: the script name first, then the values that reach the script as
    // arguments 0, 1 and 2.
    ui_show_pop_up(
        language_interface_get_string("%ask_review_no_caption%"),
        Value::array({Value::array({Value::array({body, 32})})}),
        Value::array({ui_pop_up_choice("%pop_up_no%", choice_normal, no_action),
                      ui_pop_up_choice("%pop_up_yes%", choice_bold,
                                       Value::array({"ui_ask_review_send_email", address, subject, ""}))}));
}

// The second element of each action array becomes argument 0 of its script:
// "settings_request_review" arrives as no_action, and true as only_ok.
void ui_ask_review_from_settings() {
    ui_show_pop_up(
        language_interface_get_string("%ask_review_caption%"),
        language_interface_get_string("%ask_review_body%"),
        Value::array(
            {ui_pop_up_choice("%pop_up_no%", choice_normal,
                              Value::array({"ui_ask_review_no", "settings_request_review"})),
             ui_pop_up_choice("%pop_up_yes%", choice_bold, Value::array({"ui_ask_review_yes", true}))}));
}

// Without the encoding, an "&" inside the subject would end it early and start another parameter.
std::string ui_ask_review_mailto(const std::string& address, const std::string& subject,
                                 const std::string& body) {
    return "mailto:" + engine::url_percent_encode(address) +
           "?subject=" + engine::url_percent_encode(subject) + "&body=" + engine::url_percent_encode(body);
}

bool ui_ask_review_send_email(const std::string& address, const std::string& subject,
                              const std::string& body) {
    return engine::url_open(ui_ask_review_mailto(address, subject, body));
}

void review_scripts_register() {
    // A missing or non-string argument becomes an empty string, so get is never called on another
    // type.
    const auto text = [](const ScriptArguments& arguments, std::size_t index) {
        return index < arguments.size() && arguments[index].is_string() ? arguments[index].get<std::string>()
                                                                        : std::string();
    };
    // Only an explicit true selects the single OK; a call without arguments gets No and Yes.
    script_register("ui_ask_review_yes", [](const ScriptArguments& arguments) {
        ui_ask_review_yes(!arguments.empty() && arguments[0] == Value(true));
        return undefined;
    });
    script_register("ui_ask_review_no", [](const ScriptArguments& arguments) {
        ui_ask_review_no(arguments.empty() ? Value(noone) : arguments[0]);
        return undefined;
    });
    // The helper is captured by value because the script outlives this function's locals.
    script_register("ui_ask_review_send_email", [text](const ScriptArguments& arguments) {
        ui_ask_review_send_email(text(arguments, 0), text(arguments, 1), text(arguments, 2));
        return undefined;
    });
    script_register("settings_request_review", [](const ScriptArguments&) {
        settings_request_review();
        return undefined;
    });
}

}  // namespace tolvane
