// The photo catalogue's lookups: the first one of a photo (JPEG decode and texture upload) beside
// SDL_image loading the same file into a texture by hand, a cached lookup by a plain and by a
// mixed-case key, and the sprite texture memory before the story's photos load, with them loaded
// and after a release (counters). Run with SDL_VIDEODRIVER=offscreen; GPU work is waited for inside
// the timed part, since the upload is what is measured.
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/phone_scene.h"
#include "engine/data/files.h"
#include "engine/gfx/gl.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"

namespace tolvane {
namespace {

using Scene = bench::PhoneScene;

// The 640 × 480 photo of the story the lookups load.
const std::string photo_key = "photo_forest";

// The scene with the dialogue controller, whose creation builds the catalogue.
Scene* scene() {
    static Scene* s = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "tolvane_bench_XXXXXX").string();
        if (mkdtemp(dir.data()))
            setenv("TOLVANE_SAVE_DIR", dir.c_str(), 1);
        Scene* sc = bench::phone_scene();
        if (sc->graphics)
            sc->rt->create<o_dialogue_controller>(0, 0, 0);
        return sc;
    }();
    return s;
}

void BM_PhotoFirstLookup(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        photo_clean_memory();
        glFinish();
        state.ResumeTiming();
        benchmark::DoNotOptimize(photo_get_sprite_from_files(photo_key, false));
        glFinish();
    }
    photo_clean_memory();
}
BENCHMARK(BM_PhotoFirstLookup)->Unit(benchmark::kMillisecond);

// The floor: SDL_image's decode, one conversion to RGBA and one upload, by hand.
void BM_SdlImageJpegToTexture(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string path = (engine::files_data_dir() / "photo" / (photo_key + ".jpg")).string();
    for (auto _ : state) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (!rgba) {
            state.SkipWithError("the photo does not load");
            SDL_FreeSurface(loaded);
            break;
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba->pixels);
        glFinish();
        state.PauseTiming();
        glDeleteTextures(1, &texture);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SdlImageJpegToTexture)->Unit(benchmark::kMillisecond);

// A picture already loaded; arg 1 asks by a key that needs normalising first.
void BM_PhotoCachedLookup(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string key = state.range(0) ? "Photo_Forest\n" : photo_key;
    photo_get_sprite_from_files(key, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(photo_get_sprite_from_files(key, false));
    photo_clean_memory();
}
BENCHMARK(BM_PhotoCachedLookup)->Arg(0)->Arg(1);

// Every photo and preview shipped loaded, then released: the bytes must come back.
void BM_PhotoLoadAndRelease(benchmark::State& state) {
    Scene& s = *scene();
    o_dialogue_controller* dc = dialogue_controller();
    if (!s.graphics || !dc) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<std::pair<std::string, bool>> shipped;
    for (const auto& [key, entry] : dc->map_of_photo) {
        const std::string_view folder = entry.is_video ? photo_video_preview_folder : photo_folder;
        if (engine::files_exists(engine::FileArea::data, std::string(folder) + entry.file))
            shipped.emplace_back(key, entry.is_video);
    }
    photo_clean_memory();
    const double before = static_cast<double>(s.graphics->sprite_texture_bytes());
    double loaded = before;
    for (auto _ : state) {
        for (const auto& [key, is_video] : shipped)
            benchmark::DoNotOptimize(photo_get_sprite_from_files(key, is_video));
        glFinish();
        state.PauseTiming();
        loaded = static_cast<double>(s.graphics->sprite_texture_bytes());
        state.ResumeTiming();
        photo_clean_memory();
        glFinish();
    }
    state.counters["pictures"] = static_cast<double>(shipped.size());
    state.counters["bytes_before"] = before;
    state.counters["bytes_loaded"] = loaded;
    state.counters["bytes_after_release"] = static_cast<double>(s.graphics->sprite_texture_bytes());
}
BENCHMARK(BM_PhotoLoadAndRelease)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
