#pragma once
// The engine's time service: an ordered list of animatable objects that all move on by the time
// given to advanceTime. The engine advances its default juggler once per frame; screens and the
// battle scene keep jugglers of their own (jugglers nest).
//
// Objects leave through remove, removeTweens or purge, or by dispatching "removeFromJuggler" on
// themselves (tweens and delayed calls do when they finish). A removal leaves a hole in the list
// that the next advanceTime compacts; objects added while a pass runs are first advanced by the
// next pass, with its whole time.
//
// delayCall, repeatCall, tween and pooledTween hand out pooled objects that go back to their pools
// when they finish; the tweens of pooledTween also when the juggler removes them earlier (remove,
// removeTweens, removeTweensOf, purge), while the others removed early are only let go. Keep the
// returned handle only to stop the object early or to look at it while it runs.
//
// A juggler held by std::shared_ptr stays alive until its pass ends, even when an object it
// advances drops the last other reference to it (a screen closed by a delayed call of its own
// juggler).

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/IAnimatable.h"
#include "engine/animation/Tween.h"
#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace engine::events { class Event; }

namespace engine::animation {

class Juggler : public IAnimatable, public std::enable_shared_from_this<Juggler> {
public:
    Juggler();
    ~Juggler() override;

    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Appends the object unless it is null or already juggled.
    virtual void add(std::shared_ptr<IAnimatable> object);
    virtual bool contains(const IAnimatable* object) const noexcept;
    // Empties the object's slot (the hole goes at the next pass).
    virtual void remove(const IAnimatable* object);
    // Removes every tween whose target equals the given one (loose equality).
    virtual void removeTweens(const platform::Value& target);
    // Removes every tween whose target is a reference to this object; as removeTweens with a
    // reference to it, without making one.
    virtual void removeTweensOf(const platform::Object* target);
    virtual bool containsTweens(const platform::Value& target) const;
    // Removes everything; the holes go at the next pass.
    virtual void purge();

    // Calls `call` with the arguments after the delay, once. A null call returns null.
    template <class... A>
    std::shared_ptr<DelayedCall> delayCall(utils::Callback call, double delay, A&&... args) {
        return delayCallWith(std::move(call), delay, {platform::Value(std::forward<A>(args))...});
    }
    // Calls `call` with the arguments every interval, repeatCount times (0: without end).
    template <class... A>
    std::shared_ptr<DelayedCall> repeatCall(utils::Callback call, double interval, int repeatCount, A&&... args) {
        return repeatCallWith(std::move(call), interval, repeatCount, {platform::Value(std::forward<A>(args))...});
    }
    std::shared_ptr<DelayedCall> repeatCall(utils::Callback call, double interval) {
        return repeatCallWith(std::move(call), interval, 0, {});
    }
    virtual std::shared_ptr<DelayedCall> delayCallWith(utils::Callback call, double delay,
                                                       std::vector<platform::Value> args);
    virtual std::shared_ptr<DelayedCall> repeatCallWith(utils::Callback call, double interval, int repeatCount,
                                                        std::vector<platform::Value> args);

    // A pooled linear tween of the target over `time`, configured by the properties object: keys
    // naming a tween property set it (Tween::setProperty), keys naming a property of the target
    // are animated to the value (a non-number counts as 0). Any other key raises ArgumentError
    // "Invalid property: <key>"; the tween then goes back to the pool and is not juggled.
    virtual std::shared_ptr<Tween> tween(const platform::Value& target, double time, const platform::Value& properties);
    // A pooled tween of the target over `time` with the named transition, juggled at once, to be
    // configured by the caller before the next pass (animate, delay, callbacks). An unknown
    // transition raises as Tween::reset does, and nothing is juggled.
    virtual std::shared_ptr<Tween> pooledTween(platform::Value target, double time,
                                               std::string_view transition = Transitions::LINEAR);

    // Moves every object on by the time; an empty juggler only counts the time.
    void advanceTime(double time) override {
        mElapsedTime += time;
        if (!mObjects.empty()) advanceObjects(time);
    }

    // Every time ever passed to advanceTime.
    double elapsedTime() const noexcept { return mElapsedTime; }

    // The seconds until the next delayed call due to fire on this juggler or on a juggler it
    // advances (a call made with delayCall, or a repeatCall with a count), +infinity when none is
    // waiting. A call that repeats without end is left out: it never leaves the juggler by itself.
    double nextCallDue() const noexcept;

    // "removeFromJuggler" handlers of pooled objects: they return the event's target to its pool.
    static void onPooledDelayedCallComplete(events::Event* event);
    static void onPooledTweenComplete(events::Event* event);

protected:
    // Takes out the object that asked, and chains a completed tween's next tween.
    virtual void onRemove(events::Event* event);
    // The live list, holes included.
    const std::vector<std::shared_ptr<IAnimatable>>& objects() const noexcept { return mObjects; }

private:
    // advanceTime's pass over the objects, with the time already counted.
    void advanceObjects(double time);
    void stopListening(IAnimatable* object);
    // Empties slot i; a pooled tween in it goes back to the pool.
    void release(std::size_t i);

    // The object a pass runs now, by its slot; release keeps it alive in `keep` until its run
    // ends, so the pass holds no reference of its own to each object it runs.
    struct Running {
        std::size_t index;
        std::shared_ptr<IAnimatable> keep;
    };

    std::vector<std::shared_ptr<IAnimatable>> mObjects;
    Running* mRunning = nullptr;  // the innermost pass's, while one runs
    double mElapsedTime = 0.0;
};

}  // namespace engine::animation
