#include "messenger/photo_catalogue.h"

#include "engine/gfx/graphics.h"
#include "messenger/feed_layout.h"

namespace tolvane {

void photo_init() {
    photo_lang_init("en");
}
void photo_lang_init(const std::string&) {}
void photo_clean_memory() {}

int photo_get_sprite_from_files(const std::string&, bool) {
    return chat_sprite_find("s_photo_placeholder");
}

double photo_get_aspect_ratio(const std::string& name, bool is_video) {
    engine::Graphics* gfx = engine::Graphics::find();
    const int sprite = photo_get_sprite_from_files(name, is_video);
    if (!gfx || sprite == engine::no_asset)
        return 4.0 / 3.0;
    const int height = gfx->sprite_get_height(sprite);
    return height > 0 ? static_cast<double>(gfx->sprite_get_width(sprite)) / height : 1;
}

}  // namespace tolvane
