// The configured emitter: the configuration readers and their alternative spellings, blend codes,
// birth and ageing of particles, and the colour type.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/EmitterParticle.h"
#include "engine/extensions/EmitterParticleSystem.h"
#include "engine/support/RecordingEngine.h"
#include "platform/Xml.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Random.h"

using engine::extensions::ColorArgb;
using engine::extensions::EmitterParticle;
using engine::extensions::EmitterParticleSystem;

namespace {

// Shared fixture: a recording graphics engine, a 32 x 32 texture and a seeded random source, so
// that each run draws the same numbers.
struct Emitter : ::testing::Test {
    // Declared first, because the two members below are created from it; members are destroyed in
    // reverse, so it also goes last.
    zavtest::RecordingEngine gpu;
    std::shared_ptr<platform::gpu::TextureBase> base = gpu.newBase();
    std::shared_ptr<engine::textures::SolidColorTexture> texture = gpu.texture(base, 32, 32);

    Emitter() {
        // Held by a shared pointer because the lambda outlives the constructor, and copies of the
        // lambda must advance one common generator.
        auto generator = std::make_shared<std::mt19937_64>(7);
        // The shift keeps the top 53 bits, which a double holds exactly; scaling by 2 to the power
        // -53 gives values from 0 up to, but not including, 1.
        platform::utils::setRandomSourceForTests([generator] { return double((*generator)() >> 11) * 0x1.0p-53; });
    }
    // Removes the seeded source, so that it does not stay installed for later tests.
    ~Emitter() override { platform::utils::setRandomSourceForTests({}); }

    // The given settings, then zeros (white colours) for every other setting but the lifespan, the
    // particle count and the blend codes; the first element of a name counts.
    std::shared_ptr<EmitterParticleSystem> make(const std::string& settings) {
        std::string defaults = R"(<sourcePositionVariance x="0" y="0"/><gravity x="0" y="0"/>
            <startColor red="1" green="1" blue="1" alpha="1"/><finishColor red="1" green="1" blue="1" alpha="1"/>
            <startColorVariance red="0" green="0" blue="0" alpha="0"/>
            <finishColorVariance red="0" green="0" blue="0" alpha="0"/>)";
        // Zero variances take the randomness out of a setting, which lets the tests expect exact
        // values.
        for (const char* name :
             {"emitterType", "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance",
              "finishParticleSize", "finishParticleSizeVariance", "angle", "angleVariance", "rotationStart",
              "rotationStartVariance", "rotationEnd", "rotationEndVariance", "speed", "speedVariance",
              "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
              "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond",
              "rotatePerSecondVariance"})
            defaults += std::string("<") + name + " value=\"0\"/>";
        // The settings must come before the defaults: since the first element of a name counts, a
        // test's own value wins over the zero that follows it.
        return std::make_shared<EmitterParticleSystem>(
            platform::XmlNode::parse("<config>" + settings + defaults + "</config>"), texture);
    }
};

}  // namespace

struct LifespanCase {
    // Becomes the suffix of the test's name, so it has to be unique within the list and free of
    // spaces and punctuation.
    const char* name;
    const char* settings;
    // Not-a-number here selects the branch that expects both the lifespan and the rate to be
    // not-a-number; the rate field is then not compared.
    double lifespan;
    int capacity;
    double rate;
};

class EmitterLifespan : public Emitter, public ::testing::WithParamInterface<LifespanCase> {};

TEST_P(EmitterLifespan, GivesTheEmissionRate) {
    const auto& c = GetParam();
    auto emitter = make(c.settings);
    // Not-a-number never equals itself, so an equality check could not confirm it.
    if (std::isnan(c.lifespan)) {
        EXPECT_TRUE(std::isnan(emitter->lifespan()));
        EXPECT_TRUE(std::isnan(emitter->emissionRate()));
    } else {
        EXPECT_DOUBLE_EQ(emitter->lifespan(), c.lifespan);
        EXPECT_DOUBLE_EQ(emitter->emissionRate(), c.rate);
    }
    EXPECT_EQ(emitter->capacity(), c.capacity);
}

