#pragma once
// The game's global state. Static only.
//
// The engine and stage metrics, the server's configuration tables, the player record, the
// tutorial switch, the fight mode and the hand-over statics through which screens pass their
// selections. Records and tables are platform::Values (null until set); what each hand-over
// static holds is told by the screens that use it.

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace engine::core { class Engine; }
namespace engine::events { class EventDispatcher; }
namespace engine::assets { class AssetManager; }
namespace lattice::controls { class IScrollBar; }
namespace com::pelvan::utils { class StageWebViewBase; }

namespace com::pelvan::game {
class Game;
}

namespace com::pelvan::game::global {

class GlobalData {
public:
    GlobalData() = delete;

    static constexpr const char* First_Get_5Star_Avatar = "first_get_5star_avatar";
    static constexpr const char* First_Get_6Star_Avatar = "first_get_6star_avatar";

    // ---- Engine and stage metrics ----
    // The engine; its juggler is the default juggler.
    static inline std::shared_ptr<engine::core::Engine> s_mEngine;
    // The engine's root; its touchable is the game-wide touch lock.
    static inline std::shared_ptr<Game> s_mGameClassObject;
    // The one asset registry and loading queue of the run, and the game-wide event bus, kept with
    // the client's start-up values (MainConfig), where the sound player and the request dispatcher
    // beneath the game reach them.
    static inline std::shared_ptr<engine::assets::AssetManager>& s_assetManager =
        ::com::pelvan::global::MainConfig::s_assetManager;
    static inline std::shared_ptr<engine::events::EventDispatcher>& s_mEventDispatcher =
        ::com::pelvan::global::MainConfig::s_eventBus;
    // Stage size in layout units.
    static inline double s_mStageWidth = 640;
    static inline double s_mStageHeight = 960;
    // The engine stage's width.
    static inline double s_mEngineStageWidth = 640;
    // The device screen in pixels.
    static inline double s_fullScreenWidth = 0;
    static inline double s_fullScreenHeight = 0;
    // Left offset of the game area in device pixels.
    static inline double s_isNotFullScreenX = 0;
    // Device pixels per stage unit.
    static inline double s_mStage_Engine_w = 1;
    static inline double s_mStage_Engine_h = 1;
    // Design height of the centre area (what formatVScaleY_center scales from).
    static inline unsigned s_center_height = 850;
    // Current height of the centre area: stage height - 110.
    static inline unsigned s_center_height_curr = 850;
    // Its width is the standard list width: stage width - 14.
    static inline platform::geom::Rectangle s_VIPWidth{0, 0, 626, 0};
    // The hero card frame: the art's hero icon, 88 square. The lock and the selection tick sit at
    // its lower right corner.
    static inline platform::geom::Rectangle s_iconRec{0, 0, 88, 88};
    // The hero card frame at 0.9.
    static inline platform::geom::Rectangle s_iconRec90{0, 0, 79.2, 79.2};
    // True while the application is deactivated (kept with the start-up values, MainConfig).
    static inline bool& s_gameIsOut = ::com::pelvan::global::MainConfig::s_gameIsOut;
    // The millisecond clock at the last deactivation.
    static inline double s_gameGetTimer = 0;

    // ---- Configuration tables (the merged "sys.get_config" tables; null until the first reply) ----
    static inline platform::Value s_mConfig = platform::Value::null();
    static inline platform::Value s_mConfig_ploy_system_simple = platform::Value::null();
    static inline platform::Value s_mConfig_pvp_robot = platform::Value::null();
    static inline platform::Value s_mConfig_exchange = platform::Value::null();
    static inline platform::Value s_mConfig_destiny = platform::Value::null();
    static inline platform::Value s_mConfig_festival = platform::Value::null();
    static inline platform::Value s_mConfig_wager_festival = platform::Value::null();
    static inline platform::Value s_mConfig_ploy_cycle = platform::Value::null();
    static inline platform::Value s_mConfig_zones = platform::Value::null();
    static inline platform::Value s_mConfig_simple = platform::Value::null();
    static inline platform::Value s_mConfig_skill = platform::Value::null();
    static inline platform::Value s_mConfig_book_skill = platform::Value::null();
    static inline platform::Value s_mConfig_avatar = platform::Value::null();
    static inline platform::Value s_mConfig_equip = platform::Value::null();
    static inline platform::Value s_mConfig_effect = platform::Value::null();
    static inline platform::Value s_mConfig_vip = platform::Value::null();
    static inline platform::Value s_mConfig_pay = platform::Value::null();
    static inline platform::Value s_mConfig_client = platform::Value::null();
    static inline platform::Value s_mConfig_guide = platform::Value::null();
    static inline platform::Value s_mConfig_guide_new = platform::Value::null();
    static inline platform::Value s_mConfig_battle_main = platform::Value::null();
    // The server's message table ("return_msg_config"): text id -> text.
    static inline platform::Value s_mConfig_msg = platform::Value::null();
    static inline platform::Value s_mConfig_combat_main = platform::Value::null();
    static inline platform::Value s_mConfig_battle_ploy = platform::Value::null();
    static inline platform::Value s_mConfig_combat_ploy = platform::Value::null();
    // Derived tables, built once.
    static inline platform::Value s_config_pvp_robot = platform::Value::null();
    static inline platform::Value s_config_pvp_title = platform::Value::null();
    // The tutorial's copies.
    static inline platform::Value s_gConfig_battle_main = platform::Value::null();
    static inline platform::Value s_gConfig_combat_main = platform::Value::null();
    // The start-up loader's document ("initLoader").
    static inline platform::Value s_mConfigInitLoader = platform::Value::null();
    // Set once the configuration reply was taken in.
    static inline bool s_isService = false;
    // Zones of the configuration reply.
    static inline platform::Value s_last_login_zone = platform::Value::null();
    static inline std::string s_recommend_login_zone;

