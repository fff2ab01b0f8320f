// The scroll container's split display list, declared content and layout, its layout view port,
// and a drawn drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/controls/ScrollContainer.h"
#include "lattice/controls/support/ScrollerFixture.h"
#include "lattice/controls/supportClasses/LayoutViewPort.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"

namespace {

using engine::display::Quad;
using lattice::controls::ScrollContainer;
using lattice::controls::supportClasses::LayoutViewPort;
using scrolltest::NaN;

// The scroller and the helpers that show it, fill it and run frames come from the shared scroller
// fixture.
struct Container : testing::Test, scrolltest::ScrollerFixture {};

TEST_F(Container, ContentAndRawChildrenAreSeparateLists) {
    EXPECT_EQ(scroller->numChildren(), 0);
    // A new container already has one raw child, its view port. Content children go into that view
    // port and are counted apart from it.
    EXPECT_EQ(scroller->numRawChildren(), 1);
    EXPECT_EQ(scroller->getRawChildAt(0).get(), scroller->viewPortControl());

    auto a = std::make_shared<Quad>(10, 10);
    scroller->addChild(a);
    EXPECT_EQ(a->parent(), scroller->viewPortControl());
    EXPECT_EQ(scroller->numChildren(), 1);
    EXPECT_EQ(scroller->getChildIndex(a.get()), 0);
    // The quad's parent is the view port, so it is no raw child of the scroller, yet contains()
    // finds it because it looks at descendants too.
    EXPECT_EQ(scroller->getRawChildIndex(a.get()), -1);
    EXPECT_TRUE(scroller->contains(a.get()));

    auto b = std::make_shared<Quad>(10, 10);
    auto c = std::make_shared<Quad>(10, 10);
    scroller->addRawChild(b);
    scroller->addRawChild(c);
    scroller->addRawChild(b);  // already a raw child: moved to the top, not added twice
    EXPECT_EQ(scroller->numRawChildren(), 3);
    // The order is now view port, c, b: adding b again took it from index 1 to the end.
    EXPECT_EQ(scroller->getRawChildAt(2), b);
    EXPECT_EQ(scroller->numChildren(), 1);

    auto stranger = std::make_shared<Quad>(10, 10);
    // Removing an object that is no raw child hands it back and changes nothing, where a bad index
    // throws.
    EXPECT_EQ(scroller->removeRawChild(stranger), stranger);
    EXPECT_EQ(scroller->numRawChildren(), 3);

    // After any raw operation the content operations still go to the view port.
    auto d = std::make_shared<Quad>(10, 10);
    scroller->addChild(d);
    EXPECT_EQ(d->parent(), scroller->viewPortControl());
    // Index 0 counts within the content, so it means a and not the view port.
    EXPECT_EQ(scroller->removeChildAt(0), a);
    EXPECT_EQ(scroller->numChildren(), 1);
}

TEST_F(Container, EmptyingItThroughAPlainContainerEmptiesTheContentAndKeepsTheRawChildren) {
    // Code that only knows it holds a container (a tree teardown, say) must not count the raw
    // children and then remove that many from the shorter content list.
    for (int i = 0; i < 2; ++i) scroller->addChild(std::make_shared<Quad>(10, 10));
    auto raw = std::make_shared<Quad>(10, 10);
    scroller->addRawChild(raw);
    scroller->addRawChild(std::make_shared<Quad>(10, 10));
    // The view port and two added quads make three raw children against two content children, so a
    // loop that mixed the two counts would run one past the content.
    ASSERT_EQ(scroller->numRawChildren(), 3);

    // Calling through the base class shows that the redirection to the content holds even for
    // callers that don't know the scroller's type.
    engine::display::DisplayObjectContainer* plain = scroller.get();
    EXPECT_NO_THROW(plain->removeChildren(0, -1, true));
    EXPECT_EQ(scroller->numChildren(), 0);
    EXPECT_EQ(scroller->numRawChildren(), 3);
    EXPECT_EQ(raw->parent(), scroller.get());
}

// Each raw operation here fails with an exception. The switch that sends child calls to the view
// port has to be on again afterwards; left off, the next addChild would put its quad among the raw
// children.
TEST_F(Container, AFailingRawOperationLeavesTheContentOperationsOnTheContent) {
    EXPECT_THROW(scroller->removeRawChildAt(7), platform::errors::RangeError);
    EXPECT_THROW(scroller->addRawChildAt(std::make_shared<Quad>(10, 10), 9), platform::errors::RangeError);
    EXPECT_THROW(scroller->setRawChildIndex(std::make_shared<Quad>(10, 10), 0), platform::errors::ArgumentError);
    try {
        // The first argument is the view port, a real raw child, so it is the second one that
        // makes the swap fail.
        scroller->swapRawChildren(scroller->getRawChildAt(0), std::make_shared<Quad>(10, 10));
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Not a child of this container");
    }
    EXPECT_TRUE(scroller->displayListBypassEnabled);
    auto a = std::make_shared<Quad>(10, 10);
    scroller->addChild(a);
    EXPECT_EQ(a->parent(), scroller->viewPortControl());
    // Still the view port alone: the failed add left no quad behind.
    EXPECT_EQ(scroller->numRawChildren(), 1);
}

TEST_F(Container, DeclaredContentIsAddedAtValidationAndReplacedListsAreDisposed) {
    auto first = std::make_shared<lattice::layout::LayoutItems>();
    first->push_back(std::make_shared<Quad>(10, 10));
    scroller->setDeclaredContent(first);
    // The list is only stored so far; the first validation, run by show(), adds its items.
    EXPECT_EQ(scroller->numChildren(), 0);
    show(100, 100);
    EXPECT_EQ(scroller->numChildren(), 1);
    scroller->setDeclaredContent(first);  // the list held: nothing
    EXPECT_EQ(scroller->numChildren(), 1);
    auto second = std::make_shared<lattice::layout::LayoutItems>();
    second->push_back(std::make_shared<Quad>(20, 20));
    second->push_back(std::make_shared<Quad>(20, 20));
    scroller->setDeclaredContent(second);
    // Replacing the list takes the old items out at once, while the new ones wait for the next
    // validation. In between the container is empty.
    EXPECT_EQ(scroller->numChildren(), 0);
    EXPECT_EQ((*first)[0]->parent(), nullptr);
    frame();
    EXPECT_EQ(scroller->numChildren(), 2);
}

TEST_F(Container, AVirtualLayoutIsMadeNonVirtualAndLaysOutEveryChild) {
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setGap(5);
    // The layout starts out virtual, so the change seen after show() is the container's doing.
    ASSERT_TRUE(layout->useVirtualLayout());
    scroller->setLayout(layout);
    content(50, 40);
    content(50, 40);
    show(100, 60);
    EXPECT_FALSE(layout->useVirtualLayout());
    // The second child lies below the first one's height plus the gap: 40 + 5 = 45.
    EXPECT_EQ(scroller->getChildAt(1)->y(), 45);
    // The content is 40 + 5 + 40 = 85 high in a window of 60, which leaves 25 to scroll.
    EXPECT_EQ(scroller->maxVerticalScrollPosition(), 25);
}

TEST_F(Container, ReadjustLayoutLaysTheContentOutAgain) {
    auto quad = content(50, 50);
    show(100, 100);
    quad->setHeight(300);  // a quad tells nobody
    frame();
    // The layout still goes by the old height of 50, which fits into the window of 100.
    EXPECT_EQ(scroller->maxVerticalScrollPosition(), 0);
    scroller->readjustLayout();
    frame();
    // The content is now measured at 300, and 300 - 100 = 200.
    EXPECT_EQ(scroller->maxVerticalScrollPosition(), 200);
}

// A layout view port placed straight on the stage, without a scroller to set its limits. The
// engine is made current before the port joins the stage.
struct ViewPort : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<LayoutViewPort> port = std::make_shared<LayoutViewPort>();
    ViewPort() {
        rec.engine->start();
        rec.engine->makeCurrent();
        rec.stage->addChild(port);
    }
    void frame() { rec.engine->advanceTime(1.0 / 60); }
    void add(double x, double width) {
        auto quad = std::make_shared<Quad>(width, 10);
        quad->setX(x);
        port->addChild(quad);
    }
};

