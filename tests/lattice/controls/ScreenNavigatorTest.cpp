/*
 * Drives a navigator through showing, clearing and removing screens and checks which screen is
 * active, which ones remain its children and which get disposed. The fixture logs the navigator's
 * events in order and keeps each screen its factories make, so a screen can still be inspected
 * after it has left. With the default transition a show is finished when showScreen returns. With
 * useLaterTransition the end of a transition is parked in pendingCompletion until complete() runs
 * it, which opens the gap in which further requests must wait. The later tests cover refused
 * items, failures halfway through a show, stale callbacks and disposal.
 */
#include "lattice/controls/ScreenNavigator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/controls/Screen.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/ReferenceError.h"
#include "platform/errors/TypeError.h"

namespace {

using engine::display::DisplayObject;
using engine::events::Event;
using lattice::controls::Screen;
using lattice::controls::ScreenNavigator;
using lattice::controls::ScreenNavigatorItem;
using Item = ScreenNavigatorItem;
using Action = ScreenNavigatorItem::EventAction;

// Records that dispose() ran, then passes the call on so that the normal teardown still happens.
class TrackedScreen : public Screen {
public:
    bool disposed = false;
    void dispose() override {
        disposed = true;
        Screen::dispose();
    }
};

struct NavigatorFixture : testing::Test {
    zavtest::RecordingEngine rec;  // a 400 x 300 stage
    std::shared_ptr<ScreenNavigator> navigator = std::make_shared<ScreenNavigator>();
    std::vector<std::string> events;
    std::vector<std::shared_ptr<TrackedScreen>> made;  // every screen the factories made
    std::function<void()> pendingCompletion;

