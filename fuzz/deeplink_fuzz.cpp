// A link handed to the game (a program argument, a second start's line). Whatever it is, the matcher
// acts only on a known link as a whole: an accepted link, trimmed, is "kestel:" (any case) and one of
// the known rests, and the log copy stays short and printable.
#include <cctype>
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/deeplinks.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string link(reinterpret_cast<const char*>(data), size);
    static const std::array<std::string, 2> codes{"bunlot", "fetsap"};
    const deeplink_action action = deeplink_match(link, codes);
    if (action != deeplink_action::none) {
        FUZZ_CHECK(link.size() <= deeplink_max_bytes);
        std::string rest = link;
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
            rest.pop_back();
        rest.erase(0, rest.find_first_not_of(" \t\n\r\v\f"));
        FUZZ_CHECK(deeplink_is_argument(rest));
        rest.erase(0, 7);
        if (!rest.empty() && rest.back() == '/')
            rest.pop_back();
        const std::string want = action == deeplink_action::phone         ? "//phone"
                                 : action == deeplink_action::promo_first ? "//promo_bunlot"
                                                                          : "//promo_fetsap";
        FUZZ_CHECK(rest == want);
    }
    const std::string escaped = deeplink_escaped(link);
    FUZZ_CHECK(escaped.size() <= deeplink_logged_chars * 4 + 3);
    for (char c : escaped)
        FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    return 0;
}