    // ---- Player record ----
    // The login reply's data with later updates; null before login.
    static inline platform::Value s_mUserData = platform::Value::null();
    // The tutorial's canned record.
    static inline platform::Value s_gUserData = platform::Value::null();
    static inline int s_mUserData_avatarNum = 0;
    static inline int s_gUserData_avatarNum = 0;
    // {uid, sessionid, avatarLock}, stored per user. Holds secrets: never logged.
    static inline platform::Value s_localUser = platform::Value::null();
    // Locked heroes keyed by the instance number.
    static inline platform::Value s_tempAvatarLock = platform::Value::null();
    // The sound switches {music, sound}.
    static inline platform::Value s_localMusic = platform::Value::newObject({{"music", 1}, {"sound", 1}});
    // The zone entered.
    static inline std::string s_mServiceID;
    // Zone id -> last login in ms, or null.
    static inline platform::Value s_mServiceID_obj = platform::Value::null();
    // Null until "user.my_extreme".
    static inline platform::Value s_mUserExtremeData = platform::Value::null();
    static inline platform::Value s_mInitAvatarID = platform::Value::null();
    static inline std::string s_mUserName;
    // The language code sent as lan_type.
    static inline std::string s_gameLanguage;
    static inline platform::Value s_pfUserInfo = platform::Value::null();
    // The push token as text, or null. A secret: never logged.
    static inline platform::Value s_notificationsIOS_token = platform::Value::null();
    static inline bool s_isGameing = false;
    static inline bool s_pf_init = false;
    static inline int s_msg_new_num = 0;
    static inline int s_friendReques_new_num = 0;
    // The system account, shaped like a friend record.
    static inline platform::Value s_mSYS = platform::Value::null();

    // ---- Tutorial ----
    // The running tutorial's step group ("A" to "D", or a module group); empty when none runs. Written only by the tutorial.
    static inline std::string s_currentGuide;
    static inline bool s_traceRollInfoB = false;

    // ---- Fight mode and results ----
    // 0 story, 1 arena, 2 fragment hunt, 3 tournament, 4 exploration.
    static inline int s_combatType = 0;
    // The last fight reply.
    static inline platform::Value s_gameEndAwardObj = platform::Value::null();
    static inline bool s_isGameEndAward = false;
    static inline platform::Value s_poke_Data = platform::Value::null();
    static inline bool s_isFightReplay = false;
    static inline int s_isFightAwardIndex = 0;
    static inline bool backFromExploration = false;
    static inline bool s_PVPupClip = false;

    // ---- Flow flags ----
    // 1 once the sign-in assets are loaded.
    static inline int s_load2Status = 0;
    static inline bool s_mEnqueue_isLoading = false;
    static inline bool s_reLoginGame = false;
    // At most two screen ids.
    static inline std::vector<std::string> s_panelSortArr;
    // The one open web page over the game (GlobalFunction::setWebView), or null.
    static inline std::shared_ptr<com::pelvan::utils::StageWebViewBase> s_stageWebViewBase;
    static inline bool isShow_ShareBtn = true;
    static inline platform::Value s_weiboBinding = platform::Value::null();

