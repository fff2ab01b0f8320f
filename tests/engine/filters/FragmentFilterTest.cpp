// The filter base against the recording GPU fake: pass-texture sizes, the order of the passes, the
// placement modes, the cache, a lost context and the errors, which leave the render state as it was.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/errors/AbstractClassError.h"
#include "engine/errors/MissingContextError.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/filters/FragmentFilterMode.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/gpu/GpuContext.h"

using engine::display::Quad;
using engine::filters::ColorMatrixFilter;
using engine::filters::FragmentFilter;
using zavtest::RecordingEngine;

namespace {

// A filter of any number of passes that draws with the standard program and notes the input of
// every pass; it can be told to fail in a pass.
class PassFilter : public FragmentFilter {
public:
    // The constructor is protected, so the filter is made with new instead of make_shared. The
    // margins are set before finish, and the one value serves both axes.
    static std::shared_ptr<PassFilter> create(int numPasses, double margin = 0) {
        std::shared_ptr<PassFilter> filter(new PassFilter(numPasses));
        filter->setMarginX(margin);
        filter->setMarginY(margin);
        return finish(std::move(filter));
    }
    // Addresses only, kept for comparison. The list grows over all frames, so a test either clears
    // it first or counts the total, such as 4 after two runs of a two-pass filter.
    std::vector<const engine::textures::Texture*> inputs;
    // Sets the count on a finished filter. This is how a test gets to 0 passes, which create
    // refuses with an ArgumentError.
    void setPasses(int value) { setNumPasses(value); }
    // Goes up by one for each set of programs built, so a value of 2 shows that a new context made
    // the filter build them again.
    int programsCreated = 0;
    // Passes count from 0, so -1 matches none and the filter draws normally.
    int failInPass = -1;

protected:
    explicit PassFilter(int numPasses) : FragmentFilter(numPasses) {}
    void createPrograms() override {
        ++programsCreated;
        mProgram = assembleAgal();
    }
    void activate(int pass, platform::gpu::GpuContext& context, engine::textures::Texture& texture) override {
        // Thrown before the input is noted and the program is set, so a failed pass adds nothing
        // to inputs.
        if (pass == failInPass) throw std::runtime_error("pass failed");
        inputs.push_back(&texture);
        context.setProgram(mProgram.get());
    }

private:
    std::shared_ptr<platform::gpu::GpuProgram> mProgram;
};

// What a failed render must leave as it found it.
struct RenderState {
    platform::geom::Matrix modelView;
    platform::geom::Matrix projection;
    // The snapshot shares ownership, so the texture cannot go away and have its address reused
    // before the comparison.
    std::shared_ptr<engine::textures::Texture> target;
    std::string blendMode;
    // The context's own binding, held apart from the target that the support believes is set; a
    // failed render must restore both. Null is the back buffer.
    platform::gpu::TextureBase* gpuTarget;
    platform::gpu::GpuVertexBuffer* attribute0;
    platform::gpu::GpuVertexBuffer* attribute1;
    platform::gpu::TextureBase* sampler0;
    bool scissor;

