// The least a program does to show a first frame in a window on this machine's GPU driver, the
// yardstick of the client's start in its window (bench/window_start.cpp): the window system's layer
// the client opens its window through (SDL, asked for GL ES through EGL at once as the client asks), a
// 640 x 960 window, an OpenGL ES 3 context, one shader program drawing one triangle over a clear,
// the pixels read back, the frame shown; then it ends. Linked against that layer and the GLES
// library alone, no library of the client.
// Exit code 0 when the triangle's colour is read back at the window's centre and the clear's at a
// corner, 1 otherwise (2 when no window opens).
// Usage: bench_window_frame_bare   (--help prints the usage)
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "OneFrame.h"

using bare::kHeight;
using bare::kWidth;

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: bench_window_frame_bare   (opens a 640 x 960 window, draws one frame in it and ends)\n");
            return 0;
        }
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");  // EGL at once, as the client asks (no GLX probe)
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 2;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 2;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) return 2;
    const bool drawn = bare::drawOneFrame();
    SDL_GL_SwapWindow(window);  // the frame shown, as the client shows each of its frames

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return drawn ? 0 : 1;
}
