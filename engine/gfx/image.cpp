// Image files and texture uploads.
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {

void texture_upload(GLuint texture, int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    gl::foreign();
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Sampler objects decide filtering; these only keep the texture complete without one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

Image image_load(const std::string& path, std::string* error) {
    Image image;
    const SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        if (error != nullptr)
            *error = IMG_GetError();
        return image;
    }
    // RGBA32 is R, G, B, A bytes in memory whatever the byte order: what GL_RGBA takes.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        if (error != nullptr)
            *error = SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba.get());
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(
            image.rgba.data() + static_cast<std::size_t>(row) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace tolvane::engine
