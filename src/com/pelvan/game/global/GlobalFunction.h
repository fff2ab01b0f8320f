#pragma once
// Static game rules and shared game functions. Static only.
//
// The hero checks of the game rules are part of the game's core (they are defined in
// GlobalFunctionRules.cpp, which the core builds with), and the other rules in the GlobalFunction*.cpp
// files beside this header; the dialogs, screens, widgets and pictures it makes are its display half,
// defined with the screens (ui/view/GlobalFunction*.cpp). This header includes no display or screen
// header (engine and control types are forward-declared); the alert's button group it takes is plain
// data (AlertButtonGroup.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AlertButtonGroup.h"
#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class Image;
class MovieClip;
class Sprite;
}
namespace engine::events { class Event; }
namespace engine::filters { class FragmentFilter; }
namespace engine::text { class TextField; }
namespace engine::textures { class Texture; }
namespace platform::display { class Bitmap; }
namespace com::pelvan::game::ui::element { class ZAV_TimeStatus; }
namespace platform::geom { class Rectangle; }
namespace lattice::controls { class Scroller; }
namespace lattice::display {
class Scale3Image;
class Scale9Image;
}
namespace com::pelvan::game::ui::element { class ZAV_Button; }

namespace com::pelvan::game::global {

struct AwardView;  // AwardView.h

class GlobalFunction {
public:
    GlobalFunction() = delete;

    // The first characters of main-campaign and event-campaign stage ids.
    static constexpr const char* MAIN = "M";
    static constexpr const char* PLOY = "P";

    // Back to the start values of the class's statics.
    static void resetForTests();

    // ---- Texture cache and picture lookup (GlobalFunctionTextures.cpp) ----
    //
    // Pictures by name: atlas regions and textures registered in GlobalData::s_assetManager, else
    // art symbols (art::SymbolRegistry) drawn once into a texture and registered. Textures are
    // shared: the registry and the name list only drop their reference, never dispose a texture,
    // so an image keeps showing what it holds; the GPU memory goes with the last holder. A texture
    // drawn from a symbol keeps how it was made and is drawn again after a lost GPU context.
    // Without an asset manager every lookup gives null.

    // The most names the list of symbol textures made without options keeps.
    static constexpr int TEXTURE_MAX = 100000;
    // The picture served when one cannot be made.
    static constexpr const char* TEXTURE_DEFAULT = "guideClick0000";

    // The texture of a picture name. A name holding "_$icon" (tested first) or "_$circle" names
    // the symbol before it, in the icon or circle variant; any other name is a plain symbol name.
    // The registry is asked for the name as given, then for the name the picture is registered
    // under: with options (an object of numbers "width", "height", "scale", "x", "y": the bitmap's
    // size and the symbol's scale and offset) the symbol name + "_$circle" for the circle variant
    // (cut to a circle) and + "_$icon" otherwise; without options the bare symbol name, drawn at
    // its bounds (or at its "special_avatar" child's size), which joins the name list, oldest
    // first. A hit on a listed name moves it to the end; past TEXTURE_MAX names the oldest is
    // unregistered. An unknown symbol, one that is no sprite, or any failure gives the registry's
    // TEXTURE_DEFAULT (null when that is missing too).
    static std::shared_ptr<engine::textures::Texture> getTexture(const std::string& _str,
                                                                 const platform::Value& _cfg = platform::Value::null());
    // The texture of a bitmap symbol, registered under its name (never in the name list);
    // TEXTURE_DEFAULT when it cannot be made.
    static std::shared_ptr<engine::textures::Texture> getTextureByBD(const std::string& _assteName);
    // An image of the picture (getTextureByBD with `_byBD`, else getTexture), sized to its frame.
    // Raises ArgumentError "Texture cannot be null" when not even the default picture is there.
    static std::shared_ptr<engine::display::Image> createImage(const std::string& _ui, bool _byBD = false);
    // Unregisters the name.
    static void delTextureByBD(const std::string& _assteName);
    // Cancels the asset manager's queue first with `_clearQueue`; then unregisters the name (a
    // string) or each name of an array (null entries skipped); any other value does nothing.
    static void delTextureByLoading(const platform::Value& _asstesName, bool _clearQueue = false);
    // A native bitmap of a new instance of the bitmap symbol (without bitmap data when the symbol is
    // of another kind); a name no symbol has gives an opaque red 50 x 20 bitmap.
    static std::shared_ptr<platform::display::Bitmap> getBitmapByBD(const std::string& _assteName);
    // MainConfig::classStoreIOS, null when it holds nothing.
    static platform::Value classStoreIOS();
    // The name list, oldest first.
    static std::vector<std::string> getTextureList();
    // Lowers (or restores, with TEXTURE_MAX) the list's limit.
    static void setTextureMaxForTests(int limit);
    static void resetTextureCacheForTests();

    // ---- Display factories and small effects (GlobalFunctionDisplay.cpp) ----
    // Pictures come from getTexture and createImage; every factory returns a new object and keeps
    // no reference to it. A picture that cannot be found even as the default one raises
    // ArgumentError "Texture cannot be null".

    // The picture used when a frame factory is given no name.
    static constexpr const char* FRAME_DEFAULT = "UI_btn_normalFun_0000";
    // A nine-slice frame of the picture `ui` (FRAME_DEFAULT when "") cut by the grid `rect`, at
    // texture scale 1; sized `w` x `h` when both are above 0, else at its natural size.
    static std::shared_ptr<lattice::display::Scale9Image> createScale9Image(const std::string& ui, int w, int h,
                                                                            const platform::geom::Rectangle& rect);
    // A horizontal three-slice frame of the picture `ui` (FRAME_DEFAULT when ""), at texture scale
    // 1; `w` wide when above 0, else at its natural width.
    static std::shared_ptr<lattice::display::Scale3Image> createScale3Image(const std::string& ui,
                                                                            double firstRegionSize,
                                                                            double secondRegionSize, int w);
    // The standard panel background: UI_BG_9SLICE_0 cut by the grid (110, 55, 70, 20), natural size.
    static constexpr const char* UI_BG_9SLICE_0 = "UI_bg_9slice_0_0000";
    static std::shared_ptr<lattice::display::Scale9Image> getUI_BG_9SLICE_0();
    // Puts the pivot at those fractions of the object's unscaled size (the centre by default), also
    // for a mirrored object.
    static void setPivot(engine::display::DisplayObject& _do, double _pivotX = 0.5, double _pivotY = 0.5);
    // A label of width x height with the text in `fontName` (the game font when "").
    static std::shared_ptr<engine::text::TextField> createTextField(int width, int height, const std::string& text,
                                                                    const std::string& fontName = "",
                                                                    double fontSize = 12, std::uint32_t color = 0,
                                                                    bool bold = false);
    // A gift icon centred on its background `_uibg`. The icon is the award type picture
    // "UI_award_ui_type_" followed by the text of `_ui` padded with zeros to four digits when the
    // text has at most two characters, else the picture the text names.
    static std::shared_ptr<engine::display::Sprite> createGiftSprite(const platform::Value& _ui,
                                                                     const std::string& _uibg = "UI_gift_bg_0000");
    // The picture name createGiftSprite shows for `_ui`.
    static std::string giftIconName(const platform::Value& _ui);
    // The first frame (`_uiId` + "0000") of an equipment picture, sized to its frame.
    static std::shared_ptr<engine::display::Image> getEquipUI(const std::string& _uiId);
    // The hero's icon (`_id` + "_icon0000") at its natural size, named "icon", taking no touches.
    static std::shared_ptr<engine::display::Image> getAvatarIcon(const std::string& _id = "A_1001_2");
    // The hero's portrait: the picture named by the part of `_id` before the first "|".
    static std::shared_ptr<engine::display::Image> getAvatarUI(const std::string& _id = "A_1001_2");
    // The equipment magic icon "UI_magic_icon_000" + `_symp`, its pivot 18 left of and 12 below
    // the centre (whole pixels), taking no touches; at scale 0.35 unless `_isMax`.
    static std::shared_ptr<engine::display::Image> getSympUI(int _symp = 0, bool _isMax = true);
    // The full-screen hero background (the bitmap symbol "png_bg_avatar"), centred on the 640 x 960
    // design screen at whole pixels, taking no touches. `_scale` is not used.
    static std::shared_ptr<engine::display::Image> get_png_bg_avatar(double _scale = 1);

