// The pop-up layer: the stack over the backdrop, closing from the top or everything, the handles
// that close one pop-up wherever it lies, the announcement on the bus, and the grow-in that centres
// a pop-up vertically around its first child.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/StageLayersFixture.h"
#include "engine/events/TouchEvent.h"

namespace {

using com::pelvan::game::ui::stage::LayoutUIPop;
using engine::display::DisplayObject;
using stagetest::panel;
using stagetest::TestPanel;

class LayoutUIPopTest : public stagetest::StageLayersTest {
protected:
    void SetUp() override {
        StageLayersTest::SetUp();
        root().addChild(layer);
    }
    // The layer's children, with the backdrop as null.
    std::vector<DisplayObject*> children() const {
        std::vector<DisplayObject*> out;
        for (const auto& c : layer->children()) out.push_back(c == layer->mBg_quad ? nullptr : c.get());
        return out;
    }
    std::function<void()> counting(int& n) {
        return [&n] { ++n; };
    }

    std::shared_ptr<LayoutUIPop> layer = std::make_shared<LayoutUIPop>();
};

TEST_F(LayoutUIPopTest, TheBackdropIsABlackStageSizedQuadAndATapOnItClosesNothing) {
    ASSERT_TRUE(layer->mBg_quad);
    EXPECT_DOUBLE_EQ(layer->mBg_quad->width(), 640);
    EXPECT_DOUBLE_EQ(layer->mBg_quad->height(), 960);
    EXPECT_EQ(layer->mBg_quad->color(), 0x000000u);
    EXPECT_DOUBLE_EQ(layer->mBg_quad->alpha(), 0.75);
    EXPECT_FALSE(layer->hasEventListener(engine::events::TouchEvent::TOUCH));
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(LayoutUIPopTest, TwoPopUpsStackOverTheBackdropAndCloseFromTheTop) {
    auto first = panel();
    auto second = panel();
    layer->addPop(first);
    layer->addPop(second);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{first.get(), nullptr, second.get()}));

    int done = 0;
    layer->closePop(0, counting(done));
    // Announced at once; the pop-up leaves the stack at once and the layer when it has shrunk.
    EXPECT_EQ(busCount(LayoutUIPop::CLOSE_POPBLACK_SELF), 1);
    EXPECT_EQ(layer->mArr.size(), 1u);
    EXPECT_EQ(done, 0);
    advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{nullptr, first.get()}));
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(second->disposals, 0);  // closed on its own: kept, not disposed

    layer->closePop(0, counting(done));
    advance(0.1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(layer->mArr.empty());
    EXPECT_EQ(busCount(LayoutUIPop::CLOSE_POPBLACK_SELF), 2);
}

TEST_F(LayoutUIPopTest, CloseAllShrinksOnlyTheOldestThenDisposesEveryPopUpAndCallsBackOnce) {
    std::vector<std::shared_ptr<TestPanel>> pops{panel(), panel(), panel()};
    for (auto& p : pops) layer->addPop(p);
    advance(0.2);  // grown in

    int done = 0;
    layer->closePop(-1, counting(done));
    EXPECT_EQ(layer->mBg_quad->parent(), nullptr);  // the backdrop goes at once
    EXPECT_EQ(busCount(LayoutUIPop::CLOSE_POPBLACK_SELF), 1);
    advance(0.05);
    EXPECT_LT(pops[0]->scaleX(), 1);
    EXPECT_DOUBLE_EQ(pops[1]->scaleX(), 1);
    EXPECT_DOUBLE_EQ(pops[2]->scaleX(), 1);
    EXPECT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(done, 0);

    advance(0.05);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(layer->mArr.empty());
    for (auto& p : pops) EXPECT_EQ(p->disposals, 1);
    advance(0.5);
    EXPECT_EQ(done, 1);
}

// The router closes every pop-up and opens the one asked for in the same call: the new pop-up,
// opened while the old ones shrink, stays open with its handle, above the backdrop.
TEST_F(LayoutUIPopTest, APopUpOpenedDuringACloseAllStaysOpen) {
    for (bool effect : {true, false}) {
        SCOPED_TRACE(effect);
        LayoutUIPop::_effect = effect;
        auto old1 = panel();
        auto old2 = panel();
        layer->addPop(old1);
        layer->addPop(old2);
        int done = 0;
        layer->closePop(-1, counting(done));
        advance(0.05);
        auto fresh = panel();
        const int handle = layer->addPop(fresh);
        advance(0.2);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(old1->disposals, 1);
        EXPECT_EQ(old2->disposals, 1);
        EXPECT_EQ(fresh->disposals, 0);
        EXPECT_EQ(children(), (std::vector<DisplayObject*>{nullptr, fresh.get()}));
        ASSERT_EQ(layer->mArr.size(), 1u);
        EXPECT_EQ(layer->handleOf(fresh.get()), handle);
        layer->closePop(handle);
        advance(0.2);
        EXPECT_EQ(layer->numChildren(), 0);
        EXPECT_TRUE(layer->mArr.empty());
    }
}

