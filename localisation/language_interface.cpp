#include "localisation/language_interface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/strings.h"
#include "localisation/language_globals.h"

namespace tolvane {

std::unique_ptr<InterfaceTable> map_of_translated_interface;
InterfaceTable map_of_buffer_translated_interface;

namespace {

// A key is a word of letters, digits and underscores between two percent signs. Anything else
// between two percent signs means the first one is a percent sign to be shown.
bool is_key_word(std::string_view word) {
    if (word.size() < 3)
        return false;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        const char c = word[i];
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Keys being expanded, innermost last; a key met again inside its own text stays as written.
using KeyChain = std::vector<std::string_view>;

// Deep enough for any sensible nesting, and a stop for texts that would grow without end.
constexpr std::size_t max_nesting = 16;

// Depth alone lets a small table of keys that each name the next a few times grow without end, or
// take exponential time on keys that expand to nothing; these bound the breadth. The longest text of
// the game's tables expands by well under a kilobyte with two keys.
constexpr std::size_t max_expansion_growth = 64 * 1024;
constexpr std::size_t max_expanded_keys = 4096;

struct Expansion {
    std::string out;
    KeyChain chain;
    std::size_t max_size = 0;
    std::size_t keys_left = max_expanded_keys;
};

// False once the expansion has gone past a bound; `out` is then unfinished.
bool expand_keys(std::string_view text, Expansion& expansion) {
    std::string& out = expansion.out;
    KeyChain& chain = expansion.chain;
    std::size_t at = 0;
    while (at < text.size()) {
        if (out.size() > expansion.max_size)
            return false;
        const std::size_t open = text.find('%', at);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos)
            break;
        const std::string_view word = text.substr(open, close - open + 1);
        if (!is_key_word(word)) {
            // A lone "%": keep it and let the next one open a key.
            out.append(text.substr(at, close - at));
            at = close;
            continue;
        }
        out.append(text.substr(at, open - at));
        at = close + 1;
        bool in_chain = chain.size() >= max_nesting;
        for (std::string_view outer : chain)
            in_chain = in_chain || outer == word;
        if (in_chain) {
            out.append(word);
            continue;
        }
        const InterfaceTable* table = map_of_translated_interface.get();
        auto found = table ? table->find(word) : InterfaceTable::const_iterator();
        if (!table || found == table->end()) {
            out.append(word.substr(1, word.size() - 2));
            continue;
        }
        if (expansion.keys_left == 0)
            return false;
        --expansion.keys_left;
        chain.push_back(word);
        const bool within = expand_keys(found->second, expansion);
        chain.pop_back();
        if (!within)
            return false;
    }
    out.append(text.substr(at));
    return out.size() <= expansion.max_size;
}

// Past a bound the text stays as it stands, with an error line, rather than cost without end.
std::string expand(std::string_view text) {
    if (text.find('%') == std::string_view::npos)
        return std::string(text);
    Expansion expansion;
    expansion.max_size = text.size() + max_expansion_growth;
    expansion.out.reserve(text.size() + 16);
    if (!expand_keys(text, expansion)) {
        const std::string_view head = text.substr(0, 60);
        std::fprintf(stderr,
                     "interface text \"%.*s%s\": its keys expand past %zu bytes or %zu keys; shown "
                     "unexpanded\n",
                     static_cast<int>(head.size()), head.data(), head.size() < text.size() ? "..." : "",
                     max_expansion_growth, max_expanded_keys);
        return std::string(text);
    }
    return std::move(expansion.out);
}

// Fills placeholders from the left. The scan goes on after each inserted value, so a value that holds
// "{0}" or "%key%" is shown as it is.
template <class ValueOf>
void fill_placeholders(std::string& text, ValueOf value_of) {
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos)
            return;
        const std::size_t close = text.find('}', at);
        if (close == std::string::npos || close < open + 2)
            return;
        std::size_t n = 0;
        const char* first = text.data() + open + 1;
        const char* last = text.data() + close;
        auto [end, error] = std::from_chars(first, last, n);
        if (error != std::errc() || end != last)
            return;
        const std::string* value = value_of(n);
        if (!value)
            return;
        text.replace(open, close - open + 1, *value);
        at = open + value->size();
    }
}

}  // namespace

