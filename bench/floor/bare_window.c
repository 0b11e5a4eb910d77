/* The start-up floor: a window with an OpenGL ES 3.0 context that presents one cleared frame, says so
 * on the pipe named by TOLVANE_FIRST_FRAME_FD, and exits.
 * Its own small program, so that the start-up figure compares the game with SDL's own cost alone. */
#include <SDL2/SDL.h>
#include <GLES3/gl3.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
    (void)argc, (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 405, 720,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context)
        return 3;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    /* The first frame is on the screen: tell the timing parent (bench/core_startup.cpp). */
    const char* fd = getenv("TOLVANE_FIRST_FRAME_FD");
    if (fd) {
        const char byte = 1;
        if (write(atoi(fd), &byte, 1) != 1)
            return 4;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
