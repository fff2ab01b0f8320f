// The game buttons under injected touches on a headless engine: a tap, drags beyond the edge, the
// greyed look, the glow clip, the label's size and offset, the enlarged hit area, the nine-slice
// skins and self-disposal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/ZAV_ButtonTestKit.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Value.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using com::pelvan::game::ui::element::ZAV_Button;
using com::pelvan::game::ui::element::ZAV_ButtonBase;
using com::pelvan::game::ui::element::ZAV_Scale9Button;
using com::pelvan::global::MainConfig;
using engine::events::Event;
using platform::Value;
using Lines = std::vector<std::string>;

// A 125 x 45 nine-slice button at (50, 60) inside a holder at (10, 20): the button covers stage
// x 60..185 and y 80..125. Records each "triggered" that reaches the holder (it bubbles).
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        holder->setX(10);
        holder->setY(20);
        kit.gpu.root().addChild(holder);
        // Listening on the holder instead of the button makes each test depend on the event
        // bubbling. The payload is kept so that a test can read the stage point from it.
        holder->addEventListener("triggered", engine::events::listen([this](Event*, const Value& data) {
            triggered.push_back(data);
        }));
    }
    // The constructor's last argument keeps its default, so this button disposes itself when it
    // leaves the stage. A test that needs it afterwards has to build its own.
    std::shared_ptr<ZAV_Scale9Button> addScale9(const std::string& skin = "") {
        auto button = std::make_shared<ZAV_Scale9Button>("OK", 125, 45, skin);
        button->setX(50);
        button->setY(60);
        holder->addChild(button);
        return button;
    }

    // Declared first, so the engine exists before the holder is made and is still there when the
    // fixture lets go of the holder.
    zavtest::ZAV_ButtonTestKit kit;
    std::shared_ptr<engine::display::Sprite> holder = std::make_shared<engine::display::Sprite>();
    std::vector<Value> triggered;
};

TEST_F(Buttons, ATapHighlightsSoundsAndTriggersOnceWithTheStagePoint) {
    auto button = addScale9();
    kit.press(100, 100);
    EXPECT_TRUE(button->isDown());
    EXPECT_TRUE(button->over()->visible());
    EXPECT_TRUE(triggered.empty());

    // Released one point right and two points below the press, so the check for 101 and 102 proves
    // that the payload carries the release point.
    kit.release(101, 102);
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(button->over()->visible());
    ASSERT_EQ(triggered.size(), 1u);
    EXPECT_EQ(triggered[0]["x"].toNumber(), 101);
    EXPECT_EQ(triggered[0]["y"].toNumber(), 102);
    // One line for the whole tap. The cancelled drags below leave the list empty, so the sound
    // belongs to the trigger and not to the press.
    EXPECT_EQ(*kit.sounds, (Lines{"play btn1 0 0 1"}));
}

// Press in the middle, drag to the right of the edge (stage x 185) by `beyond` points, optionally
// come back, release where the finger is.
struct DragCase {
    const char* name;
    double beyond;
    bool comeBack;
    // Also the expected state of the highlight after the first move: it goes out as soon as the
    // press is cancelled.
    bool triggers;
};

// Buttons already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Drags : public Buttons, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, OnlyAPressDraggedMoreThan25PointsOutIsCancelledForGood) {
    const auto& c = GetParam();
    auto button = addScale9();
    kit.press(120, 100);
    // With beyond 25 the finger is at x 210 and the press still counts; with 26 it is at 211 and
    // the press is cancelled.
    kit.move(185 + c.beyond, 100);
    EXPECT_EQ(button->over()->visible(), c.triggers);
    double x = 185 + c.beyond;
    // Returning to the middle doesn't revive a cancelled press: the finger goes to 211, back to
    // 120, is released on the button, and still nothing triggers.
    if (c.comeBack) {
        x = 120;
        kit.move(x, 100);
    }
    kit.release(x, 100);
    EXPECT_EQ(triggered.size(), c.triggers ? 1u : 0u);
    EXPECT_EQ(kit.sounds->size(), c.triggers ? 1u : 0u);
    EXPECT_FALSE(button->over()->visible());
    EXPECT_FALSE(button->isDown());
}

