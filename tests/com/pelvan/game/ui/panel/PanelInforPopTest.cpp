// The information dialog: its frame, text box, title, ornaments and close button as the dialog
// operation opens it and with the constructor's defaults, the zone-boss picture, closing through
// the root's queue, and the teardown when it leaves the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelInforPop.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "lattice/display/Scale9Image.h"

namespace {

using namespace paneltest;
using com::pelvan::game::Game;
using com::pelvan::game::GameHooks;
using com::pelvan::game::ui::panel::PanelInforPop;

// Runs the dialog through a real Game and its queue, with a fake pop-up manager that records what
// is opened and how often something is closed.
struct PanelInforPopTest : PanelFixture {
    std::shared_ptr<testing_game::FakePopUpManager> manager = std::make_shared<testing_game::FakePopUpManager>();
    std::shared_ptr<Game> game;

    PanelInforPopTest() {
        // The pictures get fixed sizes and are registered before a dialog is built, since parts of
        // the layout are worked out from widths such as the close button's.
        addPicture(GlobalFunction::TEXTURE_DEFAULT, 10, 10);
        addPicture("UI_bg_9slice_0_0000", 300, 130);
        addPicture("UI_help_style_1_0000", 40, 20);
        addPicture("UI_regist_btn_3_0000", 50, 44);
        addPicture("UI_sale_bg_2_0001", 200, 40);
        // Set before the game is made, so that the game gets the fake manager. Every call returns
        // the same object, the one the tests look at.
        GameHooks::get().makePopUpContentManager = [this] { return manager; };
        GameHooks::get().setAuto = [](bool) {};
        game = std::make_shared<Game>();
        game->initFirstData();
        // GlobalFunction's dialog operations find the queue through this global, so it has to be
        // set before the first one is called.
        GlobalData::s_mGameClassObject = game;
    }
    // The global holds a reference of its own to the game and the hooks capture this fixture; both
    // have to go before the next test.
    ~PanelInforPopTest() override {
        GlobalData::s_mGameClassObject.reset();
        GameHooks::resetForTests();
    }
    // The dialog the root's queue shows, put on the stage.
    std::shared_ptr<PanelInforPop> shown() {
        // Gives null when the manager shows nothing or a dialog of another kind, so the callers
        // check the result first. The fake only keeps the content; putting it on the stage here is
        // what makes the dialog build its parts.
        auto dialog = std::dynamic_pointer_cast<PanelInforPop>(manager->content);
        if (dialog) show(dialog);
        return dialog;
    }
};

TEST_F(PanelInforPopTest, TheDialogOperationOpensA600By630FrameWithItsBoxAt70And60) {
    GlobalFunction::popInforAlert("Rules", "<p>Play fair.</p>");
    auto dialog = shown();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(manager->opened.back().second) << "modal";
    ASSERT_TRUE(dialog->mImg9_baseBg && dialog->mInfo && dialog->mTxt_titile && dialog->mBtn_close);
    EXPECT_EQ(dialog->mImg9_baseBg->width(), 600);
    EXPECT_EQ(dialog->mImg9_baseBg->height(), 630);
    // On a 640-wide stage the frame stands at x 20, the box keeps its place of the build.
    EXPECT_EQ(dialog->mImg9_baseBg->x(), 20);
    EXPECT_EQ(dialog->mImg9_baseBg->y(), 0);
    EXPECT_EQ(dialog->mInfo->x(), 70);
    EXPECT_EQ(dialog->mInfo->y(), 60);
    // The box is 100 narrower and 40 lower than the frame: 600 - 100 = 500 and 630 - 40 = 590.
    EXPECT_EQ(dialog->mInfo->textWidth(), 500);
    EXPECT_EQ(dialog->mInfo->textHeight(), 590);
    EXPECT_EQ(dialog->mInfo->text(), "<p>Play fair.</p>");
    EXPECT_EQ(dialog->mTxt_titile->y(), 20);
    // The title field is 240 wide and centred on the frame, not on the stage: 20 + 180 = 200.
    EXPECT_EQ(dialog->mTxt_titile->x(), 20 + (600 - 240) / 2);
    // The button's right edge is at 600, which is 20 inside the frame's right edge at 620.
    EXPECT_EQ(dialog->mBtn_close->x(), 20 + 600 - dialog->mBtn_close->width() - 20);
    EXPECT_EQ(dialog->mBtn_close->y(), 20);
    EXPECT_EQ(dialog->mImg_titleGrainL->x(), 80);
    // Both ornaments stand 60 inside the frame's edges, at 20 + 60 and 620 - 60. The right one is
    // the same picture, mirrored by the negative scale.
    EXPECT_EQ(dialog->mImg_titleGrainR->x(), 560);
    EXPECT_EQ(dialog->mImg_titleGrainR->scaleX(), -1);
    EXPECT_EQ(dialog->mImg_titleGrainR->y(), 25);
    EXPECT_FALSE(dialog->mStatusBg) << "no zone-boss picture unless asked for";
}

TEST_F(PanelInforPopTest, CentringWrapsTheTextInOneCentredParagraph) {
    GlobalFunction::popInforAlert("Rules", "Play fair.", std::nullopt, true);
    auto dialog = shown();
    ASSERT_TRUE(dialog);
    // Only the text and the word "center" are looked for, so the exact markup of the paragraph may
    // change.
    EXPECT_NE(dialog->mStr_info.find("Play fair."), std::string::npos);
    EXPECT_NE(dialog->mStr_info.find("center"), std::string::npos);
}

TEST_F(PanelInforPopTest, TheConstructorsDefaultsGiveA600By490Frame) {
    // Made directly, without the operation and its queue, because the operation passes a height of
    // its own and the constructor's default would not be seen.
    auto dialog = std::make_shared<PanelInforPop>("Title", "text");
    show(dialog);
    EXPECT_EQ(dialog->mImg9_baseBg->width(), 600);
    EXPECT_EQ(dialog->mImg9_baseBg->height(), 490);
    // The same margins as with the operation's frame: 600 - 100 and 490 - 40.
    EXPECT_EQ(dialog->mInfo->textWidth(), 500);
    EXPECT_EQ(dialog->mInfo->textHeight(), 450);
}

TEST_F(PanelInforPopTest, TheZoneBossTypeShowsThePicture30UnitsAboveTheTop) {
    GlobalFunction::popInforAlert("Boss", "text", std::nullopt, false, "status_boss");
    auto dialog = shown();
    ASSERT_TRUE(dialog && dialog->mStatusBg);
    EXPECT_EQ(dialog->mStatusBg->x(), 0);
    EXPECT_EQ(dialog->mStatusBg->y(), -30);
    // The picture reaches over the frame's top edge, so it has to be the last child or the frame
    // would cover it.
    EXPECT_EQ(dialog->getChildIndex(dialog->mStatusBg.get()), dialog->numChildren() - 1) << "topmost";

    auto late = std::make_shared<PanelInforPop>("Late", "text");
    show(late);
    late->set_Status(true);   // read only while the dialog is built
    EXPECT_FALSE(late->mStatusBg);
}

TEST_F(PanelInforPopTest, ItReplacesTheShownDialogAndLeavesTheWaitingOnes) {
    GlobalFunction::popTips("a", "first");
    GlobalFunction::popTips("b", "waiting");
    GlobalFunction::popInforAlert("Rules", "text");
    EXPECT_TRUE(std::dynamic_pointer_cast<PanelInforPop>(manager->content));
    // "a" was the shown tip and is replaced, while "b" still waits: one entry is left in the
    // queue.
    EXPECT_EQ(game->mlist.size(), 1u);
}

TEST_F(PanelInforPopTest, TheCloseButtonClosesTheShownDialogAndRemovalReleasesTheFrame) {
    GlobalFunction::popInforAlert("Rules", "text");
    auto dialog = shown();
    ASSERT_TRUE(dialog);
    // Held here so that the frame can still be asked for its parent after the dialog has let go of
    // it.
    auto frame = dialog->mImg9_baseBg;
    // The closes are compared with the number before the press, so any made while opening do not
    // matter.
    const int closes = manager->closes;
    dialog->mBtn_close->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(manager->closes, closes + 1);
    EXPECT_FALSE(manager->content);

    // The fake manager only forgets its content, so the test takes the dialog off the stage
    // itself. That removal, and not the button, releases the parts.
    dialog->removeFromParent();
    EXPECT_FALSE(dialog->mImg9_baseBg);
    EXPECT_FALSE(dialog->mTxt_titile);
    EXPECT_FALSE(dialog->mBtn_close);
    EXPECT_FALSE(dialog->mImg_titleGrainL);
    EXPECT_FALSE(dialog->mImg_titleGrainR);
    EXPECT_FALSE(frame->parent());
}

}  // namespace
