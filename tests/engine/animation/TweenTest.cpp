/*
 * Drives Tween objects through advanceTime with chosen steps and checks the animated values, the
 * order of callbacks and the time carried over between cycles. Most targets are dynamic objects
 * with x and y; Node and Bar stand in for native objects whose properties are reached through a
 * PropertyTable. Start values are read when a tween begins to advance, not when animate is called.
 * Most steps and durations are binary fractions such as 0.25, which add up without rounding and
 * allow exact comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "engine/utils/Callback.h"
#include "engine/utils/PropertyAccess.h"
#include "engine/utils/PropertyHolder.h"
#include "engine/utils/PropertyTable.h"
#include "platform/Boxed.h"

using engine::animation::Transitions;
using engine::animation::Tween;
using engine::utils::Callback;
using engine::utils::PropertyHolder;
using engine::utils::PropertyTable;
using platform::Value;

namespace {

Value point(double x = 0, double y = 0) { return Value::newObject({{"x", x}, {"y", y}}); }

// A tween with a log of its callbacks.
struct Logged {
    std::vector<std::string> log;
    // The callbacks capture this, so the log must stay alive and must not be moved while the tween
    // can still advance.
    void attach(Tween& t) {
        t.setOnStart([this] { log.push_back("start"); });
        t.setOnRepeat([this] { log.push_back("repeat"); });
        t.setOnComplete([this] { log.push_back("complete"); });
    }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& s : log) n += s == what;
        return n;
    }
};

// A native object with a property table, and a subclass that extends it.
class Node : public platform::Object, public PropertyHolder {
public:
    double x() const { return mX; }
    void setX(double v) { mX = v; }
    // The table is built on the first call and shared by all instances, which is why its accessors
    // take the object as a parameter.
    const PropertyTable& propertyTable() const override {
        static const PropertyTable table = PropertyTable().add<Node>(
            "x", [](Node& n) { return n.x(); }, [](Node& n, double v) { n.setX(v); });
        return table;
    }

private:
    double mX = 0;
};

class Bar : public Node {
public:
    double fill = 0.5;
    const PropertyTable& propertyTable() const override {
        // The parent pointer makes x reachable through this table too. The qualified call bypasses
        // virtual dispatch, which would otherwise re-enter this function while its static is being
        // initialized. The pointer stays valid because the parent table is itself a static.
        static const PropertyTable table = PropertyTable(&Node::propertyTable()).add<Bar>(
            "fill", [](Bar& b) { return b.fill; }, [](Bar& b, double v) { b.fill = v; });
        return table;
    }
};

}  // namespace

TEST(Tween, LinearStepsAndOneLongStep) {
    Value target = point();
    Tween t(target, 1.0);
    Logged l;
    l.attach(t);
    const double expected[] = {25, 50, 75, 100};
    for (int i = 0; i < 4; ++i) {
        // Time runs even without animated properties; the check comes before the step because the
        // fourth one completes the tween.
        EXPECT_FALSE(t.isComplete());
        t.advanceTime(0.25);
        EXPECT_EQ(target["x"].asDouble(), 0.0);  // nothing animated yet
    }
    (void)expected;

    Value p = point();
    Tween u(p, 1.0);
    u.animate("x", 100);
    Logged m;
    m.attach(u);
    for (double want : expected) {
        u.advanceTime(0.25);
        EXPECT_EQ(p["x"].asDouble(), want);
    }
    EXPECT_TRUE(u.isComplete());
    EXPECT_EQ(m.log, (std::vector<std::string>{"start", "complete"}));

    Value q = point();
    Tween w(q, 1.0);
    w.animate("x", 100);
    Logged n;
    n.attach(w);
    // The step overshoots by 0.5, yet both the value and currentTime stop at the end of the tween.
    w.advanceTime(1.5);
    EXPECT_EQ(q["x"].asDouble(), 100.0);
    EXPECT_EQ(w.currentTime(), 1.0);
    EXPECT_EQ(n.log, (std::vector<std::string>{"start", "complete"}));
    w.advanceTime(1.0);  // finished: ignored
    EXPECT_EQ(n.count("complete"), 1);
}

TEST(Tween, ZeroLengthAndZeroStep) {
    Value p = point();
    Tween t(p, 0.0);
    // A zero duration is replaced by a tiny positive one, so progress never divides by zero.
    EXPECT_EQ(t.totalTime(), 0.0001);
    Logged l;
    l.attach(t);
    t.animate("x", 10);
    // A step of zero leaves the tween untouched: not even the start callback runs.
    t.advanceTime(0.0);
    EXPECT_TRUE(l.log.empty());
    EXPECT_EQ(p["x"].asDouble(), 0.0);
    t.advanceTime(0.0001);
    EXPECT_TRUE(t.isComplete());
    EXPECT_EQ(p["x"].asDouble(), 10.0);
}

TEST(Tween, DelayIsExactAndReplaceable) {
    Value p = point();
    Tween t(p, 1.0);
    t.animate("x", 100);
    t.setDelay(0.5);
    Logged l;
    l.attach(t);
    // Two quarter steps use up the delay exactly. Reaching its end does not start the tween yet;
    // the next step does, and lands at 25.
    t.advanceTime(0.25);
    t.advanceTime(0.25);
    EXPECT_TRUE(l.log.empty());
    EXPECT_EQ(p["x"].asDouble(), 0.0);
    t.advanceTime(0.25);
    EXPECT_EQ(l.log, std::vector<std::string>{"start"});
    EXPECT_EQ(p["x"].asDouble(), 25.0);

    Value q = point();
    Tween u(q, 1.0);
    u.animate("x", 100);
    u.setDelay(2);
    // The second delay replaces the first instead of adding to it, so the tween begins after 1
    // second, and half a second later x is 50.
    u.setDelay(1);
    u.advanceTime(1.0);
    EXPECT_EQ(q["x"].asDouble(), 0.0);
    u.advanceTime(0.5);
    EXPECT_EQ(q["x"].asDouble(), 50.0);
}

// Repeat count 2, repeat delay 0.5, reverse: up in the first second, 0.5 s at the top, down in the
// next second; one start, one repeat, one complete.
TEST(Tween, RepeatWithDelayAndReverseFollowsItsTimeline) {
    Value p = point();
    Tween t(p, 1.0);
    t.animate("x", 100);
    t.setRepeatCount(2);
    t.setRepeatDelay(0.5);
    t.setReverse(true);
    std::vector<std::string> log;
    t.setOnStart([&] { log.push_back("start"); });
    t.setOnRepeat([&] { log.push_back("repeat"); });
    t.setOnComplete([&] { log.push_back("complete"); });
    // The update callback reads the target, which shows that properties are written before it
    // runs.
    t.setOnUpdate([&] { log.push_back(p["x"].toString()); });

    // Ten quarter steps: four up, two waiting at 100 during the repeat delay, four back down.
    const double timeline[] = {25, 50, 75, 100, 100, 100, 75, 50, 25, 0};
    for (double want : timeline) {
        t.advanceTime(0.25);
        EXPECT_EQ(p["x"].asDouble(), want);
    }
    EXPECT_TRUE(t.isComplete());
    // The two waiting steps trigger no update, so 100 appears once. Update comes before repeat or
    // complete within the same step.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "25", "50", "75", "100", "repeat", "75", "50", "25", "0",
                                             "complete"}));

    // The same in one step of 2.5 s: the surplus runs down the repeat delay and the second cycle.
    Value q = point();
    Tween u(q, 1.0);
    u.animate("x", 100);
    u.setRepeatCount(2);
    u.setRepeatDelay(0.5);
    u.setReverse(true);
    Logged l;
    l.attach(u);
    // The step splits into 1 s for the first cycle, 0.5 s of delay and 1 s for the reversed cycle,
    // which ends at 0.
    u.advanceTime(2.5);
    EXPECT_EQ(q["x"].asDouble(), 0.0);
    EXPECT_EQ(l.log, (std::vector<std::string>{"start", "repeat", "complete"}));
}

// Halves round towards positive infinity, as floor(v + 0.5) does: -2.5 becomes -2 and -1.5 becomes
// -1. Rounding with std::round would give -3 and -2 instead.
TEST(Tween, RoundToIntHalvesGoUp) {
    struct Case {
        double end, want;
    } cases[] = {{5, 3}, {-5, -2}, {3, 2}, {-3, -1}};
    for (auto c : cases) {
        Value p = point();
        Tween t(p, 1.0);
        t.setRoundToInt(true);
        t.animate("x", c.end);
        t.advanceTime(0.5);
        EXPECT_EQ(p["x"].asDouble(), c.want) << c.end;
    }
}

TEST(Tween, SamePropertyTwiceAndEndValues) {
    Value p = point();
    Tween t(p, 1.0);
    t.animate("x", 10);
    t.animate("x", 20);
    // The lookup reports the first entry for a name, although the second one decides the final
    // value.
    EXPECT_EQ(t.getEndValue("x"), 10.0);
    t.advanceTime(1.0);
    EXPECT_EQ(p["x"].asDouble(), 20.0);  // the later entry is written last
    try {
        t.getEndValue("y");
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "The property 'y' is not animated");
    }
}

TEST(Tween, StringStartValueCountsAsZero) {
    Value p = Value::newObject({{"x", "abc"}});
    Tween t(p, 1.0);
    // With the start taken as 0, the halfway value is 5.
    t.animate("x", 10);
    t.advanceTime(0.5);
    EXPECT_EQ(p["x"].asDouble(), 5.0);
}

TEST(Tween, NullTargetKeepsTime) {
    Tween t(nullptr, 1.0);
    // No entry is recorded for a null target, which is why getEndValue throws below even for x.
    t.animate("x", 5);  // nothing to animate
    t.setRepeatCount(2);
    Logged l;
    l.attach(t);
    t.advanceTime(2.0);
    EXPECT_EQ(l.log, (std::vector<std::string>{"start", "repeat", "complete"}));
    EXPECT_THROW(t.getEndValue("x"), platform::errors::ArgumentError);
}

TEST(Tween, EndlessAndNegativeRepeatCounts) {
    Tween endless(nullptr, 1.0);
    // A count of 0 repeats without end: 3.5 seconds hold three full cycles and half of a fourth.
    endless.setRepeatCount(0);
    Logged l;
    l.attach(endless);
    endless.advanceTime(3.5);
    EXPECT_EQ(l.count("repeat"), 3);
    EXPECT_FALSE(endless.isComplete());

    // A negative count completes like 1 but never reports completion; a carried-over time after the
    // completion makes no progress and ends the step.
    Tween negative(nullptr, 1.0);
    negative.setRepeatCount(-1);
    Logged m;
    m.attach(negative);
    negative.advanceTime(5.0);
    EXPECT_EQ(m.count("complete"), 1);
    EXPECT_FALSE(negative.isComplete());
    negative.advanceTime(5.0);
    EXPECT_EQ(m.count("complete"), 1);
}

TEST(Tween, RepeatDelayPastTheCycleEndsTheStep) {
    // The first value cancels the one-second cycle exactly, the others go beyond it. With an
    // endless count no completion would stop the loop, so the step must end itself after one
    // repeat.
    for (double repeatDelay : {-1.0, -2.0, -1e9}) {
        Tween t(nullptr, 1.0);
        t.setRepeatCount(0);
        t.setRepeatDelay(repeatDelay);
        int repeats = 0;
        t.setOnRepeat([&] { ++repeats; });
        t.advanceTime(10.0);  // must return
        EXPECT_EQ(repeats, 1) << repeatDelay;
    }
}

// 10^5 cycles carried over in one step run in a loop: the callbacks all see the same stack depth.
TEST(Tween, ManyCarriedOverCyclesDoNotGrowTheStack) {
    const int cycles = 100000;
    // 1/1024 is a power of two, so subtracting it 100000 times from the step leaves no rounding
    // error and the repeat count is exact.
    Tween t(nullptr, 1.0 / 1024);
    t.setRepeatCount(0);
    int repeats = 0;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    t.setOnRepeat([&] {
        // The address of a local variable serves as a measure of stack depth; a recursive
        // carry-over would spread lowest and highest apart.
        int marker = 0;
        auto here = reinterpret_cast<std::uintptr_t>(&marker);
        lowest = std::min(lowest, here);
        highest = std::max(highest, here);
        ++repeats;
    });
    t.advanceTime(cycles / 1024.0);
    EXPECT_EQ(repeats, cycles);
    EXPECT_EQ(highest, lowest);
}

TEST(Tween, TransitionsByNameAndFunction) {
    Value p = point();
    Tween t(p, 1.0, Transitions::EASE_IN);
    EXPECT_EQ(t.transition(), "easeIn");
    t.animate("x", 100);
    t.advanceTime(0.5);
    // The curve is cubic: 0.5 cubed is 0.125, and x follows at 12.5 of 100.
    EXPECT_EQ(t.progress(), 0.125);
    EXPECT_EQ(p["x"].asDouble(), 12.5);

    t.setTransitionFunc([](double r) { return r * 2; });
    EXPECT_EQ(t.transition(), "custom");

    try {
        t.setTransition("bogus");
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid transiton: bogus");
    }
    // The name is stored before the lookup fails, and the function is left empty. Code that
    // catches the error has to set another transition before advancing.
    EXPECT_EQ(t.transition(), "bogus");
    EXPECT_FALSE(t.transitionFunc());

    try {
        Tween bad(p, 1.0, Transitions::Function());
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Transition must be either a string or a function");
    }
}

TEST(Tween, CallbacksReceiveTheirArgumentLists) {
    Tween t(nullptr, 1.0);
    std::vector<std::string> seen;
    t.setOnComplete([&](const Value& a, const Value& b) { seen.push_back(a.toString() + "," + b.toString()); });
    t.setOnCompleteArgs({1, "two"});
    // No arguments were set for this callback, so its parameter arrives as null.
    t.setOnUpdate([&](const Value& a) { seen.push_back("update:" + a.toString()); });
    t.advanceTime(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"update:null", "1,two"}));
}

TEST(Tween, ResetFromTheCompleteCallbackTakesTheCarriedTime) {
    Value p = point();
    Tween t(p, 1.0);
    t.animate("x", 100);
    bool again = true;
    t.setOnComplete([&] {
        if (!again) return;
        again = false;
        // The first second brings x to 100, where the restarted tween begins. The remaining 0.5 s
        // of the same step then takes it halfway to 0, so x ends at 50.
        t.reset(p, 1.0);
        t.animate("x", 0);
    });
    t.advanceTime(1.5);
    EXPECT_EQ(p["x"].asDouble(), 50.0);
}

TEST(Tween, NextTweenSurvivesResetAndPool) {
    auto next = std::make_shared<Tween>(nullptr, 1.0);
    auto t = Tween::fromPool(nullptr, 1.0);
    t->setNextTween(next);
    t->reset(nullptr, 2.0);
    EXPECT_EQ(t->nextTween(), next);
    Tween::toPool(t);
    EXPECT_EQ(t->nextTween(), next);
    auto again = Tween::fromPool(nullptr, 1.0);
    // The pool hands back the very object it was given, so a pointer kept after toPool refers to a
    // tween that may already be in use again.
    EXPECT_EQ(again, t);
    // Neither reset nor toPool drops the link, so it is cleared by hand.
    again->setNextTween(nullptr);
}

TEST(Tween, SetPropertyByName) {
    Tween t(nullptr, 1.0);
    EXPECT_TRUE(t.setProperty("delay", 0.5));
    EXPECT_EQ(t.delay(), 0.5);
    // Values are converted to the type of the property: the string "3" becomes a count and 1
    // becomes true.
    EXPECT_TRUE(t.setProperty("repeatCount", "3"));
    EXPECT_EQ(t.repeatCount(), 3);
    EXPECT_TRUE(t.setProperty("reverse", 1));
    EXPECT_TRUE(t.reverse());
    EXPECT_TRUE(t.setProperty("transition", "easeOut"));
    EXPECT_EQ(t.transition(), "easeOut");
    int called = 0;
    // A callback is no plain value, so it travels inside a Boxed object.
    EXPECT_TRUE(t.setProperty("onStart", std::make_shared<platform::Boxed<Callback>>(Callback([&] { ++called; }))));
    EXPECT_TRUE(t.setProperty("onStartArgs", Value::newArray({1, 2})));
    EXPECT_EQ(t.onStartArgs().size(), 2u);
    // An unknown name returns false, while a read-only property, a method name or a value of the
    // wrong type throws.
    EXPECT_FALSE(t.setProperty("x", 3));
    EXPECT_THROW(t.setProperty("isComplete", true), platform::errors::Error);
    EXPECT_THROW(t.setProperty("animate", 1), platform::errors::Error);
    EXPECT_THROW(t.setProperty("onStart", 5), platform::errors::Error);
    // The step passes the 0.5 delay by 0.1, which starts the tween. The callback takes no
    // parameters and still runs with two arguments set.
    t.advanceTime(0.6);
    EXPECT_EQ(called, 1);
}

TEST(PropertyTable, NativeTargetsAndDerivedTables) {
    auto bar = std::make_shared<Bar>();
    Value target = bar;
    EXPECT_TRUE(engine::utils::hasProperty(target, "x"));
    EXPECT_TRUE(engine::utils::hasProperty(target, "fill"));
    EXPECT_FALSE(engine::utils::hasProperty(target, "y"));
    // Inheritance works one way: the base class does not see properties of the derived one. A
    // plain number has none and gives false rather than an error.
    EXPECT_FALSE(engine::utils::hasProperty(Value(std::make_shared<Node>()), "fill"));
    EXPECT_FALSE(engine::utils::hasProperty(Value(3), "x"));

    Tween t(target, 1.0);
    t.animate("x", 10);
    t.animate("fill", 1.0);
    t.advanceTime(0.5);
    // Both start from the object's current values: x goes from 0 to 10 and fill from 0.5 to 1, so
    // halfway they are 5 and 0.75.
    EXPECT_EQ(bar->x(), 5.0);
    EXPECT_EQ(bar->fill, 0.75);

    Tween bad(target, 1.0);
    // Naming a missing property is accepted here; the error comes with the first advance, when the
    // property is accessed.
    bad.animate("y", 1);
    try {
        bad.advanceTime(0.5);
        FAIL();
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "Property y not found on a native object");
    }
}
