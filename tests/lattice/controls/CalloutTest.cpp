/*
 * Checks how a Callout measures itself, which side of its origin it takes, and what closes it. An
 * arrow position names the edge of the callout that carries the arrow, so a callout below its
 * origin reports "top" and one to the right reports "left". The placement tests pass plain
 * rectangles to static functions, while the closing tests show a callout on a 400 by 300 stage and
 * feed it mouse and key events. Stage paddings and pop-ups are static state shared between tests,
 * so the fixture resets them after each one.
 */
#include "lattice/controls/Callout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/core/PopUpManager.h"
#include "platform/NativeEvent.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Rectangle.h"

namespace {

using engine::display::Quad;
using lattice::controls::Callout;
using lattice::core::PopUpManager;
using platform::NativeEvent;
using platform::geom::Rectangle;
using Type = platform::NativeEvent::Type;

// Records that it was disposed, which tells the tests whether a closing callout took its content
// along.
class TrackedQuad : public Quad {
public:
    using Quad::Quad;
    bool disposed = false;
    void dispose() override {
        disposed = true;
        Quad::dispose();
    }
};

// Offers a bare callout and 200 by 100 content, neither of them on the stage. Tests add them
// directly or go through Callout::show().
struct CalloutFixture : testing::Test {
    zavtest::RecordingEngine rec;  // a 400 x 300 stage
    std::shared_ptr<Callout> callout = std::make_shared<Callout>();
    std::shared_ptr<TrackedQuad> content = std::make_shared<TrackedQuad>(200, 100);

