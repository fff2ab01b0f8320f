#pragma once
// Calls a callback with a list of arguments after a delay, once or repeatedly, as a juggler
// advances it. When it fires for the last time it dispatches "removeFromJuggler" on itself (which
// takes it out of its jugglers, and a pooled one back to the pool) and then makes the call.

#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/events/EventDispatcher.h"
#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace engine::animation {

class DelayedCall : public events::EventDispatcher,
                    public IAnimatable,
                    public platform::Object,
                    public std::enable_shared_from_this<DelayedCall> {
public:
    DelayedCall(utils::Callback call, double delay, std::vector<platform::Value> args = {});
    ~DelayedCall() override;

    // Starts over: no time passed, the delay at least 0.0001 s, fires once.
    virtual DelayedCall& reset(utils::Callback call, double delay, std::vector<platform::Value> args = {});
    // Fires when the interval is reached; a repeating call fires once per whole interval contained
    // in the time, in this one call. Time after the last firing is dropped.
    void advanceTime(double time) override;

    // Fired for the last time: the count is 1 and the interval is reached.
    virtual bool isComplete() const noexcept;
    double totalTime() const noexcept { return mTotalTime; }
    double currentTime() const noexcept { return mCurrentTime; }
    // 1 fires once (the default), 0 repeats without end, n > 1 fires n more times; negative
    // values behave like 1.
    int repeatCount() const noexcept { return mRepeatCount; }
    virtual void setRepeatCount(int value) noexcept { mRepeatCount = value; }

    // ---- engine-internal: the pool of the juggler's delayCall and repeatCall ----
    // The last idle call, reset with these values, or a new one.
    static std::shared_ptr<DelayedCall> fromPool(utils::Callback call, double delay,
                                                 std::vector<platform::Value> args = {});
    // Drops the call, the arguments and every listener and keeps the object for reuse.
    static void toPool(const std::shared_ptr<DelayedCall>& delayedCall);
    static std::size_t poolSize() noexcept;

private:
    double mCurrentTime = 0.0;
    double mTotalTime = 0.0;
    // Shared, so a call that runs keeps its callback and arguments even when it resets this object.
    std::shared_ptr<const utils::Callback> mCall;
    std::shared_ptr<const std::vector<platform::Value>> mArgs;
    int mRepeatCount = 1;
};

}  // namespace engine::animation
