// OpenGL ES 3.0 declarations and small owners for GL object names.
//
// Every GL name the drawing layer makes lives in one of these, so that a texture or buffer is
// deleted exactly once, with the context still current (the Graphics object outlives them all).
#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace tolvane::engine::gl {

// Sends the frame's recorded calls on before a GL call the recorder does not hold (gl_recorder.h).
void foreign();

// Owns one GL name; `Delete` frees it. Moves hand the name on, copies are not allowed.
template <void (*Delete)(GLuint)>
class Name {
  public:
    Name() = default;
    explicit Name(GLuint name) : name_(name) {}
    ~Name() { reset(); }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    Name(Name&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    Name& operator=(Name&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_ != 0)
            Delete(name_);
        name_ = 0;
    }

  private:
    GLuint name_ = 0;
};

inline void delete_texture(GLuint n) {
    foreign();
    glDeleteTextures(1, &n);
}
inline void delete_buffer(GLuint n) {
    foreign();
    glDeleteBuffers(1, &n);
}
inline void delete_framebuffer(GLuint n) {
    foreign();
    glDeleteFramebuffers(1, &n);
}
inline void delete_vertex_array(GLuint n) {
    foreign();
    glDeleteVertexArrays(1, &n);
}
inline void delete_renderbuffer(GLuint n) {
    foreign();
    glDeleteRenderbuffers(1, &n);
}
inline void delete_program(GLuint n) {
    foreign();
    glDeleteProgram(n);
}
inline void delete_shader(GLuint n) {
    foreign();
    glDeleteShader(n);
}

using Texture = Name<delete_texture>;
using Buffer = Name<delete_buffer>;
using Framebuffer = Name<delete_framebuffer>;
using VertexArray = Name<delete_vertex_array>;
using Renderbuffer = Name<delete_renderbuffer>;
using Program = Name<delete_program>;
using Shader = Name<delete_shader>;

inline Texture make_texture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return Texture(n);
}
inline Buffer make_buffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return Buffer(n);
}
inline Framebuffer make_framebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return Framebuffer(n);
}
inline Renderbuffer make_renderbuffer() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return Renderbuffer(n);
}
inline VertexArray make_vertex_array() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return VertexArray(n);
}

}  // namespace tolvane::engine::gl
