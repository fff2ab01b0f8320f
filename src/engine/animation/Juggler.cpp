#include "engine/animation/Juggler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/errors/ArgumentError.h"
#include "engine/events/Event.h"
#include "engine/utils/PropertyAccess.h"

namespace engine::animation {

using events::Event;
using events::EventDispatcher;
using events::listen;

Juggler::Juggler() = default;

// Listeners bound to this juggler must not outlive it.
Juggler::~Juggler() {
    for (auto& object : mObjects) {
        if (object) stopListening(object.get());
    }
}

void Juggler::stopListening(IAnimatable* object) {
    if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object)) {
        dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, listen(this, &Juggler::onRemove));
    }
}

double Juggler::nextCallDue() const noexcept {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& object : mObjects) {
        if (const auto* call = dynamic_cast<const DelayedCall*>(object.get())) {
            if (call->repeatCount() != 0 && !call->isComplete())
                next = std::min(next, std::max(0.0, call->totalTime() - call->currentTime()));
        } else if (const auto* juggler = dynamic_cast<const Juggler*>(object.get())) {
            next = std::min(next, juggler->nextCallDue());
        }
    }
    return next;
}

void Juggler::add(std::shared_ptr<IAnimatable> object) {
    if (!object || contains(object.get())) return;
    if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object.get())) {
        dispatcher->addEventListener(Event::REMOVE_FROM_JUGGLER, listen(this, &Juggler::onRemove));
    }
    mObjects.push_back(std::move(object));
}

bool Juggler::contains(const IAnimatable* object) const noexcept {
    if (!object) return false;
    for (const auto& o : mObjects) {
        if (o.get() == object) return true;
    }
    return false;
}

void Juggler::release(std::size_t i) {
    std::shared_ptr<IAnimatable> object = std::move(mObjects[i]);
    mObjects[i] = nullptr;
    auto* tween = dynamic_cast<Tween*>(object.get());
    if (tween && tween->returnsToPoolOnRemoval()) Tween::toPool(tween->shared_from_this());
    // The object running now lives on until its run ends.
    if (mRunning && mRunning->index == i && !mRunning->keep) mRunning->keep = std::move(object);
}

void Juggler::remove(const IAnimatable* object) {
    if (!object) return;
    stopListening(const_cast<IAnimatable*>(object));
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        if (mObjects[i].get() == object) {
            release(i);
            return;
        }
    }
}

void Juggler::removeTweens(const platform::Value& target) {
    if (target.isNullish()) return;
    for (std::size_t i = mObjects.size(); i-- > 0;) {
        auto* tween = dynamic_cast<Tween*>(mObjects[i].get());
        if (tween && platform::LooseEquals(tween->target(), target)) {
            tween->removeEventListener(Event::REMOVE_FROM_JUGGLER, listen(this, &Juggler::onRemove));
            release(i);
        }
    }
}

void Juggler::removeTweensOf(const platform::Object* target) {
    if (!target) return;
    for (std::size_t i = mObjects.size(); i-- > 0;) {
        auto* tween = dynamic_cast<Tween*>(mObjects[i].get());
        if (tween && tween->target().isRef() && tween->target().ref().get() == target) {
            tween->removeEventListener(Event::REMOVE_FROM_JUGGLER, listen(this, &Juggler::onRemove));
            release(i);
        }
    }
}

bool Juggler::containsTweens(const platform::Value& target) const {
    if (target.isNullish()) return false;
    for (std::size_t i = mObjects.size(); i-- > 0;) {
        auto* tween = dynamic_cast<Tween*>(mObjects[i].get());
        if (tween && platform::LooseEquals(tween->target(), target)) return true;
    }
    return false;
}

void Juggler::purge() {
    for (std::size_t i = mObjects.size(); i-- > 0;) {
        if (!mObjects[i]) continue;
        stopListening(mObjects[i].get());
        release(i);
    }
}

std::shared_ptr<DelayedCall> Juggler::delayCallWith(utils::Callback call, double delay,
                                                    std::vector<platform::Value> args) {
    if (!call) return nullptr;
    auto delayedCall = DelayedCall::fromPool(std::move(call), delay, std::move(args));
    delayedCall->addEventListener(Event::REMOVE_FROM_JUGGLER, listen(&Juggler::onPooledDelayedCallComplete));
    add(delayedCall);
    return delayedCall;
}

std::shared_ptr<DelayedCall> Juggler::repeatCallWith(utils::Callback call, double interval, int repeatCount,
                                                     std::vector<platform::Value> args) {
    if (!call) return nullptr;
    auto delayedCall = DelayedCall::fromPool(std::move(call), interval, std::move(args));
    delayedCall->setRepeatCount(repeatCount);
    delayedCall->addEventListener(Event::REMOVE_FROM_JUGGLER, listen(&Juggler::onPooledDelayedCallComplete));
    add(delayedCall);
    return delayedCall;
}

