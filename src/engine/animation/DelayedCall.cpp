#include "engine/animation/DelayedCall.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Event.h"

namespace engine::animation {

namespace {

// Never destroyed: what is torn down at exit (a battle held in a static) still sends its calls
// back, after the other statics are gone.
std::vector<std::shared_ptr<DelayedCall>>& pool() {
    static auto* sPool = new std::vector<std::shared_ptr<DelayedCall>>();
    return *sPool;
}

}  // namespace

DelayedCall::DelayedCall(utils::Callback call, double delay, std::vector<platform::Value> args) {
    reset(std::move(call), delay, std::move(args));
}

DelayedCall::~DelayedCall() = default;

DelayedCall& DelayedCall::reset(utils::Callback call, double delay, std::vector<platform::Value> args) {
    mCurrentTime = 0.0;
    mTotalTime = std::max(delay, 0.0001);
    mCall = std::make_shared<const utils::Callback>(std::move(call));
    mArgs = args.empty() ? nullptr : std::make_shared<const std::vector<platform::Value>>(std::move(args));
    mRepeatCount = 1;
    return *this;
}

void DelayedCall::advanceTime(double time) {
    if (std::isnan(time)) return;
    // A loop rather than a call per interval: a long step over short intervals fires many times
    // without growing the stack.
    for (;;) {
        double previous = mCurrentTime;
        mCurrentTime = std::min(mTotalTime, previous + time);
        if (!(previous < mTotalTime && mCurrentTime >= mTotalTime)) return;

        auto call = mCall;
        auto args = mArgs;
        if (mRepeatCount == 0 || mRepeatCount > 1) {
            if (call) call->call(args ? *args : std::vector<platform::Value>{});
            if (mRepeatCount > 0) --mRepeatCount;
            mCurrentTime = 0.0;
            double remaining = previous + time;
            double surplus = remaining - mTotalTime;
            // An interval too small to count against the remaining time ends the loop.
            if (!(surplus < remaining)) return;
            time = surplus;
        } else {
            dispatchEventWith(events::Event::REMOVE_FROM_JUGGLER);
            if (call) call->call(args ? *args : std::vector<platform::Value>{});
            return;
        }
    }
}

bool DelayedCall::isComplete() const noexcept { return mRepeatCount == 1 && mCurrentTime >= mTotalTime; }

std::shared_ptr<DelayedCall> DelayedCall::fromPool(utils::Callback call, double delay,
                                                   std::vector<platform::Value> args) {
    auto& idle = pool();
    if (idle.empty()) return std::make_shared<DelayedCall>(std::move(call), delay, std::move(args));
    auto delayedCall = std::move(idle.back());
    idle.pop_back();
    delayedCall->reset(std::move(call), delay, std::move(args));
    return delayedCall;
}

void DelayedCall::toPool(const std::shared_ptr<DelayedCall>& delayedCall) {
    if (!delayedCall) return;
    delayedCall->mCall = nullptr;
    delayedCall->mArgs = nullptr;
    delayedCall->removeEventListeners();
    pool().push_back(delayedCall);
}

std::size_t DelayedCall::poolSize() noexcept { return pool().size(); }

}  // namespace engine::animation
