/*
 * Checks how quads are gathered into batches, when a batch must be broken, and what drawing one
 * sends to the GPU. A RecordingEngine stands in for the device: tests draw, then read its log,
 * bound state and program list instead of pixels. The last tests go through RenderSupport, which
 * places quads, fills batches and counts how much of the stage they cover. The own-program
 * threshold and the fill counting are static and outlive a test, so the tests that change them put
 * them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "platform/errors/Error.h"
#include "platform/errors/RangeError.h"
#include "platform/gpu/RecordingGpuIndexBuffer.h"
#include "platform/gpu/RecordingGpuVertexBuffer.h"
#include "engine/support/RecordingEngine.h"

using engine::core::RenderSupport;
using namespace engine::display;
using engine::textures::SolidColorTexture;
using platform::geom::Matrix;
using zavtest::RecordingEngine;

TEST(QuadBatch, CapacityGrowth) {
    RecordingEngine gpu;
    auto batch = std::make_shared<QuadBatch>();
    EXPECT_EQ(batch->capacity(), 0);
    batch->setCapacity(0);  // unchanged: no error
    Quad q(1, 1);
    // The first quad takes the capacity from 0 to 16. The loop below adds 16 more, and the
    // seventeenth quad doubles it to 32.
    batch->addQuad(q);
    EXPECT_EQ(batch->capacity(), 16);
    for (int i = 1; i < 17; ++i) batch->addQuad(q);
    EXPECT_EQ(batch->capacity(), 32);
    // Zero was accepted above because it was already the capacity; as a change it is refused, like
    // a negative value, and the capacity stays at 32.
    EXPECT_THROW(batch->setCapacity(0), platform::errors::Error);
    EXPECT_THROW(batch->setCapacity(-5), platform::errors::Error);
    EXPECT_EQ(batch->capacity(), 32);

    const auto& idx = batch->indexData();
    // Six indices and four vertices per quad: quad 20 starts at index 20 * 6 = 120 and at vertex
    // 20 * 4 = 80. Its two triangles share the edge between vertices 81 and 82.
    const std::vector<std::uint32_t> quad20(idx.begin() + 120, idx.begin() + 126);
    EXPECT_EQ(quad20, (std::vector<std::uint32_t>{80, 81, 82, 81, 83, 82}));

    batch->setCapacity(8192);
    // Doubling 8192 would give 16384, one more than a batch may hold, so the result is cut to
    // 16383.
    batch->expand();
    EXPECT_EQ(batch->capacity(), 16383);
    // Goes down first, so that the next call has to grow the batch and shows a request of 20000
    // being cut to the limit rather than raising an error.
    batch->setCapacity(100);
    batch->setCapacity(20000);
    EXPECT_EQ(batch->capacity(), 16383);
    // The batch holds 17 quads, so a capacity of 10 cuts off seven of them.
    batch->setCapacity(10);
    EXPECT_EQ(batch->numQuads(), 10);  // the last quads dropped
}

TEST(QuadBatch, StateChanges) {
    RecordingEngine gpu;
    auto atlas = gpu.newBase();
    auto other = gpu.newBase();
    auto a = gpu.texture(atlas), b = gpu.texture(atlas), c = gpu.texture(other);
    SolidColorTexture::Options rep;
    rep.repeat = true;
    auto repeating = gpu.texture(atlas, 10, 10, rep);

    QuadBatch empty;
    // An empty batch has no state to differ from, so the answer is false even for a quad count far
    // over the limit.
    EXPECT_FALSE(empty.isStateChange(true, 0.5, c.get(), "none", "add", 20000));

    Image imgA(a);
    QuadBatch batch;
    batch.addQuad(imgA, 1.0, a, "bilinear", nullptr, "normal");
    // Textures are compared by the base they share, not by object: b is another region of a's
    // atlas. Each check below changes one property from this accepted case.
    EXPECT_FALSE(batch.isStateChange(false, 1.0, b.get(), "bilinear", "normal"));
    EXPECT_TRUE(batch.isStateChange(false, 1.0, b.get(), "none", "normal"));
    EXPECT_TRUE(batch.isStateChange(false, 1.0, c.get(), "bilinear", "normal"));
    // Same atlas, but the repeat setting differs, and one draw call can sample in one way only.
    EXPECT_TRUE(batch.isStateChange(false, 1.0, repeating.get(), "bilinear", "normal"));
    EXPECT_TRUE(batch.isStateChange(true, 1.0, b.get(), "bilinear", "normal"));
    EXPECT_TRUE(batch.isStateChange(false, 0.5, b.get(), "bilinear", "normal"));
    EXPECT_TRUE(batch.isStateChange(false, 1.0, b.get(), "bilinear", "add"));
    EXPECT_TRUE(batch.isStateChange(false, 1.0, nullptr, {}, "normal"));

    QuadBatch plain;
    Quad white(1, 1);
    plain.addQuad(white, 1.0, nullptr, {}, nullptr, "normal");
    // Without a texture, tint and alpha are no reason to break the batch; only the blend mode or a
    // change to a textured quad is, as the next two lines show.
    EXPECT_FALSE(plain.isStateChange(true, 0.5, nullptr, {}, "normal"));
    EXPECT_TRUE(plain.isStateChange(false, 1.0, nullptr, {}, "add"));
    EXPECT_TRUE(plain.isStateChange(false, 1.0, a.get(), "bilinear", "normal"));

    QuadBatch full;
    full.setCapacity(16000);
    for (int i = 0; i < 16000; ++i) full.addQuad(white, 1.0, nullptr, {}, nullptr, "normal");
    // 16000 + 384 = 16384 exceeds the limit of 16383, while 383 more quads fill the batch exactly.
    EXPECT_TRUE(full.isStateChange(false, 1.0, nullptr, {}, "normal", 384));
    EXPECT_FALSE(full.isStateChange(false, 1.0, nullptr, {}, "normal", 383));
}

TEST(QuadBatch, ProgramNames) {
    EXPECT_EQ(QuadBatch::getImageProgramName(false, true, false, "bgra", "bilinear"), "QB_i.2");
    const std::string& first = QuadBatch::getImageProgramName(true, false, true, "compressedAlpha", "none");
    EXPECT_EQ(first, "QB_i.4d");
    // Compares addresses, not text: the same arguments return the same stored string, and the
    // reference taken earlier is still good.
    EXPECT_EQ(&QuadBatch::getImageProgramName(true, false, true, "compressedAlpha", "none"), &first);  // cached
}

TEST(QuadBatch, DrawingBindsWhatTheProgramUses) {
    QuadBatch::setOwnProgramPaybackPixels(0);   // each batch its own program at once (the next test: until it pays)
    RecordingEngine gpu;
    auto tex = gpu.texture(gpu.newBase());
    Image img(tex);
    QuadBatch batch;
    batch.addImage(img);
    auto& ctx = gpu.context();

    batch.renderCustom(Matrix(), 0.5, "normal");
    EXPECT_EQ(gpu.log().countOf("setVertexBufferAt"), 6u) << gpu.log().dump();  // 0, 1, 2 bound; 2, 1, 0 unbound
    EXPECT_TRUE(gpu.engine->hasProgram("QB_i.1"));  // tinted: parent alpha below 1
    EXPECT_EQ(ctx.vertexConstant(0, 0), 0.5);       // premultiplied: (a, a, a, a)
    EXPECT_EQ(ctx.vertexConstant(0, 3), 0.5);
    // Drawing leaves nothing bound, so a following draw that uses fewer attributes or no texture
    // does not inherit these.
    EXPECT_EQ(ctx.attribute(0).buffer, nullptr);
    EXPECT_EQ(ctx.textureAt(0), nullptr);

    // Cleared so that the counts below belong to the second draw alone.
    gpu.log().clear();
    batch.renderCustom(Matrix(), 1.0, "normal");
    EXPECT_FALSE(gpu.log().contains("setVertexBufferAt(1, vb#" +
                                    std::to_string(static_cast<platform::gpu::RecordingGpuVertexBuffer*>(
                                                       batch.vertexBuffer())->id()) + ", 2, float4)"))
        << gpu.log().dump();
    // One call fewer than in the tinted draw, because the colour attribute is not bound at full
    // parent alpha on an untinted image.
    EXPECT_EQ(gpu.log().countOf("setVertexBufferAt"), 5u);
    EXPECT_TRUE(gpu.engine->hasProgram("QB_i.0"));

    SolidColorTexture::Options straightAlpha;
    straightAlpha.premultipliedAlpha = false;
    Image straightImg(gpu.texture(gpu.newBase(), 10, 10, straightAlpha));
    QuadBatch straight;
    straight.addImage(straightImg);
    straight.renderCustom(Matrix(), 0.5, "normal");
    // With straight alpha the parent alpha goes into the last component alone and the blend factor
    // does the multiplying; with premultiplied alpha, as above, it scales all four.
    EXPECT_EQ(ctx.vertexConstant(0, 0), 1.0);  // straight: (1, 1, 1, a)
    EXPECT_EQ(ctx.vertexConstant(0, 3), 0.5);
    EXPECT_EQ(ctx.sourceBlendFactor(), "sourceAlpha");

    Quad q(2, 2, 0xFF0000);
    QuadBatch untextured;
    untextured.addQuad(q);
    untextured.renderCustom(Matrix(), 1.0, "normal");
    EXPECT_TRUE(gpu.engine->hasProgram("QB_q"));
    // The setting is static, so it is put back for the tests that rely on the usual delay.
    QuadBatch::setOwnProgramPaybackPixels(QuadBatch::OWN_PROGRAM_PAYBACK_PIXELS);
}

// Until its own program has paid for itself in pixels, an untinted picture batch draws through the
// tinted picture program with its colours bound, and a solid batch through it with one white texel of
// the context, made once.
TEST(QuadBatch, UntintedAndSolidBatchesDrawThroughTheTintedProgramUntilTheirOwnHasPaid) {
    struct Case {
        const char* name;
        bool solid;
        const char* own;
    };
    const Case cases[] = {{"an untinted picture", false, "QB_i.0"}, {"a solid quad", true, "QB_q"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so a program or white texel made for the first case cannot
        // affect the counts of the second.
        RecordingEngine gpu;
        // Either batch covers [0, 1] x [0, 1] of the 2 x 2 clip space (the 10 x 10 picture cut to
        // it): a quarter of the back buffer's pixels a draw.
        const double pixels = gpu.engine->backBufferWidth() * gpu.engine->backBufferHeight() / 4.0;
        // The threshold is two draws' worth of pixels: draws 1 and 2 use it up through the shared
        // program, and draw 3 is the first to use the batch's own.
        QuadBatch::setOwnProgramPaybackPixels(pixels * 2);
        Image img(gpu.texture(gpu.newBase()));
        Quad q(1, 1, 0xFF0000);
        QuadBatch batch;
        if (c.solid) batch.addQuad(q);
        else batch.addImage(img);
        for (int draw = 1; draw <= 3; ++draw) {
            SCOPED_TRACE("draw " + std::to_string(draw));
            // The checks below count calls for one draw at a time.
            gpu.log().clear();
            batch.renderCustom(Matrix(), 1.0, "normal");
            const bool own = draw == 3;
            EXPECT_EQ(gpu.engine->hasProgram(c.own), own);
            EXPECT_EQ(gpu.engine->hasProgram("QB_i.1"), true);
            // Position, colour and texture coordinates through the tinted program; the untinted
            // picture's own binds no colour, the solid one's no texture coordinates.
            EXPECT_EQ(gpu.log().countOf("setVertexBufferAt"), !own ? 6u : c.solid ? 4u : 5u) << gpu.log().dump();
            // Two calls are one bind and one unbind. The solid batch's own program samples
            // nothing, so once it is in use there are none.
            EXPECT_EQ(gpu.log().countOf("setTextureAt"), own && c.solid ? 0u : 2u) << gpu.log().dump();
            // The white texel is made on the first solid draw and reused on the second; the
            // picture brings its own texture and never needs it.
            EXPECT_EQ(gpu.log().countOf("createTexture"), c.solid && draw == 1 ? 1u : 0u) << gpu.log().dump();
        }
    }
    QuadBatch::setOwnProgramPaybackPixels(QuadBatch::OWN_PROGRAM_PAYBACK_PIXELS);
}

TEST(QuadBatch, EmptyBatchDrawsNothingAndResetKeepsBuffers) {
    RecordingEngine gpu;
    QuadBatch batch;
    batch.renderCustom(Matrix(), 1.0, "normal");
    // The batch still has capacity 0, so drawing it must not create a buffer either.
    EXPECT_EQ(gpu.log().counters().vertexBuffersCreated, 0);
    Quad q(1, 1);
    batch.addQuad(q);
    batch.renderCustom(Matrix(), 1.0, "normal");
    auto* vb = batch.vertexBuffer();
    // Stops the test here on a null pointer; otherwise the comparison after reset could succeed
    // with null on both sides.
    ASSERT_NE(vb, nullptr);
    // Resetting drops the quads but keeps the capacity and the GPU buffer, so a batch refilled
    // every frame does not allocate again.
    batch.reset();
    EXPECT_EQ(batch.capacity(), 16);
    EXPECT_EQ(batch.vertexBuffer(), vb);
}

TEST(QuadBatch, RebuildsBuffersAfterContextLoss) {
    RecordingEngine gpu(true);
    QuadBatch batch;
    Quad q(4, 4, 0x123456);
    batch.addQuad(q);
    batch.renderCustom(Matrix(), 1.0, "normal");
    gpu.gpuStage->loseContext();
    // The loss is queued by the call above and takes effect here.
    gpu.gpuStage->deliverPending();
    // One buffer from the first draw and one made in response to the new context, before anything
    // is drawn again.
    EXPECT_EQ(gpu.log().counters().vertexBuffersCreated, 2);
    auto* vb = static_cast<platform::gpu::RecordingGpuVertexBuffer*>(batch.vertexBuffer());
    // The x of the last vertex of a 4 x 4 quad. It shows that the contents were uploaded to the
    // new buffer, not just that space was reserved.
    EXPECT_FLOAT_EQ(vb->value(3, 0), 4.0f);
    gpu.log().clear();
    // Read after the log is cleared, so the difference below holds whether or not clearing resets
    // the counters.
    const auto draws = gpu.log().counters().drawCalls;
    batch.renderCustom(Matrix(), 1.0, "normal");
    EXPECT_EQ(gpu.log().counters().drawCalls, draws + 1);
    // Drawn through the tinted picture program (its own has not paid yet): the new context's own
    // white texel.
    EXPECT_EQ(gpu.log().countOf("createTexture"), 1u) << gpu.log().dump();
}

TEST(QuadBatch, CloneAndBounds) {
    RecordingEngine gpu;
    auto tex = gpu.texture(gpu.newBase());
    Image img(tex);
    QuadBatch batch;
    batch.setBlendMode("add");
    for (int i = 0; i < 5; ++i) {
        img.setX(i * 10);
        // The same image is added five times at x = 0 to 40. Its position is written into the
        // batch on each call, so moving it afterwards does not shift the quads already added.
        batch.addImage(img, 1.0, nullptr, "add");
    }
    batch.setBatchable(true);
    auto copy = batch.clone();
    // The clone is sized to its five quads, not to the capacity the source had grown to. Texture
    // and blend mode are carried over, but batchable is not.
    EXPECT_EQ(copy->capacity(), 5);
    EXPECT_EQ(copy->numQuads(), 5);
    EXPECT_EQ(copy->texture(), tex);
    EXPECT_EQ(copy->blendMode(), "add");
    EXPECT_FALSE(copy->batchable());
    // Five images 10 wide, the last one at x = 40, so the bounds end at 50.
    EXPECT_EQ(batch.getBounds(&batch), platform::geom::Rectangle(0, 0, 50, 10));
}

// Mend: quads past MAX_NUM_QUADS are refused before anything is written.
TEST(QuadBatch, AddingPastTheLimitRaisesRangeErrorAndChangesNothing) {
    RecordingEngine gpu;
    Quad q(1, 1);
    QuadBatch big;
    big.setCapacity(QuadBatch::MAX_NUM_QUADS);
    for (int i = 0; i < QuadBatch::MAX_NUM_QUADS; ++i) big.addQuad(q, 1.0, nullptr, {}, nullptr, "normal");

    // A copy, since auto drops the reference; comparing with a reference to the live data would
    // succeed whatever the failed call did.
    const auto before = big.vertexData().rawData();
    try {
        big.addQuad(q);
        FAIL() << "no error";
    } catch (const platform::errors::RangeError& e) {
        EXPECT_STREQ(e.what(), "A quad batch holds at most 16383 quads");
    }
    EXPECT_EQ(big.numQuads(), QuadBatch::MAX_NUM_QUADS);
    EXPECT_EQ(big.vertexData().rawData(), before);

    // A batch that cannot take the whole incoming batch keeps its capacity, buffers and quads.
    QuadBatch target;
    target.addQuad(q, 1.0, nullptr, {}, nullptr, "normal");
    // Draws once so that a GPU buffer exists; changing the capacity would replace it, and the
    // pointer comparison below would notice.
    target.renderCustom(Matrix(), 1.0, "normal");
    auto* buffer = target.vertexBuffer();
    ASSERT_NE(buffer, nullptr);
    // 1 + 16383 is one quad too many, so the sum has to be checked before the target grows to make
    // room.
    EXPECT_THROW(target.addQuadBatch(big), platform::errors::RangeError);
    EXPECT_EQ(target.numQuads(), 1);
    EXPECT_EQ(target.capacity(), 16);
    EXPECT_EQ(target.vertexBuffer(), buffer);

    // Exactly up to the limit is fine.
    QuadBatch exact;
    exact.addQuadBatch(big);
    EXPECT_EQ(exact.numQuads(), QuadBatch::MAX_NUM_QUADS);
}

TEST(QuadBatch, DisposeIsIdempotentAndReleasesBuffers) {
    RecordingEngine gpu;
    auto batch = std::make_shared<QuadBatch>();
    Quad q(1, 1);
    batch->addQuad(q);
    batch->renderCustom(Matrix(), 1.0, "normal");
    // The id is read now because the batch gives up its buffer pointer on dispose, and the log
    // names buffers by id.
    const int id = static_cast<platform::gpu::RecordingGpuVertexBuffer*>(batch->vertexBuffer())->id();
    batch->dispose();
    EXPECT_TRUE(gpu.log().contains("vb#" + std::to_string(id) + ".dispose()")) << gpu.log().dump();
    EXPECT_EQ(batch->vertexBuffer(), nullptr);
    EXPECT_EQ(batch->capacity(), 0);
    // There is nothing left to release, so a second call must not touch the buffer again.
    batch->dispose();
    // A disposed batch no longer rebuilds on a new context.
    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    EXPECT_EQ(batch->vertexBuffer(), nullptr);

    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(std::make_shared<Quad>(2, 2));
    sprite->flatten();
    // A flattened sprite owns batches of its own, and these too must survive being disposed twice.
    // The child stays in the sprite, as disposing does not empty it.
    sprite->dispose();
    sprite->dispose();
    EXPECT_EQ(sprite->numChildren(), 1);
}

// The render state's one-call path answers and adds exactly as isStateChange followed by addQuad.
TEST(QuadBatch, AddQuadUnlessStateChangeAgreesWithIsStateChangeThenAddQuad) {
    RecordingEngine gpu;
    auto atlas = gpu.newBase();
    auto a = gpu.texture(atlas), sameBase = gpu.texture(atlas), otherBase = gpu.texture(gpu.newBase());
    SolidColorTexture::Options rep;
    rep.repeat = true;
    auto repeating = gpu.texture(atlas, 10, 10, rep);
    // Each image differs from the first in one respect: region, base, repeat, colour, alpha or
    // smoothing.
    Image image(a), sibling(sameBase), other(otherBase), wrapped(repeating), tintedImage(a), fading(a), unsmoothed(a);
    unsmoothed.setSmoothing("none");
    tintedImage.setColor(0x80FF80);
    fading.setAlpha(0.5);
    Quad white(2, 3), red(2, 3, 0xFF0000), halfWhite(2, 3);
    halfWhite.setAlpha(0.5);
    const Matrix moved(0.5, 0.25, -0.25, 2, 7, -3);

    struct Step {
        Quad* quad;
        std::shared_ptr<engine::textures::Texture> texture;
        std::string_view smoothing;  // images pass the name they share with all images of that smoothing
        double parentAlpha;
        std::string blendMode;
    };
    struct Case {
        const char* name;
        Step first, next;
    };
    // Each case puts one quad into a batch and then offers a second. The cases with shared names
    // and copies pass equal smoothing text from different storage, so an answer based on the
    // address alone would break the batch for nothing.
    const Case cases[] = {
        {"same image again", {&image, a, "bilinear", 1, "normal"}, {&image, a, "bilinear", 1, "normal"}},
        {"same base", {&image, a, "bilinear", 1, "normal"}, {&sibling, sameBase, "bilinear", 1, "normal"}},
        {"other base", {&image, a, "bilinear", 1, "normal"}, {&other, otherBase, "bilinear", 1, "normal"}},
        {"repeat differs", {&image, a, "bilinear", 1, "normal"}, {&wrapped, repeating, "bilinear", 1, "normal"}},
        {"smoothing differs", {&image, a, "bilinear", 1, "normal"}, {&image, a, "none", 1, "normal"}},
        {"shared name after its copy", {&image, a, "bilinear", 1, "normal"},
         {&sibling, a, sibling.smoothing(), 1, "normal"}},
        {"copy after the shared name", {&image, a, image.smoothing(), 1, "normal"}, {&image, a, "bilinear", 1, "normal"}},
        {"shared names differ", {&unsmoothed, a, unsmoothed.smoothing(), 1, "normal"},
         {&image, a, image.smoothing(), 1, "normal"}},
        {"tinted image", {&image, a, "bilinear", 1, "normal"}, {&tintedImage, a, "bilinear", 1, "normal"}},
        {"parent alpha", {&image, a, "bilinear", 1, "normal"}, {&image, a, "bilinear", 0.5, "normal"}},
        {"both faded", {&fading, a, "bilinear", 0.5, "normal"}, {&fading, a, "bilinear", 0.5, "normal"}},
        {"blend mode", {&image, a, "bilinear", 1, "normal"}, {&image, a, "bilinear", 1, "add"}},
        {"quad after image", {&image, a, "bilinear", 1, "normal"}, {&white, nullptr, "", 1, "normal"}},
        {"image after quad", {&white, nullptr, "", 1, "normal"}, {&image, a, "bilinear", 1, "normal"}},
        {"quads of other tints", {&white, nullptr, "", 1, "normal"}, {&red, nullptr, "", 0.5, "normal"}},
        {"faded quad", {&red, nullptr, "", 1, "normal"}, {&halfWhite, nullptr, "", 0.8, "normal"}},
        {"quads, blend mode", {&white, nullptr, "", 1, "normal"}, {&white, nullptr, "", 1, "screen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two batches get the same first quad; one is then driven by the two separate calls and
        // the other by the combined one.
        QuadBatch asked, direct;
        for (QuadBatch* batch : {&asked, &direct})
            batch->addQuad(*c.first.quad, c.first.parentAlpha, c.first.texture, c.first.smoothing, &moved,
                           c.first.blendMode);
        const Step& n = c.next;
        const bool change = asked.isStateChange(n.quad->tinted(), n.parentAlpha, n.texture.get(), n.smoothing,
                                                n.blendMode);
        if (!change) asked.addQuad(*n.quad, n.parentAlpha, n.texture, n.smoothing, &moved, n.blendMode);
        // The return values are opposites: true here means that the quad was added, whereas true
        // from isStateChange means that a new batch is needed.
        EXPECT_EQ(direct.addQuadUnlessStateChange(*n.quad, n.parentAlpha, n.texture, n.smoothing, moved, n.blendMode),
                  !change);
        EXPECT_EQ(direct.numQuads(), asked.numQuads());
        // Compares the raw vertices exactly, so colour, alpha and transformed positions must come
        // out the same on both paths. After a refusal it also shows that nothing was written.
        EXPECT_EQ(direct.vertexData().rawData(), asked.vertexData().rawData());
        EXPECT_EQ(direct.texture(), asked.texture());
        EXPECT_EQ(direct.smoothing(), asked.smoothing());
        EXPECT_EQ(direct.tinted(), asked.tinted());
        EXPECT_EQ(direct.blendMode(), asked.blendMode());
    }

    // An empty batch takes anything; a full one nothing.
    QuadBatch empty;
    // The first quad sets the batch's state, whatever its tint, alpha, smoothing or blend mode.
    EXPECT_TRUE(empty.addQuadUnlessStateChange(tintedImage, 0.3, a, "trilinear", moved, "add"));
    EXPECT_EQ(empty.smoothing(), "trilinear");
    EXPECT_EQ(empty.blendMode(), "add");
    QuadBatch full;
    full.setCapacity(QuadBatch::MAX_NUM_QUADS);
    for (int i = 0; i < QuadBatch::MAX_NUM_QUADS; ++i) full.addQuad(white, 1.0, nullptr, {}, nullptr, "normal");
    // The quad matches the batch in every respect, so the refusal can come only from the limit.
    EXPECT_FALSE(full.addQuadUnlessStateChange(white, 1.0, nullptr, {}, moved, "normal"));
    EXPECT_EQ(full.numQuads(), QuadBatch::MAX_NUM_QUADS);
}

// The fill statistics: the share of the stage drawn into the back buffer, within the clip in force,
// counted only while switched on. A 100 x 100 stage; each case draws its quads through the render
// state and ends the batch.
TEST(QuadBatch, FillCountsTheShareOfTheStageDrawn) {
    RecordingEngine gpu;
    struct Case {
        const char* name;
        double x, y, width, height, rotation;
        int quads;
        bool clipped;  // under a clip of the stage's top left quarter
        double fill;
    };
    // Fill is the covered area divided by 10000, and overlapping quads count again, hence 2.0. A
    // turned 20 x 20 quad that stays inside covers 400 / 10000 = 0.04. Turned the other way at the
    // top edge, its diagonal lies on y = 0, so half is cut off and 0.02 remains.
    const Case cases[] = {
        {"the whole stage", 0, 0, 100, 100, 0, 1, false, 1.0},
        {"the whole stage twice", 0, 0, 100, 100, 0, 2, false, 2.0},
        {"half of it outside the stage", 50, 0, 100, 100, 0, 1, false, 0.5},
        {"wholly outside the stage", 120, -40, 50, 30, 0, 1, false, 0.0},
        {"turned an eighth about its corner, inside", 50, 20, 20, 20, M_PI / 4, 1, false, 0.04},
        {"turned an eighth, its corner cut off at the stage's top", 50, 0, 20, 20, -M_PI / 4, 1, false, 0.02},
        {"the whole stage under the clip", 0, 0, 100, 100, 0, 1, true, 0.25},
        {"beside the clip", 60, 60, 30, 30, 0, 1, true, 0.0},
    };
    for (const Case& c : cases) {
        RenderSupport support;
        support.setOrthographicProjection(0, 0, 100, 100);
        if (c.clipped) support.pushClipRect(platform::geom::Rectangle(0, 0, 50, 50));
        RenderSupport::setCountingFill(true);
        // Taking the fill also sets it back to zero, so this discards whatever was counted before.
        RenderSupport::takeFill();
        for (int i = 0; i < c.quads; ++i) {
            // The quad is gone before the batch is finished, so its vertices have to be in the
            // batch by the time batchQuad returns.
            Quad q(c.width, c.height);
            q.setX(c.x);
            q.setY(c.y);
            q.setRotation(c.rotation);
            // The quad's placement is multiplied onto the current matrix and taken off again after
            // batching; without the pop, the next quad would be placed relative to this one.
            support.pushMatrix();
            support.transformMatrix(q);
            support.batchQuad(q, 1.0);
            support.popMatrix();
        }
        // Ends the batch, which is when its fill is added; taking the value earlier would miss
        // these quads.
        support.finishQuadBatch();
        EXPECT_NEAR(RenderSupport::takeFill(), c.fill, 1e-9) << c.name;

        RenderSupport::setCountingFill(false);
        Quad q(100, 100);
        // This quad covers the whole stage, so if it were counted the result would be 1, or 0.25
        // under the clip, and not 0.
        support.batchQuad(q, 1.0);
        support.finishQuadBatch();
        EXPECT_EQ(RenderSupport::takeFill(), 0.0) << c.name << ", not counting";
    }
}

// A batch is counted under the clip it was batched under, when a clip is put on or taken off
// before the batch ends (the batch is drawn under that clip too). A 100 x 100 stage, a quad over
// the whole of it, a clip of its top left quarter.
TEST(QuadBatch, FillCountsABatchUnderTheClipItWasBatchedUnder) {
    RecordingEngine gpu;
    struct Case {
        const char* name;
        bool clipFirst;  // the clip on before the quad is batched
        double fill;
    };
    const Case cases[] = {
        {"batched under the clip, which is taken off before the batch ends", true, 0.25},
        {"batched before the clip is put on", false, 1.0},
    };
    for (const Case& c : cases) {
        RenderSupport support;
        support.setOrthographicProjection(0, 0, 100, 100);
        RenderSupport::setCountingFill(true);
        RenderSupport::takeFill();
        // 50 x 50 of a 100 x 100 stage is a quarter, so the expected fill shows which clip was
        // applied to the batch.
        const platform::geom::Rectangle quarter(0, 0, 50, 50);
        Quad q(100, 100);
        if (c.clipFirst) support.pushClipRect(quarter);
        support.batchQuad(q, 1.0);
        if (c.clipFirst) support.popClipRect();
        else support.pushClipRect(quarter);
        // By now the clip in force is the opposite of the one at batching time in both cases, so
        // reading the current clip here would swap the two results.
        support.finishQuadBatch();
        // Balances the push made after batching; in the other case the clip is already off.
        if (!c.clipFirst) support.popClipRect();
        EXPECT_NEAR(RenderSupport::takeFill(), c.fill, 1e-9) << c.name;
        RenderSupport::setCountingFill(false);
    }
}