void Juggler::onPooledDelayedCallComplete(Event* event) {
    auto* delayedCall = dynamic_cast<DelayedCall*>(event->target());
    if (delayedCall) DelayedCall::toPool(delayedCall->shared_from_this());
}

std::shared_ptr<Tween> Juggler::pooledTween(platform::Value target, double time, std::string_view transition) {
    auto tween = Tween::fromPool(std::move(target), time, transition);
    tween->setReturnsToPoolOnRemoval(true);
    tween->addEventListener(Event::REMOVE_FROM_JUGGLER, listen(&Juggler::onPooledTweenComplete));
    add(tween);
    return tween;
}

std::shared_ptr<Tween> Juggler::tween(const platform::Value& target, double time, const platform::Value& properties) {
    auto tween = Tween::fromPool(target, time, Transitions::LINEAR);
    // A refused tween is neither juggled nor handed back to the pool.
    if (const auto& object = properties.object()) {
        for (const auto& [key, value] : object->members()) {
            if (tween->setProperty(key, value)) continue;
            if (utils::hasProperty(target, key)) {
                tween->animate(key, value.isNumber() ? value.asDouble() : 0.0);
            } else {
                throw platform::errors::ArgumentError("Invalid property: " + key);
            }
        }
    }
    tween->addEventListener(Event::REMOVE_FROM_JUGGLER, listen(&Juggler::onPooledTweenComplete));
    add(tween);
    return tween;
}

void Juggler::onPooledTweenComplete(Event* event) {
    auto* tween = dynamic_cast<Tween*>(event->target());
    if (tween) Tween::toPool(tween->shared_from_this());
}

void Juggler::onRemove(Event* event) {
    EventDispatcher* target = event->target();
    remove(dynamic_cast<IAnimatable*>(target));
    auto* tween = dynamic_cast<Tween*>(target);
    if (tween && tween->isComplete()) add(tween->nextTween());
}

void Juggler::advanceObjects(double time) {
    std::size_t numObjects = mObjects.size();
    const std::shared_ptr<Juggler> self = weak_from_this().lock();  // null unless shared-owned

    // A pass started while an object of an outer pass runs (an object advancing its own juggler)
    // moves the slots: the outer pass's object is held by a reference from here on.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    if (mRunning && mRunning->index != kNone) {
        if (!mRunning->keep) mRunning->keep = mObjects[mRunning->index];
        mRunning->index = kNone;
    }
    Running running{kNone, nullptr};
    struct Restore {
        Juggler& juggler;
        Running* outer;
        ~Restore() { juggler.mRunning = outer; }
    } restore{*this, mRunning};
    mRunning = &running;

    // Each object is moved down over the holes before it is advanced; the tail that was added
    // during the pass is moved down after it. The list is never shifted while objects run.
    // Objects live apart on the heap: asking early for the one kAhead places on (the first 256
    // bytes: a tween's fields that a step reads), and for the memory of the one half as far on
    // that its step reads (a tween's target: the first 256 bytes of a display object hold its
    // placement), hides the memory's latency when thousands run. They are asked into the second
    // level cache, which takes more requests at once than the first.
    constexpr std::size_t kAhead = 8;
    constexpr std::size_t kTargetAhead = kAhead / 2;
    std::size_t currentIndex = 0;
    std::size_t i = 0;
    for (; i < numObjects && i < mObjects.size(); ++i) {
        if (i + kAhead < mObjects.size()) {
            if (const char* ahead = reinterpret_cast<const char*>(mObjects[i + kAhead].get())) {
                for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line, 0, 2);
            }
        }
        if (i + kTargetAhead < mObjects.size()) {
            if (const IAnimatable* ahead = mObjects[i + kTargetAhead].get()) {
                if (const char* memory = static_cast<const char*>(ahead->stepMemory())) {
                    for (int line = 0; line < 4; ++line) __builtin_prefetch(memory + 64 * line, 1, 2);
                }
            }
        }
        IAnimatable* object = mObjects[i].get();
        if (!object) continue;
        if (currentIndex != i) mObjects[currentIndex] = std::move(mObjects[i]);  // leaves slot i empty
        running.index = currentIndex;
        object->advanceTime(time);
        running.index = kNone;
        if (running.keep) running.keep = nullptr;
        ++currentIndex;
    }

    if (currentIndex != i) {
        std::size_t length = mObjects.size();
        std::size_t next = currentIndex;
        for (std::size_t k = i; k < length; ++k) mObjects[next++] = std::move(mObjects[k]);
        if (next < mObjects.size()) mObjects.resize(next);
    }
}

}  // namespace engine::animation
