// The award pop-up: where each kind puts its picture and glows, the hero portrait behind the
// frame, the three message forms, the dust message, the lift on tall stages, the slide-in, the
// glows' fixed step per frame, and the teardown when it leaves the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace {

using namespace testing_awards;
using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::panel::PanelAwardTips;
using com::pelvan::utils::Tools;
using testing_awards::AwardTest;

// The textures are plain colour fills, since what counts is their size: the frame is 400 by 200 on
// a stage of 640 by 960, which gives the round positions expected below, such as a frame at x (640
// - 400) / 2 = 120.
class PanelAwardTipsTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        for (const auto& [name, w, h] : std::vector<std::tuple<std::string, double, double>>{
                 {"UI_bg_shop_4_0000", 400, 200}, {"combatGlow10000", 100, 100}, {"combatGlow20000", 90, 90}})
            assets->addTexture(name, engine::textures::Texture::fromColor(w, h, 0xFF808080));
        GlobalLanguageStr::setText("90033", "Got @0!");
        GlobalLanguageStr::setText("90058", "VIP @0!");
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        Position::SCREEN_WIDTH = 640;
        gpu.engine->start();
    }
    // The stage is emptied before the base class tears down, because a panel does its own clean-up
    // on leaving the stage; after a failed assertion one may still be standing there.
    void TearDown() override {
        Position::SCREEN_WIDTH = 0;
        gpu.stage->removeChildren(0, -1, true);
        AwardTest::TearDown();
    }
    // Runs one short frame after adding, so callers see the panel as it stands early in its slide,
    // not at its end. A test that needs the state before the first frame has to add the panel
    // itself.
    std::shared_ptr<PanelAwardTips> show(std::shared_ptr<PanelAwardTips> tips) {
        gpu.stage->addChild(tips);
        frame();
        return tips;
    }
    void frame(double seconds = 0.016) { gpu.engine->advanceTime(seconds); }
};

// The dialog queue closes an award pop-up on a tap anywhere once its delay has passed; it knows
// one by this mark (the queue's own tests tap such dialogs).
TEST_F(PanelAwardTipsTest, TheQueueKnowsItAsAPopUpATapCloses) {
    // Only the type matters here, so the panel never reaches the stage. A failed dynamic_cast
    // gives a null pointer, which is what would happen if the panel lost this base class.
    auto tips = std::make_shared<PanelAwardTips>("coin", "m", 5);
    EXPECT_NE(dynamic_cast<com::pelvan::display::ExVerticalCenteredPopUpContentManager::ITapToClose*>(tips.get()),
              nullptr);
}

TEST_F(PanelAwardTipsTest, EachKindPlacesItsPictureAndGlows) {
    // The frame is 200 high: the icon's base line is trunc((200 - 90) / 2) - 5 = 50.
    struct Case {
        const char* kind;
        Value item;
        double uiX, uiY, glowX, glowScale;
    };
    // Against the base line of 50 the pictures lie 9, 10, 10 and 2 units lower. The glow's x
    // differs per kind, while its y is always 100, half the frame's height.
    const Case cases[] = {
        {"coin", 100, 65, 59, 95, 0.7},
        {"box", 3, 45, 60, 75, 0.7},
        {"equip", Value::newObject({{"E_1001_3", 1}}), 66, 60, 100, 0.8},
        {"avatar", Value::newObject({{"A_1002_3", 1}}), 60, 52, 95, 0.8},
    };
    for (const Case& c : cases) {
        auto tips = show(std::make_shared<PanelAwardTips>(c.kind, "m", c.item));
        ASSERT_TRUE(tips->awardPicture()) << c.kind;
        EXPECT_EQ(tips->awardPicture()->x(), c.uiX) << c.kind;
        EXPECT_EQ(tips->awardPicture()->y(), c.uiY) << c.kind;
        EXPECT_EQ(tips->awardPicture()->parent(), tips->box().get()) << c.kind;
        for (const auto& glow : {tips->mClip_a, tips->mClip_b}) {
            EXPECT_EQ(glow->x(), c.glowX) << c.kind;
            EXPECT_EQ(glow->y(), 100) << c.kind;
            EXPECT_DOUBLE_EQ(glow->scaleX(), c.glowScale) << c.kind;
            EXPECT_DOUBLE_EQ(glow->scaleY(), c.glowScale) << c.kind;
        }
        EXPECT_FALSE(tips->touchable()) << c.kind;
        // Removal disposes the panel, so the next case starts on an empty stage with a panel of
        // its own.
        tips->removeFromParent();
    }
}

