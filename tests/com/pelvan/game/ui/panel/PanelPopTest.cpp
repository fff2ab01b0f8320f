// The alert dialog on the root's queue: its tip and full forms, the buttons' places, callbacks,
// marker and close button, the touch rule while it is shown, the layout around an empty message,
// and the plain form (no frame art yet) with working buttons.
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"

#include "com/pelvan/display/PopUpQueueFixture.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalConstUIName.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_ButtonBase.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/text/TextField.h"

namespace {

using namespace popupqueue;
using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalConstUIName;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::AlertButtonGroup;
using com::pelvan::game::ui::panel::PanelPop;
using platform::Value;

// The sizes are part of the tests' sums: the 120 pixel height of "hero_art" becomes a portrait
// pivot of 96, and "UI_bg_0_9_0000" must be large enough for the nine-part rectangle cut out of it
// in the fixture's constructor.
std::vector<zavtest::AtlasPicture> alertPictures() {
    return {{"UI_bg_9slice_1_0000", 260, 300, 0x5A4630}, {"UI_bg_9slice_2_0000", 40, 30, 0xB08840},
            {"UI_bg_9slice_3_0000", 200, 50, 0x8A6A3A},  {"UI_btn_normalFun_0000", 140, 56, 0xD0A050},
            {"UI_btn_9slice_0000", 48, 48, 0xA03030},    {"UI_bg_0_9_0000", 200, 160, 0x303848},
            {"hero_art", 100, 120, 0x40A040},        {"button_glow_0000", 60, 30, 0xFFFF80},
            {"button_glow_0001", 60, 30, 0xFFFFC0}};
}

// Members are built before the constructor body runs, so the atlas already stands when the body
// asks for "UI_bg_0_9_0000". What the body puts into static fields outlives the fixture, which is
// why the destructor has to take it out again.
struct PanelPopTest : PopUpQueueTest {
    zavtest::WidgetSheetAtlas atlas{alertPictures(), 512};

    PanelPopTest() {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        // The stretchable middle is 60 by 35 at (70, 57), which leaves borders of 70 on both
        // sides, 57 above and 68 below in the 200 by 160 picture. This static also decides the
        // dialog's form: the plain form test resets it before making its dialog and then finds
        // framed() false.
        GlobalConstUIName::s_S9_UI_BG = std::make_shared<lattice::textures::Scale9Textures>(
            GlobalFunction::getTexture("UI_bg_0_9_0000"), platform::geom::Rectangle(70, 57, 60, 35));
        // Text 90010 is the one that must come back as the title when a dialog is opened with an
        // empty title.
        const std::pair<const char*, const char*> texts[] = {
            {"90010", "Notice"}, {"20021", "OK"}, {"20104", "Cancel"}, {"20308", "Fight"}};
        for (auto [id, text] : texts) {
            GlobalLanguageStr::setText(id, text);
        }
    }
    // A dialog that a test left open is closed first, while the frame art, the texts and the
    // tables are still there. Only then are the statics emptied, so that the next test does not
    // start with this one's configuration.
    ~PanelPopTest() override {
        if (manager()) manager()->close();
        GlobalConstUIName::s_S9_UI_BG.reset();
        GlobalLanguageStr::resetForTests();
        GlobalData::resetForTests();
        AvatarManager::clear();
    }

