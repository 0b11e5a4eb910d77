// The store's ledger as the desktop store reads it at start. Whatever the bytes, the reader answers
// without crashing, and a ledger it accepts reads back the same once written.
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/store_desktop.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = store_ledger_parse(text);
    if (entries) {
        const auto again = store_ledger_parse(store_ledger_text(*entries));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->size() == entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            FUZZ_CHECK((*again)[i].transaction_id == (*entries)[i].transaction_id);
            FUZZ_CHECK((*again)[i].product_id == (*entries)[i].product_id);
            FUZZ_CHECK((*again)[i].finished == (*entries)[i].finished);
        }
    }
    return 0;
}