TEST_F(PanelAwardTipsTest, AHeroAwardShowsItsHeroBehindTheFrame) {
    struct Case {
        const char* kind;
        Value item;
        const char* avatarId;
        const char* shown;   // "" for no portrait
    };
    // For "avatar" the hero is the key of the item object, and a null item gives none. For
    // "equip_soul" the item names equipment, so the hero comes from the last constructor argument,
    // and an empty one means no portrait.
    const Case cases[] = {
        {"avatar", Value::newObject({{"A_1003_4", 1}}), "", "A_1003_4"},
        {"avatar", Value::null(), "", ""},
        {"equip_soul", Value::newObject({{"E_1001_3", 2}}), "A_1001_5", "A_1001_5"},
        {"equip_soul", Value::newObject({{"E_1001_3", 2}}), "", ""},
    };
    for (const Case& c : cases) {
        auto tips = std::make_shared<PanelAwardTips>(c.kind, "m", c.item, true, c.avatarId);
        // Read before the panel is shown: the hero's id is settled in the constructor, whereas the
        // portrait is looked at only after the first frame.
        EXPECT_EQ(tips->mAvatarId, c.shown) << c.kind << " " << c.avatarId;
        show(tips);
        if (std::string(c.shown).empty()) {
            EXPECT_FALSE(tips->portrait()) << c.kind;
        } else {
            ASSERT_TRUE(tips->portrait()) << c.kind;
            EXPECT_EQ(tips->box()->getChildIndex(tips->portrait().get()), 0) << "behind the frame";
            EXPECT_EQ(tips->portrait()->x(), 200);
            EXPECT_EQ(tips->portrait()->y(), -30);
            // The pivot lies two thirds down the picture, so the position 200, -30 is where that
            // point lands; 200 is the middle of the 400-wide frame.
            EXPECT_DOUBLE_EQ(tips->portrait()->pivotY(), tips->portrait()->height() * 2 / 3);
        }
        tips->removeFromParent();
    }
}

TEST_F(PanelAwardTipsTest, TheMessageFormsAndTheDustMessage) {
    const std::string msg = "abcdefghijklmnopqrstuvwxyzabcd";   // long enough that each line limit shows
    auto html = [](const std::string& text, int lines) {
        return Tools::formatLineX(text, GlobalTextStyle::COLOR_B_9R_9R_9R, lines, 25, false, "left");
    };
    struct Case {
        const char* kind;
        bool addMsg;
        std::string expected;
    };
    // With addMsg the words go into text 90033, or into 90058 for the VIP kind; without it they
    // stand alone. Each form has its own limit, 17, 12 or 15, and the 30 letters exceed them all,
    // so a mixed-up limit changes the result.
    const Case cases[] = {
        {"coin", true, html("Got " + msg + "!", 17)},
        {"_$vip$_", true, html("VIP " + msg + "!", 12)},
        {"coin", false, html(msg, 15)},
    };
    for (const Case& c : cases) {
        auto tips = show(std::make_shared<PanelAwardTips>(c.kind, msg, 5, c.addMsg));
        ASSERT_TRUE(tips->message()) << c.kind;
        EXPECT_EQ(tips->message()->text(), c.expected) << c.kind << " " << c.addMsg;
        EXPECT_EQ(tips->message()->parent(), tips->box().get());
        tips->removeFromParent();
    }

    // Dust ignores the caller's words, even with addMsg false, and takes the message of
    // getAwardByType. The expected text comes from that same call, so a change of wording does not
    // break the test; the check for an empty string keeps the comparison meaningful.
    const Value dust = Value::newArray({5, 0, 0, 0});
    const std::string own = GlobalFunction::getAwardByType("dust", dust, false, Value::null(), " ", true, -1).msg;
    ASSERT_FALSE(own.empty());
    auto tips = show(std::make_shared<PanelAwardTips>("dust", "caller's words", dust, false));
    EXPECT_EQ(tips->mMsg, own);
    EXPECT_EQ(tips->message()->text(), html(own, 15));
}

