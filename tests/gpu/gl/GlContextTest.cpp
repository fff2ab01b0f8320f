// Pixel tests of the GL backend on the headless host: drawing, blending, scissor, render-to-texture,
// mip levels and context loss.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gpu/gl/GlFixture.h"
#include "platform/gpu/CtfFile.h"
#include "platform/gpu/GlProgram.h"
#include "platform/gpu/GpuClearMask.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RectangleTexture.h"

using zavtest::GlFixture;
using zavtest::Rgba;
using platform::display::BitmapData;

namespace {

constexpr std::uint32_t STAGE = 0xFF1A1A2E;

void clearTo(platform::gpu::GpuContext& ctx, std::uint32_t rgb, double alpha = 1.0) {
    ctx.clear(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

std::shared_ptr<BitmapData> solid(int w, int h, std::uint32_t argb) {
    return std::make_shared<BitmapData>(w, h, true, argb);
}

}  // namespace

class GlContextTest : public GlFixture {};

TEST_F(GlContextTest, RedQuadOverTheStageColourTopRowFirst) {
    clearTo(*ctx, 0x1A1A2E);
    ctx->setBlendFactors("one", "oneMinusSourceAlpha");
    drawQuad(16, 0, 48, 8, {1, 0, 0, 1});
    auto b = readBack();
    EXPECT_EQ(at(*b, 16, 0), 0xFFFF0000u);
    EXPECT_EQ(at(*b, 47, 7), 0xFFFF0000u);
    EXPECT_EQ(at(*b, 15, 0), STAGE);
    EXPECT_EQ(at(*b, 48, 0), STAGE);
    EXPECT_EQ(at(*b, 16, 8), STAGE);
    EXPECT_EQ(at(*b, 32, 63), STAGE);
    EXPECT_FALSE(ctx->driverInfo().empty());
    EXPECT_NE(ctx->driverInfo(), "Disposed");
}

TEST_F(GlContextTest, HalfAlphaQuadOverBlackReads0x80) {
    clearTo(*ctx, 0x000000);
    ctx->setBlendFactors("one", "oneMinusSourceAlpha");
    drawQuad(0, 0, W, H, {0.5, 0.5, 0.5, 0.5});  // premultiplied white at 50 %
    auto b = readBack();
    for (int shift : {0, 8, 16}) EXPECT_NEAR(channel(at(*b, 20, 20), shift), 0x80, 1);
    EXPECT_EQ(channel(at(*b, 20, 20), 24), 0xFF);
}

// Every pair of factors the blend modes use, against the blend equation computed here.
TEST_F(GlContextTest, BlendFactorsMatchTheComputedTable) {
    struct Pair {
        const char* src;
        const char* dst;
    };
    const Pair pairs[] = {
        {"one", "zero"},                          // none
        {"sourceAlpha", "oneMinusSourceAlpha"},   // normal, straight alpha
        {"one", "oneMinusSourceAlpha"},           // normal, premultiplied
        {"sourceAlpha", "destinationAlpha"},      // add, straight
        {"one", "one"},                           // add, premultiplied
        {"destinationColor", "oneMinusSourceAlpha"},  // multiply
        {"sourceAlpha", "one"},                   // screen, straight
        {"one", "oneMinusSourceColor"},           // screen, premultiplied
        {"zero", "oneMinusSourceAlpha"},          // erase
        {"oneMinusDestinationAlpha", "destinationAlpha"},  // below
    };
    const double D[4] = {64 / 255.0, 128 / 255.0, 192 / 255.0, 128 / 255.0};
    const double S[4] = {0.6, 0.3, 0.2, 0.6};
    auto factor = [&](const std::string& f, int c) {
        if (f == "zero") return 0.0;
        if (f == "one") return 1.0;
        if (f == "sourceAlpha") return S[3];
        if (f == "oneMinusSourceAlpha") return 1 - S[3];
        if (f == "destinationAlpha") return D[3];
        if (f == "oneMinusDestinationAlpha") return 1 - D[3];
        if (f == "destinationColor") return D[c];
        if (f == "oneMinusSourceColor") return 1 - S[c];
        ADD_FAILURE() << f;
        return 0.0;
    };
    for (const Pair& p : pairs) {
        ctx->clear(D[0], D[1], D[2], D[3]);
        ctx->setBlendFactors(p.src, p.dst);
        drawQuad(0, 0, W, H, {S[0], S[1], S[2], S[3]});
        auto b = readBack();
        const std::uint32_t px = at(*b, 10, 10);
        const int shifts[4] = {16, 8, 0, 24};
        for (int c = 0; c < 4; ++c) {
            const double expected = std::clamp(S[c] * factor(p.src, c) + D[c] * factor(p.dst, c), 0.0, 1.0) * 255.0;
            EXPECT_NEAR(channel(px, shifts[c]), expected, 1.5) << p.src << "/" << p.dst << " channel " << c;
        }
    }
    EXPECT_THROW(ctx->setBlendFactors("one", "half"), platform::gpu::GpuError);
}

TEST_F(GlContextTest, ScissorEdgesCountFromTheTopAndRoundToPixelCentres) {
    clearTo(*ctx, 0x000000);
    ctx->setBlendFactors("one", "zero");
    const platform::geom::Rectangle r(10.5, 10.5, 20, 20);
    ctx->setScissorRectangle(&r);
    drawQuad(0, 0, W, H, {1, 1, 1, 1});
    ctx->setScissorRectangle(nullptr);
    auto b = readBack();
    EXPECT_EQ(at(*b, 10, 10), 0xFFFFFFFFu);  // centre 10.5 is inside
    EXPECT_EQ(at(*b, 29, 29), 0xFFFFFFFFu);
    EXPECT_EQ(at(*b, 9, 10), 0xFF000000u);
    EXPECT_EQ(at(*b, 10, 9), 0xFF000000u);
    EXPECT_EQ(at(*b, 30, 29), 0xFF000000u);
    EXPECT_EQ(at(*b, 29, 30), 0xFF000000u);

    // A scissor does not limit clear.
    const platform::geom::Rectangle small(0, 0, 4, 4);
    ctx->setScissorRectangle(&small);
    clearTo(*ctx, 0x0000FF);
    b = readBack();
    EXPECT_EQ(at(*b, 40, 40), 0xFF0000FFu);
    ctx->setScissorRectangle(nullptr);
}

TEST_F(GlContextTest, StagePositionDoesNotMoveTheOffScreenBackBuffer) {
    // Headless, the back buffer is a surface of its own: drawing, scissor and read-back stay at
    // its top-left corner wherever the stage is placed.
    stage->setX(20);
    stage->setY(12);
    clearTo(*ctx, 0x000000);
    ctx->setBlendFactors("one", "zero");
    const platform::geom::Rectangle corner(0, 0, 8, 8);
    ctx->setScissorRectangle(&corner);
    drawQuad(0, 0, W, H, {1, 1, 1, 1});
    ctx->setScissorRectangle(nullptr);
    drawQuad(40, 40, 48, 48, {1, 0, 0, 1});
    auto b = readBack();
    auto fromHost = host->readBackBuffer();
    for (const BitmapData* bmp : {b.get(), fromHost.get()}) {
        ASSERT_EQ(bmp->width(), W);
        EXPECT_EQ(at(*bmp, 0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(at(*bmp, 7, 7), 0xFFFFFFFFu);
        EXPECT_EQ(at(*bmp, 8, 8), 0xFF000000u);
        EXPECT_EQ(at(*bmp, 40, 40), 0xFFFF0000u);
        EXPECT_EQ(at(*bmp, 47, 47), 0xFFFF0000u);
        EXPECT_EQ(at(*bmp, 39, 39), 0xFF000000u);
        EXPECT_EQ(at(*bmp, 48, 48), 0xFF000000u);
    }
}

TEST_F(GlContextTest, RenderToTextureThenSampleItTopRowFirst) {
    auto tex = ctx->createTexture(32, 32, "bgra", true);
    ctx->setRenderToTexture(tex.get());
    ctx->setBlendFactors("one", "zero");
    clearTo(*ctx, 0x0000FF);
    drawQuad(0, 0, 32, 16, {1, 0, 0, 1}, false, "", 32, 32);  // the top half red
    const platform::geom::Rectangle corner(24, 24, 8, 8);     // scissor in the texture, from its top
    ctx->setScissorRectangle(&corner);
    drawQuad(0, 0, 32, 32, {0, 1, 0, 1}, false, "", 32, 32);
    ctx->setScissorRectangle(nullptr);
    ctx->setRenderToBackBuffer();

    clearTo(*ctx, 0x000000);
    ctx->setTextureAt(0, tex.get());
    drawQuad(0, 0, W, H, {1, 1, 1, 1}, true);
    ctx->setTextureAt(0, nullptr);
    auto b = readBack();
    EXPECT_EQ(at(*b, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(at(*b, 5, 40), 0xFF0000FFu);
    EXPECT_EQ(at(*b, 60, 60), 0xFF00FF00u);
    EXPECT_EQ(at(*b, 40, 40), 0xFF0000FFu);
}

// The back buffer's depth and stencil are cleared only once the depth test can read them (a frame's
// clear writes its colour alone while nothing tests depth): whenever the test comes on, what it
// reads is what the last clear before it left, a resize after that clear too. A red quad at depth 0
// under the "less" test: hidden by a depth of 0, drawn over a depth of 1.
TEST_F(GlContextTest, TheDepthTestReadsWhatTheLastClearBeforeItLeft) {
    enum class Step { Clear0, Clear1, Resize, IntoTexture, BackBuffer, TestOn };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool drawn;
    };
    const Case cases[] = {
        {"a clear to 0, then the test", {Step::Clear0, Step::TestOn}, false},
        {"clears to 0 and 1, then the test", {Step::Clear0, Step::Clear1, Step::TestOn}, true},
        {"clears to 1 and 0, then the test", {Step::Clear1, Step::Clear0, Step::TestOn}, false},
        {"a clear to 0, a resize and back, then the test", {Step::Clear0, Step::Resize, Step::TestOn}, false},
        {"a clear to 0, the test on while drawing into a texture, back to the back buffer",
         {Step::Clear0, Step::IntoTexture, Step::TestOn, Step::BackBuffer},
         false},
        {"the test on, then a clear to 0", {Step::TestOn, Step::Clear0}, false},
    };
    auto tex = ctx->createTexture(32, 32, "bgra", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from a depth of 1 (written: the test is on).
        ctx->setRenderToBackBuffer();
        ctx->setDepthTest(false, "less");
        ctx->clear(0, 0, 0, 1, 1.0, 0);
        ctx->setDepthTest(false, "always");
        for (Step step : c.steps) {
            switch (step) {
            case Step::Clear0: ctx->clear(0, 0, 0, 1, 0.0, 0); break;
            case Step::Clear1: ctx->clear(0, 0, 0, 1, 1.0, 0); break;
            case Step::Resize:
                ctx->configureBackBuffer(W / 2, H / 2, 0, true);
                ctx->configureBackBuffer(W, H, 0, true);
                ctx->clear(0, 0, 0, 1, 0.0, 0, platform::gpu::GpuClearMask::COLOR);
                break;
            case Step::IntoTexture: ctx->setRenderToTexture(tex.get()); break;
            case Step::BackBuffer: ctx->setRenderToBackBuffer(); break;
            case Step::TestOn: ctx->setDepthTest(false, "less"); break;
            }
        }
        ctx->setBlendFactors("one", "zero");
        drawQuad(8, 8, 24, 24, {1, 0, 0, 1});
        ctx->setDepthTest(false, "always");
        auto b = readBack();
        EXPECT_EQ(at(*b, 16, 16), c.drawn ? 0xFFFF0000u : 0xFF000000u);
        EXPECT_EQ(at(*b, 40, 40), 0xFF000000u);
    }
}

// A bitmap's words go up as the texels of its corner of the level, whatever its size against the
// level's: the level's size, smaller (the rest transparent, also after a larger upload) or larger
// (its top-left corner alone). Each case is drawn texel for pixel and read back whole.
TEST_F(GlContextTest, BitmapsUploadTheirWordsIntoTheLevelsCornerWhateverTheirSize) {
    const auto pattern = [](int w, int h) {
        auto bitmap = std::make_shared<BitmapData>(w, h, true, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bitmap->setPixel32(x, y, 0xFF000000u | std::uint32_t((x * 21) & 0xFF) << 16 |
                                             std::uint32_t((y * 23) & 0xFF) << 8 |
                                             std::uint32_t((200 - x * 7 - y * 5) & 0xFF));
        return bitmap;
    };
    struct Case {
        const char* name;
        int width, height;   // the bitmap's
        bool padded;         // uploadPaddedBitmapData to the texture's size (else uploadFromBitmapData)
        bool fullFirst;      // a bitmap of the texture's size uploaded before
        int texWidth = 8;    // the texture's width (its height is 8)
    };
    const Case cases[] = {
        {"the texture's size", 8, 8, false, false},
        {"narrower and shorter, padded", 5, 3, true, false},
        {"narrower and shorter, padded after a full upload", 5, 3, true, true},
        {"wider and taller: its top-left corner", 12, 10, false, false},
        // rows converted sixteen, eight, four and one word at a time
        {"wide rows of an odd width, padded", 45, 8, true, false, 64},
        {"wide rows of an odd width, padded after a full upload", 37, 5, true, true, 64},
    };
    ctx->setBlendFactors("one", "zero");
    for (const Case& c : cases) {
        auto tex = ctx->createTexture(c.texWidth, 8, "bgra", false);
        if (c.fullFirst) tex->uploadFromBitmapData(*solid(c.texWidth, 8, 0xFFFFFFFF));
        const auto bitmap = pattern(c.width, c.height);
        if (c.padded) tex->uploadPaddedBitmapData(*bitmap, c.texWidth, 8);
        else tex->uploadFromBitmapData(*bitmap);
        clearTo(*ctx, 0x000000);
        ctx->setTextureAt(0, tex.get());
        drawQuad(0, 0, c.texWidth, 8, {1, 1, 1, 1}, true);
        ctx->setTextureAt(0, nullptr);
        const auto b = readBack();
        int wrong = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < c.texWidth; ++x) {
                const std::uint32_t want = x < c.width && y < c.height ? bitmap->getPixel32(x, y) : 0u;
                if (at(*b, x, y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(GlContextTest, MipLevelsAreSampledByTheTexFlags) {
    auto tex = ctx->createTexture(8, 8, "bgra", false);
    const std::uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int level = 0; level < 4; ++level)
        tex->uploadFromBitmapData(*solid(8 >> level, 8 >> level, colours[level]), level);
    clearTo(*ctx, 0x000000);
    ctx->setBlendFactors("one", "zero");
    ctx->setTextureAt(0, tex.get());
    drawQuad(0, 0, 2, 2, {1, 1, 1, 1}, true, "<2d,clamp,nearest,mipnearest>");   // 8 texels on 2 pixels: level 2
    drawQuad(10, 10, 18, 18, {1, 1, 1, 1}, true, "<2d,clamp,nearest,mipnearest>");  // 1:1: level 0
    drawQuad(20, 20, 22, 22, {1, 1, 1, 1}, true, "<2d,clamp,nearest,mipnone>");  // no mip-mapping: level 0
    auto b = readBack();
    EXPECT_EQ(at(*b, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(at(*b, 12, 12), 0xFFFF0000u);
    EXPECT_EQ(at(*b, 20, 20), 0xFFFF0000u);

    // Level 0 alone still samples with a mip-mapping sampler.
    auto single = ctx->createTexture(8, 8, "bgra", false);
    single->uploadFromBitmapData(*solid(8, 8, 0xFF00FF00));
    ctx->setTextureAt(0, single.get());
    drawQuad(30, 30, 32, 32, {1, 1, 1, 1}, true, "<2d,clamp,linear,miplinear>");
    b = readBack();
    EXPECT_EQ(at(*b, 30, 30), 0xFF00FF00u);
    ctx->setTextureAt(0, nullptr);

    EXPECT_THROW(ctx->createTexture(24, 8, "bgra", false), platform::gpu::GpuError);
    EXPECT_THROW(tex->uploadFromBitmapData(*solid(4, 4, 0), 0), platform::gpu::GpuError);
}

TEST_F(GlContextTest, RectangleTextureTakesTheBitmapsTopLeftCorner) {
    auto tex = ctx->createRectangleTexture(6, 3, "bgra", false);
    BitmapData bmp(10, 10, true, 0xFF0000FF);
    bmp.fillRect(platform::geom::Rectangle(0, 0, 6, 1), 0xFFFF0000);  // the top row red
    tex->uploadFromBitmapData(bmp);
    clearTo(*ctx, 0x000000);
    ctx->setBlendFactors("one", "zero");
    ctx->setTextureAt(0, tex.get());
    drawQuad(0, 0, 60, 30, {1, 1, 1, 1}, true);
    ctx->setTextureAt(0, nullptr);
    auto b = readBack();
    EXPECT_EQ(at(*b, 30, 2), 0xFFFF0000u);
    EXPECT_EQ(at(*b, 30, 25), 0xFF0000FFu);
}

TEST_F(GlContextTest, LostContextInvalidatesHandlesAndANewOneDrawsCorrectly) {
    clearTo(*ctx, 0x000000);
    auto vb = ctx->createVertexBuffer(4, 8);
    auto tex = ctx->createTexture(8, 8, "bgra", false);
    auto old = ctx;
    stage->loseContextForTests();
    EXPECT_EQ(old->driverInfo(), "Disposed");
    EXPECT_THROW(old->clear(), platform::gpu::GpuError);
    EXPECT_THROW(vb->uploadFromVector(std::vector<double>(32, 0.0), 0, 4), platform::gpu::GpuError);
    EXPECT_THROW(tex->uploadFromBitmapData(*solid(8, 8, 0)), platform::gpu::GpuError);
    EXPECT_EQ(creates, 1);

    platform::utils::runDueTimers();  // a later turn brings the new context
    EXPECT_EQ(creates, 2);
    ctx = stage->gpuContext();
    ASSERT_NE(ctx, old);
    ctx->configureBackBuffer(W, H, 0, false);
    clearTo(*ctx, 0x1A1A2E);
    ctx->setBlendFactors("one", "oneMinusSourceAlpha");
    drawQuad(8, 8, 24, 24, {0, 1, 0, 1});
    auto b = readBack();
    EXPECT_EQ(at(*b, 10, 10), 0xFF00FF00u);
    EXPECT_EQ(at(*b, 30, 30), STAGE);
}

TEST_F(GlContextTest, EmptyOrMalformedByteCodeIsRefused) {
    auto p = ctx->createProgram();
    gpu::utils::ShaderAssembler a;
    auto v = a.assemble("vertex", "mov op, va0");
    auto f = a.assemble("fragment", "mov oc, v0");
    EXPECT_THROW(p->upload({}, f), platform::gpu::GpuError);
    EXPECT_THROW(p->upload(v, v), platform::gpu::GpuError);  // a vertex program as the fragment program
    auto cut = f;
    cut.pop_back();
    EXPECT_THROW(p->upload(v, cut), platform::gpu::GpuError);
    auto bad = f;
    bad[7] = 0x30;  // no such opcode
    EXPECT_THROW(p->upload(v, bad), platform::gpu::GpuError);
    try {
        p->upload({}, f);
    } catch (const platform::gpu::GpuError& e) {
        EXPECT_NE(std::string(e.what()).find("Empty vertex program"), std::string::npos) << e.what();
    }
    p->upload(v, f);
}

TEST_F(GlContextTest, DrawingWithoutWhatTheProgramReadsIsAnError) {
    auto p = program("m44 op, va0, vc1\nmov v1, va2\n", "tex oc, v1, fs0 <2d,linear>\n");
    auto ib = ctx->createIndexBuffer(6);
    ctx->setProgram(p.get());
    EXPECT_THROW(ctx->drawTriangles(*ib, 0, 2), platform::gpu::GpuError);  // no texture, no attributes
    EXPECT_THROW(ctx->drawTriangles(*ib, 3, 2), platform::gpu::GpuError);  // past the end
}

using zavtest::ctfFile;

// Raw, DXT1 and DXT5 levels upload (through the driver's block compression when it has it, else
// decoded here) and draw with their straight colours; async uploads report on a later turn.
TEST_F(GlContextTest, CompressedTexturesUploadAndDraw) {
    ctx->setBlendFactors("one", "zero");
    clearTo(*ctx, 0x000000);

    // 2x2 raw BGRA: blue, green / red, white, all opaque; mip level 1 grey.
    auto raw = ctx->createTexture(2, 2, "bgra", false);
    raw->uploadCompressedTextureFromByteArray(
        ctfFile(0, 1, 1, {{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, {128, 128, 128, 255}}),
        0);
    ctx->setTextureAt(0, raw.get());
    drawQuad(0, 0, 8, 8, {1, 1, 1, 1}, true);
    auto b = readBack();
    EXPECT_EQ(at(*b, 1, 1), 0xFF0000FFu);
    EXPECT_EQ(at(*b, 6, 1), 0xFF00FF00u);
    EXPECT_EQ(at(*b, 1, 6), 0xFFFF0000u);

    // DXT1 4x4: row 0 red, blue and the thirds between; the rest red.
    auto dxt1 = ctx->createTexture(4, 4, "compressed", false);
    const std::vector<std::uint8_t> block = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    dxt1->uploadCompressedTextureFromByteArray(ctfFile(2, 2, 2, {block}), 0);
    ctx->setTextureAt(0, dxt1.get());
    drawQuad(16, 0, 32, 16, {1, 1, 1, 1}, true);
    b = readBack();
    const std::uint32_t row0[4] = {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA};
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t px = at(*b, 16 + i * 4 + 1, 1);
        for (int shift : {0, 8, 16, 24}) EXPECT_NEAR(channel(px, shift), channel(row0[i], shift), 3) << i;
    }
    EXPECT_EQ(at(*b, 17, 14), 0xFFFF0000u);

    // DXT5 with every alpha 128 (index 0), asynchronously.
    std::vector<std::uint8_t> dxt5 = {128, 128, 0, 0, 0, 0, 0, 0};
    dxt5.insert(dxt5.end(), block.begin(), block.end());
    auto alpha = ctx->createTexture(4, 4, "compressedAlpha", false);
    int ready = 0;
    alpha->setTextureReadyListener([&] { ++ready; });
    alpha->uploadCompressedTextureFromByteArray(ctfFile(4, 2, 2, {dxt5}), 0, true);
    EXPECT_EQ(ready, 0);
    platform::utils::runDueTimers();
    EXPECT_EQ(ready, 1);
    ctx->setTextureAt(0, alpha.get());
    drawQuad(40, 0, 56, 16, {1, 1, 1, 1}, true);
    ctx->setTextureAt(0, nullptr);
    b = readBack();
    EXPECT_NEAR(channel(at(*b, 45, 14), 24), 128, 1);
    EXPECT_NEAR(channel(at(*b, 45, 14), 16), 255, 1);

    // Mismatched format or size, and bad data, are refused.
    EXPECT_THROW(dxt1->uploadCompressedTextureFromByteArray(ctfFile(4, 2, 2, {dxt5}), 0), platform::gpu::GpuError);
    EXPECT_THROW(dxt1->uploadCompressedTextureFromByteArray(ctfFile(2, 3, 2, {block, block}), 0),
                 platform::gpu::GpuError);
    EXPECT_THROW(dxt1->uploadCompressedTextureFromByteArray(ctfFile(2, 2, 2, {{1, 2, 3}}), 0), platform::gpu::GpuError);
}

// Uploading into one texture between draws must not change what another bound texture shows.
TEST_F(GlContextTest, UploadsBetweenDrawsKeepTheBoundTexture) {
    auto red = ctx->createTexture(4, 4, "bgra", false);
    red->uploadFromBitmapData(*solid(4, 4, 0xFFFF0000));
    auto green = ctx->createTexture(4, 4, "bgra", false);
    ctx->setBlendFactors("one", "zero");
    clearTo(*ctx, 0x000000);
    ctx->setTextureAt(0, red.get());
    drawQuad(0, 0, 8, 8, {1, 1, 1, 1}, true);
    green->uploadFromBitmapData(*solid(4, 4, 0xFF00FF00));
    drawQuad(10, 0, 18, 8, {1, 1, 1, 1}, true);
    ctx->setTextureAt(0, nullptr);
    auto b = readBack();
    EXPECT_EQ(at(*b, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(at(*b, 12, 2), 0xFFFF0000u);
}

// The tex flags decide wrapping, filtering and the level-of-detail bias.
TEST_F(GlContextTest, SamplerFlagsOfTheTexLine) {
    auto tex = ctx->createTexture(2, 2, "bgra", false);
    BitmapData bmp(2, 2, true, 0xFF0000FF);
    bmp.setPixel32(0, 0, 0xFFFF0000);
    bmp.setPixel32(0, 1, 0xFFFF0000);  // left column red, right column blue
    tex->uploadFromBitmapData(bmp, 0);
    tex->uploadFromBitmapData(*solid(1, 1, 0xFF00FF00), 1);
    ctx->setBlendFactors("one", "zero");
    clearTo(*ctx, 0x000000);
    ctx->setTextureAt(0, tex.get());
    // Texture coordinates 0..1 over 8 pixels: with repeat the picture shows twice across 16 pixels.
    auto wide = [&](double y, const std::string& flags) {
        auto vb = quadVertices(0, y, 16, y + 4, {1, 1, 1, 1}, 2);
        auto ib = quadIndices();
        auto p = program("m44 op, va0, vc1\nmov v1, va2\n", "tex oc, v1, fs0 " + flags + "\n");
        ctx->setProgram(p.get());
        setPixelProjection();
        ctx->setVertexBufferAt(0, vb.get(), 0, "float2");
        ctx->setVertexBufferAt(2, vb.get(), 6, "float2");
        ctx->drawTriangles(*ib);
        ctx->setVertexBufferAt(0, nullptr);
        ctx->setVertexBufferAt(2, nullptr);
    };
    wide(0, "<2d,repeat,nearest,mipnone>");
    wide(8, "<2d,clamp,nearest,mipnone>");
    wide(16, "<2d,clamp,linear,mipnone>");
    wide(24, "<2d,clamp,nearest,mipnearest,3>");  // magnified by 2 to 4; a bias of 3 reaches level 1
    auto b = readBack();
    EXPECT_EQ(at(*b, 9, 1), 0xFFFF0000u);   // repeat: red again after the first copy
    EXPECT_EQ(at(*b, 13, 1), 0xFF0000FFu);
    EXPECT_EQ(at(*b, 9, 9), 0xFF0000FFu);   // clamp: the right edge's blue
    EXPECT_EQ(at(*b, 13, 9), 0xFF0000FFu);
    const std::uint32_t mid = at(*b, 4, 17);  // linear: between red and blue at the texel edge
    EXPECT_GT(channel(mid, 16), 40);
    EXPECT_GT(channel(mid, 0), 40);
    EXPECT_EQ(at(*b, 1, 25), 0xFF00FF00u);
    ctx->setTextureAt(0, nullptr);
}

// Programs whose code differs only in their samplers' flags share one linked program; each keeps its
// own sampling, and what the context uploaded into the shared program (here the y flip of a render
// texture) is known to every program that uses it.
TEST_F(GlContextTest, ProgramsOfTheSameCodeShareOneLinkedProgramAndKeepTheirOwnSamplers) {
    const std::string vertex = "m44 op, va0, vc1\nmov v1, va2\n";
    auto nearest = program(vertex, "tex oc, v1, fs0 <2d,clamp,nearest,mipnone>\n");
    auto linear = program(vertex, "tex oc, v1, fs0 <2d,clamp,linear,mipnone>\n");
    auto tinted = program("m44 op, va0, vc1\nmul v0, va1, vc0\nmov v1, va2\n",
                          "tex ft1, v1, fs0 <2d,clamp,nearest,mipnone>\nmul oc, ft1, v0\n");
    const auto linked = [](const std::shared_ptr<platform::gpu::GpuProgram>& p) {
        return static_cast<platform::gpu::GlProgram&>(*p).name();
    };
    EXPECT_NE(linked(nearest), 0u);
    EXPECT_EQ(linked(nearest), linked(linear));
    EXPECT_NE(linked(nearest), linked(tinted));

    auto tex = ctx->createTexture(2, 2, "bgra", false);
    BitmapData bmp(2, 2, true, 0xFF0000FF);
    bmp.setPixel32(0, 0, 0xFFFF0000);
    bmp.setPixel32(0, 1, 0xFFFF0000);  // left column red, right column blue
    tex->uploadFromBitmapData(bmp, 0);
    auto target = ctx->createTexture(32, 32, "bgra", true);
    // The picture stretched over 16 x 4 pixels at (0, y) of the back buffer or of the render texture.
    const auto draw = [&](const std::shared_ptr<platform::gpu::GpuProgram>& p, double y, bool intoTexture) {
        auto vb = quadVertices(0, y, 16, y + 4, {1, 1, 1, 1});
        auto ib = quadIndices();
        if (intoTexture) ctx->setRenderToTexture(target.get());
        ctx->setProgram(p.get());
        setPixelProjection(intoTexture ? 32 : W, intoTexture ? 32 : H);
        ctx->setTextureAt(0, tex.get());
        ctx->setVertexBufferAt(0, vb.get(), 0, "float2");
        ctx->setVertexBufferAt(2, vb.get(), 6, "float2");
        ctx->drawTriangles(*ib);
        ctx->setVertexBufferAt(0, nullptr);
        ctx->setVertexBufferAt(2, nullptr);
        ctx->setTextureAt(0, nullptr);
        if (intoTexture) ctx->setRenderToBackBuffer();
    };
    ctx->setBlendFactors("one", "zero");
    clearTo(*ctx, 0x000000);
    draw(nearest, 0, false);
    draw(linear, 0, true);  // the shared program flipped for the render texture
    draw(nearest, 8, false);
    draw(linear, 16, false);
    nearest.reset();        // the other program keeps the linked one
    draw(linear, 24, false);
    auto b = readBack();
    for (int y : {0, 8}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(at(*b, 7, y + 1), 0xFFFF0000u);  // nearest: red up to the middle, then blue
        EXPECT_EQ(at(*b, 8, y + 1), 0xFF0000FFu);
        EXPECT_EQ(at(*b, 7, y + 4), 0xFF000000u);  // drawn where asked, not flipped
    }
    for (int y : {16, 24}) {
        SCOPED_TRACE(y);
        const std::uint32_t mid = at(*b, 7, y + 1);  // linear: between red and blue at the middle
        EXPECT_GT(channel(mid, 16), 40);
        EXPECT_GT(channel(mid, 0), 40);
        EXPECT_EQ(at(*b, 7, y + 4), 0xFF000000u);
    }
}

// Each buffer keeps the attribute pointers it was drawn with: draws from one buffer and from another
// in turn, with programs reading different attributes, a draw taking its attributes from two buffers,
// and draws after one of them is disposed each read what they were given.
TEST_F(GlContextTest, DrawsTakeTheirAttributesFromTheBuffersTheyWereGiven) {
    const auto quad = [&](double x0, double y0, double x1, double y1, Rgba c) {
        return quadVertices(x0, y0, x1, y1, c);
    };
    auto ib = quadIndices();
    auto tex = ctx->createTexture(2, 2, "bgra", false);
    tex->uploadFromBitmapData(*solid(2, 2, 0xFF00FF00));
    const auto coloured = program("m44 op, va0, vc1\nmul v0, va1, vc0\n", "mov oc, v0\n");
    const auto textured = program("m44 op, va0, vc1\nmov v1, va2\n", "tex oc, v1, fs0 <2d,clamp,nearest,mipnone>\n");
    // Draws with `p`, the position from `at`, the colour or texture coordinates from `from`.
    const auto draw = [&](const std::shared_ptr<platform::gpu::GpuProgram>& p, platform::gpu::GpuVertexBuffer* at,
                          platform::gpu::GpuVertexBuffer* from) {
        const bool withTexture = p == textured;
        ctx->setProgram(p.get());
        setPixelProjection();
        ctx->setTextureAt(0, withTexture ? tex.get() : nullptr);
        ctx->setVertexBufferAt(0, at, 0, "float2");
        ctx->setVertexBufferAt(withTexture ? 2 : 1, from, withTexture ? 6 : 2, withTexture ? "float2" : "float4");
        ctx->drawTriangles(*ib);
        for (int a : {0, 1, 2}) ctx->setVertexBufferAt(a, nullptr);
        ctx->setTextureAt(0, nullptr);
    };
    auto red = quad(0, 0, 8, 8, {1, 0, 0, 1});
    auto blue = quad(16, 0, 24, 8, {0, 0, 1, 1});
    ctx->setBlendFactors("one", "zero");
    clearTo(*ctx, 0x000000);
    draw(coloured, red.get(), red.get());
    draw(textured, blue.get(), blue.get());
    draw(coloured, blue.get(), blue.get());   // the same buffer, now its colour
    draw(textured, red.get(), red.get());     // and this one textured
    auto b = readBack();
    EXPECT_EQ(at(*b, 4, 4), 0xFF00FF00u);
    EXPECT_EQ(at(*b, 20, 4), 0xFF0000FFu);
    auto low = quad(0, 16, 8, 24, {1, 1, 1, 1});
    draw(coloured, low.get(), blue.get());    // the position of one buffer, the colour of another
    red->dispose();
    red.reset();
    auto late = quad(0, 32, 8, 40, {1, 0, 0, 1});
    draw(coloured, late.get(), late.get());
    draw(textured, low.get(), low.get());     // over the blue, textured: green
    b = readBack();
    EXPECT_EQ(at(*b, 4, 20), 0xFF00FF00u);
    EXPECT_EQ(at(*b, 4, 36), 0xFFFF0000u);
    EXPECT_EQ(at(*b, 20, 4), 0xFF0000FFu);
    EXPECT_EQ(at(*b, 12, 20), 0xFF000000u);
    // The mixed draw itself, before the textured one covered it.
    clearTo(*ctx, 0x000000);
    draw(coloured, low.get(), blue.get());
    b = readBack();
    EXPECT_EQ(at(*b, 4, 20), 0xFF0000FFu);
}

TEST_F(GlContextTest, RequestsAndDisposal) {
    EXPECT_THROW(stage->requestGpuContext("auto", "ultra"), platform::gpu::GpuError);
    EXPECT_THROW(stage->requestGpuContext("fast", "baseline"), platform::gpu::GpuError);
    EXPECT_EQ(ctx->profile(), "baseline");
    // dispose with recreate: "Disposed" now, a new context on a later turn.
    ctx->dispose(true);
    EXPECT_EQ(ctx->driverInfo(), "Disposed");
    platform::utils::runDueTimers();
    EXPECT_EQ(creates, 2);
    ASSERT_NE(stage->gpuContext(), ctx);
    ctx = stage->gpuContext();
    // dispose without recreate: nothing follows.
    ctx->dispose(false);
    platform::utils::runDueTimers();
    EXPECT_EQ(creates, 2);
    EXPECT_THROW(ctx->createProgram(), platform::gpu::GpuError);
}
