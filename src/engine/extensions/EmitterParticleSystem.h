/*
 * Each varied setting is a base value and a variance, and initParticle draws a value from that
 * range for every particle with a positive lifespan. Most setters therefore affect only particles
 * initialised afterwards. The emitter type and gravity are different: advanceParticle reads them
 * at each step, so a change reaches particles already in flight. Changing the particle maximum or
 * the lifespan also recomputes the emission rate.
 */
#pragma once
// A particle system configured from an emitter configuration (an XML document whose root's child
// elements hold the settings, read leniently: integers 0 and numbers NaN when missing). Two kinds:
// gravity (particles fly out and feel gravity, radial and tangential acceleration from their start
// point) and radial (particles circle the emitter on a changing radius). The whole pool is made at
// construction. Random values come from platform::utils::randomNumber().

#include <cstdint>
#include <memory>
#include <string>

#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/ParticleSystem.h"

namespace platform { class XmlNode; }

namespace engine::extensions {

class EmitterParticleSystem : public ParticleSystem {
public:
    // Also what a configuration without an emitterType gives. The motion code tests only for the
    // radial value, so any other number behaves as gravity.
    static constexpr int EMITTER_TYPE_GRAVITY = 0;
    static constexpr int EMITTER_TYPE_RADIAL = 1;

    // ArgumentError "unsupported blending function: <code>" for a blend code outside the table; the
    // base's errors (no texture, no context).
    EmitterParticleSystem(const platform::XmlNode& config, std::shared_ptr<textures::Texture> texture);

    // The blend factor name of a configuration's numeric code.
    static std::string blendFactorName(int code);
    // The lenient readers of the configuration's attribute texts (utils::readLeadingInteger and
    // utils::readLeadingNumber, the rule of every art description).
    static int readInt(const std::string& text);
    static double readFloat(const std::string& text);

    int emitterType() const noexcept { return mEmitterType; }
    // Acts on living particles at the next step. The radius and rotation stand still while gravity
    // runs, so a switch to radial moves particles at once to the place those values describe.
    void setEmitterType(int value) noexcept { mEmitterType = value; }
    double emitterXVariance() const noexcept { return mEmitterXVariance; }
    // Half the width of the spawn range: with the emitter at 100, a variance of 10 places
    // particles from 90 up to 110.
    void setEmitterXVariance(double value) noexcept { mEmitterXVariance = value; }
    double emitterYVariance() const noexcept { return mEmitterYVariance; }
    void setEmitterYVariance(double value) noexcept { mEmitterYVariance = value; }
    int maxNumParticles() const noexcept { return mMaxNumParticles; }
    // The getter afterwards returns the capacity the base reports, which is also what the new
    // emission rate is based on.
    void setMaxNumParticles(int value);
    double lifespan() const noexcept { return mLifespan; }
    // Values below 0.01 are raised to 0.01; NaN is kept.
    void setLifespan(double value);
    double lifespanVariance() const noexcept { return mLifespanVariance; }
    // Leaves the emission rate as it is. If the variance exceeds the lifespan, some particles draw
    // a lifespan of 0 or less and start with no time to live.
    void setLifespanVariance(double value) noexcept { mLifespanVariance = value; }
    double startSize() const noexcept { return mStartSize; }
    // A width in the texture's units, converted to a scale when a particle is initialised; drawn
    // values under 0.1 are raised there, not here.
    void setStartSize(double value) noexcept { mStartSize = value; }
    double startSizeVariance() const noexcept { return mStartSizeVariance; }
    void setStartSizeVariance(double value) noexcept { mStartSizeVariance = value; }
    double endSize() const noexcept { return mEndSize; }
    void setEndSize(double value) noexcept { mEndSize = value; }
    double endSizeVariance() const noexcept { return mEndSizeVariance; }
    void setEndSizeVariance(double value) noexcept { mEndSizeVariance = value; }
    double emitAngle() const noexcept { return mEmitAngle; }
    // In radians, unlike the configuration's degrees; the same holds for the variance and for all
    // rotation setters. The angle is the direction of flight for gravity emitters and the starting
    // place on the circle for radial ones.
    void setEmitAngle(double value) noexcept { mEmitAngle = value; }
    double emitAngleVariance() const noexcept { return mEmitAngleVariance; }
    void setEmitAngleVariance(double value) noexcept { mEmitAngleVariance = value; }
    double startRotation() const noexcept { return mStartRotation; }
    void setStartRotation(double value) noexcept { mStartRotation = value; }
    double startRotationVariance() const noexcept { return mStartRotationVariance; }
    void setStartRotationVariance(double value) noexcept { mStartRotationVariance = value; }
    double endRotation() const noexcept { return mEndRotation; }
    // The rotation reached at the end of the particle's life, not a speed, so shorter-lived
    // particles turn faster.
    void setEndRotation(double value) noexcept { mEndRotation = value; }
    double endRotationVariance() const noexcept { return mEndRotationVariance; }
    void setEndRotationVariance(double value) noexcept { mEndRotationVariance = value; }
    double speed() const noexcept { return mSpeed; }
    void setSpeed(double value) noexcept { mSpeed = value; }
    double speedVariance() const noexcept { return mSpeedVariance; }
    void setSpeedVariance(double value) noexcept { mSpeedVariance = value; }
    double gravityX() const noexcept { return mGravityX; }
    void setGravityX(double value) noexcept { mGravityX = value; }
    double gravityY() const noexcept { return mGravityY; }
    void setGravityY(double value) noexcept { mGravityY = value; }
    double radialAcceleration() const noexcept { return mRadialAcceleration; }
    // Positive values push a particle away from its start point, negative ones pull it back. Only
    // the gravity type uses it.
    void setRadialAcceleration(double value) noexcept { mRadialAcceleration = value; }
    double radialAccelerationVariance() const noexcept { return mRadialAccelerationVariance; }
    void setRadialAccelerationVariance(double value) noexcept { mRadialAccelerationVariance = value; }
    double tangentialAcceleration() const noexcept { return mTangentialAcceleration; }
    // Acts at right angles to the line from the start point, bending the path around it; only the
    // gravity type uses it.
    void setTangentialAcceleration(double value) noexcept { mTangentialAcceleration = value; }
    double tangentialAccelerationVariance() const noexcept { return mTangentialAccelerationVariance; }
    void setTangentialAccelerationVariance(double value) noexcept { mTangentialAccelerationVariance = value; }
    double maxRadius() const noexcept { return mMaxRadius; }
    // The radius at which a radial particle starts, while minRadius is where it ends. Nothing
    // enforces their order: a larger minRadius makes particles spiral outwards.
    void setMaxRadius(double value) noexcept { mMaxRadius = value; }
    double maxRadiusVariance() const noexcept { return mMaxRadiusVariance; }
    void setMaxRadiusVariance(double value) noexcept { mMaxRadiusVariance = value; }
    double minRadius() const noexcept { return mMinRadius; }
    void setMinRadius(double value) noexcept { mMinRadius = value; }
    double minRadiusVariance() const noexcept { return mMinRadiusVariance; }
    void setMinRadiusVariance(double value) noexcept { mMinRadiusVariance = value; }
    double rotatePerSecond() const noexcept { return mRotatePerSecond; }
    // In radians per second; the sign sets the direction of circling.
    void setRotatePerSecond(double value) noexcept { mRotatePerSecond = value; }
    double rotatePerSecondVariance() const noexcept { return mRotatePerSecondVariance; }
    void setRotatePerSecondVariance(double value) noexcept { mRotatePerSecondVariance = value; }
    // The colours are shared objects: the setters keep the given object itself.
    const std::shared_ptr<ColorArgb>& startColor() const noexcept { return mStartColor; }
    // initParticle dereferences all four colours without a check, so null must not be set while
    // particles are still to be initialised. Changing the object later through any shared pointer
    // affects the particles initialised after that.
    void setStartColor(std::shared_ptr<ColorArgb> value) { mStartColor = std::move(value); }
    const std::shared_ptr<ColorArgb>& startColorVariance() const noexcept { return mStartColorVariance; }
    // Holds variances per channel, not a colour; 0 leaves a channel at its base value.
    void setStartColorVariance(std::shared_ptr<ColorArgb> value) { mStartColorVariance = std::move(value); }
    const std::shared_ptr<ColorArgb>& endColor() const noexcept { return mEndColor; }
    void setEndColor(std::shared_ptr<ColorArgb> value) { mEndColor = std::move(value); }
    const std::shared_ptr<ColorArgb>& endColorVariance() const noexcept { return mEndColorVariance; }
    void setEndColorVariance(std::shared_ptr<ColorArgb> value) { mEndColorVariance = std::move(value); }

