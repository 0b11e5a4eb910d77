/*
 * Answers photo lookups with one placeholder sprite whatever the key, takes the aspect ratio from
 * that sprite's measures and tells whether a viewer shows.
 */
#include "messenger/photos.h"

#include <cmath>

#include "core/clock/time_controller.h"
#include "core/event_bus/pub_sub.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"
#include "messenger/feed_layout.h"
#include "messenger/messenger.h"
#include "messenger/messenger_internal.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "shell/shell.h"

namespace tolvane {

using namespace messenger_detail;

void photo_init() {
    photo_lang_init("en");
}
void photo_lang_init(const std::string&) {}
void photo_clean_memory() {}

int photo_get_sprite_from_files(const std::string&, bool) {
    return chat_sprite_find("s_photo_placeholder");
}

// Width over height, so 400 by 300 gives about 1.33. Without graphics or a sprite the answer is
// 4:3, and a sprite without height gives 1 instead of a division by zero.
double photo_get_aspect_ratio(const std::string& name, bool is_video) {
    engine::Graphics* gfx = engine::Graphics::find();
    const int sprite = photo_get_sprite_from_files(name, is_video);
    if (!gfx || sprite == engine::no_asset)
        return 4.0 / 3.0;
    const int height = gfx->sprite_get_height(sprite);
    return height > 0 ? static_cast<double>(gfx->sprite_get_width(sprite)) / height : 1;
}

// Looks at the viewer alone, not at sheets; a picture still flying back counts as shown.
bool is_ui_photo_showed() {
    const o_ui_photo_controller* photo = engine::runtime().first<o_ui_photo_controller>();
    return photo && photo->is_showed;
}

}  // namespace tolvane
