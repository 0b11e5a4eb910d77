// The photo catalogue on a small data folder of its own, with a real drawing layer: the entries and
// their files, the key's normalising, the lazy load and the release, the failed load, the localised
// screenshots and the clips a video key may name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"
#include "messenger/messenger.h"
#include "narrative/story_engine_harness.h"
#include "support/gl_test.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

const fs::path source_data = TOLVANE_SOURCE_DATA_DIR;
// 640 × 480 and 360 × 640 pictures of the shipped data, copied under the names the tests need.
const fs::path landscape = source_data / "photo" / "placeholder.jpg";
const fs::path portrait = source_data / "video_preview" / "killer_follow.jpg";

class PhotoCatalogueTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        data = fs::path(save_dir) / "data";
        fs::create_directories(data);
        fs::create_directory_symlink(fs::path(TOLVANE_TEST_FIXTURES_DIR) / "story_engine" / "plot",
                                     data / "plot");
        fs::create_directory_symlink(fs::path(TOLVANE_TEST_FIXTURES_DIR) / "story_engine" / "sounds",
                                     data / "sounds");
        fs::create_directory_symlink(source_data / "sprites", data / "sprites");
        fs::create_directory_symlink(source_data / "fonts", data / "fonts");
        put_file("photo/photo_coin.jpg", landscape);
        put_file("photo/photo_crime_scene_victim_2_1.jpg", portrait);
        put_file("photo/photo_mobile_screenshot_oscar_sussan_en.jpg", landscape);
        put_file("photo/photo_mobile_screenshot_oscar_sussan_fr.jpg", portrait);
        put_file("video_preview/killer_follow.jpg", portrait);
        put_text("photo/photo_forest.jpg", "not a picture");
        put_text("video/killer_follow.mp4", "");
        put_text("video/video_surv_1.mp4", "");
        setenv("TOLVANE_DATA_DIR", data.c_str(), 1);
        engine::gfx_errors_clear();
        std::string error;
        window = engine::Window::open({"photo catalogue", 64, 64, false, false}, &error);
        if (!window)
            TOLVANE_GL_CONTEXT_MISSING(error);
        gfx = std::make_unique<engine::Graphics>(window.get());
        start();
        ASSERT_NE(dc, nullptr);
        placeholder = gfx->sprite_find("s_photo_placeholder");
        ASSERT_NE(placeholder, engine::no_asset);
    }
    void TearDown() override {
        stop();
        gfx.reset();
        window.reset();
        StoryEngineTest::TearDown();
    }
    void put_file(const std::string& relative, const fs::path& from) {
        fs::create_directories((data / relative).parent_path());
        fs::copy_file(from, data / relative, fs::copy_options::overwrite_existing);
    }
    void put_text(const std::string& relative, const std::string& text) {
        fs::create_directories((data / relative).parent_path());
        std::ofstream(data / relative, std::ios::binary) << text;
    }
    int lookup(const std::string& key, bool is_video = false) {
        return photo_get_sprite_from_files(key, is_video);
    }
    std::pair<int, int> size_of(int sprite) {
        return {gfx->sprite_get_width(sprite), gfx->sprite_get_height(sprite)};
    }

    fs::path data;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> gfx;
    int placeholder = engine::no_asset;
};

