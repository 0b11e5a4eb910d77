// Presenting only the part of the picture a frame changed.
//
// The present stretches the screen buffer (the picture) into the window's back buffer, letterboxed, and
// swaps. A frame drawn in part changed the picture only inside its drawn rectangles; where the window
// system can copy a part of the back buffer to the window without swapping, such a frame stretches the
// whole picture again but under a scissor around those rectangles (mapped into the window and grown by
// the stretch's filter reach), and copies only those parts. Inside the scissor the pixels are exactly
// what the whole stretch gives, and outside it the window already shows them.
//
// A swap leaves the back buffer's content undefined, so the first such frame after a swap stretches
// the whole picture into it, unscissored, and still copies only its parts; later ones stretch only
// their parts. A frame drawn whole, or changed over a large part of the window, is presented whole
// and swapped, as is every frame where the window system cannot copy a part.
//
// The copy does not wait for the display's refresh as a swap may: the frame loop's own pacing
// (Runtime::run_realtime sleeps to each frame's time) keeps those frames at the loop's rate.
#pragma once

#include <vector>

#include "engine/gfx/gl.h"
#include "engine/gfx/gl_recorder.h"

namespace tolvane::engine {

// Where the picture lies in the drawable: its shape kept, centred, `scale` drawable pixels a picture
// pixel (the width and height are rounded, so each axis maps by its own w / picture width).
struct Letterbox {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    double scale = 1;
};
Letterbox present_letterbox(int drawable_w, int drawable_h, int picture_w, int picture_h);

// Stretches the picture read from `picture` (picture_w × picture_h, its row 0 the picture's top) into
// the box of the framebuffer bound for drawing (row 0 at the bottom), with the scissor as it is set.
void present_stretch(GLuint picture, int picture_w, int picture_h, const Letterbox& box);

// The drawable's rectangles (row 0 at the bottom, x1 and y1 past the end) whose pixels a stretch into
// `box` may give differently when the picture changed only inside `drawn` (the screen buffer's
// rectangles, as GlRecorder::drawn_regions gives them): each mapped into the box, grown by the
// filter's reach (at least 2 pixels, more where a picture pixel covers more than 2), cut to the box;
// rectangles that then overlap or touch are merged.
std::vector<GlRecorder::Region> present_window_regions(const std::vector<GlRecorder::Region>& drawn,
                                                       const Letterbox& box, int picture_w, int picture_h);

enum class PresentKind {
    whole,         // clear, stretch the whole picture, swap
    fill_in_part,  // stretch the whole picture into the back buffer, copy the changed parts
    in_part,       // stretch the changed parts into the back buffer, copy them
};

struct PresentInputs {
    bool part_copy = false;         // the window system copies a part of the back buffer
    bool back_has_picture = false;  // the back buffer holds the last picture at this size (no swap since)
    long long drawable_area = 0;
    // The regions of present_window_regions; empty when the frame was drawn whole.
    const std::vector<GlRecorder::Region>* regions = nullptr;
};

// How a finished frame is presented: in part only where the window system copies a part, the frame
// was drawn in part and its regions cover at most a quarter of the drawable.
PresentKind present_choose(const PresentInputs& in);

}  // namespace tolvane::engine
