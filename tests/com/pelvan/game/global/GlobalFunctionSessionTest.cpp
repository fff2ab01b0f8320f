// The return to login: what quitGame resets at once (the login, the pending requests, the
// hand-over values, the tutorial and the registered logout resets) and the rebuild of the login
// stage 100 ms later on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/InstalledScreens.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/MainQZAV.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/net/RequestLane.h"
#include "com/pelvan/game/ui/panel/PanelSocialMainAvatar.h"
#include "com/pelvan/sound/SoundManager.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::global::LogoutResets;
using com::pelvan::game::ui::panel::PanelSocialMainAvatar;
using platform::Value;

// Drives quitGame from a game in progress and records what it triggers as text lines in one
// ordered list, calls. The fixture adds two named logout resets that write to the same list, so a
// comparison of calls checks both what ran and in what order. playSomeGame first moves the globals
// away from their reset values, because a check on an untouched global would pass without any
// reset. Time moves only through advanceMs, so the 100 ms before the login stage is rebuilt can be
// tested to the millisecond. The last tests cover the reset registry by itself and the resets that
// the installed subsystems bring.
class QuitGameTest : public testing_game::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Cleared after the base SetUp, so the list starts empty whatever the base set-up may have
        // recorded.
        calls.clear();
        LogoutResets::register_("first", [this] { calls.push_back("reset first"); });
        LogoutResets::register_("second", [this] { calls.push_back("reset second"); });
    }
    void TearDown() override {
        GlobalFunction::resetForTests();
        // The registered lambdas capture this fixture, so they have to leave the static registry
        // before the object is destroyed; a later logout would otherwise call into a dead test.
        LogoutResets::resetForTests();
        PanelSocialMainAvatar::resetForTests();
        GameTest::TearDown();
    }

    // A game in progress: a login, a request in flight and hand-over values left by screens.
    void playSomeGame() {
        SendAndSelect::s_uid = "10001";
        SendServiceRPCFun::send_user_full_energy([this](const Value&) { calls.push_back("energy reply"); },
                                                 Value::null());
        // Proves that a request really is pending; without it the later check for an empty list
        // would show nothing.
        ASSERT_EQ(SendAndSelect::s_serviceData.size(), 1u);
        GlobalData::s_mUserData = Value::newObject({{"coin", 500}});
        GlobalData::s_tempTeamID = 2;
        GlobalData::s_tempTeam = Value::newArray({"A_1001_3|1"});
        GlobalData::s_tempTeamSelectLS = 12;
        GlobalData::s_tempPVE_battleID = "M_3";
        GlobalData::s_tempPVE_type = "status_pve_hard";
        GlobalData::s_tempPVE_battleID_isFirstWin = true;
        GlobalData::s_tempSell = Value::newArray({"A_1001_3|1"});
        GlobalData::s_tempAvatarLock = Value::newObject({{"1", true}});
        // Two flags reset to true, not false, so they start as false here: this one and
        // s_reLoginGame.
        GlobalData::s_traceRollInfoB = false;
        GlobalData::s_reLoginGame = false;
        GlobalData::s_tempEquipFunId = 4;
        GlobalData::s_tempEquipCurrSelected = "E_3001_4|9";
        GlobalData::s_combatType = 3;
        GlobalData::s_shopType = 2;
        GlobalData::s_gambleReportStr = "won 5";
        // Null on purpose: the reset must put an array here, while s_tempTeam goes the other way,
        // from an array to null.
        GlobalData::s_tempExtremeBetTeam = Value::null();
        GlobalData::s_tempPVP_Elite_fans_tab_id = 2;
        GlobalData::backFromExploration = true;
        GlobalData::s_panelSortArr = {"center_pve", "center_main"};
        PanelSocialMainAvatar::s_tabBarSelectedIndex = 4;
    }
};

TEST_F(QuitGameTest, ResetsTheLoginRequestsAndHandOverValuesAtOnce) {
    playSomeGame();
    GlobalFunction::quitGame();

    EXPECT_EQ(SendAndSelect::s_uid, "");
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty()) << "the old login's requests are dropped";
    // With its request dropped, the time-out must stop too, or the player could get a time-out for
    // a login that has ended.
    EXPECT_FALSE(timeOutRunning());
    EXPECT_EQ(GlobalData::s_tempTeamID, 0);
    EXPECT_TRUE(GlobalData::s_tempTeam.isNull());
    EXPECT_EQ(GlobalData::s_tempTeamSelectLS, 0);
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, "");
    EXPECT_EQ(GlobalData::s_tempPVE_type, "");
    EXPECT_FALSE(GlobalData::s_tempPVE_battleID_isFirstWin);
    EXPECT_EQ(GlobalData::s_tempSell.length(), 0u);
    // The type is checked beside the length because the reset value is an empty array, not null;
    // s_tempAvatarLock likewise has to be an empty object.
    EXPECT_TRUE(GlobalData::s_tempSell.isArray());
    EXPECT_TRUE(GlobalData::s_tempAvatarLock.isObject());
    EXPECT_EQ(GlobalData::s_tempAvatarLock.length(), 0u);
    EXPECT_TRUE(GlobalData::s_traceRollInfoB);
    EXPECT_TRUE(GlobalData::s_reLoginGame) << "the next login stage is a re-login";
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 0);
    EXPECT_EQ(GlobalData::s_tempEquipCurrSelected, "");
    EXPECT_EQ(GlobalData::s_combatType, 0);
    EXPECT_EQ(GlobalData::s_shopType, 0);
    EXPECT_EQ(GlobalData::s_gambleReportStr, "");
    EXPECT_TRUE(GlobalData::s_tempExtremeBetTeam.isArray());
    EXPECT_EQ(GlobalData::s_tempPVP_Elite_fans_tab_id, 0);
    EXPECT_FALSE(GlobalData::backFromExploration);
    EXPECT_TRUE(GlobalData::s_panelSortArr.empty());
    EXPECT_EQ(PanelSocialMainAvatar::s_tabBarSelectedIndex, 0);
    EXPECT_EQ(GlobalData::s_mUserData["coin"].toInt32(), 500) << "the record stays until the next login";
    // The tutorial ends as a quit, then the other subsystems' resets run once each, in order.
    EXPECT_EQ(calls, (std::vector<std::string>{"skipGuide(true)", "reset first", "reset second"}));

    // The old request's reply, should it still come, finds nothing to answer.
    answer(0, 0, Value::newObject({{"coin", 1}}));
    EXPECT_EQ(countEvents("event_re"), 0);
    EXPECT_EQ(calls.back(), "reset second");
}