    // Opens the dialog and runs frames until it has been laid out and has scaled in.
    std::shared_ptr<PanelPop> open(std::shared_ptr<PanelPop> pop) {
        // The full form and the tip both start at scale 0 and grow only after their layout, so
        // places and sizes are read after both conditions hold. The limit of 30 frames turns a
        // dialog that never finishes into failed expectations instead of an endless loop.
        game->openPopUp(pop, true);
        for (int i = 0; i < 30 && !(pop->laidOut() && pop->scaleX() == 1); ++i) frame();
        return pop;
    }
    // Leaving out the group gives a tip. A group gives a tip or the full form depending on which
    // of its keys are set.
    std::shared_ptr<PanelPop> open(const std::string& title, const std::string& info,
                                   std::optional<AlertButtonGroup> group = std::nullopt) {
        return open(std::make_shared<PanelPop>(title, info, std::move(group)));
    }
    // The event goes straight to the button without a touch on the stage, so these tests do not
    // depend on where the button lies. The ASSERT leaves only this helper when the button is
    // missing; the calling test goes on.
    static void trigger(engine::display::DisplayObject* button) {
        ASSERT_NE(button, nullptr);
        button->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    // Only the frame picture is measured, because the bounds of the whole dialog can also take in
    // a label's shadow.
    static double frameHeight(const PanelPop& pop) { return pop.mImg9_bg->height(); }
};

TEST_F(PanelPopTest, ATipIs480WideUntouchableAndATapClosesIt) {
    auto waiting = dialog();
    auto tip = open("Title", "one line");
    // Opened second, this dialog waits in the list behind the tip. The tap below must therefore do
    // two things: take the tip off the stage and bring this one up.
    game->openPopUp(waiting, true);
    EXPECT_TRUE(tip->isTip());
    EXPECT_FALSE(tip->touchable());
    EXPECT_EQ(tip->mImg9_bg->width(), 480);
    EXPECT_GE(frameHeight(*tip), 60);
    EXPECT_EQ(tip->_btnNum, 0);
    EXPECT_TRUE(manager()->isRandomTouchClose);
    EXPECT_EQ(tip->titleLabel()->y(), 40);
    // The message starts at 99, which is 59 below the title's y of 40. The full form starts it 7
    // lower, at 106.
    EXPECT_EQ(tip->messageRenderer()->y(), 40 + 40 + 19);
    tap(20, 20);
    EXPECT_EQ(shown(), waiting);
    EXPECT_EQ(tip->parent(), nullptr);
}

// A framed notice without buttons (a group that only asks to hear the closing) closes on a tap
// anywhere: outside it, on its frame, its title or its words.
TEST_F(PanelPopTest, AFramedNoticeWithoutButtonsClosesOnATapAnywhereOnIt) {
    enum class Where { Outside, Frame, Title, Message };
    for (const Where where : {Where::Outside, Where::Frame, Where::Title, Where::Message}) {
        int closes = 0;
        AlertButtonGroup group;
        // Setting only the close callback is enough to leave the tip form, yet it adds no button
        // and no close button. Without the tap rule such a dialog could not be dismissed by the
        // player.
        group.close = [&closes] { ++closes; };
        auto pop = open("Title", "a notice of two words", group);
        ASSERT_FALSE(pop->isTip());
        ASSERT_EQ(pop->_btnNum, 0);
        ASSERT_FALSE(pop->mBtn_close);
        // The bounds are taken in stage coordinates because tap() works on the stage, while the
        // dialog has its own pivot and position.
        const auto centreOf = [&](engine::display::DisplayObject& o) {
            const auto b = o.getBounds(o.stage());
            return platform::geom::Point(b.x + b.width / 2, b.y + b.height / 2);
        };
        // This point near the stage's corner serves the Outside round; the other rounds replace
        // it.
        platform::geom::Point at(5, 5);
        if (where == Where::Frame) {
            const auto b = pop->mImg9_bg->getBounds(pop->stage());
            // The point lies 20 inside the lower left corner of the frame, so the touch meets the
            // frame picture and not the title above.
            at = platform::geom::Point(b.x + 20, b.bottom() - 20);
        } else if (where == Where::Title) {
            at = centreOf(*pop->titleLabel());
        } else if (where == Where::Message) {
            at = centreOf(*pop->messageRenderer());
        }
        tap(at.x, at.y);
        EXPECT_NE(shown(), pop) << static_cast<int>(where) << " at " << at.x << ", " << at.y;
        EXPECT_EQ(closes, 1) << static_cast<int>(where);
        // If a round failed to close its dialog, it is closed here, so that the next round's
        // dialog is not queued behind it and only the faulty round fails.
        if (shown()) manager()->close();
    }
}

TEST_F(PanelPopTest, AnAidOnlyTipShowsThePortraitFourFifthsAboveTheFrame) {
    GlobalData::s_mConfig_avatar = Value::newObject(
        {{"A_1090_5", Value::newObject({{"res", "hero_art"},
                                        {"tl", Value::newArray({1, 2, 3, 4, 10, 1.5, 100, 200, Value::newArray({1}), 5, 1.2})},
                                        {"pl", Value::newArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "S_1", "S_2", "E_1"})}})}});
    AvatarManager::clear();
    GlobalData::s_mConfig_client = Value::newObject({{"pop_res", 1}});
    // A group whose only key is the hero id still counts as a tip, so the width stays 480 and the
    // portrait's x of 240 is its middle.
    AlertButtonGroup group;
    group.aid = "A_1090_5";
    auto pop = open("", "msg", group);
    EXPECT_TRUE(pop->isTip());
    ASSERT_TRUE(pop->mAImg);
    EXPECT_EQ(pop->mARes.value_or(""), "hero_art");
    // With the pivot at 96 of 120 and y at 0, the portrait reaches 96 above the frame's top edge
    // and 24 below it.
    EXPECT_EQ(pop->mAImg->pivotY(), 120 * 0.8);
    EXPECT_EQ(pop->mAImg->x(), 240);
    EXPECT_EQ(pop->mAImg->y(), 0);
    // Index 0 puts the portrait's holder behind the other children, so the frame covers the part
    // of the picture that hangs below the edge.
    EXPECT_EQ(pop->getChildIndex(pop->mASpr.get()), 0);
    game->mPopUpContentManager->close();

