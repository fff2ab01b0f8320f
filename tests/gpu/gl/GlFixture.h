#pragma once
// A headless host with a GL backend stage and its context, plus helpers that draw quads through
// the engine's quad-batch programs and read pixels back.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gpu/utils/QuadProgramSource.h"
#include "gpu/utils/ShaderAssembler.h"
#include "platform/HeadlessHost.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix3D.h"
#include "platform/gpu/GlStage.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuIndexBuffer.h"
#include "platform/gpu/GpuProgram.h"
#include "platform/gpu/GpuStageEvent.h"
#include "platform/gpu/GpuVertexBuffer.h"
#include "platform/utils/TimerQueue.h"

namespace zavtest {

struct Rgba {
    double r, g, b, a;
};

class GlFixture : public ::testing::Test {
protected:
    static constexpr int W = 64;
    static constexpr int H = 64;

    void SetUp() override {
        host = makeHost();
        stage = std::make_unique<platform::gpu::GlStage>(*host);
        stage->addEventListener(platform::gpu::GpuStageEvent::CONTEXT_CREATE,
                                [this](platform::gpu::GpuStageEvent&) { ++creates; });
        stage->requestGpuContext("auto", "baseline");
        EXPECT_EQ(stage->gpuContext(), nullptr);  // answered on a later turn
        platform::utils::runDueTimers();
        ASSERT_EQ(creates, 1);
        ctx = stage->gpuContext();
        ASSERT_TRUE(ctx);
        ctx->configureBackBuffer(W, H, 0, false);
    }

    void TearDown() override {
        ctx.reset();
        stage.reset();
        host.reset();
        platform::utils::resetTimingForTests();
    }

    // The host the stage draws on: off-screen unless a fixture for another host says otherwise.
    virtual std::unique_ptr<platform::Host> makeHost() { return std::make_unique<platform::HeadlessHost>(W, H); }

    std::shared_ptr<platform::gpu::GpuProgram> program(const std::string& vertex, const std::string& fragment) {
        gpu::utils::ShaderAssembler a;
        return a.assemble2(*ctx, 1, vertex, fragment);
    }

    // Maps pixel coordinates (y down) to clip space, as the engine's projection does, into vc1..vc4.
    void setPixelProjection(int width = W, int height = H) {
        const double rows[16] = {2.0 / width, 0, 0, -1, 0, -2.0 / height, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
        platform::geom::Matrix3D m;
        m.copyRawDataFrom(rows, 0, true);
        ctx->setProgramConstantsFromMatrix("vertex", 1, m, true);
        const double one[4] = {1, 1, 1, 1};
        ctx->setProgramConstantsFromVector("vertex", 0, one, 1);
    }

    // The four vertices of a quad from (x0, y0) to (x1, y1) in pixels: position (va0), colour (va1 at
    // 2) and texture coordinates 0..u1 across, 0..1 down (va2 at 6).
    std::shared_ptr<platform::gpu::GpuVertexBuffer> quadVertices(double x0, double y0, double x1, double y1, Rgba c,
                                                                 double u1 = 1) {
        const double v[32] = {x0, y0, c.r, c.g, c.b, c.a, 0, 0, x1, y0, c.r, c.g, c.b, c.a, u1, 0,
                              x0, y1, c.r, c.g, c.b, c.a, 0, 1, x1, y1, c.r, c.g, c.b, c.a, u1, 1};
        auto vb = ctx->createVertexBuffer(4, 8);
        vb->uploadFromVector(v, 0, 4);
        return vb;
    }
    // The quad's two triangles.
    std::shared_ptr<platform::gpu::GpuIndexBuffer> quadIndices() {
        const std::uint32_t idx[6] = {0, 1, 2, 1, 3, 2};
        auto ib = ctx->createIndexBuffer(6);
        ib->uploadFromVector(idx, 0, 6);
        return ib;
    }

    // One quad from (x0, y0) to (x1, y1) in pixels, with a colour and texture coordinates 0..1.
    void drawQuad(double x0, double y0, double x1, double y1, Rgba c, bool textured = false,
                  const std::string& flags = "<2d,clamp,nearest,mipnone>", int targetW = W, int targetH = H) {
        auto vb = quadVertices(x0, y0, x1, y1, c);
        auto ib = quadIndices();
        auto src = gpu::utils::QuadProgramSource::untextured();
        if (textured) {
            src.vertex = "m44 op, va0, vc1\nmov v1, va2\n";
            src.fragment = "tex oc, v1, fs0 " + flags + "\n";
        }
        auto p = program(src.vertex, src.fragment);
        ctx->setProgram(p.get());
        setPixelProjection(targetW, targetH);
        ctx->setVertexBufferAt(0, vb.get(), 0, "float2");
        ctx->setVertexBufferAt(1, textured ? nullptr : vb.get(), 2, "float4");
        ctx->setVertexBufferAt(2, textured ? vb.get() : nullptr, 6, "float2");
        ctx->drawTriangles(*ib, 0, 2);
        ctx->setVertexBufferAt(0, nullptr);
        ctx->setVertexBufferAt(1, nullptr);
        ctx->setVertexBufferAt(2, nullptr);
    }

    // The back buffer, top row first, as premultiplied 0xAARRGGBB words.
    std::shared_ptr<platform::display::BitmapData> readBack() {
        auto bmp = std::make_shared<platform::display::BitmapData>(W, H, true, 0);
        ctx->drawToBitmapData(*bmp);
        return bmp;
    }
    static std::uint32_t at(const platform::display::BitmapData& b, int x, int y) {
        return b.data()[std::size_t(y) * std::size_t(b.width()) + std::size_t(x)];
    }
    static int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

    std::unique_ptr<platform::Host> host;
    std::unique_ptr<platform::gpu::GlStage> stage;
    std::shared_ptr<platform::gpu::GpuContext> ctx;
    int creates = 0;
};

}  // namespace zavtest
