/*
 * Checks how a dispatcher picks and orders the listeners it runs, how an event climbs a chain of
 * parents, and when events and chains enter and leave their pools. Most tests register listeners
 * that append strings to a vector, dispatch, and compare the whole vector, so order and number of
 * calls are checked together. Node supplies the parent link for bubbling and methods of several
 * signatures. The pools are shared by the whole process, so tests measure changes against a size
 * read beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/TypeError.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

using engine::events::EnterFrameEvent;
using engine::events::Event;
using engine::events::EventDispatcher;
using engine::events::listen;
using engine::events::Listener;
using platform::Value;

namespace {

// A dispatcher with a parent link, standing in for a display object.
class Node : public EventDispatcher {
public:
    // The parent is a plain pointer that is not owned. Tests declare the parent before the child,
    // so it is destroyed after it.
    explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}

    std::string name;
    Node* parent;
    // While this is null the node's methods record nothing, so a test must set it before a
    // dispatch whose calls it wants to see. The vector belongs to the test.
    std::vector<std::string>* log = nullptr;

    void onZero() { record(name + ":zero"); }
    void onOne(Event* e) { record(name + ":one:" + e->type()); }
    void onTwo(Event* e, const Value& data) { record(name + ":two:" + e->type() + ":" + data.toString()); }
    // std::to_string prints six decimals, which is why a passed time of 0.5 is expected as
    // "0.500000".
    void onFrame(EnterFrameEvent* e) { record(name + ":frame:" + std::to_string(e->passedTime())); }
    // Appends directly because record() is not const. The pointer is const here but the vector it
    // points to is not, so the push is allowed.
    void onConst(Event*) const { if (log) log->push_back(name + ":const"); }

protected:
    // Gives the next object on the way up; a null parent ends the climb.
    EventDispatcher* bubbleParent() const noexcept override { return parent; }

private:
    void record(const std::string& s) { if (log) log->push_back(s); }
};

// A listener that records a name.
Listener recorder(std::vector<std::string>& log, std::string name) {
    // The log is held by reference and must outlive the listener, while the name is moved in. Each
    // call wraps a new callable and so yields a listener with its own identity: keep the result if
    // it has to be removed or added again.
    return listen([&log, name] { log.push_back(name); });
}

// A free function cannot capture a log, so it writes to this global one. Tests clear it before
// they count entries.
std::vector<std::string> gFreeLog;
void freeListener(Event* e) { gFreeLog.push_back("free:" + e->type()); }

}  // namespace

TEST(EventDispatcher, DispatchWithoutListenerTakesNoPooledEvent) {
    EventDispatcher d;
    { auto warm = Event::fromPool("warm"); }
    std::size_t pool = Event::poolSize();
    d.dispatchEventWith("x");
    EXPECT_EQ(Event::poolSize(), pool);
    EXPECT_FALSE(d.hasEventListener("x"));

    // This event lives on the stack, so its target can still be read after the dispatch. With no
    // listener for the type and no bubbling, the dispatcher leaves before it sets one.
    Event e("x");
    d.dispatchEvent(&e);
    EXPECT_EQ(e.target(), nullptr);   // untouched
}

TEST(EventDispatcher, ListenerRemovedDuringDispatchRunsOnceMore) {
    EventDispatcher d;
    std::vector<std::string> log;
    Listener later = recorder(log, "later");
    d.addEventListener("x", listen([&] {
        log.push_back("first");
        // The running dispatch goes on with the list it started with, so "later" still gets its
        // call. On the second dispatch this removes a listener that is already absent, which does
        // nothing.
        d.removeEventListener("x", later);
    }));
    d.addEventListener("x", later);

    d.dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later"}));
    log.clear();
    d.dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(EventDispatcher, ListenerAddedDuringDispatchRunsFromTheNextOne) {
    EventDispatcher d;
    std::vector<std::string> log;
    Listener added = recorder(log, "added");
    d.addEventListener("x", listen([&] {
        log.push_back("first");
        // Enough additions to make the list reallocate under the running dispatch.
        d.addEventListener("x", added);
        // Forty new types add forty entries beside the one being dispatched, so growth of the
        // dispatcher's own storage is exercised too.
        for (int i = 0; i < 40; ++i) d.addEventListener("y" + std::to_string(i), added);
    }));
    // Every recorder() result is a distinct listener, so twenty fillers with the same name are all
    // kept.
    for (int i = 0; i < 20; ++i) d.addEventListener("x", recorder(log, "filler"));

    d.dispatchEventWith("x");
    // One "first" plus twenty fillers makes 21; "added" has been registered but is not in the list
    // this dispatch runs through.
    EXPECT_EQ(log.size(), 21u);
    EXPECT_EQ(log.back(), "filler");
    log.clear();
    d.dispatchEventWith("x");
    // Now 1 + 20 + 1 = 22. "first" adds the same listener again during this dispatch, but as a
    // duplicate it changes nothing, and "added" keeps its place at the end.
    EXPECT_EQ(log.size(), 22u);
    EXPECT_EQ(log.back(), "added");
}

TEST(EventDispatcher, DroppingAllListenersDuringDispatchFinishesTheDispatch) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Clears the dispatcher while its own list is being run. "second" is still called from that
    // list, although hasEventListener() reports nothing afterwards.
    d.addEventListener("x", listen([&] { d.removeEventListeners(); }));
    d.addEventListener("x", recorder(log, "second"));
    d.dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, ListenerIdentity) {
    std::vector<std::string> log;
    Node a("a"), b("b");
    a.log = b.log = &log;
    EventDispatcher d;

    // The same method of the same object is one listener, however often it is wrapped.
    d.addEventListener("x", listen(&a, &Node::onZero));
    d.addEventListener("x", listen(&a, &Node::onZero));
    // The same method of another object is another listener.
    d.addEventListener("x", listen(&b, &Node::onZero));
    // A free function is its own identity.
    d.addEventListener("x", listen(&freeListener));
    // Passing the bare function converts it to a Listener equal to the wrapped one above, so this
    // addition is a duplicate.
    d.addEventListener("x", freeListener);
    // Each wrapped callable is a new listener; copies of one are the same.
    auto lambda = [&log] { log.push_back("lambda"); };
    Listener l1 = listen(lambda);
    Listener l1copy = l1;
    d.addEventListener("x", l1);
    d.addEventListener("x", l1copy);
    // Wrapping the same lambda again gives a new identity, so it is added beside l1.
    d.addEventListener("x", listen(lambda));

    gFreeLog.clear();
    d.dispatchEventWith("x");
    // Eight additions leave five listeners: one each for a, b and the free function, and two for
    // the lambda. Four of them write here and the free function writes to its own log.
    EXPECT_EQ(log, (std::vector<std::string>{"a:zero", "b:zero", "lambda", "lambda"}));
    EXPECT_EQ(gFreeLog.size(), 1u);

    // Removal by identity, without the Listener that was added.
    d.removeEventListener("x", listen(&a, &Node::onZero));
    d.removeEventListener("x", freeListener);
    d.removeEventListener("x", l1copy);
    log.clear();
    gFreeLog.clear();
    d.dispatchEventWith("x");
    // Left over are b's method and the lambda that was wrapped separately; l1 was taken out
    // through its copy.
    EXPECT_EQ(log, (std::vector<std::string>{"b:zero", "lambda"}));
    EXPECT_TRUE(gFreeLog.empty());

    // Listener equality itself.
    EXPECT_EQ(listen(&a, &Node::onOne), listen(&a, &Node::onOne));
    EXPECT_NE(listen(&a, &Node::onOne), listen(&a, &Node::onTwo));
    EXPECT_NE(listen(&a, &Node::onOne), listen(&b, &Node::onOne));
    // Even within one expression, two wrappings of one lambda differ, unlike two wrappings of one
    // method.
    EXPECT_NE(listen(lambda), listen(lambda));
    // A default-constructed Listener holds no callable and converts to false.
    EXPECT_FALSE(Listener());
}

TEST(EventDispatcher, AddedTwiceKeepsItsFirstPlace) {
    EventDispatcher d;
    std::vector<std::string> log;
    Listener first = recorder(log, "1");
    d.addEventListener("x", first);
    d.addEventListener("x", recorder(log, "2"));
    // The repeated addition is ignored and does not move the listener to the end, so "1" still
    // runs before "2".
    d.addEventListener("x", first);
    d.dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
}

TEST(EventDispatcher, ListenerArities) {
    std::vector<std::string> log;
    Node n("n");
    n.log = &log;
    n.addEventListener("x", listen(&n, &Node::onZero));
    n.addEventListener("x", listen(&n, &Node::onOne));
    n.addEventListener("x", listen(&n, &Node::onTwo));
    n.addEventListener("x", listen(&n, &Node::onConst));
    n.addEventListener("x", listen([&](Event* e, Value data) { log.push_back("lambda:" + e->type() + ":" + data.toString()); }));
    // The arguments are type, bubbles and data. Each listener receives as much as its signature
    // asks for: nothing, the event, or the event and the data, here 42. They run in the order they
    // were added.
    n.dispatchEventWith("x", false, 42);
    EXPECT_EQ(log, (std::vector<std::string>{"n:zero", "n:one:x", "n:two:x:42", "n:const", "lambda:x:42"}));
}

TEST(EventDispatcher, ListenerTakingAnEventSubclass) {
    std::vector<std::string> log;
    Node n("n");
    n.log = &log;
    n.addEventListener(Event::ENTER_FRAME, listen(&n, &Node::onFrame));
    // Built directly as the subclass, since dispatchEventWith() supplies a plain Event.
    EnterFrameEvent frame(Event::ENTER_FRAME, 0.5);
    n.dispatchEvent(&frame);
    EXPECT_EQ(log, (std::vector<std::string>{"n:frame:0.500000"}));

    // A plain event cannot be given to a listener that declares an EnterFrameEvent.
    EXPECT_THROW(n.dispatchEventWith(Event::ENTER_FRAME), platform::errors::TypeError);
}

TEST(EventDispatcher, NullListenerAndNullEventAreRefused) {
    EventDispatcher d;
    // An empty listener is refused on adding, so the error appears at the call that caused it and
    // not in a later dispatch.
    EXPECT_THROW(d.addEventListener("x", Listener()), platform::errors::ArgumentError);
    EXPECT_THROW(d.dispatchEvent(nullptr), platform::errors::ArgumentError);
    d.removeEventListener("x", Listener());   // nothing to remove, no failure
}

TEST(EventDispatcher, BubblingReachesAncestorsWithTargetAndCurrentTarget) {
    Node root("root"), parent("parent", &root), child("child", &parent);
    std::vector<std::string> seen;
    auto probe = [&](const char* at) {
        return listen([&seen, at](Event* e) {
            // The casts rely on the fact that each dispatcher in this test is a Node. They would
            // be invalid for a plain EventDispatcher.
            seen.push_back(std::string(at) + " target=" + static_cast<Node*>(e->target())->name +
                           " current=" + static_cast<Node*>(e->currentTarget())->name + " data=" + e->data().toString());
        });
    };
    parent.addEventListener("x", probe("parent"));
    root.addEventListener("x", probe("root"));

    // The child has no listener of its own at this point. It is still the target all the way up,
    // while the current target changes from parent to root.
    child.dispatchEventWith("x", true, "d");
    EXPECT_EQ(seen, (std::vector<std::string>{"parent target=child current=parent data=d",
                                              "root target=child current=root data=d"}));

    // The event went back to the pool with data and targets cleared.
    Event::Pooled e = Event::fromPool("y", true);
    EXPECT_EQ(e->target(), nullptr);
    EXPECT_EQ(e->currentTarget(), nullptr);

    // A non-bubbling event stays with the object it was dispatched on.
    seen.clear();
    child.addEventListener("x", probe("child"));
    // Parent and root still have their probes here, so their absence from the result shows that
    // bubbling was off.
    child.dispatchEventWith("x", false, "d");
    EXPECT_EQ(seen, (std::vector<std::string>{"child target=child current=child data=d"}));
}

TEST(EventDispatcher, BubblingOnAPlainDispatcherReachesOnlyItself) {
    EventDispatcher d;
    int calls = 0;
    d.addEventListener("x", listen([&] { ++calls; }));
    // Without a parent to climb to, the chain holds just the dispatcher itself, and its listener
    // runs once.
    d.dispatchEventWith("x", true);
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, StopPropagationAlongTheChain) {
    struct Case {
        const char* name;
        bool immediate;                  // stopImmediatePropagation instead of stopPropagation
        std::vector<std::string> expected;
    };
    // An ordinary stop lets the child's remaining listeners finish and keeps the event from the
    // parent. An immediate stop also cuts off "child2".
    const Case cases[] = {
        {"stopPropagation", false, {"child1", "child2"}},
        {"stopImmediatePropagation", true, {"child1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node parent("parent"), child("child", &parent);
        std::vector<std::string> log;
        child.addEventListener("x", listen([&log, immediate = c.immediate](Event* e) {
            log.push_back("child1");
            if (immediate) e->stopImmediatePropagation(); else e->stopPropagation();
        }));
        child.addEventListener("x", recorder(log, "child2"));
        parent.addEventListener("x", recorder(log, "parent"));
        child.dispatchEventWith("x", true);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(EventDispatcher, ChainIsFixedBeforeListenersRun) {
    Node parent("parent"), child("child", &parent);
    std::vector<std::string> log;
    child.addEventListener("x", listen([&] {
        log.push_back("child");
        // The whole chain was collected before the first listener ran, so cutting the link now
        // affects later dispatches but not this one.
        child.parent = nullptr;   // leaves its parent during the dispatch
    }));
    parent.addEventListener("x", recorder(log, "parent"));
    child.dispatchEventWith("x", true);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST(EventDispatcher, RedispatchingTheSameEventRestoresTheOuterTarget) {
    Node a("a"), b("b");
    std::vector<std::string> log;
    // Turns a missing target into text, so that a failure shows "null" in the log and does not
    // crash.
    auto name = [](EventDispatcher* d) { return d ? static_cast<Node*>(d)->name : std::string("null"); };
    Event event("x");
    b.addEventListener("x", listen([&](Event* e) {
        log.push_back("b target=" + name(e->target()));
        e->stopPropagation();
    }));
    a.addEventListener("x", listen([&](Event* e) {
        // Sends the event that is still being dispatched on a through b as well, so the inner
        // dispatch overwrites the target for a while.
        b.dispatchEvent(e);
        log.push_back("a target=" + name(e->target()) + " current=" + name(e->currentTarget()));
    }));
    a.addEventListener("x", recorder(log, "a2"));   // still runs: stopPropagation spares the object's own
    a.dispatchEvent(&event);
    // After the inner dispatch the target is a again, but the current target still names b: just
    // the target is put back.
    EXPECT_EQ(log, (std::vector<std::string>{"b target=b", "a target=a current=b", "a2"}));
    // The stop flag set by b's listener also outlives the inner dispatch, so from then on it
    // counts for the outer one too.
    EXPECT_TRUE(event.stopsPropagation());
}

TEST(EventDispatcher, AListenerThatThrowsKeepsThePooledEventAndChain) {
    Node parent("parent"), child("child", &parent);
    // The listener sits on the parent, so the exception comes while the chain is in use.
    parent.addEventListener("x", listen([] { throw std::runtime_error("boom"); }));
    // Warm both pools.
    child.dispatchEventWith("y", true);
    child.dispatchEventWith("y", true);
    const std::size_t events = Event::poolSize();
    const std::size_t chains = EventDispatcher::bubbleChainPoolSize();
    // Both sizes are unsigned. These checks stop the test at zero, where the subtractions below
    // would wrap round to a huge number.
    ASSERT_GE(events, 1u);
    ASSERT_GE(chains, 1u);

    // The event and the chain in use when the listener threw are not handed back.
    EXPECT_THROW(child.dispatchEventWith("x", true, "payload"), std::runtime_error);
    EXPECT_EQ(Event::poolSize(), events - 1);
    EXPECT_EQ(EventDispatcher::bubbleChainPoolSize(), chains - 1);
    // A dispatch that ends normally hands its own back (made anew when none was left).
    child.dispatchEventWith("y", true);
    // With one pooled event the throw leaves 0, and this dispatch makes a new one and hands it
    // back, giving 1. With three it leaves 2, and borrowing and returning keeps it at 2.
    EXPECT_EQ(Event::poolSize(), std::max<std::size_t>(events - 1, 1));
    EXPECT_EQ(EventDispatcher::bubbleChainPoolSize(), std::max<std::size_t>(chains - 1, 1));
    Event::Pooled e = Event::fromPool("z");
    // "payload" must not show up in an event taken from the pool later.
    EXPECT_TRUE(e->data().isNull());
}

TEST(EventDispatcher, RemoveEventListenersByTypeOrAll) {
    struct Case {
        const char* type;
        bool xLeft, yLeft;
    };
    const Case cases[] = {{"x", false, true}, {"", false, false}, {"zzz", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EventDispatcher d;
        d.addEventListener("x", listen([] {}));
        d.addEventListener("y", listen([] {}));
        // Removing "x" leaves "y" alone, and a type nobody listens for, such as "zzz", changes
        // nothing.
        d.removeEventListeners(c.type);
        EXPECT_EQ(d.hasEventListener("x"), c.xLeft);
        EXPECT_EQ(d.hasEventListener("y"), c.yLeft);
    }
    EventDispatcher d;
    d.addEventListener("x", listen([] {}));
    d.removeEventListeners();
    EXPECT_FALSE(d.hasEventListener("x"));
}

// Removing the last listener by itself differs from removeEventListeners(): here a later dispatch
// still sets the target, there it leaves the event untouched.
TEST(EventDispatcher, EmptiedListStillCountsAsAnEntry) {
    EventDispatcher d;
    Listener l = listen([] {});
    d.addEventListener("x", l);
    d.removeEventListener("x", l);
    EXPECT_FALSE(d.hasEventListener("x"));
    // dispatchEvent goes on to set the target: the type's entry is still there.
    Event e("x");
    d.dispatchEvent(&e);
    EXPECT_EQ(e.target(), &d);
}

// Dropping every listener keeps the entries for reuse, yet the types count as never listened for
// (a dispatch leaves the event untouched), and listening again works.
TEST(EventDispatcher, DroppedListenersLeaveNoEntryAndCanComeBack) {
    EventDispatcher d;
    std::vector<std::string> log;
    d.addEventListener("x", recorder(log, "old"));
    d.removeEventListeners();
    Event e("x");
    d.dispatchEvent(&e);
    EXPECT_EQ(e.target(), nullptr);
    EXPECT_FALSE(d.hasEventListener("x"));
    d.addEventListener("x", recorder(log, "new"));
    d.dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"new"}));
}

// A listener removed while a dispatch holds its list lets go of what it keeps alive once that
// dispatch ends, and the replaced lists serve later removals without growing.
TEST(EventDispatcher, RemovedListenerIsReleasedWhenItsDispatchEnds) {
    // Later rounds repeat the removal after earlier ones have finished, so they would show a
    // listener kept alive by a list that is being reused.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EventDispatcher d;
        auto token = std::make_shared<int>(1);
        // A weak pointer watches the token without keeping it alive.
        std::weak_ptr<int> watch = token;
        // The only handle of the listener that keeps the token: dropped once it has removed it.
        auto handle = std::make_unique<Listener>(listen([token] {}));
        // From here on, the token is owned by the copy captured in the listener alone.
        token.reset();
        d.addEventListener("x", listen([&] {
            // The removal reads *handle, so it must come before the reset. After both, the list
            // held by the running dispatch is what keeps the listener alive.
            d.removeEventListener("x", *handle);
            handle.reset();
        }));
        // Added second, so the listener is still waiting in the running list when the first one
        // removes it.
        d.addEventListener("x", *handle);
        d.dispatchEventWith("x");
        EXPECT_TRUE(watch.expired());
    }
}