TEST_F(QuitGameTest, RebuildsTheLoginStageOnce100msLater) {
    GlobalLocalStore::setCurrMusic(Value::newObject({{"music", 0}, {"sound", 1}}));
    // Set against the stored music value 0, so the flag can turn false only if the rebuild reads
    // the stored switches again.
    com::pelvan::sound::SoundManager::isMusicPlay = true;
    GlobalFunction::quitGame();
    // Drops the entries that quitGame wrote at once; what follows in the list comes from the
    // delayed rebuild.
    calls.clear();
    advanceMs(99);
    EXPECT_TRUE(calls.empty()) << "the game interface stays for 100 ms";
    advanceMs(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"closePopAll", "initUILayout"}));
    EXPECT_FALSE(com::pelvan::sound::SoundManager::isMusicPlay) << "the stored switches apply again";
    advanceMs(1000);
    EXPECT_EQ(calls.size(), 2u) << "one rebuild only";
}

TEST_F(QuitGameTest, ASecondQuitBeforeTheRebuildBuildsTheStageOnce) {
    GlobalFunction::quitGame();
    advanceMs(60);
    GlobalFunction::quitGame();
    calls.clear();
    // Now 120 ms after the first quit and 60 ms after the second. An empty list shows that the
    // second quit replaced the first timer instead of adding one.
    advanceMs(60);
    EXPECT_TRUE(calls.empty());
    // Reaches 160 ms, which is 100 ms after the second quit, so the rebuild falls due here. The
    // further 500 ms would expose a second one.
    advanceMs(40);
    advanceMs(500);
    EXPECT_EQ(calls, (std::vector<std::string>{"closePopAll", "initUILayout"}));
}

// Runs without the fixture and expects exactly two names, so it relies on earlier tests having
// emptied the registry. "tabs" keeps its first place although its function is replaced last.
TEST(LogoutResetsTest, ANameRegisteredAgainReplacesItsResetInPlace) {
    std::vector<std::string> ran;
    LogoutResets::register_("tabs", [&] { ran.push_back("tabs v1"); });
    LogoutResets::register_("tables", [&] { ran.push_back("tables"); });
    LogoutResets::register_("tabs", [&] { ran.push_back("tabs v2"); });
    EXPECT_EQ(LogoutResets::names(), (std::vector<std::string>{"tabs", "tables"}));
    LogoutResets::runAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"tabs v2", "tables"}));
    // The lambdas hold references to the local ran, so they must be removed before this function
    // returns.
    LogoutResets::resetForTests();
    EXPECT_TRUE(LogoutResets::names().empty());
}

TEST_F(QuitGameTest, TheArenaTabAndWaitingTeamChangesDoNotOutliveTheLogin) {
    using com::pelvan::game::ui::screen::PanelCenterPVP;
    // Takes out the fixture's two recording resets, leaving the registry to what installSubsystems
    // puts there.
    LogoutResets::resetForTests();
    com::pelvan::game::MainQZAV::installSubsystems();
    PanelCenterPVP::s_tabBarSelectedIndex = 1;   // what a task claim leaves
    com::pelvan::net::RequestLane lane("user.fix_team", com::pelvan::net::RequestLane::Mode::Queue);
    // Occupies user.fix_team first, so that the lane, in Queue mode, holds the next send back
    // instead of passing it on. That gives the one waiting entry asserted below.
    SendServiceRPCFun::send_user_fix_team(nullptr, Value::newObject());
    lane.send([](com::pelvan::net::RequestLane::Settled) { ADD_FAILURE() << "sent after the logout"; });
    ASSERT_EQ(lane.waiting(), 1u);
    GlobalFunction::quitGame();
    EXPECT_EQ(PanelCenterPVP::s_tabBarSelectedIndex, 0);
    EXPECT_EQ(lane.waiting(), 0u);
    // The fixture's own TearDown touches neither this panel nor the installed screens, so the test
    // restores both itself.
    PanelCenterPVP::resetForTests();
    zavtest::resetInstalledScreens();
}

}  // namespace