    void SetUp() override {
        rec.engine->start();
        // The static placement calls are handed no stage, and their callouts are not on one, so
        // the stage size has to reach them through shared state such as the current engine.
        rec.engine->makeCurrent();
    }
    void TearDown() override {
        // Several tests write the static stage paddings. Without the reset, those values would
        // shift the positions expected by later tests.
        Callout::resetForTests();
        PopUpManager::resetForTests();
    }
    void setStageSize(int width, int height) {
        rec.stage->setStageWidth(width);
        rec.stage->setStageHeight(height);
    }
    void frame() { rec.engine->advanceTime(1.0 / 60); }
    // Press and release are each followed by a frame, so they are handled separately rather than
    // within one frame.
    void tap(double x, double y) {
        rec.host.push(NativeEvent::mouse(Type::MouseDown, x, y));
        frame();
        rec.host.push(NativeEvent::mouse(Type::MouseUp, x, y));
        frame();
    }
    // Sends a key press and returns a copy of the event as it looked after the other listeners had
    // run, which is how tests see whether it was prevented. No frame is advanced.
    NativeEvent key(std::uint32_t code) {
        NativeEvent seen;
        // The low priority puts this listener last. It refers to a local variable, so it must be
        // removed before returning.
        const auto id = rec.host.addEventListener([&seen](NativeEvent& e) { seen = e; }, -1000);
        rec.host.push(NativeEvent::key(Type::KeyDown, code));
        rec.host.removeEventListener(id);
        return seen;
    }
    // A callout of the given size for every side.
    std::shared_ptr<Callout> sized(double width, double height) {
        auto c = std::make_shared<Callout>();
        // With an explicit size, the measured size no longer depends on content, padding or arrow,
        // and the placement numbers can be worked out by hand.
        c->setSize(width, height);
        return c;
    }
    std::shared_ptr<Quad> originAt(double x, double y, double w, double h) {
        auto origin = std::make_shared<Quad>(w, h);
        origin->setX(x);
        origin->setY(y);
        rec.stage->addChild(origin);
        return origin;
    }
};

// --- measurement and layout -----------------------------------------------------------------

TEST_F(CalloutFixture, MeasuresContentPaddingAndTheArrowOfTheSideAsked) {
    setStageSize(1024, 768);
    callout->setContent(content);
    callout->setPadding(10);
    callout->setTopArrowSkin(std::make_shared<Quad>(30, 15));
    callout->setTopArrowGap(-2);
    rec.stage->addChild(callout);
    Callout::DisplayObjectPtr none;
    // Width is 200 + 10 + 10 = 220. Height is 100 + 20 for the padding, plus the arrow's 15, less
    // 2 for the negative gap: 133.
    const auto top = callout->measureWithArrowPosition(Callout::ARROW_POSITION_TOP);
    EXPECT_EQ(top.x, 220);
    EXPECT_EQ(top.y, 133);
    const auto left = callout->measureWithArrowPosition(Callout::ARROW_POSITION_LEFT);  // no left skin
    EXPECT_EQ(left.x, 220);
    EXPECT_EQ(left.y, 120);
    callout->setBackgroundSkin(std::make_shared<Quad>(300, 50));
    // The background acts as a minimum on each axis: 300 beats 220, but 50 does not beat 120.
    const auto withBackground = callout->measureWithArrowPosition(Callout::ARROW_POSITION_LEFT);
    EXPECT_EQ(withBackground.x, 300);
    EXPECT_EQ(withBackground.y, 120);
}

TEST_F(CalloutFixture, TheStageLimitsTheWidthThenTheMaximumThenTheMinimumWins) {
    content = std::make_shared<TrackedQuad>(500, 100);
    callout->setContent(content);
    rec.stage->addChild(callout);  // 400 wide
    EXPECT_EQ(callout->measureWithArrowPosition(Callout::ARROW_POSITION_TOP).x, 400);
    Callout::stagePaddingLeft = 15;
    Callout::stagePaddingRight = 5;
    // 400 - 15 - 5 = 380. The static paddings are read at each measurement, so changing them needs
    // no call on the callout.
    EXPECT_EQ(callout->measureWithArrowPosition(Callout::ARROW_POSITION_TOP).x, 380);
    callout->setMaxWidth(350);
    EXPECT_EQ(callout->measureWithArrowPosition(Callout::ARROW_POSITION_TOP).x, 350);
    // The minimum is applied last, so 450 wins over both the maximum of 350 and the room on the
    // stage.
    callout->setMinWidth(450);
    EXPECT_EQ(callout->measureWithArrowPosition(Callout::ARROW_POSITION_TOP).x, 450);
}

TEST_F(CalloutFixture, TheArrowOffsetStopsAtThePadding) {
    auto arrow = std::make_shared<Quad>(30, 15);
    callout->setContent(content);
    callout->setPadding(10);
    callout->setTopArrowSkin(arrow);
    rec.stage->addChild(callout);
    // Centred, the arrow sits at (220 - 30) / 2 = 95, and the offset is added to that. 595 is cut
    // back to 220 - 10 - 30 = 180, the last place before the right padding. On the other side it
    // stops at 10.
    callout->setArrowOffset(500);
    callout->validate();
    EXPECT_EQ(callout->actualWidth(), 220);
    EXPECT_TRUE(arrow->visible());
    EXPECT_EQ(arrow->x(), 180);
    EXPECT_EQ(arrow->y(), 0);
    callout->setArrowOffset(-500);
    callout->validate();
    EXPECT_EQ(arrow->x(), 10);
    callout->setArrowOffset(0);
    callout->validate();
    EXPECT_EQ(arrow->x(), 95);
    EXPECT_EQ(content->x(), 10);
    // Arrow height 15 plus padding 10.
    EXPECT_EQ(content->y(), 25);  // below the arrow
}

TEST_F(CalloutFixture, ContentWithinTheToleranceIsNotResized) {
    callout->setContent(content);
    // The difference of 0.0000005 counts as equal, so the content keeps exactly 200. Without a
    // tolerance, rounding errors would resize it.
    callout->setSize(200.0000005, 100);
    rec.stage->addChild(callout);
    callout->validate();
    EXPECT_EQ(content->width(), 200);
    callout->setSize(250, 100);
    callout->validate();
    EXPECT_EQ(content->width(), 250);
}

// --- placement ------------------------------------------------------------------------------

struct Placed {
    double x, y, offset;
    std::string side;
};

// Collects the results of a placement call: the callout's own position, plus the offset and side
// of its arrow.
Placed placement(Callout& c) { return {c.x(), c.y(), c.arrowOffset(), c.arrowPosition()}; }

TEST_F(CalloutFixture, WithNoRoomBelowTheBestSideIsAboveClampedToTheStage) {
    setStageSize(1024, 768);
    auto c = sized(200, 100);
    // Below there is 768 - 740 - 100 = -72, so it does not fit. Above there is 700 - 100 = 600.
    // The left has even more, 700, but above fits and comes first in the order of preference.
    Callout::positionBestSideOfOrigin(*c, Rectangle(900, 700, 50, 40));
    const Placed p = placement(*c);
    EXPECT_EQ(p.side, "bottom");
    EXPECT_EQ(p.y, 600);
    // Centring on the origin asks for 925 - 100 = 825, and the stage allows 1024 - 200 = 824. The
    // lost point goes into the arrow offset, so the arrow still points at the origin's middle.
    EXPECT_EQ(p.x, 824);
    EXPECT_EQ(p.offset, 1);
}

TEST_F(CalloutFixture, WhenNoSideFitsTheLargestRoomWinsAndTheCalloutReachesPastTheEdge) {
    auto c = sized(300, 250);  // on the 400 x 300 stage
    // The rooms are -110 below, -130 above and -150 on both sides. The largest wins even though it
    // is negative, and the callout runs from 160 to 410 on a stage 300 high.
    Callout::positionBestSideOfOrigin(*c, Rectangle(150, 120, 100, 40));
    const Placed p = placement(*c);
    EXPECT_EQ(p.side, "top");
    EXPECT_EQ(p.y, 160);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.offset, 0);
}

