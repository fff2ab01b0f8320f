#pragma once
// One particle of a ParticleSystem: position, size, rotation, colour and age.

#include <cstdint>

namespace engine::extensions {

class Particle {
public:
    Particle() = default;
    virtual ~Particle() = default;

    double x = 0.0;
    double y = 0.0;
    double scale = 1.0;
    double rotation = 0.0;
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1.0;
    double currentTime = 0.0;
    // Alive while currentTime < totalTime.
    double totalTime = 1.0;
};

}  // namespace engine::extensions