TEST_F(PhotoCatalogueTest, HoldsTheFixedAndTheLocalisedKeysWithTheirFiles) {
    const photo_map& map = dc->map_of_photo;
    EXPECT_EQ(map.size(), 79u);
    struct row {
        const char* key;
        const char* file;
        bool is_video;
    };
    const row rows[] = {
        {"photo_boat", "photo_boat.jpg", false},
        {"photo_crime_scene_victim_2__1", "photo_crime_scene_victim_2_1.jpg", false},
        {"photo_crime_scene_victim_2__2", "photo_crime_scene_victim_2_2.jpg", false},
        {"video_jeremy_nightmere_1", "video_Jeremy_nightmere_1.jpg", true},
        {"video_jeremy_nightmere_2_mix_video", "video_Jeremy_nightmere_2_mix_video.jpg", true},
        {"video_fish", "video_fish.jpg", true},
        {"killer_follow", "killer_follow.jpg", true},
        {"killer_tv", "killer_tv.jpg", true},
        {"regina_photo2", "regina_photo2.jpg", false},
        // The language in force has no own file in this folder: the English one.
        {"photo_mobile_screenshot_oscar_sussan", "photo_mobile_screenshot_oscar_sussan_en.jpg", false},
        {"screen_suzan_death", "screen_suzan_death_en.jpg", false},
    };
    for (const row& r : rows) {
        const auto it = map.find(std::string_view(r.key));
        ASSERT_NE(it, map.end()) << r.key;
        EXPECT_EQ(it->second.file, r.file) << r.key;
        EXPECT_EQ(it->second.is_video, r.is_video) << r.key;
        EXPECT_EQ(it->second.picture, engine::noone) << r.key;
    }
    for (const auto& [key, entry] : map)
        EXPECT_EQ(key, photo_key_normalise(key)) << "a key the lookup cannot reach";
}

TEST_F(PhotoCatalogueTest, AKeyIsFoundInMixedCaseAndWithALineBreak) {
    const int picture = lookup("photo_coin");
    ASSERT_NE(picture, placeholder);
    EXPECT_EQ(size_of(picture), std::make_pair(640, 480));
    for (const char* key : {"Photo_Coin", "photo_coin\n", "PHOTO_\nCOIN"})
        EXPECT_EQ(lookup(key), picture) << key;
    EXPECT_EQ(photo_key_normalise("a\nB\nc"), "ab\nc");  // only the first line break goes
    EXPECT_EQ(lookup("photo_of_nobody"), placeholder);
    EXPECT_EQ(dc->map_of_photo.count("photo_of_nobody"), 0u);
}

TEST_F(PhotoCatalogueTest, AnExceptionLoadsItsOwnFileAndTheFolderFollowsTheFlag) {
    EXPECT_EQ(size_of(lookup("photo_crime_scene_victim_2__1")), std::make_pair(360, 640));
    // The killer's clip, asked for as the video it is, comes from the previews.
    EXPECT_EQ(size_of(lookup("killer_follow", true)), std::make_pair(360, 640));
    // A photo asked for as a video is looked for among the previews, where it is not.
    EXPECT_EQ(lookup("photo_coin", true), placeholder);
}

TEST_F(PhotoCatalogueTest, TwoLookupsLoadOnceAndAReleaseFreesUntilTheNextLookup) {
    const std::size_t before = gfx->sprite_texture_bytes();
    const int first = lookup("photo_coin");
    const std::size_t loaded = gfx->sprite_texture_bytes();
    EXPECT_GT(loaded, before);
    EXPECT_EQ(lookup("photo_coin"), first);
    EXPECT_EQ(gfx->sprite_texture_bytes(), loaded);

    photo_clean_memory();
    EXPECT_FALSE(gfx->sprite_exists(first));
    EXPECT_EQ(dc->map_of_photo.find(std::string_view("photo_coin"))->second.picture, engine::noone);
    EXPECT_EQ(gfx->sprite_texture_bytes(), before);
    const int again = lookup("photo_coin");
    EXPECT_TRUE(gfx->sprite_exists(again));
    EXPECT_EQ(size_of(again), std::make_pair(640, 480));
}

TEST_F(PhotoCatalogueTest, NothingIsReleasedWhileAViewerExistsButAllGoesWithTheController) {
    const int picture = lookup("photo_coin");
    auto* viewer = rt->create<o_ui_photo_controller>(0, 0, -7);
    photo_clean_memory();
    EXPECT_TRUE(gfx->sprite_exists(picture));
    EXPECT_EQ(lookup("photo_coin"), picture);
    rt->destroy(viewer);
    photo_clean_memory();
    EXPECT_FALSE(gfx->sprite_exists(picture));

    const int shown = lookup("photo_coin");
    rt->create<o_ui_photo_controller>(0, 0, -7);
    rt->destroy(dc);
    EXPECT_FALSE(gfx->sprite_exists(shown));
}

