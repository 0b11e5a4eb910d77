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
// Width over height of a chat photo or of a video's picture; 4:3 for every picture until the photos
// are loaded from files.
double photo_get_aspect_ratio(const std::string& name, bool is_video);

}  // namespace tolvane