// The cases 25 and 26 pin the limit from both sides: exactly 25 points is still inside. The names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Margins, Drags,
                         ::testing::Values(DragCase{"Beyond20", 20, false, true},
                                           DragCase{"Beyond25", 25, false, true},
                                           DragCase{"Beyond26", 26, false, false},
                                           DragCase{"Beyond26AndBack", 26, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The top edge is at y 80 and the left edge at x 60, so the finger goes to y 54 and then to x 34.
// The first gesture comes back before its release and the second ends outside, and neither may
// trigger.
TEST_F(Buttons, UpAndLeftOfTheButtonCountToo) {
    addScale9();
    kit.press(120, 100);
    kit.move(120, 80 - 26);   // above the top edge
    kit.move(120, 100);
    kit.release(120, 100);
    kit.press(120, 100);
    kit.move(60 - 26, 100);   // left of the left edge
    kit.release(60 - 26, 100);
    EXPECT_TRUE(triggered.empty());
}

// Greying changes the look only: a colour filter goes on and the glow goes away, but taps still
// sound and trigger. Whoever handles "triggered" must check enabled() if a greyed button is to do
// nothing.
TEST_F(Buttons, AGreyedButtonStillTriggersAndLosesItsGlow) {
    auto button = addScale9();
    button->showGlow();
    ASSERT_TRUE(button->glowMc());
    button->setEnabled(false);
    EXPECT_FALSE(button->enabled());
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::filters::ColorMatrixFilter>(button->filter()));
    EXPECT_FALSE(button->glowMc());

    kit.tap(100, 100);
    EXPECT_EQ(triggered.size(), 1u);
    EXPECT_EQ(kit.sounds->size(), 1u);

    button->setEnabled(true);
    EXPECT_FALSE(button->filter());
}

// The third constructor argument is left out here, and the highlight stays hidden during a press.
// over() still returns an object, so callers need no null check for it on such a button. The
// button sits at the holder's origin and covers stage x 10..110 and y 20..60, which contains the
// press.
TEST_F(Buttons, APlainButtonWithoutHighlightStillTriggers) {
    auto button = std::make_shared<ZAV_Button>("Go", "btn_pic");
    holder->addChild(button);
    kit.press(30, 40);
    EXPECT_TRUE(button->isDown());
    EXPECT_FALSE(button->over()->visible());
    kit.release(30, 40);
    EXPECT_EQ(triggered.size(), 1u);
}

TEST_F(Buttons, AButtonIsAsLargeAsItsPictureAndSoIsItsLabel) {
    auto button = std::make_shared<ZAV_Button>("Go", "btn_pic", true);
    // Moved after construction on purpose: the text bounds checked below still start at 0, so they
    // don't follow the button's position.
    button->setX(7);
    EXPECT_EQ(button->width(), 100);
    EXPECT_EQ(button->height(), 40);
    auto label = button->label()->textfield();
    EXPECT_EQ(label->width(), 100);
    EXPECT_EQ(label->height(), 40);
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_EQ(label->color(), 0x171717u);
    EXPECT_EQ(label->hAlign(), "center");
    EXPECT_EQ(label->vAlign(), "center");
    EXPECT_TRUE(label->autoScale());
    EXPECT_EQ(label->fontName(), com::pelvan::global::GlobalConfig::FONT_0);
    EXPECT_EQ(button->text(), "Go");
    EXPECT_EQ(*button->textBounds(), platform::geom::Rectangle(0, 0, 100, 40));   // at construction
    EXPECT_EQ(button->over()->blendMode(), "add");
    EXPECT_FALSE(button->over()->touchable());
    // Children in order: picture, highlight, label.
    ASSERT_EQ(button->numChildren(), 3);
    EXPECT_EQ(button->getChildAt(0), button->normal());
    EXPECT_EQ(button->getChildAt(1), button->over());
    EXPECT_EQ(button->getChildAt(2).get(), static_cast<engine::display::DisplayObject*>(button->label().get()));
}

// A second showGlow() keeps the running clip and its offset. The clip's position is its centre: 10
// + 125 / 2 = 72.5 across and 4 + 45 / 2 = 26.5 down.
TEST_F(Buttons, TwoGlowsKeepOneClipCentredOnTheButtonOnTheDefaultJuggler) {
    auto button = addScale9();
    button->clearGlow();   // nothing to clear
    button->showGlow(10, 4);
    auto clip = button->glowMc();
    ASSERT_TRUE(clip);
    button->showGlow();
    EXPECT_EQ(button->glowMc(), clip);
    // Picture, highlight, label and one glow; a second clip would make it five.
    EXPECT_EQ(button->numChildren(), 4);
    EXPECT_NEAR(clip->width(), 125, 1e-9);
    EXPECT_NEAR(clip->height(), 45, 1e-9);
    EXPECT_EQ(clip->x(), 10 + 62.5);
    EXPECT_EQ(clip->y(), 4 + 22.5);
    EXPECT_TRUE(engine::core::Engine::juggler()->contains(clip.get()));

    // Clearing must also take the clip off the juggler, which would otherwise go on advancing a
    // clip that is no longer shown. The local pointer keeps the clip alive for this check.
    button->clearGlow();
    EXPECT_FALSE(button->glowMc());
    EXPECT_FALSE(engine::core::Engine::juggler()->contains(clip.get()));
    EXPECT_EQ(button->numChildren(), 3);
}

// The glow frames come from the "ui" atlas. Without them showGlow() does nothing and doesn't
// throw, so glowMc() may be empty even after a call to it.
TEST_F(Buttons, WithoutGlowFramesThereIsNoGlow) {
    kit.assets->removeTextureAtlas("ui", false);
    auto button = std::make_shared<ZAV_ButtonBase>("", "");
    button->showGlow();
    EXPECT_FALSE(button->glowMc());
}

// In the English build the constructor and setFontSize() take 5 off the requested size: 25 becomes
// 20 and 30 becomes 25. style() uses the size as given, so 25 stays 25 in both builds.
TEST_F(Buttons, FontSizeFollowsTheEnglishBuildButStyleDoesNot) {
    for (const bool english : {false, true}) {
        // Set before the button is made, because the constructor already reads it for the first
        // label size.
        MainConfig::s_isEnglish = english;
        auto button = std::make_shared<ZAV_Scale9Button>("OK");
        auto label = button->label()->textfield();
        EXPECT_EQ(label->fontSize(), english ? 20 : 25) << english;   // the constructor's 25
        button->setFontSize(30);
        EXPECT_EQ(label->fontSize(), english ? 25 : 30) << english;
        button->style("", 25);
        EXPECT_EQ(label->fontSize(), 25) << english;
        EXPECT_EQ(label->color(), 0xFF000000u);
        EXPECT_EQ(label->fontName(), com::pelvan::global::GlobalConfig::FONT_0);
    }
}

// The moves add up instead of replacing each other. From (0, 0) the first call gives (2, 4); the
// second adds -2 + 2 across and 6 + 4 down and ends at (2, 14). Repeating a call with the same
// point therefore shifts the label again.
TEST_F(Buttons, EachTextPointMovesTheLabelAgainByThePointPlusTwoFour) {
    auto button = addScale9();
    button->setTextPoint({0, 0});
    EXPECT_EQ(button->label()->x(), 2);
    EXPECT_EQ(button->label()->y(), 4);
    button->setTextPoint({-2, 6});
    EXPECT_EQ(button->label()->x(), 2);
    EXPECT_EQ(button->label()->y(), 14);
}

// Centring 200 x 100 on 125 x 45 gives (125 - 200) / 2 = -37.5 and (45 - 100) / 2 = -27.5. On the
// stage the area covers x 22.5..222.5 and y 52.5..152.5. It is the last child and so lies above
// the picture and the label.
TEST_F(Buttons, TheEnlargedHitAreaIsCentredAndTakesTouchesForTheButton) {
    auto button = addScale9();
    button->addRectClick(200, 100);
    auto quad = button->rectClick();
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->x(), -37.5);
    EXPECT_EQ(quad->y(), -27.5);
    EXPECT_EQ(button->getChildAt(button->numChildren() - 1).get(), static_cast<engine::display::DisplayObject*>(quad.get()));

    // Stage (30, 75) lies outside the picture but on the hit area.
    kit.tap(30, 75);
    EXPECT_EQ(triggered.size(), 1u);

    button->removeRectClick();
    EXPECT_FALSE(button->rectClick());
    EXPECT_FALSE(quad->parent());
    // The same tap now hits nothing, so the count stays at the one trigger from before.
    kit.tap(30, 75);
    EXPECT_EQ(triggered.size(), 1u);
}

