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
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 960;

GLuint compile(GLenum type, const char* text) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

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
    glViewport(0, 0, kWidth, kHeight);

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, "#version 300 es\nlayout(location=0) in vec2 pos;\n"
                                                      "void main() { gl_Position = vec4(pos, 0.0, 1.0); }\n"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float; out vec4 c;\n"
                                                        "void main() { c = vec4(1.0, 0.5, 0.0, 1.0); }\n"));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return 1;
    const float triangle[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const unsigned char* centre = &pixels[(std::size_t(kHeight / 2) * kWidth + kWidth / 2) * 4];
    const bool drawn = centre[0] == 255 && centre[2] == 0 && pixels[0] == 0 && pixels[2] == 255;
    eglSwapBuffers(display, surface);  // the frame shown

    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
    eglTerminate(display);
    XDestroyWindow(x, window);
    XCloseDisplay(x);
    return drawn ? 0 : 1;
}