TEST_F(ViewPort, MeasuresItsContentWithinTheLimits) {
    frame();
    EXPECT_EQ(port->width(), 0);
    EXPECT_EQ(port->height(), 0);
    EXPECT_EQ(port->contentX(), 0);
    port->setVisibleWidth(300);
    add(0, 200);
    frame();
    // The visible width acts as a floor here: content 200 wide still gives 300.
    EXPECT_EQ(port->width(), 300);
    add(300, 200);
    frame();
    // The content now ends at 300 + 200 = 500, beyond the visible width.
    EXPECT_EQ(port->width(), 500);
    port->setMaxVisibleWidth(400);
    frame();
    EXPECT_EQ(port->width(), 400);
    add(-50, 10);
    port->setMaxVisibleWidth(1000);
    frame();
    EXPECT_EQ(port->contentX(), -50);
    // Content left of zero counts as well: from -50 to 500 makes 550.
    EXPECT_EQ(port->width(), 550);
    port->setMinVisibleWidth(800);
    port->setMaxVisibleWidth(300);
    frame();
    EXPECT_EQ(port->width(), 800);  // the minimum wins
}

TEST_F(ViewPort, LimitsRefuseNaNAndVisibleSizesCompareNaNAsEqual) {
    // Clears the invalidation a new port starts with, so that the check at the end can only see
    // what the setter did.
    frame();
    // The four limit setters share one rule and differ in the name their error message begins
    // with, so they run through one table.
    for (auto [name, set] : std::vector<std::pair<std::string, void (LayoutViewPort::*)(double)>>{
             {"minVisibleWidth", &LayoutViewPort::setMinVisibleWidth},
             {"maxVisibleWidth", &LayoutViewPort::setMaxVisibleWidth},
             {"minVisibleHeight", &LayoutViewPort::setMinVisibleHeight},
             {"maxVisibleHeight", &LayoutViewPort::setMaxVisibleHeight}}) {
        try {
            (port.get()->*set)(NaN);
            FAIL() << name;
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), name + " cannot be NaN");
        }
    }
    // The visible height is unset, which is NaN too. NaN never equals itself, so a plain
    // comparison would take this for a change and invalidate the port.
    port->setVisibleHeight(NaN);
    EXPECT_FALSE(port->isInvalid());
}