struct TieCase {
    const char* name;
    Rectangle origin;
    // The expected edge for the arrow, opposite to the direction in which the callout lies:
    // "bottom" means that it was placed above.
    const char* side;
};

class CalloutTies : public CalloutFixture, public testing::WithParamInterface<TieCase> {};

// A callout as large as the stage fits nowhere, so only the order of preference decides between
// equal rooms. For "AboveAndRight" they are -50 above and right, and -70 below and left. For
// "RightAndLeft" they are -60 right and left, and -70 above and below.
TEST_P(CalloutTies, TiesGoBelowThenAboveThenRight) {
    setStageSize(100, 100);
    auto c = sized(100, 100);
    Callout::positionBestSideOfOrigin(*c, GetParam().origin);
    EXPECT_EQ(c->arrowPosition(), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Rooms, CalloutTies,
                         testing::Values(TieCase{"AllFourEqual", Rectangle(40, 40, 20, 20), "top"},
                                         TieCase{"AboveAndRight", Rectangle(30, 50, 20, 20), "bottom"},
                                         TieCase{"RightAndLeft", Rectangle(40, 30, 20, 40), "left"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalloutFixture, AStagePaddingCountsOnlyARoomAtLeastAsLarge) {
    Callout::stagePaddingBottom = 10;
    // Both directions are tried because each must apply the same limit when it looks at the room
    // below.
    for (const char* direction : {"any", "vertical"}) {
        auto c = sized(100, 50);
        // Room below: 300 - 50 - (200 + 41) = 9; above there is plenty.
        Callout::positionWithSupportedDirections(*c, Rectangle(150, 200, 20, 41), direction);
        EXPECT_EQ(c->arrowPosition(), "bottom") << direction;
        // One point less of origin height makes the room exactly 10. Equal to the padding is
        // enough, so below is taken again.
        Callout::positionWithSupportedDirections(*c, Rectangle(150, 200, 20, 40), direction);  // room 10
        EXPECT_EQ(c->arrowPosition(), "top") << direction;
    }
}

TEST_F(CalloutFixture, AnUnknownDirectionIsAnyAndUpIgnoresTheRoom) {
    for (const char* direction : {"", "sideways", "any"}) {
        auto c = sized(100, 50);
        Callout::positionWithSupportedDirections(*c, Rectangle(150, 10, 20, 20), direction);
        EXPECT_EQ(c->arrowPosition(), "top") << direction;
        EXPECT_EQ(c->y(), 30) << direction;
    }
    auto up = sized(100, 50);
    // "up" is an order, not a preference: 10 - 50 = -40 puts the callout partly off the stage,
    // although there is plenty of room below.
    Callout::positionWithSupportedDirections(*up, Rectangle(150, 10, 20, 20), "up");
    EXPECT_EQ(up->arrowPosition(), "bottom");
    EXPECT_EQ(up->y(), -40);
}

TEST_F(CalloutFixture, ASidePlacementStaysBelowTheTopPadding) {
    Callout::stagePaddingTop = 12;
    auto c = sized(100, 80);
    // Centring beside the origin gives 10 - 40 = -30, which the top padding raises to 12. The
    // arrow offset takes up the difference, -30 - 12 = -42.
    Callout::positionWithSupportedDirections(*c, Rectangle(150, 0, 20, 20), "horizontal");
    EXPECT_EQ(c->arrowPosition(), "left");
    EXPECT_EQ(c->x(), 170);
    EXPECT_EQ(c->y(), 12);
    EXPECT_EQ(c->arrowOffset(), -42);  // ideal y -30
}

// --- showing and closing ----------------------------------------------------------------------

TEST_F(CalloutFixture, ShowRefusesAnOriginOffTheStage) {
    auto origin = std::make_shared<Quad>(10, 10);
    try {
        Callout::show(content, origin);
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Callout origin must be added to the stage.");
    }
    // The setter makes the same check as show(), so an origin cannot get round it by being
    // assigned directly.
    EXPECT_THROW(callout->setOrigin(origin), platform::errors::ArgumentError);
}

TEST_F(CalloutFixture, ShowPlacesTheCalloutNextToItsOriginAsAPopUp) {
    auto origin = originAt(100, 20, 40, 20);
    auto shown = Callout::show(content, origin);
    EXPECT_TRUE(PopUpManager::isPopUp(shown.get()));
    // The position is read only after a frame, which validates and places the new callout.
    frame();
    EXPECT_EQ(shown->arrowPosition(), "top");
    EXPECT_EQ(shown->y(), 40);
    EXPECT_EQ(shown->x(), 20);  // centred on the origin
    origin->setX(150);  // followed at the next frame
    frame();
    EXPECT_EQ(shown->x(), 70);
}

TEST_F(CalloutFixture, ATouchBeforeTheFirstFrameDoesNotCloseALaterOneDoes) {
    auto origin = originAt(10, 10, 40, 20);
    auto shown = Callout::show(content, origin, "any", false);
    int closes = 0;
    // Counts the events, so a callout that closed twice would be noticed.
    shown->addEventListener(engine::events::Event::CLOSE, engine::events::listen([&closes] { ++closes; }));
    rec.host.push(NativeEvent::mouse(Type::MouseDown, 390, 290));  // handled before the frame's enter-frame
    frame();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(shown->stage());
    // The press came before the callout's first frame and was ignored. This release arrives after
    // it and closes the callout, so a touch that led to the opening does not close it straight
    // away.
    rec.host.push(NativeEvent::mouse(Type::MouseUp, 390, 290));
    frame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(shown->stage());
    EXPECT_TRUE(content->disposed);
}

TEST_F(CalloutFixture, TouchesOnTheOriginOrInsideItNeverClose) {
    auto origin = std::make_shared<engine::display::Sprite>();
    auto inside = std::make_shared<Quad>(40, 20);
    // The touch lands on this child, not on the origin itself, so the callout has to accept
    // descendants of the origin too.
    origin->addChild(inside);
    origin->setX(10);
    origin->setY(10);
    rec.stage->addChild(origin);
    auto shown = Callout::show(content, origin, "any", false);
    frame();
    tap(20, 15);
    EXPECT_TRUE(shown->stage());
    // The callout lies below the origin, from y 30 to 130, and is held at the stage's left edge,
    // covering x 0 to 200. So this point is inside it.
    tap(150, 60);  // the callout itself
    EXPECT_TRUE(shown->stage());
    tap(390, 290);
    EXPECT_FALSE(shown->stage());
}

TEST_F(CalloutFixture, AModalPopUpAboveKeepsTheCalloutOpenANonModalOneDoesNot) {
    auto origin = originAt(10, 10, 40, 20);
    auto shown = Callout::show(content, origin, "any", false);
    frame();
    auto modal = std::make_shared<Quad>(50, 50);
    PopUpManager::addPopUp(modal, true, false);
    tap(390, 290);
    EXPECT_TRUE(shown->stage());
    // The modal pop-up has to go first, or it would still be keeping the callout open during the
    // next tap.
    PopUpManager::removePopUp(modal);
    auto plain = std::make_shared<Quad>(50, 50);
    plain->setX(300);
    plain->setY(200);
    PopUpManager::addPopUp(plain, false, false);
    tap(320, 220);  // in the non-modal pop-up
    EXPECT_FALSE(shown->stage());
}

TEST_F(CalloutFixture, CloseKeysCloseUnlessAnotherListenerPreventedThem) {
    auto origin = originAt(10, 10, 40, 20);
    auto shown = Callout::show(content, origin);
    // Priority 100 lets this listener run before the callout, which must then leave the key alone
    // because its default is already prevented.
    const auto id = rec.host.addEventListener([](NativeEvent& e) { e.preventDefault(); }, 100);
    key(Callout::KEY_BACK);
    EXPECT_TRUE(shown->stage());
    rec.host.removeEventListener(id);
    EXPECT_FALSE(key(65).defaultPrevented);
    EXPECT_TRUE(shown->stage());
    // The callout prevents the default of a key it closes on, so other listeners can tell that the
    // key was used. Key 65 above is neither used nor marked.
    EXPECT_TRUE(key(Callout::KEY_ESCAPE).defaultPrevented);  // no frame needed for keys
    EXPECT_FALSE(shown->stage());
}

TEST_F(CalloutFixture, TheOriginLeavingTheStageClosesAndDisposes) {
    auto origin = originAt(10, 10, 40, 20);
    auto shown = Callout::show(content, origin);
    frame();
    // Closing happens during the removal, without waiting for a frame. The callout also lets go of
    // its origin, as the last check shows.
    origin->removeFromParent();
    EXPECT_FALSE(shown->stage());
    EXPECT_TRUE(content->disposed);
    EXPECT_EQ(shown->origin(), nullptr);
}

TEST_F(CalloutFixture, WithoutDisposeContentTheContentSurvivesAndLeaves) {
    callout->setContent(content);
    callout->disposeContent = false;
    callout->dispose();
    EXPECT_FALSE(content->disposed);
    // The content is detached even though it is not disposed, so it can be given to another
    // parent.
    EXPECT_EQ(content->parent(), nullptr);
}

TEST_F(CalloutFixture, ACalloutAddedToTheStageAgainStillClosesOnOutsideTouches) {
    callout = Callout::defaultCalloutFactory();
    // Needed so that closing leaves the content alive for the last check.
    callout->disposeOnSelfClose = false;
    callout->setContent(content);
    rec.stage->addChild(callout);
    frame();
    callout->removeFromParent();
    // Outside touches must work again after the second adding. The frame that follows is required,
    // because touches before it do not close the callout.
    rec.stage->addChild(callout);
    frame();
    tap(390, 290);
    EXPECT_FALSE(callout->stage());
    EXPECT_FALSE(content->disposed);
}

TEST_F(CalloutFixture, APlacementThatMovesTheArrowShowsTheNewSidesArrowInTheSamePass) {
    auto top = std::make_shared<Quad>(20, 10);
    auto bottom = std::make_shared<Quad>(20, 10);
    callout->setContent(content);
    callout->setTopArrowSkin(top);
    callout->setBottomArrowSkin(bottom);
    auto origin = originAt(100, 20, 40, 20);
    callout->setOrigin(origin);
    rec.stage->addChild(callout);
    frame();
    EXPECT_EQ(callout->arrowPosition(), "top");
    EXPECT_TRUE(top->visible());
    EXPECT_FALSE(bottom->visible());
    // The content grows so that the next size validation places the callout above the origin.
    origin->setY(250);
    content->setHeight(150);
    callout->invalidate(Callout::INVALIDATION_FLAG_SIZE);
    // Called directly, so everything has to happen in one pass. The placement moves the arrow, and
    // the skins must be chosen again after that, or the top arrow would stay visible until a later
    // validation.
    callout->validate();
    EXPECT_EQ(callout->arrowPosition(), "bottom");
    EXPECT_EQ(callout->currentArrowSkin(), bottom);
    EXPECT_TRUE(bottom->visible());
    EXPECT_FALSE(top->visible());
    // The arrow sits directly under the content, which is 150 high and has no padding here.
    EXPECT_EQ(bottom->y(), 150);
}

}  // namespace
