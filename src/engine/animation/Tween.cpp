/*
 * Runs one tween from setup to completion and recycles it. reset clears the state, animate lists
 * the properties, and advanceTime turns the elapsed time into a progress, writes the properties
 * and calls the callbacks, once per cycle that the step touches. The current time is negative
 * while a delay or a repeat pause runs. toPool and fromPool share a list of idle tweens; each
 * return raises mReleases, by which a run still on the stack learns that its tween has been given
 * up.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/TypeError.h"
#include "engine/events/Event.h"
#include "engine/utils/PropertyAccess.h"
#include "platform/Boxed.h"

namespace engine::animation {

namespace {

// Never destroyed: what is torn down at exit (a battle held in a static) still sends its tweens
// back, after the other statics are gone.
std::vector<std::shared_ptr<Tween>>& pool() {
    static auto* sTweenPool = new std::vector<std::shared_ptr<Tween>>();
    return *sTweenPool;
}

// The shared value is const: a setter swaps the pointer and leaves alone the value that a running
// callback may still be using.
template <class T>
std::shared_ptr<const T> share(T value) {
    return std::make_shared<const T>(std::move(value));
}

// An empty callback becomes a null pointer, so the flag setters and invoke need to test just the
// pointer.
std::shared_ptr<const utils::Callback> shareCallback(utils::Callback value) {
    return value ? share(std::move(value)) : nullptr;
}

// The names that a properties object may not write: read-only properties and operations.
constexpr std::string_view kReadOnly[] = {
    "target", "totalTime", "currentTime", "progress", "isComplete", "reset", "animate", "scaleTo",
    "moveTo", "fadeTo", "advanceTime", "getEndValue", "addEventListener", "removeEventListener",
    "removeEventListeners", "dispatchEvent", "dispatchEventWith", "hasEventListener",
};

[[noreturn]] void coercionFailed(std::string_view name) {
    throw platform::errors::TypeError("Type Coercion failed: cannot convert the value of " + std::string(name) + ".");
}

// Null or undefined clears the callback; a value that is neither that nor a boxed callback raises
// TypeError.
utils::Callback callbackFrom(std::string_view name, const platform::Value& value) {
    if (value.isNullish()) return {};
    if (auto box = value.refAs<platform::Boxed<utils::Callback>>()) return box->value;
    coercionFailed(name);
}

// Copies the items, so elements added to the array afterwards do not reach the callback.
Tween::Args argsFrom(std::string_view name, const platform::Value& value) {
    if (value.isNullish()) return {};
    if (!value.isArray()) coercionFailed(name);
    const auto& items = value.array()->items;
    return Tween::Args(items.begin(), items.end());
}

}  // namespace

// Inside a constructor the virtual call reaches Tween's own reset, not an override in a derived
// class.
Tween::Tween(platform::Value target, double time, std::string_view transition) {
    reset(std::move(target), time, transition);
}

Tween::Tween(platform::Value target, double time, Transitions::Function transition) {
    reset(std::move(target), time, std::move(transition));
}

Tween::~Tween() = default;

// Has to follow each change of mTarget, as in resetState and toPool, or the address would outlive
// the target.
void Tween::noteTarget() noexcept {
    // The target's whole object (a reference holds one of its bases).
    mStepMemory = mTarget.isRef() && mTarget.ref() ? dynamic_cast<const void*>(mTarget.ref().get()) : nullptr;
}

void Tween::resetState(platform::Value target, double time) {
    mTarget = std::move(target);
    noteTarget();
    mCurrentTime = 0.0;
    // The lower bound keeps the division in advanceTime defined: a time of 0, a negative one or
    // NaN becomes 0.0001.
    mTotalTime = std::max(0.0001, time);
    mProgress = mDelay = mRepeatDelay = 0.0;
    mOnStart = mOnUpdate = mOnRepeat = mOnComplete = nullptr;
    mOnStartArgs = mOnUpdateArgs = mOnRepeatArgs = mOnCompleteArgs = nullptr;
    mCallbacks = 0;
    mRoundToInt = false;
    mRepeatCount = 1;
    mReverse = false;
    // -1 marks a tween that has not started; advanceTime raises it to 0 when it calls onStart.
    mCurrentCycle = -1;
}

Tween& Tween::reset(platform::Value target, double time, std::string_view transition) {
    resetState(std::move(target), time);
    setTransition(transition);
    clearProperties();
    return *this;
}

Tween& Tween::reset(platform::Value target, double time, Transitions::Function transition) {
    resetState(std::move(target), time);
    // An empty function is refused here, although setTransitionFunc itself takes one and
    // advanceTime then uses the plain ratio.
    if (!transition) throw platform::errors::ArgumentError("Transition must be either a string or a function");
    setTransitionFunc(std::move(transition));
    clearProperties();
    return *this;
}

// A name given twice makes two entries: both are written at each step, so the later one decides
// the target's value, while getEndValue reports the first.
void Tween::animate(std::string_view property, double endValue) {
    if (mTarget.isNullish()) return;
    // The whole entry is overwritten, which also clears a table entry cached for an earlier target
    // in the same slot.
    const Animated entry{std::numeric_limits<double>::quiet_NaN(), endValue, nullptr};
    if (mAnimatedCount < kInlineAnimated) {
        mInlineAnimated[mAnimatedCount] = entry;
        mInlineNames[mAnimatedCount].assign(property);
    } else {
        mMoreAnimated.push_back(entry);
        mMoreNames.emplace_back(property);
    }
    ++mAnimatedCount;
}

void Tween::clearProperties() noexcept {
    // The inline slots keep their old contents past the count, and their strings keep their
    // buffers for the next use.
    mAnimatedCount = 0;
    mMoreAnimated.clear();
    mMoreNames.clear();
}

// A found entry is cached until the list is cleared, which reset does after changing the target. A
// name that is not found is looked up again at each step.
const utils::PropertyTable::Property* Tween::nativeProperty(std::size_t i) {
    Animated& entry = animated(i);
    if (!entry.native && mTarget.isRef()) entry.native = utils::findNativeProperty(mTarget, animatedName(i));
    return entry.native;
}

void Tween::scaleTo(double factor) {
    animate("scaleX", factor);
    animate("scaleY", factor);
}

void Tween::moveTo(double x, double y) {
    animate("x", x);
    animate("y", y);
}

void Tween::fadeTo(double alpha) { animate("alpha", alpha); }

void Tween::invoke(SharedCallback callback, SharedArgs args) {
    if (!callback) return;
    if (args) {
        callback->call(*args);
    } else {
        callback->call(nullptr, 0);
    }
}

void Tween::advanceTime(double time) {
    // A loop rather than a call per carried-over cycle, so that a long step over short cycles does
    // not grow the stack. A step that brings no progress ends the loop. After each callback the run
    // ends when the callback sent the tween back to the pool (it may already serve someone else).
    const std::uint32_t releases = mReleases;
    for (;;) {
        // A repeat count of 1 means the last cycle, so this is where a completed tween ignores
        // further time.
        if (time == 0.0 || (mRepeatCount == 1 && mCurrentTime == mTotalTime)) return;

        double previousTime = mCurrentTime;
        // With a total of 1, a current time of 0.8 and a step of 0.5, 0.2 finishes this cycle and
        // 0.3 is carried over. During a delay the rest includes the time still to wait.
        double restTime = mTotalTime - mCurrentTime;
        double carryOverTime = time > restTime ? time - restTime : 0.0;

        mCurrentTime += time;
        if (mCurrentTime <= 0.0) return;  // the delay is still running
        if (mCurrentTime > mTotalTime) mCurrentTime = mTotalTime;

        // Later cycles have a number of 1 or more, so onStart is not repeated after a repeat
        // pause, which also starts from a time of 0 or less.
        if (mCurrentCycle < 0 && previousTime <= 0.0 && mCurrentTime > 0.0) {
            ++mCurrentCycle;
            if (mCallbacks & kOnStart) invoke(mOnStart, mOnStartArgs);
            if (mReleases != releases) return;
        }

        double ratio = mCurrentTime / mTotalTime;
        // Cycles count from 0, so the second, fourth and so on run backwards. Flipping the input,
        // not the result, retraces the same curve: ratio 0.25 is eased as 0.75.
        bool reversed = mReverse && (mCurrentCycle % 2 == 1);
        double input = reversed ? 1.0 - ratio : ratio;
        mProgress = mTransitionFunc ? mTransitionFunc(input) : input;

        // By index: a setter may make the tween animate more (the list may move).
        for (std::size_t i = 0; i < mAnimatedCount; ++i) {
            const auto* native = nativeProperty(i);
            Animated& entry = animated(i);   // not used past the setter below
            // The start value is read once and kept, so that each repeat begins from the same
            // value, not from where the last cycle ended.
            if (std::isnan(entry.start))
                entry.start = native ? native->get(*mTarget.ref()) : utils::getNumberProperty(mTarget, animatedName(i));
            // From 10 to 20 at progress 0.25 this gives 12.5, which rounding makes 13; halves go
            // up, so -2.5 becomes -2.
            double value = entry.start + mProgress * (entry.end - entry.start);
            if (mRoundToInt) value = std::floor(value + 0.5);
            if (native) {
                native->set(*mTarget.ref(), value);
            } else {
                utils::setNumberProperty(mTarget, animatedName(i), value);  // raises for unknown native names
            }
        }

        if (mCallbacks & kOnUpdate) invoke(mOnUpdate, mOnUpdateArgs);
        if (mReleases != releases) return;

        if (previousTime < mTotalTime && mCurrentTime >= mTotalTime) {
            // The count covers all cycles, the first included: 3 goes to 2 and then 1, and the
            // third cycle completes. 0 repeats without end and is not counted down.
            if (mRepeatCount == 0 || mRepeatCount > 1) {
                // The pause is entered as negative time: with a repeat delay of 0.1 and 0.3
                // carried over, the next cycle stands at 0.2. Time and count are set before
                // onRepeat, so the callback sees the new cycle.
                mCurrentTime = -mRepeatDelay;
                ++mCurrentCycle;
                if (mRepeatCount > 1) --mRepeatCount;
                if (mCallbacks & kOnRepeat) invoke(mOnRepeat, mOnRepeatArgs);
                if (mReleases != releases) return;
            } else {
                // A pooled tween goes back to the pool in this dispatch; its completion is still
                // called (from the copies), and then the run ends.
                auto onComplete = mOnComplete;
                // Copied before the dispatch, because toPool clears both members.
                auto onCompleteArgs = mOnCompleteArgs;
                dispatchEventWith(events::Event::REMOVE_FROM_JUGGLER);
                invoke(std::move(onComplete), std::move(onCompleteArgs));
                // A tween that was not released goes on: if onComplete reset it, the carried-over
                // time already moves the new run; otherwise the check at the top of the loop ends
                // it.
                if (mReleases != releases) return;
            }
        }

        if (carryOverTime == 0.0 || std::isnan(carryOverTime)) return;
        // No progress: a completed tween with a negative repeat count, or a repeat delay that
        // puts the next cycle at or past its end. The carried-over time is dropped.
        if (!(carryOverTime < time)) return;
        // A step of 2.5 over three cycles of 1 without a pause goes on with 1.5 and then 0.5, and
        // stops halfway through the third.
        time = carryOverTime;
    }
}

double Tween::getEndValue(std::string_view property) const {
    for (std::size_t i = 0; i < mAnimatedCount; ++i) {
        if (animatedName(i) == property) return animated(i).end;
    }
    throw platform::errors::ArgumentError("The property '" + std::string(property) + "' is not animated");
}

// Names are tried in order: writable properties, then the read-only list, then false, which leaves
// the name to the caller.
bool Tween::setProperty(std::string_view name, const platform::Value& value) {
    if (name == "delay") {
        setDelay(value.toNumber());
    } else if (name == "transition") {
        if (auto box = value.refAs<platform::Boxed<Transitions::Function>>()) {
            setTransitionFunc(box->value);
        } else {
            // A value that is not a boxed function is taken as a name, so a null or a number ends
            // in the error for an unknown transition unless its text is registered.
            setTransition(value.toString());
        }
    } else if (name == "transitionFunc") {
        // Null is accepted here and makes progress follow the plain ratio.
        if (value.isNullish()) {
            setTransitionFunc(nullptr);
        } else if (auto box = value.refAs<platform::Boxed<Transitions::Function>>()) {
            setTransitionFunc(box->value);
        } else {
            coercionFailed(name);
        }
    } else if (name == "repeatCount") {
        setRepeatCount(value.toInt32());
    } else if (name == "repeatDelay") {
        setRepeatDelay(value.toNumber());
    } else if (name == "reverse") {
        setReverse(value.toBoolean());
    } else if (name == "roundToInt") {
        setRoundToInt(value.toBoolean());
    } else if (name == "onStart") {
        setOnStart(callbackFrom(name, value));
    } else if (name == "onUpdate") {
        setOnUpdate(callbackFrom(name, value));
    } else if (name == "onRepeat") {
        setOnRepeat(callbackFrom(name, value));
    } else if (name == "onComplete") {
        setOnComplete(callbackFrom(name, value));
    } else if (name == "onStartArgs") {
        setOnStartArgs(argsFrom(name, value));
    } else if (name == "onUpdateArgs") {
        setOnUpdateArgs(argsFrom(name, value));
    } else if (name == "onRepeatArgs") {
        setOnRepeatArgs(argsFrom(name, value));
    } else if (name == "onCompleteArgs") {
        setOnCompleteArgs(argsFrom(name, value));
    } else if (name == "nextTween") {
        if (value.isNullish()) {
            setNextTween(nullptr);
        } else if (auto next = value.refAs<Tween>()) {
            setNextTween(std::move(next));
        } else {
            coercionFailed(name);
        }
    } else if (std::find(std::begin(kReadOnly), std::end(kReadOnly), name) != std::end(kReadOnly)) {
        throw platform::errors::Error("Illegal write to read-only property " + std::string(name) + " on Tween");
    } else {
        return false;
    }
    return true;
}

// The count is part of the test because a tween with cycles left is not complete when it reaches
// the end of one, for example inside onUpdate.
bool Tween::isComplete() const noexcept { return mCurrentTime >= mTotalTime && mRepeatCount == 1; }

void Tween::setTransition(std::string_view name) {
    mTransitionName.assign(name);
    // The tween holds its own copy, so registering another function under this name later does not
    // change it.
    mTransitionFunc = Transitions::getTransition(name);
    if (!mTransitionFunc) throw platform::errors::ArgumentError("Invalid transiton: " + std::string(name));
}

void Tween::setTransitionFunc(Transitions::Function value) {
    mTransitionName = "custom";
    mTransitionFunc = std::move(value);
}

// Time already waited counts towards the new delay: with a delay of 1 and 0.4 passed, the time is
// -0.6, and a new delay of 3 makes it -0.6 + 1 - 3 = -2.6.
void Tween::setDelay(double value) {
    mCurrentTime = mCurrentTime + mDelay - value;
    mDelay = value;
}

namespace {
// The callback bits a step reads instead of the callbacks themselves.
std::uint8_t withFlag(std::uint8_t flags, std::uint8_t flag, bool set) {
    return std::uint8_t(set ? flags | flag : flags & ~flag);
}
}  // namespace

// Pointer and bit must change together: advanceTime looks at the bit alone for start, update and
// repeat, so a callback stored without it would stay silent.
void Tween::setOnStart(utils::Callback value) {
    mOnStart = shareCallback(std::move(value));
    mCallbacks = withFlag(mCallbacks, kOnStart, bool(mOnStart));
}
void Tween::setOnUpdate(utils::Callback value) {
    mOnUpdate = shareCallback(std::move(value));
    mCallbacks = withFlag(mCallbacks, kOnUpdate, bool(mOnUpdate));
}
void Tween::setOnRepeat(utils::Callback value) {
    mOnRepeat = shareCallback(std::move(value));
    mCallbacks = withFlag(mCallbacks, kOnRepeat, bool(mOnRepeat));
}
void Tween::setOnComplete(utils::Callback value) {
    mOnComplete = shareCallback(std::move(value));
    mCallbacks = withFlag(mCallbacks, kOnComplete, bool(mOnComplete));
}
// Safe to call from the running callback itself, since invoke holds its own reference to the old
// list.
void Tween::setOnStartArgs(Args value) { mOnStartArgs = share(std::move(value)); }
void Tween::setOnUpdateArgs(Args value) { mOnUpdateArgs = share(std::move(value)); }
void Tween::setOnRepeatArgs(Args value) { mOnRepeatArgs = share(std::move(value)); }
void Tween::setOnCompleteArgs(Args value) { mOnCompleteArgs = share(std::move(value)); }

std::shared_ptr<Tween> Tween::fromPool(platform::Value target, double time, std::string_view transition) {
    auto& idle = pool();
    if (idle.empty()) {
        return std::make_shared<Tween>(std::move(target), time, transition);
    }
    auto tween = std::move(idle.back());
    idle.pop_back();
    // Must be cleared before reset: toPool ignores a tween still marked as pooled, so after a
    // failed reset the tween would be lost to the pool.
    tween->mInPool = false;
    try {
        tween->reset(std::move(target), time, transition);
    } catch (...) {
        toPool(tween);  // an unknown transition: the tween stays in the pool
        throw;
    }
    // Dropped on reuse, not in toPool, where the juggler may still need it for chaining. The
    // removal flag is likewise decided anew for each use.
    tween->mNextTween = nullptr;
    tween->mReturnsToPoolOnRemoval = false;
    return tween;
}

void Tween::toPool(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween->mInPool) return;
    // Set before the members are cleared, so a nested return of the same tween does nothing and
    // the list cannot hold it twice.
    tween->mInPool = true;
    ++tween->mReleases;
    tween->mOnStart = tween->mOnUpdate = tween->mOnRepeat = tween->mOnComplete = nullptr;
    tween->mOnStartArgs = tween->mOnUpdateArgs = tween->mOnRepeatArgs = tween->mOnCompleteArgs = nullptr;
    tween->mCallbacks = 0;
    // Lets go of the target, which an idle tween would otherwise keep alive.
    tween->mTarget = nullptr;
    tween->noteTarget();
    tween->mTransitionFunc = nullptr;
    tween->removeEventListeners();
    pool().push_back(tween);
}

std::size_t Tween::poolSize() noexcept { return pool().size(); }

}  // namespace engine::animation
