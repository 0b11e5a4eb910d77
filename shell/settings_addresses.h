// The game's outside addresses: the support e-mails, the photography page, the maker's site, the ad
// network's privacy page and the store review pages. Each is a setting of the data folder's
// config.json under its key, with a default of ours under a reserved example domain.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

inline constexpr std::string_view address_support_email_ios = "support_email_ios";
inline constexpr std::string_view address_support_email = "support_email";
inline constexpr std::string_view address_photography_page = "photography_page_url";
inline constexpr std::string_view address_website = "website_url";
inline constexpr std::string_view address_privacy_policy = "privacy_policy_url";
inline constexpr std::string_view address_store_review_ios = "store_review_url_ios";
inline constexpr std::string_view address_store_review_android = "store_review_url_android";

// The address under the key in config.json; its default when the file, the key or its text is missing
// or empty; "" for a key that is none of the above. Only https:, http: and mailto: addresses are taken
// (the support e-mails: bare addresses); any other is an error line and gives the default.
std::string game_address(std::string_view key);

// The support address: one on iOS, another on every other platform.
std::string settings_get_support_email();
// The maker's site as the settings row writes it: the address without its scheme and final "/".
std::string settings_website_caption();

// Opens the store's review page for the running platform (iOS or Android; none elsewhere) and, only
// when a page was opened, saves "is_review_was_made" true in the player file. Whether it opened one.
bool settings_request_review();

}  // namespace tolvane
