// The particle system against the recording GPU fake, on a manual clock (explicit time steps) and a
// seeded random source: emission, ageing and the swap of dead particles, capacities, vertices,
// programs, context loss, and the guarded edge cases (capacity 0, negative counts and rates).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/extensions/Particle.h"
#include "engine/extensions/ParticleSystem.h"
#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/textures/Texture.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Random.h"

using engine::extensions::Particle;
using engine::extensions::ParticleSystem;

namespace {

// Particles that only age: scale 1 and the rotation they are given.
class StillSystem : public ParticleSystem {
public:
    using ParticleSystem::ParticleSystem;
    double rotation = 0;

protected:
    void initParticle(Particle& particle) override {
        ParticleSystem::initParticle(particle);
        particle.rotation = rotation;
    }
    void advanceParticle(Particle& particle, double passedTime) override { particle.currentTime += passedTime; }
};

struct Particles : ::testing::Test {
    zavtest::RecordingEngine gpu{true};
    std::shared_ptr<platform::gpu::TextureBase> base = gpu.newBase();
    std::shared_ptr<engine::textures::SolidColorTexture> texture = gpu.texture(base, 33, 20);

    Particles() {
        auto generator = std::make_shared<std::mt19937_64>(42);
        platform::utils::setRandomSourceForTests(
            [generator] { return double((*generator)() >> 11) * 0x1.0p-53; });
    }
    ~Particles() override { platform::utils::setRandomSourceForTests({}); }

    std::shared_ptr<ParticleSystem> system(double rate, int initial = 128, int max = 16383) {
        return std::make_shared<ParticleSystem>(texture, rate, initial, max);
    }
};

}  // namespace

TEST_F(Particles, EmissionSpreadsTheParticlesOfAFrameAlongTheirPath) {
    auto ps = system(10);
    ps->start();
    EXPECT_TRUE(ps->isEmitting());
    ps->advanceTime(0.25);
    ASSERT_EQ(ps->numParticles(), 3);
    EXPECT_NEAR(ps->particleAt(0).currentTime, 0.25, 1e-12);
    EXPECT_NEAR(ps->particleAt(1).currentTime, 0.15, 1e-12);
    EXPECT_NEAR(ps->particleAt(2).currentTime, 0.05, 1e-12);
    EXPECT_NEAR(ps->frameTime(), -0.05, 1e-12);
}

TEST_F(Particles, AFullPoolStillDrainsTheAccumulator) {
    auto ps = system(10, 2, 2);
    ps->start();
    ps->advanceTime(1.0);
    EXPECT_EQ(ps->numParticles(), 2);
    EXPECT_LE(ps->frameTime(), 0.0);
    EXPECT_GT(ps->frameTime(), -0.1);
}

TEST_F(Particles, ADeadParticleSwapsWithTheLastLiveOne) {
    auto ps = system(10);
    ps->start();
    ps->advanceTime(0.25);
    ps->stop();
    Particle* first = &ps->particleAt(0);
    Particle* last = &ps->particleAt(2);
    const double lastAge = last->currentTime;
    first->currentTime = first->totalTime;  // dies in the next step
    ps->advanceTime(0.01);
    ASSERT_EQ(ps->numParticles(), 2);
    EXPECT_EQ(&ps->particleAt(0), last);
    EXPECT_NEAR(last->currentTime, lastAge + 0.01, 1e-12);  // aged in the same pass
    EXPECT_EQ(&ps->particleAt(2), first);
}

TEST_F(Particles, ATimedEmissionEndsInOneComplete) {
    auto ps = system(10);
    int completes = 0;
    auto listener = engine::events::listen([&] { ++completes; });
    ps->addEventListener(engine::events::Event::COMPLETE, listener);
    ps->start(0.5);
    for (int frame = 0; frame < 40; ++frame) ps->advanceTime(0.1);
    EXPECT_EQ(ps->numParticles(), 0);
    EXPECT_EQ(ps->emissionTime(), 0);
    EXPECT_EQ(completes, 1);

    ps->start();
    ps->advanceTime(0.3);
    ps->stop(true);
    ps->advanceTime(0.1);
    EXPECT_EQ(ps->numParticles(), 0);
    EXPECT_EQ(completes, 1);
    ps->removeEventListener(engine::events::Event::COMPLETE, listener);
}

TEST_F(Particles, RateZeroStaysIdle) {
    auto ps = system(0);
    ps->start();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->emissionTime(), 0);
}

struct CapacityCase {
    const char* name;
    int initial, max;
    int capacity, maxCapacity;
};

class ParticleCapacity : public Particles, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(ParticleCapacity, IsBoundedByTheMaximum) {
    const auto& c = GetParam();
    auto ps = system(10, c.initial, c.max);
    EXPECT_EQ(ps->capacity(), c.capacity);
    EXPECT_EQ(ps->maxCapacity(), c.maxCapacity);
}

