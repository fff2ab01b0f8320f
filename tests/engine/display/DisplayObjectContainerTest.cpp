/*
 * Checks the display tree: adding, moving, sorting and removing children, the events this sends,
 * bounds and hit tests, the stage's special rules and how drawing passes state down. Most tests
 * build a small tree from named quads and sprites, change it, then compare the children's order or
 * a log written by listeners. The later tests use a probe that notes the render state it is given,
 * and weak pointers that show when an object is freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/RenderSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/utils/MatrixUtil.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/RangeError.h"
#include "engine/events/Event.h"

using namespace engine::display;
using engine::events::Event;
using engine::events::listen;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// The quad's size of 10 by 10 matters little here; the name is what order() and the event logs go
// by.
std::shared_ptr<Quad> named(const char* name) {
    auto q = std::make_shared<Quad>(10, 10);
    q->setName(name);
    return q;
}

// Joins the names from back to front with nothing between them, so a test's names must still be
// tellable apart when run together.
std::string order(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children()) out += child->name();
    return out;
}

}  // namespace

TEST(DisplayObjectContainer, ReparentingEventOrder) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto from = std::make_shared<Sprite>();
    auto to = std::make_shared<Sprite>();
    stage->addChild(from);
    stage->addChild(to);
    auto child = std::make_shared<Sprite>();
    auto grandchild = named("g");
    child->addChild(grandchild);
    from->addChild(child);

    std::vector<std::string> log;
    // Listening starts only after the first tree is built, so the log holds the move alone.
    for (auto type : {Event::REMOVED, Event::REMOVED_FROM_STAGE, Event::ADDED, Event::ADDED_TO_STAGE}) {
        child->addEventListener(type, listen([&log](Event* e) { log.push_back(e->type()); }));
    }
    grandchild->addEventListener(Event::ADDED_TO_STAGE, listen([&log] { log.push_back("g:addedToStage"); }));
    int bubbledToNewParent = 0;
    // ADDED bubbles, so the new parent hears it too. The target check counts only events that
    // began at the child.
    to->addEventListener(Event::ADDED, listen([&](Event* e) {
        if (e->target() == child.get()) ++bubbledToNewParent;
    }));

    // One call does the whole move: the child leaves its old parent, and with it the stage, before
    // it joins the new one. Its subtree is told of the stage after the child itself.
    to->addChild(child);
    EXPECT_EQ(log, (std::vector<std::string>{"removed", "removedFromStage", "added", "addedToStage",
                                             "g:addedToStage"}));
    EXPECT_EQ(bubbledToNewParent, 1);
    EXPECT_EQ(child->parent(), to.get());
    EXPECT_EQ(from->numChildren(), 0);
}

TEST(DisplayObjectContainer, AddChildRulesAndErrors) {
    auto c = std::make_shared<Sprite>();
    auto a = named("A"), b = named("B"), d = named("C");
    c->addChild(a);
    c->addChild(b);
    c->addChild(d);
    int events = 0;
    a->addEventListener(Event::ADDED, listen([&] { ++events; }));
    c->addChild(a);  // already there: moves to the end, no events
    EXPECT_EQ(order(*c), "BCA");
    EXPECT_EQ(events, 0);

    // The highest valid index equals the number of children, here 3. There are 4 after this, so
    // the 5 below is out of range.
    c->addChildAt(named("D"), 3);  // = number of children: appends
    EXPECT_EQ(order(*c), "BCAD");
    EXPECT_THROW(c->addChildAt(named("E"), 5), platform::errors::RangeError);
    EXPECT_THROW(c->addChildAt(named("E"), -1), platform::errors::RangeError);

    auto inner = std::make_shared<Sprite>();
    auto innermost = std::make_shared<Sprite>();
    c->addChild(inner);
    inner->addChild(innermost);
    // An object can't go into its own descendant or into itself, as the tree would become a ring
    // and walks up the parents would never end. The checks below show that the refused calls
    // changed nothing.
    EXPECT_THROW(innermost->addChild(c), platform::errors::ArgumentError);
    EXPECT_THROW(c->addChild(c), platform::errors::ArgumentError);
    EXPECT_EQ(innermost->numChildren(), 0);
    EXPECT_EQ(inner->parent(), c.get());
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_TRUE(c->contains(innermost.get()));
    // contains() counts the container itself and looks downwards only, through all levels.
    EXPECT_TRUE(c->contains(c.get()));
    EXPECT_FALSE(inner->contains(c.get()));
}

TEST(DisplayObjectContainer, RemovingAndReordering) {
    auto c = std::make_shared<Sprite>();
    auto a = named("A"), b = named("B"), d = named("C");
    for (auto& x : {a, b, d}) c->addChild(x);

    // The child is taken out first and the index then applies to what is left: 100 is cut to the
    // end of "BC", giving "BCA".
    c->setChildIndex(a, 100);
    EXPECT_EQ(order(*c), "BCA");
    // With A taken out "BC" remains, and -1 means 2 - 1 = 1, so A goes between B and C.
    c->setChildIndex(a, -1);  // counts from the end of the shortened list
    EXPECT_EQ(order(*c), "BAC");
    EXPECT_THROW(c->setChildIndex(named("X"), 0), platform::errors::ArgumentError);
    c->swapChildren(a, d);
    EXPECT_EQ(order(*c), "BCA");
    // One bad index refuses the whole swap; the order stays as it was.
    EXPECT_THROW(c->swapChildrenAt(0, 3), platform::errors::RangeError);
    EXPECT_EQ(order(*c), "BCA");
    EXPECT_THROW(c->getChildAt(3), platform::errors::RangeError);
    EXPECT_EQ(c->getChildByName("C"), d);
    EXPECT_EQ(c->getChildByName("Z"), nullptr);

    auto stranger = named("S");
    EXPECT_EQ(c->removeChild(stranger), stranger);  // not a child: nothing happens

    // A "removed" listener that moves the child still ends with the child removed.
    b->addEventListener(Event::REMOVED, listen([&] { c->setChildIndex(b, 2); }));
    // The listener turns "BCA" into "CAB" in the middle of the removal. The child has to be looked
    // up again after the event: its old index 0 now belongs to C, which would be removed in its
    // place.
    c->removeChild(b);
    EXPECT_EQ(order(*c), "CA");
    EXPECT_EQ(b->parent(), nullptr);

    c->addChild(named("D"));
    c->addChild(named("E"));
    // Removes from index 2 to the end, so D and E go and C and A stay.
    c->removeChildren(2);
    EXPECT_EQ(order(*c), "CA");
    c->removeChildren();
    EXPECT_EQ(c->numChildren(), 0);
    c->removeChildren();  // empty: nothing
    // Clearing an empty container is fine, but naming an index in it is an error.
    EXPECT_THROW(c->removeChildAt(0), platform::errors::RangeError);
}

TEST(DisplayObjectContainer, SortChildrenIsStableAndNaNTakesTheRight) {
    auto c = std::make_shared<Sprite>();
    for (const char* n : {"a", "b", "c", "d", "e"}) c->addChild(named(n));
    // Equal children keep their order, which matters because that order is also the drawing order.
    c->sortChildren([](DisplayObject*, DisplayObject*) { return 0.0; });
    EXPECT_EQ(order(*c), "abcde");
    // A NaN result is not "less or equal", so each merge takes the whole right half before the
    // left, and the five children come out reversed.
    c->sortChildren([](DisplayObject*, DisplayObject*) { return std::nan(""); });
    EXPECT_EQ(order(*c), "edcba");

    auto d = std::make_shared<Sprite>();
    const char* names[] = {"x1", "y1", "x2", "y2", "x3"};
    for (const char* n : names) d->addChild(named(n));
    // Only the first letter is compared. The digits then show that equal children kept their order
    // within each group.
    d->sortChildren([](DisplayObject* l, DisplayObject* r) { return double(l->name()[0]) - double(r->name()[0]); });
    EXPECT_EQ(order(*d), "x1x2x3y1y2");
}

TEST(DisplayObjectContainer, BoundsAndHitTests) {
    auto c = std::make_shared<Sprite>();
    c->setX(5);
    c->setY(6);
    auto parent = std::make_shared<Sprite>();
    parent->addChild(c);
    // An empty container has a position but no size, so its bounds are a point in the parent's
    // space, and nothing in it can be hit.
    EXPECT_EQ(c->getBounds(parent.get()), Rectangle(5, 6, 0, 0));
    EXPECT_EQ(c->hitTest(Point(0, 0)), nullptr);

    auto q = std::make_shared<Quad>(10, 10);
    q->setX(2);
    c->addChild(q);
    EXPECT_EQ(c->getBounds(c.get()), q->getBounds(c.get()));
    auto r = std::make_shared<Quad>(5, 5);
    r->setY(-5);
    c->addChild(r);
    // The first quad covers 2 to 12 across and 0 to 10 down, the second 0 to 5 and -5 to 0.
    // Together that is 0 to 12 and -5 to 10, a size of 12 by 15.
    EXPECT_EQ(c->getBounds(c.get()), Rectangle(0, -5, 12, 15));

    EXPECT_EQ(c->hitTest(Point(3, 1)), q.get());
    // A touch group answers touches in place of its children. Hit tests not made for a touch,
    // which is the default, still find the child itself.
    c->setTouchGroup(true);
    EXPECT_EQ(c->hitTest(Point(3, 1), true), c.get());
    EXPECT_EQ(c->hitTest(Point(3, 1), false), q.get());
    EXPECT_EQ(c->hitTest(Point(1, -1)), r.get());  // front to back
}

TEST(DisplayObjectContainer, BroadcastCollectsBeforeDispatching) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    auto b = named("b");
    root->addChild(a);
    a->addChild(b);
    std::vector<std::string> seen;
    auto late = named("late");
    a->addEventListener("ping", listen([&] {
        seen.push_back("a");
        a->addChild(late);  // added during the broadcast: not reached
    }));
    b->addEventListener("ping", listen([&] { seen.push_back("b"); }));
    late->addEventListener("ping", listen([&] { seen.push_back("late"); }));
    root->addEventListener("ping", listen([&] { seen.push_back("root"); }));
    // The receivers are gathered first, parents before children, and only then called, so a
    // listener may change the tree without upsetting the walk.
    root->broadcastEventWith("ping");
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "b"}));

    // A broadcast visits every object below already; a bubbling event would reach the ancestors
    // again for each of them.
    Event bubbling("ping", true);
    EXPECT_THROW(root->broadcastEvent(&bubbling), platform::errors::ArgumentError);
}

TEST(DisplayObjectContainer, DisposeDisposesChildrenButKeepsThem) {
    auto c = std::make_shared<Sprite>();
    auto q = named("q");
    q->addEventListener("x", listen([] {}));
    c->addChild(q);
    // Disposing reaches the children and drops their listeners, yet they remain in the container.
    c->dispose();
    EXPECT_EQ(c->numChildren(), 1);
    EXPECT_FALSE(q->hasEventListener("x"));
}

// The primitives are virtual: the convenience operations go through an override.
TEST(DisplayObjectContainer, ConvenienceOperationsGoThroughThePrimitives) {
    // Counts calls to the three primitives and passes them on. A subclass that overrides a
    // primitive relies on every other operation going through it.
    struct Counting : Sprite {
        int adds = 0, removes = 0, swaps = 0;
        DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index) override {
            ++adds;
            return Sprite::addChildAt(std::move(child), index);
        }
        DisplayObjectPtr removeChildAt(int index, bool dispose) override {
            ++removes;
            return Sprite::removeChildAt(index, dispose);
        }
        void swapChildrenAt(int i1, int i2) override {
            ++swaps;
            Sprite::swapChildrenAt(i1, i2);
        }
    };
    auto c = std::make_shared<Counting>();
    auto a = named("a"), b = named("b");
    c->addChild(a);
    c->addChild(b);
    c->swapChildren(a, b);
    c->removeChild(a);
    c->removeChildren();
    EXPECT_EQ(c->adds, 2);
    EXPECT_EQ(c->swaps, 1);
    // One for removeChild and one for the single child that removeChildren finds.
    EXPECT_EQ(c->removes, 2);
}

TEST(Stage, HitTestAtTheEdgesAndFixedPlacement) {
    auto stage = std::make_shared<Stage>(480, 320);
    // The stage counts its right and bottom edges as inside, so a point at exactly 480, 320 still
    // hits; half a unit further misses.
    EXPECT_EQ(stage->hitTest(Point(480, 320)), stage.get());
    EXPECT_EQ(stage->hitTest(Point(0, 0)), stage.get());
    EXPECT_EQ(stage->hitTest(Point(480.5, 10)), nullptr);
    EXPECT_EQ(stage->hitTest(Point(-1, 10)), nullptr);
    EXPECT_EQ(stage->hitTest(Point(10, 320.01)), nullptr);
    stage->setTouchable(false);
    EXPECT_EQ(stage->hitTest(Point(1, 1), true), nullptr);

    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Each call is wrapped in a function so that it runs inside the try below. Even removing a
    // filter with nullptr is refused, as the setter throws whatever its argument.
    const Case cases[] = {
        {[&] { stage->setX(1); }, "Cannot set x-coordinate of stage"},
        {[&] { stage->setY(1); }, "Cannot set y-coordinate of stage"},
        {[&] { stage->setWidth(1); }, "Cannot set width of stage"},
        {[&] { stage->setHeight(1); }, "Cannot set height of stage"},
        {[&] { stage->setScaleX(2); }, "Cannot scale stage"},
        {[&] { stage->setScaleY(2); }, "Cannot scale stage"},
        {[&] { stage->setRotation(1); }, "Cannot rotate stage"},
        {[&] { stage->setSkewX(1); }, "Cannot skew stage"},
        {[&] { stage->setSkewY(1); }, "Cannot skew stage"},
        {[&] { stage->setFilter(nullptr); }, "Cannot add filter to stage. Add it to 'root' instead!"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const platform::errors::Error& e) {
            // The catch takes the base class, so the name is compared to pin down the kind of
            // error.
            EXPECT_STREQ(e.name(), "IllegalOperationError");
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Pivot and alpha are not refused, and moving the pivot leaves the position at 0.
    stage->setPivotX(3);
    stage->setAlpha(0.5);
    EXPECT_EQ(stage->pivotX(), 3);
    EXPECT_EQ(stage->x(), 0);

    auto root = std::make_shared<Sprite>();
    auto leaf = named("leaf");
    stage->addChild(root);
    root->addChild(leaf);
    // root() is the ancestor directly below the stage, not the stage itself; for the stage there
    // is none.
    EXPECT_EQ(leaf->root(), root.get());
    EXPECT_EQ(leaf->stage(), stage.get());
    EXPECT_EQ(stage->root(), nullptr);
}

namespace {

// A leaf that notes the render state it is drawn with.
class MatrixProbe : public DisplayObject {
public:
    platform::geom::Matrix seen;
    std::string blendModeSeen;
    // No real alpha is negative, so -1 means the probe hasn't been drawn.
    double alphaSeen = -1;
    int renders = 0;
    void render(engine::core::RenderSupport& support, double parentAlpha) override {
        seen = support.modelViewMatrix();
        blendModeSeen = support.blendMode();
        alphaSeen = parentAlpha;
        ++renders;
    }
    // The probe has no extent and hands back the caller's rectangle untouched, or an empty one.
    Rectangle getBounds(DisplayObject*, Rectangle* result = nullptr) override {
        return result ? *result : Rectangle();
    }
};

}  // namespace

// Each child is drawn with its parents' matrices and its own prepended level by level, value for
// value, with the blend mode in force; afterwards the render state is as it was.
TEST(DisplayObjectContainer, RenderGivesEachChildItsModelViewMatrixAndRestoresTheState) {
    using engine::utils::MatrixUtil;
    engine::core::RenderSupport support;
    // Starts from a moved matrix and a mode other than "normal", so a state merely reset after
    // drawing would not pass for one restored.
    support.translateMatrix(3.5, -2.25);
    support.setBlendMode("screen");
    const platform::geom::Matrix start = support.modelViewMatrix();

    auto outer = std::make_shared<Sprite>();
    outer->setX(10.3);
    outer->setRotation(0.7);
    outer->setScaleX(1.7);
    outer->setAlpha(0.5);
    auto inner = std::make_shared<Sprite>();
    inner->setPivotX(3.1);
    inner->setY(-4.9);
    inner->setSkewX(0.2);
    inner->setBlendMode("add");
    auto first = std::make_shared<MatrixProbe>(), second = std::make_shared<MatrixProbe>();
    auto hidden = std::make_shared<MatrixProbe>(), last = std::make_shared<MatrixProbe>();
    first->setRotation(-1.3);
    first->setX(0.1);
    second->setScaleY(0.3);
    second->setBlendMode("multiply");
    hidden->setVisible(false);
    last->setY(1.0 / 3);
    outer->addChild(inner);
    inner->addChild(first);
    inner->addChild(second);
    inner->addChild(hidden);
    outer->addChild(last);

    // Calling render directly means that outer's own matrix isn't applied, since a parent does
    // that for its children. Its alpha does count: 0.8 * 0.5 = 0.4 reaches the objects below.
    outer->render(support, 0.8);

    // Repeats the steps of drawing in the same order. The matrices are compared for exact
    // equality, and with values such as 0.1 and 1 / 3 another order of multiplying could differ in
    // the last bits.
    auto expected = [&](std::initializer_list<DisplayObject*> path) {
        platform::geom::Matrix m = start;
        for (DisplayObject* object : path) MatrixUtil::prependMatrix(m, object->transformationMatrix());
        return m;
    };
    EXPECT_EQ(first->seen, expected({inner.get(), first.get()}));
    EXPECT_EQ(second->seen, expected({inner.get(), second.get()}));
    EXPECT_EQ(last->seen, expected({last.get()}));
    EXPECT_EQ(hidden->renders, 0);
    // The first probe has no mode of its own and takes "add" from inner, the second overrides it,
    // and the last, outside inner, sees the "screen" set at the start.
    EXPECT_EQ(first->blendModeSeen, "add");
    EXPECT_EQ(second->blendModeSeen, "multiply");
    EXPECT_EQ(last->blendModeSeen, "screen");
    EXPECT_DOUBLE_EQ(first->alphaSeen, 0.8 * 0.5);

    EXPECT_EQ(support.modelViewMatrix(), start);
    EXPECT_EQ(support.blendMode(), "screen");
    EXPECT_THROW(support.popMatrix(), platform::errors::IllegalOperationError);  // pushes and pops paired
}

// A listener on the target takes the target's parent out of the grandparent while nothing else owns
// the parent: the whole chain stays alive until the dispatch ends, and the parent and grandparent
// still hear the event.
TEST(DisplayObjectContainer, BubblingKeepsTheChainAliveWhenAListenerFreesAnAncestor) {
    auto grandparent = std::make_shared<Sprite>();
    std::weak_ptr<Sprite> parentWatch;
    std::weak_ptr<Quad> targetWatch;
    std::shared_ptr<Quad> target;
    {
        auto parent = std::make_shared<Sprite>();
        target = named("t");
        parent->addChild(target);
        grandparent->addChild(parent);
        // Only weak pointers outlive this block for the parent, so from here on the grandparent
        // alone owns it. The listeners must not hold it strongly either, or the expiry checks at
        // the end would fail.
        parentWatch = parent;
        targetWatch = target;
    }
    std::vector<std::string> heard;
    parentWatch.lock()->addEventListener("poke", listen([&](Event* e) {
        heard.push_back("parent");
        // The target must still be alive here, although the container that owned it has already
        // left the tree.
        EXPECT_EQ(e->target(), targetWatch.lock().get());
    }));
    grandparent->addEventListener("poke", listen([&] { heard.push_back("grandparent"); }));
    target->addEventListener("poke", listen([&] {
        heard.push_back("target");
        target.reset();  // the parent owns the target now, and nothing owns the parent
        grandparent->removeChildAt(0);
    }));

    grandparent->dispatchEventWith("poke", false);  // a non-bubbling event on the grandparent: nobody else hears
    // The temporary pointer from lock() holds the target until the statement ends. The parent has
    // no such holder, so the dispatch itself must keep the chain alive.
    targetWatch.lock()->dispatchEventWith("poke", true);

    EXPECT_EQ(heard, (std::vector<std::string>{"grandparent", "target", "parent", "grandparent"}));
    EXPECT_TRUE(parentWatch.expired());  // freed once the dispatch is over
    EXPECT_TRUE(targetWatch.expired());
    EXPECT_EQ(grandparent->numChildren(), 0);
}
