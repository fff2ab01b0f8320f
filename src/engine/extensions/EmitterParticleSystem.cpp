/*
 * Reads an emitter configuration into settings, then gives particles their random start state and
 * moves them along. The constructor must parse before it initialises the base, since capacity,
 * emission rate and blend factors come from the settings. initParticle turns each start and end
 * pair into a rate by dividing by the drawn lifespan, so advanceParticle only has to add rate
 * times time. Both work on the EmitterParticle objects that createParticle makes.
 */
#include "engine/extensions/EmitterParticleSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/extensions/EmitterParticle.h"
#include "engine/textures/Texture.h"
#include "engine/utils/LenientNumber.h"
#include "platform/Xml.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Random.h"

namespace engine::extensions {

namespace {

constexpr double PI = 3.141592653589793;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double toRadians(double degrees) { return degrees / 180 * PI; }

// A ± B: a value in [A - B, A + B) from a new random number.
double vary(double base, double variance) { return base + variance * (platform::utils::randomNumber() * 2.0 - 1.0); }

// A missing element or attribute gives NaN rather than 0, which is how parseConfig can tell that
// it has to try another spelling.
double floatOf(const platform::XmlNode& config, const char* element, const char* attribute = "value") {
    const platform::XmlNode node = config.child(element);
    if (!node || !node.hasAttribute(attribute)) return NaN;
    return EmitterParticleSystem::readFloat(node.attribute(attribute));
}

// Missing settings read as 0, so an absent emitterType selects gravity and an absent blend
// function becomes "zero".
int intOf(const platform::XmlNode& config, const char* element) {
    const platform::XmlNode node = config.child(element);
    if (!node || !node.hasAttribute("value")) return 0;
    return EmitterParticleSystem::readInt(node.attribute("value"));
}

std::shared_ptr<ColorArgb> colorOf(const platform::XmlNode& config, const char* element) {
    return std::make_shared<ColorArgb>(floatOf(config, element, "red"), floatOf(config, element, "green"),
                                       floatOf(config, element, "blue"), floatOf(config, element, "alpha"));
}

// The configuration is read before the base is made: blend factors, rate and capacity come from it.
struct Parsed {
    int maxParticles;
    double lifespan;
    std::string source;
    std::string destination;
};

}  // namespace

int EmitterParticleSystem::readInt(const std::string& text) { return utils::readLeadingInteger(text); }

double EmitterParticleSystem::readFloat(const std::string& text) { return utils::readLeadingNumber(text); }

// The codes are the OpenGL blend constants, so 770 (0x302) gives "sourceAlpha". The exception
// shows the code in decimal.
std::string EmitterParticleSystem::blendFactorName(int code) {
    switch (code) {
        case 0: return "zero";
        case 1: return "one";
        case 0x300: return "sourceColor";
        case 0x301: return "oneMinusSourceColor";
        case 0x302: return "sourceAlpha";
        case 0x303: return "oneMinusSourceAlpha";
        case 0x304: return "destinationAlpha";
        case 0x305: return "oneMinusDestinationAlpha";
        case 0x306: return "destinationColor";
        case 0x307: return "oneMinusDestinationColor";
        default: throw platform::errors::ArgumentError("unsupported blending function: " + std::to_string(code));
    }
}

// The Deferred base constructor leaves the setup to initialize, called here once the settings
// exist. Virtual calls made during this body resolve to this class, not to a subclass, so
// parseConfig is the one below. With 100 particles and a lifespan of 2 the emission rate is 50,
// which keeps the pool about fully used.
EmitterParticleSystem::EmitterParticleSystem(const platform::XmlNode& config,
                                             std::shared_ptr<textures::Texture> texture)
    : ParticleSystem(Deferred{}, std::move(texture)) {
    parseConfig(config);
    initialize(mMaxNumParticles / mLifespan, mMaxNumParticles, mMaxNumParticles, mBlendFactorSource,
               mBlendFactorDestination);
}

void EmitterParticleSystem::parseConfig(const platform::XmlNode& config) {
    mEmitterXVariance = floatOf(config, "sourcePositionVariance", "x");
    mEmitterYVariance = floatOf(config, "sourcePositionVariance", "y");
    mGravityX = floatOf(config, "gravity", "x");
    mGravityY = floatOf(config, "gravity", "y");
    mEmitterType = intOf(config, "emitterType");
    mMaxNumParticles = intOf(config, "maxParticles");
    // The floor of 0.01 keeps the division for the emission rate finite. NaN is passed through
    // explicitly because std::max(0.01, NaN) returns 0.01, which would hide the missing element
    // from the second attempt further down.
    mLifespan = std::isnan(floatOf(config, "particleLifeSpan")) ? NaN : std::max(0.01, floatOf(config, "particleLifeSpan"));
    mLifespanVariance = floatOf(config, "particleLifespanVariance");
    mStartSize = floatOf(config, "startParticleSize");
    mStartSizeVariance = floatOf(config, "startParticleSizeVariance");
    mEndSize = floatOf(config, "finishParticleSize");
    mEndSizeVariance = floatOf(config, "FinishParticleSizeVariance");
    // Angles are in degrees in the configuration and in radians from here on.
    mEmitAngle = toRadians(floatOf(config, "angle"));
    mEmitAngleVariance = toRadians(floatOf(config, "angleVariance"));
    mStartRotation = toRadians(floatOf(config, "rotationStart"));
    mStartRotationVariance = toRadians(floatOf(config, "rotationStartVariance"));
    mEndRotation = toRadians(floatOf(config, "rotationEnd"));
    mEndRotationVariance = toRadians(floatOf(config, "rotationEndVariance"));
    mSpeed = floatOf(config, "speed");
    mSpeedVariance = floatOf(config, "speedVariance");
    mRadialAcceleration = floatOf(config, "radialAcceleration");
    mRadialAccelerationVariance = floatOf(config, "radialAccelVariance");
    mTangentialAcceleration = floatOf(config, "tangentialAcceleration");
    mTangentialAccelerationVariance = floatOf(config, "tangentialAccelVariance");
    mMaxRadius = floatOf(config, "maxRadius");
    mMaxRadiusVariance = floatOf(config, "maxRadiusVariance");
    mMinRadius = floatOf(config, "minRadius");
    mMinRadiusVariance = floatOf(config, "minRadiusVariance");
    mRotatePerSecond = toRadians(floatOf(config, "rotatePerSecond"));
    mRotatePerSecondVariance = toRadians(floatOf(config, "rotatePerSecondVariance"));
    mStartColor = colorOf(config, "startColor");
    mStartColorVariance = colorOf(config, "startColorVariance");
    mEndColor = colorOf(config, "finishColor");
    mEndColorVariance = colorOf(config, "finishColorVariance");
    mBlendFactorSource = blendFactorName(intOf(config, "blendFuncSource"));
    mBlendFactorDestination = blendFactorName(intOf(config, "blendFuncDestination"));

    // Three settings occur under two spellings that differ only in case. The second is read only
    // when the first gave NaN, so the first wins if both are present; if neither is, the setting
    // stays NaN.
    if (std::isnan(mEndSizeVariance)) mEndSizeVariance = floatOf(config, "finishParticleSizeVariance");
    if (std::isnan(mLifespan)) {
        const double value = floatOf(config, "particleLifespan");
        mLifespan = std::isnan(value) ? NaN : std::max(0.01, value);
    }
    if (std::isnan(mLifespanVariance)) mLifespanVariance = floatOf(config, "particleLifeSpanVariance");
}

// initParticle and advanceParticle cast to EmitterParticle without a check, so an override has to
// return that type or one derived from it.
std::unique_ptr<Particle> EmitterParticleSystem::createParticle() { return std::make_unique<EmitterParticle>(); }

void EmitterParticleSystem::initParticle(Particle& aParticle) {
    auto& particle = static_cast<EmitterParticle&>(aParticle);
    // A variance larger than the base can make this negative: 1 with variance 2 draws from -1 up
    // to 3.
    const double lifespan = vary(mLifespan, mLifespanVariance);
    particle.currentTime = 0.0;
    particle.totalTime = lifespan > 0.0 ? lifespan : 0.0;
    // Stops before the divisions by lifespan below. The negated test also catches NaN, so a
    // missing lifespan gives a particle with totalTime 0.
    if (!(lifespan > 0.0)) return;

    particle.x = vary(mEmitterX, mEmitterXVariance);
    particle.y = vary(mEmitterY, mEmitterYVariance);
    // The origin is the emitter's position without the variance. Each particle keeps its own copy,
    // so moving the emitter later does not change the point that radial and tangential
    // acceleration refer to.
    particle.startX = mEmitterX;
    particle.startY = mEmitterY;

    const double angle = vary(mEmitAngle, mEmitAngleVariance);
    const double speed = vary(mSpeed, mSpeedVariance);
    particle.velocityX = speed * std::cos(angle);
    particle.velocityY = speed * std::sin(angle);

    // The state for the radial type is set whatever the emitter type is, just as the velocity
    // above is, so the type can change while particles are alive. The angle is drawn a second
    // time, independently of the flight direction.
    particle.emitRadius = vary(mMaxRadius, mMaxRadiusVariance);
    // The radius runs from the maximum to the minimum over the lifespan: 100 to 20 in 2 seconds is
    // -40 per second.
    particle.emitRadiusDelta = (vary(mMinRadius, mMinRadiusVariance) - particle.emitRadius) / lifespan;
    particle.emitRotation = vary(mEmitAngle, mEmitAngleVariance);
    particle.emitRotationDelta = vary(mRotatePerSecond, mRotatePerSecondVariance);
    particle.radialAcceleration = vary(mRadialAcceleration, mRadialAccelerationVariance);
    particle.tangentialAcceleration = vary(mTangentialAcceleration, mTangentialAccelerationVariance);

    double startSize = vary(mStartSize, mStartSizeVariance);
    double endSize = vary(mEndSize, mEndSizeVariance);
    // Sizes are kept at 0.1 or more, so a wide variance cannot produce a zero or negative scale,
    // which would mirror the particle.
    if (startSize < 0.1) startSize = 0.1;
    if (endSize < 0.1) endSize = 0.1;
    const double textureWidth = texture()->width();
    // Sizes are widths, while the particle stores a scale relative to the texture. With a texture
    // 64 wide, start size 32, end size 16 and lifespan 2, the scale starts at 0.5 and changes by
    // -0.125 per second, reaching 0.25.
    particle.scale = startSize / textureWidth;
    particle.scaleDelta = ((endSize - startSize) / lifespan) / textureWidth;

    ColorArgb& color = particle.colorArgb;
    // Copies the values, because the start colour object is shared and must not change when this
    // particle's colour does.
    color.copyFrom(*mStartColor);
    // A variance of exactly 0 draws no random number, so the number of draws per particle depends
    // on the colour variances. That matters where a repeatable random sequence is expected.
    if (mStartColorVariance->red != 0) color.red = vary(color.red, mStartColorVariance->red);
    if (mStartColorVariance->green != 0) color.green = vary(color.green, mStartColorVariance->green);
    if (mStartColorVariance->blue != 0) color.blue = vary(color.blue, mStartColorVariance->blue);
    if (mStartColorVariance->alpha != 0) color.alpha = vary(color.alpha, mStartColorVariance->alpha);

    double endRed = mEndColor->red, endGreen = mEndColor->green, endBlue = mEndColor->blue,
           endAlpha = mEndColor->alpha;
    if (mEndColorVariance->red != 0) endRed = vary(endRed, mEndColorVariance->red);
    if (mEndColorVariance->green != 0) endGreen = vary(endGreen, mEndColorVariance->green);
    if (mEndColorVariance->blue != 0) endBlue = vary(endBlue, mEndColorVariance->blue);
    if (mEndColorVariance->alpha != 0) endAlpha = vary(endAlpha, mEndColorVariance->alpha);
    ColorArgb& delta = particle.colorArgbDelta;
    // Red going from 1 to 0 over 2 seconds gives -0.5 per second. The drawn ends are not clamped,
    // so a channel may pass outside 0 to 1 on its way.
    delta.red = (endRed - color.red) / lifespan;
    delta.green = (endGreen - color.green) / lifespan;
    delta.blue = (endBlue - color.blue) / lifespan;
    delta.alpha = (endAlpha - color.alpha) / lifespan;

    const double startRotation = vary(mStartRotation, mStartRotationVariance);
    const double endRotation = vary(mEndRotation, mEndRotationVariance);
    particle.rotation = startRotation;
    // The difference is taken as it stands, not by the shortest way round: 0 to 4π makes two full
    // turns.
    particle.rotationDelta = (endRotation - startRotation) / lifespan;
}

void EmitterParticleSystem::advanceParticle(Particle& aParticle, double passedTime) {
    auto& particle = static_cast<EmitterParticle&>(aParticle);
    const double restTime = particle.totalTime - particle.currentTime;
    // The last step is cut to the time left, so the particle stops at its end values instead of
    // overshooting. At 0.9 of 1.0, a step of 0.25 becomes 0.1.
    passedTime = restTime > passedTime ? passedTime : restTime;
    particle.currentTime += passedTime;

    if (mEmitterType == EMITTER_TYPE_RADIAL) {
        particle.emitRotation += particle.emitRotationDelta * passedTime;
        particle.emitRadius += particle.emitRadiusDelta * passedTime;
        // Uses the emitter's current position, so radial particles follow a moving emitter.
        // Because the offset is subtracted, rotation 0 with radius 50 lies at mEmitterX - 50.
        particle.x = mEmitterX - std::cos(particle.emitRotation) * particle.emitRadius;
        particle.y = mEmitterY - std::sin(particle.emitRotation) * particle.emitRadius;
    } else {
        const double distanceX = particle.x - particle.startX;
        const double distanceY = particle.y - particle.startY;
        double distanceScalar = std::sqrt(distanceX * distanceX + distanceY * distanceY);
        // A particle still at its origin has distance 0; the floor avoids dividing by zero and
        // makes the radial direction (0, 0), leaving only gravity to act.
        if (distanceScalar < 0.01) distanceScalar = 0.01;
        const double radialX = distanceX / distanceScalar;
        const double radialY = distanceY / distanceScalar;
        // Radial acceleration acts along the direction from the origin, tangential along that
        // direction turned by 90 degrees, (-radialY, radialX). For a particle at direction (1, 0),
        // a tangential value of 10 adds 10 per second to velocityY only.
        particle.velocityX += passedTime * (mGravityX + radialX * particle.radialAcceleration -
                                            particle.tangentialAcceleration * radialY);
        particle.velocityY += passedTime * (mGravityY + radialY * particle.radialAcceleration +
                                            radialX * particle.tangentialAcceleration);
        // The position uses the velocity just updated, so the order matters, and the exact path
        // depends on the step length.
        particle.x += particle.velocityX * passedTime;
        particle.y += particle.velocityY * passedTime;
    }

    particle.scale += particle.scaleDelta * passedTime;
    particle.rotation += particle.rotationDelta * passedTime;

    // The colour accumulates in floating point; adding to the packed 8-bit value instead would
    // lose small changes per frame.
    particle.colorArgb.red += particle.colorArgbDelta.red * passedTime;
    particle.colorArgb.green += particle.colorArgbDelta.green * passedTime;
    particle.colorArgb.blue += particle.colorArgbDelta.blue * passedTime;
    particle.colorArgb.alpha += particle.colorArgbDelta.alpha * passedTime;

    // Packing clamps red, green and blue, but alpha is handed over unclamped.
    particle.color = particle.colorArgb.toRgb();
    particle.alpha = particle.colorArgb.alpha;
}

// The lifespan variance does not enter the rate. Whatever changes the capacity or the lifespan has
// to call this again.
void EmitterParticleSystem::updateEmissionRate() { setEmissionRate(mMaxNumParticles / mLifespan); }

void EmitterParticleSystem::setMaxNumParticles(int value) {
    setMaxCapacity(value);
    // Reads the capacity back from the base, so the rate is computed from the value the base holds
    // rather than from the one requested.
    mMaxNumParticles = maxCapacity();
    updateEmissionRate();
}

void EmitterParticleSystem::setLifespan(double value) {
    mLifespan = std::isnan(value) ? NaN : std::max(0.01, value);
    updateEmissionRate();
}

}  // namespace engine::extensions
