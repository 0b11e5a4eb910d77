#include "core/save_restore.h"

#include <algorithm>
#include <charconv>

#include "core/file_store.h"
#include "core/log.h"
#include "core/values.h"
#include "engine/data/files.h"

namespace tolvane {
namespace {

using engine::FileArea;

constexpr const char* restore_folder = ".restore";
constexpr const char* incoming_folder = ".restore/incoming";
constexpr const char* committed_folder = ".restore/committed";
// Inside the staged folder; the dot keeps it apart from every save file's name.
constexpr const char* manifest_name = ".manifest";
constexpr int kept_previous_sets = 3;

int previous_number(const std::string& folder) {
    int number = 0;
    const auto [end, ec] = std::from_chars(folder.data() + 9, folder.data() + folder.size(), number);
    return ec == std::errc{} && end == folder.data() + folder.size() ? number : 0;
}

int previous_newest() {
    int newest = 0;
    for (const std::string& folder : engine::files_list_folders(FileArea::save, restore_folder, "previous-*"))
        newest = std::max(newest, previous_number(folder));
    return newest;
}

void previous_prune() {
    std::vector<int> numbers;
    for (const std::string& folder : engine::files_list_folders(FileArea::save, restore_folder, "previous-*"))
        if (const int number = previous_number(folder))
            numbers.push_back(number);
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t k = 0; k + kept_previous_sets < numbers.size(); ++k)
        engine::files_folder_remove(FileArea::save,
                                    std::string(restore_folder) + "/previous-" + std::to_string(numbers[k]));
}

// Moves the committed set into place; every step can be taken again after a crash, so a start that finds
// "committed" runs this once more and ends where an uninterrupted restore would have.
void committed_apply() {
    const std::string committed = committed_folder;
    const Value manifest = Value::parse(
        engine::files_read_text(FileArea::save, committed + "/" + manifest_name).value_or(""), nullptr, false);
    if (!manifest.is_object() || !manifest.value("previous", Value()).is_number_integer() ||
        !manifest.value("files", Value()).is_array()) {
        // Nothing can be told apart any more: the old files stay.
        log_error("the committed restore has no readable manifest; the save files stay as they are");
        engine::files_folder_remove(FileArea::save, committed);
        return;
    }
    const std::string previous =
        std::string(restore_folder) + "/previous-" + std::to_string(manifest["previous"].get<int>());
    engine::files_folder_make(FileArea::save, previous);
    for (const Value& entry : manifest["files"]) {
        if (!entry.is_string())
            continue;
        const std::string name = entry.get<std::string>();
        const std::string incoming = committed + "/" + name;
        const bool has_new = engine::files_exists(FileArea::save, incoming);
        const Value present = manifest.value("present", Value::array());
        const bool is_deleted =
            !present.is_array() || std::find(present.begin(), present.end(), Value(name)) == present.end();
        // A current file is the old one while its new text waits in "committed", or when the set has none.
        if ((has_new || is_deleted) && engine::files_exists(FileArea::save, name))
            engine::files_rename(FileArea::save, name, previous + "/" + name);
        if (has_new)
            engine::files_rename(FileArea::save, incoming, name);
    }
    engine::files_folder_sync(FileArea::save, previous);
    engine::files_folder_sync(FileArea::save, "");
    engine::files_folder_remove(FileArea::save, committed);
    engine::files_folder_sync(FileArea::save, restore_folder);
    previous_prune();
}

}  // namespace

bool save_restore_files(const SaveRestoreFiles& files, std::string* error) {
    // Writes the store holds for this frame go to disk first, so the restored set replaces them rather
    // than being written over at the frame's end.
    file_store_flush();
    save_restore_recover();
    const std::string incoming = incoming_folder;
    if (!engine::files_folder_make(FileArea::save, incoming, error))
        return false;
    Value names = Value::array();
    Value present = Value::array();
    for (const auto& [name, text] : files) {
        names.push_back(name);
        if (text.empty())
            continue;
        present.push_back(name);
        if (!engine::files_write_text(FileArea::save, incoming + "/" + name, text, error)) {
            engine::files_folder_remove(FileArea::save, incoming);
            return false;
        }
    }
    const Value manifest = {{"previous", previous_newest() + 1}, {"files", names}, {"present", present}};
    if (!engine::files_write_text(FileArea::save, incoming + "/" + manifest_name, manifest.dump(), error) ||
        !engine::files_folder_sync(FileArea::save, incoming) ||
        !engine::files_rename(FileArea::save, incoming, committed_folder, error)) {
        engine::files_folder_remove(FileArea::save, incoming);
        return false;
    }
    // The commit point: from here on the new set wins.
    engine::files_folder_sync(FileArea::save, restore_folder);
    committed_apply();
    return true;
}

void save_restore_recover() {
    if (engine::files_folder_exists(FileArea::save, committed_folder)) {
        log_error("finishing a restore of the save files that was interrupted");
        committed_apply();
    }
    if (engine::files_folder_exists(FileArea::save, incoming_folder)) {
        log_error("discarding a restore of the save files that was interrupted before its commit");
        engine::files_folder_remove(FileArea::save, incoming_folder);
    }
}

}  // namespace tolvane