    // Every field is a value, so the matrices are copied and later changes to the support cannot
    // reach the snapshot.
    static RenderState of(engine::core::RenderSupport& support, RecordingEngine& gpu) {
        return {support.modelViewMatrix(), support.projectionMatrix(), support.renderTarget(), support.blendMode(),
                gpu.context().renderTarget(), gpu.context().attribute(0).buffer, gpu.context().attribute(1).buffer,
                gpu.context().textureAt(0), gpu.context().scissor().set};
    }
    // Matrices are compared exactly, with no tolerance: a failed render has to put back the same
    // numbers, and undoing a transform with rounding errors would not pass. Textures and buffers
    // are compared by identity.
    bool operator==(const RenderState& o) const {
        auto same = [](const platform::geom::Matrix& a, const platform::geom::Matrix& b) {
            return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
        };
        return same(modelView, o.modelView) && same(projection, o.projection) && target == o.target &&
               blendMode == o.blendMode && gpuTarget == o.gpuTarget && attribute0 == o.attribute0 &&
               attribute1 == o.attribute1 && sampler0 == o.sampler0 && scissor == o.scissor;
    }
};

// Each test gets a fixture object of its own, so the counters, the log and the display tree start
// anew.
struct FilterFixture : ::testing::Test {
    RecordingEngine gpu{true};
    // The cast is unchecked and holds only while the engine's root is a Sprite.
    engine::display::Sprite& root() { return static_cast<engine::display::Sprite&>(*gpu.engine->root()); }
    std::shared_ptr<Quad> addQuad(double x, double y, double w, double h) {
        auto quad = std::make_shared<Quad>(w, h, 0xFF0000);
        quad->setX(x);
        quad->setY(y);
        root().addChild(quad);
        return quad;
    }
    // Renders one frame as a side effect, so a filter in use also adds to its inputs. The counter
    // runs on over all frames, hence the difference.
    int clearsOfFrame() {
        const auto before = gpu.log().counters().clears;
        gpu.engine->render();
        return int(gpu.log().counters().clears - before);
    }
    int drawsOfFrame() {
        const auto before = gpu.log().counters().drawCalls;
        gpu.engine->render();
        return int(gpu.log().counters().drawCalls - before);
    }
};

}  // namespace

// Sizes are in points, while the power of two is counted in pixels. A 10 point object at scale 2
// needs 20 pixels, gets the minimum of 64, and 64 / 2 makes the expected width 32 points.
struct PassTextureCase {
    const char* name;
    double width, height;
    int backBufferScale;
    double expectedWidth, expectedHeight;
};

class PassTextureSize : public FilterFixture, public ::testing::WithParamInterface<PassTextureCase> {};

TEST_P(PassTextureSize, IsAPowerOfTwoOfAtLeast64Pixels) {
    const auto& c = GetParam();
    // The back buffer grows while the stage keeps its 400 by 300 points, which gives a content
    // scale of 1, 2 or 3.
    gpu.setBackBufferSize(400 * c.backBufferScale, 300 * c.backBufferScale);
    auto quad = addQuad(5, 5, c.width, c.height);
    auto filter = ColorMatrixFilter::create();
    quad->setFilter(filter);
    gpu.engine->render();
    // Fatal on a mismatch, because the next lines index the first texture.
    ASSERT_EQ(filter->passTextures().size(), 1u);
    EXPECT_NEAR(filter->passTextures()[0]->width(), c.expectedWidth, 1e-9);
    EXPECT_NEAR(filter->passTextures()[0]->height(), c.expectedHeight, 1e-9);
}

// In "Wide" the sides are rounded on their own: 100 goes up to 128 and 30 to the minimum of 64. At
// scale 3 the expected 21 is the whole part of 64 / 3. The names become part of the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FragmentFilter, PassTextureSize,
                         ::testing::Values(PassTextureCase{"Small", 10, 10, 1, 64, 64},
                                           PassTextureCase{"Wide", 100, 30, 1, 128, 64},
                                           PassTextureCase{"SmallAtScale2", 10, 10, 2, 32, 32},
                                           PassTextureCase{"SmallAtScale3", 10, 10, 3, 21, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterFixture, PassesAlternateBetweenTwoTexturesAndOnlyInnerPassesClear) {
    auto quad = addQuad(5, 5, 10, 10);
    // Measured before a filter is set, so the counts below show only what the filter adds,
    // whatever the frame clears by itself.
    const int plainClears = clearsOfFrame();

    auto one = PassFilter::create(1);
    quad->setFilter(one);
    EXPECT_EQ(clearsOfFrame(), plainClears + 1);  // the object's texture only
    ASSERT_EQ(one->passTextures().size(), 1u);
    EXPECT_EQ(one->inputs, (std::vector<const engine::textures::Texture*>{one->passTextures()[0].get()}));

    auto three = PassFilter::create(3);
    quad->setFilter(three);
    EXPECT_EQ(clearsOfFrame(), plainClears + 3);  // the object's texture and passes 0 and 1
    ASSERT_EQ(three->passTextures().size(), 2u);
    const auto* t0 = three->passTextures()[0].get();
    const auto* t1 = three->passTextures()[1].get();
    // The object is drawn into t0, pass 0 reads t0 and writes t1, pass 1 reads t1 and writes t0,
    // and pass 2 reads t0 and writes the frame's target. That last target is not cleared, as this
    // would wipe what the frame has drawn so far.
    EXPECT_EQ(three->inputs, (std::vector<const engine::textures::Texture*>{t0, t1, t0}));
    // The last pass draws into the back buffer, not into a texture.
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);
    one->dispose();
}

