#pragma once
// The controls waiting for validation, one queue per engine instance. The queue is an animatable
// object of the engine's default juggler, so each frame validates the controls invalidated since
// the previous one, in the order they were queued.
//
// - A control is queued at most once (it carries the flag); queueing it again does nothing.
// - Controls queued while a pass runs are validated in the same pass: a child invalidated by its
//   parent's layout draws in the same frame.
// - Controls queued after the frame's pass (made and added by a tween or a delayed call the juggler
//   runs after the queue, or by anything else before the drawing) are validated as the engine
//   starts to draw the frame (Engine::FRAME_DRAWING), so no control is drawn before its first
//   validation. That pass runs only when such controls wait.
// - A control validated more than MAX_REQUEUES_PER_PASS times in one pass waits for the next frame
//   when it is queued again, so neither a draw that always invalidates its own control nor controls
//   that invalidate each other (a cycle of any length) can hang the frame. The first time a control
//   is cut so, one warning names every control cut in that pass. A control so cut waits for the
//   next frame's pass; the pass before the drawing leaves it waiting.
// - Disposed and destroyed controls leave the queue.
//
// Steady state allocates nothing: the two lists keep their capacity.

#include <cstdint>
#include <memory>
#include <string>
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
    // Validates every queued control now, those moved to the next frame included (unless a pass
    // is running already); the time is not used.
    void advanceTime(double time) override;
    // Validates the controls queued since the last pass, not those moved to the next frame (unless
    // a pass is running already); nothing when none waits. Run as the engine starts to draw.
    void validateBeforeDrawing();
    // Queues the control unless it is queued already.
    void addControl(LatticeControl* control);
    // Takes the control out of the queue (nothing when it is not queued).
    void removeControl(LatticeControl* control);
    // Controls waiting now (this frame's and those moved to the next).
    std::size_t size() const noexcept;
    // The name of a control in warnings: its class, then its name in quotes when it has one.
    static std::string describe(const LatticeControl& control);

private:
    bool mIsValidating = false;
    std::uint64_t mPass = 0;
    std::vector<LatticeControl*> mQueue;
    std::vector<LatticeControl*> mNextFrame;
    // Controls validated MAX_REQUEUES_PER_PASS times in this pass: the ones a warning names.
    struct Busy {
        LatticeControl* control;
        std::weak_ptr<const void> alive;
        std::string name;
    };
    std::vector<Busy> mBusy;
    bool mCutUnreported = false;  // a control not reported before was cut in this pass
    // Controls a warning named already (while they live).
    struct Reported {
        const LatticeControl* control;
        std::weak_ptr<const void> alive;
    };
    std::vector<Reported> mReported;
    void runPass();
    bool wasReported(const LatticeControl* control);
    void reportCut();
};

}  // namespace lattice::core
