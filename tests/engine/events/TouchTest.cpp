/*
 * Exercises the recording of touch positions, the ancestor chain a touch takes from its target,
 * and the filtering and dispatch of touch events. The chain links the parts: it decides whether a
 * touch counts for an object, which touches a lookup returns and which listeners an event reaches.
 * Each test builds its own display tree and hands raw pointers from it to the touches, so the tree
 * has to stay alive while they are used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

using engine::display::Quad;
using engine::display::Sprite;
using engine::display::Stage;
using engine::events::listen;
using engine::events::Touch;
using engine::events::TouchEvent;
using engine::events::TouchList;
using engine::events::TouchPhase;

namespace {

// stage > panel > button, and a sibling of the panel.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480);
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(50, 50);
    std::shared_ptr<Quad> sibling = std::make_shared<Quad>(50, 50);
    // The shared pointers keep each node alive for the whole test, which the raw target pointers
    // rely on.
    Tree() {
        stage->addChild(panel);
        panel->addChild(button);
        stage->addChild(sibling);
    }
};

std::shared_ptr<Touch> touchOn(int id, engine::display::DisplayObject* target, std::string_view phase,
                               double timestamp = 0) {
    auto t = std::make_shared<Touch>(id);
    t->setTarget(target);
    t->setPhase(phase);
    t->setTimestamp(timestamp);
    return t;
}

}  // namespace

TEST(Touch, NewTouchAndPositions) {
    Touch t(3);
    EXPECT_EQ(t.phase(), "hover");
    EXPECT_EQ(t.tapCount(), 0);
    EXPECT_EQ(t.pressure(), 1.0);
    EXPECT_TRUE(std::isnan(t.globalX()));
    // A position starts as not-a-number, and the first assignment fills the previous value too: 10
    // gives 10 and 10. The next one, 15, moves only the current value and leaves 10 behind.
    t.setGlobalX(10);
    EXPECT_EQ(t.previousGlobalX(), 10.0);
    t.setGlobalX(15);
    EXPECT_EQ(t.previousGlobalX(), 10.0);
    EXPECT_EQ(t.globalX(), 15.0);

    Touch u(3);
    u.setGlobalX(10);
    u.setGlobalY(20);
    EXPECT_EQ(u.toString(), "Touch 3: globalX=10, globalY=20, phase=hover");
}

TEST(Touch, TargetBuildsTheChainOnce) {
    Tree tree;
    Touch t(0);
    t.setTarget(tree.button.get());
    // The chain starts at the target and climbs to the root: button, panel, stage.
    auto chain = t.bubbleChain();
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], tree.button);
    EXPECT_EQ(chain[2], tree.stage);
    EXPECT_TRUE(t.isTouching(tree.panel.get()));
    EXPECT_FALSE(t.isTouching(tree.sibling.get()));

    // Moving the target later does not change the chain; setting the same target keeps it.
    tree.sibling->setName("x");
    // This takes the button out of the panel, so a chain built now would hold only button and
    // stage. The panel still counts as touched below because setting an unchanged target does not
    // rebuild the chain.
    tree.stage->addChild(tree.button);
    t.setTarget(tree.button.get());
    EXPECT_TRUE(t.isTouching(tree.panel.get()));

    t.setTarget(nullptr);
    EXPECT_TRUE(t.bubbleChain().empty());
    EXPECT_FALSE(t.isTouching(tree.stage.get()));
}

TEST(Touch, CloneIsFrozenWithAChainOfItsOwn) {
    Tree tree;
    Touch t(2);
    t.setGlobalX(1);
    t.setGlobalY(2);
    t.setTapCount(2);
    t.setTarget(tree.button.get());
    auto copy = t.clone();
    // From here the original's chain is sibling and stage, while the copy must still hold button,
    // panel and stage.
    t.setGlobalX(5);
    t.setTarget(tree.sibling.get());
    EXPECT_EQ(copy->globalX(), 1.0);
    EXPECT_EQ(copy->tapCount(), 2);
    EXPECT_EQ(copy->target(), tree.button.get());
    EXPECT_TRUE(copy->isTouching(tree.panel.get()));
}

TEST(Touch, MovementInAScaledSpace) {
    Tree tree;
    tree.panel->setScaleX(2);
    tree.panel->setScaleY(2);
    Touch t(0);
    t.setGlobalX(10);
    t.setGlobalY(10);
    // The second pair of assignments leaves 10, 10 as the previous position. The global movement
    // is (4, -3), which halves to (2, -1.5) in the panel's space of scale 2; the location (14, 7)
    // becomes (7, 3.5).
    t.setGlobalX(14);
    t.setGlobalY(7);
    auto movement = t.getMovement(tree.panel.get());
    EXPECT_EQ(movement.x, 2.0);
    EXPECT_EQ(movement.y, -1.5);
    platform::geom::Point result;
    auto& same = result;
    t.getLocation(tree.panel.get(), &result);
    EXPECT_EQ(same.x, 7.0);
    EXPECT_EQ(same.y, 3.5);
}

TEST(TouchEvent, FiltersByTargetPhaseAndId) {
    Tree tree;
    auto first = touchOn(0, tree.button.get(), TouchPhase::BEGAN, 2.5);
    auto second = touchOn(1, tree.button.get(), TouchPhase::MOVED, 1.0);
    TouchEvent event(TouchEvent::TOUCH, TouchList{first, second});
    EXPECT_EQ(event.timestamp(), 2.5);
    // The panel matches through the button's chain. Both touches qualify, and the first in list
    // order is returned.
    EXPECT_EQ(event.getTouch(tree.panel.get()), first);
    EXPECT_EQ(event.getTouch(tree.button.get()), first);
    EXPECT_EQ(event.getTouch(tree.sibling.get()), nullptr);
    EXPECT_EQ(event.getTouch(tree.button.get(), TouchPhase::MOVED), second);
    EXPECT_EQ(event.getTouch(tree.button.get(), "move"), nullptr);
    // An empty phase switches that filter off, so the id alone picks the touch.
    EXPECT_EQ(event.getTouch(tree.button.get(), {}, 1), second);
    EXPECT_EQ(event.getTouch(tree.button.get(), {}, 5), nullptr);

    TouchList list{first, second};
    // Matches are appended without clearing the list or dropping duplicates: two present plus two
    // found make four.
    event.getTouches(tree.stage.get(), {}, list);
    EXPECT_EQ(list.size(), 4u);

    EXPECT_TRUE(event.interactsWith(tree.panel.get()));
    EXPECT_FALSE(event.interactsWith(tree.sibling.get()));
    // The event shares these touch objects, so ending them changes its answer.
    first->setPhase(TouchPhase::ENDED);
    second->setPhase(TouchPhase::ENDED);
    EXPECT_FALSE(event.interactsWith(tree.panel.get()));

    TouchEvent empty(TouchEvent::TOUCH, TouchList{});
    EXPECT_EQ(empty.timestamp(), -1.0);
}

TEST(TouchEvent, DispatchVisitsEachObjectOnce) {
    Tree tree;
    std::vector<std::string> log;
    auto record = [&](std::string name) {
        // A question mark is added when the event has no target during the call, so the plain
        // names expected below also prove that the target was set.
        return listen([&log, name](TouchEvent* e) { log.push_back(name + (e->target() ? "" : "?")); });
    };
    tree.button->addEventListener(TouchEvent::TOUCH, record("button"));
    tree.panel->addEventListener(TouchEvent::TOUCH, record("panel"));
    tree.stage->addEventListener(TouchEvent::TOUCH, record("stage"));
    tree.sibling->addEventListener(TouchEvent::TOUCH, record("sibling"));

    auto onButton = touchOn(0, tree.button.get(), TouchPhase::BEGAN);
    auto onSibling = touchOn(1, tree.sibling.get(), TouchPhase::BEGAN);
    TouchEvent event(TouchEvent::TOUCH, TouchList{onButton, onSibling});
    // The event remembers whom it has visited across dispatches. The first covers button, panel
    // and stage; the second chain is sibling and stage, so only the sibling is new.
    onButton->dispatchEvent(&event);
    onSibling->dispatchEvent(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "panel", "stage", "sibling"}));
    log.clear();
    onButton->dispatchEvent(&event);  // the same event again reaches nobody
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event.target(), nullptr);

    // A fresh event is needed, since the earlier one has already visited the button. With these
    // flags false, dispatch ends at the first object of the chain.
    TouchEvent single(TouchEvent::TOUCH, TouchList{onButton}, false, false, false);
    single.dispatch(onButton->bubbleChain());
    EXPECT_EQ(log, std::vector<std::string>{"button"});
}