    // The glowing hint label: one shared label whose opacity pulses between GLOW_MIN_ALPHA and
    // GLOW_MAX_ALPHA on the engine's default juggler while it is on the stage.
    static constexpr double GLOW_MAX_ALPHA = 0.5;
    static constexpr double GLOW_MIN_ALPHA = 0;
    static inline std::shared_ptr<engine::text::TextField> s_nextTextField;
    // Removes and disposes the label made before, then makes a new 260 x 50 white label of size 25
    // with the text (text 20212 when "") that starts glowing when it is added to the stage.
    static std::shared_ptr<engine::text::TextField> getNextTextField(const std::string& _str = "");
    // Fades the object's alpha to GLOW_MAX_ALPHA (from GLOW_MIN_ALPHA or below) or else to
    // GLOW_MIN_ALPHA over `_time` seconds, then the other way, without end; its other tweens on the
    // default juggler are dropped. A null object does nothing.
    static void glow(const std::shared_ptr<engine::display::DisplayObject>& _do, double _time);
    // "addedToStage" listener of the label: starts its glow from GLOW_MIN_ALPHA.
    static void addGlow(engine::events::Event* _e);
    // "removedFromStage" listener of the label: stops its glow and removes all its listeners, so
    // it does not glow again when it comes back.
    static void removeTween(engine::events::Event* _e);
    // A new hard black drop shadow 2 points down and right.
    static std::shared_ptr<engine::filters::FragmentFilter> getShadowFilters();
    // The point {x, y} moved by (703, 455).
    static platform::Value getBgImgXY(double _x, double _y);
    static void resetDisplayForTests();

    // A date of the time value in milliseconds (its whole milliseconds, not cut to 32 bits); now
    // (the wall-clock date) when the value is null or undefined. A value that is no number gives an
    // invalid date.
    static platform::Value newDate(const platform::Value& _n = platform::Value::null());

    // ---- Event time windows (GlobalFunctionTime.cpp) ----
    // From the server clock; dates and weekdays on the game calendar (GameCalendar), never the
    // device's. Openings are "zone_boss"."open_times" [hour, minute] on today's game date.
    // The personal entry delay in seconds: ((uid + weekday) mod 7) x "delay_times"[0].
    static int checkBossInDelay();
    // Seconds from now to the player's entry at the nearest opening (the first on a tie; negative
    // once it has passed); 0 without openings.
    static int checkBossInCD();
    // Whether the player may enter the zone boss now: refused (text 32007, the seconds to wait)
    // while the player's own entry moment lies 1 to "delay_times"[1] - 1 seconds ahead, and (text
    // 10087) more than "max_alive_time" minutes after the opening; with `_show` the refusal is
    // shown as an error with the hero picture "A_4015_6".
    static bool checkBossIn(bool _show = true);
    // Whether an opening runs now ([opening, opening + "max_alive_time") minutes), or lies in its
    // hint window ("predict_alive_time").
    static bool checkBossIsOpen();
    static bool checkBossInGuideTime();
    // Seconds until the next free draw (0 = score draw, else coin draw); 0 or less: one is due.
    static double checkWagerTime(int _type = 0);
    // How many draws the score (coins) pays for; 0 when not a number.
    static double getWagerScoreTimes();
    static double getWagerCoinTimes();
    // How long ago the server-clock moment `_s` (seconds) was: text 20293 under two days, else
    // text 20294 with the whole days less one.
    static std::string checkLoginTime(double _s);

    // ---- Stage progress and feature unlocks (GlobalFunctionStages.cpp) ----
    // Progress: 1 passed, 2 current (or an event combat not yet passed), 0 beyond, -1 another kind
    // of id. `_diff` 1 is the hard campaign, anything else the normal one. Any id gives 2 while a
    // tutorial runs.
    static int check_pass_combat(const std::string& _id, int _diff = 0);
    static int check_pass_combat_main(const std::string& _id, int _diff = 0);
    static int check_pass_battle_main(const std::string& _id, int _diff = 0);
    // The current combat id ("hid" for 1, else "cid") as text, null when unset.
    static platform::Value current_battle_main(int _diff = 0);
    // 1, 0 or -1 by the battle numbers (numerically).
    static int compareCid(const std::string& _id1, const std::string& _id2);
    static bool check_pass_activeity_battle(const std::string& _id);
    // {moreS, endS, startS, rulerS, s, e, now} (seconds) of an event battle's schedule.
    static platform::Value check_battle_ploy(const std::string& _id);
    // {isPass, isAll, getGift} of a battle in the current mode (GlobalData::s_tempPVE_type).
    static platform::Value passBattleInfo(const std::string& _id);
    static std::string getBattleStarById(const std::string& _id, const std::string& _type);
    static std::string getCombatStarById(const std::string& _id);
    static int getUserCombat(const std::string& _type, const std::string& _id);
    static platform::Value getPveBattleCfg(const std::string& _type);
    static platform::Value getPveCombatCfg(const std::string& _type);
    // The battle's name (null when its row has none); "" when the battle is not listed.
    static platform::Value getBattleNameById(const std::string& _id, bool _isPloy = false);
    static std::string getPveTypeById(int _id);
    // {add, info, data} of a stage modifier [attribute, target, amount, kind].
    static platform::Value getStage_Mode(const platform::Value& _m);
    // -1 when the feature is open at the player's level, else the level it needs.
    static int checkGameFunIsOpenByType(const std::string& _type);
    static platform::Value getActivityFun(const std::string& _funID);

