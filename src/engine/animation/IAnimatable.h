#pragma once
// Anything a Juggler can advance: jugglers themselves, tweens, delayed calls and movie clips.

namespace engine::animation {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Moves the object on by the time passed since the previous call, in seconds.
    virtual void advanceTime(double time) = 0;
};

}  // namespace engine::animation
