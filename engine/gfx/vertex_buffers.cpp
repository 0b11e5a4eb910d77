/*
 * Keeps vertex data in GPU buffers and draws it on request, outside the quad batch. Creating a
 * buffer uploads the bytes and records their layout in a vertex array of its own; submitting binds
 * that array for one draw call and then puts the shared one back. Ids are indices into one list,
 * so deletion empties a slot and leaves the other ids unchanged.
 */
#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {
namespace {

constexpr int vertex_bytes = 16;  // x, y, z floats and four colour bytes

GLenum gl_mode(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::point_list:
            return GL_POINTS;
        case PrimitiveKind::line_list:
            return GL_LINES;
        case PrimitiveKind::line_strip:
            return GL_LINE_STRIP;
        case PrimitiveKind::triangle_list:
            return GL_TRIANGLES;
        case PrimitiveKind::triangle_strip:
            return GL_TRIANGLE_STRIP;
        case PrimitiveKind::triangle_fan:
            return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

}  // namespace

VertexBufferId Graphics::vertex_buffer_create(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % vertex_bytes != 0)
        gfx_error("vertex buffer of " + std::to_string(bytes.size()) + " bytes is no whole number of " +
                  std::to_string(vertex_bytes) + "-byte vertices; the rest is dropped");
    auto vb = std::make_unique<VertexBufferAsset>();
    // Only whole vertices count: 40 bytes give 2 vertices, and 32 bytes are uploaded.
    vb->count = static_cast<int>(bytes.size() / vertex_bytes);
    gl::foreign();
    vb->buffer = gl::make_buffer();
    vb->vao = gl::make_vertex_array();
    glBindVertexArray(vb->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vb->buffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb->count) * vertex_bytes, bytes.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertex_bytes, nullptr);
    // The data has no attribute 1, so every vertex gets the constant (0, 0) instead.
    glDisableVertexAttribArray(1);
    glVertexAttrib2f(1, 0, 0);
    glEnableVertexAttribArray(2);
    // Colour follows the three 4-byte floats, hence offset 12; as normalised bytes, 255 reaches
    // the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, vertex_bytes, reinterpret_cast<void*>(12));
    glBindVertexArray(vao_.get());
    vertex_buffers_.push_back(std::move(vb));
    return static_cast<VertexBufferId>(vertex_buffers_.size() - 1);
}

// Gives 0 for an id out of range and for a deleted buffer, which lets vertex_buffer_submit use it
// as its validity check.
int Graphics::vertex_buffer_vertex_count(VertexBufferId buffer) const {
    if (buffer < 0 || static_cast<std::size_t>(buffer) >= vertex_buffers_.size() || !vertex_buffers_[buffer])
        return 0;
    return vertex_buffers_[buffer]->count;
}

void Graphics::vertex_buffer_submit(VertexBufferId buffer, PrimitiveKind kind, TextureRef texture) {
    if (vertex_buffer_vertex_count(buffer) == 0)
        return;
    if (shader_ >= 0 && !shader_is_compiled(shader_))
        return;
    // Quads batched so far go out first, so that this draw lands on top of them in call order.
    flush();
    if (target_stack_.empty())
        screen_ready();
    const VertexBufferAsset& vb = *vertex_buffers_[buffer];
    bind_program_for_draw(model_matrix(transform_));
    gl_.active_texture(GL_TEXTURE0);
    // With no texture the white one is bound, so sampling leaves the vertex colours as they are.
    gl_.bind_texture(texture ? texture.name : white_texture_.get());
    gl_.bind_sampler(0, sampler_for(texture_linear_, texture_repeat_, texture.mipmapped));
    gl_.bind_vertex_array(vb.vao.get());
    // Constant attribute values belong to the context and not to the vertex array, so the one set
    // at creation may have changed since.
    gl_.vertex_attrib2f(1, 0, 0);
    gl_.draw_arrays(gl_mode(kind), 0, vb.count);
    ++draw_calls_;
    gl_.bind_vertex_array(vao_.get());
}

void Graphics::vertex_buffer_delete(VertexBufferId buffer) {
    if (buffer < 0 || static_cast<std::size_t>(buffer) >= vertex_buffers_.size())
        return;
    // Releases the GPU objects but keeps the slot; erasing it would shift the ids of later
    // buffers.
    vertex_buffers_[buffer].reset();
}

}  // namespace tolvane::engine
