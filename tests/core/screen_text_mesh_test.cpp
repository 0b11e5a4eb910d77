/*
 * Checks the two ways text meshes reach a map: parsed from an OBJ file, or loaded from a folder of
 * ready vertex buffers. Parsing gives each group a key, packed vertex bytes and a width; generate
 * mode also fills the folder, from which a later load takes keys from file names and widths from a
 * JSON file. Fixture tests work in a temporary data folder chosen through TOLVANE_DATA_DIR, which
 * must be set before anything is loaded. The last test runs without that fixture, on the shipped
 * meshes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/draw/text_mesh.h"

namespace tolvane {
namespace {

// A data folder of the test's own, through TOLVANE_DATA_DIR.
class TextMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("TOLVANE_DATA_DIR");
        // Kept as a string, because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        old_data_ = old ? old : "";
        dir_ = std::filesystem::temp_directory_path() /
               ("tolvane_mesh_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        setenv("TOLVANE_DATA_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        if (old_data_.empty()) {
            unsetenv("TOLVANE_DATA_DIR");
        } else {
            setenv("TOLVANE_DATA_DIR", old_data_.c_str(), 1);
        }
    }
    void put(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        // Binary mode keeps the bytes as given, which matters for vertex data and for the carriage
        // return in two_texts.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    static float float_at(const text_mesh_entry& entry, int vertex, int component) {
        float value;
        // A vertex takes 16 bytes, so x of vertex 1 starts at byte 16. The bytes are copied
        // because a byte buffer promises no alignment for float.
        std::memcpy(&value, entry.bytes.data() + vertex * text_mesh_vertex_bytes + component * 4, 4);
        return value;
    }
    std::filesystem::path dir_;
    std::string old_data_;
};

// Faces count vertices from 1 through the whole file: 9 9 9 is vertex 1, group one has 2 to 4, two
// has 5 to 7 and neg has 8 to 10. The 99 names no vertex and must add nothing. The carriage return
// after "g two" must not end up in the key.
constexpr const char* two_texts =
    "# made by hand\n"
    "v 9 9 9\n"  // before the first group: numbered, but no text's width
    "g one\n"
    "v 0 0 0\nv 1.5 0 0\nv 0 1 0\n"
    "vn 0 0 1\n"
    "f 2 3 4\n"
    "g two\r\n"
    "v 2 0 0\nv 3.25 0 0\nv 2 1 0\n"
    "f 5 6 7 99\n"
    "g neg\n"
    "v -1 0 0\nv -2 0 0\nv -1 -1 0\n"
    "f 8 9 10\n";

TEST_F(TextMeshTest, ParsesGroupsWithFileWideVertexNumbers) {
    text_mesh_map map;
    obj_parse_text(map, two_texts, 0xFFFFFF);
    ASSERT_EQ(map.size(), 3u);
    // The width is the largest x of the group, counted from 0: 1.5 and 3.25 here, while neg, with
    // only -1 and -2, stays at 0.
    EXPECT_EQ(map["one"].width, 1.5);
    EXPECT_EQ(map["two"].width, 3.25);
    EXPECT_EQ(map["neg"].width, 0);  // never below 0
    ASSERT_EQ(text_mesh_vertex_count(map["two"]), 3);
    EXPECT_EQ(float_at(map["two"], 0, 0), 2);  // the file's fifth vertex
    EXPECT_EQ(float_at(map["two"], 1, 0), 3.25f);
    // Three floats fill bytes 0 to 11 and the colour takes 12 to 15. The last one is 255 although
    // the colour passed in has only three bytes.
    EXPECT_EQ(map["one"].bytes[12], 255);
    EXPECT_EQ(map["one"].bytes[15], 255);

    EXPECT_FALSE(obj_parse(map, "levels.obj", 0xFFFFFF));  // no file: the map stays
    EXPECT_EQ(map.size(), 3u);
}

TEST_F(TextMeshTest, GeneratedFolderLoadsBackAndWidthsDefault) {
    put("levels.obj", two_texts);
    text_mesh_map generated;
    obj_check_and_load(generated, "levels.obj", "vertex_text", TextMeshMode::generate);
    ASSERT_EQ(generated.size(), 3u);
    // Sixteen bytes are exactly one vertex, and the widths file written by generate mode has no
    // entry for this key.
    put("vertex_text/buffer_extra", std::string(16, '\0'));  // no width: 90
    put("vertex_text/notes.txt", "not a mesh");

    text_mesh_map loaded;
    obj_check_and_load(loaded, "levels.obj", "vertex_text");
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded["one"].bytes, generated["one"].bytes);
    EXPECT_EQ(loaded["two"].width, 3.25);
    EXPECT_EQ(loaded["extra"].width, 90);
    // The widths file also begins with "buffer_", so the prefix alone cannot tell it from a mesh.
    // The size of 4 above shows that it was not loaded under another key either.
    EXPECT_EQ(loaded.count("buffer_text_params.json"), 0u);
    EXPECT_EQ(loaded.count("notes.txt"), 0u);
}

TEST_F(TextMeshTest, KeysLoseTheFirstPrefixOnlyAndMissingFolderLoadsNothing) {
    text_mesh_map map;
    obj_check_and_load(map, "levels.obj", "vertex_text");
    EXPECT_TRUE(map.empty());
    put("vertex_text/buffer_a", std::string(32, '\0'));
    // Removing the prefix wherever it occurs would leave "xy"; only the one at the start may go.
    put("vertex_text/buffer_xbuffer_y", std::string(16, '\0'));
    put("vertex_text/buffer_text_params.json", R"({"a": 12.5})");
    obj_check_and_load(map, "levels.obj", "vertex_text");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map["a"].width, 12.5);
    EXPECT_EQ(text_mesh_vertex_count(map["a"]), 2);
    EXPECT_EQ(map.count("xbuffer_y"), 1u);
}

TEST(ShippedTextMeshes, EveryLanguageHasWholeTrianglesAndAWidth) {
    text_mesh_map map;
    obj_check_and_load(map, "levels.obj", "vertex_text");
    for (const char* language : {"en", "ru", "de", "fr"})
        for (int i = 0; i < 3; ++i) {
            const std::string key = std::string(language) + "_" + std::to_string(i);
            ASSERT_EQ(map.count(key), 1u) << key;
            EXPECT_GT(text_mesh_vertex_count(map[key]), 0) << key;
            // Three vertices make a triangle, so a remainder would mean a buffer that was cut
            // short.
            EXPECT_EQ(text_mesh_vertex_count(map[key]) % 3, 0) << key;
            EXPECT_GT(map[key].width, 1) << key;
            // A width equal to the default would look just like a key without an entry in the
            // widths file, so it counts as a failure.
            EXPECT_NE(map[key].width, text_mesh_default_width) << key;
        }
}

}  // namespace
}  // namespace tolvane