    group.res = "other_art";   // two keys: the full form; the hero's own picture still wins
    pop = open("", "msg", group);
    EXPECT_FALSE(pop->isTip());
    EXPECT_EQ(pop->mARes.value_or(""), "hero_art");
    ASSERT_TRUE(pop->mAImg);
    // The full form is 600 wide, so the middle moves from 240 to 300.
    EXPECT_EQ(pop->mAImg->x(), 300);
}

TEST_F(PanelPopTest, OkAndNoSitAroundTheCentreWithACloseButtonAndBlockTouches) {
    int oks = 0, nos = 0;
    AlertButtonGroup group;
    group.ok = [&oks] { ++oks; };
    group.no = [&nos] { ++nos; };
    auto waiting = dialog();
    auto pop = open("Title", "<p align=\"left\">a left text</p>", group);
    game->openPopUp(waiting, true);
    EXPECT_FALSE(pop->isTip());
    EXPECT_EQ(pop->mImg9_bg->width(), 600);
    // The right edge of the no button ends at 280 and the ok button begins at 325. The gap of 45
    // is thus not quite symmetrical about the centre of 300: 20 to the left and 25 to the right.
    EXPECT_EQ(pop->mBtn_no->x(), 300 - pop->mBtn_no->width() - 20);
    EXPECT_EQ(pop->mBtn_ok->x(), 300 + 25);
    EXPECT_EQ(pop->messageRenderer()->x(), 40);   // centred, no indent with two buttons
    ASSERT_TRUE(pop->mBtn_close);
    EXPECT_EQ(pop->mBtn_close->x(), 600 - pop->mBtn_close->width() - 15);
    EXPECT_EQ(pop->mBtn_close->y(), 10);
    // The height: title share, message, twice the margin and 20, the margin and the button.
    const double message = pop->messageRenderer()->getTextSnapshotFrame().height;
    // The message height is read from the laid-out text because it depends on the font. The other
    // parts are fixed and add up to 269, the height that remains for an empty message.
    EXPECT_EQ(frameHeight(*pop), 59 + message + 100 + 40 + 70);
    // The frame grows with the message and the buttons keep to its lower edge, always ending 50
    // above it in this form.
    EXPECT_EQ(pop->mBtn_ok->y() + pop->mBtn_ok->height(), frameHeight(*pop) - 50);
    EXPECT_EQ(pop->messageRenderer()->y(), 40 + 7 + 59);   // 106 below the top

    // With buttons to choose from, a stray tap must not decide for the player. The tap below
    // therefore leaves both the dialog and the single waiting entry of the list as they were.
    EXPECT_FALSE(manager()->isRandomTouchClose);
    tap(20, 20);
    EXPECT_EQ(shown(), pop);
    EXPECT_EQ(game->mlist.size(), 1u);
    trigger(pop->mBtn_no.get());
    EXPECT_EQ(nos, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(shown(), waiting);   // the button's close moved the list on
    // The flag follows the dialog that is shown: the waiting one allows closing by a tap again, so
    // the setting of the alert must not outlast it.
    EXPECT_TRUE(manager()->isRandomTouchClose);
}

// One button brings no close button unless closeA is set, while two or three bring one unless
// noClose is set. The noClose cases pass the number 1 and the boolean true, so both count as set.
// Only the third button widens the frame, from 600 to 630.
TEST_F(PanelPopTest, CloseButtonRules) {
    struct Case {
        const char* name;
        int buttons;
        Value closeA;
        Value noClose;
        bool hasClose;
        double frameWidth;
    } cases[] = {
        {"ok alone", 1, Value(), Value(), false, 600},
        {"ok alone with closeA", 1, Value(true), Value(), true, 600},
        {"ok and no", 2, Value(), Value(), true, 600},
        {"ok and no with noClose", 2, Value(), Value(1), false, 600},
        {"three", 3, Value(), Value(), true, 630},
        {"three with noClose", 3, Value(), Value(true), false, 630},
    };
    for (const Case& c : cases) {
        AlertButtonGroup group;
        group.ok = [] {};
        // The callbacks are added in the order ok, no, append, and each callback that is set
        // produces its button. The lambdas are empty because only their presence matters here.
        if (c.buttons > 1) group.no = [] {};
        if (c.buttons > 2) group.append = [] {};
        group.closeA = c.closeA;
        group.noClose = c.noClose;
        auto pop = open("T", "m", group);
        EXPECT_EQ(pop->mBtn_close != nullptr, c.hasClose) << c.name;
        EXPECT_EQ(pop->mImg9_bg->width(), c.frameWidth) << c.name;
        if (c.buttons == 1) {
            // The lone button is centred, cut to a whole pixel and then moved 10 to the left. For
            // a width of 141 that is 229.5, then 229, then 219.
            EXPECT_EQ(pop->mBtn_ok->x(), std::trunc((600 - pop->mBtn_ok->width()) / 2) - 10) << c.name;
        }
        if (c.buttons == 3) {
            // The append button takes the middle, with ok to its left and no to its right, each 10
            // away. For a width of 140 the three start at 245, 95 and 395. The sums use one width
            // for all three buttons.
            const double w = pop->mBtn_append->width();
            EXPECT_EQ(pop->mBtn_append->x(), std::trunc((630 - w) / 2)) << c.name;
            EXPECT_EQ(pop->mBtn_ok->x(), pop->mBtn_append->x() - w - 10) << c.name;
            EXPECT_EQ(pop->mBtn_no->x(), pop->mBtn_append->x() + w + 10) << c.name;
        }
        // Each case has to close its dialog, or the next one would wait in the list and never be
        // laid out.
        game->mPopUpContentManager->close();
    }
}

TEST_F(PanelPopTest, TheCloseButtonRunsNoCallbackAndTheGroupsCloseOnce) {
    int oks = 0, closes = 0;
    AlertButtonGroup group;
    group.ok = [&oks] { ++oks; };
    group.no = [] {};
    group.close = [&closes] { ++closes; };
    auto pop = open("T", "m", group);
    trigger(pop->mBtn_close.get());
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(pop->parent(), nullptr);
    // One more frame shows that nothing left over from the closing calls the group's callback a
    // second time.
    frame();
    EXPECT_EQ(closes, 1);
}

TEST_F(PanelPopTest, TheMarkerKeepsTheDialogAndLeavesTheCallersArray) {
    std::vector<Value> received;
    // The last entry "Pop" is the marker and the 5 is the real argument. The press passes on only
    // the 5, and the dialog stays open because the marker was there.
    Value okA = Value::newArray({5, "Pop"});
    AlertButtonGroup group;
    group.ok = [&received](const std::vector<Value>& args) { received = args; };
    group.okA = okA;
    auto pop = open("T", "m", group);
    trigger(pop->mBtn_ok.get());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].toInt32(), 5);
    EXPECT_EQ(shown(), pop);
    // The group shares this array with the caller, so taking out the marker shortens the caller's
    // array from two entries to one. A caller that reuses the array for another dialog has to add
    // the marker again.
    EXPECT_EQ(okA.length(), 1u);
    trigger(pop->mBtn_ok.get());   // no marker left: the dialog closes
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(PanelPopTest, TheFirstButtonGlowsForTheLockedHub) {
    GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", Value::newArray({1, 10})}});
    // The second entry of start_lv is the bound: level 9 is below 10 and the button glows, while
    // level 10 has already reached it and the glow is gone.
    const std::pair<int, bool> levels[] = {{9, true}, {10, false}};
    for (auto [lv, glows] : levels) {
        GlobalData::s_userData(Value::newObject({{"lv", lv}}));
        AlertButtonGroup group;
        group.ok = [] {};
        group.okUI = "Fight";
        auto pop = open("T", "m", group);
        auto* button = dynamic_cast<com::pelvan::game::ui::element::ZAV_ButtonBase*>(pop->mBtn_ok.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->glowMc() != nullptr, glows) << lv;
        game->mPopUpContentManager->close();
    }
}

