// The whole frame loop of the engine at 640 x 960, headless on Mesa, against a hand-written GL program
// doing the same work, for 500, 2,000, 8,000 and 16,000 images: the benchmark argument. Other counts:
// --images=<count>[,<count>...].
//
// BM_FrameLoop/<count>: that many images of 32 x 32 points from one 64 x 64 texture, each sliding to and
// fro under an endless tween of the default juggler; one turn of the main loop per frame (host events,
// timers, the engine's frame step: touches, enter-frame, juggler, render of the display tree into one
// quad batch, upload, present), then glFinish.
// BM_PlainGl/<count>: the same images sliding along the same paths, moved by plain C++ and drawn the
// way a hand-written GL program would: each frame the moved quads are written (position, colour,
// texture coordinates: the engine's vertex layout) and uploaded with one glBufferSubData, then one
// draw call with a textured program of the kind the engine uses for untinted images (position and
// texture coordinates read, the colour uploaded but unused), then glFinish.
//
// Both report frames per second, milliseconds per frame (wall time) and the game thread's CPU
// milliseconds per frame. After the runs a table puts
// the two side by side per image count, with their ratio (engine over plain GL): minimum and median
// over the repetitions (--benchmark_repetitions=N --benchmark_enable_random_interleaving=true gives
// interleaved repetitions); a second table does the same for the game thread's CPU, with the
// engine's extra microseconds per image.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../tests/engine/support/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Stage.h"
#include "platform/HeadlessHost.h"
#include "platform/MainLoop.h"
#include "platform/gpu/GlFunctions.h"
#include "platform/utils/Trace.h"
#include "platform/utils/TimerQueue.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kItem = 32;  // points per image side
constexpr int kTextureSide = 64;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kCounts[] = {500, 2000, 8000, 16000};

// The grid of a scene of `count` images: as many columns as divide the count and come closest to
// the stage's 2:3 shape from below, the cells spread over the stage width.
struct Grid {
    int columns, rows;
    double cell;
    explicit Grid(int count) {
        columns = std::max(1, int(std::lround(std::sqrt(count * double(kWidth) / kHeight))));
        while (count % columns != 0) --columns;
        rows = count / columns;
        cell = double(kWidth) / columns;
    }
};

void finish(platform::Host& host) {
    static auto glFinish = reinterpret_cast<void (*)()>(host.getProcAddress("glFinish"));
    glFinish();
}

// CPU seconds of the calling thread.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class Frame>
void measure(benchmark::State& state, Frame&& frame) {
    for (int i = 0; i < 3; ++i) frame();  // warm-up: programs, buffers
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] = double(frames) / seconds;
    state.counters["ms_per_frame"] = 1000.0 * seconds / double(frames);
    state.counters["cpu_ms_per_frame"] = 1000.0 * (threadCpuSeconds() - cpuStart) / double(frames);
    state.counters["images"] = double(state.range(0));
}

void BM_FrameLoop(benchmark::State& state) {
    const Grid grid(int(state.range(0)));
    platform::utils::setTraceHandler([](std::string_view) {});
    platform::HeadlessHost host(kWidth, kHeight);
    zavtest::DemoScene::Options options;
    options.columns = grid.columns;
    options.rows = grid.rows;
    options.cell = grid.cell;
    options.item = kItem;
    options.quads = false;
    options.slideOnly = true;
    engine::core::Engine engine(zavtest::DemoScene::rootClass(options), &host);
    engine.stage()->setColor(zavtest::DemoScene::STAGE_COLOR);
    platform::utils::runDueTimers();  // the context arrives, the scene is built
    if (!engine.contextValid()) {
        state.SkipWithError("no GPU context");
        return;
    }
    engine.start();
    measure(state, [&] {
        host.waitNextFrame(kFrameMs);
        platform::MainLoop::step(&host);
        finish(host);
    });
    state.counters["draws_per_frame"] = engine.renderSupport().drawCount();
    engine.dispose();
    platform::utils::setTraceHandler(nullptr);
}

// The plain GL program: the scene's images as quads in one buffer of the engine's vertex layout
// (x, y, red, green, blue, alpha, u, v as 32-bit floats), moved and uploaded every frame.
struct PlainGlScene {
    static constexpr int kFloatsPerVertex = 8;

    platform::HeadlessHost host{kWidth, kHeight};
    platform::gpu::GlFunctions gl;
    Grid grid;
    int quads;
    unsigned program = 0, vao = 0, vbo = 0, ibo = 0, texture = 0;
    int mvpLocation = -1;
    std::vector<float> vertices;
    double time = 0;  // seconds since the start, as the juggler sees it

