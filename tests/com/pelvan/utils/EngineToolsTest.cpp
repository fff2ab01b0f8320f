// EngineTools: the teardown of display trees (levels emptied, disposal only when asked, filters
// released either way), the picture of a display object through a render texture, compared pixel
// for pixel with the object itself, visibility along the parent chain and the relative alignment.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/filters/BlurFilter.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/RenderTexture.h"
#include "lattice/controls/ScrollContainer.h"
#include "platform/Value.h"
#include "platform/errors/TypeError.h"

using com::pelvan::utils::EngineTools;
using engine::display::Image;
using engine::display::Quad;
using engine::display::Sprite;

namespace {

// Raised by CountingBlur::dispose alone. It is shared by the whole process, so the fixture sets it
// back to 0 before each test.
int gDisposed = 0;

// Counts the calls and passes them on to Sprite, so the tree still behaves like a real one.
// `removals` sees only what goes through the virtual removeChildAt.
struct CountingSprite : Sprite {
    int disposals = 0;
    int removals = 0;
    void dispose() override {
        ++disposals;
        Sprite::dispose();
    }
    DisplayObjectPtr removeChildAt(int index, bool dispose) override {
        ++removals;
        return Sprite::removeChildAt(index, dispose);
    }
};

struct CountingImage : Image {
    using Image::Image;
    int disposals = 0;
    void dispose() override {
        ++disposals;
        Image::dispose();
    }
};

// Reports to the global counter and then releases the blur as usual.
struct CountingBlur : engine::filters::BlurFilter {
    CountingBlur() : BlurFilter(1, 1, 1) {}
    void dispose() override {
        ++gDisposed;
        BlurFilter::dispose();
    }
};

// A tree of three levels: parent holds outer, outer holds inner and the filtered quad, inner holds
// the image. The struct's own shared pointers keep every node alive after it is taken out, so the
// tests can still read parents and counters.
struct Tree {
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    std::shared_ptr<CountingSprite> outer = std::make_shared<CountingSprite>();
    std::shared_ptr<CountingSprite> inner = std::make_shared<CountingSprite>();
    std::shared_ptr<CountingImage> image;
    std::shared_ptr<Quad> filtered = std::make_shared<Quad>(5, 5);
    std::shared_ptr<CountingBlur> filter = std::make_shared<CountingBlur>();

    // The image is made here and not in a member initializer because its texture comes from the
    // engine passed in.
    explicit Tree(zavtest::RecordingEngine& gpu)
        : image(std::make_shared<CountingImage>(gpu.texture(gpu.newBase()))) {
        parent->addChild(outer);
        outer->addChild(inner);
        inner->addChild(image);
        outer->addChild(filtered);
        filtered->setFilter(filter);
        // Filled beforehand so that the later isCached() check proves the cache was dropped and
        // not merely never made.
        filter->cache();
    }
};

class EngineToolsClear : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { gDisposed = 0; }
    // A fixture member outlives the Tree local to the test body, so the image and filter are
    // released while the engine still exists.
    zavtest::RecordingEngine gpu;
};

// Runs once with disposal and once without. Links and filter caches must be cleared in both runs;
// only the disposal counters of the nodes below the container may differ.
TEST_P(EngineToolsClear, EmptiesEveryLevelAndDisposesOnlyWhenAsked) {
    const bool dispose = GetParam();
    Tree t(gpu);
    EngineTools::removeChildrenClear(t.outer.get(), dispose);

    EXPECT_EQ(t.outer->numChildren(), 0);
    EXPECT_EQ(t.inner->numChildren(), 0);
    // The image sits two levels below the container, so this shows the clearing goes down through
    // inner and does not stop at the direct children.
    EXPECT_EQ(t.image->parent(), nullptr);
    EXPECT_EQ(t.outer->parent(), t.parent.get());   // the container itself stays
    // Holds with disposal on as well: the flag applies to what is inside the container, not to the
    // container.
    EXPECT_EQ(t.outer->disposals, 0);
    // Compares "disposed at least once" with the flag, so more than one disposal of the same node
    // would also pass.
    EXPECT_EQ(t.inner->disposals > 0, dispose);
    EXPECT_EQ(t.image->disposals > 0, dispose);
    // The filter drops its cache and is released either way, and stays assigned.
    EXPECT_FALSE(t.filter->isCached());
    EXPECT_GE(gDisposed, 1);
    // The quad keeps its reference to the same filter object even though dispose() has run on it.
    EXPECT_EQ(t.filtered->filter(), t.filter);
}