// The rate is the configured count divided by the lifespan, taken before the count is limited:
// 20000 over 1 s gives 20000 although the pool stops at 16383, and -4 gives -4 with an empty pool.
// A lifespan of 0 is raised to 0.01, so 100 particles give 10000 per second. Both spellings of the
// lifespan element are accepted.
INSTANTIATE_TEST_SUITE_P(
    EmitterParticleSystem, EmitterLifespan,
    ::testing::Values(
        LifespanCase{"Two", R"(<particleLifeSpan value="2"/><maxParticles value="100"/>)", 2, 100, 50},
        LifespanCase{"Zero", R"(<particleLifeSpan value="0"/><maxParticles value="100"/>)", 0.01, 100, 10000},
        LifespanCase{"OtherSpelling", R"(<particleLifespan value="3"/><maxParticles value="30"/>)", 3, 30, 10},
        LifespanCase{"Missing", R"(<maxParticles value="10"/>)", NAN, 10, NAN},
        LifespanCase{"TooMany", R"(<particleLifeSpan value="1"/><maxParticles value="20000"/>)", 1, 16383, 20000},
        LifespanCase{"NoParticles", R"(<particleLifeSpan value="1"/><maxParticles value="0"/>)", 1, 0, 0},
        LifespanCase{"NegativeParticles", R"(<particleLifeSpan value="1"/><maxParticles value="-4"/>)", 1, 0, -4}),
    [](const auto& info) { return std::string(info.param.name); });

// The absent lifespan reads as not-a-number and makes the emission rate not-a-number as well, so
// advancing gives birth to nothing.
TEST_F(Emitter, AMissingLifespanEmitsNothing) {
    auto emitter = make(R"(<maxParticles value="10"/><startParticleSize value="8"/>)");
    emitter->start();
    emitter->advanceTime(0.5);
    EXPECT_EQ(emitter->numParticles(), 0);
}

TEST_F(Emitter, NoParticlesMeansNoBuffersAndNoError) {
    // Taken before the emitter exists, so that buffers created by its construction would be
    // counted too, while any made by the fixture are left out.
    const auto buffers = gpu.log().counters().vertexBuffersCreated;
    auto emitter = make(R"(<particleLifeSpan value="1"/><maxParticles value="0"/>)");
    emitter->start();
    emitter->advanceTime(1.0);
    EXPECT_EQ(emitter->numParticles(), 0);
    EXPECT_EQ(gpu.log().counters().vertexBuffersCreated, buffers);
}

TEST_F(Emitter, ReadersAndConversions) {
    // Numbers are read from the longest valid start of the text: " 2.9" skips the space and is cut
    // to 2, and "4e1x" gives 40. Text without a number, such as "abc", gives not-a-number for a
    // decimal setting. Angles are configured in degrees and kept in radians, so 90 becomes half of
    // pi.
    auto emitter = make(R"(<angle value="90"/><maxParticles value=" 2.9"/><particleLifeSpan value="1"/>
                           <finishParticleSizeVariance value="4e1x"/><speed value="abc"/>
                           <gravity x="-3.5" y="12"/><emitterType value="1"/>)");
    EXPECT_DOUBLE_EQ(emitter->emitAngle(), 1.5707963267948966);
    EXPECT_EQ(emitter->maxNumParticles(), 2);
    EXPECT_EQ(emitter->endSizeVariance(), 40);
    EXPECT_TRUE(std::isnan(emitter->speed()));
    EXPECT_EQ(emitter->gravityX(), -3.5);
    EXPECT_EQ(emitter->gravityY(), 12);
    EXPECT_EQ(emitter->emitterType(), 1);
    // The setter stores its argument unchanged; only the configuration reader converts from
    // degrees.
    emitter->setEmitAngle(90);
    EXPECT_EQ(emitter->emitAngle(), 90);
    // The limit is cut to 16383, but the pool keeps its size of 2: raising the limit does not
    // allocate.
    emitter->setMaxNumParticles(20000);
    EXPECT_EQ(emitter->maxNumParticles(), 16383);
    EXPECT_EQ(emitter->maxCapacity(), 16383);
    EXPECT_EQ(emitter->capacity(), 2);
    // Unreadable text gives 0 as an integer but not-a-number as a decimal, so the two readers are
    // not interchangeable.
    EXPECT_EQ(EmitterParticleSystem::readInt("-12abc"), -12);
    EXPECT_EQ(EmitterParticleSystem::readInt("x1"), 0);
    EXPECT_EQ(EmitterParticleSystem::readFloat("  -.5e-1z"), -0.05);
    EXPECT_TRUE(std::isnan(EmitterParticleSystem::readFloat("")));
}

TEST_F(Emitter, BlendCodes) {
    // An absent code counts as 0, which maps to the factor "zero" and is not an error.
    auto missing = make(R"(<particleLifeSpan value="1"/><maxParticles value="1"/>)");
    EXPECT_EQ(missing->blendFactorSource(), "zero");
    EXPECT_EQ(missing->blendFactorDestination(), "zero");
    auto given = make(R"(<blendFuncSource value="770"/><blendFuncDestination value="771"/>
                         <particleLifeSpan value="1"/><maxParticles value="1"/>)");
    EXPECT_EQ(given->blendFactorSource(), "sourceAlpha");
    EXPECT_EQ(given->blendFactorDestination(), "oneMinusSourceAlpha");
    // Caught by hand because the message is checked as well as the type; the failure line is
    // reached only if construction succeeds.
    try {
        make(R"(<blendFuncDestination value="12"/>)");
        ADD_FAILURE();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "unsupported blending function: 12");
    }
}

