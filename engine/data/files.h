// Files of the game: the save area (where everything the player keeps is written) and the data folder
// (what ships with the game, read-only to the game itself).
//
// Game code names files by paths relative to one of the two roots. A path that is absolute or climbs
// out of its root with ".." is refused with a clear error, so nothing read from a save or a plot file can
// make the game touch a file elsewhere. Writes are atomic: the text goes to a temporary file in the same
// folder, is flushed and synced, and only then renamed over the old file, so a crash or a failed write
// leaves the old file whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::engine {

enum class FileArea { save, data };

// `TOLVANE_SAVE_DIR`, else `$XDG_DATA_HOME/tolvane`, else `~/.local/share/tolvane`; created on demand
// (a folder that cannot be created is reported on stderr once per call and returned all the same).
std::filesystem::path files_save_dir();
// `TOLVANE_DATA_DIR`, else the source tree's data folder.
std::filesystem::path files_data_dir();
std::filesystem::path files_root(FileArea area);

// The full path of `relative` inside the area, or std::nullopt (with the reason in `error`) when the
// path is empty, absolute or leaves the area.
std::optional<std::filesystem::path> files_resolve(FileArea area, std::string_view relative,
                                                   std::string* error = nullptr);

// What a read found. `unreadable` is a file that is there but cannot be opened or read (no permission,
// an I/O error, no descriptors left, not a plain file): callers must not take it for a missing one and
// write a fresh file over it.
enum class FileRead { read, missing, unreadable };

// Reads the whole file into `text`. A refused path counts as missing; `error` gets the reason of any
// answer but `read`.
FileRead files_read(FileArea area, std::string_view relative, std::string& text, std::string* error = nullptr);

// The whole file as bytes; std::nullopt when it is absent, unreadable or the path is refused.
std::optional<std::string> files_read_text(FileArea area, std::string_view relative);

// What identifies one version of a file on disk without reading it: a rewrite in place changes the
// size or the times, an atomic replace the inode.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long modified_ns = 0, changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file (`read`), or why there is none (`missing`, `unreadable` as for files_read).
FileRead files_stamp(FileArea area, std::string_view relative, FileStamp& stamp);

// Replaces the file's content atomically, creating missing parent folders. On any failure returns false
// with the reason in `error` and leaves the old file untouched.
bool files_write_text(FileArea area, std::string_view relative, std::string_view text,
                      std::string* error = nullptr);

bool files_exists(FileArea area, std::string_view relative);

// Writes handed to the writer thread: each is files_write_text's atomic replace, done one at a time in
// the order they were handed over, so a kill leaves a prefix of them on disk. While a write of a file
// is queued or under way, every call here that reads, stamps, deletes or renames that file waits for it
// first, and every call that writes now, lists or changes a folder waits for all of them: whatever reads
// the disk sees the newest bytes. Returns the write's ticket, or 0 (with the reason in `error`) when the
// path is refused.
unsigned long long files_write_text_queued(FileArea area, std::string_view relative, std::string text,
                                           std::string* error = nullptr);
// A queued write's outcome: the error as files_write_text gives it, and the file's stamp taken just after
// the rename (when it could be), with the wall clock just before it. `text` is the bytes written.
struct FileWriteDone {
    unsigned long long ticket = 0;
    bool written = false;
    std::string error;
    std::optional<FileStamp> stamp;
    long long stamped_at_ns = 0;
    std::string text;
};
// The outcomes of queued writes finished since the last call, in their order.
std::vector<FileWriteDone> files_queued_writes_done();
// Waits until every write handed over so far is done.
void files_queued_writes_wait();

// Deletes the temporary files that atomic writes into `folder` left when the process died between
// creating one and renaming it over its target: only names files_write_text gives (".<name>.tmp" and six
// letters or digits). For start-up, before this process writes anything. Returns how many went.
int files_delete_write_leftovers(FileArea area, std::string_view folder);

// Deletes a plain file. A file that is already absent counts as deleted.
bool files_delete(FileArea area, std::string_view relative, std::string* error = nullptr);

// Renames a file or a folder inside the area (a file replaces a file; a folder only an empty folder).
// False with a reason on failure.
bool files_rename(FileArea area, std::string_view from, std::string_view to, std::string* error = nullptr);

// Names of the plain files directly in `folder` (relative, "" for the root) whose name matches the
// shell pattern (`*`, `?`, `[...]`), sorted by name. A missing or refused folder gives no names.
std::vector<std::string> files_list(FileArea area, std::string_view folder, std::string_view pattern);

// Folders, for changes that move several files in one step: makes the folder and its parents (true when
// it exists afterwards); syncs it, so that the renames into and out of it survive a power cut; removes it
// with everything inside. A missing folder counts as removed.
bool files_folder_make(FileArea area, std::string_view relative, std::string* error = nullptr);
bool files_folder_sync(FileArea area, std::string_view relative);
bool files_folder_remove(FileArea area, std::string_view relative, std::string* error = nullptr);
bool files_folder_exists(FileArea area, std::string_view relative);
// Names of the folders directly in `folder` whose name matches the shell pattern, sorted by name.
std::vector<std::string> files_list_folders(FileArea area, std::string_view folder, std::string_view pattern);

// Test seam: makes the next atomic write fail at the given stage, as a full disk or a crash would.
enum class FileFault { none, write, sync, rename };
void files_inject_fault(FileFault fault);
// Test seam: while held, the writer thread starts no queued write and nothing waits for it, so a read
// sees what the disk holds meanwhile, as it would if it did not wait.
void files_hold_queued_writes(bool hold);

}  // namespace tolvane::engine
