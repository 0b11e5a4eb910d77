#include "engine/gfx/window.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace tolvane::engine {
namespace {

// Pins every shared library loaded now (the GL driver among them) for the rest of the run. The
// driver would be unloaded at exit before leak checkers look, leaving its own allocations without a
// library name that tests/support/lsan.supp could match. Only a leak-checked build needs it: asking
// the loader about each of some two hundred libraries is a few milliseconds before the first frame.
void pin_loaded_libraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error != nullptr)
            *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("SDL video");
    std::unique_ptr<Window> window(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    window->offscreen_ = driver != nullptr && std::strcmp(driver, "offscreen") == 0;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    window->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
    if (window->window_ == nullptr)
        return fail("window");
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr)
        return fail("GLES 3.0 context");
    SDL_GL_MakeCurrent(window->window_, window->context_);
    pin_loaded_libraries();
    SDL_GL_SetSwapInterval(config.vsync && !window->offscreen_ ? 1 : 0);
    if (!window->offscreen_)
        window->find_part_copy();
    return window;
}

Window::~Window() {
    if (context_ != nullptr)
        SDL_GL_DeleteContext(context_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    // SDL's video stays up until SDL_Quit: quitting it here would unload the GL driver with every
    // window, and leak checkers could no longer name the driver's own allocations.
}

int Window::drawable_width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawable_height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::set_size(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::raise() {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0)
        SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace tolvane::engine