    void SetUp() override {
        rec.engine->start();
        rec.engine->makeCurrent();
        for (auto type : {"transitionStart", "transitionComplete", "change", "clear"}) {
            // type is a pointer to a string literal, which lives as long as the program, so the
            // listener can capture it by value and use it after the loop.
            navigator->addEventListener(type, engine::events::listen([this, type] { events.push_back(type); }));
        }
    }
    void frame() { rec.engine->advanceTime(1.0 / 60); }
    // Each run of the factory appends to made, so made.size() tells how often a screen was really
    // built, and made[0] is the first one whatever its identifier.
    std::shared_ptr<Item> factoryItem(Item::Events actions = {}) {
        return std::make_shared<Item>(Item::ScreenSource::fromFunction([this] {
                                          made.push_back(std::make_shared<TrackedScreen>());
                                          return made.back();
                                      }),
                                      std::move(actions));
    }
    // Transitions complete only when the test calls pendingCompletion.
    void useLaterTransition() {
        // Taking done without calling it lets showScreen return while its transition is still
        // running. There is one slot, which is enough because the navigator runs one transition at
        // a time.
        navigator->transition = [this](auto, auto, std::function<void()> done) { pendingCompletion = std::move(done); };
    }
    void complete() {
        // The slot is emptied before done() runs, because ending one transition can start a
        // waiting one, which stores its own callback in the same slot. Clearing it afterwards
        // would lose that callback.
        auto done = std::move(pendingCompletion);
        pendingCompletion = nullptr;
        ASSERT_TRUE(done);
        done();
    }
};

TEST_F(NavigatorFixture, TheDefaultTransitionDispatchesStartCompleteThenChange) {
    navigator->addScreen("a", factoryItem());
    const auto shown = navigator->showScreen("a");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(shown, made[0]);
    // The change event comes last, so a listener for it finds the transition already over.
    EXPECT_EQ(events, (std::vector<std::string>{"transitionStart", "transitionComplete", "change"}));
    EXPECT_EQ(navigator->activeScreenID(), "a");
    EXPECT_EQ(made[0]->parent(), navigator.get());
}

TEST_F(NavigatorFixture, ShowingTheActiveScreenAgainReturnsItAndDispatchesNothing) {
    navigator->addScreen("a", factoryItem());
    const auto first = navigator->showScreen("a");
    events.clear();
    EXPECT_EQ(navigator->showScreen("a"), first);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(NavigatorFixture, ARequestDuringALaterCompletingTransitionWaitsForItsEnd) {
    useLaterTransition();
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("b", factoryItem());
    navigator->showScreen("a");
    // A request that has to wait returns null, since its screen does not exist yet, and the active
    // identifier stays a.
    EXPECT_EQ(navigator->showScreen("b"), nullptr);
    EXPECT_EQ(navigator->activeScreenID(), "a");
    complete();  // a's transition ends and b's starts
    EXPECT_EQ(navigator->activeScreenID(), "b");
    complete();
    // The old screen leaves the navigator and is disposed when the transition to its successor
    // ends, not when it starts.
    EXPECT_EQ(made[0]->parent(), nullptr);
    EXPECT_TRUE(made[0]->disposed);
    EXPECT_EQ(navigator->numChildren(), 1);
}

// Of the requests made during a transition the latest counts. b is dropped before its factory
// runs, which is why made holds a alone at the end.
TEST_F(NavigatorFixture, ShowThenClearDuringATransitionEndsWithNoScreen) {
    useLaterTransition();
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("b", factoryItem());
    navigator->showScreen("a");
    navigator->showScreen("b");
    navigator->clearScreen();  // cancels the pending b
    complete();                // a shown; the clearing starts
    // The active screen is already null while the clearing runs, but a remains a child until the
    // second completion.
    EXPECT_EQ(navigator->activeScreen(), nullptr);
    complete();
    EXPECT_EQ(navigator->numChildren(), 0);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(events.back(), "transitionComplete");
}

// The reverse order of the test above: the first complete() ends a's transition and starts b's,
// the second ends b's and removes a.
TEST_F(NavigatorFixture, ClearThenShowDuringATransitionEndsWithTheRequestedScreen) {
    useLaterTransition();
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("b", factoryItem());
    navigator->showScreen("a");
    navigator->clearScreen();
    navigator->showScreen("b");  // cancels the pending clearing
    complete();
    complete();
    EXPECT_EQ(navigator->activeScreenID(), "b");
    EXPECT_EQ(navigator->numChildren(), 1);
}

TEST_F(NavigatorFixture, AReadyScreenIsReusedAndNotDisposedAFactoryScreenIsDisposed) {
    auto ready = std::make_shared<TrackedScreen>();
    navigator->addScreen("ready", std::make_shared<Item>(ready, Item::Events{}, Item::Properties{{"alpha", 0.5}}));
    navigator->addScreen("made", factoryItem());
    navigator->showScreen("ready");
    EXPECT_DOUBLE_EQ(ready->alpha(), 0.5);
    // Moves alpha away from the item's 0.5, so that the later check can tell properties set again
    // from a value left over.
    ready->setAlpha(1);
    navigator->showScreen("made");
    // The navigator disposes what it had a factory make; a screen handed over ready-made is just
    // removed, since it has to be shown again.
    EXPECT_FALSE(ready->disposed);
    EXPECT_EQ(ready->parent(), nullptr);
    EXPECT_EQ(navigator->showScreen("ready"), ready);
    EXPECT_DOUBLE_EQ(ready->alpha(), 0.5);  // the properties are set again
    EXPECT_TRUE(made[0]->disposed);
    navigator->showScreen("made");
    EXPECT_EQ(made.size(), 2u);  // a new one each time
}

TEST_F(NavigatorFixture, AScreenKnowsItsIdentifierAndNavigatorOnlyWhileShown) {
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("b", factoryItem());
    navigator->showScreen("a");
    EXPECT_EQ(made[0]->screenID(), "a");
    EXPECT_EQ(made[0]->owner(), navigator.get());
    navigator->showScreen("b");
    // The default transition has ended by now, so a has left and its identifier and owner have
    // been reset.
    EXPECT_EQ(made[0]->screenID(), "");
    EXPECT_EQ(made[0]->owner(), nullptr);
}

TEST_F(NavigatorFixture, AnEventMappedToAnIdentifierShowsThatScreenUntilTheScreenLeaves) {
    int calls = 0;
    navigator->addScreen("a", factoryItem({{"next", Action::show("b")},
                                           {"ping", Action::call(engine::events::listen([&calls] { ++calls; }))}}));
    navigator->addScreen("b", factoryItem());
    navigator->showScreen("a");
    const auto a = made[0];
    a->dispatchEventWith("ping");
    EXPECT_EQ(calls, 1);
    // The default transition finishes inside this call, so a leaves while it is still dispatching
    // the event that sends it away.
    a->dispatchEventWith("next");
    EXPECT_EQ(navigator->activeScreenID(), "b");
    EXPECT_FALSE(a->hasEventListener("next"));
    // Listeners for both kinds of action are removed on leaving, the plain callback as well as the
    // one that shows a screen.
    EXPECT_FALSE(a->hasEventListener("ping"));
}

TEST_F(NavigatorFixture, InStageModeItTakesTheStageSizeAndStretchesItsScreen) {
    rec.stage->addChild(navigator);
    navigator->addScreen("a", factoryItem());
    navigator->showScreen("a");
    frame();
    // No size was set on the navigator: 400 x 300 comes from the stage and is passed on to the
    // screen.
    EXPECT_EQ(navigator->actualWidth(), 400);
    EXPECT_EQ(navigator->actualHeight(), 300);
    EXPECT_EQ(made[0]->width(), 400);
    EXPECT_EQ(made[0]->height(), 300);
}

TEST_F(NavigatorFixture, InContentModeItTakesItsScreensSizeAndZeroWithoutOne) {
    rec.stage->addChild(navigator);
    navigator->setAutoSizeMode(ScreenNavigator::AUTO_SIZE_MODE_CONTENT);
    frame();
    EXPECT_EQ(navigator->actualWidth(), 0);
    EXPECT_EQ(navigator->actualHeight(), 0);
    auto ready = std::make_shared<TrackedScreen>();
    ready->setSize(120, 80);
    navigator->addScreen("a", std::make_shared<Item>(ready));
    navigator->showScreen("a");
    frame();
    EXPECT_EQ(navigator->actualWidth(), 120);
    EXPECT_EQ(navigator->actualHeight(), 80);
    // A resize of the shown screen must reach the navigator too, without another showScreen; the
    // next frame picks it up.
    ready->setSize(150, 90);
    frame();
    EXPECT_EQ(navigator->actualWidth(), 150);
    EXPECT_EQ(navigator->actualHeight(), 90);
}

TEST_F(NavigatorFixture, MisuseRaisesItsMessages) {
    navigator->addScreen("a", factoryItem());
    try {
        navigator->addScreen("a", factoryItem());
        // Without FAIL() a call that throws nothing would let the test pass.
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "Screen with id 'a' already defined. Cannot add two screens with the same id.");
    }
    try {
        navigator->showScreen("x");
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "Screen with id 'x' cannot be shown because it has not been defined.");
    }
    try {
        navigator->removeScreen("x");
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "Screen 'x' cannot be removed because it has not been added.");
    }
}

