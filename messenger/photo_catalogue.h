// The catalogue of chat photos and video previews: which picture a key of the plot shows.
#pragma once

#include <string>

namespace tolvane {

// Set-up calls of the dialogue controller's creation.
void photo_init();
void photo_lang_init(const std::string& code);
void photo_clean_memory();
// The picture of a photo key or of a video's preview: the placeholder photo, the catalogue's first
// rule; engine::no_asset without a drawing layer or placeholder.
int photo_get_sprite_from_files(const std::string& name, bool is_video);
// Width over height of a chat photo or of a video's picture: the placeholder's, 4:3 while it cannot
// be read. A picture without height counts as square.
double photo_get_aspect_ratio(const std::string& name, bool is_video);

}  // namespace tolvane
