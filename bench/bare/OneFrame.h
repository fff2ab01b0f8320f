#pragma once
// The frame each bare first-frame program draws on the context it made current, whose target is
// kWidth x kHeight: one shader program drawing one triangle over a clear, the pixels read back.
// Header only, on GLES alone, so that the programs link no library of the client.

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

namespace bare {

constexpr int kWidth = 640, kHeight = 960;

inline GLuint compile(GLenum type, const char* text) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Draws the frame; whether the triangle's colour was read back at the target's centre and the clear's
// at a corner (false also when the program does not link, nothing drawn then).
inline bool drawOneFrame() {
    glViewport(0, 0, kWidth, kHeight);
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, "#version 300 es\nlayout(location=0) in vec2 pos;\n"
                                                      "void main() { gl_Position = vec4(pos, 0.0, 1.0); }\n"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float; out vec4 c;\n"
                                                        "void main() { c = vec4(1.0, 0.5, 0.0, 1.0); }\n"));
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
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
    return centre[0] == 255 && centre[2] == 0 && pixels[0] == 0 && pixels[2] == 255;
}

}  // namespace bare
