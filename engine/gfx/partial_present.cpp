/*
 * Works out where the picture lands in the window, blits it there, maps changed picture rectangles
 * to window rectangles and picks how a frame is presented. No state is kept here: one Letterbox
 * feeds both the blit and the region mapping, and the mapped regions feed the choice. The box and
 * the regions must therefore come from the same drawable and picture sizes.
 */
#include "engine/gfx/partial_present.h"

#include <algorithm>
#include <cmath>

namespace tolvane::engine {

Letterbox present_letterbox(int drawable_w, int drawable_h, int picture_w, int picture_h) {
    Letterbox box;
    // The smaller ratio wins so that both axes fit: 640x480 in 1920x1080 gives min(3, 2.25) =
    // 2.25, a 1440x1080 box at x0 = 240, y0 = 0.
    box.scale =
        std::min(static_cast<double>(drawable_w) / picture_w, static_cast<double>(drawable_h) / picture_h);
    box.w = static_cast<int>(std::lround(picture_w * box.scale));
    box.h = static_cast<int>(std::lround(picture_h * box.scale));
    box.x0 = (drawable_w - box.w) / 2;
    box.y0 = (drawable_h - box.h) / 2;
    return box;
}

void present_stretch(GLuint picture, int picture_w, int picture_h, const Letterbox& box) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    // The screen buffer's row 0 is the picture's top; the window's row 0 is its bottom.
    glBlitFramebuffer(0, 0, picture_w, picture_h, box.x0, box.y0 + box.h, box.x0 + box.w, box.y0,
                      GL_COLOR_BUFFER_BIT, box.scale == 1.0 ? GL_NEAREST : GL_LINEAR);
}

std::vector<GlRecorder::Region> present_window_regions(const std::vector<GlRecorder::Region>& drawn,
                                                       const Letterbox& box, int picture_w, int picture_h) {
    std::vector<GlRecorder::Region> out;
    if (picture_w <= 0 || picture_h <= 0 || box.w <= 0 || box.h <= 0)
        return out;
    const double sx = static_cast<double>(box.w) / picture_w, sy = static_cast<double>(box.h) / picture_h;
    // A filtered stretch reads the picture half a picture pixel either side of a window pixel's centre.
    const int grow = std::max(2, static_cast<int>(std::ceil(std::max(sx, sy) / 2)) + 1);
    for (const GlRecorder::Region& r : drawn) {
        // The flip makes r.y1 the lower edge. In that 1440x1080 box grow is 3, and {10, 20, 30,
        // 40} becomes {259, 987, 311, 1038}.
        GlRecorder::Region w{
            static_cast<int>(std::floor(box.x0 + r.x0 * sx)) - grow,
            static_cast<int>(std::floor(box.y0 + box.h - r.y1 * sy)) - grow,
            static_cast<int>(std::ceil(box.x0 + r.x1 * sx)) + grow,
            static_cast<int>(std::ceil(box.y0 + box.h - r.y0 * sy)) + grow,
        };
        w.x0 = std::max(w.x0, box.x0), w.y0 = std::max(w.y0, box.y0);
        w.x1 = std::min(w.x1, box.x0 + box.w), w.y1 = std::min(w.y1, box.y0 + box.h);
        if (w.x1 > w.x0 && w.y1 > w.y0)
            out.push_back(w);
    }
    // A union can reach rectangles already compared, so the search restarts after each merge. It
    // ends because each merge removes one rectangle.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < out.size() && !merged; ++a)
            for (std::size_t b = a + 1; b < out.size() && !merged; ++b) {
                const GlRecorder::Region& p = out[a];
                const GlRecorder::Region& q = out[b];
                if (p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1) {
                    out[a] = {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1),
                              std::max(p.y1, q.y1)};
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
    }
    return out;
}

PresentKind present_choose(const PresentInputs& in) {
    if (!in.part_copy || in.regions == nullptr || in.regions->empty() || in.drawable_area <= 0)
        return PresentKind::whole;
    long long area = 0;
    // Merged regions do not overlap, so the sum counts no pixel twice.
    for (const GlRecorder::Region& r : *in.regions)
        area += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    if (4 * area > in.drawable_area)
        return PresentKind::whole;
    return in.back_has_picture ? PresentKind::in_part : PresentKind::fill_in_part;
}

}  // namespace tolvane::engine