TEST_F(PanelPopTest, AnEmptyTitleShowsTheStandardTitle) {
    auto pop = open("", "m", std::nullopt);
    // The standard title replaces the stored title itself and not just the label's text, so code
    // that reads mStr_title later sees it as well.
    EXPECT_EQ(pop->mStr_title, "Notice");
    ASSERT_TRUE(pop->titleLabel());
    EXPECT_EQ(pop->titleLabel()->text(), "Notice");
}

TEST_F(PanelPopTest, AnEmptyMessageIsLaidOutAtOnce) {
    auto waiting = dialog();
    AlertButtonGroup group;
    group.ok = [] {};
    auto pop = open("T", "", group);
    game->openPopUp(waiting, true);
    // A dialog starts at scale 0, so one that waited for words to be rendered would stay invisible
    // at the head of the list and hold up the dialogs behind it.
    EXPECT_TRUE(pop->laidOut());
    EXPECT_EQ(pop->scaleX(), 1);
    EXPECT_EQ(frameHeight(*pop), 59 + 0 + 100 + 40 + 70);
    trigger(pop->mBtn_ok.get());
    EXPECT_EQ(shown(), waiting);
    EXPECT_TRUE(GameMapLayer::isPlay == false);
}

TEST_F(PanelPopTest, TheScaleInRunsWhileTheBattleClockStandsStill) {
    auto pop = std::make_shared<PanelPop>("T", "m");
    game->openPopUp(pop, true);
    EXPECT_EQ(pop->scaleX(), 0);
    for (int i = 0; i < 4 && !pop->laidOut(); ++i) frame();
    ASSERT_TRUE(pop->laidOut());
    EXPECT_FALSE(GameMapLayer::isPlay);
    // After a step of 100 the scaling is under way and after 120 more it is done. Both steps
    // happen while isPlay is false, so the opening must not be driven by the clock that this flag
    // stops.
    frame(100);
    EXPECT_GT(pop->scaleX(), 0);
    EXPECT_LT(pop->scaleX(), 1);
    frame(120);
    EXPECT_EQ(pop->scaleX(), 1);
    // The pivot is half of the tip's width of 480, so the tip grows about its own middle. At full
    // size its left edge stands at 320 - 240 = 80.
    EXPECT_EQ(pop->pivotX(), 240);
    EXPECT_EQ(pop->x(), 320);
}

