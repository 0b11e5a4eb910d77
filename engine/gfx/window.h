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
    // Restores the window when minimised and brings it to the front.
    void raise();
    SDL_Window* sdl() const { return window_; }
    bool offscreen() const { return offscreen_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace tolvane::engine