// With no pass nothing would reach the frame's target: the filter draws nothing of its own and
// leaves the target as it was.
TEST_F(FilterFixture, WithoutAPassTheFilterDrawsNothingAndTheFrameEndsInTheBackBuffer) {
    auto quad = addQuad(5, 5, 10, 10);
    auto filter = PassFilter::create(1);
    filter->setPasses(0);
    quad->setFilter(filter);
    // Zero also rules out a draw of the object into a pass texture.
    EXPECT_EQ(drawsOfFrame(), 0);
    EXPECT_TRUE(filter->inputs.empty());
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);
    filter->setMode("below");
    EXPECT_EQ(drawsOfFrame(), 1);  // the object itself
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);
    filter->dispose();
}

TEST_F(FilterFixture, TheStageOrTheRootCoversTheWholeStageWithoutMargins) {
    addQuad(5, 5, 10, 10);
    auto filter = PassFilter::create(1, 50);
    gpu.engine->root()->setFilter(filter);
    gpu.engine->render();
    ASSERT_EQ(filter->passTextures().size(), 1u);
    // The next power of two above both 400 and 300 is 512.
    EXPECT_EQ(filter->passTextures()[0]->width(), 512);   // 400 points
    EXPECT_EQ(filter->passTextures()[0]->height(), 512);  // 300 points

    // Any other object gets the margins.
    auto quad = addQuad(5, 5, 10, 10);
    // The root's filter has to go first: a filtered object inside a filtered container is refused
    // with an error.
    gpu.engine->root()->setFilter(nullptr);
    auto margins = PassFilter::create(1, 50);
    quad->setFilter(margins);
    gpu.engine->render();
    // The 10 points of the quad and 50 on either side make 110, rounded up to 128. Without the
    // margins the width would be 64.
    EXPECT_EQ(margins->passTextures()[0]->width(), 128);  // 110 points
    filter->dispose();
}

struct ModeCase {
    const char* name;
    const char* mode;
    // Draw calls expected in a frame where the object lies outside the stage.
    int objectDraws;
};

class OffStage : public FilterFixture, public ::testing::WithParamInterface<ModeCase> {};

// The first frame, with the object in view, creates both pass textures; the second, with it moved
// away, must give them up again.
TEST_P(OffStage, DrawsNothingOfTheFilterAndReleasesThePassTextures) {
    auto quad = addQuad(5, 5, 10, 10);
    auto filter = PassFilter::create(2);
    filter->setMode(GetParam().mode);
    quad->setFilter(filter);
    gpu.engine->render();
    ASSERT_EQ(filter->passTextures().size(), 2u);
    // The stage is 400 points wide, so no part of the quad is left in view.
    quad->setX(1000);
    filter->inputs.clear();
    // In "below" and "above" the object is still drawn once as itself, even out of view. In the
    // other modes the filter's output stands in for it, so nothing is drawn.
    EXPECT_EQ(drawsOfFrame(), GetParam().objectDraws);
    EXPECT_TRUE(filter->inputs.empty());
    EXPECT_TRUE(filter->passTextures().empty());
}

