#include "engine/gfx/gl_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace tolvane::engine {
namespace {

// The recorder of the Graphics drawing now; the GL owners and uploads reach it through gl::foreign().
GlRecorder* active_recorder = nullptr;

std::uint32_t bits(GLint value) {
    std::uint32_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

GLint signed_value(std::uint32_t value) {
    GLint out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

}  // namespace

void gl::foreign() {
    if (active_recorder != nullptr)
        active_recorder->sync();
}

bool GlRecorder::Call::operator==(const Call& other) const {
    return std::memcmp(this, &other, sizeof(Call)) == 0;
}

GlRecorder::GlRecorder() : outer_(active_recorder) {
    active_recorder = this;
}

GlRecorder::~GlRecorder() {
    sync();
    if (active_recorder == this)
        active_recorder = outer_;
}

void GlRecorder::set_screen(GLuint framebuffer, int width, int height) {
    screen_ = framebuffer;
    screen_w_ = width;
    screen_h_ = height;
}

void GlRecorder::begin_frame() {
    geometry_.clear();
    next_geometry_set_ = false;
    recording_ = true;
    framebuffer_known_ = false;
    mask_all_ = false;
    uncleared_draw_ = false;
    ran_early_ = false;
    cleared_.clear();
    covered_frame_ = 0;
}

void GlRecorder::sync() {
    foreign_ = true;
    if (ran_ < calls_.size()) {
        run_pending(true);
        ran_early_ = true;
    }
}

bool GlRecorder::end_frame(bool may_skip) {
    const bool comparable =
        may_skip && recording_ && !ran_early_ && !foreign_ && !foreign_before_ && !uncleared_draw_;
    bool unchanged = comparable && calls_ == last_calls_ && data_ == last_data_;
    std::vector<Region> regions;
    drawn_regions_.clear();
    bool nothing_shows = false;
    if (!unchanged && comparable && changed_regions(&regions, &nothing_shows)) {
        run_inside(regions);
        ++drawn_in_part_;
        drawn_regions_ = std::move(regions);
    } else {
        run_pending(!unchanged && !nothing_shows);
    }
    unchanged = unchanged || nothing_shows;
    recording_ = false;
    foreign_before_ = foreign_;
    foreign_ = false;
    ran_ = 0;
    std::swap(calls_, last_calls_);
    std::swap(data_, last_data_);
    calls_.clear();
    data_.clear();
    if (unchanged)
        ++undrawn_;
    covered_last_ = covered_frame_;
    return unchanged;
}

void GlRecorder::run_pending(bool draw) {
    if (const std::size_t covered = draw ? mark_covered(ran_) : 0; covered > 0) {
        covered_frame_ += static_cast<long long>(covered);
        for (; ran_ < calls_.size(); ++ran_)
            run(calls_[ran_], !covered_[ran_]);
        return;
    }
    for (; ran_ < calls_.size(); ++ran_)
        run(calls_[ran_], draw);
}

// A clear replaces every pixel of its target when all channels are written and no scissor cuts it
// (the recorder's own scissor, for a frame drawn in part, cuts the clear and the draws before it alike).
// The screen is never read by a draw, only by read-backs and the present, which run what is recorded
// first: so a screen draw or clear followed by a whole-screen clear shows nowhere.
std::size_t GlRecorder::mark_covered(std::size_t from) {
    covered_.assign(calls_.size(), 0);
    if (!skip_covered_)
        return 0;
    std::uint32_t framebuffer = 0;
    bool framebuffer_known = false, mask_all = false, scissor = false;
    std::size_t last_clear = 0;
    bool any = false;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        switch (call.op) {
            case Op::bind_framebuffer:
                if (call.a == GL_FRAMEBUFFER || call.a == GL_DRAW_FRAMEBUFFER) {
                    framebuffer = call.b;
                    framebuffer_known = true;
                }
                break;
            case Op::colour_mask:
                mask_all = call.a && call.b && call.c && call.d;
                break;
            case Op::enable:
            case Op::disable:
                if (call.a == GL_SCISSOR_TEST)
                    scissor = call.op == Op::enable;
                break;
            case Op::clear:
                if (i >= from && framebuffer_known && framebuffer == screen_ && mask_all && !scissor) {
                    last_clear = i;
                    any = true;
                }
                break;
            default:
                break;
        }
    }
    if (!any)
        return 0;
    std::size_t count = 0;
    framebuffer_known = false;
    for (std::size_t i = 0; i < last_clear; ++i) {
        const Call& call = calls_[i];
        if (call.op == Op::bind_framebuffer && (call.a == GL_FRAMEBUFFER || call.a == GL_DRAW_FRAMEBUFFER)) {
            framebuffer = call.b;
            framebuffer_known = true;
        } else if (i >= from && (call.op == Op::draw_arrays || call.op == Op::clear) && framebuffer_known &&
                   framebuffer == screen_) {
            covered_[i] = 1;
            ++count;
        }
    }
    return count;
}

namespace {

// Where a target-unit position lands in window pixels of a width × height target.
void to_window(const float* projection, const float* model, float x, float y, int width, int height,
               double* wx, double* wy) {
    const double mx = model[0] * x + model[4] * y + model[12];
    const double my = model[1] * x + model[5] * y + model[13];
    const double mw = model[3] * x + model[7] * y + model[15];
    const double px = projection[0] * mx + projection[4] * my + projection[12] * mw;
    const double py = projection[1] * mx + projection[5] * my + projection[13] * mw;
    const double pw = projection[3] * mx + projection[7] * my + projection[15] * mw;
    const double w = pw != 0 ? pw : 1;
    *wx = (px / w + 1) * 0.5 * width;
    *wy = (py / w + 1) * 0.5 * height;
}

}  // namespace

namespace {

using Key = std::pair<std::uint32_t, std::uint32_t>;  // a program and one of its uniform locations

bool contains(const std::vector<Key>& keys, const Key& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// The same calls with other vertices or other uniform values: the rectangles of the screen that the
// draws they change covered in the last frame and cover in this one. False when the difference is
// anything else (another target, a vertex stage of its own, another call), or nothing. Draws that a
// later clear of the screen covers show nowhere: when they alone differ, `nothing_shows` is set.
//
// Each rectangle is drawn by a pass over the whole frame, so several passes are taken only when every
// draw finds the uniforms its program is given in the frame already given before it: a pass then
// starts from the state the frame sets itself (its first calls set the rest).
bool GlRecorder::changed_regions(std::vector<Region>* regions, bool* nothing_shows) {
    if (calls_.size() != last_calls_.size() || screen_w_ <= 0 || screen_h_ <= 0)
        return false;
    // The same calls, so the same draws are covered in both frames.
    mark_covered(0);
    bool uniform_changed = false, shown_change = false;
    // Which uniforms each program is given anywhere in the frame.
    std::vector<Key> given;
    {
        std::uint32_t program = 0;
        for (const Call& call : calls_) {
            if (call.op == Op::use_program)
                program = call.a;
            else if ((call.op == Op::uniform_f || call.op == Op::uniform_i ||
                      call.op == Op::uniform_matrix4) &&
                     !contains(given, {program, call.a}))
                given.push_back({program, call.a});
        }
    }
    std::vector<Key> dirty, set_so_far;
    std::vector<Region> found;
    bool passes_independent = true;
    std::uint32_t program = 0, framebuffer = 0;
    bool program_known = false, framebuffer_known = false;
    std::size_t next_geometry = 0;
    const Geometry* geometry = nullptr;  // of the buffer_data just before, if it is just before
    bool data_differs = false, resized = false;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& now = calls_[i];
        const Call& then = last_calls_[i];
        // A batch's place in the frame's data moves when one before it changed size, and a batch of
        // triangles may change size (a circle's segments follow its radius): its bytes are compared
        // below, and its draw's count follows it.
        const bool same =
            now == then || (now.op == Op::buffer_data && then.op == now.op) ||
            (resized && calls_[i - 1].op == Op::buffer_data && now.op == Op::draw_arrays &&
             then.op == now.op && now.a == GL_TRIANGLES && then.a == now.a && now.b == 0 && then.b == 0);
        if (!same && !(now.op == Op::uniform_f && then.op == now.op && then.a == now.a && then.b == now.b))
            return false;
        uniform_changed = uniform_changed || !same;
        if (i > 0 && calls_[i - 1].op == Op::buffer_data && now.op != Op::draw_arrays && data_differs)
            return false;
        switch (now.op) {
            case Op::use_program:
                program = now.a;
                program_known = true;
                break;
            case Op::bind_framebuffer:
                if (now.a == GL_FRAMEBUFFER || now.a == GL_DRAW_FRAMEBUFFER) {
                    framebuffer = now.b;
                    framebuffer_known = true;
                }
                break;
            case Op::uniform_f:
            case Op::uniform_i:
            case Op::uniform_matrix4: {
                const Key key{program, now.a};
                if (!program_known)
                    return false;
                std::erase(dirty, key);
                if (!same)
                    dirty.push_back(key);
                if (!contains(set_so_far, key))
                    set_so_far.push_back(key);
                break;
            }
            case Op::buffer_data:
                while (next_geometry < geometry_.size() && geometry_[next_geometry].call < i)
                    ++next_geometry;
                geometry = next_geometry < geometry_.size() && geometry_[next_geometry].call == i
                               ? &geometry_[next_geometry]
                               : nullptr;
                resized = now.b != then.b;
                data_differs =
                    (resized || std::memcmp(data_.data() + now.a, last_data_.data() + then.a, now.b) != 0) &&
                    !(i + 1 < calls_.size() && covered_[i + 1]);
                break;
            case Op::draw_arrays: {
                if (covered_[i])
                    break;
                for (const Key& key : given)
                    if (key.first == program && !contains(set_so_far, key))
                        passes_independent = false;
                const bool batched = i > 0 && calls_[i - 1].op == Op::buffer_data;
                const bool shaded_anew =
                    std::any_of(dirty.begin(), dirty.end(), [&](const Key& k) { return k.first == program; });
                if (!shaded_anew && !(batched && data_differs))
                    break;
                shown_change = true;
                if (!batched || geometry == nullptr || !geometry->plain || !geometry->framebuffer_known ||
                    !framebuffer_known || framebuffer != screen_ || geometry->stride < 2 * sizeof(float))
                    return false;
                const Call& buffer = calls_[i - 1];
                const Call& last_buffer = last_calls_[i - 1];
                const std::size_t triangle = 3 * static_cast<std::size_t>(geometry->stride);
                if (buffer.b % triangle != 0 || last_buffer.b % triangle != 0)
                    return false;
                const std::uint8_t* mine = data_.data() + buffer.a;
                const std::uint8_t* last = last_data_.data() + last_buffer.a;
                double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
                const auto take = [&](const std::uint8_t* corners) {
                    for (int v = 0; v < 3; ++v) {
                        float xy[2];
                        std::memcpy(xy, corners + static_cast<std::size_t>(v) * geometry->stride, sizeof xy);
                        double wx = 0, wy = 0;
                        to_window(geometry->projection, geometry->model, xy[0], xy[1], screen_w_, screen_h_,
                                  &wx, &wy);
                        x0 = std::min(x0, wx), y0 = std::min(y0, wy);
                        x1 = std::max(x1, wx), y1 = std::max(y1, wy);
                    }
                };
                if (buffer.b == last_buffer.b) {
                    // Triangles matched by their place in the batch.
                    for (std::size_t at = 0; at + triangle <= buffer.b; at += triangle) {
                        const bool moved = std::memcmp(mine + at, last + at, triangle) != 0;
                        if (moved || shaded_anew)
                            take(mine + at);
                        if (moved)
                            take(last + at);
                    }
                } else {
                    // The batch changed size: the triangles both frames have at its start and at its end
                    // are matched, those between are new or gone.
                    const std::size_t shorter = std::min(buffer.b, last_buffer.b);
                    std::size_t head = 0, tail = 0;
                    while (head + triangle <= shorter && std::memcmp(mine + head, last + head, triangle) == 0)
                        head += triangle;
                    while (head + tail + triangle <= shorter &&
                           std::memcmp(mine + buffer.b - tail - triangle,
                                       last + last_buffer.b - tail - triangle, triangle) == 0)
                        tail += triangle;
                    for (std::size_t at = 0; at < buffer.b; at += triangle)
                        if (shaded_anew || (at >= head && at < buffer.b - tail))
                            take(mine + at);
                    for (std::size_t at = head; at < last_buffer.b - tail; at += triangle)
                        take(last + at);
                }
                if (x0 > x1)
                    break;
                // A pixel's coverage and its filtering reach a little past the triangle's corners.
                constexpr double margin = 2;
                const auto clamp_to = [](double v, int most) {
                    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(most)));
                };
                found.push_back({clamp_to(std::floor(x0 - margin), screen_w_),
                                 clamp_to(std::floor(y0 - margin), screen_h_),
                                 clamp_to(std::ceil(x1 + margin), screen_w_),
                                 clamp_to(std::ceil(y1 + margin), screen_h_)});
                break;
            }
            default:
                break;
        }
    }
    std::erase_if(found, [](const Region& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; });
    if (found.empty()) {
        *nothing_shows = !uniform_changed && !shown_change;
        return false;
    }
    // Two rectangles become one where that adds little to draw (each pass costs the frame's calls
    // again); more than a few, or passes that are not independent, become their bounding box.
    constexpr std::size_t most_passes = 4;
    const auto area = [](const Region& r) { return static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0); };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < found.size() && !merged; ++a)
            for (std::size_t b = a + 1; b < found.size() && !merged; ++b) {
                const Region& p = found[a];
                const Region& q = found[b];
                const Region both{std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1),
                                  std::max(p.y1, q.y1)};
                if (2 * area(both) <= 3 * (area(p) + area(q))) {
                    found[a] = both;
                    found.erase(found.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
    }
    if (!passes_independent || found.size() > most_passes) {
        Region all = found.front();
        for (const Region& r : found)
            all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1),
                   std::max(all.y1, r.y1)};
        found = {all};
    }
    *regions = std::move(found);
    return true;
}

