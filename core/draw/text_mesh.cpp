/*
 * Builds coloured triangle meshes from the groups of a Wavefront OBJ text, one map entry per group
 * name, with the mesh's width beside its vertex bytes. One mode parses the OBJ file and writes
 * each mesh and a shared width table to disk; the other reads those files back without parsing any
 * geometry. Both ways create a vertex buffer when there is a drawing layer, and the bytes are
 * filled in even when there is none.
 */
#include "core/draw/text_mesh.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/log.h"
#include "core/strings.h"
#include "engine/data/files.h"

namespace tolvane {

namespace {

constexpr std::string_view widths_file = "buffer_text_params.json";

// Writes the low byte first whatever the machine's own byte order, so 1.0 becomes 00 00 80 3F. The
// copy into an integer gives access to the bits without an invalid pointer cast.
void append_float(std::vector<std::uint8_t>& bytes, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Without a drawing layer, or for a group with no faces, the entry keeps the buffer value it came
// with.
void make_buffer(text_mesh_entry& entry) {
    engine::Graphics* drawing = engine::Graphics::find();
    if (!drawing || entry.bytes.empty())
        return;
    entry.buffer = drawing->vertex_buffer_create(entry.bytes);
}

// Parsing stops at the first character that is no part of a number, so the face word "12/3/4"
// gives the vertex index 12. A word that starts with no number gives 0.
double number_of(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    return end == word.c_str() ? 0 : value;
}

}  // namespace

int text_mesh_vertex_count(const text_mesh_entry& entry) {
    return static_cast<int>(entry.bytes.size() / text_mesh_vertex_bytes);
}

void obj_check_and_load(text_mesh_map& map, std::string_view mesh_file, std::string_view folder,
                        TextMeshMode mode) {
    const std::string base(folder);
    if (mode == TextMeshMode::generate) {
        // Parsed into a map of its own, so that only the groups of this file are written out and a
        // file that cannot be read leaves the caller's map as it was.
        text_mesh_map built;
        if (!obj_parse(built, mesh_file, engine::c_white))
            return;
        nlohmann::json widths = nlohmann::json::object();
        for (auto& [key, entry] : built) {
            // The bytes and the width are taken out before the entry is moved into the caller's
            // map.
            const std::string bytes(entry.bytes.begin(), entry.bytes.end());
            engine::files_write_text(engine::FileArea::data, base + "/buffer_" + key, bytes);
            widths[key] = entry.width;
            map[key] = std::move(entry);
        }
        engine::files_write_text(engine::FileArea::data, base + "/" + std::string(widths_file),
                                 widths.dump());
        return;
    }

    nlohmann::json widths = nlohmann::json::object();
    if (const auto text =
            engine::files_read_text(engine::FileArea::data, base + "/" + std::string(widths_file))) {
        // Parsing without exceptions gives a discarded value on bad input, which is no object; the
        // table is then emptied and the meshes still load, with the default width.
        widths = nlohmann::json::parse(*text, nullptr, false);
        if (!widths.is_object()) {
            log_error("Text mesh widths do not parse", base);
            widths = nlohmann::json::object();
        }
    }
    for (const std::string& name : engine::files_list(engine::FileArea::data, folder, "buffer_*")) {
        // The width table's own name also matches "buffer_*", so it has to be left out here.
        if (name == widths_file)
            continue;
        const auto bytes = engine::files_read_text(engine::FileArea::data, base + "/" + name);
        if (!bytes)
            continue;
        std::string key = name;
        key.erase(key.find("buffer_"), std::string_view("buffer_").size());
        text_mesh_entry entry;
        entry.bytes.assign(bytes->begin(), bytes->end());
        if (entry.bytes.size() % text_mesh_vertex_bytes != 0) {
            log_error("Text mesh with a broken vertex", name);
            // Cuts the data back to whole vertices and keeps the rest of the mesh.
            entry.bytes.resize(entry.bytes.size() - entry.bytes.size() % text_mesh_vertex_bytes);
        }
        const auto width = widths.find(key);
        entry.width =
            width != widths.end() && width->is_number() ? width->get<double>() : text_mesh_default_width;
        make_buffer(entry);
        engine::Graphics* drawing = engine::Graphics::find();
        // The old buffer is deleted before its entry is overwritten, because the entry holds the
        // handle needed to delete it.
        if (auto old = map.find(key); old != map.end() && old->second.buffer != engine::no_asset && drawing)
            drawing->vertex_buffer_delete(old->second.buffer);
        map[key] = std::move(entry);
        log("Buffer loading", name);
    }
}

bool obj_parse(text_mesh_map& map, std::string_view mesh_file, engine::Colour colour) {
    const auto text = engine::files_read_text(engine::FileArea::data, mesh_file);
    if (!text)
        return false;
    obj_parse_text(map, *text, colour);
    return true;
}

// A group stays open from its "g" line to the next one or the end of the text, and is stored only
// then. If a name comes twice, the later group replaces the earlier one.
void obj_parse_text(text_mesh_map& map, std::string_view text, engine::Colour colour) {
    // Shared by all groups and never cleared, because OBJ faces count vertices from 1 over the
    // whole file.
    std::vector<std::array<float, 3>> vertices;
    std::string key;
    text_mesh_entry open;
    bool is_open = false;
    const engine::Rgba8 rgba = engine::to_rgba8(colour, 1);

    auto finish = [&] {
        if (!is_open)
            return;
        make_buffer(open);
        map[key] = std::move(open);
        log("New Vertex Text", key);
        open = text_mesh_entry{};
        is_open = false;
    };

    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // Lines are split at LF, so in a CR LF file the CR would otherwise stay on the line's end.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::optional<std::vector<std::string>> split = string_split_qt(line);
        if (!split || split->empty())
            continue;
        const std::vector<std::string>& words = *split;
        const std::string& kind = words[0];
        if (kind == "g") {
            finish();
            key = words.size() > 1 ? words[1] : "";
            is_open = true;
            open.width = 0;
        } else if (kind == "v" && words.size() >= 4) {
            const float x = static_cast<float>(number_of(words[1]));
            vertices.push_back(
                {x, static_cast<float>(number_of(words[2])), static_cast<float>(number_of(words[3]))});
            if (is_open)
                open.width = std::max(open.width, static_cast<double>(x));
        } else if (kind == "f" && words.size() >= 4 && is_open) {
            for (int corner = 1; corner <= 3; ++corner) {
                const long index = static_cast<long>(number_of(words[corner]));
                // A face that names a vertex the file does not have is bad data: its corner goes to 0.
                const std::array<float, 3> v = index >= 1 && index <= static_cast<long>(vertices.size())
                                                   ? vertices[index - 1]
                                                   : std::array<float, 3>{0, 0, 0};
                for (float c : v)
                    append_float(open.bytes, c);
                // Each corner takes 16 bytes, three floats of 4 and four colour bytes;
                // text_mesh_vertex_bytes has to agree with this, as counting and loading divide by
                // it.
                open.bytes.insert(open.bytes.end(), {rgba.r, rgba.g, rgba.b, 255});
            }
        }
    }
    finish();
}

}  // namespace tolvane