    // Ages one particle (public for tests of the motion).
    void advanceParticle(Particle& particle, double passedTime) override;
    // Has to run before advanceParticle on a new particle, whose motion fields are NaN until then.
    // It resets currentTime, so a used particle can be initialised again.
    void initParticle(Particle& particle) override;

protected:
    // An override must return an EmitterParticle or a type derived from it, because the other two
    // overrides cast to it unchecked.
    std::unique_ptr<Particle> createParticle() override;
    virtual void updateEmissionRate();
    // Called from the constructor, where an override in a subclass is not yet reached.
    virtual void parseConfig(const platform::XmlNode& config);

private:
    // The zeros here last only until parseConfig runs in the constructor, which replaces them with
    // the configuration's values, NaN included.
    int mEmitterType = 0;
    double mEmitterXVariance = 0, mEmitterYVariance = 0;
    int mMaxNumParticles = 0;
    double mLifespan = 0, mLifespanVariance = 0;
    double mStartSize = 0, mStartSizeVariance = 0;
    double mEndSize = 0, mEndSizeVariance = 0;
    double mEmitAngle = 0, mEmitAngleVariance = 0;
    double mStartRotation = 0, mStartRotationVariance = 0;
    double mEndRotation = 0, mEndRotationVariance = 0;
    double mSpeed = 0, mSpeedVariance = 0;
    double mGravityX = 0, mGravityY = 0;
    double mRadialAcceleration = 0, mRadialAccelerationVariance = 0;
    double mTangentialAcceleration = 0, mTangentialAccelerationVariance = 0;
    double mMaxRadius = 0, mMaxRadiusVariance = 0;
    double mMinRadius = 0, mMinRadiusVariance = 0;
    double mRotatePerSecond = 0, mRotatePerSecondVariance = 0;
    // Null until parseConfig creates all four, even for a configuration without colour elements.
    std::shared_ptr<ColorArgb> mStartColor, mStartColorVariance, mEndColor, mEndColorVariance;
};

}  // namespace engine::extensions