    static unsigned shader(const platform::gpu::GlFunctions& gl, unsigned type, const char* text) {
        const unsigned s = gl.CreateShader(type);
        gl.ShaderSource(s, 1, &text, nullptr);
        gl.CompileShader(s);
        return s;
    }

    explicit PlainGlScene(int count) : grid(count), quads(count), vertices(std::size_t(count) * 4 * kFloatsPerVertex) {
        host.makeCurrent();
        gl.load([this](const char* n) { return host.getProcAddress(n); });
        const char* vs =
            "#version 300 es\n"
            "layout(location=0) in vec2 position; layout(location=2) in vec2 texCoords;\n"
            "uniform vec4 mvp[4]; out vec2 uv;\n"  // the rows of the matrix, as the engine passes it
            "void main() {\n"
            "  vec4 p = vec4(position, 0.0, 1.0); uv = texCoords;\n"
            "  gl_Position = vec4(dot(p, mvp[0]), dot(p, mvp[1]), dot(p, mvp[2]), dot(p, mvp[3]));\n"
            "}\n";
        const char* fs =
            "#version 300 es\nprecision mediump float; in vec2 uv; uniform sampler2D image; out vec4 color;\n"
            "void main() { color = texture(image, uv); }\n";
        program = gl.CreateProgram();
        gl.AttachShader(program, shader(gl, GL_VERTEX_SHADER, vs));
        gl.AttachShader(program, shader(gl, GL_FRAGMENT_SHADER, fs));
        gl.LinkProgram(program);
        mvpLocation = gl.GetUniformLocation(program, "mvp");

        // Colours and texture coordinates are written once here and again with every frame's upload.
        for (int i = 0; i < quads; ++i) {
            for (int corner = 0; corner < 4; ++corner) {
                float* v = vertex(i, corner);
                v[2] = v[3] = v[4] = v[5] = 1.0f;
                v[6] = float(corner & 1);
                v[7] = float(corner >> 1);
            }
        }
        std::vector<std::uint32_t> indices;
        indices.reserve(std::size_t(quads) * 6);
        for (int i = 0; i < quads; ++i) {
            const std::uint32_t b = std::uint32_t(i) * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenBuffers(1, &vbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.BufferData(GL_ARRAY_BUFFER, std::ptrdiff_t(vertices.size() * sizeof(float)), nullptr, GL_DYNAMIC_DRAW);
        gl.GenBuffers(1, &ibo);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, std::ptrdiff_t(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        const int stride = kFloatsPerVertex * 4;
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * 4));
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(2);

        std::vector<std::uint32_t> pixels(kTextureSide * kTextureSide, 0xFF4080C0);
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kTextureSide, kTextureSide);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTextureSide, kTextureSide, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.BindFramebuffer(GL_FRAMEBUFFER, host.defaultFramebuffer());
        gl.Viewport(0, 0, kWidth, kHeight);
    }

    bool linked() const {
        int status = 0;
        gl.GetProgramiv(program, GL_LINK_STATUS, &status);
        return status != 0;
    }

    float* vertex(int quad, int corner) {
        return vertices.data() + (std::size_t(quad) * 4 + std::size_t(corner)) * kFloatsPerVertex;
    }

    // The engine's "easeInOut": a cubic ease in, then out.
    static double ease(double r) {
        if (r < 0.5) return 4.0 * r * r * r;
        const double f = r - 1.0;
        return 4.0 * f * f * f + 1.0;
    }

