// A cloud snapshot as the restore reads it. One the decoder accepts must restore exactly the eight files
// in their order, each empty or a save file the store reads, with a main save among them.
#include <string>

#include "core/file_store.h"
#include "fuzz/fuzz_support.h"
#include "services/cloud_snapshot.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto files = cloud_snapshot_decode(text, why);
    FUZZ_CHECK(files.has_value() == why.empty());
    if (!files)
        return 0;
    const std::vector<std::string> names = cloudsave_get_file_list();
    FUZZ_CHECK(files->size() == names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        FUZZ_CHECK((*files)[k].first == names[k]);
        FUZZ_CHECK((*files)[k].second.empty() || file_store_text_is_object((*files)[k].second));
    }
    FUZZ_CHECK(!files->front().second.empty());
    return 0;
}