// addScreen accepts these items; they are refused when shown. The check has to come before the
// current screen is touched, so that a stays active and undisposed after each refusal.
TEST_F(NavigatorFixture, ABadItemIsRefusedBeforeAnythingChanges) {
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("noScreen", std::make_shared<Item>(Item::ScreenSource::fromValue(42)));
    navigator->addScreen("unregisteredClass", std::make_shared<Item>(Item::screenClass("NoSuchScreen")));
    navigator->addScreen("badAction", factoryItem({{"next", Action::fromValue(7)}}));
    navigator->showScreen("a");
    for (const char* id : {"noScreen", "unregisteredClass"}) {
        try {
            navigator->showScreen(id);
            FAIL() << id;
        } catch (const platform::errors::IllegalOperationError& e) {
            EXPECT_EQ(e.message(),
                      "ScreenNavigatorItem \"screen\" must be a Class, a Function, or a Engine display object.");
        }
        EXPECT_EQ(navigator->activeScreenID(), "a");
    }
    try {
        navigator->showScreen("badAction");
        FAIL();
    } catch (const platform::errors::TypeError& e) {
        EXPECT_EQ(e.message(), "Unknown event action defined for screen:");
    }
    EXPECT_EQ(navigator->activeScreenID(), "a");
    // The item with the bad action has a working factory, yet it never ran: the actions are
    // checked before a screen is made.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0]->disposed);
}

TEST_F(NavigatorFixture, AFactoryThatFailsLeavesTheNavigatorIdleAndUsable) {
    navigator->addScreen("a", factoryItem());
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void, which does not fit a screen factory.
    navigator->addScreen("throws", std::make_shared<Item>(Item::ScreenSource::fromFunction(
                                       []() -> Item::DisplayObjectPtr { throw std::runtime_error("no screen"); })));
    navigator->showScreen("a");
    EXPECT_THROW(navigator->showScreen("throws"), std::runtime_error);
    // Unlike a refused item, a failing factory is met when the old screen is already on its way
    // out, so the navigator ends up empty and does not go back to a.
    EXPECT_EQ(navigator->activeScreen(), nullptr);
    EXPECT_EQ(navigator->numChildren(), 0);
    EXPECT_TRUE(made[0]->disposed);  // removed as a completed transition would remove it
    navigator->addScreen("b", factoryItem());
    // Shows that the failure did not leave a transition open: if it had, this request would wait
    // and return null.
    const auto shown = navigator->showScreen("b");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(shown, made[1]);
}

