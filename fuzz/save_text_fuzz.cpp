// The check that a text reads as a save file, which scans without building the document, against the
// JSON library's full reading: line breaks aside, an object at the first non-blank byte, its brackets
// (outside strings) no deeper than the store's bound, and accepted by the library. Both answer alike.
#include <string>

#include "core/file_store.h"
#include "core/values.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/save_text_oracle.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(file_store_text_is_object(text) == library_reads_as_object(text));
    return 0;
}
