// The GL backend under the engine against a minimal hand-written GL path, on the headless host.
//
// BM_EngineQuadBatch: 2,000 textured images under one sprite, drawn each frame by the engine (render
// state, quad batch, the batch's assembled program, translated to GLSL by the backend): vertex data
// rebuilt and uploaded, constants set, one draw call, then glFinish.
// BM_RawGl: the same 2,000 quads in one prebuilt buffer drawn by one hand-written program with one
// draw call, then glFinish.
// The ratio of the two frame times is the backend's (and engine's) overhead over plain GL.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/SolidColorTexture.h"
#include "platform/HeadlessHost.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/GlFunctions.h"
#include "platform/gpu/GlStage.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/utils/TimerQueue.h"

namespace {

constexpr int kQuads = 2000;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

double quadX(int i) { return (i * 37) % 1000; }
double quadY(int i) { return (i * 53) % 740; }

void finish(platform::Host& host) {
    static auto glFinish = reinterpret_cast<void (*)()>(host.getProcAddress("glFinish"));
    glFinish();
}

struct EngineScene {
    platform::HeadlessHost host{kWidth, kHeight};
    std::shared_ptr<platform::gpu::GlStage> gpuStage = std::make_shared<platform::gpu::GlStage>(host);
    std::unique_ptr<engine::core::Engine> engine;
    std::shared_ptr<engine::display::Stage> stage;
    std::unique_ptr<engine::core::RenderSupport> support;

    EngineScene() {
        engine = std::make_unique<engine::core::Engine>(
            engine::core::Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, nullptr, gpuStage, "auto",
            "baseline");
        platform::utils::runDueTimers();  // the context arrives and configures the back buffer
        auto& context = *gpuStage->gpuContext();
        stage = engine->stage();
        stage->setColor(0x202020);
        support = std::make_unique<engine::core::RenderSupport>();

        auto base = context.createTexture(32, 32, "bgra", false);
        base->uploadFromBitmapData(platform::display::BitmapData(32, 32, true, 0xFFFF8800));
        auto tex = std::make_shared<engine::textures::SolidColorTexture>(32, 32, 0xFF8800, base);
        auto layer = std::make_shared<engine::display::Sprite>();
        stage->addChild(layer);
        for (int i = 0; i < kQuads; ++i) {
            auto image = std::make_shared<engine::display::Image>(tex);
            image->setX(quadX(i));
            image->setY(quadY(i));
            layer->addChild(image);
        }
    }

    ~EngineScene() {
        support->dispose();
        stage->dispose();
        engine->dispose();
        platform::utils::resetTimingForTests();
    }

    void frame() {
        support->nextFrame();
        support->setRenderTarget(nullptr);
        support->setOrthographicProjection(0, 0, kWidth, kHeight);
        engine::core::RenderSupport::clear(stage->color(), 1.0);
        stage->render(*support, 1.0);
        support->finishQuadBatch();
        finish(host);
    }
};

struct RawScene {
    platform::HeadlessHost host{kWidth, kHeight};
    platform::gpu::GlFunctions gl;
    unsigned program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;

    static unsigned shader(const platform::gpu::GlFunctions& gl, unsigned type, const char* text) {
        unsigned s = gl.CreateShader(type);
        gl.ShaderSource(s, 1, &text, nullptr);
        gl.CompileShader(s);
        return s;
    }

    RawScene() {
        host.makeCurrent();
        gl.load([this](const char* n) { return host.getProcAddress(n); });
        const char* vs = "#version 300 es\nlayout(location=0) in vec2 pos; layout(location=1) in vec2 uv;\n"
                         "out vec2 t; void main() { t = uv; gl_Position = vec4(pos.x / 512.0 - 1.0, 1.0 - pos.y / "
                         "384.0, 0.0, 1.0); }\n";
        const char* fs = "#version 300 es\nprecision mediump float; in vec2 t; uniform sampler2D s;\n"
                         "out vec4 c; void main() { c = texture(s, t); }\n";
        program = gl.CreateProgram();
        gl.AttachShader(program, shader(gl, GL_VERTEX_SHADER, vs));
        gl.AttachShader(program, shader(gl, GL_FRAGMENT_SHADER, fs));
        gl.LinkProgram(program);

        std::vector<float> v;
        std::vector<std::uint32_t> idx;
        for (int i = 0; i < kQuads; ++i) {
            const float x = float(quadX(i)), y = float(quadY(i));
            const float q[16] = {x, y, 0, 0, x + 32, y, 1, 0, x, y + 32, 0, 1, x + 32, y + 32, 1, 1};
            v.insert(v.end(), q, q + 16);
            const std::uint32_t b = std::uint32_t(i) * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(1, &vbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.BufferData(GL_ARRAY_BUFFER, std::ptrdiff_t(v.size() * 4), v.data(), GL_STATIC_DRAW);
        gl.GenBuffers(1, &ibo);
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
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.UseProgram(program);
        gl.BindFramebuffer(GL_FRAMEBUFFER, host.defaultFramebuffer());
        gl.Viewport(0, 0, kWidth, kHeight);
    }

    void frame() {
        gl.ClearColor(0.125f, 0.125f, 0.125f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.DrawElements(GL_TRIANGLES, kQuads * 6, GL_UNSIGNED_INT, nullptr);
        gl.Finish();
    }
};

void BM_EngineQuadBatch(benchmark::State& state) {
    EngineScene scene;
    for (int i = 0; i < 3; ++i) scene.frame();  // warm-up: programs, buffers
    for (auto _ : state) scene.frame();
    state.counters["draws_per_frame"] = scene.support->drawCount();
}
BENCHMARK(BM_EngineQuadBatch)->Unit(benchmark::kMicrosecond);

void BM_RawGl(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < 3; ++i) scene.frame();
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_RawGl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