// Runs the frame once a rectangle, its screen draws cut to it. The other targets' draws are left out:
// they are the last frame's, from a clear, over unchanged textures, so those targets already hold them.
// A batch of triangles keeps only those that reach the rectangle: the others colour no pixel in it,
// and the driver need not shade, set up and throw away every triangle of the frame for each pass.
void GlRecorder::run_inside(const std::vector<Region>& regions) {
    std::vector<std::uint8_t> kept;
    const std::size_t covered = mark_covered(0);
    const bool any_covered = covered > 0;
    covered_frame_ += static_cast<long long>(covered);
    for (const Region& region : regions) {
        bool on_screen = false;
        std::size_t next_geometry = 0;
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& call = calls_[i];
            if (any_covered && covered_[i])
                continue;
            if (on_screen && call.op == Op::buffer_data && i + 1 < calls_.size() && !covered_[i + 1] &&
                cut_batch(i, region, next_geometry, kept)) {
                if (!kept.empty()) {
                    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kept.size()), kept.data(),
                                 GL_STREAM_DRAW);
                    glDrawArrays(GL_TRIANGLES, 0,
                                 static_cast<GLsizei>(kept.size() / geometry_[next_geometry].stride));
                }
                ++i;  // its draw is done
                continue;
            }
            run(call, on_screen);
            if (call.op == Op::bind_framebuffer &&
                (call.a == GL_FRAMEBUFFER || call.a == GL_DRAW_FRAMEBUFFER)) {
                on_screen = call.b == screen_;
                if (on_screen) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
            }
        }
        glDisable(GL_SCISSOR_TEST);
    }
    ran_ = calls_.size();
}