    void frame() {
        time += kFrameMs / 1000.0;
        const double half = kItem / 2.0;
        for (int i = 0; i < quads; ++i) {
            // The scene's tween: one cell right and half a cell down over 0.8 to 1.4 s, and back.
            const double duration = 0.8 + 0.1 * (i % 7);
            const double cycles = time / duration;
            const auto cycle = static_cast<std::int64_t>(cycles);
            double r = cycles - double(cycle);
            if (cycle % 2 == 1) r = 1.0 - r;
            const double eased = ease(r);
            const double x = (i % grid.columns) * grid.cell + grid.cell / 2 + grid.cell * eased;
            const double y = (i / grid.columns) * grid.cell + grid.cell / 2 + grid.cell / 2 * eased;
            for (int corner = 0; corner < 4; ++corner) {
                float* v = vertex(i, corner);
                v[0] = float(x - half + kItem * (corner & 1));
                v[1] = float(y - half + kItem * (corner >> 1));
            }
        }
        // The engine's projection of the stage, row by row: view (0, 0)-(640, 960) to clip space, y down.
        const float mvp[16] = {2.0f / kWidth, 0, 0, -1, 0, -2.0f / kHeight, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
        gl.ClearColor(0.1f, 0.1f, 0.18f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.UseProgram(program);
        gl.Uniform4fv(mvpLocation, 4, mvp);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, std::ptrdiff_t(vertices.size() * sizeof(float)), vertices.data());
        gl.DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
        gl.Finish();
    }
};

void BM_PlainGl(benchmark::State& state) {
    PlainGlScene scene(int(state.range(0)));
    if (!scene.linked()) {
        state.SkipWithError("the plain program did not link");
        return;
    }
    measure(state, [&] { scene.frame(); });
}


// The console output, then a table of engine and plain GL per image count.
class SideBySide : public benchmark::ConsoleReporter {
public:
    SideBySide() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto images = run.counters.find("images");
            const auto ms = run.counters.find("ms_per_frame");
            const auto cpu = run.counters.find("cpu_ms_per_frame");
            if (images == run.counters.end() || ms == run.counters.end() || cpu == run.counters.end()) continue;
            Times& times = mTimes[int(images->second.value)];
            const bool engine = run.run_name.function_name == "BM_FrameLoop";
            (engine ? times.engine : times.plain).push_back(ms->second.value);
            (engine ? times.engineCpu : times.plainCpu).push_back(cpu->second.value);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        std::fprintf(out, "\nms per frame (min / median over %s), engine next to plain GL:\n",
                     "the repetitions");
        std::fprintf(out, "%8s  %21s  %21s  %15s\n", "images", "engine", "plain GL", "ratio");
        for (auto& [images, times] : mTimes) {
            if (times.engine.empty() || times.plain.empty()) continue;
            const double em = min(times.engine), ed = median(times.engine);
            const double pm = min(times.plain), pd = median(times.plain);
            std::fprintf(out, "%8d  %9.3f / %9.3f  %9.3f / %9.3f  %6.2f / %6.2f\n", images, em, ed, pm, pd, em / pm,
                         ed / pd);
        }
        // The game thread's own CPU per frame (the driver's work on it included, its waits not): the
        // difference is the engine's work per frame, which the load stretches less than the wall clock.
        std::fprintf(out, "\ngame-thread CPU ms per frame (min / median), engine next to plain GL, and the engine's extra per image:\n");
        std::fprintf(out, "%8s  %21s  %21s  %15s\n", "images", "engine", "plain GL", "extra us/image");
        for (auto& [images, times] : mTimes) {
            if (times.engineCpu.empty() || times.plainCpu.empty()) continue;
            const double em = min(times.engineCpu), ed = median(times.engineCpu);
            const double pm = min(times.plainCpu), pd = median(times.plainCpu);
            std::fprintf(out, "%8d  %9.3f / %9.3f  %9.3f / %9.3f  %6.3f / %6.3f\n", images, em, ed, pm, pd,
                         1000.0 * (em - pm) / images, 1000.0 * (ed - pd) / images);
        }
        std::fflush(out);
    }

private:
    struct Times {
        std::vector<double> engine, plain;
        std::vector<double> engineCpu, plainCpu;
    };
    static double min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<int, Times> mTimes;
};

// The image counts of --images=<count>[,<count>...] (taken out of the arguments), else kCounts.
std::vector<int> imageCounts(int& argc, char** argv) {
    std::vector<int> counts;
    const std::string option = "--images=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) != 0) continue;
        std::size_t at = option.size();
        while (at < argument.size()) {
            std::size_t used = 0;
            int count = 0;
            try {
                count = std::stoi(argument.substr(at), &used);
            } catch (const std::exception&) {
            }
            if (used == 0 || count <= 0) {
                std::fprintf(stderr, "bench_frame_loop: %s: image counts are positive whole numbers\n", argv[i]);
                std::exit(1);
            }
            counts.push_back(count);
            at += used;
            if (at < argument.size() && argument[at] == ',') ++at;
        }
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    if (counts.empty()) counts.assign(std::begin(kCounts), std::end(kCounts));
    return counts;
}

}  // namespace

static void printUsage() {
    std::printf("Usage: bench_frame_loop [--images=<count>[,<count>...]] [benchmark options]\n"
                "  --images=...   the image counts (default 500, 2000, 8000, 16000)\n"
                "Benchmark options:\n");
    benchmark::PrintDefaultHelp();
}

int main(int argc, char** argv) {
    const std::vector<int> counts = imageCounts(argc, argv);
    for (auto [name, function] : {std::pair{"BM_FrameLoop", &BM_FrameLoop}, std::pair{"BM_PlainGl", &BM_PlainGl}}) {
        auto* b = benchmark::RegisterBenchmark(name, function);
        for (int count : counts) b->Arg(count);
        b->ArgName("images")->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv, printUsage);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
