// What the software driver's ways of filling a textured quad cost, and whether their pixels are the
// client's. Each case is one quad of a 640 x 1020 picture drawn by the client's own quad programs
// (the assembly texts of gpu::utils::QuadProgramSource, assembled and translated to GLSL as the GPU
// back end does) into a 640 x 960 target, once into each of four targets:
//   client   the headless host's back buffer: RGBA8 with a depth and stencil buffer, the picture
//            RGBA8 as the back end uploads it (the reference of every other column);
//   bgra+ds  a BGRA8 target with a depth and stencil buffer (the window's kind of surface);
//   bgra     a BGRA8 target alone: the driver then cuts axis-aligned quads as rectangles;
//   span     the same with the picture in BGRA8 too: the driver's span path for programs of one
//            texture sample, times the vertex colour or not, may take it.
// Printed per case and target: the game thread's CPU in ms per stage area (640 x 960 pixels) drawn,
// the median of `rounds` draws (each a clear, the quad and glFinish), and the bytes of the 640 x 960
// read back that differ from the client's. Headless (context): the driver's paths, not a frame.
#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gpu/utils/QuadProgramSource.h"
#include "gpu/utils/ShaderAssembler.h"
#include "platform/HeadlessHost.h"
#include "platform/gpu/GlFunctions.h"
#include "platform/gpu/GlslTranslator.h"
#include "support/Help.h"

namespace {

constexpr int kWidth = 640, kHeight = 960;
constexpr int kPictureWidth = 640, kPictureHeight = 1020;
constexpr unsigned kBgra = 0x80E1;  // kBgra (EXT_texture_format_BGRA8888)

double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Program {
    unsigned name = 0;
    int vc = -1, yFlip = -1, fs0 = -1;
};

unsigned compile(const platform::gpu::GlFunctions& gl, unsigned type, const std::string& text) {
    const unsigned s = gl.CreateShader(type);
    const char* p = text.c_str();
    gl.ShaderSource(s, 1, &p, nullptr);
    gl.CompileShader(s);
    int ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "bench_fill_paths: a program did not compile: %s\n", log);
        std::exit(1);
    }
    return s;
}

// The client's textured quad program (tinted or not; unmipped, clamped, bilinear or nearest) as
// the back end translates it.
Program clientProgram(const platform::gpu::GlFunctions& gl, bool tinted, bool nearest) {
    const auto source =
        gpu::utils::QuadProgramSource::textured(tinted, false, false, "bgra", nearest ? "none" : "bilinear");
    gpu::utils::ShaderAssembler assembler;
    const auto vertex = assembler.assemble("vertex", source.vertex);
    const auto fragment = assembler.assemble("fragment", source.fragment);
    const auto glsl = platform::gpu::GlslTranslator::translate(vertex, fragment);
    Program p;
    p.name = gl.CreateProgram();
    gl.AttachShader(p.name, compile(gl, GL_VERTEX_SHADER, glsl.vertexSource));
    gl.AttachShader(p.name, compile(gl, GL_FRAGMENT_SHADER, glsl.fragmentSource));
    gl.LinkProgram(p.name);
    p.vc = gl.GetUniformLocation(p.name, "vc");
    p.yFlip = gl.GetUniformLocation(p.name, "yFlip");
    p.fs0 = gl.GetUniformLocation(p.name, "fs0");
    return p;
}

// Premultiplied texels with smooth ramps, noise, hard edges, opaque and see-through bands.
std::vector<std::uint8_t> pictureRgba() {
    std::vector<std::uint8_t> rgba(std::size_t(kPictureWidth) * kPictureHeight * 4);
    std::uint32_t seed = 5;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    };
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * kPictureWidth + x) * 4];
            int a = ((x / 37 + y / 53) % 3 == 0) ? 255 : int(next());
            if ((x / 80) % 2) a = 255;
            const int r = x * 255 / kPictureWidth, g = y * 255 / kPictureHeight, b = int(next());
            p[0] = std::uint8_t(r * a / 255);
            p[1] = std::uint8_t(g * a / 255);
            p[2] = std::uint8_t(b * a / 255);
            p[3] = std::uint8_t(a);
        }
    return rgba;
}

struct Case {
    const char* name;
    float x, y, w, h;          // the quad in target pixels
    float u0, v0, u1, v1;      // its texture coordinates
    float tint[4];             // the vertex colour (premultiplied)
    bool tinted, nearest, blend;
};

enum Target { CLIENT, BGRA_DS, BGRA, SPAN, TARGETS };
const char* const kTargetNames[TARGETS] = {"client", "bgra+ds", "bgra", "span"};

}  // namespace