struct SkinCase {
    std::string name;
    const char* picture;
    // The stretching middle part in the picture's own points, as x, y, width and height. With {60,
    // 38, 20, 8} the left 60 and the top 38 points keep their size, and a middle of 20 x 8 is
    // stretched.
    platform::geom::Rectangle grid;
    std::uint32_t labelColor;
};

// The first two rows expect the same picture, grid and colour, so six rows cover five skins. Only
// the red skin has a white label.
TEST_F(Buttons, TheFiveSkinsHaveTheirGridsAndLabelColours) {
    const std::vector<SkinCase> cases{
        {ZAV_Scale9Button::BUTTON_NORMAL, "UI_btn_normalFun_0000", {60, 38, 20, 8}, 0x171717},
        {"", "UI_btn_normalFun_0000", {60, 38, 20, 8}, 0x171717},
        {ZAV_Scale9Button::BUTTON_SMALL, "UI_btn_enterGame_0_0000", {30, 20, 50, 15}, 0x171717},
        {ZAV_Scale9Button::BUTTON_BLACK, "UI_btn_3_0000", {12, 12, 45, 10}, 0x171717},
        {ZAV_Scale9Button::BUTTON_RED, "UI_btn_smallFun_1_0000", {18, 18, 55, 20}, 0xFFFFFF},
        {ZAV_Scale9Button::BUTTON_ENTERGAME, "UI_btn_enterGame_1_0000", {18, 18, 55, 20}, 0x171717},
    };
    for (const auto& c : cases) {
        auto button = std::make_shared<ZAV_Scale9Button>("OK", 150, 70, c.name);
        // The highlight must have the same grid and size as the normal picture, or it would not
        // line up with it on a stretched button.
        for (const auto& part : {button->normal(), button->over()}) {
            auto* image = dynamic_cast<lattice::display::Scale9Image*>(part.get());
            ASSERT_TRUE(image) << c.name;
            EXPECT_EQ(image->textures().scale9Grid(), c.grid) << c.name;
            EXPECT_TRUE(zavtest::ZAV_ButtonTestKit::samePicture(
                image->textures().texture(), com::pelvan::game::global::GlobalFunction::getTexture(c.picture)))
                << c.name;
            EXPECT_EQ(image->width(), 150);
            EXPECT_EQ(image->height(), 70);
        }
        EXPECT_EQ(button->label()->textfield()->color(), c.labelColor) << c.name;
        EXPECT_EQ(*button->textBounds(), platform::geom::Rectangle(0, 0, 150, 70));
        EXPECT_FALSE(button->texture());   // no single picture
    }
    // These two picture names differ only in the digit 0 or 1 and are easily swapped, so their
    // text is pinned here.
    EXPECT_STREQ(ZAV_Scale9Button::BUTTON_SMALL, "UI_btn_enterGame_0_0000");
    EXPECT_STREQ(ZAV_Scale9Button::BUTTON_ENTERGAME, "UI_btn_enterGame_1_0000");
}