struct EmptyCloseCase {
    const char* name;
    int id;
    bool effect;
    int callbacks;  // calls of func
    int announced;  // "close_popblack_self" sent
};

class LayoutUIPopEmptyClose : public LayoutUIPopTest, public testing::WithParamInterface<EmptyCloseCase> {};

TEST_P(LayoutUIPopEmptyClose, OnAnEmptyLayer) {
    const EmptyCloseCase& c = GetParam();
    LayoutUIPop::_effect = c.effect;
    int done = 0;
    layer->closePop(c.id, counting(done));
    advance(0.2);
    EXPECT_EQ(done, c.callbacks);
    EXPECT_EQ(busCount(LayoutUIPop::CLOSE_POPBLACK_SELF), c.announced);
    EXPECT_EQ(layer->numChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutUIPopEmptyClose,
                         testing::Values(EmptyCloseCase{"CloseAllAnimated", -1, true, 1, 0},
                                         EmptyCloseCase{"CloseAllAtOnce", -1, false, 1, 1},
                                         EmptyCloseCase{"TopId0", 0, true, 0, 1},
                                         EmptyCloseCase{"TopId0AtOnce", 0, false, 0, 1},
                                         EmptyCloseCase{"UnknownHandle", 1000, true, 0, 1}),
                         [](const testing::TestParamInfo<EmptyCloseCase>& i) { return std::string(i.param.name); });

TEST_F(LayoutUIPopTest, AnIdBeyondTheOpenPopUpsClosesNothingButIsStillAnnounced) {
    auto only = panel();
    layer->addPop(only);
    int done = 0;
    layer->closePop(1, counting(done));
    advance(0.2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{nullptr, only.get()}));
    EXPECT_EQ(busCount(LayoutUIPop::CLOSE_POPBLACK_SELF), 1);
}

TEST_F(LayoutUIPopTest, APopUpClosedByItsHandleUnderAnotherLeavesTheOtherOpenAboveTheBackdrop) {
    auto under = panel();
    auto over = panel();
    const int underHandle = layer->addPop(under);
    const int overHandle = layer->addPop(over);
    EXPECT_GE(underHandle, LayoutUIPop::FIRST_HANDLE);
    EXPECT_GT(overHandle, underHandle);
    EXPECT_EQ(layer->handleOf(over.get()), overHandle);

    // The lower pop-up closes itself (a reply came): the upper one stays.
    int done = 0;
    layer->closePop(underHandle, counting(done));
    advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{nullptr, over.get()}));
    EXPECT_EQ(layer->mArr, (std::vector<std::shared_ptr<DisplayObject>>{over}));

    // Its handle is spent: asked again, it closes nothing (two is more than the one open).
    layer->closePop(underHandle, counting(done));
    advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(layer->mArr.size(), 1u);

    layer->closePop(overHandle, counting(done));
    advance(0.1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(LayoutUIPopTest, HandlesAreNeverReusedAndSmallIdsStillCloseTheTop) {
    auto a = panel();
    auto b = panel();
    const int first = layer->addPop(a);
    layer->closePop(first);
    advance(0.1);
    const int second = layer->addPop(b);
    EXPECT_NE(first, second);
    layer->addPop(a);
    layer->closePop(0);  // the literal 0 of older callers: the top one
    advance(0.1);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{nullptr, b.get()}));
}

TEST_F(LayoutUIPopTest, APopUpOpenedWhileAnotherShrinksEndsDirectlyAboveTheBackdrop) {
    auto first = panel();
    auto second = panel();
    auto third = panel();
    layer->addPop(first);
    layer->addPop(second);
    layer->closePop(0);
    layer->addPop(third);
    advance(0.1);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{first.get(), nullptr, third.get()}));
}

TEST_F(LayoutUIPopTest, WithoutTheEffectPopUpsComeAndGoAtOnceAndAClosedOneIsDisposed) {
    LayoutUIPop::_effect = false;
    auto first = panel();
    auto second = panel();
    layer->addPop(first);
    layer->addPop(second);
    EXPECT_TRUE(second->visible());
    EXPECT_DOUBLE_EQ(second->scaleX(), 1);
    int done = 0;
    layer->closePop(0, counting(done));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(second->disposals, 1);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{nullptr, first.get()}));
}