std::string LanguageValue::number_text(double number) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
        char buffer[24];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number));
        return std::string(buffer, end);
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", number);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

void language_interface_init(InterfaceTableFunction table_function) {
    if (!map_of_translated_interface)
        map_of_translated_interface = std::make_unique<InterfaceTable>();
    map_of_translated_interface->clear();
    *map_of_translated_interface = table_function();
    map_of_buffer_translated_interface.clear();
}

std::string language_interface_get_string(std::string_view text) {
    if (auto cached = map_of_buffer_translated_interface.find(text);
        cached != map_of_buffer_translated_interface.end())
        return cached->second;
    std::string result = expand(text);
    map_of_buffer_translated_interface.emplace(std::string(text), result);
    return result;
}

std::string language_interface_get_string(std::string_view text, const LanguageValue& value) {
    std::string result = expand(text);
    fill_placeholders(result, [&](std::size_t) { return &value.text(); });
    return result;
}

std::string language_interface_get_string(std::string_view text, std::span<const LanguageValue> values) {
    std::string result = expand(text);
    fill_placeholders(result, [&](std::size_t n) { return n < values.size() ? &values[n].text() : nullptr; });
    return result;
}

namespace {

enum class PluralForm { one, few, many };

// The form a count takes in the language in force. Counts that are not whole take the "_n" word.
PluralForm plural_form(double count) {
    if (!std::isfinite(count) || count != std::trunc(count))
        return PluralForm::many;
    const long long n = static_cast<long long>(std::fabs(count));
    if (language == "ru") {
        if (n % 10 == 1 && n % 100 != 11)
            return PluralForm::one;
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
            return PluralForm::few;
        return PluralForm::many;
    }
    // French takes the singular for 0; English and German the plural.
    if (n == 1 || (n == 0 && language == "fr"))
        return PluralForm::one;
    if (n >= 2 && n <= 4)
        return PluralForm::few;
    return PluralForm::many;
}

std::string apply_style(const std::string& word, int style) {
    switch (style) {
        case language_style_lower:
            return string_lower_case(word);
        case language_style_capital: {
            // The first letter in upper case, the rest in lower case.
            const auto letters = utf8_characters(word);
            if (letters.empty())
                return word;
            const std::size_t first = letters.front().size();
            return string_upper_case(word.substr(0, first)) + string_lower_case(word.substr(first));
        }
        case language_style_upper:
            return string_upper_case(word);
        default:
            return word;
    }
}

}  // namespace

std::string language_interface_get_plural_word(int type, double count, int style, bool is_accusative) {
    static constexpr std::string_view keys[3][3] = {
        {"%plural_star_1%", "%plural_star_2_4%", "%plural_star_n%"},
        {"%plural_coin_1%", "%plural_coin_2_4%", "%plural_coin_n%"},
        {"%plural_live_1%", "%plural_live_2_4%", "%plural_live_n%"},
    };
    if (type < 0 || type > 2)
        return "";
    const PluralForm form = plural_form(count);
    std::string_view key = keys[type][static_cast<int>(form)];
    if (type == language_word_star && form == PluralForm::one && is_accusative)
        key = "%plural_star_1_accusative%";
    return apply_style(language_interface_get_string(key), style);
}

std::string language_interface_get_number_word(double value, int style) {
    static constexpr std::string_view keys[5] = {"%number_1%", "%number_2%", "%number_3%", "%number_4%",
                                                 "%number_5%"};
    int n = std::isnan(value) ? 1 : static_cast<int>(std::clamp(std::round(value), 1.0, 5.0));
    return apply_style(language_interface_get_string(keys[n - 1]), style);
}

}  // namespace tolvane
