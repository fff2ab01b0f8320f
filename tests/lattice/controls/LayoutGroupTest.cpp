/*
 * Checks a container that measures and arranges its children, either by their own positions or
 * through a layout object. The fixture shows a group on a stage and runs frames, each of which
 * validates what has been invalidated. The tests change children, layout or content, look at the
 * invalidation flags, then run a frame and read the new size. Two things have to stay in step
 * throughout: the group's item list with its child list, and its listeners with the children and
 * layout it holds at the moment.
 */
#include "lattice/controls/LayoutGroup.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/events/LatticeEventType.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "lattice/layout/VerticalLayout.h"
#include "lattice/layout/VerticalLayoutData.h"
#include "lattice/layout/support/LayoutBox.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"

namespace {

using lattice::controls::LayoutGroup;
using lattice::layout::LayoutItems;
using layouttest::box;
using layouttest::LayoutBox;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Counts the layout passes, so a test can tell one pass from a pass that set off another.
class CountingGroup : public LayoutGroup {
public:
    int draws = 0;

protected:
    void draw() override {
        ++draws;
        LayoutGroup::draw();
    }
};

// Records its disposal and still passes the call on, so the base class cleans up as usual.
class DisposalBox : public LayoutBox {
public:
    using LayoutBox::LayoutBox;
    bool disposed = false;
    void dispose() override {
        disposed = true;
        LayoutBox::dispose();
    }
};

// A display object whose width is not a number.
class NaNWide : public engine::display::Sprite {
public:
    // A comparison with this value is always false, and a sum with it is again not a number, so a
    // measurement that let it in could lose the real extent.
    double width() override { return NaN; }
};

struct GroupFixture : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<CountingGroup> group = std::make_shared<CountingGroup>();
    void frame() { rec.engine->advanceTime(1.0 / 60); }
    // The frame after adding is what validates the group; until then its size is not measured.
    void show() {
        rec.stage->addChild(group);
        frame();
    }
    // Copies the display list into the type of items(), so the two lists, which the group keeps
    // separately, can be compared in order.
    LayoutItems children() const {
        return LayoutItems(group->children().begin(), group->children().end());
    }
};

TEST_F(GroupFixture, WithoutChildrenItMeasuresZero) {
    show();
    EXPECT_EQ(group->actualWidth(), 0);
    EXPECT_EQ(group->actualHeight(), 0);
}

// The width is the farthest right edge, 10 + 50 = 60, and the height the lowest bottom edge, 20 +
// 30 = 50. The box at -40 ends at -35 and neither widens the group nor moves its origin, and the
// child without a numeric width is left out.
TEST_F(GroupFixture, ManualLayoutTakesTheChildrenExtentFromTheOrigin) {
    auto a = box(50, 10);
    a->setX(10);
    auto b = box(10, 30);
    b->setY(20);
    auto negative = box(5, 5);
    negative->setX(-40);
    group->addChild(a);
    group->addChild(b);
    group->addChild(negative);
    group->addChild(std::make_shared<NaNWide>());
    show();
    EXPECT_EQ(group->actualWidth(), 60);
    EXPECT_EQ(group->actualHeight(), 50);

    // The child now reaches to 150, but an explicit width wins over the measured one.
    a->setWidth(140);
    group->setWidth(100);
    frame();
    EXPECT_EQ(group->actualWidth(), 100);
}

// A child that adds siblings to its group while it validates (a list row building its parts, say).
class GrowingBox : public LayoutBox {
public:
    using LayoutBox::LayoutBox;
    // Not owning: the group already holds this box as a child, and a shared pointer back would
    // keep both alive for good. Null makes the box behave like its base class.
    LayoutGroup* group = nullptr;
    // Kept between validations, so the box adds its 20 siblings once and not on every pass.
    int adds = 0;
    void validate() override {
        LayoutBox::validate();
        for (; group && adds < 20; ++adds) group->addChild(layouttest::box(1, 1));
    }
};