// For the buffer_data at `at` followed by its draw of whole triangles from the start, with the plain
// vertex stage: the vertices of the triangles that reach `region`, in their order, into `kept`, and
// true. False for any other kind of draw, which then runs whole. `next_geometry` walks geometry_.
bool GlRecorder::cut_batch(std::size_t at, const Region& region, std::size_t& next_geometry,
                           std::vector<std::uint8_t>& kept) const {
    const Call& buffer = calls_[at];
    const Call& draw = calls_[at + 1];
    while (next_geometry < geometry_.size() && geometry_[next_geometry].call < at)
        ++next_geometry;
    if (next_geometry >= geometry_.size() || geometry_[next_geometry].call != at)
        return false;
    const Geometry& g = geometry_[next_geometry];
    const std::size_t stride = g.stride;
    if (draw.op != Op::draw_arrays || draw.a != GL_TRIANGLES || signed_value(draw.b) != 0 || !g.plain ||
        stride < 2 * sizeof(float) || static_cast<std::size_t>(signed_value(draw.c)) * stride != buffer.b ||
        buffer.b % (3 * stride) != 0)
        return false;
    // A sample reached by a triangle lies inside its corners' box; one pixel more for rounding.
    constexpr double margin = 1;
    const double left = region.x0 - margin, right = region.x1 + margin;
    const double bottom = region.y0 - margin, top = region.y1 + margin;
    kept.clear();
    const std::uint8_t* vertices = data_.data() + buffer.a;
    const std::size_t triangle = 3 * stride;
    for (std::size_t t = 0; t + triangle <= buffer.b; t += triangle) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (std::size_t v = 0; v < 3; ++v) {
            float xy[2];
            std::memcpy(xy, vertices + t + v * stride, sizeof xy);
            double wx = 0, wy = 0;
            to_window(g.projection, g.model, xy[0], xy[1], screen_w_, screen_h_, &wx, &wy);
            x0 = std::min(x0, wx), y0 = std::min(y0, wy);
            x1 = std::max(x1, wx), y1 = std::max(y1, wy);
        }
        if (x1 < left || x0 > right || y1 < bottom || y0 > top)
            continue;
        kept.insert(kept.end(), vertices + t, vertices + t + triangle);
    }
    return true;
}

