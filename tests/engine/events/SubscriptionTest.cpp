// Owned subscriptions: a listener on another dispatcher ends with its handle, whichever of the
// source and the owner goes first, and never runs once ended, not even in a dispatch under way.
#include "engine/events/Subscription.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace {

using engine::events::Event;
using engine::events::EventDispatcher;
using engine::events::listen;
using engine::events::Subscription;
using engine::events::Subscriptions;

TEST(Subscription, EndsWithItsHandleInEveryWay) {
    auto bus = std::make_shared<EventDispatcher>();
    int calls = 0;
    auto count = [&calls] { ++calls; };
    // The single handle: cancelled, destroyed, overwritten; the bag: cleared, or destroyed last.
    enum class End { Cancel, Destroy, Overwrite, DestroyBag };
    for (End end : {End::Cancel, End::Destroy, End::Overwrite, End::DestroyBag}) {
        calls = 0;
        {
            Subscription single = Subscription::listen(bus, "tick", listen(count));
            auto bag = std::make_unique<Subscriptions>();
            bag->listen(bus, "tick", listen(count));
            bus->dispatchEventWith("tick");
            EXPECT_EQ(calls, 2);
            EXPECT_TRUE(single.active());
            EXPECT_EQ(bag->size(), 1u);
            switch (end) {
                case End::Cancel: single.cancel(); bag->clear(); break;
                case End::Destroy: { Subscription gone = std::move(single); } bag->clear(); break;
                case End::Overwrite: single = Subscription(); bag->clear(); break;
                case End::DestroyBag: single.cancel(); bag.reset(); break;
            }
            EXPECT_FALSE(single.active());
            EXPECT_FALSE(bus->hasEventListener("tick"));
            bus->dispatchEventWith("tick");
            EXPECT_EQ(calls, 2);
        }
    }
}

TEST(Subscription, TheSourceMayGoFirst) {
    auto bus = std::make_shared<EventDispatcher>();
    Subscriptions bag;
    int calls = 0;
    bag.listen(bus, "tick", listen([&calls] { ++calls; }));
    Subscription single = Subscription::listen(bus, "tick", listen([&calls] { ++calls; }));
    bus.reset();
    single.cancel();
    bag.clear();   // nothing to remove from: no access to the gone source
    EXPECT_EQ(calls, 0);
    // A null source gives an ended subscription.
    EXPECT_FALSE(Subscription::listen(nullptr, "tick", listen([] {})).active());
}

TEST(Subscription, AnEndedListenerIsSkippedByTheDispatchUnderWay) {
    auto bus = std::make_shared<EventDispatcher>();
    Subscriptions bag;
    std::vector<std::string> calls;
    // The first listener ends the bag; the second one, already in the dispatch's list, stays silent.
    bus->addEventListener("tick", listen([&] {
        calls.push_back("first");
        bag.clear();
    }));
    bag.listen(bus, "tick", listen([&] { calls.push_back("owned"); }));
    bus->dispatchEventWith("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Subscription, GuardedCallbacksStopWithTheBagAndTheBagLivesOn) {
    int calls = 0;
    std::function<void()> later;
    std::function<void(int)> withArgument;
    {
        Subscriptions bag;
        later = bag.guard([&calls] { ++calls; });
        withArgument = bag.guard([&calls](int n) { calls += n; });
        later();
        withArgument(10);
        EXPECT_EQ(calls, 11);
        bag.clear();
        later();
        EXPECT_EQ(calls, 11);
        // What is added after clear() is live again.
        auto again = bag.guard([&calls] { ++calls; });
        again();
        EXPECT_EQ(calls, 12);
        later = std::function<void()>(std::move(again));
    }
    later();   // the bag is gone
    withArgument(5);
    EXPECT_EQ(calls, 12);
}

TEST(Subscription, AGeneralSubscriptionCallsItsEndOnce) {
    int ends = 0;
    {
        Subscription s(nullptr, [&ends] { ++ends; });
        EXPECT_TRUE(s.active());
        s.cancel();
        s.cancel();
        EXPECT_EQ(ends, 1);
    }
    { Subscription s(nullptr, [&ends] { ++ends; }); }
    EXPECT_EQ(ends, 2);
}

}  // namespace