int main(int argc, char** argv) {
    if (bench::asksForHelp(argc, argv, true)) {
        std::printf(
            "Usage: bench_fill_paths [rounds]\n"
            "  draws each case (one quad of a 640 x 1020 picture by the client's quad programs) into\n"
            "  the headless back buffer (RGBA8 with depth and stencil: the reference), a BGRA8 target\n"
            "  with depth and stencil, one without, and one without with the picture in BGRA8 too (the\n"
            "  driver's span path); prints the game thread's CPU per stage area, the median of the\n"
            "  rounds (default 20), and the bytes that differ from the reference. Headless (context).\n");
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    platform::HeadlessHost host(kWidth, kHeight);
    host.makeCurrent();
    platform::gpu::GlFunctions gl;
    gl.load([&host](const char* n) { return host.getProcAddress(n); });

    const Program programs[2][2] = {{clientProgram(gl, false, false), clientProgram(gl, false, true)},
                                    {clientProgram(gl, true, false), clientProgram(gl, true, true)}};
    const std::vector<std::uint8_t> rgba = pictureRgba();
    std::vector<std::uint8_t> bgra(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        bgra[i] = rgba[i + 2];
        bgra[i + 1] = rgba[i + 1];
        bgra[i + 2] = rgba[i];
        bgra[i + 3] = rgba[i + 3];
    }

    // The pictures, RGBA8 as the back end keeps them and BGRA8.
    unsigned pictures[2];
    gl.GenTextures(2, pictures);
    for (int k = 0; k < 2; ++k) {
        gl.BindTexture(GL_TEXTURE_2D, pictures[k]);
        if (k == 0)
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPictureWidth, kPictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          rgba.data());
        else
            gl.TexImage2D(GL_TEXTURE_2D, 0, kBgra, kPictureWidth, kPictureHeight, 0, kBgra,
                          GL_UNSIGNED_BYTE, bgra.data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The targets other than the back buffer.
    unsigned colours[3], depthStencil = 0, framebuffers[TARGETS] = {host.defaultFramebuffer(), 0, 0, 0};
    gl.GenTextures(3, colours);
    gl.GenTextures(1, &depthStencil);
    gl.BindTexture(GL_TEXTURE_2D, depthStencil);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, kWidth, kHeight, 0, GL_DEPTH_STENCIL,
                  GL_UNSIGNED_INT_24_8, nullptr);
    gl.GenFramebuffers(3, framebuffers + 1);
    for (int t = BGRA_DS; t < TARGETS; ++t) {
        gl.BindTexture(GL_TEXTURE_2D, colours[t - 1]);
        gl.TexImage2D(GL_TEXTURE_2D, 0, kBgra, kWidth, kHeight, 0, kBgra, GL_UNSIGNED_BYTE, nullptr);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers[t]);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colours[t - 1], 0);
        if (t == BGRA_DS)
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthStencil, 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "bench_fill_paths: the %s target is incomplete\n", kTargetNames[t]);
            return 1;
        }
    }

    unsigned vao = 0, vbo = 0, ibo = 0;
    gl.GenVertexArrays(1, &vao);
    gl.BindVertexArray(vao);
    gl.GenBuffers(1, &vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    // The quad batch's order: top left, top right, bottom left, bottom right; two triangles.
    const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);

    const float pw = float(kPictureWidth), ph = float(kPictureHeight);
    const Case cases[] = {
        {"stretched 640x1152 at y -96 (a lane)", 0, -96, 640, 1152, 0, 0, 1, 1, {1, 1, 1, 1}, true, false, false},
        {"the same, premultiplied blend", 0, -96, 640, 1152, 0, 0, 1, 1, {1, 1, 1, 1}, true, false, true},
        {"the same, untinted", 0, -96, 640, 1152, 0, 0, 1, 1, {1, 1, 1, 1}, false, false, true},
        {"the same, alpha 0.5", 0, -96, 640, 1152, 0, 0, 1, 1, {.5f, .5f, .5f, .5f}, true, false, true},
        {"scaled 1.37 at (3.3, 7.7)", 3.3f, 7.7f, 640 * 1.37f, 1020 * 1.37f, 0, 0, 1, 1, {1, 1, 1, 1}, true, false,
         true},
        {"scaled 0.8 at (3.3, 7.7)", 3.3f, 7.7f, 640 * .8f, 1020 * .8f, 0, 0, 1, 1, {1, 1, 1, 1}, true, false, true},
        {"coloured 500x700 at (10.5, 20.25)", 10.5f, 20.25f, 500, 700, 0, 0, 1, 1, {.9f, .3f, .6f, 1}, true, false,
         true},
        {"1:1 at (0.25, -30.5)", .25f, -30.5f, 640, 1020, 0, 0, 1, 1, {1, 1, 1, 1}, true, false, true},
        {"1:1 on whole pixels, tinted", 0, -30, 640, 1020, 0, 0, 1, 1, {1, 1, 1, 1}, true, false, true},
        {"1:1 on whole pixels, untinted", 0, -30, 640, 1020, 0, 0, 1, 1, {1, 1, 1, 1}, false, false, true},
        {"1:1 on whole pixels, nearest", 0, -30, 640, 1020, 0, 0, 1, 1, {1, 1, 1, 1}, true, true, true},
        {"1:1 part 200x300 at (100, 100)", 100, 100, 200, 300, 100 / pw, 50 / ph, 300 / pw, 350 / ph, {1, 1, 1, 1},
         true, false, true},
        {"stretched, nearest", 0, -96, 640, 1152, 0, 0, 1, 1, {1, 1, 1, 1}, true, true, true},
    };

    std::printf("%-38s", "case: ms of CPU a stage area; bytes off");
    for (const char* name : kTargetNames) std::printf(" | %-20s", name);
    std::printf("\n");
    std::vector<std::uint8_t> reference(std::size_t(kWidth) * kHeight * 4), pixels(reference.size());
    for (const Case& c : cases) {
        std::printf("%-38s", c.name);
        for (int t = 0; t < TARGETS; ++t) {
            const Program& p = programs[c.tinted][c.nearest];
            gl.UseProgram(p.name);
            // vc0 the alpha row, vc1-vc4 target pixels to clip space (rows), rows down the target.
            const float vc[20] = {1, 1, 1, 1, 2.f / kWidth, 0, 0, -1, 0, -2.f / kHeight, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
            gl.Uniform4fv(p.vc, 5, vc);
            gl.Uniform1f(p.yFlip, 1.0f);
            gl.Uniform1i(p.fs0, 0);
            gl.BindTexture(GL_TEXTURE_2D, pictures[t == SPAN ? 1 : 0]);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, c.nearest ? GL_NEAREST : GL_LINEAR);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, c.nearest ? GL_NEAREST : GL_LINEAR);
            float vertices[4][8];
            const float xs[2] = {c.x, c.x + c.w}, ys[2] = {c.y, c.y + c.h}, us[2] = {c.u0, c.u1}, vs[2] = {c.v0, c.v1};
            for (int i = 0; i < 4; ++i) {
                float* v = vertices[i];
                v[0] = xs[i & 1];
                v[1] = ys[i >> 1];
                std::memcpy(v + 2, c.tint, sizeof c.tint);
                v[6] = us[i & 1];
                v[7] = vs[i >> 1];
            }
            gl.BufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
            gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, nullptr);
            gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(8));
            gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(24));
            gl.EnableVertexAttribArray(0);
            if (c.tinted) gl.EnableVertexAttribArray(1);
            else gl.DisableVertexAttribArray(1);
            gl.EnableVertexAttribArray(2);
            gl.Enable(GL_BLEND);
            if (c.blend) gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else gl.BlendFunc(GL_ONE, GL_ZERO);
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffers[t]);
            gl.Viewport(0, 0, kWidth, kHeight);
            gl.ClearColor(0.2f, 0.4f, 0.6f, 1.0f);
            std::vector<double> ms;
            for (int r = 0; r <= rounds; ++r) {
                const double start = threadCpu();
                gl.Clear(GL_COLOR_BUFFER_BIT | (t == CLIENT || t == BGRA_DS ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT
                                                                             : 0u));
                gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
                gl.Finish();
                if (r > 0) ms.push_back((threadCpu() - start) * 1000.0);  // the first draw builds
            }
            std::sort(ms.begin(), ms.end());
            const double median = ms[ms.size() / 2];
            // Per stage area: the pixels the quad covers within the target.
            const double x0 = std::max(0.f, c.x), x1 = std::min(float(kWidth), c.x + c.w);
            const double y0 = std::max(0.f, c.y), y1 = std::min(float(kHeight), c.y + c.h);
            const double areas = std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0) / (double(kWidth) * kHeight);
            gl.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, (t == CLIENT ? reference : pixels).data());
            long off = 0;
            int most = 0;
            if (t != CLIENT)
                for (std::size_t i = 0; i < pixels.size(); ++i)
                    if (pixels[i] != reference[i]) {
                        ++off;
                        most = std::max(most, std::abs(int(pixels[i]) - int(reference[i])));
                    }
            char cell[64];
            if (t == CLIENT) std::snprintf(cell, sizeof cell, "%.2f", median / areas);
            else std::snprintf(cell, sizeof cell, "%.2f; %ld (<=%d)", median / areas, off, most);
            std::printf(" | %-20s", cell);
        }
        std::printf("\n");
    }
    return 0;
}
