/*
 * Holds what one particle carries between steps: EmitterParticleSystem::initParticle rolls the
 * values and advanceParticle moves them on, with the Delta fields as change per unit of passed
 * time.
 */
#pragma once
// The particle of a configured emitter: the base particle plus the state of both emitter types.

#include <limits>

#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/Particle.h"

namespace engine::extensions {

class EmitterParticle : public Particle {
public:
    ColorArgb colorArgb;
    ColorArgb colorArgbDelta;
    // NaN means not yet initialised. A particle whose drawn lifespan is not positive leaves
    // initParticle before these are written, so they then keep whatever they held.
    double startX = std::numeric_limits<double>::quiet_NaN();
    double startY = std::numeric_limits<double>::quiet_NaN();
    double velocityX = std::numeric_limits<double>::quiet_NaN();
    double velocityY = std::numeric_limits<double>::quiet_NaN();
    double radialAcceleration = std::numeric_limits<double>::quiet_NaN();
    double tangentialAcceleration = std::numeric_limits<double>::quiet_NaN();
    double emitRadius = std::numeric_limits<double>::quiet_NaN();
    double emitRadiusDelta = std::numeric_limits<double>::quiet_NaN();
    double emitRotation = std::numeric_limits<double>::quiet_NaN();
    double emitRotationDelta = std::numeric_limits<double>::quiet_NaN();
    double rotationDelta = std::numeric_limits<double>::quiet_NaN();
    double scaleDelta = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace engine::extensions
