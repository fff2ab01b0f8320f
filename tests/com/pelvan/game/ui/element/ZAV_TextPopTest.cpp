// The text bubble: its parts and nominal size, the tail for each direction (the guide tail at
// 278.4), the static form, and the animated cycle of reveal, hold, close, hold and reset on the
// engine's juggler.
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../HtmlWidgetPictures.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"

namespace {

using com::pelvan::game::ui::element::ZAV_TextPop;
constexpr double kPi = std::numbers::pi;

struct ZAV_TextPopTest : testing::Test {
    zavtest::RecordingEngine gpu;
    // Body 100 x 60 (grid 50, 30, 20, 5); tail 40 wide, 20 high, drawn pointing up.
    zavtest::HtmlWidgetPictures pictures{{"UI_bg_bottom_1_0000", 100, 60}, {"UI_bg_bottom_1_top_0000", 40, 20}};
    // Time moves only through this call on the engine's shared juggler, so a test decides exactly
    // when each phase of a bubble ends.
    void advance(double seconds) { engine::core::Engine::juggler()->advanceTime(seconds); }
    // A failed ASSERT leaves only this helper, not the calling test. It still keeps the lines
    // below from reading a clip that is not there. The last argument names the phase in the
    // failure message.
    static void expectClip(ZAV_TextPop& pop, double x, double y, double w, double h, const char* when) {
        ASSERT_TRUE(pop.clipRect()) << when;
        EXPECT_EQ(pop.clipRect()->x, x) << when;
        EXPECT_EQ(pop.clipRect()->y, y) << when;
        EXPECT_EQ(pop.clipRect()->width, w) << when;
        EXPECT_EQ(pop.clipRect()->height, h) << when;
    }
};

TEST_F(ZAV_TextPopTest, ANewBubbleIsHiddenUntouchableAndWidenedByItsTail) {
    ZAV_TextPop pop(250, 100);
    EXPECT_EQ(pop.direction(), "textpop_right");
    EXPECT_FALSE(pop.touchable());
    EXPECT_EQ(pop.alpha(), 0);
    EXPECT_FALSE(pop.clipRect());
    EXPECT_FALSE(pop.isPlaying());
    // The nominal size is the body plus 48 across and 28 down: 250 + 48 = 298 and 100 + 28 = 128.
    EXPECT_EQ(pop.nominalWidth(), 298);
    EXPECT_EQ(pop.nominalHeight(), 128);
    EXPECT_EQ(pop.bg()->width(), 250);
    EXPECT_EQ(pop.bg()->height(), 100);
    ASSERT_TRUE(pop.textField());
    EXPECT_EQ(pop.textField()->x(), 30);
    EXPECT_EQ(pop.textField()->y(), 15);
    // The text box is the body less 50 across and 30 down. Starting at 30, 15 it leaves 20 free on
    // the right and 15 below.
    EXPECT_EQ(pop.textField()->textfield()->width(), 200);
    EXPECT_EQ(pop.textField()->textfield()->height(), 70);
    EXPECT_EQ(pop.textField()->textfield()->fontSize(), 20);
    EXPECT_EQ(pop.textField()->textfield()->hAlign(), "left");
    // The text must not release itself, or a bubble taken off the stage and added again would have
    // no text field to show.
    EXPECT_FALSE(pop.textField()->autoDispose());
    ASSERT_EQ(pop.numChildren(), 3);
    EXPECT_EQ(pop.getChildAt(2), pop.tail());
}

TEST_F(ZAV_TextPopTest, TailsByDirection) {
    struct Case {
        const char* direction;
        // Rotation is in radians. The left tail is mirrored as well as turned, hence its scaleX of
        // -1.
        double rotation, scaleX, x, y;
    };
    // A 250 x 100 body; after turning, a side tail is 20 wide and 40 high.
    const Case cases[] = {
        {"textpop_left", -kPi / 2, -1, 10 - 20, 40 + 10},
        {"textpop_right", kPi / 2, 1, 250 + 20 - 10, 100 - 50},
        {"textpop_top", 0, 1, 25, 8 - 20},
        {"guide", 0, 1, 0.8 * 298, 8 - 20},
        {"textpop_bottom", kPi, 1, 40 + 25, 100 + 20 - 9},
        {"sideways", kPi, 1, 40 + 25, 100 + 20 - 9},
    };
    // "sideways" is no known direction and gets the same tail as "textpop_bottom", so an unknown
    // name falls back to the bottom form.
    for (const Case& c : cases) {
        ZAV_TextPop pop(250, 100, c.direction);
        const auto& tail = *pop.tail();
        EXPECT_NEAR(tail.rotation(), c.rotation, 1e-9) << c.direction;
        EXPECT_EQ(tail.scaleX(), c.scaleX) << c.direction;
        EXPECT_NEAR(tail.x(), c.x, 1e-9) << c.direction;
        EXPECT_NEAR(tail.y(), c.y, 1e-9) << c.direction;
    }
    // The guide tail sits at 0.8 of the nominal width, not of the body: 0.8 * (300 + 48) = 278.4.
    ZAV_TextPop guide(300, 100, ZAV_TextPop::TEXTPOP_GUIDE);
    EXPECT_NEAR(guide.tail()->x(), 278.4, 1e-9);
}

TEST_F(ZAV_TextPopTest, TheStaticFormShowsAtOnceAndStays) {
    auto pop = std::make_shared<ZAV_TextPop>(250, 100, ZAV_TextPop::TEXTPOP_TOP);
    // With reveal and hold both 0 the bubble is static. The last argument moves body and text left
    // by 15, so the text goes from 30 to 15, while the tail keeps its place at 25.
    pop->show("Tap the hero", 0, 0, 15);
    EXPECT_EQ(pop->alpha(), 1);
    EXPECT_TRUE(pop->isPlaying());
    EXPECT_FALSE(pop->clipRect());
    EXPECT_EQ(pop->bg()->x(), -15);
    EXPECT_EQ(pop->textField()->x(), 15);
    EXPECT_EQ(pop->tail()->x(), 25);
    EXPECT_EQ(pop->textField()->text(), "Tap the hero");
    // Even a minute later nothing has closed the bubble, so isPlaying stays true for as long as a
    // static bubble is shown.
    advance(60);
    EXPECT_EQ(pop->alpha(), 1);
    EXPECT_TRUE(pop->isPlaying());
    pop->setFontColor(0xFF0000);
    pop->setFontSize(24);
    pop->show("Next");
    EXPECT_EQ(pop->textField()->textfield()->color(), 0xFF0000u);
    EXPECT_EQ(pop->textField()->textfield()->fontSize(), 24);
}

TEST_F(ZAV_TextPopTest, TheAnimatedCycleRevealsHoldsClosesHoldsAndResets) {
    auto pop = std::make_shared<ZAV_TextPop>(250, 100, ZAV_TextPop::TEXTPOP_TOP);
    // Reveal and close take 1 second each and both holds 2, so the cycle lasts 6 seconds, which is
    // the sum of the steps below.
    pop->show("Hello", 1, 2, 10);
    EXPECT_TRUE(pop->isPlaying());
    expectClip(*pop, -10, -12, 0, 0, "at the start");
    advance(0.5);
    EXPECT_GT(pop->alpha(), 0);
    // The clip grows with alpha and is cut to whole numbers: an alpha of 0.5 would give 149 x 64.
    // The size is taken from the current alpha, so the check does not depend on the easing curve.
    expectClip(*pop, -10, -12, int(298 * pop->alpha()), int(128 * pop->alpha()), "revealing");
    advance(0.5);
    EXPECT_EQ(pop->alpha(), 1);
    expectClip(*pop, -10, -12, 298, 128, "revealed");
    advance(1.5);   // holding
    EXPECT_EQ(pop->alpha(), 1);
    advance(0.5);   // the hold ends: the close starts
    advance(0.5);
    EXPECT_LT(pop->alpha(), 1);
    advance(0.5);
    EXPECT_EQ(pop->alpha(), 0);
    expectClip(*pop, -10, -12, 0, 0, "closed");
    // Being invisible does not end the cycle: the bubble counts as playing until the second hold
    // has run out and the reset is done.
    EXPECT_TRUE(pop->isPlaying());
    advance(1.5);
    EXPECT_TRUE(pop->isPlaying());
    advance(0.5);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_EQ(pop->alpha(), 0);
    // The reset also moves the clip's corner back to 0, 0, which sets it apart from the closed
    // state at -10, -12.
    expectClip(*pop, 0, 0, 0, 0, "reset");

    // A static show afterwards keeps the empty clip of the reset.
    pop->show("Again");
    EXPECT_EQ(pop->alpha(), 1);
    expectClip(*pop, 0, 0, 0, 0, "static after a cycle");
}

TEST_F(ZAV_TextPopTest, NoRevealTimeStillHoldsTwice) {
    auto pop = std::make_shared<ZAV_TextPop>(250, 100);
    // A hold alone is enough to choose the animated cycle, even with a reveal time of 0.
    pop->show("Quick", 0, 5);
    advance(0.25);   // the reveal completes at once; the hold starts
    EXPECT_EQ(pop->alpha(), 1);
    // The 5 seconds of the hold run from the step that completed the reveal: 4.75 here and the
    // last 0.25 in the next step. Each phase starts in the step that ends the one before and moves
    // on only with the next advance.
    advance(4.75);
    EXPECT_EQ(pop->alpha(), 1);
    advance(0.25);   // the hold ends: the close starts
    EXPECT_EQ(pop->alpha(), 1);
    advance(0.25);   // and completes at once; the second hold starts
    EXPECT_EQ(pop->alpha(), 0);
    EXPECT_TRUE(pop->isPlaying());
    advance(4.75);
    EXPECT_TRUE(pop->isPlaying());
    advance(0.25);
    EXPECT_FALSE(pop->isPlaying());
}

TEST_F(ZAV_TextPopTest, ABubbleTakenOffAndAddedAgainCanStillBeShown) {
    auto pop = std::make_shared<ZAV_TextPop>(250, 100);
    gpu.stage->addChild(pop);
    gpu.stage->removeChild(pop);
    gpu.stage->addChild(pop);
    // All three parts are still attached after the round trip, so show has a text field to write
    // to.
    ASSERT_EQ(pop->numChildren(), 3);
    pop->show("Still here");
    EXPECT_EQ(pop->textField()->text(), "Still here");
    gpu.stage->removeChildren(0, -1, true);
}

}  // namespace