// The stage disposes its children when the program ends; a dialog still scaling in then must not be
// kept alive by its own opening tween.
TEST_F(PanelPopTest, ADialogDisposedWhileItOpensIsNoLongerHeldByItsOpening) {
    auto pop = std::make_shared<PanelPop>("T", "m");
    game->openPopUp(pop, true);
    for (int i = 0; i < 4 && !pop->laidOut(); ++i) frame();
    frame(100);
    ASSERT_GT(pop->scaleX(), 0);
    ASSERT_LT(pop->scaleX(), 1);
    // The count covers every holder at this moment: this test's pointer, the stage, the queue and
    // the opening tween. dispose() must lower it by exactly one, the tween's share, since the
    // dialog is still on the stage.
    const long opening = pop.use_count();
    pop->dispose();
    EXPECT_EQ(pop.use_count(), opening - 1);
    // The same step of 120 completed the opening in the test above. Here the scale has to stay
    // below 1, which shows that the tween was really stopped and not merely released.
    frame(120);   // the dialog, still on the stage, takes its frames without its opening
    EXPECT_LT(pop->scaleX(), 1);
}

TEST_F(PanelPopTest, ThePlainFormShowsTheGroupsButtonsAndRunsThePressedOne) {
    // The reset comes before the dialog is made, so the dialog finds no frame art and takes the
    // plain form.
    GlobalConstUIName::s_S9_UI_BG.reset();   // the frame art is not made yet
    int oks = 0, nos = 0, closes = 0;
    AlertButtonGroup group;
    group.ok = [&oks] { ++oks; };
    group.no = [&nos] { ++nos; };
    group.okUI = "Retry";
    group.close = [&closes] { ++closes; };
    auto waiting = dialog();
    auto pop = std::make_shared<PanelPop>("T", "message", group);
    game->openPopUp(pop, true);
    game->openPopUp(waiting, true);
    frame();
    frame();
    EXPECT_FALSE(pop->framed());
    // After two ordinary frames the plain form is already at full scale, while the framed one
    // needs longer to grow.
    EXPECT_EQ(pop->scaleX(), 1);
    ASSERT_TRUE(pop->mBtn_ok);
    ASSERT_TRUE(pop->mBtn_no);
    EXPECT_EQ(pop->_btnNum, 2);
    EXPECT_FALSE(manager()->isRandomTouchClose);
    tap(630, 950);   // outside: neither closes nor moves the list on
    EXPECT_EQ(shown(), pop);
    trigger(pop->mBtn_no.get());
    EXPECT_EQ(nos, 1);
    EXPECT_EQ(oks, 0);
    // A press on a button runs that button's callback and also the group's close callback, once
    // each, just as in the framed form.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shown(), waiting);
}

