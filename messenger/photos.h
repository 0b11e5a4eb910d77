// Chat photos and the photo and video viewer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "messenger/messenger_globals.h"
#include "narrative/chat_message.h"

namespace tolvane {

class o_ui_photo_controller : public engine::Instance {
  public:
    bool is_showed = false;
    bool is_video = false;
};

// Whether the photo viewer shows.
bool is_ui_photo_showed();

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