TEST_F(PanelAwardTipsTest, TheFrameStandsInTheMiddleAndA100UnitsHigherOnTallStages) {
    // At 960 the frame is just centred: (960 - 200) / 2 = 380. Above that 100 is taken off: 468 -
    // 100 = 368 at 1136, and 380.5 - 100 = 280.5 at 961, so the half unit is kept.
    for (const auto& [stageHeight, y] : {std::pair{960.0, 380.0}, std::pair{1136.0, 368.0}, std::pair{961.0, 280.5}}) {
        GlobalData::s_mStageHeight = stageHeight;
        auto tips = show(std::make_shared<PanelAwardTips>("coin", "m", 5));
        EXPECT_EQ(tips->box()->x(), 120) << stageHeight;
        EXPECT_EQ(tips->box()->y(), y) << stageHeight;
        tips->removeFromParent();
    }
}

TEST_F(PanelAwardTipsTest, ItSlidesInAndTurnsItsGlowsAFixedStepPerFrame) {
    auto tips = std::make_shared<PanelAwardTips>("coin", "m", 5);
    gpu.stage->addChild(tips);
    // The pop-up layer places a dialog after adding it, keeping the pivot it finds: the slide
    // waits for the next step of the clock, so the dialog is placed where the slide ends.
    EXPECT_EQ(tips->pivotX(), 0) << "placed where it ends";
    // A tiny step is enough to start the slide. A pivot of 640 draws the panel 640 to the left
    // while its x stays as the pop-up layer set it.
    frame(0.0001);
    EXPECT_NEAR(tips->pivotX(), 640, 1) << "starts a stage's width to the left";
    frame(0.25);
    EXPECT_GT(tips->pivotX(), -100);
    EXPECT_LT(tips->pivotX(), 640);
    const double a = tips->mClip_a->rotation();
    const double b = tips->mClip_b->rotation();
    // Two frames of very different length turn each glow by exactly two steps, 5 degrees one way
    // and 3 degrees the other. Together with the time before, 0.76 seconds have passed, so the
    // slide is over and the pivot is back at 0.
    frame(0.01);
    frame(0.5);
    EXPECT_NEAR(tips->mClip_a->rotation() - a, 2 * 0.0872664626, 1e-9) << "5 degrees a frame, whatever its time";
    EXPECT_NEAR(tips->mClip_b->rotation() - b, -2 * 0.0523598776, 1e-9);
    EXPECT_EQ(tips->pivotX(), 0);
}

TEST_F(PanelAwardTipsTest, LeavingTheStageEmptiesAndDisposesTheWholeDialog) {
    auto tips = show(std::make_shared<PanelAwardTips>("coin", "m", 5));
    // Holding the box keeps it alive after the panel lets go of it, so its child count can still
    // be read. The check that it had children first makes the later zero mean something.
    auto box = tips->box();
    ASSERT_GT(box->numChildren(), 0);
    tips->removeFromParent();
    EXPECT_EQ(tips->numChildren(), 0);
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_FALSE(tips->mClip_a);
    EXPECT_FALSE(tips->mClip_b);
    EXPECT_TRUE(tips->isDisposed());
}

}  // namespace