// What a frame must know to tell whether its picture depends only on its own calls: which target
// each draw goes to, and whether that target was cleared whole earlier in the frame.
void GlRecorder::track(const Call& call) {
    switch (call.op) {
        case Op::bind_framebuffer:
            if (call.a == GL_FRAMEBUFFER || call.a == GL_DRAW_FRAMEBUFFER) {
                framebuffer_ = call.b;
                framebuffer_known_ = true;
            }
            break;
        case Op::colour_mask:
            mask_all_ = call.a && call.b && call.c && call.d;
            break;
        case Op::clear:
            if (framebuffer_known_ && mask_all_ &&
                std::find(cleared_.begin(), cleared_.end(), framebuffer_) == cleared_.end())
                cleared_.push_back(framebuffer_);
            break;
        case Op::draw_arrays:
            if (!framebuffer_known_ ||
                std::find(cleared_.begin(), cleared_.end(), framebuffer_) == cleared_.end())
                uncleared_draw_ = true;
            break;
        default:
            break;
    }
}

void GlRecorder::add(const Call& call) {
    if (!recording_) {
        foreign_ = true;
        drew_outside_ = drew_outside_ || call.op == Op::draw_arrays || call.op == Op::clear;
        run(call, true);
        return;
    }
    track(call);
    calls_.push_back(call);
}

