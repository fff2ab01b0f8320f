#pragma once
// Anything a Juggler can advance: jugglers themselves, tweens, delayed calls and movie clips.

namespace engine::animation {

class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // Moves the object on by the time passed since the previous call, in seconds.
    virtual void advanceTime(double time) = 0;

    // Where the memory that a step reads besides the object itself begins (a tween's target), for
    // a juggler to ask for it early; null when there is none. Only a hint: it is never read.
    const void* stepMemory() const noexcept { return mStepMemory; }

protected:
    const void* mStepMemory = nullptr;
};

}  // namespace engine::animation