TEST_F(Emitter, SmallSizesAreRaisedAndAgeingStopsAtTheLifetime) {
    auto emitter = make(R"(<particleLifeSpan value="1"/><maxParticles value="4"/>
        <startParticleSize value="0.05"/><finishParticleSize value="64"/>
        <rotationStart value="0"/><rotationEnd value="180"/>
        <startColor red="1" green="0" blue="0" alpha="1"/><finishColor red="0" green="0" blue="1" alpha="0"/>)");
    EmitterParticle particle;
    emitter->initParticle(particle);
    // The start size 0.05 is raised to 0.1, and scale is size divided by the texture width of 32.
    // The finish size 64 therefore ends at scale 2.
    EXPECT_DOUBLE_EQ(particle.scale, 0.1 / 32);
    // Ages the particle by hand to 0.7 s of its 1 s life. The deltas are per second, so each is
    // multiplied by 0.7.
    particle.currentTime = 0.7;
    particle.scale += particle.scaleDelta * 0.7;
    particle.rotation += particle.rotationDelta * 0.7;
    particle.colorArgb.red += particle.colorArgbDelta.red * 0.7;
    particle.colorArgb.blue += particle.colorArgbDelta.blue * 0.7;
    particle.colorArgb.alpha += particle.colorArgbDelta.alpha * 0.7;
    // If the full second were applied, the values would overshoot to 1.7 lifetimes instead of
    // landing on the finish values.
    emitter->advanceParticle(particle, 1.0);  // only 0.3 left
    EXPECT_DOUBLE_EQ(particle.currentTime, 1.0);
    EXPECT_NEAR(particle.scale, 2.0, 1e-12);
    EXPECT_NEAR(particle.rotation, M_PI, 1e-12);
    EXPECT_NEAR(particle.colorArgb.red, 0.0, 1e-12);
    EXPECT_NEAR(particle.colorArgb.blue, 1.0, 1e-12);
    // Red and green must be exactly zero, while blue may be 254: packing cuts fractions off, so a
    // blue slightly below 1 loses one step.
    EXPECT_LE(particle.color & 0xFFFF00u, 0x000000u);
    EXPECT_GE(particle.color & 0xFFu, 254u);
    EXPECT_NEAR(particle.alpha, 0.0, 1e-12);
}

TEST_F(Emitter, AGravityParticleAtItsStartPointFeelsNoRadialPull) {
    // At the start point the distance is zero and the radial direction is undefined. The
    // accelerations of 100 would spoil the velocity if that direction became not-a-number; zero
    // speed and gravity leave no other cause for movement.
    auto emitter = make(R"(<particleLifeSpan value="1"/><maxParticles value="4"/><speed value="0"/>
        <radialAcceleration value="100"/><tangentialAcceleration value="100"/><gravity x="0" y="0"/>
        <startParticleSize value="8"/><finishParticleSize value="8"/>)");
    EmitterParticle particle;
    emitter->initParticle(particle);
    ASSERT_EQ(particle.x, particle.startX);
    emitter->advanceParticle(particle, 0.1);
    EXPECT_EQ(particle.velocityX, 0);
    EXPECT_EQ(particle.velocityY, 0);
    EXPECT_EQ(particle.x, particle.startX);
}

TEST_F(Emitter, ANonPositiveLifetimeDrawIsNeverAlive) {
    // A variance of 3 around a lifespan of 1 lets draws fall to zero or below. No such particle
    // may appear among the live ones.
    auto emitter = make(R"(<particleLifeSpan value="1"/><particleLifespanVariance value="3"/>
        <maxParticles value="50"/><startParticleSize value="8"/><finishParticleSize value="8"/>)");
    emitter->start();
    for (int frame = 0; frame < 10; ++frame) emitter->advanceTime(0.1);
    for (int i = 0; i < emitter->numParticles(); ++i) EXPECT_GT(emitter->particleAt(i).totalTime, 0);
    // Without this, the loop above would also pass on an empty pool.
    EXPECT_GT(emitter->numParticles(), 0);
}

