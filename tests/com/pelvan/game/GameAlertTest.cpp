// The root screen without a dialog hook or busy indicator: its connection-error and retry dialogs
// are the common alert through the queue (one button that runs the action, then the next dialog
// follows), and a translucent veil takes the touches while a request is busy.

#include "com/pelvan/game/GameFixture.h"

#include <optional>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using platform::Value;
using testing_game::GameTest;

// One alert as the factory was asked for it, together with the object returned for it. That object
// is what later ties the record to the dialog on screen.
struct Alert {
    std::string title;
    std::string info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
    std::shared_ptr<engine::display::DisplayObject> dialog;
};

// Lets the game show its own dialogs and veil, and records each alert instead of drawing it. A
// test finds the visible one with shown() and works its button with press().
class GameAlertTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameHooks& h = GameHooks::get();
        // Cleared after the base set-up, so that none of its hooks remain and the game falls back
        // on its own alert and veil.
        h.popAlert = nullptr;
        h.setLoading = nullptr;
        h.delLoading = nullptr;
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        // The factory is static and points into this fixture, so the tear-down clears it before
        // the fixture goes.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            auto dialog = std::make_shared<engine::display::Sprite>();
            alerts.push_back({title, info, std::move(group), dialog});
            return dialog;
        };
        game = std::make_shared<Game>();
        game->initFirstData();
        game->start();
        // The global holds a reference of its own to the game, so the tear-down resets it;
        // otherwise the game would outlive the test.
        GlobalData::s_mGameClassObject = game;
    }
    void TearDown() override {
        GlobalData::s_mGameClassObject.reset();
        GlobalFunction::s_alertFactory = nullptr;
        GameTest::TearDown();
    }
    // Matches by identity: the visible alert is the one whose object is the pop-up manager's
    // content. The pointer leads into a vector that grows with new alerts, so it has to be fetched
    // again after each press.
    const Alert* shown() const {
        for (const Alert& a : alerts) {
            if (a.dialog == manager->content) return &a;
        }
        return nullptr;
    }
    // What the alert's button does: its callback, then the root closes it.
    void press(const Alert& alert) {
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(alert.group && alert.group->ok);
        // The action runs while its dialog is still open. Closing comes second and lets the next
        // dialog in the queue appear.
        alert.group->ok();
        game->closePopUp();
    }
    std::vector<Alert> alerts;
};

TEST_F(GameAlertTest, RetryDialogSendsAgainAndTheNextDialogFollows) {
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    SendServiceRPCFun::send_user_get_msg(nullptr, Value::newObject());
    // Answers the second request, index 1, with code 5. The first one is left open so that it can
    // time out.
    answer(1, 5);   // an error dialog first
    tick(16);       // then the time-out's retry dialog waits behind it
    const Alert* first = shown();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->info.find("code 5"), std::string::npos) << first->info;
    EXPECT_EQ(first->group->okUI, "OK");
    // The retry dialog is in the queue, not on screen: one dialog is shown at a time.
    ASSERT_EQ(game->mlist.size(), 1u);

    press(*first);
    const Alert* retry = shown();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->group->okUI, "Retry");
    EXPECT_TRUE(game->mlist.empty());
    // Counted just before the press, so that exactly one new call can be put down to the retry.
    const std::size_t sent = transport->calls.size();
    press(*retry);
    EXPECT_EQ(shown(), nullptr);
    ASSERT_EQ(transport->calls.size(), sent + 1);
    // The call sent again is the one that timed out, not user.get_msg, which had its answer.
    EXPECT_EQ(transport->calls.back().envelope["method"].asString(), "user.get");
}

TEST_F(GameAlertTest, TheServersMessageIsEscapedForTheAlert) {
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    answer(0, 7, Value::newObject({{"msg", "<b>a & b</b>"}}));
    ASSERT_EQ(alerts.size(), 1u);
    // The message must not act as markup in the alert. "<b>" becomes "&lt;b&gt;" and the lone "&"
    // becomes "&amp;", so the player reads the text as the server sent it.
    EXPECT_EQ(alerts[0].info.find("<b>"), std::string::npos) << alerts[0].info;
    EXPECT_NE(alerts[0].info.find("&lt;b&gt;a &amp; b&lt;/b&gt;"), std::string::npos) << alerts[0].info;
}

TEST_F(GameAlertTest, BusyVeilCoversTheStageUntilTheReply) {
    // The request's own "nowLoading" value asks for the veil. It is as large as the stage set in
    // SetUp, 640 by 960, and the reply removes it from the game again.
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject({{"nowLoading", true}}));
    ASSERT_TRUE(game->mLayoutLoading);
    EXPECT_EQ(game->mLayoutLoading->parent(), game.get());
    EXPECT_DOUBLE_EQ(game->mLayoutLoading->width(), 640);
    EXPECT_DOUBLE_EQ(game->mLayoutLoading->height(), 960);
    answer(0);
    EXPECT_FALSE(game->mLayoutLoading);
    EXPECT_EQ(game->numChildren(), 0);
}

TEST_F(GameAlertTest, ARefusedServerAddressIsToldInTheErrorDialogAndALostConnectionAsSuch) {
    GlobalLanguageStr::setText("90010", "Notice");
    GlobalLanguageStr::setText("20021", "OK");
    GlobalLanguageStr::setText("90011", "Please enter a name.");  // the empty-name error, never a button
    GlobalLanguageStr::setText("99001", "The connection to the server was lost.");
    GlobalLanguageStr::setText("99006", "No usable server address. Set ZAV_SERVER_ADDRESS and start again.");
    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    // Both faults in this test have the same code. Only the description differs, so that is what
    // picks the message.
    transport->calls.at(0).onFault(Value::newObject(
        {{"code", "NetConnection.Call.Failed"}, {"description", "Refused gateway address: it is not a valid URL."}}));
    tick(1);
    const Alert* refused = shown();
    ASSERT_NE(refused, nullptr);
    // The common error dialog: no title of its own, the message wrapped in lines.
    EXPECT_EQ(refused->title, "");
    std::string words;
    // Strips tags and line breaks, as the wrapping may put them anywhere between words.
    // "<p>No</p>" and "<p>usable</p>" would join to "Nousable", which is why the check looks for a
    // single word.
    for (bool inTag = false; char c : refused->info) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag && c != '\n') words += c;
    }
    EXPECT_NE(words.find("ZAV_SERVER_ADDRESS"), std::string::npos) << refused->info;
    // Closed first, or the second fault's dialog would wait in the queue and shown() would still
    // find this one.
    game->closePopUp();

    SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
    transport->calls.back().onFault(
        Value::newObject({{"code", "NetConnection.Call.Failed"}, {"description", "connection reset"}}));
    tick(1);
    const Alert* lost = shown();
    ASSERT_NE(lost, nullptr);
    // The brackets on both sides mean the message stands whole between two tags, not wrapped like
    // the one before.
    EXPECT_NE(lost->info.find(">The connection to the server was lost.<"), std::string::npos) << lost->info;
    EXPECT_EQ(lost->title, "Notice");
    ASSERT_TRUE(lost->group);
    EXPECT_EQ(lost->group->okUI, "OK");
}

}  // namespace
