// The safe-area query's answer. Whatever it says, the insets are either none or two finite, non-negative
// numbers that leave more than half the screen.
#include <cmath>
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/safe_area.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SafeArea area = safe_area_decode(text, 1280);
    FUZZ_CHECK(std::isfinite(area[0]) && std::isfinite(area[1]));
    FUZZ_CHECK(area[0] >= 0 && area[1] >= 0);
    FUZZ_CHECK(area[0] + area[1] < 640);
    return 0;
}