TEST_F(GroupFixture, AChildAddingItemsWhileItValidatesDoesNotBreakTheLayoutPass) {
    // The items grew (and moved in memory) under the pass that was measuring them.
    auto grower = std::make_shared<GrowingBox>(30, 40);
    grower->group = group.get();
    group->addChild(grower);
    group->addChild(box(10, 10));
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(grower->adds, 20);
    EXPECT_EQ(group->numChildren(), 22);
    // Gives the group a pass after the growth. The small boxes all sit at the origin, so the first
    // box's 30 x 40 remains the extent.
    frame();
    EXPECT_EQ(group->actualWidth(), 30);
    EXPECT_EQ(group->actualHeight(), 40);
}

TEST_F(GroupFixture, ItemsFollowEveryChildOperation) {
    auto a = box(1, 1), b = box(1, 1), c = box(1, 1);
    group->addChild(a);
    group->addChild(b);
    group->addChildAt(c, 0);
    EXPECT_EQ(group->items(), (LayoutItems{c, a, b}));
    group->addChild(c);  // an own child moves to the end
    EXPECT_EQ(group->items(), (LayoutItems{a, b, c}));
    EXPECT_EQ(group->items(), children());
    group->addChildAt(a, 2);
    EXPECT_EQ(group->items(), children());
    group->setChildIndex(a, 0);
    EXPECT_EQ(group->items(), children());
    group->swapChildrenAt(0, 2);
    EXPECT_EQ(group->items(), children());
    // The comparator returns a signed difference, negative when the first argument belongs in
    // front. The ranks put b first, then c, and a last.
    group->sortChildren([&](engine::display::DisplayObject* x, engine::display::DisplayObject* y) {
        auto rank = [&](engine::display::DisplayObject* o) { return o == b.get() ? 0 : o == c.get() ? 1 : 2; };
        return double(rank(x) - rank(y));
    });
    EXPECT_EQ(group->items(), (LayoutItems{b, c, a}));
    group->removeChild(c);
    EXPECT_EQ(group->items(), (LayoutItems{b, a}));
    // The group listens for resizes of its children. A listener left on a removed child would let
    // a stranger go on invalidating the group.
    EXPECT_FALSE(c->hasEventListener(engine::events::Event::RESIZE));
    EXPECT_TRUE(a->hasEventListener(engine::events::Event::RESIZE));
}

TEST_F(GroupFixture, ReAddingAtTheSameIndexDoesNothing) {
    auto a = box(10, 10);
    group->addChild(a);
    show();
    int added = 0;
    engine::events::Listener onAdded = engine::events::listen([&] { ++added; });
    // Attached after the first add, so only a repeated add would be counted.
    a->addEventListener(engine::events::Event::ADDED, onAdded);
    group->addChildAt(a, 0);
    EXPECT_EQ(added, 0);
    EXPECT_FALSE(group->isInvalid());
    a->removeEventListener(engine::events::Event::ADDED, onAdded);
}

TEST_F(GroupFixture, ARejectedIndexChangesNothing) {
    auto a = box(10, 10);
    group->addChild(a);
    auto stranger = box(10, 10);
    // With one child, 0 and 1 are the valid indices; these two lie just outside. The index has to
    // be checked before the listeners are attached, or the rejected box would keep them without
    // being a child.
    for (int index : {-1, 2}) {
        EXPECT_THROW(group->addChildAt(stranger, index), platform::errors::RangeError);
        EXPECT_EQ(group->items(), (LayoutItems{a}));
        EXPECT_FALSE(stranger->hasEventListener(engine::events::Event::RESIZE));
        EXPECT_FALSE(stranger->hasEventListener(lattice::events::LatticeEventType::LAYOUT_DATA_CHANGE));
    }
    EXPECT_THROW(group->addChildAt(group, 0), platform::errors::ArgumentError);
    EXPECT_EQ(group->items(), (LayoutItems{a}));
}