    // ---- Hand-over statics: PVE ----
    // "status_pve_normal", "status_pve_hard" or "status_pve_activities".
    static inline std::string s_tempPVE_type;
    // The tab, chapter family and difficulty number alike.
    static inline int s_tempPVE_type_id = 0;
    static inline std::string s_tempPVE_battleID;
    static inline std::string s_tempPVE_battleID_normal;
    static inline std::string s_tempPVE_battleID_hard;
    static inline std::string s_tempPVE_battleID_ACTIVITIES;
    static inline std::string s_tempPVE_combatID;
    static inline bool s_tempPVE_battleID_isFirstWin = false;
    static inline std::string s_tempPVE_battleStyle;
    static inline std::string s_tempPVE_drag;
    static inline std::string s_maze_BattleId;
    static inline std::string s_maze_CombatId;
    static inline platform::Value s_tempHelpAvatar = platform::Value::null();
    static inline bool s_isNoFriendToPVE = false;
    static inline platform::Value s_tempOnline = platform::Value::newArray();

    // ---- Hand-over statics: teams ----
    static inline platform::Value s_tempTeam = platform::Value::newArray();
    static inline int s_tempTeamID = 0;
    static inline int s_tempTeamID_Other = 0;
    static inline platform::Value s_tempTeamSelect = platform::Value::null();
    static inline platform::Value s_tempTeamSelect_Other = platform::Value::null();
    static inline platform::Value s_tempTeamSelect_member = platform::Value::null();
    static inline platform::Value s_tempEditTeamSelect = platform::Value::null();
    static inline platform::Value s_tempItemTeamEmbattle = platform::Value::null();
    static inline double s_tempTeamSelectLS = 0;
    static inline double s_tempUserLS = 0;
    static inline double s_tempTeamPower = 0;
    static inline double s_tempTeamPowerTemp = 0;
    static inline std::string s_tempChangeAvatarTitle;
    static inline bool s_isUpdateMazeTeam = false;
    static inline bool s_isUpdateTeamInfo = false;

    // ---- Hand-over statics: heroes ----
    static inline platform::Value s_tempSell = platform::Value::newArray();
    static inline platform::Value s_tempSellItem = platform::Value::newObject();
    static inline platform::Value s_tempAvatarBetter = platform::Value::newArray();
    static inline platform::Value s_tempAvatarBetterArr = platform::Value::newArray();
    static inline platform::Value s_tempAvatarBetterItem = platform::Value::newObject();
    static inline platform::Value s_tempBetterElements = platform::Value::newObject();
    static inline platform::Value s_tempAvatarStarUp = platform::Value::null();
    static inline platform::Value s_tempLockItem = platform::Value::null();
    static inline platform::Value s_tempMorphItem = platform::Value::null();
    static inline platform::Value s_searchType = platform::Value::newArray({0, 0, 0});
    static inline platform::Value s_searchTypeFun = platform::Value::null();
    static inline platform::Value s_avatarStoreObj = platform::Value::null();
    static inline platform::Value s_avatarsTypeNumArr = platform::Value::newArray({0, 0, 0, 0, 0});

    // ---- Hand-over statics: equipment ----
    static inline int s_tempEquipFunId = 0;
    static inline int s_tempEquipIndex = 0;
    static inline int s_tempEquipChangeIndex = 0;
    static inline std::string s_tempEquipChangeId;
    static inline std::string s_tempEquipCurrSelected;
    static inline platform::Value s_tempFoodForBook = platform::Value::newArray();
    static inline platform::Value s_tempEquipSellArr = platform::Value::newArray();
    static inline platform::Value s_tempObjectFoodForBook = platform::Value::newObject();
    static inline platform::Value s_tempEquipSellItem = platform::Value::newObject();

    // ---- Hand-over statics: arena and fragments ----
    static inline platform::Value s_pvp_rival = platform::Value::null();
    static inline platform::Value s_fragment_data = platform::Value::null();

    // ---- Hand-over statics: tournament ----
    static inline int s_extreme_groupIndex = 0;
    static inline int s_tempExtremeBetLevel = 0;
    static inline platform::Value s_tempExtremeBetUser = platform::Value::null();
    static inline platform::Value s_tempExtremeBetTeam = platform::Value::null();
    static inline platform::Value s_tempExtremeBetTeamDate = platform::Value::null();
    static inline bool s_tempIsApplyorChangeTeam = false;
    static inline platform::Value s_tempExtreme32Users = platform::Value::null();
    static inline int s_tempPVP_Elite_fans_tab_id = 0;
    static inline int s_tempPVP_Elite_award_tab_id = 0;