// A message's layout asks for a photo's shape when it arrives: read from the file, nothing loaded,
// and the same shape the loaded picture has; a file that is no picture still answers the placeholder's.
TEST_F(PhotoCatalogueTest, AShapeAskedBeforeTheFirstLookupIsTheLoadedPicturesWithoutLoadingIt) {
    const struct {
        const char* key;
        bool is_video;
    } cases[] = {{"photo_coin", false},
                 {"photo_crime_scene_victim_2__1", false},
                 {"killer_follow", true},
                 {"photo_forest", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const double shape = photo_get_aspect_ratio(c.key, c.is_video);
        const bool readable = std::string(c.key) != "photo_forest";
        EXPECT_EQ(dc->map_of_photo.at(c.key).picture == engine::noone, readable)
            << "not loaded for its shape";
        const auto [width, height] = size_of(lookup(c.key, c.is_video));
        EXPECT_DOUBLE_EQ(shape, static_cast<double>(width) / height);
        EXPECT_DOUBLE_EQ(photo_get_aspect_ratio(c.key, c.is_video), shape) << "and once loaded";
    }
}

TEST_F(PhotoCatalogueTest, AFileThatDoesNotLoadGivesThePlaceholderAndIsTriedAgainAfterARelease) {
    errors->clear();
    EXPECT_EQ(lookup("photo_forest"), placeholder);
    EXPECT_TRUE(has_error_with("photo_forest"));
    errors->clear();
    // Mended on disk, the file is not read again on every painted frame...
    put_file("photo/photo_forest.jpg", portrait);
    EXPECT_EQ(lookup("photo_forest"), placeholder);
    EXPECT_FALSE(has_error_with("photo_forest"));
    // ...but after the next release.
    photo_clean_memory();
    const int picture = lookup("photo_forest");
    EXPECT_NE(picture, placeholder);
    EXPECT_EQ(size_of(picture), std::make_pair(360, 640));
}

TEST_F(PhotoCatalogueTest, ALanguageSwitchPointsTheScreenshotsAtItsFilesAndDropsTheOldPicture) {
    const std::string key = "photo_mobile_screenshot_oscar_sussan";
    photo_lang_init("de");  // no German file here
    const int english = lookup(key);
    EXPECT_EQ(size_of(english), std::make_pair(640, 480));

    photo_lang_init("fr");
    EXPECT_EQ(dc->map_of_photo.find(std::string_view(key))->second.file, key + "_fr.jpg");
    const int french = lookup(key);
    EXPECT_EQ(size_of(french), std::make_pair(360, 640));
    // The English picture waits for the release: a viewer may still show it.
    EXPECT_TRUE(gfx->sprite_exists(english));
    photo_clean_memory();
    EXPECT_FALSE(gfx->sprite_exists(english));
    EXPECT_FALSE(gfx->sprite_exists(french));
}

TEST_F(PhotoCatalogueTest, OnlyACatalogueVideoWithItsClipNamesAClip) {
    struct row {
        const char* key;
        const char* clip;
    };
    const row rows[] = {
        {"video_surv_1", "video_surv_1"},
        {"Video_Surv_1\n", "video_surv_1"},
        {"killer_follow", "killer_follow"},
        {"video_corridor", ""},  // listed, but its clip is not shipped
        {"photo_coin", ""},      // a photo, not a video
        {"video_intro", ""},     // a clip of the game's screens, not of a chat
        {"../video/video_surv_1", ""},
        {"", ""},
    };
    for (const row& r : rows)
        EXPECT_EQ(photo_video_file(r.key), r.clip) << r.key;
}

}  // namespace
}  // namespace tolvane::testing
