// The root screen's own stand-ins, used while no dialog class, pop-up manager or busy indicator
// fills its hook: a plain dialog through the queue and a translucent veil that takes the touches.

#include "com/pelvan/game/GameFixture.h"

#include "com/pelvan/game/StandInDialog.h"
#include "com/pelvan/game/global/GlobalData.h"

namespace {

using com::pelvan::game::StandInDialog;
using platform::Value;
using testing_game::GameTest;

// The four hooks are emptied after the base set-up and before Game is made, so nothing the base
// put there can stand in front of the root screen's own dialog and veil.
class GameStandInTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameHooks& h = GameHooks::get();
        h.popAlert = nullptr;
        h.makePopUpContentManager = nullptr;
        h.setLoading = nullptr;
        h.delLoading = nullptr;
        // The stage size is fixed here because the tests compute from it: the dialog is centred in
        // 640 and the veil must measure 640 by 960.
        com::pelvan::game::global::GlobalData::s_mStageWidth = 640;
        com::pelvan::game::global::GlobalData::s_mStageHeight = 960;
        game = std::make_shared<Game>();
        game->initFirstData();
        game->start();
    }
    // Gives null both when no dialog is up and when the content is of another class, so callers
    // assert it before use.
    StandInDialog* shownDialog() const {
        return dynamic_cast<StandInDialog*>(game->mPopUpContentManager->getContent().get());
    }
};

TEST_F(GameStandInTest, RetryDialogClosesThenSendsAgainAndTheNextDialogFollows) {
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    SendServiceRPCFun::send_user_get_msg(nullptr, Value::newObject());
    answer(1, 5);   // an error dialog first
    tick(16);       // then the time-out's retry dialog waits behind it
    StandInDialog* first = shownDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "Something went wrong (code 5).");
    EXPECT_EQ(first->parent(), game.get());
    EXPECT_EQ(first->x(), (640 - StandInDialog::kWidth) / 2);
    // The list holds only the dialogs still waiting; the one on show is not counted.
    ASSERT_EQ(game->mlist.size(), 1u);

    first->pressButton();
    StandInDialog* retry = shownDialog();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->buttonCaption(), "Retry");
    EXPECT_TRUE(game->mlist.empty());
    // Counted after the first dialog has closed, so the one extra call below can only come from
    // the Retry button.
    const std::size_t sent = transport->calls.size();
    retry->pressButton();
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(game->numChildren(), 0);
    ASSERT_EQ(transport->calls.size(), sent + 1);
    EXPECT_EQ(transport->calls.back().envelope["method"].asString(), "user.get");
}

TEST_F(GameStandInTest, BusyVeilCoversTheStageUntilTheReply) {
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject({{"nowLoading", true}}));
    ASSERT_TRUE(game->mLayoutLoading);
    EXPECT_EQ(game->mLayoutLoading->parent(), game.get());
    EXPECT_DOUBLE_EQ(game->mLayoutLoading->width(), 640);
    EXPECT_DOUBLE_EQ(game->mLayoutLoading->height(), 960);
    answer(0);
    // Both the pointer and the child count are checked, since a veil that was only forgotten would
    // still cover the stage.
    EXPECT_FALSE(game->mLayoutLoading);
    EXPECT_EQ(game->numChildren(), 0);
}

}  // namespace
