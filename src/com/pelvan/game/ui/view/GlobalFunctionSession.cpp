// The return to the login screen and the push-channel switch of GlobalFunction.
//
// quitGame resets the login and the values screens hand over through GlobalData, ends the battle
// and the tutorial and runs the registered logout resets (LogoutResets) at once; the rebuild of
// the login stage follows 100 ms later on the host's clock. The player record, the configuration
// and the device store stay: the next login replaces the record.
#include <memory>
#include <string>

#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/panel/PanelSocialMainAvatar.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// The pending rebuild; a second quit before it runs replaces it, so the login stage is built once.
std::unique_ptr<platform::utils::Timer>& rebuildTimer() {
    static std::unique_ptr<platform::utils::Timer> timer;
    return timer;
}

void rebuildLoginStage() {
    // The timer is done: forget it (a listener may destroy its timer).
    rebuildTimer().reset();
    GameHooks& hooks = GameHooks::get();
    if (hooks.closePopAll) hooks.closePopAll();
    else GameHooks::logEmpty("closePopAll");
    if (hooks.initUILayout) hooks.initUILayout();
    else GameHooks::logEmpty("initUILayout");
    GlobalFunction::setGameSoundInit(true);
}

void resetHandOverValues() {
    GlobalData::s_tempTeamID = 0;
    GlobalData::s_tempTeam = Value::null();
    GlobalData::s_tempTeamSelect = Value::null();
    GlobalData::s_tempTeamSelectLS = 0;
    GlobalData::s_tempUserLS = 0;
    GlobalData::s_tempTeamSelect_member = Value::null();
    GlobalData::s_tempPVE_battleID.clear();
    GlobalData::s_tempPVE_combatID.clear();
    GlobalData::s_tempPVE_type.clear();
    GlobalData::s_tempPVE_battleID_normal.clear();
    GlobalData::s_tempPVE_battleID_hard.clear();
    GlobalData::s_tempPVE_battleID_ACTIVITIES.clear();
    GlobalData::s_tempPVE_battleID_isFirstWin = false;
    GlobalData::s_tempPVE_battleStyle.clear();
    GlobalData::s_tempPVE_drag.clear();
    GlobalData::s_tempSocial_friend = Value::null();
    GlobalData::s_tempSell = Value::newArray();
    GlobalData::s_tempSellItem = Value::newObject();
    GlobalData::s_tempAvatarBetterArr = Value::newArray();
    GlobalData::s_tempAvatarBetterItem = Value::newObject();
    GlobalData::s_tempFoodForBook = Value::newArray();
    GlobalData::s_tempObjectFoodForBook = Value::newObject();
    GlobalData::s_tempAvatarBetter = Value::null();
    GlobalData::s_tempBetterElements = Value::newObject();
    GlobalData::s_tempAvatarStarUp = Value::null();
    GlobalData::s_tempAvatarLock = Value::newObject();
    GlobalData::s_tempLockItem = Value::null();
    GlobalData::s_tempItemTeamEmbattle = Value::null();
    GlobalData::s_tempFriend = Value::null();
    GlobalData::s_tempFriendRequest = Value::null();
    GlobalData::s_tempOnline = Value::null();
    GlobalData::s_tempHelpAvatar = Value::null();
    GlobalData::s_typeCasinoResult = Value("");
    GlobalData::s_traceRollInfoB = true;
    GlobalData::s_isGameEndAward = false;
    GlobalData::s_searchTypeFun = Value::null();
    GlobalData::s_gameEndAwardObj = Value::null();
    GlobalData::s_panelCasinoClipB = Value(false);
    GlobalData::s_shopAppleGetList = Value(false);
    GlobalData::s_reLoginGame = true;   // the next login stage is a re-login
    GlobalData::s_tempPVE_type_id = 0;
    GlobalData::s_tempEquipFunId = 0;
    GlobalData::s_tempEquipIndex = 0;
    GlobalData::s_tempEquipChangeIndex = 0;
    GlobalData::s_tempEquipCurrSelected.clear();

    ui::panel::PanelSocialMainAvatar::s_tabBarSelectedIndex = 0;
    GlobalData::s_setPVE();
    GlobalData::s_PVPupClip = false;
    GlobalData::s_tempMazeSelect = Value::null();
    GlobalData::s_pvp_rival = Value::null();
    GlobalData::s_shopType = 0;
    GlobalData::s_vipGiftData = Value::null();
    GlobalData::s_shopInByMain = false;
    GlobalData::s_gambleReportStr.clear();
    GlobalData::s_gambleReportTimer = 0;

    GlobalData::s_tempPVP_Elite_fans_tab_id = 0;
    GlobalData::s_tempPVP_Elite_award_tab_id = 0;
    GlobalData::s_tempExtremeBetTeam = Value::newArray();
    GlobalData::s_tempExtremeBetTeamDate = Value::newObject();
    GlobalData::s_tempExtremeBetUser = Value::newArray();
    GlobalData::s_tempIsApplyorChangeTeam = false;
    GlobalData::s_tempExtreme32Users = Value::newArray();
    GlobalData::s_exploration_select_avatar = Value::null();
    GlobalData::s_exploration_team_avatar = Value::null();
    GlobalData::backFromExploration = false;
    GlobalData::s_fragment_data = Value::null();
    GlobalData::s_panelSortArr.clear();
}

}  // namespace

void GlobalFunction::quitGame() {
    using com::pelvan::net::SendAndSelect;
    SendAndSelect::s_uid = "";
    // The old login's requests go with it: a reply that still arrives matches no pending request
    // and is dropped, instead of writing the old player's results into the next player's record.
    SendAndSelect::reSetServiceData();
    resetHandOverValues();

    auto& timer = rebuildTimer();
    timer = std::make_unique<platform::utils::Timer>(100, 1);
    timer->addEventListener(platform::utils::Timer::TIMER_COMPLETE, rebuildLoginStage);
    timer->start();

    if (module::map::GameMap::currentMap) module::map::GameMap::currentMap->clear(true);
    GameHooks& hooks = GameHooks::get();
    if (hooks.skipGuide) hooks.skipGuide(true);
    else GameHooks::logEmpty("skipGuide");
    LogoutResets::runAll();
}

void GlobalFunction::resetSessionForTests() {
    rebuildTimer().reset();
}

}  // namespace com::pelvan::game::global