TEST_F(Buttons, AnUnknownSkinIsRefusedByName) {
    try {
        ZAV_Scale9Button button("OK", 125, 45, "UI_btn_unknown_0000");
        // FAIL() records the failure and returns, so the handler below runs only for the expected
        // exception. An exception of another type passes this handler and fails the test.
        FAIL() << "an unknown skin was accepted";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("UI_btn_unknown_0000"), std::string::npos) << e.what();
    }
}

// A nine-slice button refuses a single texture with an exception. A plain button puts it on both
// the normal picture and the highlight but keeps its old size, so a caller swapping in a picture
// of other proportions has to resize the button itself.
TEST_F(Buttons, ANineSliceButtonTakesNoSingleTexture) {
    auto button = addScale9();
    EXPECT_THROW(button->setTexture(com::pelvan::game::global::GlobalFunction::getTexture("btn_pic")),
                 platform::errors::IllegalOperationError);
    auto plain = std::make_shared<ZAV_Button>("", "btn_pic");
    auto other = com::pelvan::game::global::GlobalFunction::getTexture("UI_btn_3_0000");
    plain->setTexture(other);
    EXPECT_EQ(plain->texture(), other);
    EXPECT_EQ(static_cast<engine::display::Image*>(plain->over().get())->texture(), other);
    EXPECT_EQ(plain->width(), 100);   // sizes unchanged
}

