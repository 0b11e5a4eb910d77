// An interface strings' sheet of any bytes, read and imported column by column. When nothing is refused
// the table written has one entry a key row, each key in its percent signs, in row order.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/plot/sheet.h"
#include "tools/plot/translation_strings.h"

using namespace tolvane;
using namespace tolvane::plot_tools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InterfaceTable english = {{"%ok%", "OK"}, {"%empty%", ""}};
    const sheet_read_result sheet = sheet_read_text({reinterpret_cast<const char*>(data), size});
    if (!sheet.ok)
        return 0;
    const std::size_t width = sheet_used_width(sheet.grid);
    for (std::size_t n = 0; n + 1 < width && n < 8; ++n) {
        const InterfaceImport imported = quelt_csv_interface_process(sheet.grid, n, english);
        if (!imported.problems.empty())
            continue;
        const nlohmann::ordered_json table = nlohmann::ordered_json::parse(quelt_interface_array_export(imported));
        FUZZ_CHECK(table.size() == imported.entries.size());
        std::size_t k = 0;
        for (const auto& [key, text] : table.items()) {
            FUZZ_CHECK(key.size() >= 3 && key.front() == '%' && key.back() == '%');
            FUZZ_CHECK(key == imported.entries[k].first && text == imported.entries[k].second);
            ++k;
        }
    }
    return 0;
}
