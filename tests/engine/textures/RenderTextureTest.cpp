// Render textures against the recording GPU fake: sizes, the probe for sides that are not powers of
// two, bundles and their errors.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/display/Quad.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/RenderTexture.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/gpu/RecordedTexture.h"

using engine::textures::RenderTexture;
using zavtest::RecordingEngine;

namespace {
// Counts the probe's texture in the recorded calls by the size it is made with, so that rectangle
// textures made for the tests' own render textures are not counted.
int probes(RecordingEngine& gpu) {
    int n = 0;
    for (const auto& line : gpu.log().linesOf("createRectangleTexture")) n += line.starts_with("createRectangleTexture(2, 3");
    return n;
}
}  // namespace

TEST(RenderTexture, SidesArePowersOfTwoUnderTheConstrainedProfileWithoutAProbe) {
    RecordingEngine gpu(false, "baselineConstrained");
    // At scale 2 the sides are 200 x 100 pixels, rounded up to 256 x 128. width() and height()
    // keep reporting the requested 100 x 50.
    RenderTexture texture(100, 50, true, 2);
    EXPECT_EQ(probes(gpu), 0) << gpu.log().dump();
    EXPECT_EQ(texture.root()->nativeWidth(), 256);
    EXPECT_EQ(texture.root()->nativeHeight(), 128);
    EXPECT_EQ(texture.width(), 100);
    EXPECT_EQ(texture.height(), 50);
    EXPECT_TRUE(texture.isPersistent());
    RenderTexture flat(10, 10, false);
    EXPECT_FALSE(flat.isPersistent());
    EXPECT_EQ(flat.scale(), 1.0);  // -1: the content scale factor
}

TEST(RenderTexture, TheProbeRunsOnceAndReleasesWhatItMade) {
    RecordingEngine gpu;
    RenderTexture first(100, 50, false);
    EXPECT_EQ(probes(gpu), 1) << gpu.log().dump();
    // The probe's vertex buffer and texture are released at once.
    EXPECT_EQ(gpu.log().countOf("dispose"), 2u) << gpu.log().dump();
    EXPECT_EQ(first.root()->nativeWidth(), 100);  // sides of any size
    RenderTexture second(30, 30, false);
    // Still one: the second texture uses the answer of the first. It is stored in the engine's
    // context data under the key checked below.
    EXPECT_EQ(probes(gpu), 1);
    auto* data = gpu.engine->contextData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->count(RenderTexture::CONTEXT_POT_SUPPORT_KEY));
}

TEST(RenderTexture, AFailingProbeAnswersPowersOfTwo) {
    RecordingEngine gpu;
    // Has to come before the texture is made, because the probe runs during its construction. The
    // refusal is taken as an answer and no error gets out: 100 becomes 128.
    gpu.context().setSupportsRectangleTextures(false);
    RenderTexture texture(100, 50, false);
    EXPECT_EQ(texture.root()->nativeWidth(), 128);
}

TEST(RenderTexture, DrawBundledInsideABlockIsRefusedBeforeAnythingChanges) {
    RecordingEngine gpu;
    RenderTexture texture(16, 16);
    auto quad = std::make_shared<engine::display::Quad>(4, 4, 0xFF0000);
    std::string error;
    // Starts at -1, so a block that never ran can't pass for one without clears.
    int clearsInside = -1;
    texture.drawBundled([&] {
        texture.draw(quad.get());
        // Taken after the permitted draw and directly before the refused call, so the difference
        // holds that call's clears alone.
        const auto clears = gpu.log().counters().clears;
        try {
            texture.drawBundled([] {});
        } catch (const platform::errors::IllegalOperationError& e) {
            error = e.message();
        }
        clearsInside = int(gpu.log().counters().clears - clears);
        // The refused inner call must leave the outer bundle's target in place, or the rest of the
        // block would draw to the back buffer.
        EXPECT_NE(gpu.context().renderTarget(), nullptr);  // still drawing into the texture
    });
    EXPECT_EQ(error, "drawBundled cannot be called inside a drawing block");
    EXPECT_EQ(clearsInside, 0);
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);
}

TEST(RenderTexture, AThrowingBlockClosesTheBundleAndTheErrorReachesTheCaller) {
    RecordingEngine gpu;
    RenderTexture texture(16, 16);
    EXPECT_THROW(texture.drawBundled([] { throw std::runtime_error("drawing failed"); }), std::runtime_error);
    // The target and the scissor rectangle are context state shared with all later drawing, so
    // both have to be undone on the way out of a failed block as well.
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);
    EXPECT_FALSE(gpu.context().scissor().set);
    // The next bundle works as usual.
    auto quad = std::make_shared<engine::display::Quad>(4, 4);
    // Would be turned away or go wrong if the texture still took itself to be inside a drawing
    // block.
    texture.draw(quad.get());
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);
}

TEST(RenderTexture, DrawWithoutAnObjectDoesNothing) {
    RecordingEngine gpu;
    RenderTexture texture(16, 16);
    // Construction makes GPU calls of its own; they are dropped here so that the count below
    // belongs to draw().
    gpu.log().clear();
    texture.draw(nullptr);
    EXPECT_EQ(gpu.log().counters().calls, 0);
}

TEST(RenderTexture, ADisposedRenderTextureIsNotDrawnInto) {
    RecordingEngine gpu;
    RenderTexture texture(16, 16);
    texture.dispose();
    // A second dispose must be harmless. The log is cleared afterwards, so the test doesn't say
    // whether it makes calls.
    texture.dispose();
    gpu.log().clear();
    auto quad = std::make_shared<engine::display::Quad>(4, 4);
    texture.draw(quad.get());
    texture.clear(0xFF0000, 1.0);
    EXPECT_EQ(gpu.log().counters().calls, 0) << gpu.log().dump();
    EXPECT_TRUE(texture.isDisposed());
}

TEST(RenderTexture, BothBuffersComeBackClearedAfterALostContext) {
    RecordingEngine gpu(true);
    RenderTexture texture(16, 16);
    gpu.gpuStage->loseContext();
    // Cleared between the loss and the delivery of the new context, so what is counted next is the
    // restoring alone.
    gpu.log().clear();
    gpu.gpuStage->deliverPending();
    // A texture made with the default arguments is persistent and has two buffers. Their contents
    // went with the old context, so each is made anew and cleared, the last clear being to
    // transparent black.
    EXPECT_EQ(gpu.log().counters().texturesCreated, 2) << gpu.log().dump();
    EXPECT_EQ(gpu.log().counters().clears, 2);
    EXPECT_EQ(gpu.context().lastClearColor(), (std::array<double, 4>{0, 0, 0, 0}));
}
