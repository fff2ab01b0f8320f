/*
 * Keeps the session's shared state in statics and gives access to the parts that need a rule. The
 * player record, its hero count and two battle tables exist twice, and s_currentGuide picks the
 * pair member on each access: "A" takes the s_g set, anything else the s_m set. Setting the record
 * also recounts its heroes, so record and count stay on the same side. The rest covers the combat
 * type, scaling to the stage height, loading the battle tables and a reset between tests.
 */
#include "com/pelvan/game/global/GlobalData.h"

#include "engine/events/EventDispatcher.h"
#include "engine/assets/AssetManager.h"
#include "platform/ValueGraph.h"

namespace com::pelvan::game::global {

// The reference belongs to the record chosen at the time of the call. Code that keeps it across a
// change of s_currentGuide goes on reading the earlier record, so ask again after a change.
const platform::Value& GlobalData::s_userData() { return s_currentGuide == "A" ? s_gUserData : s_mUserData; }

// Replaces only the record of the current guide, so s_currentGuide has to be set before the call;
// the other record and its count are left alone.
void GlobalData::s_userData(platform::Value value) {
    // A record taken from a reply becomes a copy of its own: the record is patched from later
    // replies for the whole session, and a reply's graph in it would be held by what it is given.
    value = platform::ValueGraph::copyOut(value);
    (s_currentGuide == "A" ? s_gUserData : s_mUserData) = std::move(value);
    // Must follow the assignment, as the recount reads the record back through the getter.
    s_recountAvatars();
}

int GlobalData::s_userData_avatarNum() {
    return s_currentGuide == "A" ? s_gUserData_avatarNum : s_mUserData_avatarNum;
}

// A number set here lasts until the next s_recountAvatars, which works it out again from the
// record.
void GlobalData::s_userData_avatarNum(int value) {
    (s_currentGuide == "A" ? s_gUserData_avatarNum : s_mUserData_avatarNum) = value;
}

// Needed when "avatars" changes inside a record without the setter above being called, as
// codeAward does after its patch.
void GlobalData::s_recountAvatars() {
    const platform::Value& avatars = s_userData()["avatars"];
    // Counts the keys of the object, one a hero. Null, a missing entry or a list counts as 0.
    s_userData_avatarNum(avatars.isObject() ? static_cast<int>(avatars.length()) : 0);
}

// Follows the guide like the record does, so a guided battle and the guided player's record are
// read from the same side.
const platform::Value& GlobalData::s_config_battle_main() {
    return s_currentGuide == "A" ? s_gConfig_battle_main : s_mConfig_battle_main;
}

const platform::Value& GlobalData::s_config_combat_main() {
    return s_currentGuide == "A" ? s_gConfig_combat_main : s_mConfig_combat_main;
}

// Not split by guide: both guide states share this one value.
const platform::Value& GlobalData::s_useExtreme() { return s_mUserExtremeData; }

void GlobalData::s_useExtreme(platform::Value value) { s_mUserExtremeData = std::move(value); }

// Wider than the test in the accessors above: "B" counts as a forced guide too, yet still reads
// the s_m record and tables.
bool GlobalData::s_isForceGuide() { return s_currentGuide == "A" || s_currentGuide == "B"; }

// The five setters write one number, 0 to 4, so choosing a type drops the one before and at most
// one of the tests below is true. A new type needs a number of its own and a matching test.
void GlobalData::s_setPVE() { s_combatType = 0; }
void GlobalData::s_setPVP() { s_combatType = 1; }
void GlobalData::s_setFragment() { s_combatType = 2; }
void GlobalData::s_setExtreme() { s_combatType = 3; }
void GlobalData::s_setExploration() { s_combatType = 4; }
bool GlobalData::s_isPVE() { return s_combatType == 0; }
bool GlobalData::s_isPVP() { return s_combatType == 1; }
bool GlobalData::s_isFragment() { return s_combatType == 2; }
bool GlobalData::s_isExtreme() { return s_combatType == 3; }
bool GlobalData::s_isExploration() { return s_combatType == 4; }

// Any type other than "status_pve_hard", the empty one after a reset included, gives 0.
int GlobalData::s_diff() { return s_tempPVE_type == "status_pve_hard" ? 1 : 0; }

// Scales a length designed for a centre area 850 high to its current height: 100 stays 100 at 850
// and becomes 120 at 1020.
int GlobalData::formatVScaleY_center(double _source) {
    return platform::ToInt32(static_cast<double>(s_center_height_curr) * _source / 850);
}

// The same idea for the whole stage, designed 960 high: 480 on a stage 1136 high gives 568.
int GlobalData::formatVScaleY(double length) { return platform::ToInt32(length / 960 * s_mStageHeight); }

// Takes a fixed 241 off the stage height, unscaled, so a stage of 960 leaves 719.
int GlobalData::centerRealHeight() { return platform::ToInt32(s_mStageHeight - 121 - 110 - 10); }

// An id of "3" gives "UI_icon_bottom_3_0000".
std::string GlobalData::getUI_ICON_BOTTOM_Name(const std::string& _id) { return "UI_icon_bottom_" + _id + "_0000"; }

// Spreads one configuration object over the s_m tables. The guide's own s_gConfig_battle_main and
// s_gConfig_combat_main are not touched, so under guide "A" the two accessors above do not show
// what is loaded here. s_mConfig itself is not set either.
void GlobalData::takeBattleTables(const platform::Value& cfg) {
    s_mConfig_simple = cfg["system_simple"];
    s_mConfig_skill = cfg["skill"];
    s_mConfig_book_skill = cfg["bookskill"];
    s_mConfig_avatar = cfg["avatar"];
    s_mConfig_equip = cfg["equip"];
    s_mConfig_effect = cfg["effect"];
    s_mConfig_battle_main = cfg["battle_main"];
    s_mConfig_combat_main = cfg["combat_main"];
    s_mConfig_destiny = cfg["destiny"];
}

// Statics outlive a single test, so a field missing from this list would carry its value into the
// next one. A new static should be added here with its starting value.
void GlobalData::resetForTests() {
    // With the engine gone, gameJuggler falls back to the current engine's juggler.
    s_mEngine.reset();
    s_assetManager.reset();
    s_mGameClassObject.reset();
    s_mEventDispatcher.reset();
    s_mStageWidth = 640;
    // Equal to the divisor in formatVScaleY, so whole lengths come out unscaled after a reset; the
    // 850 given to s_center_height_curr below does the same for formatVScaleY_center.
    s_mStageHeight = 960;
    s_mEngineStageWidth = 640;
    s_fullScreenWidth = 0;
    s_fullScreenHeight = 0;
    s_isNotFullScreenX = 0;
    s_mStage_Engine_w = 1;
    s_mStage_Engine_h = 1;
    s_center_height = 850;
    s_center_height_curr = 850;
    s_VIPWidth = platform::geom::Rectangle(0, 0, 626, 0);
    s_iconRec = platform::geom::Rectangle(0, 0, 88, 88);
    // 79.2 is nine tenths of the 88 used for s_iconRec.
    s_iconRec90 = platform::geom::Rectangle(0, 0, 79.2, 79.2);
    s_gameIsOut = false;
    s_gameGetTimer = 0;
    s_mConfig = platform::Value::null();
    s_mConfig_ploy_system_simple = platform::Value::null();
    s_mConfig_pvp_robot = platform::Value::null();
    s_mConfig_exchange = platform::Value::null();
    s_mConfig_destiny = platform::Value::null();
    s_mConfig_festival = platform::Value::null();
    s_mConfig_wager_festival = platform::Value::null();
    s_mConfig_ploy_cycle = platform::Value::null();
    s_mConfig_zones = platform::Value::null();
    s_mConfig_simple = platform::Value::null();
    s_mConfig_skill = platform::Value::null();
    s_mConfig_book_skill = platform::Value::null();
    s_mConfig_avatar = platform::Value::null();
    s_mConfig_equip = platform::Value::null();
    s_mConfig_effect = platform::Value::null();
    s_mConfig_vip = platform::Value::null();
    s_mConfig_pay = platform::Value::null();
    s_mConfig_client = platform::Value::null();
    s_mConfig_guide = platform::Value::null();
    s_mConfig_guide_new = platform::Value::null();
    s_mConfig_battle_main = platform::Value::null();
    s_mConfig_msg = platform::Value::null();
    s_mConfig_combat_main = platform::Value::null();
    s_mConfig_battle_ploy = platform::Value::null();
    s_mConfig_combat_ploy = platform::Value::null();
    s_config_pvp_robot = platform::Value::null();
    s_config_pvp_title = platform::Value::null();
    s_gConfig_battle_main = platform::Value::null();
    s_gConfig_combat_main = platform::Value::null();
    s_mConfigInitLoader = platform::Value::null();
    s_isService = false;
    s_last_login_zone = platform::Value::null();
    s_recommend_login_zone.clear();
    // Both records and both counts are cleared directly. The setter would reach only the side
    // s_currentGuide selects, and the guide is not cleared until further down.
    s_mUserData = platform::Value::null();
    s_gUserData = platform::Value::null();
    s_mUserData_avatarNum = 0;
    s_gUserData_avatarNum = 0;
    s_localUser = platform::Value::null();
    s_tempAvatarLock = platform::Value::null();
    // An object with both entries at 1 rather than null, so readers find the two keys at once.
    s_localMusic = platform::Value::newObject({{"music", 1}, {"sound", 1}});
    s_mServiceID.clear();
    s_mServiceID_obj = platform::Value::null();
    s_mUserExtremeData = platform::Value::null();
    s_mInitAvatarID = platform::Value::null();
    s_mUserName.clear();
    s_gameLanguage.clear();
    s_pfUserInfo = platform::Value::null();
    s_notificationsIOS_token = platform::Value::null();
    s_isGameing = false;
    s_pf_init = false;
    s_msg_new_num = 0;
    s_friendReques_new_num = 0;
    s_mSYS = platform::Value::null();
    // With no guide set, the accessors read the s_m side and s_isForceGuide is false.
    s_currentGuide.clear();
    s_traceRollInfoB = false;
    // 0 is the type s_isPVE tests for, so a fresh state counts as PVE.
    s_combatType = 0;
    s_gameEndAwardObj = platform::Value::null();
    s_isGameEndAward = false;
    s_poke_Data = platform::Value::null();
    s_isFightReplay = false;
    s_isFightAwardIndex = 0;
    backFromExploration = false;
    s_PVPupClip = false;
    s_load2Status = 0;
    s_mEnqueue_isLoading = false;
    s_reLoginGame = false;
    s_panelSortArr.clear();
    s_stageWebViewBase = nullptr;
    // The one flag in this list that resets to true.
    isShow_ShareBtn = true;
    s_weiboBinding = platform::Value::null();
    s_tempPVE_type.clear();
    s_tempPVE_type_id = 0;
    s_tempPVE_battleID.clear();
    s_tempPVE_battleID_normal.clear();
    s_tempPVE_battleID_hard.clear();
    s_tempPVE_battleID_ACTIVITIES.clear();
    s_tempPVE_combatID.clear();
    s_tempPVE_battleID_isFirstWin = false;
    s_tempPVE_battleStyle.clear();
    s_tempPVE_drag.clear();
    s_maze_BattleId.clear();
    s_maze_CombatId.clear();
    s_tempHelpAvatar = platform::Value::null();
    s_isNoFriendToPVE = false;
    // New containers rather than emptied ones: code still holding the earlier list or object does
    // not share it with the next test.
    s_tempOnline = platform::Value::newArray();
    s_tempTeam = platform::Value::newArray();
    s_tempTeamID = 0;
    s_tempTeamID_Other = 0;
    s_tempTeamSelect = platform::Value::null();
    s_tempTeamSelect_Other = platform::Value::null();
    s_tempTeamSelect_member = platform::Value::null();
    s_tempEditTeamSelect = platform::Value::null();
    s_tempItemTeamEmbattle = platform::Value::null();
    s_tempTeamSelectLS = 0;
    s_tempUserLS = 0;
    s_tempTeamPower = 0;
    s_tempTeamPowerTemp = 0;
    s_tempChangeAvatarTitle.clear();
    s_isUpdateMazeTeam = false;
    s_isUpdateTeamInfo = false;
    s_tempSell = platform::Value::newArray();
    s_tempSellItem = platform::Value::newObject();
    s_tempAvatarBetter = platform::Value::newArray();
    s_tempAvatarBetterArr = platform::Value::newArray();
    s_tempAvatarBetterItem = platform::Value::newObject();
    s_tempBetterElements = platform::Value::newObject();
    s_tempAvatarStarUp = platform::Value::null();
    s_tempLockItem = platform::Value::null();
    s_tempMorphItem = platform::Value::null();
    // Filled with zeros to its full length of three, so each place can be read before anything is
    // chosen; s_avatarsTypeNumArr below gets five in the same way.
    s_searchType = platform::Value::newArray({0, 0, 0});
    s_searchTypeFun = platform::Value::null();
    s_avatarStoreObj = platform::Value::null();
    s_avatarsTypeNumArr = platform::Value::newArray({0, 0, 0, 0, 0});
    s_tempEquipFunId = 0;
    s_tempEquipIndex = 0;
    s_tempEquipChangeIndex = 0;
    s_tempEquipChangeId.clear();
    s_tempEquipCurrSelected.clear();
    s_tempFoodForBook = platform::Value::newArray();
    s_tempEquipSellArr = platform::Value::newArray();
    s_tempObjectFoodForBook = platform::Value::newObject();
    s_tempEquipSellItem = platform::Value::newObject();
    s_pvp_rival = platform::Value::null();
    s_fragment_data = platform::Value::null();
    s_extreme_groupIndex = 0;
    s_tempExtremeBetLevel = 0;
    s_tempExtremeBetUser = platform::Value::null();
    s_tempExtremeBetTeam = platform::Value::null();
    s_tempExtremeBetTeamDate = platform::Value::null();
    s_tempIsApplyorChangeTeam = false;
    s_tempExtreme32Users = platform::Value::null();
    s_tempPVP_Elite_fans_tab_id = 0;
    s_tempPVP_Elite_award_tab_id = 0;
    s_tempCasinoResult = platform::Value::null();
    s_typeCasinoResult = platform::Value::null();
    s_panelCasinoClipB = platform::Value::null();
    s_shopType = 0;
    s_shopInByMain = false;
    s_vipGiftData = platform::Value::null();
    s_shopAppleGetList = platform::Value::null();
    s_tempFriend = platform::Value::null();
    s_tempFriendRequest = platform::Value::null();
    s_tempSocial_friend = platform::Value::null();
    s_exploration_data = platform::Value::null();
    s_exploration_select_avatar = platform::Value::null();
    s_exploration_drag = platform::Value::null();
    s_exploration_team_avatar = platform::Value::null();
    // Three null places, not an empty list: the length is 3 from the start and an empty place
    // reads as null.
    s_exploration_team_avtId_arr = platform::Value::newArray({nullptr, nullptr, nullptr});
    s_tempExpeditionArr = platform::Value::newArray();
    s_tempExpeditionItem = platform::Value::newObject();
    s_tempExpeditionElements = platform::Value::newObject();
    s_gambleReportArr = platform::Value::newArray();
    s_gambleReportStr.clear();
    s_gambleReportTimer = 0;
    s_tempMazeSelect = platform::Value::null();
}

}  // namespace com::pelvan::game::global
