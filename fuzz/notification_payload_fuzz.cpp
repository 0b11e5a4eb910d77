// An opened notification's payload and its answer as the desktop hands them back. Only
// "new_dialog_" and one or two digits name a dialog, and that index is the digits' value.
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/notifications.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string payload(reinterpret_cast<const char*>(data), size);
    if (const std::optional<int> index = notification_dialog_payload_index(payload)) {
        FUZZ_CHECK(*index >= 0 && *index <= 99);
        const std::string digits = payload.substr(11);
        FUZZ_CHECK(payload.starts_with("new_dialog_") && !digits.empty() && digits.size() <= 2);
        FUZZ_CHECK(std::stoi(digits) == *index);
    }
    return 0;
}
