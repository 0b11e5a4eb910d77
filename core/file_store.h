// The JSON file store: every value that outlives a run lives in a small save file holding one JSON object.
//
// A write changes one key (or one nested path) of the file's object, encodes the whole object minified
// and replaces the file atomically (engine/data/files.h), so a crash never leaves half a file. Two
// writes in a row to different keys both survive and every read sees the last write. The store keeps
// the parsed document of each file it read or wrote until the file is written, changes on disk or
// goes: a read answers from it while the file's stamp (its inode, size and times) is the one it had,
// and compares the bytes instead while the file's last change is too recent for its times to tell a
// new change apart. So a change made by anything else is always seen, and a large save is parsed
// once, not on every read.
//
// Files are named relative to the save area ("settings", "chat.kestel_save"); a name that is not there
// is looked up in the data folder, so read-only data ("plot/kestel.quelt") comes through the same calls.
// Writes always go to the save area.
//
// Faults of the data never stop the game: a missing or damaged file reads as the caller's default; a
// write to a damaged file first keeps it aside as "<name>.corrupt.1" (noted on stderr; the older copies
// move up to ".corrupt.2" and ".corrupt.3", and the oldest goes) and then starts from an empty object;
// a write that fails is an error line on stderr and leaves the old file as it was. A file that is there
// but cannot be read (no permission, an I/O error, no descriptors left) reads as the default and is
// never written over: each write to it is refused, and an error line says so once.
// Setters return the value they were given, as callers assign it to the global that mirrors it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/values.h"

namespace tolvane {

// Coalesced writes: while on, a write changes the file's document in memory and the file is written
// once, at the frame's end, with the same atomic replacement, files in the order they were first
// written. file_store_end_frame (the game calls it at the end of every frame) encodes what is held and
// hands it to the writer thread, which writes the files in that order; file_store_flush (on exit, at a
// level's end, before a restore) does the same and waits until all of it is on disk. Reads and writes
// in between answer from the held document or the one on its way to disk; a raw text read or write,
// a delete, and anything that reads the save area from disk wait for the writer first. A failed write
// is an error line, as a write of its own gives, at the next call of the store. A kill leaves each file
// as it stood at the end of some frame. Turning it off flushes. Off by default.
void file_store_coalesce_writes(bool on);
bool file_store_coalescing();
void file_store_flush();
void file_store_end_frame();
// Whether writes are held or on their way to disk.
bool file_store_has_pending_writes();

// Whether the save area has the file, a write held for it included.
bool file_exists(std::string_view file);
// Deletes the save area's file with any write held for it; true when it is gone.
bool file_delete(std::string_view file);

// Start-up of the store, before anything reads or writes a save: finishes a restore of the save files
// that a crash interrupted after its commit and discards one interrupted before it (core/save_restore.h),
// then deletes the temporary files that writes interrupted by a crash or a kill left in the save area (an
// error line says how many).
void file_store_start();

// Documents nested deeper than this count as damaged.
inline constexpr int file_store_max_nesting = 1024;
// Whether the text reads as a save file of the store: a JSON object (line breaks aside) nested no deeper
// than the bound.
bool file_store_text_is_object(std::string_view text);

// The file's text with its line breaks removed, or "not_found" when it cannot be opened.
std::string json_load_from_file(std::string_view file);

// The file's object (the caller owns the copy), or undefined when the file is missing, does not parse
// or holds something other than an object.
Value json_decode_to_database(std::string_view file);

// The text without whitespace outside strings and with numbers in their shortest form (30.000000 gives
// 30, 2.500 gives 2.5). Returns the input itself when nothing is dropped; otherwise a view of the
// store's result buffer, valid until the next call.
std::string_view json_minifying(std::string_view text);

// The value stored under the key, or the default when the file or the key is missing. With is_list
// the value must be an array (else the default); with is_ds_map_inside as well, each element that is
// an object or array comes back as its JSON text. With is_ds_map_inside alone the value must be an
// object (else the default). A stored null comes back as undefined, not as the default.
Value file_get_value(std::string_view file, std::string_view key, const Value& default_value,
                     bool is_list = false, bool is_ds_map_inside = false);

// Stores the value under the key (undefined stores null) and rewrites the file. is_write_ds_map stores
// a copy of the given map; the two forms store the same thing here, as values are copied anyway.
Value file_set_value(std::string_view file, std::string_view key, const Value& value,
                     bool is_write_ds_map = false);

// The value at a path of keys (an array; numbers are turned into their decimal text, so ["tutorial", 3]
// and ["tutorial", "3"] are the same), or the default when the file or any step is missing, or a step
// meets something that is not an object. With is_list a value that is not an array gives the default.
Value file_get_nested_value(std::string_view file, const Value& path, const Value& default_value,
                            bool is_list = false);

// Stores the value at the path, creating missing objects on the way. A step that meets a value that is
// not an object is refused with an error line and the file stays as it was.
Value file_set_nested_value(std::string_view file, const Value& path, const Value& value);

// The store's frame for writers that change more than one key: parses the file (an empty object when
// missing; a damaged file is kept aside first), lets `change` edit the object, then encodes, minifies
// and rewrites the file atomically. `change` returns false to leave the file untouched. True when the
// file was written.
bool file_update(std::string_view file, const std::function<bool(Value& root)>& change);

// Sets "track" of the first "plot" row of the main save whose "tab" is the tab. A tab without a row
// rewrites the save unchanged; a save without a "plot" list is an error line and stays as it was.
void game_save_track_by_tab_name(std::string_view tab_name, double track);

// The whole text of the file, or "" (with a debug note) when it does not exist.
std::string file_text_read(std::string_view file);
// Replaces the file's content by the text, atomically. False (with an error line) when it failed.
bool file_text_write(std::string_view file, std::string_view text);

// Wrappers that fix the file.
Value settings_load_value(std::string_view key, const Value& default_value, bool is_list = false,
                          bool is_ds_map_inside = false);
Value settings_save_value(std::string_view key, const Value& value, bool is_write_ds_map = false);
Value player_get_value(std::string_view key, const Value& default_value, bool is_list = false,
                       bool is_ds_map_inside = false);
Value player_set_value(std::string_view key, const Value& value, bool is_write_ds_map = false);
Value save_get_value(std::string_view key, const Value& default_value, bool is_list = false,
                     bool is_ds_map_inside = false);
Value save_set_value(std::string_view key, const Value& value, bool is_write_ds_map = false);
Value save_get_nested_value(const Value& path, const Value& default_value, bool is_list = false);
Value save_set_nested_value(const Value& path, const Value& value);
Value dots_get_nested_value(const Value& path, const Value& default_value, bool is_list = false);
Value dots_set_nested_value(const Value& path, const Value& value);

}  // namespace tolvane
