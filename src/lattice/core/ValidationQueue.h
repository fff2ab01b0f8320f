#pragma once
// The controls waiting for validation, one queue per engine instance. The queue is an animatable
// object of the engine's default juggler, so each frame validates the controls invalidated since
// the previous one, in the order they were queued.
//
// - A control is queued at most once (it carries the flag); queueing it again does nothing.
// - Controls queued while a pass runs are validated in the same pass: a child invalidated by its
//   parent's layout draws in the same frame.
// - A control queued again by its own draw more than MAX_REQUEUES_PER_PASS times in one pass waits
//   for the next frame (with a warning in debug builds), so a draw that always invalidates itself
//   cannot hang the frame.
// - Disposed and destroyed controls leave the queue.
//
// Steady state allocates nothing: the two lists keep their capacity.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"

namespace engine::core { class Engine; }

namespace lattice::core {

class LatticeControl;

class ValidationQueue : public engine::animation::IAnimatable {
public:
    static constexpr int MAX_REQUEUES_PER_PASS = 10;

    ValidationQueue();
    ~ValidationQueue() override;

    // The engine's queue, made and added to its default juggler on first use; null for no engine.
    static std::shared_ptr<ValidationQueue> forEngine(engine::core::Engine* engine);

    bool isValidating() const noexcept { return mIsValidating; }
    // Validates every queued control now (unless a pass is running already); the time is not used.
    void advanceTime(double time) override;
    // Queues the control unless it is queued already.
    void addControl(LatticeControl* control);
    // Takes the control out of the queue (nothing when it is not queued).
    void removeControl(LatticeControl* control);
    // Controls waiting now (this frame's and those moved to the next).
    std::size_t size() const noexcept;

private:
    bool mIsValidating = false;
    std::uint64_t mPass = 0;
    std::vector<LatticeControl*> mQueue;
    std::vector<LatticeControl*> mNextFrame;
};

}  // namespace lattice::core
