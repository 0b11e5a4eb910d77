// A translators' sheet of any bytes, read; a grid the reader takes is written and read back, and comes
// back the same.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/plot/sheet.h"

using namespace tolvane::plot_tools;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sheet_read_result read = sheet_read_text({reinterpret_cast<const char*>(data), size});
    if (!read.ok) {
        FUZZ_CHECK(!read.error.empty());
        return 0;
    }
    std::size_t width = 0;
    for (const sheet_row& row : read.grid) {
        FUZZ_CHECK(width == 0 || row.size() == width);
        width = row.size();
    }
    // A cell read from "\n" or a CR holds a line feed, so every cell the reader gives is writable.
    for (const sheet_row& row : read.grid)
        for (const std::string& cell : row)
            FUZZ_CHECK(cell.find('\r') == std::string::npos);
    // A one-column first row holding "," is refused as a comma sheet; such a grid cannot be written back.
    if (!read.grid.empty() && read.grid.front().size() == 1 &&
        read.grid.front().front().find(',') != std::string::npos)
        return 0;
    const sheet_read_result again = sheet_read_text(sheet_text(read.grid));
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.grid == read.grid);
    return 0;
}
