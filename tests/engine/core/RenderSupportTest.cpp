/*
 * Checks the render state's arithmetic and bookkeeping without comparing any picture: projection,
 * clip and matrix stacks, blend state, shader flags and the gathering of quads into batches. Tests
 * that need a context make a RecordingEngine first, act on a RenderSupport, then read the scissor,
 * the blend factors or the draw-call counters back from the recording. Quads wait in the current
 * batch until a state change or finishQuadBatch draws them, so the batching tests close each frame
 * with that call before they count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "engine/errors/MissingContextError.h"
#include "engine/support/RecordingEngine.h"

using engine::core::RenderSupport;
using namespace engine::display;
using platform::geom::Matrix;
using platform::geom::Rectangle;
using zavtest::RecordingEngine;

// A new object already has a projection: 2 / 400 = 0.005 across and -2 / 300 = -1 / 150 down,
// which is a view of 400 by 300 units with y pointing down.
TEST(RenderSupport, Projection) {
    RenderSupport support;
    // Being a reference, this shows the new values after setOrthographicProjection; a copy would
    // still hold the first projection.
    const Matrix& p = support.projectionMatrix();
    EXPECT_DOUBLE_EQ(p.a, 0.005);
    EXPECT_DOUBLE_EQ(p.d, -1.0 / 150);
    EXPECT_EQ(p.tx, -1);
    EXPECT_EQ(p.ty, 1);
    support.setOrthographicProjection(10, 20, 100, 50);
    EXPECT_DOUBLE_EQ(p.a, 0.02);
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(p.c, 0);
    EXPECT_DOUBLE_EQ(p.d, -0.04);
    // The offsets put the view's left edge on -1 and its top edge on 1: 10 * 0.02 - 1.2 = -1 and
    // 20 * -0.04 + 1.8 = 1.
    EXPECT_DOUBLE_EQ(p.tx, -1.2);
    EXPECT_DOUBLE_EQ(p.ty, 1.8);
}

// A clip is given in view units and the scissor in back buffer pixels, so the result depends on
// the projection as well as on the buffer size.
TEST(RenderSupport, ScissorRectangles) {
    RecordingEngine gpu;
    struct Case {
        double projW, projH;
        int bufW, bufH;
        Rectangle clip;
        Rectangle scissor;
    };
    // In the second row a view of 256 units fills 512 pixels, so 10 becomes 20 and 20 becomes 40.
    // In the last row the clip spans -10 to 10 and only 0 to 10 lies in the buffer, which leaves a
    // width of 10. A clip wholly outside gives one pixel at the origin, not an empty rectangle.
    const Case cases[] = {
        {512, 256, 512, 256, {10.5, 10.5, 20, 20}, {10.5, 10.5, 20, 20}},  // unrounded
        {256, 256, 512, 512, {10, 10, 20, 20}, {20, 20, 40, 40}},          // view units scaled to pixels
        {256, 256, 256, 256, {300, 300, 20, 20}, {0, 0, 1, 1}},            // outside the buffer
        {256, 256, 256, 256, {-10, 10, 20, 20}, {0, 10, 10, 20}},          // cut at the buffer edge
    };
    for (const Case& c : cases) {
        RenderSupport support;
        // Buffer size and projection have to be in place before the push, because the scissor is
        // read straight after it.
        gpu.setBackBufferSize(c.bufW, c.bufH);
        support.setOrthographicProjection(0, 0, c.projW, c.projH);
        support.pushClipRect(c.clip);
        const auto& s = gpu.context().scissor();
        ASSERT_TRUE(s.set);
        EXPECT_EQ(Rectangle(s.x, s.y, s.width, s.height), c.scissor) << c.clip.x;
        support.popClipRect();
        EXPECT_FALSE(gpu.context().scissor().set);
    }
}

// A pushed rectangle is cut by the one below it, and the return value is the cut result: 50 to 150
// within 0 to 100 leaves 50 to 100, a size of 50.
TEST(RenderSupport, NestedClipRectangles) {
    RecordingEngine gpu;
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 400, 300);
    EXPECT_EQ(support.pushClipRect(Rectangle(0, 0, 100, 100)), Rectangle(0, 0, 100, 100));
    EXPECT_EQ(support.pushClipRect(Rectangle(50, 50, 100, 100)), Rectangle(50, 50, 50, 50));
    support.popClipRect();
    // Popping must put the outer clip back into the context, not just drop the inner one from the
    // stack.
    EXPECT_EQ(gpu.context().scissor().width, 100);
    support.popClipRect();
    EXPECT_FALSE(gpu.context().scissor().set);
    support.popClipRect();  // empty stack: harmless

    support.pushClipRect(Rectangle(0, 0, 10, 10));
    // Two clips that don't meet give an empty rectangle to the caller, while the context still
    // gets a one-pixel scissor. Leaving the scissor unset would mean no clipping at all.
    const Rectangle& none = support.pushClipRect(Rectangle(20, 20, 10, 10));
    EXPECT_TRUE(none.isEmpty());
    const auto& s = gpu.context().scissor();
    EXPECT_EQ(Rectangle(s.x, s.y, s.width, s.height), Rectangle(0, 0, 1, 1));
}

TEST(RenderSupport, MatrixStackAndEmptyPopIsGuarded) {
    RenderSupport support;
    support.translateMatrix(5, 6);
    support.pushMatrix();
    support.scaleMatrix(2, 3);
    // The scale is prepended, so it acts before the translation and leaves 5 and 6 alone;
    // appended, it would have turned them into 10 and 18.
    EXPECT_EQ(support.modelViewMatrix(), Matrix(2, 0, 0, 3, 5, 6));
    support.popMatrix();
    EXPECT_EQ(support.modelViewMatrix(), Matrix(1, 0, 0, 1, 5, 6));
    // Nothing pushed any more: the pop is refused and the model-view matrix stays.
    EXPECT_THROW(support.popMatrix(), platform::errors::IllegalOperationError);
    EXPECT_EQ(support.modelViewMatrix(), Matrix(1, 0, 0, 1, 5, 6));
    // Resetting brings back the identity matrix and leaves nothing on the stack to pop.
    support.resetMatrix();
    EXPECT_THROW(support.popMatrix(), platform::errors::IllegalOperationError);
    EXPECT_EQ(support.modelViewMatrix(), Matrix());
}

// "auto" stands for the mode already in force, so setting it after "add" changes nothing. The next
// frame starts from "normal" again.
TEST(RenderSupport, BlendModeDrawCountAndClear) {
    RecordingEngine gpu;
    RenderSupport support;
    support.setBlendMode("add");
    support.setBlendMode("auto");
    EXPECT_EQ(support.blendMode(), "add");
    support.nextFrame();
    EXPECT_EQ(support.blendMode(), "normal");

    support.finishQuadBatch();  // empty: nothing drawn
    EXPECT_EQ(support.drawCount(), 0);
    EXPECT_EQ(gpu.log().counters().drawCalls, 0);

    // The colour is split into bytes over 255: FF gives 1.0, 80 gives 128 / 255 and 00 gives 0.
    // The channels aren't multiplied by the alpha, or red would come out as 0.5.
    RenderSupport::clear(0xFF8000, 0.5);
    auto c = gpu.context().lastClearColor();
    EXPECT_EQ(c[0], 1.0);
    EXPECT_EQ(c[1], 128 / 255.0);
    EXPECT_EQ(c[2], 0.0);
    EXPECT_EQ(c[3], 0.5);

    RenderSupport::setDefaultBlendFactors(true);
    EXPECT_EQ(gpu.context().sourceBlendFactor(), "one");
    EXPECT_EQ(gpu.context().destinationBlendFactor(), "oneMinusSourceAlpha");
    // "auto" has no factors of its own; it must be resolved to a real mode before factors are set.
    EXPECT_THROW(RenderSupport::setBlendFactors(true, "auto"), platform::errors::ArgumentError);
}

TEST(RenderSupport, WithoutContext) {
    RenderSupport support;  // no engine: the scissor is simply skipped
    support.pushClipRect(Rectangle(0, 0, 1, 1));
    // Unlike the scissor, clearing and assembling a program can't be skipped quietly, so both
    // report the missing context.
    EXPECT_THROW(RenderSupport::clear(0, 1), engine::errors::MissingContextError);
    EXPECT_THROW(RenderSupport::assembleAgal("mov op, va0", "mov oc, v0"), engine::errors::MissingContextError);
}

// Trimming depends on the size of the pool and on how much of it the current frame uses, counting
// the batch being filled.
TEST(RenderSupport, TrimmingThePool) {
    RecordingEngine gpu;
    struct Case {
        int pooled;
        int lastUsed;
        std::size_t left;
    };
    // With 20 pooled, three drawn batches and the one being filled make 4 in use, and the other 16
    // go. A pool of 15 stays whole even with a single batch in use, and so does one of 16 with 8
    // in use, which is exactly half.
    const Case cases[] = {{20, 3, 4}, {15, 0, 15}, {16, 7, 16}};
    auto tex = gpu.texture(gpu.newBase());
    for (const Case& c : cases) {
        RenderSupport support;
        // Fill the pool: alternate blend modes so that every quad needs its own batch.
        Quad q(1, 1);
        // One quad fewer than the wanted pool size: each mode change closes a batch, and
        // finishQuadBatch closes the last and moves on to a fresh one. For 20 that is 19 drawn
        // batches and an empty one.
        for (int i = 0; i < c.pooled - 1; ++i) {
            support.setBlendMode(i % 2 ? "add" : "normal");
            support.batchQuad(q, 1.0);
        }
        support.finishQuadBatch();
        ASSERT_EQ(support.numQuadBatches(), std::size_t(c.pooled));
        // Starts again at the first batch but keeps the pool, so the quads below reuse batches
        // that already exist.
        support.nextFrame();
        for (int i = 0; i < c.lastUsed; ++i) {
            support.setBlendMode(i % 2 ? "add" : "normal");
            support.batchQuad(q, 1.0);
        }
        // The mode again differs from the loop's last one, so this quad closes the batch before
        // it. With lastUsed 0 nothing is added, and the empty first batch counts as the one in
        // use.
        if (c.lastUsed) {
            support.setBlendMode(c.lastUsed % 2 ? "add" : "normal");
            support.batchQuad(q, 1.0);  // batch lastUsed holds a quad, not yet drawn
        }
        support.trimQuadBatches();
        EXPECT_EQ(support.numQuadBatches(), c.left) << c.pooled;
    }
}

// The arguments after the format are mipmapping, repeat and smoothing, the last two optional.
// Without mipmapping the flag is "mipnone" whatever the smoothing; with it, "none" picks the
// nearest level and "trilinear" blends between levels.
TEST(RenderSupport, TextureLookupFlags) {
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("bgra", false), "<2d,clamp,linear,mipnone>");
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("compressed", true, true, "none"),
              "<2d,repeat,dxt1,nearest,mipnearest>");
    EXPECT_EQ(RenderSupport::getTextureLookupFlags("compressedAlpha", true, false, "trilinear"),
              "<2d,clamp,dxt5,linear,miplinear>");
}

TEST(RenderSupport, BatchingThroughTheTree) {
    RecordingEngine gpu;
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 400, 300);
    auto base = gpu.newBase();
    auto sprite = std::make_shared<Sprite>();
    for (int i = 0; i < 3; ++i) {
        // Each image has a texture object of its own over one shared base. Batching goes by the
        // base, so the three still end up in a single draw call.
        auto img = std::make_shared<Image>(gpu.texture(base));
        img->setX(i * 20);
        sprite->addChild(img);
    }
    support.nextFrame();
    sprite->render(support, 1.0);
    support.finishQuadBatch();
    EXPECT_EQ(support.drawCount(), 1);
    EXPECT_EQ(gpu.log().counters().drawCalls, 1);

    // The plain quad has no texture and lands between the second and third image. The order of
    // drawing must hold, so the frame splits into two images, the quad and the last image: 3
    // draws.
    sprite->addChildAt(std::make_shared<Quad>(5, 5, 0x00FF00), 2);
    support.nextFrame();
    sprite->render(support, 1.0);
    support.finishQuadBatch();
    EXPECT_EQ(support.drawCount(), 3);

    // A child with another blend mode starts a new batch; the blend mode comes back afterwards.
    sprite->removeChildAt(2);
    sprite->getChildAt(1)->setBlendMode("add");
    support.nextFrame();
    sprite->render(support, 1.0);
    support.finishQuadBatch();
    // Again 3, this time normal, add, normal. The count starts anew each frame, otherwise it would
    // have grown past the previous 3.
    EXPECT_EQ(support.drawCount(), 3);
    EXPECT_EQ(support.blendMode(), "normal");
}

// A pass area cuts the scissor rectangle while the back buffer is drawn into, with the clip in force
// and without one; drawing into a texture it is not in force, and it comes back with the back buffer.
TEST(RenderSupport, APassAreaCutsTheScissorOfTheBackBufferOnly) {
    RecordingEngine gpu;
    gpu.setBackBufferSize(400, 300);
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 400, 300);
    auto target = engine::textures::Texture::empty(64, 64, true, false, true);
    support.setPassAreas({Rectangle(0, 80, 400, 20), Rectangle(10, 10, 5, 5)});
    // Each step, then the scissor it leaves (none: not set).
    struct Step {
        const char* name;
        std::function<void()> act;
        std::optional<Rectangle> scissor;
    };
    // The steps share one render state and run in order, each starting from what the one before
    // left. The clip spans 20.5 to 120.5 across and 0 to 90.5 down; the first area begins at 80,
    // so 90.5 - 80 = 10.5 remains in height. The second area ends at 15 across, before the clip
    // begins, so the width is 0 while the scissor stays set.
    const Step steps[] = {
        {"no area in force", [] {}, std::nullopt},
        {"the first area", [&] { support.usePassArea(0); }, Rectangle(0, 80, 400, 20)},
        {"with a clip across it", [&] { support.pushClipRect(Rectangle(20.5, 0, 100, 90.5)); },
         Rectangle(20.5, 80, 100, 10.5)},
        {"the clip wholly outside the other area", [&] { support.usePassArea(1); }, Rectangle(20.5, 10, 0, 5)},
        {"the clip taken off", [&] { support.popClipRect(); }, Rectangle(10, 10, 5, 5)},
        {"drawing into a texture", [&] { support.setRenderTarget(target); }, std::nullopt},
        {"another area while drawing into the texture", [&] { support.usePassArea(0); }, std::nullopt},
        {"back to the back buffer", [&] { support.setRenderTarget(nullptr); }, Rectangle(0, 80, 400, 20)},
        {"no area", [&] { support.usePassArea(-1); }, std::nullopt},
        {"an area again, then the areas replaced",
         [&] {
             // Replacing the list also drops the area in force, since its index belonged to the
             // old list; passArea is -1 afterwards.
             support.usePassArea(0);
             support.setPassAreas({});
         },
         std::nullopt},
    };
    for (const Step& step : steps) {
        step.act();
        const auto& s = gpu.context().scissor();
        EXPECT_EQ(s.set, step.scissor.has_value()) << step.name;
        // Compares numbers only when both sides have a scissor, so a failed check above doesn't go
        // on to read an empty optional.
        if (s.set && step.scissor) {
            // The clip comes through the projection: within a millionth of a pixel.
            EXPECT_NEAR(s.x, step.scissor->x, 1e-6) << step.name;
            EXPECT_NEAR(s.y, step.scissor->y, 1e-6) << step.name;
            EXPECT_NEAR(s.width, step.scissor->width, 1e-6) << step.name;
            EXPECT_NEAR(s.height, step.scissor->height, 1e-6) << step.name;
        }
    }
    EXPECT_EQ(support.passArea(), -1);
    target->dispose();
}
