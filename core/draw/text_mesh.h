// Text meshes: the large lines of text that scroll behind the level lists, as flat triangle meshes.
//
// The game loads prebuilt vertex files from the data folder "vertex_text": one file "buffer_" + key per
// text, holding its triangles' vertices as they are drawn (x, y, z as little-endian 32-bit floats, then
// red, green, blue and alpha bytes, three vertices a triangle), and "buffer_text_params.json", mapping
// each key to the text's width (its largest x, in mesh units; 90 when missing). Only files named
// "buffer_*" are meshes, so nothing else kept in the folder is taken for one.
//
// The generator mode builds those files from a mesh text file in the Wavefront OBJ format: "g" starts a
// text named by its key, "v" gives a vertex (numbered from 1 across the whole file), "f" a triangle of
// three vertex numbers; every other line is ignored. The game itself never runs it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/graphics.h"

namespace tolvane {

struct text_mesh_entry {
    // The vertex buffer in the drawing layer; engine::no_asset without one (headless runs).
    engine::VertexBufferId buffer = engine::no_asset;
    double width = 0;
    // The raw vertices, as in the file.
    std::vector<std::uint8_t> bytes;
};

using text_mesh_map = std::map<std::string, text_mesh_entry>;

inline text_mesh_map map_of_buffers_text_from_obj;

inline constexpr double text_mesh_default_width = 90;
inline constexpr int text_mesh_vertex_bytes = 16;

enum class TextMeshMode { load, generate };

// Load mode (the game's): fills the map from the folder of the data folder, replacing entries of the
// same key; a missing or empty folder leaves it as it was. Generate mode: reads the mesh file of the data
// folder and writes the folder's files there (developers only).
void obj_check_and_load(text_mesh_map& map, std::string_view mesh_file, std::string_view folder,
                        TextMeshMode mode = TextMeshMode::load);

// Reads a mesh text file of the data folder into the map, one entry per group, every vertex in `colour`
// at full opacity. False, leaving the map as it was, when the file cannot be read.
bool obj_parse(text_mesh_map& map, std::string_view mesh_file, engine::Colour colour);
// The same from the file's text.
void obj_parse_text(text_mesh_map& map, std::string_view text, engine::Colour colour);

// The number of vertices in an entry.
int text_mesh_vertex_count(const text_mesh_entry& entry);

}  // namespace tolvane
