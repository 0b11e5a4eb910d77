// A picture's size from its header: the size the file decodes to, for every photo, preview and a
// run of sprite sheets of the shipped data, and none for what is no picture or is cut short.
#include "engine/gfx/image_size.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tolvane::engine {
namespace {

namespace fs = std::filesystem;

TEST(ImageSizeTest, HeaderGivesTheSizeTheFileDecodesTo) {
    const fs::path data = TOLVANE_SOURCE_DATA_DIR;
    int jpegs = 0, pngs = 0;
    for (const char* folder : {"photo", "video_preview", "sprites"}) {
        for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
            const std::string ext = entry.path().extension().string();
            // The comparison is exact, so a file with an upper-case extension is not looked at.
            if (ext != ".jpg" && ext != ".png")
                continue;
            // Sheets past the sixtieth are skipped to bound the decoding. The counter goes on
            // rising, which does not matter to the minimum checked at the end.
            if (ext == ".png" && ++pngs > 60)
                continue;
            jpegs += ext == ".jpg";
            SCOPED_TRACE(entry.path().string());
            SDL_Surface* decoded = IMG_Load(entry.path().c_str());
            ASSERT_NE(decoded, nullptr) << IMG_GetError();
            const auto size = image_size_read(entry.path().string());
            ASSERT_TRUE(size);
            EXPECT_EQ(size->width, decoded->w);
            EXPECT_EQ(size->height, decoded->h);
            SDL_FreeSurface(decoded);
        }
    }
    // These minimums stop the test from passing on folders that hold few pictures or none.
    EXPECT_GT(jpegs, 30);
    EXPECT_GT(pngs, 20);
}

TEST(ImageSizeTest, NoSizeForWhatIsNoPictureOrIsCutShort) {
    const fs::path dir = fs::temp_directory_path() / "tolvane_image_size_test";
    fs::create_directories(dir);
    const fs::path data = TOLVANE_SOURCE_DATA_DIR;
    std::ifstream jpeg_in(data / "photo" / "placeholder.jpg", std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(jpeg_in)), std::istreambuf_iterator<char>());
    ASSERT_GT(jpeg.size(), 1000u);
    // The whole file must give a size, so that the failures below come from the cutting and not
    // from the picture.
    ASSERT_TRUE(image_size_read((data / "photo" / "placeholder.jpg").string()));
    // The explicit lengths keep the zero bytes that would otherwise end the strings. The last case
    // is 8 bytes of signature, 4 of chunk length, 4 of chunk name, then a width of 0 and a height
    // of 16: 24 in all.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not a picture"},
        {"jpeg_cut_in_its_header", jpeg.substr(0, 30)},
        {"jpeg_without_its_start", jpeg.substr(2)},
        {"png_signature_only", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"png_of_no_width", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x10", 24)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is read.
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_FALSE(image_size_read(file.string()));
    }
    EXPECT_FALSE(image_size_read((dir / "nowhere.jpg").string()));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tolvane::engine