// "sideways" is no known mode and behaves like "replace" here.
INSTANTIATE_TEST_SUITE_P(FragmentFilter, OffStage,
                         ::testing::Values(ModeCase{"Replace", "replace", 0}, ModeCase{"Below", "below", 1},
                                           ModeCase{"Above", "above", 1}, ModeCase{"Other", "sideways", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterFixture, ModesPlaceTheOutputBelowOrAboveTheObject) {
    auto quad = addQuad(5, 5, 10, 10);
    auto filter = PassFilter::create(1);
    quad->setFilter(filter);
    // The log is emptied just before the frame, so the lines returned belong to that frame alone.
    const auto draws = [&](std::string_view mode) {
        filter->setMode(mode);
        gpu.log().clear();
        gpu.engine->render();
        return gpu.log().linesOf("drawTriangles");
    };
    // In "replace" the last draw is the filter's own quad (its own index buffer).
    const std::string filterDraw = draws("replace").back();
    // Tells the draws apart by their log text. This works because the filter's quad and the object
    // use different index buffers, so their lines differ.
    const auto drawOrder = [&](std::string_view mode) {
        std::vector<std::string> order;
        for (const auto& line : draws(mode)) order.push_back(line == filterDraw ? "filter" : "object");
        return order;
    };
    // The object's own draw into the pass texture comes first in every mode.
    EXPECT_EQ(drawOrder("replace"), (std::vector<std::string>{"object", "filter"}));
    EXPECT_EQ(drawOrder("below"), (std::vector<std::string>{"object", "filter", "object"}));
    EXPECT_EQ(drawOrder("above"), (std::vector<std::string>{"object", "object", "filter"}));
}

TEST_F(FilterFixture, TheCacheRunsThePassesOnceUntilCleared) {
    auto quad = addQuad(5, 5, 10, 10);
    auto filter = PassFilter::create(2);
    quad->setFilter(filter);
    // This only asks for a cache. The first render builds it, yet isCached is true from here on.
    filter->cache();
    EXPECT_TRUE(filter->isCached());
    gpu.engine->render();
    gpu.engine->render();
    // Two passes in the first frame and none in the second, which draws the cached batch.
    EXPECT_EQ(filter->inputs.size(), 2u);
    EXPECT_TRUE(filter->passTextures().empty());  // released once the cache is built
    ASSERT_NE(filter->cachedBatch(), nullptr);
    // While a cache exists, compile hands out that same batch and makes no new one.
    EXPECT_EQ(filter->compile(*quad), filter->cachedBatch());

    filter->clearCache();
    EXPECT_FALSE(filter->isCached());
    gpu.engine->render();
    // The total over the whole test: two passes before the cache was cleared and two after.
    EXPECT_EQ(filter->inputs.size(), 4u);
}

TEST_F(FilterFixture, ANewContextKeepsTheCacheRequestedAndRebuildsIt) {
    auto quad = addQuad(5, 5, 10, 10);
    auto filter = PassFilter::create(2);
    quad->setFilter(filter);
    filter->cache();
    gpu.engine->render();
    ASSERT_EQ(filter->programsCreated, 1);
    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    EXPECT_TRUE(filter->isCached());
    EXPECT_EQ(filter->programsCreated, 2);
    // The batch went with the old context although isCached still holds; the next render builds it
    // anew.
    EXPECT_EQ(filter->cachedBatch(), nullptr);
    filter->inputs.clear();
    gpu.engine->render();
    EXPECT_EQ(filter->inputs.size(), 2u);
    EXPECT_NE(filter->cachedBatch(), nullptr);
}

TEST_F(FilterFixture, CompileOfAnObjectOffTheStageFailsAndOnStageGivesANewBatch) {
    auto filter = PassFilter::create(1);
    // Never added to a parent, so it has no stage.
    Quad loose(10, 10);
    try {
        filter->compile(loose);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "Filtered object must be on the stage.");
    }
    auto quad = addQuad(5, 5, 10, 10);
    auto batch = filter->compile(*quad);
    ASSERT_NE(batch, nullptr);
    // The first batch is still held here, so the second cannot land at its address and the
    // comparison is sound.
    EXPECT_NE(batch, filter->compile(*quad));
    // The batch covers the whole pass texture, so a 10 point quad gives the minimum of 64.
    EXPECT_EQ(batch->getBounds(batch.get()).width, 64);
    // Compile draws into textures and must bind the back buffer again when it is done.
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);
}

TEST_F(FilterFixture, ErrorsOfConstructionAndSetters) {
    EXPECT_THROW(engine::filters::FragmentFilterMode(), engine::errors::AbstractClassError);
    try {
        PassFilter::create(0);
        ADD_FAILURE();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "At least one pass is required.");
    }
    auto filter = PassFilter::create(1);
    for (double value : {0.0, -1.0}) {
        try {
            filter->setResolution(value);
            ADD_FAILURE();
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), "Resolution must be > 0");
        }
    }
    // The refused values were not stored: the resolution is still the one the filter started with.
    EXPECT_EQ(filter->resolution(), 1.0);
}

