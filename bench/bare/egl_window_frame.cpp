// The least a program does to show a first frame in a window of the X display on this machine's GPU
// driver, with nothing between it and EGL: a 640 x 960 window of the display DISPLAY names (Xlib),
// an EGL window surface on it, an OpenGL ES 3 context, one shader program drawing one triangle over a
// clear, the pixels read back, the frame shown; then it ends. The second yardstick of the client's
// start in its window (bench/window_start.cpp), beside the one through the client's window layer
// (window_frame.cpp). Linked against Xlib, EGL and GLES alone.
// Exit code 0 when the triangle's colour is read back at the window's centre and the clear's at a
// corner, 1 otherwise (2 when no window or surface opens).
// Usage: bench_window_frame_bare_egl   (--help prints the usage)
#include <X11/Xlib.h>
#include <EGL/egl.h>

#include <cstdio>
#include <cstring>

#include "OneFrame.h"

using bare::kHeight;
using bare::kWidth;

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Usage: bench_window_frame_bare_egl   (opens a 640 x 960 X window, draws one frame in it\n"
                        "                                      through EGL alone and ends)\n");
            return 0;
        }
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 2;
    const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, kWidth, kHeight, 0, 0, 0);
    XSelectInput(x, window, StructureNotifyMask);
    XMapWindow(x, window);
    for (XEvent e;;) {  // shown before it is drawn in, as a window the client opens
        XNextEvent(x, &e);
        if (e.type == MapNotify) break;
    }

    EGLDisplay display = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(x));
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_ES_API)) return 2;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                    EGL_RED_SIZE,     8,              EGL_GREEN_SIZE,      8,
                                    EGL_BLUE_SIZE,    8,              EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configs) || configs < 1) return 2;
    EGLSurface surface = eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(window), nullptr);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context))
        return 2;
    const bool drawn = bare::drawOneFrame();
    eglSwapBuffers(display, surface);  // the frame shown

    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
    eglTerminate(display);
    XDestroyWindow(x, window);
    XCloseDisplay(x);
    return drawn ? 0 : 1;
}
