// The social network's profile answer ("response_text"): anything but a JSON object gives no profile;
// a profile always has its three fields, a wrong type leaving the default.
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/social_login.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<social_profile> profile = social_profile_parse(text);
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    FUZZ_CHECK(profile.has_value() == (!parsed.is_discarded() && parsed.is_object()));
    if (profile) {
        const auto name = parsed.find("name");
        if (name == parsed.end() || !name->is_string())
            FUZZ_CHECK(profile->name == "unknown");
        else
            FUZZ_CHECK(profile->name == name->get<std::string>());
    }
    return 0;
}
