// Replacing a set of save files at once, as a restore from a cloud snapshot does, so that a crash, a full
// disk or a failed write leaves either the old set or the new one, never a mix.
//
// The new files are first written whole into "<save>/.restore/incoming/" with a manifest of the names
// and synced; renaming that folder to ".restore/committed" is the commit point. Then each current file is
// moved into ".restore/previous-N/" and each new one into its place (renames inside one file system), and
// "committed" goes. A name whose new text is "" ends up absent. The newest three "previous-N" are kept.
// A start after a crash (file_store_start) finishes a committed restore and discards an incoming one.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tolvane {

// The files to put in place, by name in the save area, each with its whole new text ("" for none).
using SaveRestoreFiles = std::vector<std::pair<std::string, std::string>>;

// Replaces the files as one transaction. False, with the reason in `error`, when it failed before its
// commit (the old files are then untouched); after the commit it always completes, now or at next start.
bool save_restore_files(const SaveRestoreFiles& files, std::string* error = nullptr);

// Finishes a committed restore, discards an uncommitted one. Nothing when there is none.
void save_restore_recover();

}  // namespace tolvane
