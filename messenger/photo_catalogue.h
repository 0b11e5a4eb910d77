// The catalogue of chat photos and video previews: which picture a key of the plot shows.
//
// The catalogue lives in the dialogue controller (`map_of_photo`), built by `photo_init` at the
// controller's creation. A key names a file in "photo/" or, for a video, its first picture in
// "video_preview/"; the picture is loaded on its first lookup and stays loaded until the next release,
// which the controller runs every 30 s and the chat screen when it closes, and which does nothing
// while a photo viewer exists. Pictures are sprite handles: a released one reads as gone, never as
// freed memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/runtime/instance.h"
#include "narrative/story_records.h"

namespace tolvane {

inline constexpr std::string_view photo_folder = "photo/";
inline constexpr std::string_view photo_video_preview_folder = "video_preview/";
// The picture of an entry whose file did not load; it is tried again only after the next release.
inline constexpr int photo_load_failed = -1;

// The three screenshots that exist once per interface language, by base name.
inline constexpr std::string_view photo_localised_keys[] = {"photo_mobile_screenshot_oscar_sussan",
                                                            "photo_mobile_screenshot_top_gun_captain_clark",
                                                            "screen_suzan_death"};

// The 76 fixed entries, every picture unloaded.
photo_map photo_fixed_entries();
// The file of a localised screenshot in a language: base_<code>.jpg when photo/ holds it, else the
// English one.
std::string photo_localised_file(std::string_view base, std::string_view code);
// A plot's key as the catalogue knows it: without its first line break, in lower case.
std::string photo_key_normalise(std::string_view key);

// Builds the dialogue controller's catalogue in the language in force, and logs a debug warning for
// each entry whose file is missing from the folder its lookup reads.
void photo_init();
// Points the localised screenshots at their files in the language `code` ("en" for a code without
// files); a picture loaded for the previous language is dropped. Without the controller it only logs.
void photo_lang_init(const std::string& code);
// Releases every loaded picture, unless a photo viewer exists.
void photo_clean_memory();
// Frees every picture of the catalogue, whatever still shows one: for the controller's destruction,
// when the catalogue that owns them goes (a viewer left holding one then draws nothing).
void photo_catalogue_free();
// The picture of a photo key, or with `is_video` of a video's preview (the folder follows the flag,
// not the key). An unlisted key, or a listed file that does not load, gives the placeholder photo;
// engine::no_asset without a drawing layer.
int photo_get_sprite_from_files(const std::string& name, bool is_video);
// Width over height of a chat photo or of a video's picture: 4:3 while it cannot be read. A picture
// without height counts as square.
double photo_get_aspect_ratio(const std::string& name, bool is_video);
// The video player's name of the clip of a catalogue video key (played from data/video/<key>.mp4):
// the normalised key. "" with an error logged for a key that is not a listed video or whose clip is
// missing, so that no text of a message ever becomes a file name.
std::string photo_video_file(const std::string& key);

}  // namespace tolvane