TEST(ColorArgb, PacksClampsAndUnpacks) {
    // Channels are clamped to 0 to 1 and the fraction is cut: 0.5 x 255 = 127.5 becomes 0x7F. In
    // the next line a red of not-a-number packs as 0, and the alpha of 2 as 0xFF.
    EXPECT_EQ(ColorArgb(1.5, -0.2, 0.5).toRgb(), 0xFF007Fu);
    EXPECT_EQ(ColorArgb(NAN, 1, 0, 2).toArgb(), 0xFF00FF00u);
    const ColorArgb rgb = ColorArgb::fromRgb(0x336699);
    EXPECT_NEAR(rgb.red, 0.2, 1e-12);
    EXPECT_NEAR(rgb.green, 0.4, 1e-12);
    EXPECT_NEAR(rgb.blue, 0.6, 1e-12);
    // A colour without alpha bits unpacks as fully transparent, not opaque.
    EXPECT_EQ(rgb.alpha, 0);
    const ColorArgb argb = ColorArgb::fromArgb(0x80FF0000);
    EXPECT_NEAR(argb.alpha, 128 / 255.0, 1e-12);
    EXPECT_EQ(argb.red, 1);
    EXPECT_EQ(argb.green, 0);
    EXPECT_EQ(argb.blue, 0);
}

// Crafted configurations end in the configuration's error or in a pool and a frame of bounded size.
struct CraftedCase {
    const char* name;
    const char* settings;
    const char* error;  // the construction's error message, or null
    // Expected right after construction, and also the upper bound after the frames. Cases with an
    // error do not use it.
    int capacity;
    int particles;      // after two frames of 1/60 s
};

class EmitterCrafted : public Emitter, public ::testing::WithParamInterface<CraftedCase> {};

TEST_P(EmitterCrafted, EndsInTheErrorOrABoundedResult) {
    const auto& c = GetParam();
    // Error cases end here, since construction throws and leaves no emitter to advance.
    if (c.error) {
        try {
            make(c.settings);
            ADD_FAILURE() << "no error";
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), c.error);
        }
        return;
    }
    auto emitter = make(c.settings);
    EXPECT_EQ(emitter->capacity(), c.capacity);
    emitter->start();
    emitter->advanceTime(1.0 / 60);
    emitter->advanceTime(1.0 / 60);
    EXPECT_EQ(emitter->numParticles(), c.particles);
    // Advancing must not enlarge the pool beyond its first size.
    EXPECT_LE(emitter->capacity(), c.capacity);
}

// Integers stop at the first character that does not fit: "0x7FFFFFFF" and "0x302" read as 0,
// "7.7e2" as 7. Values out of range stick to the nearest int, so the huge count still fills the
// pool of 16383 and -99999999999 is reported as -2147483648. An infinite lifespan gives a rate of
// 10 / infinity = 0, hence no births. Four particles per second are 0.25 s apart, so two frames of
// 1/60 s see just one.
INSTANTIATE_TEST_SUITE_P(
    EmitterParticleSystem, EmitterCrafted,
    ::testing::Values(
        // A rate of 2e11 per second with lifetimes shorter than a frame: the pool fills each frame.
        CraftedCase{"HugeCountZeroLifespan", R"(<maxParticles value="2147483647"/><particleLifeSpan value="0"/>)",
                    nullptr, 16383, 16383},
        // The same with every lifetime drawn as not-a-number: nothing is ever born.
        CraftedCase{"HugeCountNoLifetime",
                    R"(<maxParticles value="2147483647"/><particleLifeSpan value="0"/>
                       <particleLifespanVariance value="nan"/>)",
                    nullptr, 16383, 0},
        CraftedCase{"HexadecimalCount", R"(<maxParticles value="0x7FFFFFFF"/><particleLifeSpan value="1"/>)", nullptr,
                    0, 0},
        CraftedCase{"NegativeCount", R"(<maxParticles value="-2147483648"/><particleLifeSpan value="1"/>)", nullptr, 0,
                    0},
        CraftedCase{"CountBeyondInt", R"(<maxParticles value="99999999999999999999"/><particleLifeSpan value="1"/>)",
                    nullptr, 16383, 16383},
        CraftedCase{"InfiniteLifespan", R"(<maxParticles value="10"/><particleLifeSpan value="1e999"/>)", nullptr, 10, 0},
        CraftedCase{"WordLifespan", R"(<maxParticles value="10"/><particleLifeSpan value="Infinity"/>)", nullptr, 10, 0},
        CraftedCase{"HexadecimalBlendIsZero", R"(<maxParticles value="4"/><particleLifeSpan value="1"/>
                       <blendFuncSource value="0x302"/>)",
                    nullptr, 4, 1},
        CraftedCase{"UnknownBlend", R"(<maxParticles value="4"/><blendFuncDestination value="7.7e2"/>)",
                    "unsupported blending function: 7", 0, 0},
        CraftedCase{"BlendBeyondInt", R"(<maxParticles value="4"/><blendFuncSource value="-99999999999"/>)",
                    "unsupported blending function: -2147483648", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });
