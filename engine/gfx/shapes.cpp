/*
 * Cuts shapes, lines and free-form primitives into triangles and writes them to the vertex batch.
 * Plain shapes end in push_triangle_coloured, which transforms each corner as it writes it.
 * Primitives instead need primitive_begin, the vertex calls and primitive_end in that order:
 * vertices are transformed as they arrive and pushed together at the end, without a second
 * transform. The current colour, alpha and transform are read during each call, so changing them
 * later does not alter vertices already made.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {
namespace {

constexpr double deg = std::numbers::pi / 180.0;

}  // namespace

void Graphics::push_triangle_coloured(double x1, double y1, Rgba8 c1, double x2, double y2, Rgba8 c2,
                                      double x3, double y3, Rgba8 c3) {
    // The texture is settled before reserve, so that the new vertices join the batch drawn with
    // it. Here there is none, and u and v stay 0.
    use_texture({});
    Vertex* v = reserve(3);
    const double xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    const Rgba8 cs[3] = {c1, c2, c3};
    for (int i = 0; i < 3; ++i) {
        transform_.apply(xs[i], ys[i], v[i].x, v[i].y);
        v[i].u = 0, v[i].v = 0;
        v[i].r = cs[i].r, v[i].g = cs[i].g, v[i].b = cs[i].b, v[i].a = cs[i].a;
    }
}

void Graphics::push_thick_line(double x1, double y1, double x2, double y2, double width, Rgba8 c) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    // A line without length has no direction to widen across, so it becomes a square of side
    // `width` around the point: (5, 5) with width 2 fills 4 to 6 on both axes.
    if (length == 0) {
        const double h = width / 2;
        push_triangle_coloured(x1 - h, y1 - h, c, x1 + h, y1 - h, c, x1 + h, y1 + h, c);
        push_triangle_coloured(x1 - h, y1 - h, c, x1 + h, y1 + h, c, x1 - h, y1 + h, c);
        return;
    }
    // (nx, ny) is perpendicular to the line and half the width long. From (0, 0) to (10, 0) with
    // width 2 it is (0, 1), so the quad spans y from -1 to 1. The ends are cut square at the
    // endpoints, without caps.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    push_triangle_coloured(x1 + nx, y1 + ny, c, x2 + nx, y2 + ny, c, x2 - nx, y2 - ny, c);
    push_triangle_coloured(x1 + nx, y1 + ny, c, x2 - nx, y2 - ny, c, x1 - nx, y1 - ny, c);
}

// A circle_precision_ above 0 overrides the estimate, with 3 as the least that encloses an area.
// Otherwise radius 50 gives 79 segments, radius 10 gives 16, and radius 100 is held at 128.
int Graphics::circle_segments(double radius) const {
    if (circle_precision_ > 0)
        return std::max(circle_precision_, 3);
    // Enough that a segment stays about 4 units long on the rim.
    return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * std::abs(radius) / 4)), 16, 128);
}

void Graphics::draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    draw_rectangle_colour(x1, y1, x2, y2, colour_, colour_, colour_, colour_, outline);
}

// Colours go clockwise from the top left: c1 top left, c2 top right, c3 bottom right, c4 bottom
// left.
void Graphics::draw_rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2,
                                     Colour c3, Colour c4, bool outline) {
    // Colours are swapped along with the coordinates, so each stays at the corner it was given
    // for.
    if (x1 > x2)
        std::swap(x1, x2), std::swap(c1, c2), std::swap(c4, c3);
    if (y1 > y2)
        std::swap(y1, y2), std::swap(c1, c4), std::swap(c2, c3);
    const Rgba8 a = to_rgba8(c1, alpha_), b = to_rgba8(c2, alpha_), c = to_rgba8(c3, alpha_),
                d = to_rgba8(c4, alpha_);
    // Both corners are inside: the far edge is one unit past x2, y2.
    const double r = x2 + 1, bt = y2 + 1;
    // With the far edge moved out, (0, 0) to (9, 9) fills 10 by 10 units.
    if (!outline) {
        push_triangle_coloured(x1, y1, a, r, y1, b, r, bt, c);
        push_triangle_coloured(x1, y1, a, r, bt, c, x1, bt, d);
        return;
    }
    auto strip = [&](double l, double t, double rr, double bb, Rgba8 ca, Rgba8 cb, Rgba8 cc, Rgba8 cd) {
        push_triangle_coloured(l, t, ca, rr, t, cb, rr, bb, cc);
        push_triangle_coloured(l, t, ca, rr, bb, cc, l, bb, cd);
    };
    // Top and bottom strips take the full width; the sides start below the one and stop above the
    // other, so they do not blend over the corners again. For y from 0 to 4 the sides run from 1
    // to 4.
    strip(x1, y1, r, y1 + 1, a, b, b, a);
    strip(x1, y2, r, bt, d, c, c, d);
    // At a difference of 1 or less, the two strips already cover the full height.
    if (y2 - y1 > 1) {
        strip(x1, y1 + 1, x1 + 1, y2, a, a, d, d);
        strip(x2, y1 + 1, r, y2, b, b, c, c);
    }
}

// Unlike draw_rectangle_colour, this puts the far edge at x2, y2 itself, not one unit past it.
void Graphics::draw_roundrect(double x1, double y1, double x2, double y2, double radius, bool outline,
                              RoundCorners corners) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const double w = x2 - x1, h = y2 - y1;
    // Larger radii would make opposite arcs cross: a 40 by 10 shape asked for radius 8 gets 5.
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const Rgba8 c = to_rgba8(colour_, alpha_);
    const int per_corner = std::max(2, circle_segments(radius) / 4);
    // The outline as a closed path, clockwise from the top-left corner's arc.
    std::vector<std::pair<double, double>> path;
    // With y pointing down, growing angles run clockwise: from 180 degrees the first arc goes from
    // the left side to the top. Both ends are included, and the straight sides come from joining
    // one arc's last point to the next arc's first.
    auto arc = [&](double cx, double cy, double start_deg, double r) {
        for (int i = 0; i <= per_corner; ++i) {
            const double a = (start_deg + 90.0 * i / per_corner) * deg;
            path.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
    };
    const bool round_bottom = corners == RoundCorners::all;
    arc(x1 + radius, y1 + radius, 180, radius);
    arc(x2 - radius, y1 + radius, 270, radius);
    if (round_bottom) {
        arc(x2 - radius, y2 - radius, 0, radius);
        arc(x1 + radius, y2 - radius, 90, radius);
    } else {
        // Square bottom corners need one point each, right before left to keep the path clockwise.
        path.emplace_back(x2, y2);
        path.emplace_back(x1, y2);
    }
    if (outline) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const auto& [ax, ay] = path[i];
            // The modulo joins the last point to the first and closes the path.
            const auto& [bx, by] = path[(i + 1) % path.size()];
            push_thick_line(ax, ay, bx, by, 1, c);
        }
        return;
    }
    // The shape is convex: a fan from its centre fills it.
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto& [ax, ay] = path[i];
        const auto& [bx, by] = path[(i + 1) % path.size()];
        push_triangle_coloured(cx, cy, c, ax, ay, c, bx, by, c);
    }
}

void Graphics::draw_line_width(double x1, double y1, double x2, double y2, double width) {
    push_thick_line(x1, y1, x2, y2, width, to_rgba8(colour_, alpha_));
}

void Graphics::draw_circle(double x, double y, double radius, bool outline) {
    draw_circle_colour(x, y, radius, colour_, colour_, outline);
}

void Graphics::draw_circle_colour(double x, double y, double radius, Colour centre, Colour rim,
                                  bool outline) {
    const int n = circle_segments(radius);
    const Rgba8 cc = to_rgba8(centre, alpha_), cr = to_rgba8(rim, alpha_);
    // Starts at the rightmost point; each chord's end is the next one's start, and the last angle
    // is the full turn that closes the circle. An outline uses only the rim colour.
    double px = x + radius, py = y;
    for (int i = 1; i <= n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double qx = x + radius * std::cos(a), qy = y - radius * std::sin(a);
        if (outline)
            push_thick_line(px, py, qx, qy, 1, cr);
        else
            push_triangle_coloured(x, y, cc, px, py, cr, qx, qy, cr);
        px = qx, py = qy;
    }
}

void Graphics::draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    const Rgba8 c = to_rgba8(colour_, alpha_);
    if (!outline) {
        push_triangle_coloured(x1, y1, c, x2, y2, c, x3, y3, c);
        return;
    }
    push_thick_line(x1, y1, x2, y2, 1, c);
    push_thick_line(x2, y2, x3, y3, 1, c);
    push_thick_line(x3, y3, x1, y1, 1, c);
}

// Primitives: vertices gathered, then cut into triangles.

void Graphics::primitive_begin(PrimitiveKind kind, TextureRef texture) {
    // Primitives do not nest: the vertices gathered so far are discarded and the new primitive
    // starts empty.
    if (primitive_open_)
        gfx_error("primitive_begin while a primitive was open; the open one is dropped");
    primitive_open_ = true;
    primitive_kind_ = kind;
    primitive_texture_ = texture;
    primitive_vertices_.clear();
}

void Graphics::primitive_vertex(double x, double y) {
    primitive_vertex_texture_colour(x, y, 0, 0, colour_, alpha_);
}

void Graphics::primitive_vertex_colour(double x, double y, Colour colour, double alpha) {
    primitive_vertex_texture_colour(x, y, 0, 0, colour, alpha);
}

void Graphics::primitive_vertex_texture(double x, double y, double u, double v) {
    primitive_vertex_texture_colour(x, y, u, v, colour_, alpha_);
}

void Graphics::primitive_vertex_texture_colour(double x, double y, double u, double v, Colour colour,
                                               double alpha) {
    if (!primitive_open_)
        return;
    const Rgba8 c = to_rgba8(colour, alpha);
    Vertex vx{};
    // Transformed now, so a transform changed between two vertices affects only the later ones.
    transform_.apply(x, y, vx.x, vx.y);
    vx.u = static_cast<float>(u), vx.v = static_cast<float>(v);
    vx.r = c.r, vx.g = c.g, vx.b = c.b, vx.a = c.a;
    primitive_vertices_.push_back(vx);
}

void Graphics::primitive_end() {
    if (!primitive_open_)
        return;
    // Closed before anything else, so the early return for an empty result also leaves no
    // primitive open.
    primitive_open_ = false;
    const auto& pv = primitive_vertices_;
    const std::size_t n = pv.size();
    std::vector<Vertex> tri;
    auto add = [&](const Vertex& a, const Vertex& b, const Vertex& c) { tri.insert(tri.end(), {a, b, c}); };
    // Lines and points become thin quads; the vertices are already transformed, so these are built
    // in target units and pushed without transforming again.
    auto line = [&](const Vertex& a, const Vertex& b) {
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Half a unit to each side makes lines one target unit wide whatever the transform's
        // scale. The length test avoids dividing by zero when both ends coincide.
        const float nx = len > 0 ? static_cast<float>(-dy / len * 0.5) : 0.5f;
        const float ny = len > 0 ? static_cast<float>(dx / len * 0.5) : 0.0f;
        Vertex a1 = a, a2 = a, b1 = b, b2 = b;
        a1.x += nx, a1.y += ny, a2.x -= nx, a2.y -= ny, b1.x += nx, b1.y += ny, b2.x -= nx, b2.y -= ny;
        add(a1, b1, b2);
        add(a1, b2, a2);
    };
    switch (primitive_kind_) {
        case PrimitiveKind::point_list:
            for (const Vertex& p : pv) {
                Vertex a = p, b = p, c = p, d = p;
                // A point is a unit square extending right and down from its vertex.
                b.x += 1, c.x += 1, c.y += 1, d.y += 1;
                add(a, b, c);
                add(a, c, d);
            }
            break;
        case PrimitiveKind::line_list:
            // Written as i + 1 < n because n is unsigned and n - 1 would wrap when there are no
            // vertices. An odd last vertex is ignored: 5 vertices give 2 lines.
            for (std::size_t i = 0; i + 1 < n; i += 2)
                line(pv[i], pv[i + 1]);
            break;
        case PrimitiveKind::line_strip:
            for (std::size_t i = 0; i + 1 < n; ++i)
                line(pv[i], pv[i + 1]);
            break;
        case PrimitiveKind::triangle_list:
            for (std::size_t i = 0; i + 2 < n; i += 3)
                add(pv[i], pv[i + 1], pv[i + 2]);
            break;
        case PrimitiveKind::triangle_strip:
            // Each vertex after the second adds a triangle, so 5 vertices give 3. Every other
            // triangle is wound the opposite way to its neighbours.
            for (std::size_t i = 0; i + 2 < n; ++i)
                add(pv[i], pv[i + 1], pv[i + 2]);
            break;
        case PrimitiveKind::triangle_fan:
            // All triangles share the first vertex: 5 vertices give (0, 1, 2), (0, 2, 3) and (0,
            // 3, 4).
            for (std::size_t i = 1; i + 1 < n; ++i)
                add(pv[0], pv[i], pv[i + 1]);
            break;
    }
    // Too few vertices for the kind end here, before the batch's texture is touched.
    if (tri.empty())
        return;
    use_texture(primitive_texture_);
    Vertex* out = reserve(static_cast<int>(tri.size()));
    std::copy(tri.begin(), tri.end(), out);
}

void Graphics::draw_primitive(PrimitiveKind kind, std::span<const PrimitiveVertex> vertices,
                              TextureRef texture) {
    // Uses the same state as the separate calls, so a primitive still open at this point is
    // dropped and logged.
    primitive_begin(kind, texture);
    for (const PrimitiveVertex& v : vertices)
        primitive_vertex_texture_colour(v.x, v.y, v.u, v.v, v.colour, v.alpha);
    primitive_end();
}

void Graphics::draw_texture_stretched(TextureRef texture, double x, double y, double width, double height,
                                      Colour colour, double alpha) {
    // An empty reference draws nothing, rather than a plain quad in `colour`.
    if (!texture)
        return;
    push_quad_rect(texture, x, y, width, height, {0, 0, 1, 1}, 0, 0, 1, 1, 0, to_rgba8(colour, alpha));
}

}  // namespace tolvane::engine