    // ---- Tournament timeline (GlobalFunctionExtreme.cpp) ----
    // From "extreme"."time" and the server clock, in milliseconds; each cycle runs "signup",
    // "audition", "select_aud", five matches ("battle") and "grant"; windows include their start and
    // exclude their end. A cycle that is not a positive number gives no phase (an empty object).
    // {"time", "start", "end", "next" (end - now), "timeNum" (the match, for "battle")} of now; an
    // empty object before the first cycle.
    static platform::Value getExtremeTime();
    // {"start", "end"} of the phase in the current cycle; for "battle" match `_status` (0 to 4) with
    // "team" and "fans" too (null for another index, an empty object for -1); an empty object for
    // any other key.
    static platform::Value getExtremeStartEndTime(const std::string& _key, int _status = -1);
    // Whether now lies in that window; for "battle" the match is the player's current one
    // ("phase_data"[0] of the tournament record).
    static bool checkIsExtremeTime(const std::string& _key, int _status = -1);

    // ---- Hero checks (GlobalFunctionRules.cpp) ----
    // True when the "avatar" configuration has no entry (or a null one) for the template of the
    // hero id (its part before "|") with its star count raised by one.
    static bool isNullNextStarCfgId(const std::string& _id);
    // True when the id stands in the player's first team (element 0 of the player record's "team").
    static bool checkIsTeamMember(const std::string& _id);
    // True when the player's locked-hero table has an entry under the number part (after "|") of the
    // hero id.
    static bool checkLock(const std::string& _id);
    // The player's DN slot entry [level, id] holding the hero instance (attrs.dn), or null.
    static platform::Value dnEntryOf(const std::string& _aid);
    // The player's VIP level ("vip_lv" as an integer); 0 without a player record.
    static int getVipLv();
    // True when the player has never fought in the arena: the record's attrs.pvp_count equals 0
    // (loosely: 0 or a text that reads as 0); false without attrs or without pvp_count.
    static bool checkIsFirstPVP();

    // ---- Configuration ----
    // Merges the reply's tables into GlobalData::s_mConfig, one level deep: a table in the reply
    // replaces the cached one whole, a table absent from it stays. s_mConfig becomes an empty
    // object first when it is not set (also for a null `_serviceCfg`).
    static void formateConfig(const platform::Value& _serviceCfg);
    // ---- Sound start-up ----
    // Applies the stored music and sound switches (GlobalData::s_localMusic, read from the device
    // store; the current value is stored when nothing readable is) to the sound manager, then starts
    // the main track, or with `_isLoading` the loading theme, only when the start-up document enables
    // it (MainConfig::s_isPlayMusicTheme).
    static void setGameSoundInit(bool _isLoading = false);
    // True when GlobalData::s_localMusic's "music" (or "sound") reads as the integer 1.
    static bool getSYS_music();
    static bool getSYS_sound();

    // Builds GlobalData::s_config_pvp_robot (the tiers of the table, each given "index", its key
    // as an integer, sorted on it) and s_config_pvp_title ({min, max, title} per tier, the ranks
    // tiling from 1) once per run: a table already built stays as it is.
    static void formatePVProbotCfg(const platform::Value& _cfg);

    // ==== Teams, DN slots, selections, stat groups, equipment, growth, leadership, materials and
    // the roster (GlobalFunctionTeam.cpp, GlobalFunctionSelection.cpp, GlobalFunctionStats.cpp,
    // GlobalFunctionEquip.cpp, GlobalFunctionGrowth.cpp, GlobalFunctionLeadership.cpp,
    // GlobalFunctionMaterials.cpp, GlobalFunctionRoster.cpp) ====
    // Numbers from records and tables are read loosely; every integer conversion truncates
    // through platform::ToInt32; formulas keep their order of evaluation (the server applies the
    // same ones). Team, DN and equipment changes go out through OptimisticRecordChange.

    // ---- Teams ----
    // Hero id -> {"id", "a" (always 0), "b" (first position), "num"} of team 0; null until built.
    static inline platform::Value s_teamDataObj = platform::Value::null();
    // Puts a hero at a position of team `_teamID` (an empty id empties the position, never the
    // leader's), moving or swapping it with the team and the DN slots; sends "user.fix_team" when
    // `_send`. False only when refused (text 90507: the hero displaced into a DN slot is no
    // type-1 hero); nothing is then changed or sent.
    static bool changeTeam(int _teamID, int _teamIndex, const std::string& _avatarID, bool _send = true);
    // Reply function of "user.fix_team": the waiting tutorial goes on.
    static void re_fix_team(const platform::Value& _re);
    // The key (as an int) of the DN slot holding the hero, or -1.
    static int check_dn_had_avatarID(const std::string& _avatarID);
    static void formateTeamToObj();
    // The sort weight of a hero of team 0: num x 10000 + (5 - a) x 1000 + (5 - b) x 100; 0 else.
    static int getTeamMemberNum(const std::string& _id);
    // Position 0 of the team as text, or null.
    static platform::Value getCurrTeamLeaderID(int _teamID);
    // The position of the id in GlobalData::s_tempTeam, or -1.
    static int isExisitTeam(const std::string& id);
    // Replaces the id at every position of team 0 (and rebuilds the index when one was replaced).
    static void changeTeamOneToOne(const std::string& _old, const std::string& _new);
    // Replaces the first occurrence of the id in team 0 and hands the team to s_tempTeam.
    static void ChangeUserTeamOne(const std::string& oldId, const std::string& newId);
    // The exploration army of the id; a new empty array when there is none.
    static platform::Value setTeamData(const std::string& _id);

    // ---- DN slots ----
    // Puts a hero into DN slot `_key` (an empty id empties it). False when refused (text 90440:
    // the leader into an empty slot; text 90439: a swap above the leadership limit) or when the
    // hero already stands there; nothing is then sent.
    static bool changeDNteam(const std::string& _key, const std::string& _avatarID, bool _send = true);
    static void changeDNteam_del(const std::string& _avatarID);
    static void changeStarUpDnTeam(const std::string& id, const std::string& upId);