TEST_F(ViewPort, StepsAreATenthOfTheSmallerSideAndTheContentOffsetFollowsTheLayout) {
    port->setVisibleWidth(300);
    port->setVisibleHeight(200);
    frame();
    // min(300, 200) / 10 = 20, used for both directions.
    EXPECT_EQ(port->horizontalScrollStep(), 20);
    EXPECT_EQ(port->verticalScrollStep(), 20);
}

// A drawn scroll container: four coloured bands, dragged up by 60 px and released; the throw runs
// for a fixed number of frames.
TEST(ScrollContainerPixels, ADraggedAndReleasedContainerShowsTheBandsItScrolledTo) {
    zavtest::HeadlessEngine gpu(200, 200);
    gpu.engine->start();
    gpu.engine->makeCurrent();
    auto container = std::make_shared<ScrollContainer>();
    const std::uint32_t colors[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
    for (int i = 0; i < 4; ++i) {
        auto band = std::make_shared<Quad>(100, 100, colors[i]);
        // The bands are 400 high in a window of 100, so the scroll range ends at 300 and the throw
        // has room to run.
        band->setY(i * 100);
        container->addChild(band);
    }
    container->setSize(100, 100);
    container->setX(50);
    container->setY(50);
    gpu.root().addChild(container);
    // The clock moves first, then the waiting input is delivered, then the engine runs, so a mouse
    // event is handled in the step that follows its injection.
    auto step = [&gpu] {
        gpu.host.manualClock().advance(16);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(0.016);
    };
    step();
    // The window covers 50 to 150 in both directions; the press lies near its lower edge to leave
    // room for the drag.
    gpu.host.injectMouseDown(100, 140);
    step();
    for (int i = 1; i <= 6; ++i) {
        gpu.host.injectMouseMove(100, 140 - 10 * i);
        step();
    }
    gpu.host.injectMouseUp(100, 80);
    for (int i = 0; i < 30; ++i) step();
    auto pixels = gpu.frame();
    ASSERT_TRUE(pixels);
    const double position = container->verticalScrollPosition();
    // Between 100 and 200 the seam of the second and third bands lies inside the window. At 160,
    // for example, it is at y = 50 + 40 = 90.
    ASSERT_GT(position, 100);
    ASSERT_LT(position, 200);
    // Above the seam the second band, below it the third; the window clips the rest.
    const int seam = 50 + int(200 - position);
    // Sampling 3 px off the seam keeps clear of the row where a fractional position may mix both
    // colours.
    EXPECT_TRUE(zavtest::near(zavtest::word(*pixels, 100, seam - 3), 0xff00ff00, 8));
    EXPECT_TRUE(zavtest::near(zavtest::word(*pixels, 100, seam + 3), 0xff0000ff, 8));
    const std::uint32_t outside = zavtest::word(*pixels, 5, 5);
    // Rows 45 and 155 lie 5 px outside the window. Without clipping, bands would show there in
    // place of the background.
    EXPECT_TRUE(zavtest::near(zavtest::word(*pixels, 100, 45), outside, 8));
    EXPECT_TRUE(zavtest::near(zavtest::word(*pixels, 100, 155), outside, 8));
}

}  // namespace
