// The interface string lookup, and the plural and number words built on it.
//
// A template holds keys between percent signs ("%menu_settings_sound% %menu_settings_on%"). Each key is
// replaced by its text in the table in force, keys inside that text too; a key the table lacks shows as
// its bare name. A template whose keys would grow it by more than 64 KiB or expand more than 4096 keys
// stays as it stands, with an error line on stderr. With values, "{0}", "{1}"... are then filled.
// Lookups without values are cached by template until the language changes.
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "localisation/interface_table.h"

namespace tolvane {

// A value that fills a placeholder: a number (whole numbers are written without decimals) or a text.
class LanguageValue {
  public:
    template <class T>
    requires std::is_arithmetic_v<T> LanguageValue(T number)
        : text_(number_text(static_cast<double>(number))) {}
    LanguageValue(std::string text) : text_(std::move(text)) {}
    LanguageValue(std::string_view text) : text_(text) {}
    LanguageValue(const char* text) : text_(text) {}

    const std::string& text() const { return text_; }
    static std::string number_text(double number);

  private:
    std::string text_;
};

// Puts in force the interface table that the function builds and empties the cache.
void language_interface_init(InterfaceTableFunction table_function);

// Key expansion only; the result is cached.
std::string language_interface_get_string(std::string_view text);
// Key expansion, then every placeholder takes the single value; nothing is cached.
std::string language_interface_get_string(std::string_view text, const LanguageValue& value);
// Key expansion, then placeholder n takes values[n]; nothing is cached. Filling stops, leaving the rest
// of the text as it stands, at a placeholder that is not a number or has no value.
std::string language_interface_get_string(std::string_view text, std::span<const LanguageValue> values);
inline std::string language_interface_get_string(std::string_view text,
                                                 std::initializer_list<LanguageValue> values) {
    return language_interface_get_string(text, std::span<const LanguageValue>(values.begin(), values.size()));
}

// Letter case of the plural and number words.
enum LanguageWordStyle { language_style_lower = 0, language_style_capital = 1, language_style_upper = 2 };

// Word types of the plural words.
enum LanguageWordType { language_word_star = 0, language_word_coin = 1, language_word_life = 2 };

// The word that goes with the count in the language in force: type 0 star, 1 coin, 2 life. The form
// follows the language's plural rule ("_1", "_2_4" or "_n" key); the accusative takes the star's
// accusative singular. A type outside 0..2 gives "".
std::string language_interface_get_plural_word(int type, double count, int style = 0,
                                               bool is_accusative = false);

// The number word of the value clamped to 1..5.
std::string language_interface_get_number_word(double value, int style = 0);

}  // namespace tolvane
