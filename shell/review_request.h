// The review request: after the first star of levels 3 and 7 the game asks whether the player likes
// it and, on a yes, invites them to rate it in the store; on a no it offers to write to support. The
// only value saved is whether the store's review page was opened ("is_review_was_made").
#pragma once

#include <string>

#include "core/values.h"

namespace tolvane {

// For the level numbered across the lists (list × 6 + level + 1): only levels 3 and 7, and only while
// no review was made, the question comes up 2 s later. Whether it was asked.
bool ui_ask_review(double level_number);
// The invitation to rate; with only_ok one OK, else No and Yes. Yes (or OK) opens the store page.
void ui_ask_review_yes(bool only_ok = false);
// The offer to write to support; `no_action` is what its No does (-4 nothing).
void ui_ask_review_no(const Value& no_action = noone);
// The settings' path to the same questions: its No leads to the support offer, whose own No still
// opens the store page; its Yes to the invitation with only OK. No row of the settings tab asks it.
void ui_ask_review_from_settings();

// The mailto: link for the three values, each percent-encoded.
std::string ui_ask_review_mailto(const std::string& address, const std::string& subject,
                                 const std::string& body);
// Opens the device's e-mail composer with the address, subject and body. Whether it opened.
bool ui_ask_review_send_email(const std::string& address, const std::string& subject,
                              const std::string& body);

// Registers the scripts the review pop-ups name.
void review_scripts_register();

}  // namespace tolvane