void GlRecorder::run(const Call& call, bool draw) const {
    switch (call.op) {
        case Op::use_program:
            glUseProgram(call.a);
            break;
        case Op::uniform_matrix4:
            glUniformMatrix4fv(signed_value(call.a), 1, GL_FALSE, call.f);
            break;
        case Op::uniform_i:
            glUniform1i(signed_value(call.a), signed_value(call.b));
            break;
        case Op::uniform_f:
            switch (call.b) {
                case 1:
                    glUniform1f(signed_value(call.a), call.f[0]);
                    break;
                case 2:
                    glUniform2f(signed_value(call.a), call.f[0], call.f[1]);
                    break;
                case 3:
                    glUniform3f(signed_value(call.a), call.f[0], call.f[1], call.f[2]);
                    break;
                default:
                    glUniform4f(signed_value(call.a), call.f[0], call.f[1], call.f[2], call.f[3]);
                    break;
            }
            break;
        case Op::active_texture:
            glActiveTexture(call.a);
            break;
        case Op::bind_texture:
            glBindTexture(GL_TEXTURE_2D, call.a);
            break;
        case Op::bind_sampler:
            glBindSampler(call.a, call.b);
            break;
        case Op::bind_vertex_array:
            glBindVertexArray(call.a);
            break;
        case Op::bind_buffer:
            glBindBuffer(GL_ARRAY_BUFFER, call.a);
            break;
        case Op::buffer_data:
            if (draw)
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.b), data_.data() + call.a,
                             GL_STREAM_DRAW);
            break;
        case Op::draw_arrays:
            if (draw)
                glDrawArrays(call.a, signed_value(call.b), signed_value(call.c));
            break;
        case Op::vertex_attrib2f:
            glVertexAttrib2f(call.a, call.f[0], call.f[1]);
            break;
        case Op::enable:
            glEnable(call.a);
            break;
        case Op::disable:
            glDisable(call.a);
            break;
        case Op::blend_func:
            glBlendFuncSeparate(call.a, call.b, call.c, call.d);
            break;
        case Op::blend_equation:
            glBlendEquation(call.a);
            break;
        case Op::colour_mask:
            glColorMask(call.a != 0, call.b != 0, call.c != 0, call.d != 0);
            break;
        case Op::clear_colour:
            glClearColor(call.f[0], call.f[1], call.f[2], call.f[3]);
            break;
        case Op::clear:
            if (draw)
                glClear(GL_COLOR_BUFFER_BIT);
            break;
        case Op::bind_framebuffer:
            glBindFramebuffer(call.a, call.b);
            break;
        case Op::viewport:
            glViewport(signed_value(call.a), signed_value(call.b), signed_value(call.c),
                       signed_value(call.d));
            break;
    }
}

