/*
 * Loads shaders by name from the data directory, builds them, and sets the current shader, its
 * uniforms and the extra texture stages. shader_find is the way in: its id indexes shaders_, and
 * later calls check that id with shader_is_compiled before using the program. Results are cached
 * by name, failures included, and shaders_warm runs the same lookups a few at a time ahead of use.
 * Calls that change what queued geometry would be drawn with call flush() first.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {
namespace {

// False means the file could not be opened, and `out` is then untouched. An empty file reads as an
// empty string and still returns true, so an empty .vsh does not select the default vertex source.
bool read_text(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Writes `log` only on failure, cut to the buffer's 2047 characters, and then returns an empty
// handle that tests false.
gl::Shader compile(GLenum kind, const std::string& source, std::string& log) {
    gl::Shader shader(glCreateShader(kind));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(shader.get(), sizeof buffer, nullptr, buffer);
        log = buffer;
        return {};
    }
    return shader;
}

}  // namespace

gl::Program build_program(const std::string& name, const std::string& vertex, const std::string& fragment) {
    gl::foreign();
    std::string log;
    gl::Shader vs = compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        gfx_error("shader \"" + name + "\": vertex stage does not compile: " + log);
        return {};
    }
    gl::Shader fs = compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        gfx_error("shader \"" + name + "\": fragment stage does not compile: " + log);
        return {};
    }
    gl::Program program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    // Attribute locations take effect only at link time, so they are bound before glLinkProgram.
    // Fixing them at 0, 1 and 2 lets one vertex layout serve every program built here.
    glBindAttribLocation(program.get(), 0, "a_position");
    glBindAttribLocation(program.get(), 1, "a_texcoord");
    glBindAttribLocation(program.get(), 2, "a_colour");
    glLinkProgram(program.get());
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program.get(), sizeof buffer, nullptr, buffer);
        gfx_error("shader \"" + name + "\" does not link: " + buffer);
        return {};
    }
    return program;
}

// Looks up at most `most` names and returns how many are left, so a caller can repeat it until it
// gives 0. The directory is listed on the first call only.
int Graphics::shaders_warm(int most) {
    if (!shaders_listed_) {
        shaders_listed_ = true;
        std::error_code ec;
        // With the error code, a missing directory gives an empty range instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(gfx_data_dir() + "/shaders", ec))
            if (entry.path().extension() == ".fsh")
                shaders_to_warm_.push_back(entry.path().stem().string());
        // Sorted descending because names are taken from the back: c, b, a with `most` = 2 looks
        // up a, then b, and returns 1.
        std::sort(shaders_to_warm_.begin(), shaders_to_warm_.end(), std::greater<>());
    }
    for (int done = 0; !shaders_to_warm_.empty() && done < most; ++done) {
        shader_find(shaders_to_warm_.back());
        shaders_to_warm_.pop_back();
    }
    return static_cast<int>(shaders_to_warm_.size());
}

ShaderId Graphics::shader_find(std::string_view name) {
    const std::string key(name);
    if (auto it = shader_names_.find(key); it != shader_names_.end())
        return it->second;
    auto s = std::make_unique<ShaderAsset>();
    s->name = key;
    const std::string base = gfx_data_dir() + "/shaders/" + key;
    std::string fragment, vertex;
    if (!read_text(base + ".fsh", fragment)) {
        gfx_error("shader \"" + key + "\" not found (" + base + ".fsh)");
        // The miss is cached too, so a missing shader is reported once and the disk is not tried
        // again.
        shader_names_[key] = no_asset;
        return no_asset;
    }
    if (!read_text(base + ".vsh", vertex)) {
        vertex = gfx_default_vertex_source;  // fragment-only shaders share it
        s->plain_vertex = true;
    }
    s->program = build_program(key, vertex, fragment);
    s->compiled = static_cast<bool>(s->program);
    if (s->compiled) {
        s->u_projection = glGetUniformLocation(s->program.get(), "u_projection");
        s->u_model = glGetUniformLocation(s->program.get(), "u_model");
        s->u_texture = glGetUniformLocation(s->program.get(), "u_texture");
    }
    // A shader that failed to build is stored as well, with `compiled` false: its name keeps a
    // valid id and its error is logged once. Ids are indices, so entries must not be moved or
    // erased.
    shaders_.push_back(std::move(s));
    const auto id = static_cast<ShaderId>(shaders_.size() - 1);
    shader_names_[key] = id;
    return id;
}

bool Graphics::shader_is_compiled(ShaderId shader) const {
    return shader >= 0 && static_cast<std::size_t>(shader) < shaders_.size() && shaders_[shader] &&
           shaders_[shader]->compiled;
}

// A shader that did not compile still becomes current, but no program is switched to and the
// uniform setters then do nothing.
void Graphics::shader_set(ShaderId shader) {
    if (shader == shader_)
        return;
    flush();
    shader_ = shader < 0 ? no_asset : shader;
    if (shader_is_compiled(shader_))
        gl_.use_program(shaders_[shader_]->program.get());
}

void Graphics::shader_reset() {
    shader_set(no_asset);
}

// The location is valid only for this shader's program, while shader_set_uniform_f writes to the
// current one. The -1 for an unknown name is ignored there.
int Graphics::shader_get_uniform(ShaderId shader, std::string_view name) {
    if (!shader_is_compiled(shader))
        return -1;
    return glGetUniformLocation(shaders_[shader]->program.get(), std::string(name).c_str());
}

// Uniforms go to the current shader at once, so what is batched under the old values goes first.
void Graphics::shader_set_uniform_f(int uniform, float x) {
    if (uniform < 0 || !shader_is_compiled(shader_))
        return;
    flush();
    // glUniform writes to the program in use, which may be another one: shader_get_sampler_index
    // switches to the program of the shader it is asked about.
    gl_.use_program(shaders_[shader_]->program.get());
    gl_.uniform_f(uniform, 1, x);
}

void Graphics::shader_set_uniform_f(int uniform, float x, float y) {
    if (uniform < 0 || !shader_is_compiled(shader_))
        return;
    flush();
    gl_.use_program(shaders_[shader_]->program.get());
    gl_.uniform_f(uniform, 2, x, y);
}

void Graphics::shader_set_uniform_f(int uniform, float x, float y, float z) {
    if (uniform < 0 || !shader_is_compiled(shader_))
        return;
    flush();
    gl_.use_program(shaders_[shader_]->program.get());
    gl_.uniform_f(uniform, 3, x, y, z);
}

void Graphics::shader_set_uniform_f(int uniform, float x, float y, float z, float w) {
    if (uniform < 0 || !shader_is_compiled(shader_))
        return;
    flush();
    gl_.use_program(shaders_[shader_]->program.get());
    gl_.uniform_f(uniform, 4, x, y, z, w);
}

// Gives each sampler name of a shader its own texture stage, on first request. A name that is not
// found, or comes when the stages have run out, gives -1, which texture_set_stage ignores.
int Graphics::shader_get_sampler_index(ShaderId shader, std::string_view name) {
    if (!shader_is_compiled(shader))
        return -1;
    ShaderAsset& s = *shaders_[shader];
    const std::string key(name);
    if (auto it = s.samplers.find(key); it != s.samplers.end())
        return it->second;
    const GLint location = glGetUniformLocation(s.program.get(), key.c_str());
    if (location < 0 || s.next_stage >= static_cast<int>(stages_.size()))
        return -1;
    flush();
    const int stage = s.next_stage++;
    gl_.use_program(s.program.get());
    // The program object keeps this value, so it is set once per sampler; afterwards only the
    // stage's texture changes.
    gl_.uniform_i(location, stage);
    s.samplers[key] = stage;
    return stage;
}

void Graphics::texture_set_stage(int stage, TextureRef texture) {
    if (stage <= 0 || stage >= static_cast<int>(stages_.size()))
        return;
    flush();
    Stage& st = stages_[static_cast<std::size_t>(stage)];
    st.texture = texture;
    gl_.active_texture(GL_TEXTURE0 + static_cast<GLenum>(stage));
    // An empty reference binds the white texture, so the shader's sampler still has a texture to
    // read.
    gl_.bind_texture(texture ? texture.name : white_texture_.get());
    gl_.bind_sampler(static_cast<GLuint>(stage), sampler_for(st.linear, st.repeat, texture.mipmapped));
    // Later binds that do not choose a unit themselves expect unit 0 to be active.
    gl_.active_texture(GL_TEXTURE0);
}

void Graphics::texture_set_stage_repeat(int stage, bool repeat) {
    if (stage <= 0 || stage >= static_cast<int>(stages_.size()))
        return;
    // Kept on the stage, so it outlasts a change of texture. Setting the same texture again is
    // what picks the matching sampler.
    stages_[static_cast<std::size_t>(stage)].repeat = repeat;
    texture_set_stage(stage, stages_[static_cast<std::size_t>(stage)].texture);
}

void Graphics::texture_set_stage_filter(int stage, bool linear) {
    if (stage <= 0 || stage >= static_cast<int>(stages_.size()))
        return;
    stages_[static_cast<std::size_t>(stage)].linear = linear;
    texture_set_stage(stage, stages_[static_cast<std::size_t>(stage)].texture);
}

}  // namespace tolvane::engine
