/*
 * Keeps sprites as slots in sprites_, where a SpriteId is simply the slot's index. Sprites from
 * the data folder are indexed without decoding an image; sprite_ready loads the texture on first
 * use, and the size getters, UVs and drawing calls go through it. Runtime sprites, made from a
 * path or a surface, get their texture at once and have no stored path to load from again. That is
 * why deleting or flushing treats the two kinds differently. Drawing turns a frame rectangle into
 * UVs and queues a quad, so code that creates or drops textures flushes the queue first.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {
namespace {

namespace fs = std::filesystem;

// Maps an endlessly growing or negative frame number onto 0..count-1. Rounding down before the
// modulo keeps negative frames in step: with 4 frames, 5.7 gives 5 and then 1, while -0.5 gives -1
// and then 3.
int wrap_frame(double frame, int count) {
    if (count <= 0)
        return 0;
    // Goes through long long so that a frame number beyond the int range still wraps.
    const auto f = static_cast<long long>(std::floor(frame));
    const long long m = f % count;
    // The C++ remainder takes the sign of the dividend, so a negative result needs count added to
    // become a valid index.
    return static_cast<int>(m < 0 ? m + count : m);
}

// Bounds the frame count taken from a JSON file, since that many entries are allocated before the
// image width is known.
constexpr int max_frames = 4096;

// Equal frames side by side across the image; never more frames than the image has columns.
std::vector<std::array<int, 4>> strip_frames(int image_width, int image_height, int count) {
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires. Asking for 10
    // frames of a 4-pixel-wide image gives 4 frames of one column each.
    count = std::clamp(count, 1, std::max(image_width, 1));
    // Integer division leaves spare columns at the right edge unused: 100 pixels cut into 3 gives
    // frames 33 wide at x = 0, 33 and 66, and column 99 belongs to none.
    const int w = std::max(image_width / count, 1);
    std::vector<std::array<int, 4>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back({i * w, 0, w, image_height});
    return frames;
}

// A missing key and a value that is not a string both give the fallback, so a wrongly typed entry
// does not throw.
std::string json_string(const nlohmann::json& j, const char* key, const std::string& fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

// data/sprites holds, per sprite, an image and optionally <name>.json (see data/sprites/README.md).
void Graphics::load_sprite_index() {
    // Runs once. The flag is set before the folder is checked, so a missing folder is reported a
    // single time and not on each lookup.
    if (sprite_index_loaded_)
        return;
    sprite_index_loaded_ = true;
    const fs::path dir = fs::path(gfx_data_dir()) / "sprites";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        gfx_error("sprite folder " + dir.string() + " not found: no data sprites");
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory iteration has no defined order. Sorting makes the order in which sprites get their
    // ids depend on the file names alone.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        const std::string name = file.stem().string();
        if (ext == ".json") {
            // The last argument turns parse exceptions off: malformed text yields a discarded
            // value, which fails the is_object test below and is reported like any other
            // non-object.
            nlohmann::json j = nlohmann::json::parse(std::ifstream(file), nullptr, false);
            if (!j.is_object()) {
                gfx_error("sprite \"" + name + "\": " + file.string() + " is not a JSON object");
                continue;
            }
            auto s = std::make_unique<SpriteAsset>();
            s->name = name;
            // The image name is resolved against the sprite folder; without an "image" entry it is
            // the JSON file's own stem with .png.
            s->image_path = (dir / json_string(j, "image", name + ".png")).string();
            s->group = json_string(j, "group", "Default");
            // An origin is taken only as a pair of numbers; anything else leaves the SpriteAsset
            // defaults in place.
            if (j.contains("origin") && j["origin"].is_array() && j["origin"].size() == 2 &&
                j["origin"][0].is_number() && j["origin"][1].is_number()) {
                s->xorigin = j["origin"][0].get<double>();
                s->yorigin = j["origin"][1].get<double>();
            }
            // Explicit rectangles win over "frames". A malformed entry is logged and left out, so
            // the entries after it move down one index.
            if (j.contains("frame_list") && j["frame_list"].is_array()) {
                for (const auto& f : j["frame_list"])
                    if (f.is_array() && f.size() == 4 &&
                        std::all_of(f.begin(), f.end(), [](const auto& v) { return v.is_number_integer(); }))
                        s->frames.push_back(
                            {f[0].get<int>(), f[1].get<int>(), f[2].get<int>(), f[3].get<int>()});
                    else
                        gfx_error("sprite \"" + name + "\": a frame_list entry is not [x, y, width, height]");
            } else {
                // A strip: frames are cut when the image is loaded; remember the count in a stub.
                const auto it = j.find("frames");
                const int count = it != j.end() && it->is_number_integer() ? it->get<int>() : 1;
                // Width 0 marks a frame as not yet cut, and sprite_ready looks for that mark. With
                // "frames": 4 this stores four empty rectangles; once a 128x32 image loads they
                // become four frames 32 wide.
                s->frames.assign(static_cast<std::size_t>(std::clamp(count, 1, max_frames)), {0, 0, 0, 0});
            }
            // The id is the index the sprite is about to get, so it has to be taken before
            // push_back.
            sprite_names_[name] = static_cast<SpriteId>(sprites_.size());
            sprites_.push_back(std::move(s));
        }
    }
    // An image without a JSON file is a one-frame sprite with its origin at the top-left.
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        const std::string name = file.stem().string();
        // Names already indexed are skipped, which lets the JSON version win. It also settles
        // images that share a stem: hero.jpg sorts before hero.png, so the .jpg gets the name.
        if ((ext == ".png" || ext == ".jpg" || ext == ".jpeg") && !sprite_names_.contains(name)) {
            // A JSON file may point at an image with a different stem. Such an image is already a
            // sprite under the JSON name and must not appear a second time under its own.
            bool used_by_json = false;
            for (const auto& s : sprites_)
                if (s && s->image_path == file.string())
                    used_by_json = true;
            if (used_by_json)
                continue;
            auto s = std::make_unique<SpriteAsset>();
            s->name = name;
            s->image_path = file.string();
            s->group = "Default";
            s->frames.assign(1, {0, 0, 0, 0});
            sprite_names_[name] = static_cast<SpriteId>(sprites_.size());
            sprites_.push_back(std::move(s));
        }
    }
}

// Builds the index on the first lookup. Only indexed sprites are found here; those made at run
// time are never entered in sprite_names_ and are reachable through their id alone.
SpriteId Graphics::sprite_find(std::string_view name) {
    load_sprite_index();
    if (auto it = sprite_names_.find(std::string(name)); it != sprite_names_.end())
        return it->second;
    gfx_error("sprite \"" + std::string(name) + "\" not found in " + gfx_data_dir() + "/sprites");
    return no_asset;
}

// Loads the sprite's texture if it has none yet. Null for a bad handle or an image that will not load.
Graphics::SpriteAsset* Graphics::sprite_ready(SpriteId sprite, double frame, int* frame_index) {
    if (sprite < 0 || static_cast<std::size_t>(sprite) >= sprites_.size() || !sprites_[sprite])
        return nullptr;
    SpriteAsset& s = *sprites_[sprite];
    // A failed load is remembered, so a broken image costs one attempt and one log line instead of
    // one per draw call.
    if (!s.texture && !s.load_failed) {
        std::string error;
        Image image = image_load(s.image_path, &error);
        if (image.rgba.empty()) {
            s.load_failed = true;
            gfx_error("sprite \"" + s.name + "\": image " + s.image_path + " does not load: " + error);
            return nullptr;
        }
        // Quads already queued are sent before the new texture is made and filled.
        flush();
        s.texture = gl::make_texture();
        // Stored per sprite because mipmaps_ is read at upload time; later texture references and
        // the byte count must describe this texture, not the current setting.
        s.mipmapped = mipmaps_;
        texture_upload(s.texture.get(), image.width, image.height, image.rgba.data(), s.mipmapped);
        s.texture_width = image.width;
        s.texture_height = image.height;
        // Cuts the strip only while the first frame still has the width 0 mark. After a texture is
        // dropped and loaded again the rectangles are already real, so they are kept.
        if (!s.frames.empty() && s.frames[0][2] == 0)
            s.frames = strip_frames(image.width, image.height, static_cast<int>(s.frames.size()));
        // The sprite's size is that of its first frame, even if a frame_list holds frames of
        // different sizes.
        s.width = s.frames.empty() ? image.width : s.frames[0][2];
        s.height = s.frames.empty() ? image.height : s.frames[0][3];
    }
    // Covers earlier failures as well as a frame_list that gave no usable frame. Past this point
    // callers may index frames with the wrapped frame number.
    if (s.load_failed || s.frames.empty())
        return nullptr;
    if (frame_index != nullptr)
        *frame_index = wrap_frame(frame, static_cast<int>(s.frames.size()));
    return &s;
}

bool Graphics::sprite_exists(SpriteId sprite) const {
    return sprite >= 0 && static_cast<std::size_t>(sprite) < sprites_.size() && sprites_[sprite] != nullptr;
}

// Answers from the slot without loading the image, which is why it can be const, unlike the size
// getters.
int Graphics::sprite_get_number(SpriteId sprite) const {
    return sprite_exists(sprite) ? static_cast<int>(sprites_[sprite]->frames.size()) : 0;
}

// May load the image, because the size is unknown until then; 0 stands for a bad id or a failed
// load.
int Graphics::sprite_get_width(SpriteId sprite) {
    const SpriteAsset* s = sprite_ready(sprite, 0, nullptr);
    return s != nullptr ? s->width : 0;
}

int Graphics::sprite_get_height(SpriteId sprite) {
    const SpriteAsset* s = sprite_ready(sprite, 0, nullptr);
    return s != nullptr ? s->height : 0;
}

double Graphics::sprite_get_xoffset(SpriteId sprite) const {
    return sprite_exists(sprite) ? sprites_[sprite]->xorigin : 0;
}

double Graphics::sprite_get_yoffset(SpriteId sprite) const {
    return sprite_exists(sprite) ? sprites_[sprite]->yorigin : 0;
}

std::string Graphics::sprite_get_name(SpriteId sprite) const {
    return sprite_exists(sprite) ? sprites_[sprite]->name : std::string();
}

// Returns the frame's edges as fractions of the whole texture, in the order left, top, right,
// bottom. Frame {32, 0, 32, 32} of a 128x32 texture gives {0.25, 0, 0.5, 1}. All zeros means the
// sprite could not be made ready.
FrameUvs Graphics::sprite_get_uvs(SpriteId sprite, double frame) {
    int index = 0;
    const SpriteAsset* s = sprite_ready(sprite, frame, &index);
    if (s == nullptr)
        return {0, 0, 0, 0};
    const auto& f = s->frames[static_cast<std::size_t>(index)];
    const float tw = static_cast<float>(s->texture_width), th = static_cast<float>(s->texture_height);
    return {f[0] / tw, f[1] / th, (f[0] + f[2]) / tw, (f[1] + f[3]) / th};
}

// The reference covers the whole image, not one frame, so it is to be combined with
// sprite_get_uvs. It holds the texture's name without owning it and goes stale once the sprite is
// deleted or its group flushed.
TextureRef Graphics::sprite_get_texture(SpriteId sprite, double frame) {
    const SpriteAsset* s = sprite_ready(sprite, frame, nullptr);
    if (s == nullptr)
        return {};
    return {s->texture.get(), s->texture_width, s->texture_height, s->mipmapped};
}

// Loads at once and returns no_asset on failure without taking a slot. Each call makes a new
// sprite, even for a path that was added before.
SpriteId Graphics::sprite_add(const std::string& path, int frames, double xorigin, double yorigin) {
    std::string full = path;
    std::error_code ec;
    // The path is tried as given first; only a relative path that does not exist there is looked
    // up under the data folder.
    if (!fs::exists(full, ec) && fs::path(path).is_relative())
        full = (fs::path(gfx_data_dir()) / path).string();
    std::string error;
    Image image = image_load(full, &error);
    if (image.rgba.empty()) {
        gfx_error("sprite_add: image " + path + " does not load: " + error);
        return no_asset;
    }
    flush();
    auto s = std::make_unique<SpriteAsset>();
    s->name = path;
    // Marks the sprite as one that cannot be loaded again: sprite_delete then drops the whole
    // slot, and the group functions pass it over.
    s->runtime = true;
    s->xorigin = xorigin, s->yorigin = yorigin;
    s->texture = gl::make_texture();
    s->mipmapped = mipmaps_;
    texture_upload(s->texture.get(), image.width, image.height, image.rgba.data(), s->mipmapped);
    s->texture_width = image.width, s->texture_height = image.height;
    // The image size is known here, so the real rectangles are made directly. strip_frames returns
    // at least one, which makes frames[0] below valid.
    s->frames = strip_frames(image.width, image.height, frames);
    s->width = s->frames[0][2], s->height = s->frames[0][3];
    sprites_.push_back(std::move(s));
    return static_cast<SpriteId>(sprites_.size() - 1);
}

// Copies a region of the surface into a texture of its own, so the sprite stays valid after the
// surface is freed or lost.
SpriteId Graphics::sprite_create_from_surface(SurfaceId surface, int x, int y, int width, int height,
                                              double xorigin, double yorigin) {
    const SurfaceAsset* src = surface_slot(surface);
    if (src == nullptr) {
        gfx_error("sprite_create_from_surface: surface " + std::to_string(surface) + " does not exist");
        return no_asset;
    }
    // The corner is clamped before the size because the size limit depends on it. On a surface 100
    // wide, x = 90 with width 50 keeps x and cuts the width to 10.
    x = std::clamp(x, 0, src->width - 1), y = std::clamp(y, 0, src->height - 1);
    width = std::clamp(width, 1, src->width - x), height = std::clamp(height, 1, src->height - y);
    const std::vector<std::uint8_t> pixels = surface_read_pixels(surface, x, y, width, height);
    auto s = std::make_unique<SpriteAsset>();
    s->name = "surface sprite";
    s->runtime = true;
    s->xorigin = xorigin, s->yorigin = yorigin;
    s->texture = gl::make_texture();
    texture_upload(s->texture.get(), width, height, pixels.data(), false);
    s->texture_width = width, s->texture_height = height;
    s->frames = {{0, 0, width, height}};
    s->width = width, s->height = height;
    sprites_.push_back(std::move(s));
    return static_cast<SpriteId>(sprites_.size() - 1);
}

// A runtime sprite loses its slot and its id stops existing. An indexed sprite loses only its
// texture: the id and name stay valid and the next use loads the image again.
void Graphics::sprite_delete(SpriteId sprite) {
    if (!sprite_exists(sprite))
        return;
    flush();
    SpriteAsset& s = *sprites_[sprite];
    // GL may give a deleted texture's name to a new one. Forgetting it here keeps a later texture
    // from being taken for the one last batched.
    if (batch_texture_.name == s.texture.get())
        batch_texture_ = {};
    if (s.runtime)
        sprites_[sprite].reset();
    else
        s.texture.reset();
}

// An estimate at 4 bytes per pixel. A full mipmap chain adds about a third: 256x256 takes 262144
// bytes, or 349525 with mipmaps.
std::size_t Graphics::sprite_texture_bytes() const {
    std::size_t bytes = 0;
    for (const auto& s : sprites_)
        if (s && s->texture) {
            const std::size_t base = static_cast<std::size_t>(s->texture_width) * s->texture_height * 4;
            bytes += s->mipmapped ? base + base / 3 : base;
        }
    return bytes;
}

// Loads at most `most` textures of the group and returns how many still wait, so loading can be
// spread over frames. With 10 waiting and most = 4, successive calls return 6, 2 and 0. A negative
// value means no limit, and 0 only counts.
int Graphics::texture_prefetch(std::string_view group, int most) {
    load_sprite_index();
    int left = 0, loaded = 0;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const SpriteAsset* s = sprites_[i].get();
        if (!s || s->runtime || s->group != group || s->texture || s->load_failed)
            continue;
        if (most < 0 || loaded < most) {
            sprite_ready(static_cast<SpriteId>(i), 0, nullptr);
            // Counts attempts, not successes. A failed image is marked by sprite_ready and so is
            // not counted as waiting on the next call.
            ++loaded;
        } else {
            ++left;
        }
    }
    return left;
}

// Frees the group's textures but keeps ids, names and frame rectangles; each image loads again on
// its next use. Failed loads stay marked and are not retried.
void Graphics::texture_flush(std::string_view group) {
    flush();
    for (auto& s : sprites_)
        if (s && !s->runtime && s->group == group) {
            if (batch_texture_.name == s->texture.get())
                batch_texture_ = {};
            s->texture.reset();
        }
}

// Drawing.

void Graphics::draw_sprite(SpriteId sprite, double frame, double x, double y) {
    draw_sprite_ext(sprite, frame, x, y, 1, 1, 0, c_white, alpha_);
}

// Draws the frame at its own pixel size; the origin, scale and angle are handed to push_quad_rect
// with it. The alpha given here is used as is, while draw_sprite passes the current alpha_.
void Graphics::draw_sprite_ext(SpriteId sprite, double frame, double x, double y, double xscale,
                               double yscale, double angle, Colour colour, double alpha) {
    int index = 0;
    const SpriteAsset* s = sprite_ready(sprite, frame, &index);
    if (s == nullptr)
        return;
    const auto& f = s->frames[static_cast<std::size_t>(index)];
    const float tw = static_cast<float>(s->texture_width), th = static_cast<float>(s->texture_height);
    push_quad_rect({s->texture.get(), s->texture_width, s->texture_height, s->mipmapped}, x, y, f[2], f[3],
                   {f[0] / tw, f[1] / th, (f[0] + f[2]) / tw, (f[1] + f[3]) / th}, s->xorigin, s->yorigin,
                   xscale, yscale, angle, to_rgba8(colour, alpha));
}

void Graphics::draw_sprite_stretched(SpriteId sprite, double frame, double x, double y, double width,
                                     double height) {
    draw_sprite_stretched_ext(sprite, frame, x, y, width, height, c_white, alpha_);
}

// Width and height are the final size in drawing units, not factors. The sprite's origin is passed
// as 0, 0, so x and y name the rectangle's corner.
void Graphics::draw_sprite_stretched_ext(SpriteId sprite, double frame, double x, double y, double width,
                                         double height, Colour colour, double alpha) {
    int index = 0;
    const SpriteAsset* s = sprite_ready(sprite, frame, &index);
    if (s == nullptr)
        return;
    const auto& f = s->frames[static_cast<std::size_t>(index)];
    const float tw = static_cast<float>(s->texture_width), th = static_cast<float>(s->texture_height);
    push_quad_rect({s->texture.get(), s->texture_width, s->texture_height, s->mipmapped}, x, y, width, height,
                   {f[0] / tw, f[1] / th, (f[0] + f[2]) / tw, (f[1] + f[3]) / th}, 0, 0, 1, 1, 0,
                   to_rgba8(colour, alpha));
}

void Graphics::draw_sprite_part(SpriteId sprite, double frame, double left, double top, double width,
                                double height, double x, double y) {
    draw_sprite_part_ext(sprite, frame, left, top, width, height, x, y, 1, 1, c_white, alpha_);
}

// Left and top count from the corner of the frame, not of the image. The sprite's origin plays no
// part in the placement.
void Graphics::draw_sprite_part_ext(SpriteId sprite, double frame, double left, double top, double width,
                                    double height, double x, double y, double xscale, double yscale,
                                    Colour colour, double alpha) {
    int index = 0;
    const SpriteAsset* s = sprite_ready(sprite, frame, &index);
    if (s == nullptr)
        return;
    const auto& f = s->frames[static_cast<std::size_t>(index)];
    // Keep the part inside its frame, so a neighbour frame never bleeds in.
    left = std::clamp(left, 0.0, static_cast<double>(f[2]));
    top = std::clamp(top, 0.0, static_cast<double>(f[3]));
    // Uses the already clamped left, so the part ends at the frame's edge: in a frame 32 wide,
    // left 20 and width 30 leave 12. The quad gets the reduced size too, so the pixels are not
    // stretched.
    width = std::clamp(width, 0.0, f[2] - left);
    height = std::clamp(height, 0.0, f[3] - top);
    // A part that starts at or beyond the right or bottom edge has been clamped to nothing and is
    // not queued.
    if (width <= 0 || height <= 0)
        return;
    const double tw = s->texture_width, th = s->texture_height;
    const FrameUvs uvs{static_cast<float>((f[0] + left) / tw), static_cast<float>((f[1] + top) / th),
                       static_cast<float>((f[0] + left + width) / tw),
                       static_cast<float>((f[1] + top + height) / th)};
    push_quad_rect({s->texture.get(), s->texture_width, s->texture_height, s->mipmapped}, x, y, width, height,
                   uvs, 0, 0, xscale, yscale, 0, to_rgba8(colour, alpha));
}

}  // namespace tolvane::engine
