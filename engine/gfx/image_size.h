// The pixel size of a PNG or JPEG file read from its header alone, without decoding its pixels: for
// a layout that needs a picture's shape long before (or without) drawing it.
#pragma once

#include <optional>
#include <string>

namespace tolvane::engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The width and height the file decodes to (image_load's, sprite_add's), or none when the file is
// missing, of another format, or its header is damaged.
std::optional<ImageSize> image_size_read(const std::string& path);

}  // namespace tolvane::engine