    // ---- Hand-over statics: draws and shop ----
    static inline platform::Value s_tempCasinoResult = platform::Value::null();
    static inline platform::Value s_typeCasinoResult = platform::Value::null();
    static inline platform::Value s_panelCasinoClipB = platform::Value::null();
    static inline int s_shopType = 0;
    static inline bool s_shopInByMain = false;
    static inline platform::Value s_vipGiftData = platform::Value::null();
    static inline platform::Value s_shopAppleGetList = platform::Value::null();

    // ---- Hand-over statics: friends and mail ----
    static inline platform::Value s_tempFriend = platform::Value::null();
    static inline platform::Value s_tempFriendRequest = platform::Value::null();
    static inline platform::Value s_tempSocial_friend = platform::Value::null();

    // ---- Hand-over statics: exploration ----
    static inline platform::Value s_exploration_data = platform::Value::null();
    static inline platform::Value s_exploration_select_avatar = platform::Value::null();
    static inline platform::Value s_exploration_drag = platform::Value::null();
    static inline platform::Value s_exploration_team_avatar = platform::Value::null();
    // Three slots.
    static inline platform::Value s_exploration_team_avtId_arr = platform::Value::newArray({nullptr, nullptr, nullptr});

    // ---- Hand-over statics: events ----
    static inline platform::Value s_tempExpeditionArr = platform::Value::newArray();
    static inline platform::Value s_tempExpeditionItem = platform::Value::newObject();
    static inline platform::Value s_tempExpeditionElements = platform::Value::newObject();
    static inline platform::Value s_gambleReportArr = platform::Value::newArray();
    static inline std::string s_gambleReportStr;
    static inline double s_gambleReportTimer = 0;
    static inline platform::Value s_tempMazeSelect = platform::Value::null();

    // ---- Accessors ----
    // The player record: the tutorial's while the current guide is "A", else the real one. The
    // setter writes the one the getter reads and recounts its heroes.
    static const platform::Value& s_userData();
    static void s_userData(platform::Value value);
    static int s_userData_avatarNum();
    static void s_userData_avatarNum(int value);
    // Sets the active record's hero count to the number of keys of its "avatars" (0 without a
    // table): whatever merges, adds or removes heroes calls it, so the count never drifts from the
    // table.
    static void s_recountAvatars();
    // The battle and combat tables: the tutorial's copies while the current guide is "A".
    static const platform::Value& s_config_battle_main();
    static const platform::Value& s_config_combat_main();
    // The current tournament record (null before the first "user.my_extreme").
    static const platform::Value& s_useExtreme();
    static void s_useExtreme(platform::Value value);
    // True while the forced tutorial runs: the current guide is "A" or "B".
    static bool s_isForceGuide();
    // Set (true) on the envelope of a reply the client made itself during the forced tutorial; a
    // server's envelope never carries it (the request dispatcher drops it from one).
    static constexpr const char* REPLY_ANSWERED_ON_DEVICE = ::com::pelvan::utils::ReplyFields::ANSWERED_ON_DEVICE;

    static void s_setPVE();
    static void s_setPVP();
    static void s_setFragment();
    static void s_setExtreme();
    static void s_setExploration();
    static bool s_isPVE();
    static bool s_isPVP();
    static bool s_isFragment();
    static bool s_isExtreme();
    static bool s_isExploration();
    // 1 while the hard stages are chosen, else 0.
    static int s_diff();

    // ---- Layout helpers ----
    // int(center_height_curr x _source / 850).
    static int formatVScaleY_center(double _source);
    // int(length / 960 x stage height).
    static int formatVScaleY(double length);
    // The height left for a centre screen: int(stage height - 121 - 110 - 10).
    static int centerRealHeight();
    // "UI_icon_bottom_" + _id + "_0000".
    static std::string getUI_ICON_BOTTOM_Name(const std::string& _id);
    // A new vertical scroll bar of the game's look for lists: a simple scroll bar whose thumb is
    // the picture "UI_bar_0_0000" cut into three vertical slices (5 and 10); the slices are cut
    // once per picture. Defined with the game's display code (GlobalData.display.cpp).
    static std::shared_ptr<lattice::controls::IScrollBar> verticalScrollBarFactory();

    // Takes the tables a battle reads from a server configuration's "cfg" object: the simple
    // system values (with the DN slot rows), skills, book skills, heroes, equipment, effects,
    // stages, combats and the destinies.
    static void takeBattleTables(const platform::Value& cfg);

    static void resetForTests();
};

}  // namespace com::pelvan::game::global
