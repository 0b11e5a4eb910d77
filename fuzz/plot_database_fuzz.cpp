// The plot database from a project file, its plot key file and its tabs' dialogue files. The input is
// the files parted by fuzz_part_separator lines: the project text, "PlotKeys.plotkeys", then dialogue
// texts that the project's tabs take in turn (tab i the dialogue i modulo their count; with none, every
// tab's file is missing). A database that loaded keeps its promises: every node is found by its tab
// and its id, every link has its place in both link indexes, and a text has as many parts as it is
// split into.
#include <optional>
#include <string>
#include <vector>

#include "core/save_files.h"
#include "fuzz/fuzz_support.h"
#include "narrative/plot_database.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"

using namespace tolvane;

namespace {

struct DialogueParts {
    std::vector<std::string_view> texts;
    std::size_t next = 0;
};

std::optional<std::string> dialogue_part(void* context, const std::string&) {
    auto& parts = *static_cast<DialogueParts*>(context);
    if (parts.texts.empty())
        return std::nullopt;
    return std::string(parts.texts[parts.next++ % parts.texts.size()]);
}

void database_check(const PlotDatabase& database) {
    FUZZ_CHECK(database.tab_count() <= database.project_tabs().size());
    for (std::size_t i = 0; i < database.tab_count(); ++i) {
        const plot_tab_data* tab = database.tab_at(static_cast<int>(i));
        FUZZ_CHECK(tab != nullptr);
        FUZZ_CHECK(database.tab(tab->name) == tab);
        for (const plot_node& node : tab->dialog.nodes) {
            FUZZ_CHECK(database.tab_of(node) == tab);
            const plot_node* found = database.node(tab->name, node.id);
            FUZZ_CHECK(found != nullptr && found->id == node.id);
            // The loader counts a text's parts to bound them; the chat shows the parts the split gives.
            if (node.text)
                FUZZ_CHECK(static_cast<std::size_t>(plot_text_count_parts(*node.text)) ==
                           plot_text_split(*node.text).size());
        }
        FUZZ_CHECK(tab->links_by_begin.size() == tab->dialog.links.size());
        FUZZ_CHECK(tab->links_by_end.size() == tab->dialog.links.size());
        for (const std::uint32_t link : tab->links_by_begin)
            FUZZ_CHECK(link < tab->dialog.links.size());
        for (const std::uint32_t link : tab->links_by_end)
            FUZZ_CHECK(link < tab->dialog.links.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvane::fuzz::fuzz_environment_prepare();
    tolvane::fuzz::fuzz_folder_empty(tolvane::fuzz::fuzz_save_dir());
    tolvane::fuzz::fuzz_folder_empty(tolvane::fuzz::fuzz_data_dir());
    const std::vector<std::string_view> parts =
        tolvane::fuzz::fuzz_input_split({reinterpret_cast<const char*>(data), size});
    if (parts.size() > 1)
        tolvane::fuzz::fuzz_file_write(tolvane::fuzz::fuzz_data_dir(), data_file_plot_keys, parts[1]);
    DialogueParts dialogues;
    if (parts.size() > 2)
        dialogues.texts.assign(parts.begin() + 2, parts.end());

    PlotDatabase database;
    const plot_load_result result = database.load_from_texts(parts[0], dialogue_part, &dialogues);
    if (!result.ok) {
        FUZZ_CHECK(!result.error.empty());
        FUZZ_CHECK(database.tab_count() == 0);
    }
    database_check(database);

    // The first launch: no main save, so the key names come from the plot key file.
    plot_database_set_current(&database);
    plot_keys_init();
    for (const auto& [name, value] : database.db_plotkeys)
        FUZZ_CHECK(plot_key_get(name) == value);
    plot_keys_init();
    plot_database_set_current(nullptr);
    return 0;
}