struct GrowCase {
    const char* name;
    std::shared_ptr<TestPanel> (*make)();
};

class LayoutUIPopGrowIn : public LayoutUIPopTest, public testing::WithParamInterface<GrowCase> {};

// A pop-up whose first child is 600 high on a 960 stage: y 180, then it grows around its centre and
// ends with its top-left corner at (0, 180), whether its size comes from its size fields or, for a
// frameless one, from its bounds.
TEST_P(LayoutUIPopGrowIn, CentresOnTheFirstChildAndGrowsAroundTheCentre) {
    auto pop = GetParam().make();
    pop->setX(35);  // the left edge goes to 0 whatever x was
    int placed = 0;
    pop->addEventListener(LayoutUIPop::POP_LAYOUT_Y_IS_OK, engine::events::listen([&placed] { ++placed; }));
    layer->addPop(pop);
    EXPECT_EQ(placed, 1);
    EXPECT_TRUE(pop->visible());
    EXPECT_DOUBLE_EQ(pop->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(pop->alpha(), 0.1);
    EXPECT_DOUBLE_EQ(pop->pivotX(), 320);
    EXPECT_DOUBLE_EQ(pop->pivotY(), 300);
    EXPECT_DOUBLE_EQ(pop->y() - pop->pivotY(), 180);

    advance(0.2);
    EXPECT_DOUBLE_EQ(pop->scaleX(), 1);
    EXPECT_DOUBLE_EQ(pop->scaleY(), 1);
    EXPECT_DOUBLE_EQ(pop->alpha(), 1);
    const auto bounds = pop->getBounds(layer.get());
    EXPECT_DOUBLE_EQ(bounds.x, 0);
    EXPECT_DOUBLE_EQ(bounds.y, 180);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutUIPopGrowIn,
    testing::Values(GrowCase{"Panel", [] { return panel(640, 600); }},
                    GrowCase{"FramelessNaNSize",
                             [] {
                                 auto p = panel(640, 600);
                                 p->_width = std::numeric_limits<double>::quiet_NaN();
                                 p->_height = std::numeric_limits<double>::quiet_NaN();
                                 return p;
                             }},
                    GrowCase{"NoSizeFields", [] { return std::make_shared<TestPanel>(640, 600, false); }}),
    [](const testing::TestParamInfo<GrowCase>& i) { return std::string(i.param.name); });

// A game panel grows in around the centre of its frame (its size fields), not of its bounds; one
// without a frame (size fields NaN, as made) or with a size of 0 grows around its bounds. Either
// way its first child sets the vertical place and the left edge ends at 0.
TEST_F(LayoutUIPopTest, AGamePanelGrowsAroundItsFrameAndWithoutOneAroundItsBounds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double width, height, pivotX, pivotY;
    };
    for (const Case& c : {Case{"frame", 500, 640, 250, 320}, Case{"no frame", nan, nan, 320, 300},
                          Case{"zero size", 0, 0, 320, 300}, Case{"zero height", 500, 0, 250, 300}}) {
        SCOPED_TRACE(c.name);
        auto pop = std::make_shared<com::pelvan::game::ui::screen::PanelBase>();
        pop->addChild(std::make_shared<engine::display::Quad>(640, 600, 0x3366CC));
        pop->_width = c.width;
        pop->_height = c.height;
        layer->addPop(pop);
        EXPECT_DOUBLE_EQ(pop->pivotX(), c.pivotX);
        EXPECT_DOUBLE_EQ(pop->pivotY(), c.pivotY);
        EXPECT_DOUBLE_EQ(pop->x(), c.pivotX);
        EXPECT_DOUBLE_EQ(pop->y() - pop->pivotY(), 180);
        advance(0.2);
        const auto bounds = pop->getBounds(layer.get());
        EXPECT_DOUBLE_EQ(bounds.x, 0);
        EXPECT_DOUBLE_EQ(bounds.y, 180);
        layer->closePop(-1);
        advance(0.1);
    }
}

TEST_F(LayoutUIPopTest, AfterClearListenerTheLayerIsEmptyAndAClosingUnderWayEndsSilently) {
    auto first = panel();
    layer->addPop(first);
    int done = 0;
    layer->closePop(0, counting(done));
    layer->clearListener();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(layer->mBg_quad);
    advance(0.2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(layer->addPop(panel()), 0);
    layer->closePop(-1, counting(done));
    EXPECT_EQ(done, 0);
}

}  // namespace
