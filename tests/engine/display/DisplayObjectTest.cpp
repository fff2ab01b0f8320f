/*
 * Pins down how display objects turn placement properties into matrices and back, convert between
 * coordinate spaces, answer hit tests and register for per-frame events. The geometry tests set
 * properties on small quads and sprites and compare the resulting matrix with hand-worked numbers.
 * The event tests drive a Stage through advanceTime and count listener calls, so the order of
 * adding, removing and advancing is itself what they check. Objects live in shared pointers, while
 * lookups such as parent and hitTest are compared as raw pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/errors/AbstractMethodError.h"
#include "platform/errors/ArgumentError.h"
#include "engine/events/Event.h"

using namespace engine::display;
using engine::events::Event;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

constexpr double PI = std::numbers::pi;

// A display object of no drawable kind.
struct Plain : DisplayObject {};

}  // namespace

TEST(DisplayObject, NewObjectDefaults) {
    auto q = std::make_shared<Quad>(10, 20);
    EXPECT_EQ(q->transformationMatrix(), Matrix());
    EXPECT_EQ(q->alpha(), 1.0);
    EXPECT_EQ(q->scaleX(), 1.0);
    EXPECT_EQ(q->blendMode(), "auto");
    EXPECT_TRUE(q->hasVisibleArea());
    EXPECT_EQ(q->root(), nullptr);
    EXPECT_EQ(q->stage(), nullptr);
    auto plain = std::make_shared<Plain>();
    // Plain overrides nothing, so this call reaches the base class's getBounds, which throws
    // instead of returning an empty rectangle.
    EXPECT_THROW(plain->getBounds(nullptr), engine::errors::AbstractMethodError);
}

TEST(DisplayObject, RotationIsNormalised) {
    struct Case {
        double in, out;
    };
    // Whole turns are added or subtracted until the angle lies between -PI and PI. For example 3 *
    // PI / 2 - 2 * PI = -PI / 2, and 7.0 - 2 * PI = 0.7168.... Both ends of the range stay as they
    // are: PI does not become -PI, nor the reverse.
    const Case cases[] = {{3 * PI / 2, -PI / 2}, {2 * PI, 0.0}, {7.0, 0.7168146928204138},
                          {PI, PI},             {-PI, -PI},    {-3 * PI / 2, PI / 2}};
    auto q = std::make_shared<Quad>(1, 1);
    for (const Case& c : cases) {
        q->setRotation(c.in);
        EXPECT_DOUBLE_EQ(q->rotation(), c.out) << c.in;
        q->setSkewX(c.in);
        EXPECT_DOUBLE_EQ(q->skewX(), c.out) << c.in;
    }
    EXPECT_EQ(DisplayObject::normalizeAngle(7.0), 0.7168146928204138);
}

TEST(DisplayObject, AlphaIsClampedAndMatrixCachedUntilPlacementChanges) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setAlpha(1.5);
    EXPECT_EQ(q->alpha(), 1.0);
    q->setAlpha(-0.2);
    EXPECT_EQ(q->alpha(), 0.0);

    q->setX(5);
    const Matrix* cached = &q->transformationMatrix();
    EXPECT_EQ(cached->tx, 5);
    q->setPivotX(2);
    q->setScaleX(3);
    // The pivot is scaled before it is subtracted from the position, giving 5 - 2 * 3 = -1. The
    // earlier read at x = 5 had already built a matrix, so this also shows that the pivot and
    // scale setters make it be rebuilt.
    EXPECT_EQ(q->transformationMatrix().tx, 5 - 2 * 3);
    q->setRotation(PI / 2);
    const Matrix& m = q->transformationMatrix();
    // A quarter turn moves the x scale of 3 into b and the y scale of 1, negated, into c.
    EXPECT_NEAR(m.b, 3, 1e-12);
    EXPECT_NEAR(m.c, -1, 1e-12);
    q->setSkewX(0.1);  // general path: pivot applied after skew
    const Matrix& s = q->transformationMatrix();
    // The pivot's y is 0, so the c term drops out and x less a times the pivot's x is left.
    EXPECT_DOUBLE_EQ(s.tx, 5 - s.a * 2);
}

TEST(DisplayObject, MatrixDecompositionRoundTrip) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setTransformationMatrix(Matrix(1, 0, 0, 1, 10, 20));
    EXPECT_EQ(q->x(), 10);
    EXPECT_EQ(q->y(), 20);
    EXPECT_EQ(q->scaleX(), 1);
    EXPECT_EQ(q->skewX(), 0);
    EXPECT_EQ(q->rotation(), 0);
    EXPECT_EQ(q->pivotX(), 0);

    Matrix rot;
    rot.rotate(2 * PI / 3);
    q->setTransformationMatrix(rot);
    // A turn of 120 degrees gives a = -0.5 and b = 0.866, and the angle is taken from the ratio b
    // / a, which is the same for -60 degrees. The half turn lost this way comes back as a scale of
    // -1 on both axes, so the properties differ from what was put in but describe the same matrix.
    EXPECT_NEAR(q->rotation(), -PI / 3, 1e-12);
    EXPECT_NEAR(q->scaleX(), -1, 1e-12);
    EXPECT_NEAR(q->scaleY(), -1, 1e-12);
    EXPECT_EQ(q->transformationMatrix(), rot);  // exactly what was written

    // Here a and b are both 0, so the ratio b / a would be NaN; skewY has to come back as 0.
    q->setTransformationMatrix(Matrix(0, 0, 1, 1, 0, 0));
    EXPECT_EQ(q->skewY(), 0.0);

    // Placement read back from a decomposed matrix rebuilds the same matrix.
    auto other = std::make_shared<Quad>(1, 1);
    other->setX(q->x());
    Matrix general(2, 0.5, -0.3, 1.5, 7, 8);
    q->setTransformationMatrix(general);
    other->setX(q->x());
    other->setY(q->y());
    other->setScaleX(q->scaleX());
    other->setScaleY(q->scaleY());
    other->setSkewX(q->skewX());
    other->setSkewY(q->skewY());
    other->setRotation(q->rotation());
    const Matrix& rebuilt = other->transformationMatrix();
    EXPECT_NEAR(rebuilt.a, 2, 1e-12);
    EXPECT_NEAR(rebuilt.b, 0.5, 1e-12);
    EXPECT_NEAR(rebuilt.c, -0.3, 1e-12);
    EXPECT_NEAR(rebuilt.d, 1.5, 1e-12);
}

TEST(DisplayObject, TransformationMatrixBetweenSpaces) {
    auto root = std::make_shared<Sprite>();
    root->setX(100);
    auto a = std::make_shared<Sprite>();
    a->setX(10);
    auto b = std::make_shared<Quad>(5, 5);
    b->setY(7);
    auto c = std::make_shared<Quad>(5, 5);
    c->setX(3);
    root->addChild(a);
    a->addChild(b);
    root->addChild(c);

    EXPECT_EQ(b->getTransformationMatrix(b.get()), Matrix());
    EXPECT_EQ(b->getTransformationMatrix(a.get()), b->transformationMatrix());
    // A null target means the space outside the topmost object, so root's own x counts too: 100 +
    // 10 = 110. With root as the target, as in the next check, its x is left out and 10 remains.
    EXPECT_EQ(b->getTransformationMatrix(nullptr), Matrix(1, 0, 0, 1, 110, 7));
    EXPECT_EQ(b->getTransformationMatrix(root.get()), Matrix(1, 0, 0, 1, 10, 7));
    // Going down the tree uses the inverse of the child's matrix, hence -7.
    EXPECT_EQ(a->getTransformationMatrix(b.get()), Matrix(1, 0, 0, 1, 0, -7));
    // Neither object contains the other, so the path runs through their common ancestor: b is at
    // (10, 7) in root, and taking off c's x of 3 gives (7, 7).
    EXPECT_EQ(b->getTransformationMatrix(c.get()), Matrix(1, 0, 0, 1, 7, 7));

    auto stranger = std::make_shared<Quad>(1, 1);
    // Starts as something other than the identity, so the check after the throw shows that the
    // output matrix was reset before the error was raised.
    Matrix result(2, 0, 0, 2, 0, 0);
    EXPECT_THROW(b->getTransformationMatrix(stranger.get(), &result), platform::errors::ArgumentError);
    EXPECT_EQ(result, Matrix());

    Point global = b->localToGlobal(Point(1, 1));
    // Global here means the topmost object's own space: root's x of 100 is not part of the result.
    EXPECT_EQ(global, Point(11, 8));
    EXPECT_EQ(b->globalToLocal(global), Point(1, 1));
}

TEST(DisplayObject, AlignPivotHitTestAndWidth) {
    auto sprite = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(100, 50);
    q->setX(10);
    q->setY(20);
    sprite->addChild(q);
    // With no arguments the pivot goes to the centre of the bounds: x runs from 10 to 110 and y
    // from 20 to 70, so the centre is (60, 45).
    sprite->alignPivot();
    EXPECT_EQ(sprite->pivotX(), 60);
    EXPECT_EQ(sprite->pivotY(), 45);
    try {
        sprite->alignPivot("middle");
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid horizontal alignment: middle");
    }

    auto box = std::make_shared<Quad>(10, 20);
    EXPECT_EQ(box->hitTest(Point(9.99, 19.99)), box.get());
    // The right and bottom edges lie outside the box, so neighbours that share an edge never both
    // claim a point on it.
    EXPECT_EQ(box->hitTest(Point(10, 5)), nullptr);
    EXPECT_EQ(box->hitTest(Point(5, 20)), nullptr);
    box->setVisible(false);
    // Visibility matters only when the second argument is true; with false a hidden object is
    // still hit.
    EXPECT_EQ(box->hitTest(Point(1, 1), true), nullptr);
    EXPECT_EQ(box->hitTest(Point(1, 1), false), box.get());

    auto empty = std::make_shared<Sprite>();
    // An empty sprite has width 0, so no scale could make it 50 wide; scaleX ends at 1.0, not at
    // infinity.
    empty->setWidth(50);
    EXPECT_EQ(empty->scaleX(), 1.0);
    box->setWidth(30);
    EXPECT_EQ(box->scaleX(), 3.0);
}

TEST(DisplayObject, EnterFrameRegistrationFollowsStageMembership) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto obj = std::make_shared<Quad>(1, 1);
    stage->addChild(obj);
    std::vector<double> times;
    engine::events::Listener first = engine::events::listen([&](Event* e, const platform::Value& data) {
        EXPECT_EQ(e->type(), "enterFrame");
        times.push_back(data.asDouble());
    });
    engine::events::Listener second = engine::events::listen([] {});
    obj->addEventListener(Event::ENTER_FRAME, first);
    obj->addEventListener(Event::ENTER_FRAME, second);  // not listed twice
    stage->advanceTime(0.25);
    EXPECT_EQ(times, std::vector<double>{0.25});

    obj->removeFromParent();
    stage->advanceTime(0.5);
    EXPECT_EQ(times.size(), 1u);
    // The listeners stayed on the object while it was off the stage, so adding it back is enough
    // to have it called again.
    stage->addChild(obj);
    stage->advanceTime(0.75);
    EXPECT_EQ(times.back(), 0.75);

    obj->removeEventListener(Event::ENTER_FRAME, first);
    obj->removeEventListener(Event::ENTER_FRAME, second);
    stage->advanceTime(1.0);
    EXPECT_EQ(times.size(), 2u);

    obj->addEventListener(Event::ENTER_FRAME, first);
    obj->removeEventListeners();
    stage->advanceTime(1.0);
    EXPECT_EQ(times.size(), 2u);

    // Twice registered by hand: twice per frame; one removal removes one registration.
    stage->addEnterFrameListener(obj.get());
    stage->addEnterFrameListener(obj.get());
    obj->addEventListener(Event::ENTER_FRAME, first);  // on stage: a third registration
    stage->removeEnterFrameListener(obj.get());
    stage->advanceTime(2.0);
    // Three registrations less one leaves two, and each of them calls the listener once in this
    // frame: 2 + 2 = 4.
    EXPECT_EQ(times.size(), 4u);
}

TEST(DisplayObject, RemovedFromStageIsDroppedOffStageAndDisposeRules) {
    auto q = std::make_shared<Quad>(1, 1);
    int calls = 0;
    q->addEventListener(Event::REMOVED_FROM_STAGE, engine::events::listen([&] { ++calls; }));
    // The object is on no stage, so the event is dropped before it reaches the listener.
    q->dispatchEventWith(Event::REMOVED_FROM_STAGE);
    EXPECT_EQ(calls, 0);

    auto parent = std::make_shared<Sprite>();
    parent->addChild(q);
    q->dispose();
    EXPECT_EQ(q->parent(), parent.get());  // dispose leaves it in its parent
    EXPECT_FALSE(q->hasEventListener(Event::REMOVED_FROM_STAGE));

    auto loose = std::make_shared<Quad>(1, 1);
    loose->addEventListener("x", engine::events::listen([] {}));
    // There is no parent to leave, yet the true argument still disposes the object and so clears
    // its listeners.
    loose->removeFromParent(true);
    EXPECT_FALSE(loose->hasEventListener("x"));
}

TEST(DisplayObject, AnObjectThatLeftWithoutUnregisteringIsSkipped) {
    auto stage = std::make_shared<Stage>(100, 100);
    int calls = 0;
    {
        auto obj = std::make_shared<Quad>(1, 1);
        stage->addChild(obj);
        obj->addEventListener(Event::ENTER_FRAME, engine::events::listen([&] { ++calls; }));
        stage->advanceTime(0.1);
        // Its own removal hook is gone, so leaving the stage does not take it off the list.
        obj->engine::events::EventDispatcher::removeEventListeners(Event::REMOVED_FROM_STAGE);
        // The block ends right after this, letting go of the test's own pointer, so the next frame
        // runs with a list entry that was never taken off.
        stage->removeChild(obj);
    }
    stage->advanceTime(0.1);
    EXPECT_EQ(calls, 1);
}
