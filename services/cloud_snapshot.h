// The cloud snapshot of the save files: one text, the standard base64 of a JSON object whose keys are the
// eight files' names and whose values are their whole texts ("" for a file that is missing), with the
// snapshot's format and the version of the game that made it.
//
// A restore trusts nothing it reads: a snapshot is refused whole, with its reason, unless every entry
// would make a save file the store can read and the main save is among them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_restore.h"
#include "core/values.h"

namespace tolvane {

// The format this build writes and the newest it restores.
inline constexpr int cloud_snapshot_format = 1;
// A snapshot text longer than this is refused unread.
inline constexpr std::size_t cloud_snapshot_longest = 64u << 20;

// The eight files a snapshot covers, in order; never "tutorial".
std::vector<std::string> cloudsave_get_file_list();

// The snapshot of the save files as they are now. A file the store cannot read as a save (damaged, not
// an object) is carried as "", with an error line, so that every snapshot the game makes restores.
std::string cloud_snapshot_encode(const std::string& game_version);

// The files a snapshot restores, each with its text ("" for none; only the eight names, other keys are
// passed over), or nothing, with the reason in `why`, when the snapshot is refused.
std::optional<SaveRestoreFiles> cloud_snapshot_decode(std::string_view snapshot, std::string& why);

// Appends the text as a JSON string, exactly as Value's dump() writes it, in one pass for the ASCII text
// snapshots and records are made of (anything else goes through the JSON library).
void cloud_json_text_append(std::string& out, std::string_view text);
// The record's JSON text as Value's dump() writes it, its texts appended in one pass each.
std::string cloud_record_text(const Value& record);

// The cloud's record as the controller keeps it, from its JSON text: "last" and "backup" only as texts
// (else ""), "last_datetime" and "backup_datetime" only as finite numbers (else absent), every other key
// as it came, so that a newer game's fields survive. Nothing for a text that is not a JSON object nested
// within the store's bound.
std::optional<Value> cloud_record_decode(std::string_view text);

}  // namespace tolvane
