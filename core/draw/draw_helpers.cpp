/*
 * Draws text effects and simple shapes through the engine's graphics object. The geometry comes
 * from functions that need no drawing layer, and the drawing functions feed it to primitives,
 * circles or repeated text. Functions that fetch the graphics object themselves return at once
 * when there is none; those handed one use it directly. Colour, opacity and alignment are shared
 * state of that object, so the order of setting, drawing and restoring matters.
 */
#include "core/draw/draw_helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/draw/gfx_bridge.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

// A view 1920 high on a port 960 high gives 2; on a port 3840 high the ratio 0.5 is raised to 1. A
// port height of 0 also gives 1, without a division.
double draw_port_pixel_width() {
    const engine::Runtime& rt = engine::runtime();
    return std::max(1.0, rt.port.height > 0 ? rt.view.height / rt.port.height : 1.0);
}

namespace {

bool drawing() {
    return engine::Graphics::find() != nullptr;
}

void draw_outline_copies(double x, double y, std::string_view text, double distance, engine::Colour colour,
                         int copies) {
    engine::Graphics& gfx = engine::graphics();
    gfx.draw_set_colour(colour);
    for (const DrawPoint& offset : draw_text_outline_offsets(distance, copies))
        gfx_text_draw(x + offset.x, y + offset.y, text);
}

// Byte length of the UTF-8 character that starts with `lead`.
std::size_t utf8_length(unsigned char lead) {
    // The tests run from the highest bound down, since each bound also admits the leads above it.
    // A stray continuation byte (0x80 to 0xBF) counts as 1, so a walk over malformed text still
    // moves on.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

DrawPoint draw_point_at(double x, double y, double distance, double angle) {
    const double radians = angle * std::numbers::pi / 180;
    return {x + distance * std::cos(radians), y - distance * std::sin(radians)};
}

std::vector<DrawPoint> draw_text_outline_offsets(double distance, int copies) {
    std::vector<DrawPoint> offsets;
    if (copies <= 0)
        return offsets;
    const double step = 360.0 / copies;
    // With 4 copies the angles are 45, 135, 225 and 315. The small margin keeps rounding in i *
    // step from letting in one more copy at 405, on top of the first.
    for (int i = 0; 45 + i * step < 405 - 1e-9; ++i)
        offsets.push_back(draw_point_at(0, 0, distance, 45 + i * step));
    return offsets;
}

void draw_text_outline(double x, double y, std::string_view text, double distance, engine::Colour colour,
                       int copies) {
    if (!drawing())
        return;
    engine::Graphics& gfx = engine::graphics();
    const engine::Colour kept = gfx.draw_get_colour();
    draw_outline_copies(x, y, text, distance, colour, copies);
    // The text on top takes the caller's colour, so that goes back before the last draw.
    gfx.draw_set_colour(kept);
    gfx_text_draw(x, y, text);
}

void draw_text_outline_reverse(double x, double y, std::string_view text, double distance,
                               engine::Colour colour, int copies) {
    if (!drawing())
        return;
    engine::Graphics& gfx = engine::graphics();
    const engine::Colour kept = gfx.draw_get_colour();
    gfx_text_draw(x, y, text);
    draw_outline_copies(x, y, text, distance, colour, copies);
    gfx.draw_set_colour(kept);
}

void draw_label_outlined(engine::Graphics& gfx, double x, double y, std::string_view text, double alpha,
                         double scale) {
    if (text.empty() || scale <= 0)
        return;
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(engine::VAlign::middle);
    gfx.draw_set_alpha(alpha);
    gfx.draw_set_colour(engine::c_black);
    // The offsets scale with the text: at scale 2 the copies lie 4 px out.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                gfx.draw_text_transformed(x + dx * 2 * scale, y + dy * 2 * scale, text, scale, scale, 0);
    gfx.draw_set_colour(engine::c_white);
    gfx.draw_text_transformed(x, y, text, scale, scale, 0);
    gfx.draw_set_alpha(1);
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
}

void draw_rectangle_w(double x, double y, double width, double height, bool outline) {
    if (drawing())
        engine::graphics().draw_rectangle(x, y, x + width, y + height, outline);
}

void draw_text_at(engine::Graphics& gfx, std::string_view font, double x, double y, std::string_view text,
                  engine::Colour colour, double alpha, engine::HAlign halign, engine::VAlign valign,
                  double wrap, double scale) {
    gfx.draw_set_font(gfx.font_find(font));
    gfx.draw_set_halign(halign);
    gfx.draw_set_valign(valign);
    gfx.draw_set_colour(colour);
    gfx.draw_set_alpha(alpha);
    gfx.draw_text_ext_transformed(x, y, text, -1, wrap, scale, scale, 0);
}

void draw_text_spacing(double x, double y, std::string_view text, double spacing) {
    if (!drawing())
        return;
    const engine::FontId font = engine::graphics().draw_get_font();
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < text.size();) {
        // A character cut off at the end of the text is shortened to the bytes that are left, so
        // neither the slice nor `i` runs past the end.
        const std::size_t length =
            std::min(utf8_length(static_cast<unsigned char>(text[i])), text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    double total = 0;
    for (std::string_view c : characters)
        total += gfx_text_width(c, font) + spacing;
    // Spacing counts between characters only: three of width 10 with spacing 2 take 36 - 2 = 34,
    // and the line starts at x - 17.
    if (!characters.empty())
        total -= spacing;
    double at = x - total / 2;
    for (std::string_view c : characters) {
        // `at` is the character's left edge, so the line is centred only while the current
        // horizontal alignment is left.
        gfx_text_draw(at, y, c);
        at += gfx_text_width(c, font) + spacing;
    }
}

std::vector<DrawPoint> draw_starburst_triangles(double x, double y, int number_of_rays, double ray_length,
                                                double angle) {
    std::vector<DrawPoint> corners;
    if (number_of_rays <= 0)
        return corners;
    const double sector = 360.0 / number_of_rays;
    for (int i = 0; i < number_of_rays; ++i) {
        // Subtracting `angle` makes a growing value turn the burst clockwise. With 8 rays a sector
        // is 45 degrees and each triangle spans 22.5 of it, leaving the rest as a gap.
        const double a = i * sector - angle;
        corners.push_back({x, y});
        corners.push_back(draw_point_at(x, y, ray_length, a));
        corners.push_back(draw_point_at(x, y, ray_length + 10, a + sector / 2));
    }
    return corners;
}

void draw_starburst(double x, double y, int number_of_rays, double ray_length, double angle,
                    engine::Colour color) {
    if (!drawing())
        return;
    engine::Graphics& gfx = engine::graphics();
    // Each vertex carries its own colour and opacity, so the caller's current opacity has to be
    // passed on.
    const double alpha = gfx.draw_get_alpha();
    gfx.primitive_begin(engine::PrimitiveKind::triangle_list);
    for (const DrawPoint& p : draw_starburst_triangles(x, y, number_of_rays, ray_length, angle))
        gfx.primitive_vertex_colour(p.x, p.y, color, alpha);
    gfx.primitive_end();
}

RingShape draw_ring_shape(double x, double y, double inner_radius, double outer_radius, double angle,
                          double inc_angle, double precision) {
    RingShape ring;
    const double end = angle - inc_angle;
    // The sweep runs clockwise, from `angle` down to `end`; a step of 0 or less would never get
    // there, so the loop is skipped. Angle 90, sweep 100 and precision 30 give pairs at 90, 60, 30
    // and 0, and the lines below add the one at -10.
    if (precision > 0)
        for (double i = angle; i > end; i -= precision) {
            ring.strip.push_back(draw_point_at(x, y, inner_radius, i));
            ring.strip.push_back(draw_point_at(x, y, outer_radius, i));
        }
    ring.strip.push_back(draw_point_at(x, y, inner_radius, end));
    ring.strip.push_back(draw_point_at(x, y, outer_radius, end));
    // With nothing swept there is no strip, only the two ends.
    if (ring.strip.size() == 2 && inc_angle <= 0)
        ring.strip.clear();
    // The caps sit on the arc's middle line and span its thickness: radii 20 and 30 give caps of
    // radius 5 at distance 25.
    const double middle = (inner_radius + outer_radius) / 2;
    ring.cap_radius = (outer_radius - inner_radius) / 2;
    ring.start_cap = draw_point_at(x, y, middle, angle);
    ring.end_cap = draw_point_at(x, y, middle, end);
    return ring;
}

void draw_ring_ext(double x, double y, double inner_radius, double outer_radius, double angle,
                   double inc_angle, double precision, engine::Colour color, double alpha) {
    if (!drawing())
        return;
    engine::Graphics& gfx = engine::graphics();
    gfx.draw_set_colour(color);
    gfx.draw_set_alpha(alpha);
    const RingShape ring = draw_ring_shape(x, y, inner_radius, outer_radius, angle, inc_angle, precision);
    // A strip needs two inner-outer pairs to cover any area. The caps are drawn in either case, so
    // a sweep of 0 still shows as a dot.
    if (ring.strip.size() >= 4) {
        gfx.primitive_begin(engine::PrimitiveKind::triangle_strip);
        for (const DrawPoint& p : ring.strip)
            gfx.primitive_vertex(p.x, p.y);
        gfx.primitive_end();
    }
    gfx.draw_circle(ring.end_cap.x, ring.end_cap.y, ring.cap_radius, false);
    gfx.draw_circle(ring.start_cap.x, ring.start_cap.y, ring.cap_radius, false);
}

}  // namespace tolvane