void GlRecorder::use_program(GLuint program) {
    add({Op::use_program, program});
}

void GlRecorder::uniform_matrix4(GLint location, const float* matrix) {
    Call call{Op::uniform_matrix4, bits(location)};
    std::memcpy(call.f, matrix, sizeof call.f);
    add(call);
}

void GlRecorder::uniform_i(GLint location, GLint value) {
    add({Op::uniform_i, bits(location), bits(value)});
}

void GlRecorder::uniform_f(GLint location, int count, float x, float y, float z, float w) {
    Call call{Op::uniform_f, bits(location), static_cast<std::uint32_t>(count)};
    call.f[0] = x, call.f[1] = y, call.f[2] = z, call.f[3] = w;
    add(call);
}

void GlRecorder::active_texture(GLenum unit) {
    add({Op::active_texture, unit});
}

void GlRecorder::bind_texture(GLuint texture) {
    add({Op::bind_texture, texture});
}

void GlRecorder::bind_sampler(GLuint unit, GLuint sampler) {
    add({Op::bind_sampler, unit, sampler});
}

void GlRecorder::bind_vertex_array(GLuint vao) {
    add({Op::bind_vertex_array, vao});
}

void GlRecorder::bind_buffer(GLuint buffer) {
    add({Op::bind_buffer, buffer});
}

void GlRecorder::geometry(const float* projection, const float* model, bool plain_vertex,
                          std::uint32_t stride) {
    std::memcpy(next_geometry_.projection, projection, sizeof next_geometry_.projection);
    std::memcpy(next_geometry_.model, model, sizeof next_geometry_.model);
    next_geometry_.plain = plain_vertex;
    next_geometry_.stride = stride;
    next_geometry_set_ = true;
}

void GlRecorder::buffer_data(const void* bytes, std::size_t size) {
    if (!recording_) {
        foreign_ = true;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), bytes, GL_STREAM_DRAW);
        return;
    }
    const std::size_t at = data_.size();
    data_.resize(at + size);
    std::memcpy(data_.data() + at, bytes, size);
    if (next_geometry_set_) {
        next_geometry_.call = calls_.size();
        next_geometry_.framebuffer = framebuffer_;
        next_geometry_.framebuffer_known = framebuffer_known_;
        geometry_.push_back(next_geometry_);
        next_geometry_set_ = false;
    }
    add({Op::buffer_data, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)});
}

void GlRecorder::draw_arrays(GLenum mode, GLint first, GLsizei count) {
    add({Op::draw_arrays, mode, bits(first), bits(count)});
}

void GlRecorder::vertex_attrib2f(GLuint index, float x, float y) {
    Call call{Op::vertex_attrib2f, index};
    call.f[0] = x, call.f[1] = y;
    add(call);
}

void GlRecorder::enable(GLenum capability, bool on) {
    add({on ? Op::enable : Op::disable, capability});
}

void GlRecorder::blend_func(GLenum src, GLenum dest, GLenum src_alpha, GLenum dest_alpha) {
    add({Op::blend_func, src, dest, src_alpha, dest_alpha});
}

void GlRecorder::blend_equation(GLenum equation) {
    add({Op::blend_equation, equation});
}

void GlRecorder::colour_mask(bool r, bool g, bool b, bool a) {
    add({Op::colour_mask, r ? 1u : 0u, g ? 1u : 0u, b ? 1u : 0u, a ? 1u : 0u});
}

void GlRecorder::clear_colour(float r, float g, float b, float a) {
    Call call{Op::clear_colour};
    call.f[0] = r, call.f[1] = g, call.f[2] = b, call.f[3] = a;
    add(call);
}

void GlRecorder::clear() {
    add({Op::clear});
}

void GlRecorder::bind_framebuffer(GLenum target, GLuint framebuffer) {
    add({Op::bind_framebuffer, target, framebuffer});
}

void GlRecorder::viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    add({Op::viewport, bits(x), bits(y), bits(width), bits(height)});
}

}  // namespace tolvane::engine
