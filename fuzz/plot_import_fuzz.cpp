// A translators' sheet of any bytes, read, placed and checked against the shipped plot, then written as
// a story text table when nothing was refused. What is written is a table the game reads back whole,
// with each text in its node's form.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/fuzz_support.h"
#include "narrative/plot_database.h"
#include "story_text/story_text_form.h"
#include "tools/plot/sheet.h"
#include "tools/plot/translation_plot.h"

using namespace tolvane;
using namespace tolvane::plot_tools;

namespace {

const PlotDatabase& shipped_plot() {
    static PlotDatabase db = [] {
        PlotDatabase loaded;
        FUZZ_CHECK(loaded.load(std::string(TOLVANE_SOURCE_DATA_DIR) + "/plot").ok);
        return loaded;
    }();
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlotDatabase& db = shipped_plot();
    const sheet_read_result sheet = sheet_read_text({reinterpret_cast<const char*>(data), size});
    FUZZ_CHECK(sheet.ok == sheet.error.empty());
    if (!sheet.ok)
        return 0;
    // The ru column of the sheet's layout, and the same after a skipped first column.
    for (std::size_t skip : {0u, 1u}) {
        PlotImport imported = quelt_csv_plot_process(sheet.grid, 4 + skip, skip);
        plot_import_check(db, imported);
        if (!imported.problems.empty())
            continue;
        const nlohmann::json table = nlohmann::json::parse(quelt_plot_array_export(db, imported));
        FUZZ_CHECK(table.size() == db.project_tabs().size());
        for (const auto& [tab, texts] : table.items())
            for (const auto& [id, text] : texts.items()) {
                const plot_node* node = db.node(tab, std::stoll(id));
                FUZZ_CHECK(node && plot_is_text_phrase(*node));
                FUZZ_CHECK(story_text_form_problems(*node->text, text.get<std::string>()).empty());
            }
    }
    return 0;
}
