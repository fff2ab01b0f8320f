/*
 * Builds its GL objects once in the constructor, then repeats the same draw through frame(). The
 * constructor leaves the program, vertex array, texture, blending, framebuffer and viewport set,
 * and frame() relies on them: the clear colour is the one piece of state it sets itself. Other GL
 * work on this context between frames must therefore put that state back.
 */
#pragma once
// The hand-written GL path the engine is measured against: textured 32 x 32 quads in one prebuilt
// buffer, drawn by one plain program with one draw call per frame, then glFinish, on the headless host.

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/HeadlessHost.h"
#include "platform/gpu/GlFunctions.h"

namespace {

struct RawGlScene {
    platform::HeadlessHost host;
    int width, height, quads;
    platform::gpu::GlFunctions gl;
    unsigned program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;

    static unsigned shader(const platform::gpu::GlFunctions& gl, unsigned type, const char* text) {
        unsigned s = gl.CreateShader(type);
        gl.ShaderSource(s, 1, &text, nullptr);
        gl.CompileShader(s);
        return s;
    }

    // quads 32 x 32 textured quads at (quadX(i), quadY(i)) on a width x height back buffer.
    RawGlScene(int width_, int height_, int quads_, double (*quadX)(int), double (*quadY)(int))
        : host(width_, height_), width(width_), height(height_), quads(quads_) {
        host.makeCurrent();
        gl.load([this](const char* n) { return host.getProcAddress(n); });
        // Maps pixels with the origin at the top left to clip space. At width 640 the text holds
        // pos.x / 320.0 - 1.0, so 0 goes to -1 and 640 to 1; y is flipped. The appended .0 matters
        // because GLSL ES does not convert integers to floats implicitly.
        const std::string vsText =
            "#version 300 es\nlayout(location=0) in vec2 pos; layout(location=1) in vec2 uv;\n"
            "out vec2 t; void main() { t = uv; gl_Position = vec4(pos.x / " + std::to_string(width / 2) +
            ".0 - 1.0, 1.0 - pos.y / " + std::to_string(height / 2) + ".0, 0.0, 1.0); }\n";
        const char* vs = vsText.c_str();
        const char* fs = "#version 300 es\nprecision mediump float; in vec2 t; uniform sampler2D s;\n"
                         "out vec4 c; void main() { c = texture(s, t); }\n";
        program = gl.CreateProgram();
        gl.AttachShader(program, shader(gl, GL_VERTEX_SHADER, vs));
        gl.AttachShader(program, shader(gl, GL_FRAGMENT_SHADER, fs));
        gl.LinkProgram(program);

        std::vector<float> v;
        std::vector<std::uint32_t> idx;
        for (int i = 0; i < quads; ++i) {
            const float x = float(quadX(i)), y = float(quadY(i));
            // Corners run top left, top right, bottom left, bottom right, each as x, y, u, v.
            const float q[16] = {x, y, 0, 0, x + 32, y, 1, 0, x, y + 32, 0, 1, x + 32, y + 32, 1, 1};
            v.insert(v.end(), q, q + 16);
            // Four vertices per quad: quad 1 starts at 4 and gets the triangles 4, 5, 6 and 5, 7,
            // 6.
            const std::uint32_t b = std::uint32_t(i) * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(1, &vbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.BufferData(GL_ARRAY_BUFFER, std::ptrdiff_t(v.size() * 4), v.data(), GL_STATIC_DRAW);
        gl.GenBuffers(1, &ibo);
        // The vertex array records this binding, so it has to be bound already; frame() then finds
        // the indices without binding them again.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, std::ptrdiff_t(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(1);

        std::vector<std::uint32_t> pixels(32 * 32, 0xFF0088FF);
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 32, 32);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.Enable(GL_BLEND);
        // Source colours count as premultiplied. The texels are opaque, so they replace what is
        // below, yet the blend stage stays on.
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.UseProgram(program);
        gl.BindFramebuffer(GL_FRAMEBUFFER, host.defaultFramebuffer());
        gl.Viewport(0, 0, width, height);
    }

    void frame() {
        gl.ClearColor(0.125f, 0.125f, 0.125f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
        // Waits for the GPU, so a caller that times frame() measures the drawing and not just its
        // submission.
        gl.Finish();
    }
};

}  // namespace
