#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "platform/errors/ArgumentError.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/utils/Callback.h"
#include "platform/Boxed.h"

using engine::animation::DelayedCall;
using engine::animation::IAnimatable;
using engine::animation::Juggler;
using engine::animation::Tween;
using engine::events::Event;
using engine::utils::Callback;
using platform::Value;

namespace {

// A juggler that shows its list.
class OpenJuggler : public Juggler {
public:
    using Juggler::objects;
};

// Records every advance; runs an optional action during it.
class Probe : public IAnimatable {
public:
    explicit Probe(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void advanceTime(double time) override {
        log->push_back(name + ":" + std::to_string(time).substr(0, 4));
        if (action) action();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> action;
};

Value boxed(Callback cb) { return std::make_shared<platform::Boxed<Callback>>(std::move(cb)); }

}  // namespace

TEST(Juggler, AddIsIdempotentAndReAddAppends) {
    std::vector<std::string> log;
    OpenJuggler j;
    auto a = std::make_shared<Probe>("a", &log);
    auto b = std::make_shared<Probe>("b", &log);
    j.add(a);
    j.add(a);
    j.add(b);
    j.add(nullptr);
    EXPECT_EQ(j.objects().size(), 2u);
    j.remove(a.get());
    EXPECT_FALSE(j.contains(a.get()));
    EXPECT_EQ(j.objects().size(), 2u);  // a hole until the next pass
    j.add(a);
    j.advanceTime(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b:0.50", "a:0.50"}));
    EXPECT_EQ(j.objects().size(), 2u);
}

TEST(Juggler, AddedDuringAPassStartsNextPassWithItsWholeTime) {
    std::vector<std::string> log;
    Juggler j;
    auto a = std::make_shared<Probe>("a", &log);
    auto late = std::make_shared<Probe>("late", &log);
    a->action = [&] { j.add(late); };
    j.add(a);
    j.advanceTime(0.25);
    EXPECT_EQ(log, std::vector<std::string>{"a:0.25"});
    a->action = nullptr;
    j.advanceTime(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0.25", "a:0.50", "late:0.50"}));
}

TEST(Juggler, RemovalAndPurgeDuringAPass) {
    std::vector<std::string> log;
    OpenJuggler j;
    auto a = std::make_shared<Probe>("a", &log);
    auto b = std::make_shared<Probe>("b", &log);
    auto c = std::make_shared<Probe>("c", &log);
    a->action = [&] { j.remove(b.get()); };
    j.add(a);
    j.add(b);
    j.add(c);
    j.advanceTime(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1.00", "c:1.00"}));
    EXPECT_EQ(j.objects().size(), 2u);  // compacted in the same pass

    log.clear();
    auto d = std::make_shared<Probe>("d", &log);
    a->action = [&] {
        j.purge();
        j.add(d);
    };
    j.advanceTime(1);
    EXPECT_EQ(log, std::vector<std::string>{"a:1.00"});
    a->action = nullptr;
    log.clear();
    j.advanceTime(1);
    EXPECT_EQ(log, std::vector<std::string>{"d:1.00"});
    EXPECT_EQ(j.objects().size(), 1u);
}

TEST(Juggler, ElapsedTimeGrowsWhileEmpty) {
    Juggler j;
    j.advanceTime(0.5);
    j.advanceTime(0.25);
    EXPECT_EQ(j.elapsedTime(), 0.75);
}

TEST(Juggler, DelayCallWithZeroDelayAndArguments) {
    Juggler j;
    std::vector<std::string> seen;
    EXPECT_EQ(j.delayCall(Callback(), 1.0), nullptr);
    auto call = j.delayCall([&](const Value& a, const Value& b) { seen.push_back(a.toString() + b.toString()); },
                            0.0, 7, "x");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->totalTime(), 0.0001);
    j.advanceTime(0.00005);
    EXPECT_TRUE(seen.empty());
    j.advanceTime(0.0001);
    EXPECT_EQ(seen, std::vector<std::string>{"7x"});
    EXPECT_FALSE(j.contains(call.get()));
}

TEST(Juggler, RepeatCallCountsDownInSmallAndLargeSteps) {
    {
        Juggler j;
        std::vector<int> firedAt;
        int step = 0;
        auto call = j.repeatCall([&] { firedAt.push_back(step); }, 1.0, 3);
        std::size_t pool = DelayedCall::poolSize();
        for (step = 1; step <= 8; ++step) j.advanceTime(0.5);
        EXPECT_EQ(firedAt, (std::vector<int>{2, 4, 6}));
        EXPECT_FALSE(j.contains(call.get()));
        EXPECT_EQ(DelayedCall::poolSize(), pool + 1);
    }
    {
        Juggler j;
        int fired = 0;
        j.repeatCall([&] { ++fired; }, 1.0, 3);
        j.advanceTime(3.5);
        EXPECT_EQ(fired, 3);
    }
    {
        Juggler j;
        int fired = 0;
        auto call = j.repeatCall([&] { ++fired; }, 1.0);
        j.advanceTime(10.0);
        EXPECT_EQ(fired, 10);
        EXPECT_TRUE(j.contains(call.get()));
        j.remove(call.get());
    }
}

// 10^5 intervals in one step fire in a loop, all at the same stack depth.
TEST(Juggler, ManySurplusIntervalsDoNotGrowTheStack) {
    Juggler j;
    const int intervals = 100000;
    int fired = 0;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    j.repeatCall(
        [&] {
            int marker = 0;
            auto here = reinterpret_cast<std::uintptr_t>(&marker);
            lowest = std::min(lowest, here);
            highest = std::max(highest, here);
            ++fired;
        },
        1.0 / 1024, intervals);
    j.advanceTime(intervals / 1024.0 + 5);
    EXPECT_EQ(fired, intervals);
    EXPECT_EQ(highest, lowest);
}

TEST(Juggler, FinishedPooledObjectsComeBackLastInFirstOut) {
    Juggler j;
    auto call = j.delayCall([] {}, 0.1);
    j.advanceTime(0.2);
    EXPECT_FALSE(j.contains(call.get()));
    EXPECT_EQ(j.delayCall([] {}, 0.1), call);

    Value target = Value::newObject({{"x", 0}});
    auto tween = j.tween(target, 0.1, Value::newObject({{"x", 1}}));
    j.advanceTime(0.2);
    EXPECT_FALSE(j.contains(tween.get()));
    EXPECT_EQ(target["x"].asDouble(), 1.0);
    EXPECT_EQ(j.tween(target, 0.1, Value::newObject({{"x", 2}})), tween);
    j.purge();
}

TEST(Juggler, TweenFromPropertiesObject) {
    Juggler j;
    Value target = Value::newObject({{"x", 10}, {"y", 0}});
    std::vector<std::string> log;
    auto tween = j.tween(target, 1.0,
                         Value::newObject({{"x", "far"},
                                           {"y", 100},
                                           {"delay", 0.5},
                                           {"transition", "easeIn"},
                                           {"onComplete", boxed([&](const Value& a) { log.push_back(a.toString()); })},
                                           {"onCompleteArgs", Value::newArray({"done"})}}));
    EXPECT_EQ(tween->transition(), "easeIn");
    EXPECT_EQ(tween->delay(), 0.5);
    EXPECT_EQ(tween->getEndValue("x"), 0.0);  // a string counts as 0
    j.advanceTime(1.0);
    EXPECT_EQ(target["y"].asDouble(), 12.5);
    j.advanceTime(0.5);
    EXPECT_EQ(target["x"].asDouble(), 0.0);
    EXPECT_EQ(target["y"].asDouble(), 100.0);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

// A tween refused for an unknown key is neither juggled nor handed back to the pool.
TEST(Juggler, RefusedTweenIsNotJuggledNorPooled) {
    OpenJuggler j;
    Value target = Value::newObject({{"x", 0}});
    while (Tween::poolSize() > 0) Tween::fromPool(nullptr, 1.0);  // an empty pool to start from
    try {
        j.tween(target, 1.0, Value::newObject({{"x", 5}, {"bogus", 1}}));
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid property: bogus");
    }
    EXPECT_EQ(Tween::poolSize(), 0u);
    EXPECT_TRUE(j.objects().empty());
    EXPECT_THROW(j.tween(nullptr, 1.0, Value::newObject({{"x", 5}})), platform::errors::ArgumentError);
    EXPECT_EQ(Tween::poolSize(), 0u);
}

// A tween of `tween` stopped early (remove, removeTweens, purge) is only let go, not pooled: the
// next `tween` is another object, and the stopped one can be juggled again where it stood.
TEST(Juggler, TweenStoppedEarlyIsNotHandedBackToThePool) {
    struct Case {
        const char* name;
        void (*stop)(OpenJuggler&, const std::shared_ptr<Tween>&, const Value&);
    };
    const Case cases[] = {
        {"remove", [](OpenJuggler& j, const std::shared_ptr<Tween>& t, const Value&) { j.remove(t.get()); }},
        {"removeTweens", [](OpenJuggler& j, const std::shared_ptr<Tween>&, const Value& v) { j.removeTweens(v); }},
        {"purge", [](OpenJuggler& j, const std::shared_ptr<Tween>&, const Value&) { j.purge(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenJuggler j;
        while (Tween::poolSize() > 0) Tween::fromPool(nullptr, 1.0);
        Value target = Value::newObject({{"x", 0}});
        auto stopped = j.tween(target, 1.0, Value::newObject({{"x", 10}}));
        j.advanceTime(0.25);
        c.stop(j, stopped, target);
        EXPECT_EQ(Tween::poolSize(), 0u);
        Value other = Value::newObject({{"x", 0}});
        auto next = j.tween(other, 1.0, Value::newObject({{"x", 4}}));
        EXPECT_NE(next, stopped);
        j.remove(next.get());
        j.add(stopped);
        j.advanceTime(0.25);
        EXPECT_DOUBLE_EQ(target["x"].asDouble(), 5.0);
        EXPECT_DOUBLE_EQ(other["x"].asDouble(), 0.0);
        j.purge();
    }
}

TEST(Juggler, NextTweenIsChainedOnTheSameJuggler) {
    Juggler j;
    Value target = Value::newObject({{"x", 0}});
    auto first = std::make_shared<Tween>(target, 1.0);
    first->animate("x", 10);
    auto second = std::make_shared<Tween>(target, 1.0);
    second->animate("x", 20);
    first->setNextTween(second);
    j.add(first);
    j.advanceTime(1.5);  // the surplus is not handed on
    EXPECT_TRUE(j.contains(second.get()));
    EXPECT_EQ(target["x"].asDouble(), 10.0);
    j.advanceTime(0.5);
    EXPECT_EQ(target["x"].asDouble(), 15.0);
    first->setNextTween(nullptr);
}

TEST(Juggler, RemoveTweensByTarget) {
    Juggler j;
    Value a = Value::newObject({{"x", 0}});
    Value b = Value::newObject({{"x", 0}});
    j.tween(a, 1.0, Value::newObject({{"x", 10}}));
    j.tween(b, 1.0, Value::newObject({{"x", 10}}));
    EXPECT_TRUE(j.containsTweens(a));
    EXPECT_FALSE(j.containsTweens(nullptr));
    j.removeTweens(a);
    EXPECT_FALSE(j.containsTweens(a));
    EXPECT_TRUE(j.containsTweens(b));
    j.advanceTime(0.5);
    EXPECT_EQ(a["x"].asDouble(), 0.0);
    EXPECT_EQ(b["x"].asDouble(), 5.0);
    j.purge();
}

TEST(Juggler, JugglersNest) {
    Juggler outer;
    auto inner = std::make_shared<Juggler>();
    int fired = 0;
    inner->delayCall([&] { ++fired; }, 1.0);
    outer.add(inner);
    outer.advanceTime(0.6);
    outer.advanceTime(0.6);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(inner->elapsedTime(), 1.2);
}

// A juggler that goes away leaves no listener bound to it on what it juggled.
TEST(Juggler, DestroyedJugglerLeavesNoListeners) {
    auto tween = std::make_shared<Tween>(nullptr, 1.0);
    {
        Juggler j;
        j.add(tween);
        EXPECT_TRUE(tween->hasEventListener(Event::REMOVE_FROM_JUGGLER));
    }
    EXPECT_FALSE(tween->hasEventListener(Event::REMOVE_FROM_JUGGLER));
    tween->advanceTime(1.0);
    EXPECT_TRUE(tween->isComplete());
}

TEST(Juggler, ObjectRemovingItselfIsKeptAliveWhileItRuns) {
    Juggler j;
    Value target = Value::newObject({{"x", 0}});
    {
        auto t = std::make_shared<Tween>(target, 1.0);
        t->animate("x", 1);
        j.add(t);
    }  // the juggler holds the only reference
    j.advanceTime(1.0);
    EXPECT_EQ(target["x"].asDouble(), 1.0);
}

// An object whose run takes it out of its juggler (itself, by a purge, or after a nested pass of
// the same juggler that moves the slots) lives until its run ends, and goes then; the other objects
// run once each.
TEST(Juggler, AnObjectTakenOutDuringItsRunLivesUntilTheRunEnds) {
    struct Case {
        const char* name;
        std::function<void(Juggler&, IAnimatable*)> takeOut;
    };
    const Case cases[] = {
        {"remove", [](Juggler& j, IAnimatable* self) { j.remove(self); }},
        {"purge", [](Juggler& j, IAnimatable*) { j.purge(); }},
        {"nested pass, then remove",
         [](Juggler& j, IAnimatable* self) {
             j.advanceTime(0.25);
             j.remove(self);
         }},
    };
    // Notes its own end in the log.
    struct Mortal : Probe {
        using Probe::Probe;
        ~Mortal() override { log->push_back(name + " gone"); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Juggler j;
        j.add(std::make_shared<Probe>("hole", &log));
        auto first = std::make_shared<Probe>("first", &log);
        j.add(first);
        j.remove(first.get());  // a hole before the mortal: it is moved down while it runs
        bool nested = false;    // outlives the block: the action reads it during the pass below
        {
            auto mortal = std::make_shared<Mortal>("mortal", &log);
            Mortal* self = mortal.get();
            mortal->action = [&j, self, &c, &log, &nested] {
                if (nested) return;  // the nested pass runs it again: once is enough
                nested = true;
                c.takeOut(j, self);
                log.push_back(self->name + " still here");
            };
            j.add(mortal);
        }  // the juggler holds the only reference
        j.add(std::make_shared<Probe>("last", &log));
        j.advanceTime(1.0);
        const auto still = std::find(log.begin(), log.end(), "mortal still here");
        const auto gone = std::find(log.begin(), log.end(), "mortal gone");
        ASSERT_NE(still, log.end());
        ASSERT_NE(gone, log.end());
        EXPECT_LT(still, gone);
        EXPECT_EQ(std::count(log.begin(), log.end(), "mortal gone"), 1);
    }
}

// An object advanced by a juggler drops the last other reference to it (a screen closed by a delayed
// call of its own juggler): the juggler finishes its pass, then goes.
TEST(Juggler, SharedJugglerOutlivesItsPassWhenAnObjectDropsIt) {
    std::vector<std::string> log;
    auto owner = std::make_shared<Juggler>();
    std::weak_ptr<Juggler> watch = owner;
    Juggler* juggler = owner.get();
    auto closer = std::make_shared<Probe>("closer", &log);
    closer->action = [&] { owner.reset(); };
    auto after = std::make_shared<Probe>("after", &log);
    juggler->add(closer);
    juggler->delayCall(Callback([&] { log.push_back("call"); }), 0.5);
    juggler->add(after);
    closer.reset();
    after.reset();

    juggler->advanceTime(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"closer:1.00", "call", "after:1.00"}));
    EXPECT_TRUE(watch.expired());
}

// A pooled tween taken again after it finished is a fresh one: nothing of its first life (delay,
// repeats, rounding, callbacks, next tween, listeners) is left, and it moves its new target exactly
// as a newly made tween moves another.
TEST(Juggler, PooledTweenReusedAfterItFinishedBehavesAsAFreshOne) {
    OpenJuggler j;
    std::vector<std::string> log;
    Value first = Value::newObject({{"x", 0}});
    auto used = j.pooledTween(first, 0.5, "easeIn");
    used->animate("x", 7);
    used->setDelay(0.25);
    used->setRoundToInt(true);
    used->setRepeatCount(2);
    used->setOnComplete(Callback([&] { log.push_back("first done"); }));
    auto stale = std::make_shared<Tween>(Value::newObject({{"x", 0}}), 1.0);
    used->setNextTween(stale);
    j.advanceTime(2.0);
    EXPECT_EQ(log, std::vector<std::string>{"first done"});
    j.advanceTime(0.0);  // compacts the list: the chained tween is all that is left
    ASSERT_EQ(j.objects().size(), 1u);
    j.purge();

    Value again = Value::newObject({{"x", 10}, {"y", 0}});
    Value fresh = Value::newObject({{"x", 10}, {"y", 0}});
    auto reused = j.pooledTween(again, 1.0, "easeInOutBack");
    ASSERT_EQ(reused, used);
    EXPECT_EQ(reused->nextTween(), nullptr);
    EXPECT_EQ(reused->delay(), 0.0);
    EXPECT_EQ(reused->repeatCount(), 1);
    EXPECT_FALSE(reused->roundToInt());
    EXPECT_FALSE(reused->onComplete());
    EXPECT_EQ(reused->transition(), "easeInOutBack");
    reused->moveTo(-3.5, 40);
    Juggler other;
    auto made = std::make_shared<Tween>(fresh, 1.0, "easeInOutBack");
    made->moveTo(-3.5, 40);
    other.add(made);
    for (double step : {0.1, 0.25, 0.3, 0.2, 0.5}) {
        j.advanceTime(step);
        other.advanceTime(step);
        EXPECT_EQ(again["x"].asDouble(), fresh["x"].asDouble());
        EXPECT_EQ(again["y"].asDouble(), fresh["y"].asDouble());
    }
    EXPECT_EQ(again["x"].asDouble(), -3.5);
    EXPECT_TRUE(log.size() == 1);  // the first life's completion did not come back
    EXPECT_FALSE(j.contains(reused.get()));
}

// A pooled tween that its own callback stops goes back to the pool at once and fires nothing more
// in that run: no property set, no update, no completion, even when the same callback takes it
// from the pool again for something else (which that run leaves untouched).
TEST(Juggler, PooledTweenReleasedMidRunDoesNotFire) {
    struct Cases {
        const char* name;
        bool takeAgain;
    };
    for (const Cases c : {Cases{"stopped", false}, Cases{"stopped and taken again", true}}) {
        SCOPED_TRACE(c.name);
        OpenJuggler j;
        std::vector<std::string> log;
        Value target = Value::newObject({{"x", 0}});
        Value next = Value::newObject({{"x", 0}});
        std::shared_ptr<Tween> retaken;
        auto tween = j.pooledTween(target, 0.5);
        tween->animate("x", 10);
        tween->setOnStart(Callback([&] {
            log.push_back("start");
            j.removeTweens(target);
            if (c.takeAgain) {
                retaken = j.pooledTween(next, 1.0);
                retaken->animate("x", 4);
            }
        }));
        tween->setOnUpdate(Callback([&] { log.push_back("update"); }));
        tween->setOnComplete(Callback([&] { log.push_back("complete"); }));
        const std::size_t pool = Tween::poolSize();
        j.advanceTime(1.0);  // would start, update and complete in one step
        EXPECT_EQ(log, std::vector<std::string>{"start"});
        EXPECT_EQ(target["x"].asDouble(), 0.0);
        if (c.takeAgain) {
            ASSERT_EQ(retaken, tween);
            EXPECT_EQ(Tween::poolSize(), pool);
            EXPECT_EQ(retaken->currentTime(), 0.0);  // not moved by the stopped run
            EXPECT_EQ(next["x"].asDouble(), 0.0);
            j.advanceTime(0.5);
            EXPECT_EQ(next["x"].asDouble(), 2.0);
            EXPECT_EQ(log, std::vector<std::string>{"start"});
        } else {
            EXPECT_EQ(Tween::poolSize(), pool + 1);
        }
        j.purge();
    }
}

// Pooled tweens go back to the pool however they leave a juggler, once each; tweens made with
// `new` are only let go.
TEST(Juggler, PooledTweensReturnToThePoolOnEveryRemoval) {
    struct Thing : platform::Object {};
    OpenJuggler j;
    auto thing = std::make_shared<Thing>();
    auto otherThing = std::make_shared<Thing>();
    while (Tween::poolSize() > 0) Tween::fromPool(nullptr, 1.0);
    std::vector<std::string> log;

    auto a = j.pooledTween(Value(thing), 1.0);
    auto b = j.pooledTween(Value(thing), 2.0);
    auto c = j.pooledTween(Value(otherThing), 1.0);
    c->setOnComplete(Callback([&] { log.push_back("c"); }));
    auto plain = std::make_shared<Tween>(Value(thing), 1.0);
    j.add(plain);
    j.removeTweensOf(thing.get());
    EXPECT_FALSE(j.containsTweens(Value(thing)));
    EXPECT_TRUE(j.contains(c.get()));
    EXPECT_EQ(Tween::poolSize(), 2u);  // a and b, not the plain one
    j.removeTweensOf(thing.get());     // nothing left of it: nothing more comes back
    EXPECT_EQ(Tween::poolSize(), 2u);

    j.remove(c.get());
    EXPECT_EQ(Tween::poolSize(), 3u);
    j.advanceTime(2.0);
    EXPECT_TRUE(log.empty());

    auto d = j.pooledTween(Value(otherThing), 1.0);
    j.advanceTime(1.0);  // completes: back in the pool once, though both listeners ran
    EXPECT_EQ(Tween::poolSize(), 3u);
    auto e = j.pooledTween(Value(otherThing), 1.0);
    auto f = j.pooledTween(Value(otherThing), 1.0);
    EXPECT_NE(e, f);
    j.purge();
    EXPECT_EQ(Tween::poolSize(), 3u);
    EXPECT_THROW(j.pooledTween(Value(thing), 1.0, "noSuchTransition"), platform::errors::ArgumentError);
    EXPECT_EQ(Tween::poolSize(), 3u);
    EXPECT_TRUE(j.objects().empty() || !j.objects().back());
}