INSTANTIATE_TEST_SUITE_P(ParticleSystem, ParticleCapacity,
                         ::testing::Values(CapacityCase{"InitialAboveMax", 128, 50, 50, 50},
                                           CapacityCase{"MaxAboveLimit", 10, 20000, 10, 16383},
                                           CapacityCase{"NegativeMax", 10, -5, 0, 0},
                                           CapacityCase{"NegativeInitial", -3, 100, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, TheMaximumSetterClampsAndNeverResizes) {
    auto ps = system(10, 20);
    ps->setMaxCapacity(20000);
    EXPECT_EQ(ps->maxCapacity(), 16383);
    ps->setMaxCapacity(-1);
    EXPECT_EQ(ps->maxCapacity(), 0);
    EXPECT_EQ(ps->capacity(), 20);
}

TEST_F(Particles, HalfSizesAreWholeAndRotationZeroOrNaNIsAxisAligned) {
    for (double rotation : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        auto ps = std::make_shared<StillSystem>(texture, 10.0);
        ps->rotation = rotation;
        ps->setEmitterX(100);
        ps->setEmitterY(50);
        ps->start();
        ps->advanceTime(0.1);
        ASSERT_EQ(ps->numParticles(), 1);
        const auto& raw = ps->vertexData().rawData();
        // A 33 x 20 texture at scale 1: half width 16 (not 16.5), half height 10.
        EXPECT_EQ(raw[0], 100 - 16);
        EXPECT_EQ(raw[1], 50 - 10);
        EXPECT_EQ(raw[8 * 3 + 0], 100 + 16);
        EXPECT_EQ(raw[8 * 3 + 1], 50 + 10);
    }
    auto turned = std::make_shared<StillSystem>(texture, 10.0);
    turned->rotation = M_PI / 2;
    turned->start();
    turned->advanceTime(0.1);
    const auto& raw = turned->vertexData().rawData();
    // A quarter turn: the top-left corner goes to (+10, -16).
    EXPECT_NEAR(raw[0], 10, 1e-9);
    EXPECT_NEAR(raw[1], -16, 1e-9);
}

TEST_F(Particles, BoundsAreThePointOfTheOrigin) {
    auto parent = std::make_shared<engine::display::Sprite>();
    auto ps = system(10);
    ps->setX(100);
    ps->setY(50);
    parent->addChild(ps);
    ps->start();
    ps->advanceTime(0.5);
    const auto bounds = ps->getBounds(parent.get());
    EXPECT_EQ(bounds, platform::geom::Rectangle(100, 50, 0, 0));
}

TEST_F(Particles, ProgramsAreSharedByTextureSettingsAndSmoothingWaitsForTheTexture) {
    auto ps = system(10);
    ASSERT_TRUE(gpu.engine->hasProgram("ext.ParticleSystem.bgra/b"));
    EXPECT_EQ(ps->program(), gpu.engine->getProgram("ext.ParticleSystem.bgra/b"));
    auto other = system(5);
    EXPECT_EQ(other->program(), ps->program());

    ps->setSmoothing("none");
    EXPECT_EQ(ps->program(), gpu.engine->getProgram("ext.ParticleSystem.bgra/b"));
    ps->setTexture(texture);
    EXPECT_EQ(ps->program(), gpu.engine->getProgram("ext.ParticleSystem.bgra/n"));
    try {
        ps->setTexture(nullptr);
        ADD_FAILURE();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "texture must not be null");
    }
    EXPECT_EQ(ps->texture(), texture);
    EXPECT_THROW(ParticleSystem(nullptr, 10), platform::errors::ArgumentError);
}

TEST_F(Particles, DrawsTheLiveParticlesInOneCallAndAgainAfterALostContext) {
    auto ps = system(10);
    static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(ps);
    ps->start();
    ps->advanceTime(0.35);
    ASSERT_EQ(ps->numParticles(), 4);
    gpu.log().clear();
    gpu.engine->render();
    EXPECT_EQ(gpu.log().countOf("drawTriangles"), 1u) << gpu.log().dump();
    EXPECT_TRUE(gpu.log().linesOf("drawTriangles").at(0).ends_with(", 0, 8)")) << gpu.log().dump();
    EXPECT_EQ(gpu.context().vertexConstant(4, 0), 1.0);  // premultiplied texture: (a, a, a, a)

    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    gpu.log().clear();
    gpu.engine->render();
    EXPECT_EQ(ps->numParticles(), 4);
    ASSERT_EQ(gpu.log().countOf("drawTriangles"), 1u) << gpu.log().dump();
    EXPECT_TRUE(gpu.log().linesOf("drawTriangles").at(0).ends_with(", 0, 8)"));
    ps->removeFromParent(true);
}

// A pool of capacity 0 used to be grown by doubling 0 and read past its end.
TEST_F(Particles, AnEmptyPoolGrowsByOne) {
    auto ps = system(10, 0);
    EXPECT_EQ(ps->capacity(), 0);
    ps->start();
    ps->advanceTime(0.25);
    EXPECT_EQ(ps->numParticles(), 3);
    EXPECT_GE(ps->capacity(), 3);
}

// A maximum of 0 used to ask for GPU buffers of no size.
TEST_F(Particles, AMaximumOfZeroMakesNoBuffersAndDrawsNothing) {
    const auto buffers = gpu.log().counters().vertexBuffersCreated;
    auto ps = system(10, 128, 0);
    EXPECT_EQ(gpu.log().counters().vertexBuffersCreated, buffers);
    static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(ps);
    ps->start();
    ps->advanceTime(1.0);
    EXPECT_EQ(ps->numParticles(), 0);
    gpu.log().clear();
    gpu.engine->render();
    EXPECT_EQ(gpu.log().countOf("drawTriangles"), 0u);
}

// A negative rate used to give a negative interval and an accumulator loop that never ended.
TEST_F(Particles, ANegativeRateEmitsNothingAndReturns) {
    auto ps = system(-10);
    ps->start(1.0);
    ps->advanceTime(0.25);
    EXPECT_EQ(ps->numParticles(), 0);
    EXPECT_EQ(ps->frameTime(), 0.0);
    EXPECT_FALSE(ps->isEmitting());
}

// Negative counts, or a maximum lowered below the live count, used to move the live count out of
// the pool.
TEST_F(Particles, PopulateKeepsTheLiveCountInsideThePool) {
    auto ps = system(10, 8);
    ps->populate(-5);
    EXPECT_EQ(ps->numParticles(), 0);
    ps->populate(6);
    EXPECT_EQ(ps->numParticles(), 6);
    ps->setMaxCapacity(2);
    ps->populate(5);
    EXPECT_EQ(ps->numParticles(), 6);
    EXPECT_EQ(ps->capacity(), 8);
    ps->setMaxCapacity(16383);
    ps->populate(std::numeric_limits<int>::max());
    EXPECT_EQ(ps->numParticles(), 16383);
    EXPECT_EQ(ps->capacity(), 16383);
}

namespace {

// Counts the births tried; with stillborn set every birth has a lifetime of 0.
class CountingSystem : public ParticleSystem {
public:
    using ParticleSystem::ParticleSystem;
    int births = 0;
    bool stillborn = false;

protected:
    void initParticle(Particle& particle) override {
        ++births;
        ParticleSystem::initParticle(particle);
        if (stillborn) particle.totalTime = 0;
    }
};

}  // namespace

// A full pool, or births that never live, used to step the accumulator once per interval: at a
// rate of 2e11 per second that was billions of steps a frame. Now the births of a frame are bounded
// and the accumulator ends where stepping would have left it.
TEST_F(Particles, EmissionAtAnEnormousRateTriesABoundedNumberOfBirths) {
    const double rate = 2147483647 / 0.01;
    const double interval = 1 / rate;
    auto ps = std::make_shared<CountingSystem>(texture, rate, 16383, 16383);
    ps->start();
    ps->advanceTime(1.0 / 60);
    EXPECT_EQ(ps->numParticles(), 16383);
    EXPECT_EQ(ps->births, 16383);
    EXPECT_LE(ps->frameTime(), 0.0);
    EXPECT_GT(ps->frameTime(), -interval);
    ps->advanceTime(1.0 / 60);  // still full: nothing is tried
    EXPECT_EQ(ps->births, 16383);
    EXPECT_GT(ps->frameTime(), -interval);

    auto dead = std::make_shared<CountingSystem>(texture, rate, 16, 16383);
    dead->stillborn = true;
    dead->start();
    dead->advanceTime(1.0 / 60);
    EXPECT_EQ(dead->numParticles(), 0);
    EXPECT_EQ(dead->births, ParticleSystem::MAX_BIRTHS_PER_ADVANCE);
    EXPECT_LE(dead->frameTime(), 0.0);
    EXPECT_GT(dead->frameTime(), -interval);

    // An endless rate fills what it can and carries nothing over.
    auto endless = std::make_shared<CountingSystem>(texture, INFINITY, 4, 4);
    endless->start();
    endless->advanceTime(1.0 / 60);
    EXPECT_EQ(endless->numParticles(), 4);
    EXPECT_EQ(endless->frameTime(), 0.0);
}

// Drawing from a disposed texture used to raise a GPU error in every frame.
TEST_F(Particles, ASystemWhoseTextureWasDisposedDrawsNothingAndWarnsOnce) {
    auto own = engine::textures::Texture::empty(16, 16, true, false, false, 1.0);
    auto ps = std::make_shared<ParticleSystem>(own, 10);
    static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(ps);
    ps->start();
    ps->advanceTime(0.35);
    own->dispose();
    zavtest::TraceCapture trace;
    gpu.log().clear();
    for (int frame = 0; frame < 3; ++frame) {
        ps->advanceTime(0.1);
        EXPECT_NO_THROW(gpu.engine->render());
    }
    EXPECT_EQ(gpu.log().countOf("drawTriangles"), 0u) << gpu.log().dump();
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "[Engine] A disposed texture cannot be drawn; its particles are skipped.");
    ps->removeFromParent(true);
}
