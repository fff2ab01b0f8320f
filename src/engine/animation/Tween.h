#pragma once
// Changes numeric properties of one target from their current values to end values over a fixed
// time, shaped by a transition: with a start delay, repeated cycles with a pause between them,
// every second cycle backwards, rounding, callbacks at start, update, repeat and completion (each
// with its own argument list) and a next tween that its juggler starts when this one completes.
//
// The target is a Value: an anonymous object whose members are animated, a reference to a native
// object with a property table (display objects, controls; see engine/utils/PropertyTable.h), or
// null (a tween that only keeps time and calls its callbacks).
//
// A tween moves only while something advances it. When it completes it dispatches
// "removeFromJuggler" on itself; a pooled tween (Juggler::tween, Juggler::pooledTween) goes back to
// the pool then; one of Juggler::pooledTween also when its juggler removes it earlier. A tween that goes back to the pool while it
// runs (one of its own callbacks stops it) stops there: it sets no more properties and calls no
// further callback of that run.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Transitions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/utils/Callback.h"
#include "engine/utils/PropertyTable.h"
#include "platform/Value.h"

namespace engine::animation {

class Tween : public events::EventDispatcher,
              public IAnimatable,
              public platform::Object,
              public std::enable_shared_from_this<Tween> {
public:
    using Args = std::vector<platform::Value>;

    Tween(platform::Value target, double time, std::string_view transition = Transitions::LINEAR);
    Tween(platform::Value target, double time, Transitions::Function transition);
    ~Tween() override;

    // Makes the tween as new (the next tween and the listeners stay). A transition name that is
    // not registered raises ArgumentError "Invalid transiton: <name>"; an empty function raises
    // ArgumentError "Transition must be either a string or a function".
    virtual Tween& reset(platform::Value target, double time, std::string_view transition = Transitions::LINEAR);
    virtual Tween& reset(platform::Value target, double time, Transitions::Function transition);

    // Animates the property to endValue (nothing with a null target). Start values are read from
    // the target at the first update after the delay.
    virtual void animate(std::string_view property, double endValue);
    virtual void scaleTo(double factor);
    virtual void moveTo(double x, double y);
    virtual void fadeTo(double alpha);

    void advanceTime(double time) override;

    // The end value of the first entry of that name; ArgumentError "The property '<name>' is not
    // animated" when there is none.
    virtual double getEndValue(std::string_view property) const;

    // Sets a tween property from a dynamic value, as a properties object given to Juggler::tween
    // does: true when name is a writable property of the tween, false when the tween has nothing of
    // that name. A read-only property or an operation raises Error "Illegal write to read-only
    // property <name> on Tween". Callbacks are given as Boxed<Callback>, transition functions as
    // Boxed<Transitions::Function>, argument lists as arrays, the next tween as a reference.
    virtual bool setProperty(std::string_view name, const platform::Value& value);

    virtual bool isComplete() const noexcept;
    const platform::Value& target() const noexcept { return mTarget; }
    const std::string& transition() const noexcept { return mTransitionName; }
    // Stores the name and looks its function up; see reset for the error.
    virtual void setTransition(std::string_view name);
    const Transitions::Function& transitionFunc() const noexcept { return mTransitionFunc; }
    // Stores the function under the name "custom".
    virtual void setTransitionFunc(Transitions::Function value);
    double totalTime() const noexcept { return mTotalTime; }
    double currentTime() const noexcept { return mCurrentTime; }
    double progress() const noexcept { return mProgress; }
    double delay() const noexcept { return mDelay; }
    // Replaces the delay last set, also after time has passed.
    virtual void setDelay(double value);
    int repeatCount() const noexcept { return mRepeatCount; }
    virtual void setRepeatCount(int value) { mRepeatCount = value; }
    double repeatDelay() const noexcept { return mRepeatDelay; }
    virtual void setRepeatDelay(double value) { mRepeatDelay = value; }
    bool reverse() const noexcept { return mReverse; }
    virtual void setReverse(bool value) { mReverse = value; }
    bool roundToInt() const noexcept { return mRoundToInt; }
    virtual void setRoundToInt(bool value) { mRoundToInt = value; }

    utils::Callback onStart() const { return mOnStart ? *mOnStart : utils::Callback(); }
    virtual void setOnStart(utils::Callback value);
    utils::Callback onUpdate() const { return mOnUpdate ? *mOnUpdate : utils::Callback(); }
    virtual void setOnUpdate(utils::Callback value);
    utils::Callback onRepeat() const { return mOnRepeat ? *mOnRepeat : utils::Callback(); }
    virtual void setOnRepeat(utils::Callback value);
    utils::Callback onComplete() const { return mOnComplete ? *mOnComplete : utils::Callback(); }
    virtual void setOnComplete(utils::Callback value);
    Args onStartArgs() const { return mOnStartArgs ? *mOnStartArgs : Args(); }
    virtual void setOnStartArgs(Args value);
    Args onUpdateArgs() const { return mOnUpdateArgs ? *mOnUpdateArgs : Args(); }
    virtual void setOnUpdateArgs(Args value);
    Args onRepeatArgs() const { return mOnRepeatArgs ? *mOnRepeatArgs : Args(); }
    virtual void setOnRepeatArgs(Args value);
    Args onCompleteArgs() const { return mOnCompleteArgs ? *mOnCompleteArgs : Args(); }
    virtual void setOnCompleteArgs(Args value);
    const std::shared_ptr<Tween>& nextTween() const noexcept { return mNextTween; }
    virtual void setNextTween(std::shared_ptr<Tween> value) { mNextTween = std::move(value); }

    // ---- engine-internal: the pool of Juggler::tween and Juggler::pooledTween ----
    // A tween as new (no next tween, no listeners), taken from the pool when it holds one.
    static std::shared_ptr<Tween> fromPool(platform::Value target, double time,
                                           std::string_view transition = Transitions::LINEAR);
    // Drops the callbacks, argument lists, target, transition function and every listener, and
    // keeps the tween for reuse (names, property lists, times, counters and the next tween stay,
    // so that a juggler can still chain the next tween of a pooled tween that completed).
    // A tween already in the pool stays there once.
    static void toPool(const std::shared_ptr<Tween>& tween);
    static std::size_t poolSize() noexcept;
    // True for a tween of Juggler::pooledTween in its current use: its juggler hands it back to the
    // pool however it leaves (a tween of Juggler::tween goes back only when it completes).
    bool returnsToPoolOnRemoval() const noexcept { return mReturnsToPoolOnRemoval; }
    void setReturnsToPoolOnRemoval(bool value) noexcept { mReturnsToPoolOnRemoval = value; }

private:
    using SharedCallback = std::shared_ptr<const utils::Callback>;
    using SharedArgs = std::shared_ptr<const Args>;

    // One animated property: its start value (NaN until the first update after the delay reads
    // it), end value and, for a native target, its table entry, looked up at the first update. Its
    // name is kept apart (animatedName).
    struct Animated {
        double start = 0.0;
        double end = 0.0;
        const utils::PropertyTable::Property* native = nullptr;
    };
    // Which callbacks are set, so that a step reads none of them when none is.
    enum CallbackBit : std::uint8_t { kOnStart = 1, kOnUpdate = 2, kOnRepeat = 4, kOnComplete = 8 };

    void resetState(platform::Value target, double time);
    // Calls a callback with its list; the shared copies keep both alive while it runs.
    static void invoke(SharedCallback callback, SharedArgs args);
    void clearProperties() noexcept;
    Animated& animated(std::size_t i) noexcept {
        return i < kInlineAnimated ? mInlineAnimated[i] : mMoreAnimated[i - kInlineAnimated];
    }
    const Animated& animated(std::size_t i) const noexcept {
        return i < kInlineAnimated ? mInlineAnimated[i] : mMoreAnimated[i - kInlineAnimated];
    }
    const std::string& animatedName(std::size_t i) const noexcept {
        return i < kInlineAnimated ? mInlineNames[i] : mMoreNames[i - kInlineAnimated];
    }
    // Points the juggler's early fetch at the target.
    void noteTarget() noexcept;
    // The table entry of a native target's property i; null for anonymous objects.
    const utils::PropertyTable::Property* nativeProperty(std::size_t i);

    // What a step reads comes first, so that a juggler's early fetch of a tween covers it.
    double mTotalTime = 0.0;
    double mCurrentTime = 0.0;
    double mProgress = 0.0;
    double mDelay = 0.0;
    double mRepeatDelay = 0.0;
    int mRepeatCount = 1;
    int mCurrentCycle = -1;
    // Counts the returns to the pool: a run that sees it change has been released.
    std::uint32_t mReleases = 0;
    bool mRoundToInt = false;
    bool mReverse = false;
    bool mReturnsToPoolOnRemoval = false;
    bool mInPool = false;
    std::uint8_t mCallbacks = 0;  // CallbackBits
    platform::Value mTarget;
    // The animated properties: the first ones inside the tween (a step then reads no other block
    // of memory for them), the rest in mMoreAnimated.
    static constexpr std::size_t kInlineAnimated = 2;
    Animated mInlineAnimated[kInlineAnimated];
    std::size_t mAnimatedCount = 0;
    Transitions::Function mTransitionFunc;
    std::vector<Animated> mMoreAnimated;
    std::string mInlineNames[kInlineAnimated];
    std::vector<std::string> mMoreNames;
    SharedCallback mOnStart, mOnUpdate, mOnRepeat, mOnComplete;
    SharedArgs mOnStartArgs, mOnUpdateArgs, mOnRepeatArgs, mOnCompleteArgs;
    std::shared_ptr<Tween> mNextTween;
    std::string mTransitionName;
};

}  // namespace engine::animation