    // ---- Selections (the GlobalData containers; a clear replaces them) ----
    static void changeExpeditionArray(const std::string& _id, bool _isDel = false,
                                      const platform::Value& _item = platform::Value::null(),
                                      const platform::Value& _data = platform::Value::null());
    static void changeSellArray(const std::string& _id, bool _isDel = false,
                                const platform::Value& _item = platform::Value::null(),
                                const platform::Value& _data = platform::Value::null());
    static void changeAvatarBetterArray(const std::string& _id, bool _isDel = false,
                                        const platform::Value& _item = platform::Value::null(),
                                        const platform::Value& _data = platform::Value::null());
    static void changeBookFoodArray(const std::string& _id, bool _isDel = false,
                                    const platform::Value& _item = platform::Value::null(),
                                    const platform::Value& _data = platform::Value::null());
    static void changeEquipSellArray(const std::string& _id, bool _isDel = false,
                                     const platform::Value& _item = platform::Value::null(),
                                     const platform::Value& _data = platform::Value::null());
    // Each un-marks the renderers that have a "reData" property (sets it false), then replaces
    // the selection's containers by new empty ones.
    static void clearExpeditionItems();
    static void clearSellItems();
    static void clearAvatarBetterItems();
    static void clearBookFood();
    static void clearEquipSell();
    static void clearMorphItems();

    // ---- Stat groups ----
    // {"hp", "ap", "deph", "dema", "range", "speed", "hit", "crit", "tough", "flee"}, all 0.
    static platform::Value getAvatarAndEquipAttInit();
    static platform::Value getOneGroupAvatarAttValues(const std::string& _id,
                                                      const platform::Value& _data = platform::Value::null());
    static platform::Value getOneGroupEquipAttValues(int _index, bool _isPVP = false);
    static platform::Value getPVPenemyEquip(const platform::Value& _data, bool _isRobot);
    static platform::Value setOtherCfgAvatarsObj(const platform::Value& _arr);
    static platform::Value setOtherCfgAvatar(const platform::Value& _arr, bool _isDnAvatar = false,
                                             const std::string& _DnAvatarID = "");

    // ---- Equipment and hero locks ----
    static std::string checkEquipType(int _id);
    static int checkEquipTypeToId(const std::string& _eid, const platform::Value& _as_equips);
    static bool checkEquipIsBook(const std::string& _eid);
    static bool checkEquipTypeWash(const std::string& _eid);
    // position x 10 + slot of the item in "as_equips", or -1.
    static int checkEquipHasUsed(const std::string& _id);
    // Both change the player's own sets (taking the state before as the accepted one when no
    // equipment request is in flight); the caller sends the result with "user.equip_dress"
    // through OptimisticRecordChange::send(EQUIPS, ...).
    static platform::Value changeEquipGroup(const std::string& _id, int _ei, int _ej, bool _off = false);
    static platform::Value changeEquipGroupAll(int index1, int index2);
    static int getEquipRiseMaxLv();
    static double getEquipBookUpP(const platform::Value& _arr, const std::string& _book);
    static bool checkIsSympSame(const std::string& _eid, const platform::Value& _symp, int _teamIndex,
                                const platform::Value& _teamOther = platform::Value::null(),
                                const platform::Value& _other_equips = platform::Value::null());
    static int checkIsSympSameCount(const std::string& _eid, const platform::Value& _symp, int _teamIndex,
                                    const platform::Value& _teamOther = platform::Value::null(),
                                    const platform::Value& _other_equips = platform::Value::null());
    // Locks or unlocks a hero (by the number after "|") and saves the table in the device store
    // under the user id, "_" and the server id.
    static void changeLock(const std::string& _id, bool _lock);
    // The VIP table's row of the level (-1: the player's), or null.
    static platform::Value getVipObj(int _lv = -1);
    // The gold the heroes `_ids` (instance ids) fetch when sold: the loose sum of each template's
    // "tl"[7]. The sale screens show it for the heroes chosen, and the server pays it.
    static double getSellAvatarGold(const platform::Value& _ids);
    // The most heroes one sale takes, and the most one enhancement feeds.
    static constexpr int SELL_AVATAR_MAX = 10;
    static constexpr int FEED_AVATAR_MAX = 5;

    // ---- Growth ----
    static double getCurrLvMaxEXP(int _lv);
    static platform::Value getAvatarCfg(const std::string& _id);
    static platform::Value getAvatarEXP(const platform::Value& _avatar);
    // What an enhancement gives and costs (GlobalFunctionRules.cpp, in the core: the server applies
    // it too): {"exp", "gold", "hp", "ap", "ma", "ph"}, the food's "give" summed and the target's
    // trained points with the food's added; the food `_obj`, or the chosen food without it.
    static platform::Value getBetterGive(const platform::Value& _better = platform::Value::null(),
                                         const platform::Value& _obj = platform::Value::null());
    // The chance in percent (0 to 100) that the enhancement raises the target's first skill, for the
    // food `_obj` or, without it, the chosen food (GlobalFunctionRules.cpp, in the core).
    static double getSkillProbability(const platform::Value& _better, const platform::Value& _obj = platform::Value::null());
    static platform::Value formateBetterItemsError(const platform::Value& _arr = platform::Value::null(),
                                                  bool _isStar = true);

    // ---- Leadership, power and unlock levels ----
    static int getTeamLeaderShip(const platform::Value& _team);
    static int getLeaderShip(const platform::Value& _userData = platform::Value::null());
    static bool checkTeamLeaderShipIsOK(const platform::Value& _currArr);
    static int getTeamPower(const platform::Value& _team, const platform::Value& _friObj = platform::Value::null());
    static bool isTeamItemUnlock(int _index);
    static bool isTeamUnlock(int _index);
    static void updateLvUnlockTeam() {}
    static void changePVEHelpAvatar(const std::string& _uid, const platform::Value& _avatarData);

    // ---- Star-up and phase-up materials ----
    static int getPithNum(const platform::Value& _avatar);
    // View entries (copies of the hero records with "id", "pithNum" and "phase"); the player's
    // records and `_self` are not written.
    static platform::Value getStarUpItems(const platform::Value& _self);
    static platform::Value getPhaseUpItems(const platform::Value& _self);
    static std::string getStarUpId(const std::string& _aid, int _up = 1);

    // ---- Roster and small lookups ----
    // Stores (or removes, with null data) a hero record; the hero count follows the table.
    static void changeUserDataAvatars(const std::string& _id, const platform::Value& _data = platform::Value::null(),
                                      bool _isAdd = false);
    static bool checkSearchTypeByType(const std::string& _avatarId, int _type);
    static void clearSearchType();
    // The gold the heroes chosen for sale ($tempSell) fetch.
    static double getSellAvatarGold();
    // The skill's name, or text 90022 for no skill (an empty name).
    static std::string checkSkillName(const std::string* _skillName);
    static bool checkIsSale(const std::string& _name);
    // {"win", "lose"}: a stage's numbered victory conditions and their defeat conditions (one
    // defeat written once for the victories in a row that share it); both empty when a condition
    // has no text in the configuration.
    static platform::Value checkCombatWinAndLose(const platform::Value& _data);

