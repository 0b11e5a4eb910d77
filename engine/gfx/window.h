// The game window and its OpenGL ES 3.0 context.
//
// A portrait window (a phone's shape by default), resizable and high-DPI aware. With
// SDL_VIDEODRIVER=offscreen the same code gets a real GLES context without a display (Mesa), which
// is how tests, benchmarks and the headless runner draw.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace tolvane::engine {

struct WindowConfig {
    std::string title = "Tolvane";
    int width = 405;  // window size in screen units; the drawable may be larger on high-DPI screens
    int height = 720;
    bool resizable = true;
    bool vsync = true;
};

class Window {
  public:
    // Opens the window and makes its context current. Returns nullptr and sets `error` when SDL's
    // video or a GLES 3.0 context cannot be had.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable in pixels (the window's size times the display's pixel density).
    int drawable_width() const;
    int drawable_height() const;
    void set_size(int width, int height);
    void swap();
    // Whether the window system can copy a part of the back buffer to the window without a swap
    // (GLX_MESA_copy_sub_buffer on an X display); never for the offscreen driver.
    bool can_copy_part() const { return copy_part_ != nullptr; }
    // Copies a rectangle of the back buffer (drawable pixels, row 0 at the bottom) to the window. The
    // back buffer keeps its content. Only where can_copy_part().
    void copy_part(int x, int y, int width, int height);
    // Restores the window when minimised and brings it to the front.
    void raise();
    SDL_Window* sdl() const { return window_; }
    bool offscreen() const { return offscreen_; }

  private:
    Window() = default;
    // Looks for the part copy of the context made current last (window_part_copy.cpp).
    void find_part_copy();
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    void (*copy_part_)() = nullptr;  // the window system's function, as its own type in find_part_copy
    void* part_display_ = nullptr;
    unsigned long part_drawable_ = 0;
};

}  // namespace tolvane::engine
