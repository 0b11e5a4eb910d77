// A story text table data file of any bytes, read and put in force, then every text looked up by its
// tab and id. A tab holds only ids that have a text, and a lookup gives that text back (unless it has
// more parts than a node may).
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "localisation/language.h"
#include "story_text/story_text_parts.h"
#include "story_text/story_text_table.h"

using namespace tolvane;

namespace {

constexpr const char* table_file = "plot/story_text_fuzz.json";

StoryTextTable& table_read() {
    static StoryTextTable table;
    return table;
}

StoryTextTable table_read_copy() {
    return table_read();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvane::fuzz::fuzz_environment_prepare();
    tolvane::fuzz::fuzz_file_write(tolvane::fuzz::fuzz_data_dir(), table_file,
                                   {reinterpret_cast<const char*>(data), size});
    table_read() = story_text_table_read(table_file);
    language_plot_init(table_read_copy);

    for (const auto& [tab, texts] : table_read()) {
        for (const auto& [id, text] : texts) {
            FUZZ_CHECK(!text.empty());
            // Ids past 2^53 have no exact double; they are kept but cannot be asked for one by one.
            // A text of more parts than a node's sub-message ids can hold is refused.
            if (id < (std::int64_t{1} << 53))
                FUZZ_CHECK(language_plot_get_string(tab, static_cast<double>(id)) ==
                           (plot_text_count_parts(text) > plot_node_max_parts ? std::string() : text));
        }
        language_plot_get_string(tab, -1.0);
        language_plot_get_string(tab, tab);
    }

    table_read().clear();
    language_plot_init(table_read_copy);
    return 0;
}