    // ---- Label sizes and the free-draw countdown (GlobalFunctionLabels.cpp) ----
    // A label's font size for this build: 5 smaller in the English build.
    static int getPF_Size(int size);
    // Replaces the free-draw countdown `_box` (emptied and disposed, which stops its ticks; null is
    // ignored) by a new untouchable one under the tick name `name`, counting the seconds to the next
    // free draw of kind `_type` (checkWagerTime) in hours:minutes:seconds followed by text 90442,
    // calling `_fun` when they run out; hidden when a free draw is due. The caller puts it in place.
    static std::shared_ptr<com::pelvan::game::ui::element::ZAV_TimeStatus> setWagerTime(
        const std::string& name, const std::shared_ptr<com::pelvan::game::ui::element::ZAV_TimeStatus>& _box,
        int _type = 0, std::function<void()> _fun = {});
    // The same countdown with `afterStr` after the time instead of text 90442 (the draw hub's tiles,
    // too narrow for the words).
    static std::shared_ptr<com::pelvan::game::ui::element::ZAV_TimeStatus> setWagerTime(
        const std::string& name, const std::shared_ptr<com::pelvan::game::ui::element::ZAV_TimeStatus>& _box,
        int _type, std::function<void()> _fun, const std::string& afterStr);

    // ---- Screens: router hand-overs, screen history, mail holder (GlobalFunctionScreens.cpp) ----
    // Asks the root's centre layer for the panel of the id (nothing without a root or layer).
    static void showPanel_Center(const std::string& _id, bool _isF = false, bool _noSave = false,
                                 const platform::Value& _data = platform::Value::null(), bool closePopAll = false);
    // Records a screen id in the history GlobalData::s_panelSortArr, which keeps the last two.
    static void set_panelIDsort(const std::string& _id);
    // True when every element of the array loosely equals the history entry at its index (an
    // index the history does not reach does not count); an empty array is true.
    static bool check_panelIDsort(const platform::Value& _arr);
    // Tears down the mail holder, gives the centre layer a new one, hands type and configuration
    // to the mail pop-up and asks for "center_send_mail" (not recorded).
    static void setMail(const std::string& _type, const platform::Value& _cfg);
    // Empties, removes and disposes the centre layer's mail holder when there is one; forgets it.
    static void delMail();

    // ---- Energy and fragment energy ----
    // A resource refilled from a start time, one point per interval up to a maximum; the extra
    // points count only while it is full.
    struct EnergyState {
        double energy = 0;    // the current amount, extras included
        int max = 0;          // the maximum reached by refilling
        double sec = 0;       // seconds until full; 0 or less once full
        double maxExtra = 0;  // twice the maximum
    };
    static EnergyState getEnergy();
    static EnergyState getFragmentPower();

    // ---- Game buttons (GlobalFunctionButtons.cpp) ----
    // ZAV_Buttons on a named picture with self-disposal on. `_isLabel` and `_isReturn` have no effect.
    // The picture `_ui` ("UI_btn_enterGame_0_0000" for ""), no pressed highlight, the label styled in
    // the game font at `_fontsize` (as given), 0x111111, centred.
    static std::shared_ptr<ui::element::ZAV_Button> createButton_5(const std::string& _label, const std::string& _ui = "",
                                                                   bool _isLabel = true, bool _isReturn = false,
                                                                   int _fontsize = 25);
    // The picture `_up`. Without options (null or undefined): an empty label, no pressed highlight.
    // With options: the label "t" (as text; "" when missing), the pressed highlight, the label colour
    // "fc" and then the size "fs" through the button's fontSize (both as integers; 0 when missing).
    static std::shared_ptr<ui::element::ZAV_Button> createButtonEngine(
        const std::string& _up = "", const platform::Value& _cfg = platform::Value::null(), bool _isReturn = false);
    // createButtonEngine on "UI_btn_normalFun_0000", or on "UI_btn_smallFun_1_0000", with the label,
    // colour and size as options.
    static std::shared_ptr<ui::element::ZAV_Button> createButton_normal(const std::string& _label,
                                                                        std::uint32_t _fc = 0x171717, int _fs = 25);
    static std::shared_ptr<ui::element::ZAV_Button> createButton_smallRed(const std::string& _label,
                                                                          std::uint32_t _fc = 0xFFFFFF, int _fs = 25);

    // ==== Reward views, reward pop-ups, player-record updates and status refresh
    // (GlobalFunctionAwards.cpp, GlobalFunctionRefresh.cpp) ====
    // The status bar is reached anew at each call (ui::panel::IPanelTopMain::current()); without
    // one the refreshers do nothing. Pictures, dialogs and hand-overs built elsewhere go through
    // AwardHooks.

    // One award of an AwardSet made ready for a screen: the picture (with its touch action), a count
    // caption when the count is above 1 (`isNumVisible` shows it), the name, a one-line message, the
    // count and the emphasis rank. `_avatarId` is the value the set holds under `_type` (or, for
    // "avatar" and "equip", a single template id; for "dust", one kind {indexID_s, numberIndex}).
    // With `_gift` the plain amount types make no picture and the award's figure is shown again on
    // the status bar (coin, gold, score, energy; heroes recount the hero count from the record).
    // `scaleXY` other than -1 scales the picture (width and height stay the unscaled ones); taps
    // are ignored while `mlist` scrolls. An unknown type gives an empty view. `_giftItem` is unused.
    static AwardView getAwardByType(const std::string& _type, const platform::Value& _avatarId = platform::Value::null(),
                                    bool _gift = false, const platform::Value& _giftItem = platform::Value::null(),
                                    const std::string& _info = "", bool isNumVisible = true, double scaleXY = -1,
                                    const std::shared_ptr<lattice::controls::Scroller>& mlist = nullptr);
    // The name line of a one-award set (its last key): name text, a blank and the amount for coin,
    // gold, score and energy; a blank and text 20205 (star count, name) for a configured hero; ""
    // otherwise.
    static std::string check_awardNmae(const platform::Value& _awardObj);
    // One award pop-up per hero, item, dust kind and other award of the set, in the set's order,
    // each under the notice's "info" line; non-hero pop-ups carry the notice's "icon".
    static void showReward2(const platform::Value& _award, const platform::Value& _award2);
    // showReward2 for every notice of the list with its "rewards_dict", then the sound "skill2".
    static void showReward(const platform::Value& _rewardList);

    // Merges a reply's change set into the player record (PlayerRecordPatch::updateUserData), then
    // shows each written figure again on the status bar, in the order written.
    static void update_UserData(const platform::Value& data);
    static void updateCoin();
    static void updateGlod();
    static void updateVip();
    static void updateEn();
    static void updateFragmentEn();
    static void updateExp();
    // After a level-up: the rating prompt at every level that is a multiple of "pf_comment_lv"[0],
    // until the rating gift was taken or an answer is stored on the device.
    static void levelup();

    // ---- Busy overlay (GlobalFunctionLoading.cpp) ----
    // Shows the busy overlay (a LayoutUILoading in a holder sprite kept as the root's
    // mLayoutLoading, added as the root's last child); nothing while one is shown or without a
    // root. `_visble` false hides it instead; `_noCountdown` has no effect.
    static void setLoading(bool _visble = true, bool _noCountdown = false);
    // Hides the busy overlay: the holder's children are removed (the overlay tears itself down and
    // makes the root touchable again), then the holder is removed and disposed; the slot empties.
    static void delLoading();

