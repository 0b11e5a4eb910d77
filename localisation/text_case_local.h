// Letter case for the plural and number words: Latin, the accented letters of German and French, and
// the Russian alphabet (yo included). Other characters stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

std::string localisation_text_lower(std::string_view text);
std::string localisation_text_upper(std::string_view text);
// Lower case with the first letter in upper case.
std::string localisation_text_capital(std::string_view text);

}  // namespace tolvane
