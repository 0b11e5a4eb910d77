// A demo scene of the drawing layer: sprites, text in Latin, Cyrillic and accented German and
// French, a rounded panel and a surface drawn through a shader. The headless runner draws it to
// check the drawing layer end to end and to save a picture of it.
#pragma once

#include <string>

#include "engine/gfx/graphics.h"

namespace tolvane::engine {

class GfxDemo {
  public:
    // Draws the scene over (0, 0)-(width, height) of the current pass. `frame` moves the animated parts.
    void draw(Graphics& graphics, double width, double height, int frame);
    void free(Graphics& graphics);

  private:
    SurfaceId picture_ = no_asset;  // made on first use and again whenever it was lost
};

// Draws one whole frame of the demo at width × height and saves it as a PNG. False when saving fails.
bool gfx_demo_render_png(Graphics& graphics, const std::string& path, int width = 720, int height = 1280,
                         int frame = 0);

}  // namespace tolvane::engine