    // ==== Dialogs (GlobalFunctionDialogs.cpp) ====
    // Dialogs go through the root's queue (Game::openPopUp): shown at once when none is shown,
    // else waiting behind it. Without a root nothing is shown. Callers escape outside text
    // (Tools::escapeText) before it reaches a message.
    using AlertButtonGroup = global::AlertButtonGroup;
    // Makes the alert that popAlert, popTips, popError and popMsg show (title, finished text,
    // group); empty: the standard alert (PanelPop). Tests read the alerts' texts and buttons here.
    using AlertFactory = std::function<std::shared_ptr<engine::display::DisplayObject>(
        const std::string& title, const std::string& info, std::optional<AlertButtonGroup> group)>;
    static inline AlertFactory s_alertFactory;

    // Closes the dialog shown (the waiting ones stay), then shows an alert. A text without "<" is
    // broken into lines of 21 display units at size 20 (Tools::formatLineX); a text holding "<" is
    // taken as finished HTML. The text becomes one paragraph, centred when `_center`. `closeFun`
    // has no effect (the group's `close` runs when the dialog leaves).
    static void popAlert(const std::string& _title, const std::string& _info,
                         std::optional<AlertButtonGroup> _funGroup = std::nullopt, bool _center = true,
                         std::function<void()> closeFun = nullptr);
    // An alert with the text unchanged, waiting behind a dialog that is shown. `_center` has no effect.
    static void popTips(const std::string& _title, const std::string& _info,
                        std::optional<AlertButtonGroup> _funGroup = std::nullopt, bool _center = false);
    // An untitled centred alert for an error: a plain message is first broken with the palette
    // GlobalTextStyle::COLOR_W_Y_Y_G; with a hero definition id `_res` the hero's picture shows
    // and there is no button.
    static void popError(const std::string& _msg, bool _isHtml = false, const std::string& _res = "");
    // An untitled centred alert without buttons. `_isHtml` has no effect.
    static void popMsg(const std::string& _msg, bool _isHtml = false);
    // Closes the dialog shown, then shows the 600 x 630 information dialog with the text (one
    // centred paragraph when `_center`, else unchanged). `_type` "status_boss" gives its zone-boss
    // form. `_funGroup` has no effect.
    static void popInforAlert(const std::string& _title, const std::string& _info,
                              std::optional<AlertButtonGroup> _funGroup = std::nullopt, bool _center = false,
                              const std::string& _type = "");
    // The award pop-up for the award kind, waiting behind a dialog that is shown.
    static void popAward(const std::string& _awardType, const std::string& _msg,
                         const platform::Value& _awardItem = platform::Value::null(), bool _addMsg = true,
                         const std::string& _avatarId = "");
    // A question with one or two buttons: the platform's native alert on phones and tablets (only
    // the pressed button's callback runs there, `closeFun` is not used), else an alert whose first
    // button is `button1` with `callback1` and, unless only the first callback is given, whose
    // second is `button2` (text 20121 when unset or empty) with `callback2` (functionNull when unset).
    static void tipsOS_ios(const std::string& title, const std::string& message, const std::string& button1 = "OK",
                           std::function<void()> callback1 = nullptr,
                           std::optional<std::string> button2 = std::nullopt,
                           std::function<void()> callback2 = nullptr, std::function<void()> closeFun = nullptr);
    // Does nothing.
    static void functionNull();
    // True for the account commands whose errors are shown through tipsOS_ios.
    static bool check_isSysErrorTips(const std::string& _method);

    // ==== VIP, purchases, bag and coin prompts, the return to login (GlobalFunctionVip.cpp,
    // GlobalFunctionPurchases.cpp, GlobalFunctionPrompts.cpp, GlobalFunctionSession.cpp) ====
    // Coins are always paid through payCoinVip; the status bar is reached through IPanelTopMain.

    // ---- VIP rules and badges ----
    // "vip_config"[2] (the highest level) and [3] as integers.
    static int geVipMaxLv();
    static int geVipAllLv();
    // "vip_config"[1], or the new-server rate [4] from the zone's opening (inclusive) for [5]
    // minutes when it is at least the normal one.
    static double getVipRate();
    // The client configuration's VIP switch ("is_vip" set and not 0).
    static bool checkIOSvip();
    // Seconds of VIP period left ("vip_time" against the server clock), never below 0; 0 when the
    // player is no VIP or the period's end is not a date.
    static double getVIPTimeS();
    static bool isInVipTime();
    // The time left in days, hours and minutes, or text 20197 when none is left.
    static std::string getVIPTimeTxt();
    // Takes `_coin` from the record's coins (0: nothing at all), refreshes the coin figure and adds
    // the VIP points (`_coin` x rate, or `_noRateCoin` with `_noRate`) while the VIP period runs,
    // rising as many levels as the points reach (up to the highest). Answers the message to show:
    // the points earned, the reminders for no VIP or an ended period, or "" (also after a
    // level-up, which shows the award pop-up itself).
    static std::string payCoinVip(int _coin, bool _noRate = false, int _noRateCoin = 0);
    // All points since level 1 / the points from level 1 to `_lv`.
    static int getAllVipExp();
    static double getVipEXP(int _lv);
    // The width kept for a badge of the level (-1: the player's).
    static int getVipLvWidth(int _vipLv = -1, double _scale = 0);
    // The player's (or the level's and the id's) VIP badge, or the star badge for the ids of
    // "star_id"; untouchable.
    static std::shared_ptr<engine::display::Image> getVipImg(int _vipLv = -1, const std::string& _fid = "");
    static std::shared_ptr<engine::display::Image> getVipImgTxt(int _vipLv = -1);
    // The numbered privileges and gift lines of the level as HTML ("" below level 1).
    static std::string getVIPgiftInfo(int _vip, std::uint32_t _color = 16777215, std::uint32_t _color2 = 16764006,
                                      int size = 20);
    // How much a bonus weight raises the chance of the highest enhancement multiple, as a percentage.
    static std::string getVIP_avatarBetterPer(double _var);
    // Pay switches of the build and the zone.
    static bool check_isApplePay();
    static bool check_noPayList();
    static std::string getPayOnlyStatus();
    static bool checkIsPayOnly();
    static bool checkIsPayMon30(const std::string& _sid);