TEST_F(NavigatorFixture, AnUnknownPropertyNameFailsTheShowAndLeavesTheNavigatorIdle) {
    auto ready = std::make_shared<TrackedScreen>();
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("bad", std::make_shared<Item>(ready, Item::Events{}, Item::Properties{{"noSuchName", 1}}));
    navigator->showScreen("a");
    // The name can't be checked before the screen exists, so this failure also costs the current
    // screen, as a throwing factory does.
    EXPECT_THROW(navigator->showScreen("bad"), platform::errors::ReferenceError);
    EXPECT_EQ(navigator->activeScreen(), nullptr);
    EXPECT_EQ(navigator->numChildren(), 0);
    EXPECT_NO_THROW(navigator->showScreen("a"));
}

// An item can vanish while its screen is still leaving. Completion must then remove and dispose
// the screen without needing the item, and must not clear the screen that took its place.
TEST_F(NavigatorFixture, AScreenWhoseItemWasRemovedDuringATransitionCompletesCleanly) {
    useLaterTransition();
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("b", factoryItem());
    navigator->showScreen("a");
    complete();
    navigator->showScreen("b");
    navigator->removeScreen("a");  // the leaving screen's item goes during the transition
    complete();
    EXPECT_TRUE(made[0]->disposed);
    EXPECT_EQ(made[0]->parent(), nullptr);
    // The active screen's item removed while a clearing waits for a transition.
    navigator->addScreen("a", factoryItem());
    navigator->showScreen("a");
    navigator->removeScreen("b");  // records a clearing of b
    complete();                    // a is shown: a's own item stays
    EXPECT_EQ(navigator->activeScreenID(), "a");
    EXPECT_FALSE(navigator->hasScreen("b"));
}

TEST_F(NavigatorFixture, ACompletionCalledTwiceEndsOnlyItsOwnTransition) {
    std::function<void()> first;
    navigator->transition = [&](auto, auto, std::function<void()> done) {
        // The copy has to come before the move in the next statement, which takes done away. Only
        // the first transition's callback is kept here.
        if (!first) first = done;
        pendingCompletion = std::move(done);
    };
    navigator->addScreen("a", factoryItem());
    navigator->addScreen("b", factoryItem());
    navigator->showScreen("a");
    complete();
    navigator->showScreen("b");
    // b's transition is running now. The old callback must not end it, so a has to remain a child
    // until b's own completion.
    first();  // a stale callback
    EXPECT_EQ(made[0]->parent(), navigator.get());
    complete();
    EXPECT_EQ(made[0]->parent(), nullptr);
}

// Disposing the navigator goes further than leaving a screen: even a ready-made one, which
// survives being replaced, is disposed if it is still shown.
TEST_F(NavigatorFixture, DisposeDisposesTheLastScreenHoweverItWasGiven) {
    auto ready = std::make_shared<TrackedScreen>();
    navigator->addScreen("ready", std::make_shared<Item>(ready));
    navigator->showScreen("ready");
    navigator->dispose();
    EXPECT_TRUE(ready->disposed);
}

TEST_F(NavigatorFixture, AScreenClassIsMadeByItsRegisteredFactory) {
    Item::registerScreenClass(Item::ScreenClass::of<TrackedScreen>("TrackedScreen"));
    navigator->addScreen("a", std::make_shared<Item>(Item::screenClass("TrackedScreen")));
    const auto first = navigator->showScreen("a");
    ASSERT_TRUE(std::dynamic_pointer_cast<TrackedScreen>(first));
    navigator->clearScreen();
    // first still holds the earlier screen, so its address can't be reused and the comparison
    // really proves a second instance.
    EXPECT_NE(navigator->showScreen("a"), first);
    // The registration is shared by all items, not kept by the fixture, so it is reset to keep
    // this class name out of other tests.
    Item::resetForTests();
}

}  // namespace
