// Drawing helpers on top of the drawing layer: outlined text, a rectangle by corner and size,
// letter-spaced text, the starburst behind pop-ups and the thick round-ended arc of a file upload.
//
// Positions are view pixels; angles are degrees, counter-clockwise with y growing downward, so the
// point at angle a and distance d from (x, y) is (x + d cos a, y - d sin a). The geometry of each shape
// is also given as points, which the drawing uses and tests read.
#pragma once

#include <string_view>
#include <vector>

#include "engine/gfx/colour.h"
#include "engine/gfx/graphics.h"

namespace tolvane {

struct DrawPoint {
    double x = 0;
    double y = 0;
};

// The point at `angle` degrees and `distance` from (x, y).
DrawPoint draw_point_at(double x, double y, double distance, double angle);

// The offsets of the outline copies: 45°, 45° + 360/copies, ... below 405°.
std::vector<DrawPoint> draw_text_outline_offsets(double distance, int copies);
// The outline in its colour, then the text in the current colour on top ("#" breaks the line).
void draw_text_outline(double x, double y, std::string_view text, double distance, engine::Colour colour,
                       int copies);
// The text first, then the outline copies over it.
void draw_text_outline_reverse(double x, double y, std::string_view text, double distance,
                               engine::Colour colour, int copies);
// A number label: white text in the current font, centred at (x, y) and scaled, over eight black copies
// 2 px × scale away on the square around it, all at `alpha`. The alignment goes back to left and top and
// the opacity to 1; an empty text or a scale of 0 or less draws nothing.
void draw_label_outlined(engine::Graphics& gfx, double x, double y, std::string_view text, double alpha = 1,
                         double scale = 1);

// The rectangle from (x, y) to (x + width, y + height) in the current colour; a size of 0 is one point.
void draw_rectangle_w(double x, double y, double width, double height, bool outline);

// A text at a point in the font of that name, in the colour and opacity, aligned on the point, wrapped
// at `wrap` (-1 for no wrap) and scaled. The font, colour, opacity and alignment stay set afterwards.
void draw_text_at(engine::Graphics& gfx, std::string_view font, double x, double y, std::string_view text,
                  engine::Colour colour, double alpha, engine::HAlign halign, engine::VAlign valign,
                  double wrap = -1, double scale = 1);

// The width of one port pixel in view units, at least 1: a line this wide never vanishes when the
// view is drawn scaled down to the port.
double draw_port_pixel_width();

// A line with `spacing` extra pixels between characters, centred on x, in the current font.
void draw_text_spacing(double x, double y, std::string_view text, double spacing);

// Three corners per ray: the centre, the ray's tip at its angle, and the point 10 further out half a
// sector on.
std::vector<DrawPoint> draw_starburst_triangles(double x, double y, int number_of_rays, double ray_length,
                                                double angle);
void draw_starburst(double x, double y, int number_of_rays, double ray_length, double angle,
                    engine::Colour color);

// The arc's triangle strip (inner then outer point at each step, the last at the exact end angle) and
// its two round ends.
struct RingShape {
    std::vector<DrawPoint> strip;
    DrawPoint start_cap;
    DrawPoint end_cap;
    double cap_radius = 0;
};
RingShape draw_ring_shape(double x, double y, double inner_radius, double outer_radius, double angle,
                          double inc_angle, double precision);
// Draws it in the colour and opacity, which stay set afterwards.
void draw_ring_ext(double x, double y, double inner_radius, double outer_radius, double angle,
                   double inc_angle, double precision, engine::Colour color, double alpha);

}  // namespace tolvane