    // ---- Energy, capacity and fragment-energy purchases ----
    // The buy-energy dialog: price, refills allowed today and left; "ok" buys.
    static void popEnergy();
    // "user.full_energy", "user.expand_avatar_len" (the bag size before), "user.expand_friend_len".
    static void service_energy();
    static void service_avatarNum();
    static void service_friend();
    // Reply of the three: the record's counters, then the coins paid (the reply's total for energy,
    // the configured price for places), then the VIP announcement when there is one.
    static void re_fun(const platform::Value& _re);
    // The fragment-energy purchase: refused with a message at the daily limit, with a full bar or
    // short of coins; otherwise a dialog whose "ok" sends "user.full_fragment_energy". The price paid
    // is the one shown; `_reFun` runs after a successful purchase.
    static void sevice_pvp_buy(const std::string& _title, std::function<void()> _reFun = {});

    // ---- Full-bag, shortage and VIP prompts ----
    // True when both bags have room; otherwise the full-bag dialog and false.
    static bool check_EquipAvatar_Len();
    static void popAvatarLen();
    static void popEquipFull();
    // True when the friend list has room; otherwise the limit error or the buy-places dialog.
    static bool checkFirendsLen();
    static void popCasion_A();
    static void popCasion_B(const std::string& _info = "");
    // Not enough coins for `_coin`; `_funOther` replaces the way to the coin shop; `_status` "sys"
    // gives the titled variant that closes the pop-up panels.
    static void popErrorCoin(int _coin, std::function<void()> _funOther = {}, const std::string& _status = "");
    static void popBuyVIP(std::function<void()> _funOther = {});
    // The VIP announcement `_str` with a way to the coin shop.
    static void check_vip_gotoShop(const std::string& _str);

    // ---- Return to login ----
    // Ends the game: the login, the pending requests and the hand-over values are reset, the battle
    // and the tutorial end, the registered logout resets run (LogoutResets), and 100 ms later on the
    // host's clock the pop-up panels close, the login stage is built anew and the sound restarts.
    static void quitGame();
    // True for the channels that register the device for push notifications.
    static bool check_isHadTOKEN();
    // Drops a pending rebuild of the login stage.
    static void resetSessionForTests();

    // ==== Tutorial and morph prompts (GlobalFunctionGuidePrompts.cpp) ====
    // Each prompt is an alert whose buttons lead to the screen that helps; a button runs its action,
    // then the alert closes.

    // What the prompts reach of the tutorial controller, the event hub and the hero roster; an
    // empty slot does nothing.
    struct GuidePromptHooks {
        // The running tutorial step shows its mask and story again and waits.
        std::function<void()> guideWait;
        // Starts, or completes (and reports), a tutorial group at a step.
        std::function<void(const std::string& group, int step)> startGuide;
        std::function<void(const std::string& group, int step)> finishGuide;
        // Opens the event hub on the event when it is open.
        std::function<void(const std::string& activity)> gotoOpenActivityPanel;
        // The tab the hero roster screen opens on.
        std::function<void(int index)> setRosterTab;
    };
    static inline GuidePromptHooks s_guidePromptHooks;

    // Seconds until the morph chance ends: the chance's date ("attrs"."morph"."chance" of the
    // player record) plus "morph"."params"[4] minutes of the event table, less the server clock;
    // below 0 once it has run out; -1 without a chance.
    static double checkMorph();
    // The same at the server clock `nowSecond` (seconds).
    static double checkMorph(double nowSecond);
    // Asks whether to open the morph event (nothing while a tutorial runs).
    static void popAskMorph();
    // Asks a new player whether to take the tutorial ("A" again from step 2) or skip it ("A"
    // completed, then "C" from step 1).
    static void popAskGuide();
    // The question itself: closing the dialog shown first (popAlert), or waiting behind it. It has
    // no close and the back key leaves it open; pushed aside unanswered while "A" still runs, it
    // is asked again behind the dialog that took its place.
    static void askGuide(bool replaceShown);
    // Takes the question away, shown or waiting (signing out: its tutorial is gone).
    static void dropAskGuide();
    // Before a hard stage: enhance heroes, raise equipment, or go on with `_noFun`.
    static void popHardGuide(std::function<void()> _noFun);
    // After a lost fight: enhance heroes or raise equipment, and after a fragment fight also fight again.
    static void popLoseGuide(bool _isFragment = false);

    // ==== Count badges, arena and fragment helpers, random encounters, friends and names, channel
    // switches (GlobalFunctionBadges.cpp, GlobalFunctionConfig.cpp, GlobalFunctionEncounters.cpp,
    // GlobalFunctionFriends.cpp, GlobalFunctionChannels.cpp) ====

    // ---- Count badges and the zone-boss arrow ----
    // A new untouchable badge: the tag picture "UI_tag_6_0000" with a white centred number of size
    // 15 ("N" from 10 on). A count below 1 hides picture and number; otherwise the number shows
    // only with `isShowNum`. The caller places it.
    static std::shared_ptr<engine::display::Sprite> getTagPopTip(int count, bool isShowNum = true);
    // Whether the zone-boss prompt applies: the root's bottom bar is on the stage, the zone boss is
    // switched on ("zone_boss"."open_status" not 0) and the player's level has unlocked it.
    static bool checkBossPromptOpen();
    // Points the overlay's arrow at (_x, _y + _yOffset) for "status_boss" while the prompt applies;
    // any other id does nothing.
    static void openPrompt(const std::string& _id, int _x = 370, int _y = 900, int _yOffset = 100);
    // Clears the overlay (its arrow with it) while the prompt applies.
    static void clearPromptAnimation();

    // ---- Arena tiers and fragment counts ----
    // The tier number of the arena rank: the first tier holding it (bounds inclusive), else the
    // number of tiers (0 while there are none).
    static int check_pvp_list_title(int _currNum);
    // floor(_m x ((c6 / (rank + c7)) ^ c9 + c8)) with c6 to c9 the elements 6 to 9 of the game
    // constants' "pvp_config"; NaN when they are not numbers.
    static double getPVPoutputMark(int _currNum, int _m = 1);
    // True when no piece count is the number 0 (an empty set is full).
    static bool checkFragmentIsFull(const platform::Value& _items);
    // The sum of the piece counts, made an integer after each addition.
    static int getFragmentNum(const platform::Value& _items);
    // How many piece counts are above 0.
    static int getFragmentNumType(const platform::Value& _items);

    // ---- Random encounters ----
    // The announcement clip (textures "rndAvatar1", 10 frames a second, scale 2, once), the idle
    // clip (textures "rndAvatar2", 10 frames a second, looping), both made on first use and moved
    // into the newest sprite, and whether the announcement has played (screens set it back to
    // false when they refresh).
    static inline std::shared_ptr<engine::display::MovieClip> s_rndMC1;
    static inline std::shared_ptr<engine::display::MovieClip> s_rndMC2;
    static inline bool s_rndMCShow = false;
    // The player record's encounter of the difficulty, or null.
    static platform::Value getRndAvatarObj(int _diff);
    // True while the encounter runs: its tries are not above the limit ("random_battle"[diff][2])
    // and the minutes since its start lie strictly between 0 and its lifetime ([diff][0]).
    static bool hasRndAvatar(int _diff);
    // True while the encounter runs on that combat.
    static bool isRndCombat(int _diff, const std::string& _cid);
    // A new untouchable sprite with the encounter animation: the idle clip at once when the
    // announcement has played, else the announcement (with its sound) half a second later on the
    // engine's juggler, followed by the idle clip.
    static std::shared_ptr<engine::display::Sprite> getRndSpr();
    // Swaps the announcement for the idle clip in the announcement's parent.
    static void completeRndMc(engine::events::Event* _e = nullptr);
    static void stopRndSpr();