TEST_F(PanelPopTest, AButtonsCloseShowsTheAwardsQueuedBehindTheAlert) {
    AlertButtonGroup group;
    group.ok = [] {};
    auto alert = open("T", "m", group);
    auto first = dialog<TapDialog>();
    auto second = dialog<TapDialog>();
    // Both awards wait behind the alert. Each closing may move the list on by one entry only, so
    // the button brings up the first and the tap then brings up the second.
    game->openPopUp(first, true);
    game->openPopUp(second, true);
    trigger(alert->mBtn_ok.get());
    EXPECT_EQ(shown(), first);
    frame(900);
    tap(20, 20);
    EXPECT_EQ(shown(), second);
}

TEST_F(PanelPopTest, ALeftAlignedMessageIsIndentedExceptBetweenTwoButtons) {
    const std::string left = "<p align=\"left\">a left text</p>";
    AlertButtonGroup one;
    one.ok = [] {};
    auto pop = open("T", left, one);
    // The indent is 8 on top of the usual 40. The test with ok and no holds the exception: the
    // same text between two buttons stays at 40.
    EXPECT_EQ(pop->messageRenderer()->x(), 40 + 8);
    game->mPopUpContentManager->close();
    pop = open("T", "<p align=\"center\">centred</p>", one);
    EXPECT_EQ(pop->messageRenderer()->x(), 40);
}

TEST_F(PanelPopTest, AStageResizeCentresTheGrownDialogAgain) {
    AlertButtonGroup group;
    group.ok = [] {};
    auto pop = open("T", "m", group);
    resizeStage(960, 640);
    // The bounds are taken on the stage, so they include scale and pivot. On the new stage of 960
    // by 640 the middle must lie at (480, 320).
    const auto bounds = pop->getBounds(rec.stage.get());
    EXPECT_NEAR(bounds.x + bounds.width / 2, 480, 1);
    EXPECT_NEAR(bounds.y + bounds.height / 2, 320, 1);
    EXPECT_NEAR(pop->x() - pop->pivotX(), (960 - 600) / 2, 2);   // the frame, give or take its label's shadow
}

TEST_F(PanelPopTest, PopAlertReplacesTheShownDialogAndLeavesTheList) {
    auto tip = dialog();
    auto waiting = dialog();
    game->openPopUp(tip, true);
    game->openPopUp(waiting, true);
    GlobalFunction::popAlert("T", "replaced");
    // A failed cast would mean that the dialog on show is still the old one or of another kind.
    auto alert = std::dynamic_pointer_cast<PanelPop>(shown());
    ASSERT_TRUE(alert);
    EXPECT_EQ(tip->parent(), nullptr);
    // popAlert takes the place of the shown dialog without moving the list on. If it closed the
    // old one in the usual way, the waiting dialog would have come up and the list would be empty.
    ASSERT_EQ(game->mlist.size(), 1u);
    EXPECT_EQ(game->mlist[0].first, waiting);
}

}  // namespace