INSTANTIATE_TEST_SUITE_P(EngineTools, EngineToolsClear, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dispose" : "Detach"; });

TEST(EngineTools, ClearingNothingOrAnEmptyContainerRemovesNothing) {
    EXPECT_NO_THROW(EngineTools::removeChildrenClear(nullptr));
    CountingSprite empty;
    // The sprite lives on the stack without a shared_ptr owner; the call works through the plain
    // pointer, and with no children removeChildAt is not reached.
    EngineTools::removeChildrenClear(&empty);
    EXPECT_EQ(empty.removals, 0);
    EXPECT_EQ(empty.disposals, 0);
}

TEST(EngineTools, ClearingATreeWithAScrollContainerEmptiesItsContent) {
    // A scroll container counts its content apart from its own parts (the view port); clearing
    // the tree used to remove as many content children as it has parts, and threw.
    auto root = std::make_shared<Sprite>();
    auto scroller = std::make_shared<lattice::controls::ScrollContainer>();
    root->addChild(scroller);
    auto item = std::make_shared<Quad>(10, 10);
    scroller->addChild(item);
    // A raw child is one of the container's parts, not content. It raises the number of parts
    // while the content stays at one item, which keeps the two counts apart.
    scroller->addRawChild(std::make_shared<Quad>(10, 10));
    EXPECT_NO_THROW(EngineTools::removeChildrenClear(root.get(), true));
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(scroller->numChildren(), 0);
    EXPECT_EQ(item->parent(), nullptr);
}

// One hidden ancestor is enough to hide the child, even two levels up. No object here is on a
// stage, so being on one is not required for true.
TEST(EngineTools, IsVisibleFollowsTheParentChain) {
    auto grand = std::make_shared<Sprite>();
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(1, 1);
    grand->addChild(parent);
    parent->addChild(child);
    EXPECT_TRUE(EngineTools::isVisible(child.get()));
    grand->setVisible(false);
    EXPECT_FALSE(EngineTools::isVisible(child.get()));
    // Set before the grandparent is shown again, so the following true answer is given with alpha
    // at 0.
    child->setAlpha(0);
    grand->setVisible(true);
    EXPECT_TRUE(EngineTools::isVisible(child.get()));   // alpha does not count
    EXPECT_THROW(EngineTools::isVisible(nullptr), platform::errors::TypeError);
}

TEST(EngineTools, AlignCentresByDefaultAndTakesFractionsAndOffsets) {
    auto root = std::make_shared<Sprite>();
    auto src = std::make_shared<Quad>(200, 100);
    src->setX(50);
    src->setY(30);
    auto target = std::make_shared<Quad>(20, 10);
    root->addChild(src);
    root->addChild(target);

    // Without a list both fractions are one half: (200 - 20) / 2 = 90 and (100 - 10) / 2 = 45,
    // added to the source's position.
    EngineTools::align(target.get(), src.get());
    EXPECT_DOUBLE_EQ(target->x(), 50 + 90);
    EXPECT_DOUBLE_EQ(target->y(), 30 + 45);

    // Order is x fraction, y fraction, x offset, y offset. The fractions apply to the free space:
    // x = 50 + 0 * 180 + 10 = 60 and y = 30 + 1 * 90 - 10 = 110, so the target's lower edge is at
    // 120.
    const std::vector<double> bottomLeft = {0, 1, 10, -10};
    EngineTools::align(target.get(), src.get(), &bottomLeft);
    EXPECT_DOUBLE_EQ(target->x(), 50 + 10);
    EXPECT_DOUBLE_EQ(target->y() + 10, 30 + 100 - 10);
    EXPECT_THROW(EngineTools::align(target.get(), nullptr), platform::errors::TypeError);
}

// A null or empty path list returns before the null first argument matters; a single path is
// enough to need it and raises the TypeError.
TEST(EngineTools, LoadEngineTextureWithoutPathsDoesNothing) {
    EXPECT_NO_THROW(EngineTools::loadEngineTexture(nullptr, {}, platform::Value::null()));
    EXPECT_NO_THROW(EngineTools::loadEngineTexture(nullptr, {}, platform::Value::newArray()));
    EXPECT_THROW(EngineTools::loadEngineTexture(nullptr, {}, platform::Value::newArray({platform::Value("a.png")})),
                 platform::errors::TypeError);
}

// The quads cover x from -10 to 18 and y from -5 to 16 in the object's own space. Content left of
// and above the origin, plus a pivot, makes the test fail if the picture is taken from (0, 0) or
// placed without correcting its pivot.
TEST(EngineToolsPixels, CloneImageCoversTheObjectExactly) {
    zavtest::HeadlessEngine headless(96, 64);
    auto object = std::make_shared<Sprite>();
    auto left = std::make_shared<Quad>(20, 10, 0xFF0000);
    left->setX(-10);
    left->setY(-5);
    auto right = std::make_shared<Quad>(12, 14, 0x0000FF);
    right->setX(6);
    right->setY(2);
    object->addChild(left);
    object->addChild(right);
    object->setX(40);
    object->setY(20);
    object->setPivotX(3);
    object->setPivotY(2);
    headless.root().addChild(object);
    // Taken before cloning, so it shows the object as it was drawn first.
    auto original = headless.frame();

    auto clone = EngineTools::cloneImage(object.get());
    // The picture's corner is the bounds' corner (-10, -5), so the pivot (3, 2) lies 13 to the
    // right of and 7 below it.
    EXPECT_DOUBLE_EQ(clone->pivotX(), 3 + 10);
    EXPECT_DOUBLE_EQ(clone->pivotY(), 2 + 5);
    // The original has to go first, or it would be drawn in the second frame too and hide a wrong
    // clone.
    headless.root().removeChildren();
    headless.root().addChild(clone);
    auto copy = headless.frame();

    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            differing += !zavtest::near(zavtest::word(*original, x, y), zavtest::word(*copy, x, y), 3);
    EXPECT_EQ(differing, 0);
    // Two blank frames would also match each other, so one pixel of each quad is checked by
    // colour: (28, 14) just inside the red one's corner, and (45, 26) in the blue one, outside the
    // red.
    EXPECT_TRUE(zavtest::near(zavtest::word(*copy, 40 - 3 - 10 + 1, 20 - 2 - 5 + 1), 0xFFFF0000));
    EXPECT_TRUE(zavtest::near(zavtest::word(*copy, 40 - 3 + 8, 20 - 2 + 8), 0xFF0000FF));
    headless.root().removeChildren();
}

}  // namespace
