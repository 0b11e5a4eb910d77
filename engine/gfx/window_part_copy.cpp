// The window system's copy of a part of the back buffer, where SDL made the context through GLX.
//
// Looked up in the GLX library SDL loaded, never loaded here: when SDL drew through EGL (Wayland, or
// an X display without GLX's GLES contexts) no GLX context is current and nothing is found.
#include <dlfcn.h>

#include <cstring>

#include "engine/gfx/window.h"

// After our own headers: Xlib's names (Window, Bool, None) stay out of them.
#include <GL/glx.h>

namespace tolvane::engine {
namespace {

using GetProcAddress = void (*(*)(const GLubyte*))();
using GetCurrentContext = GLXContext (*)();
using GetCurrentDisplay = Display* (*)();
using GetCurrentDrawable = GLXDrawable (*)();
using QueryContext = int (*)(Display*, GLXContext, int, int*);
using QueryExtensionsString = const char* (*)(Display*, int);
using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

bool has_extension(const char* list, const char* name) {
    const std::size_t n = std::strlen(name);
    for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += n)
        if ((at == list || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0'))
            return true;
    return false;
}

}  // namespace

void Window::find_part_copy() {
    void* glx = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (glx == nullptr)
        return;
    const auto get_proc = reinterpret_cast<GetProcAddress>(dlsym(glx, "glXGetProcAddressARB"));
    const auto current_context = reinterpret_cast<GetCurrentContext>(dlsym(glx, "glXGetCurrentContext"));
    const auto current_display = reinterpret_cast<GetCurrentDisplay>(dlsym(glx, "glXGetCurrentDisplay"));
    const auto current_drawable = reinterpret_cast<GetCurrentDrawable>(dlsym(glx, "glXGetCurrentDrawable"));
    const auto query_context = reinterpret_cast<QueryContext>(dlsym(glx, "glXQueryContext"));
    const auto query_extensions =
        reinterpret_cast<QueryExtensionsString>(dlsym(glx, "glXQueryExtensionsString"));
    // The library stays loaded by SDL for the context's life; this handle only drops our reference.
    dlclose(glx);
    if (get_proc == nullptr || current_context == nullptr || current_display == nullptr ||
        current_drawable == nullptr || query_context == nullptr || query_extensions == nullptr)
        return;
    GLXContext context = current_context();
    Display* display = current_display();
    const GLXDrawable drawable = current_drawable();
    if (context == nullptr || display == nullptr || drawable == 0)
        return;
    int screen = 0;
    if (query_context(display, context, GLX_SCREEN, &screen) != Success)
        return;
    const char* extensions = query_extensions(display, screen);
    if (extensions == nullptr || !has_extension(extensions, "GLX_MESA_copy_sub_buffer"))
        return;
    const auto copy = get_proc(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
    if (copy == nullptr)
        return;
    copy_part_ = copy;
    part_display_ = display;
    part_drawable_ = drawable;
}

void Window::copy_part(int x, int y, int width, int height) {
    if (copy_part_ == nullptr || width <= 0 || height <= 0)
        return;
    reinterpret_cast<CopySubBuffer>(copy_part_)(static_cast<Display*>(part_display_), part_drawable_, x, y,
                                                width, height);
}

}  // namespace tolvane::engine