// Each failure of a render leaves the support and the context's bindings as they were.
TEST_F(FilterFixture, FailedRendersLeaveTheRenderStateAsItWas) {
    // These renders call the filter directly, without the engine's frame, so the test sets up the
    // support itself. The offset and the "add" blend mode differ from a fresh state, so a reset to
    // defaults would not pass for a restore.
    auto& support = gpu.engine->renderSupport();
    support.nextFrame();
    support.setOrthographicProjection(0, 0, 400, 300);
    support.translateMatrix(3, 4);
    support.setBlendMode("add");
    // Takes the snapshot, runs the render and compares afterwards. It catches std::exception,
    // which covers both the engine's errors and the runtime_error thrown by PassFilter.
    const auto expectFails = [&](auto&& render, const std::string& message) {
        const RenderState before = RenderState::of(support, gpu);
        try {
            render();
            ADD_FAILURE() << "no error for " << message;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_TRUE(RenderState::of(support, gpu) == before) << message;
    };

    auto filter = PassFilter::create(3);
    Quad loose(10, 10);
    expectFails([&] { filter->render(loose, support, 1.0); }, "Filtered object must be on the stage.");

    auto quad = addQuad(5, 5, 10, 10);
    // Pass 1 of three is an inner pass, so the failure comes while a pass texture is the target.
    // Pass 2 below is the last one and fails on the way to the outer target.
    filter->failInPass = 1;
    expectFails([&] { filter->render(*quad, support, 1.0); }, "pass failed");
    filter->failInPass = 2;
    expectFails([&] { filter->render(*quad, support, 1.0); }, "pass failed");

    // The cache texture made for a failed pass is released.
    const auto textures = gpu.log().counters().texturesCreated;
    const auto disposed = gpu.log().countOf("dispose");
    filter->cache();
    expectFails([&] { filter->render(*quad, support, 1.0); }, "pass failed");
    // The pass textures of the failed renders above are used again, so the one texture created is
    // the cache's, and the one dispose is its release.
    EXPECT_EQ(gpu.log().counters().texturesCreated - textures, 1);
    EXPECT_EQ(gpu.log().countOf("dispose") - disposed, 1u);
    filter->clearCache();

    // Stacked filters: the object is already being drawn into a texture.
    filter->failInPass = -1;
    auto target = engine::textures::Texture::empty(64, 64, true, false, true);
    support.setRenderTarget(target);
    // The snapshot is taken with the texture already set as target, so the refusal must leave that
    // texture bound.
    expectFails([&] { filter->render(*quad, support, 1.0); },
                "It's currently not possible to stack filters! This limitation will be removed in a future "
                "GpuStage version.");
    // Unbound before it is disposed, so the support is not left with a dead target.
    support.setRenderTarget(nullptr);
    target->dispose();
}

TEST_F(FilterFixture, AFilteredObjectInsideAFilteredContainerIsRefused) {
    auto sprite = std::make_shared<engine::display::Sprite>();
    root().addChild(sprite);
    auto quad = std::make_shared<Quad>(10, 10);
    sprite->addChild(quad);
    sprite->setFilter(PassFilter::create(1));
    quad->setFilter(PassFilter::create(1));
    // The container draws its children into a pass texture, so the quad's filter finds a texture
    // as target and refuses to stack.
    EXPECT_THROW(gpu.engine->render(), platform::errors::IllegalOperationError);
}

TEST_F(FilterFixture, DisposeEndsTheSubscriptionAndADroppedFilterHearsNothing) {
    auto quad = addQuad(5, 5, 10, 10);
    auto filter = PassFilter::create(1);
    quad->setFilter(filter);
    gpu.engine->render();
    filter->dispose();
    EXPECT_TRUE(filter->passTextures().empty());
    {
        // Destroyed at the end of this block, before the context is lost. The event that follows
        // must not reach it.
        auto dropped = PassFilter::create(1);
    }
    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    // Still 1: the disposed filter did not build its programs for the new context.
    EXPECT_EQ(filter->programsCreated, 1);
}