    // ---- Friends, names, ticker lines and detail hand-over ----
    // The ticker's idle lines: the texts of RADIO_MIN up to RADIO_MAX - 1, up to the first empty
    // one, shuffled.
    static constexpr int RADIO_MIN = 46000;
    static constexpr int RADIO_MAX = 46099;
    static inline platform::Value ROLL_LIST = platform::Value::newArray();
    // {"uid", "name", "lv", "vip_lv", "avatar"} of a user record: "avatar" is the user's own
    // record of its current team's leader, given "aid" (the leader id). A record without that
    // leader gives an undefined "avatar".
    static platform::Value formateUserDataToFriend(const platform::Value& _user);
    // Removes the first request of the uid (loosely compared) from GlobalData::s_tempFriendRequest.
    // `_add` is not used.
    static void changeFriendRequestList(const platform::Value& _uid, bool _add = false);
    // Appends `_data` to GlobalData::s_tempFriend with `_add` and data; otherwise removes the first
    // entry of the uid.
    static void changeFriendList(const platform::Value& _uid, bool _add = true,
                                 const platform::Value& _data = platform::Value::null());
    // The lent hero of the friend, or null.
    static platform::Value searchFriendList(const platform::Value& _uid);
    // True when the user id holds "bot" (case-sensitive).
    static bool check_bot_user(const std::string& _uid);
    // The text of the first rule a player name breaks, or null: empty (90011), a forbidden
    // character (90122), under 2 characters or wider than 16 (10012), white space (90123).
    static platform::Value checkName(const platform::Value& _name);
    // True for the characters the game counts as white space in names.
    static bool isNameSpace(char32_t c);
    static void resetRollInfo();
    // The home screen's broadcast ticker (RuleHooks' radioPanel), or null without a root or screens.
    static std::shared_ptr<engine::display::DisplayObject> radioPanel();
    // Opens the equipment detail pop-up with the data, not recorded in the history.
    static void setDetaiEquip(const platform::Value& data);
    // Nothing: the hero detail pop-up cleans up after itself.
    static void delDetaiAvatar() {}
    // The clips, the announcement flag and the ticker lines back to their start.
    static void resetEncountersForTests();

    // ---- Channel switches ----
    // False for the channels whose server comes from the channel's sign-in ("hobios", "hobad").
    static bool check_pf_usePelvanService();
    // The game's server id inside a channel server id: for "hobios" and "hobad" the piece after
    // the first "zav" (up to a further one), null without one; "" for an empty id; for any other
    // channel the id itself.
    static platform::Value get_pf_selfServierID(const std::string& _pfSID);
    // True when the player signs in with the game's own account.
    static bool check_usePelvanID();
    // True when the gift-code entry is offered (client configuration "award_code" set and not 0).
    static bool check_awardCode();
    // True when the channel token has at least 32 characters.
    static bool check_loginUidIsStatic();
    // "UI_service_icon_000" and area - 1; area 999 shares the icon of area 4.
    static std::string getServiceIconUIname(int _bigArea);
    // An underlined white label of size 18 (140 x 30, touchable) and its text width.
    struct HelpLink {
        std::shared_ptr<engine::display::Sprite> ui;
        double w = 0;
    };
    static HelpLink get_HelpLink(const std::string& value);

    // ==== Web page, review prompt and the screen hand-overs of the dialogs (GlobalFunctionWebView.cpp,
    // GlobalFunctionDialogsMore.cpp) ====
    // The native sheet's name and the art symbol of its close button.
    static constexpr const char* WEB_SHEET_NAME = "_web_name_bg_";
    static constexpr const char* WEB_CLOSE_SYMBOL = "A_web_btn_close";
    // What the device store holds once the player dismissed the review prompt.
    static constexpr const char* REVIEW_DISMISSED = "closeComment";
    // Removes an earlier page, then (with an engine) lays a dimmed sheet with a close button over
    // the whole screen on the native stage and opens the address in a web view below a bar 50
    // units high (GlobalData::s_stageWebViewBase). `_callBack` receives every new address; the
    // close button removes both, then calls `_closeCallBack`.
    static void setWebView(const std::string& _url, std::function<void(const std::string&)> _callBack,
                           std::function<void()> _closeCallBack = nullptr);
    // Removes the sheet and clears the web view; the holder empties (also when nothing was open).
    static void delWebView();
    // What a notice says of a page handed to the desktop's browser: that it is being opened, or
    // that no browser could be started, with the page's address beneath to open it elsewhere; an
    // address the opener refuses only that it could not be opened (it is offered nowhere).
    static std::string browserNotice(bool opened, const std::string& _url);
    // The line of a page's address, to open it in a browser of the player's choice; empty for an
    // address the opener refuses.
    static std::string pageAddressLine(const std::string& _url);
    // The address callback of the outside sign-in page: no effect.
    static void webCallBack(const std::string& _url);
    // The store-review prompt of the running channel (nothing without a review page): with
    // `_url` a dialog (dismiss for good, review, later), else the review at once: "user.comment_gift"
    // is sent and the page opens outside the game. The gift's reply shows one award pop-up per award,
    // sets the currency of the last one to the reply's number and announces the gift.
    static void popAppleComment(bool _url = true);
    // The help or notice page (the notice for an empty address), titled by the page it is, queued.
    static void popPanelHelp(const std::string& _address = "");
    // The tournament's bet and flower pop-ups, not recorded in the screen history.
    static void popPanelBet();
    static void popPanelFlower();
    // The fight result screen for GlobalData::s_gameEndAwardObj; hides the bottom bar.
    static void openGameEndAward();
    // Closes every panel of the pop-up layer, then calls `closeFun`.
    static void closePopAllPanel(std::function<void()> closeFun = nullptr);
    // The hero detail pop-up for the hero selected in the list of that kind ("type_team_formation",
    // "type_avatars_manage", "type_pve_friend", "type_avatars_friend", "type_avatars_better",
    // "type_avatars_starup", "type_avatars_morph"); any other kind opens it with null.
    static void popAvatarInfo(const std::string& _type);
    // The hero detail pop-up "panel_detail_avatar" for the hero (not recorded in the screen history).
    static void setDetaiAvatar(const platform::Value& _data, bool _isLock = false);
};

}  // namespace com::pelvan::game::global