// The widest child, 30, sets the width that the layout gives to both. That resizes the first child
// during the pass, and an event heard then would invalidate the group again, so such events are
// ignored. The heights add up: 20 + 20 = 40, then 20 + 50 = 70, and 75 with a gap of 5.
TEST_F(GroupFixture, ChildResizesCountOnlyOutsideTheGroupsOwnPass) {
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setHorizontalAlign("justify");
    auto a = box(10, 20);
    auto b = box(30, 20);
    group->setLayout(layout);
    // The group turns virtual layout off on the layout it is given; the tiled layout below gets
    // the same treatment.
    EXPECT_FALSE(layout->useVirtualLayout());
    group->addChild(a);
    group->addChild(b);
    show();
    EXPECT_EQ(group->draws, 1);  // the justified widths resized the children inside the pass
    EXPECT_EQ(a->width(), 30);
    EXPECT_EQ(b->y(), 20);
    EXPECT_EQ(group->actualHeight(), 40);

    b->setHeight(50);
    EXPECT_TRUE(group->isInvalid(LayoutGroup::INVALIDATION_FLAG_LAYOUT));
    frame();
    EXPECT_EQ(group->actualHeight(), 70);

    b->setLayoutData(std::make_shared<lattice::layout::VerticalLayoutData>());
    EXPECT_TRUE(group->isInvalid(LayoutGroup::INVALIDATION_FLAG_LAYOUT));
    frame();
    layout->setGap(5);
    EXPECT_TRUE(group->isInvalid(LayoutGroup::INVALIDATION_FLAG_LAYOUT));
    frame();
    EXPECT_EQ(group->actualHeight(), 75);

    // A replaced layout is no longer heard; the same one again changes nothing.
    auto tiled = std::make_shared<lattice::layout::TiledRowsLayout>();
    group->setLayout(tiled);
    EXPECT_FALSE(tiled->useVirtualLayout());
    frame();
    layout->setGap(9);
    EXPECT_FALSE(group->isInvalid());
    group->setLayout(tiled);
    EXPECT_FALSE(group->isInvalid());
    // Asks for a new pass although nothing the group listens to has changed.
    group->readjustLayout();
    EXPECT_TRUE(group->isInvalid(LayoutGroup::INVALIDATION_FLAG_LAYOUT));
}

TEST_F(GroupFixture, ClippingFollowsTheActualSize) {
    auto a = box(40, 30);
    group->addChild(a);
    group->setClipContent(true);
    show();
    ASSERT_NE(group->clipRect(), nullptr);
    EXPECT_EQ(*group->clipRect(), platform::geom::Rectangle(0, 0, 40, 30));
    // The clip rectangle follows a child's resize at the next frame, without clipping being set
    // again.
    a->setWidth(70);
    frame();
    EXPECT_EQ(*group->clipRect(), platform::geom::Rectangle(0, 0, 70, 30));
    group->setClipContent(false);
    frame();
    EXPECT_EQ(group->clipRect(), nullptr);
}

TEST_F(GroupFixture, DeclaredContentIsAddedAndReplaced) {
    auto a = std::make_shared<DisposalBox>(10, 10);
    auto b = std::make_shared<DisposalBox>(20, 10);
    group->setDeclaredContent(std::make_shared<LayoutItems>(LayoutItems{a, b}));
    // Declared content is only stored here; its items become children during the validation in
    // show().
    EXPECT_EQ(group->numChildren(), 0);
    show();
    EXPECT_EQ(group->items(), (LayoutItems{a, b}));
    EXPECT_EQ(group->actualWidth(), 20);

    auto c = box(5, 5);
    group->setDeclaredContent(std::make_shared<LayoutItems>(LayoutItems{c}));
    // Replacing the content disposes the old items at once, while the new ones wait for the next
    // frame. In between the group is empty.
    EXPECT_TRUE(a->disposed);
    EXPECT_TRUE(b->disposed);
    EXPECT_EQ(group->numChildren(), 0);
    frame();
    EXPECT_EQ(group->items(), (LayoutItems{c}));
}

TEST_F(GroupFixture, DisposeLetsGoOfTheLayout) {
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    group->setLayout(layout);
    // The test's own pointer keeps the layout alive beyond the group's disposal. A change listener
    // left on it would still call into the disposed group.
    group->dispose();
    EXPECT_EQ(group->layout(), nullptr);
    EXPECT_FALSE(layout->hasEventListener(engine::events::Event::CHANGE));
}

}  // namespace