// Leaving the parent is enough to drop the pictures, the glow and the label. Adding the button
// again doesn't rebuild them, yet setEnabled() and setText() must still cope with the missing
// parts, because owners may hold on to such a button.
TEST_F(Buttons, ASelfDisposingButtonIsAnEmptyShellAfterLeavingTheStage) {
    auto button = addScale9();
    button->addRectClick(200, 100);
    button->showGlow();
    auto label = button->label();
    button->removeFromParent();
    EXPECT_FALSE(button->normal());
    EXPECT_FALSE(button->over());
    EXPECT_FALSE(button->glowMc());
    ASSERT_EQ(button->numChildren(), 1);   // the hit area stays
    EXPECT_EQ(button->getChildAt(0).get(), static_cast<engine::display::DisplayObject*>(button->rectClick().get()));
    EXPECT_FALSE(label->parent());

    holder->addChild(button);
    kit.step();
    EXPECT_EQ(button->numChildren(), 1);
    EXPECT_NO_THROW(button->setEnabled(false));
    EXPECT_NO_THROW(button->setText("again"));
}

TEST_F(Buttons, WithoutSelfDisposalAButtonSurvivesRemoval) {
    // The final false turns self-disposal off. All four children then survive the removal, and
    // calling dispose() becomes the owner's job.
    auto button = std::make_shared<ZAV_Scale9Button>("OK", 125, 45, "", true, false);
    holder->addChild(button);
    button->showGlow();
    auto clip = button->glowMc();
    button->removeFromParent();
    holder->addChild(button);
    EXPECT_EQ(button->numChildren(), 4);
    EXPECT_EQ(button->text(), "OK");
    // The owner disposes it: the glow leaves the default juggler with it.
    button->removeFromParent();
    button->dispose();
    // The default juggler is shared by the whole engine, so a clip left on it would outlive its
    // button.
    EXPECT_FALSE(engine::core::Engine::juggler()->contains(clip.get()));
}

TEST_F(Buttons, ScaleAndTextBoundsResizeThePlacedButton) {
    auto button = addScale9();
    button->setScale(2);
    EXPECT_EQ(button->scaleX(), 2);
    EXPECT_EQ(button->scaleY(), 2);
    // Back to 1 first, so that the size measured below comes from the text bounds alone.
    button->setScale(1);
    // Despite its name this moves and resizes the button itself, not just the label: x and y
    // become 5 and 6, and 125 x 45 grows to 250 x 90.
    button->setTextBounds({5, 6, 250, 90});
    EXPECT_EQ(*button->textBounds(), platform::geom::Rectangle(5, 6, 250, 90));
    EXPECT_NEAR(button->width(), 250, 1e-9);
    EXPECT_NEAR(button->height(), 90, 1e-9);
    EXPECT_EQ(button->x(), 5);
    EXPECT_EQ(button->y(), 6);
}

}  // namespace
