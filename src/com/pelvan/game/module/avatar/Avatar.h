#pragma once
// One hero: a hero the player owns, a hero of another player or a stage enemy. It joins a hero
// record sent by the server (player form, battle-snapshot form, or a list) with its template
// (AvatarData) and answers what screens and the battle ask: stats and combat power, leadership,
// love level, phases, growth and the three sort keys, and the battle snapshot.
//
// Numbers follow the number rules (NumberRules): arithmetic in doubles, int() through toInt32 and
// Tools' toInt rule through NumberRules::toInt, in the server's order of operations.
//
// Stored battle values: while hpMax is 0 the stat getters compute from level, pith points,
// equipment, destiny, DN and buffs; once hpMax is non-zero (a snapshot with "hp_max", or after
// initFightAttr) they answer the stored values, with buffs applied on read.
//
// A template id the hero table lacks: the hero reads the empty template "A_0000_0" in its place
// (the id it generates still uses the given template id), and the missing id is logged once.
//
// The sort keys (getSellValue, getSwallowValue, getExpeditionValue) can be infinite or NaN for a
// template whose offerExp is 0: order by them only with Tools::sortVector (defined for any
// comparator), never with std::sort.
//
// The card, the battle figure and the battle turn are defined in other sources.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/module/BaseDisplayModule.h"
#include "com/pelvan/game/module/avatar/SortOnFun.h"
#include "engine/utils/SmallFunction.h"
#include "platform/Value.h"

namespace engine::display { class DisplayObject; class Image; class MovieClip; class Sprite; }
namespace engine::events { class Event; }
namespace engine::filters { class ColorMatrixFilter; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::command::avatar { class AvatarData; }
namespace com::pelvan::game::module::equip { class Equip; }
namespace com::pelvan::game::module::map { class BattleView; }
namespace com::pelvan::game::module::skill {
class Buff;
class SkillSet;
enum class BuffKind : std::uint8_t;
struct KnownBuff;
}

namespace com::pelvan::game::module::avatar {

class DestinyAndDN;
struct HeroRecord;

class Avatar : public BaseDisplayModule, public std::enable_shared_from_this<Avatar> {
public:
    using AvatarData = command::avatar::AvatarData;
    using Equip = equip::Equip;
    using SkillSet = skill::SkillSet;
    using Buff = skill::Buff;
    // Each entry's name is its buff's own kind text.
    using BuffTable = std::vector<std::pair<std::string, std::shared_ptr<Buff>>>;

    // ---- Class variables set from the game constants (Game::initConfig) ----
    static inline std::int32_t iconStyle = 1;
    static inline std::int32_t MISS_POINT = 20;
    static inline std::int32_t CRIT_POINT = 20;
    static inline std::int32_t MISS_MAX = 60;
    static inline std::int32_t CRIT_MAX = 80;
    static inline std::int32_t POWER_SPEED_RANGE = 1000;
    static inline std::int32_t PITH_MAX = 99;
    static inline std::int32_t PITH_POINT = 10;
    // Counter of generated ids; grows over the whole run and is never reset.
    static inline std::int32_t index = 0;
    static inline double MIN_DAMAGE_RATE = 0.1;
    static inline double REAL_DAMAGE_RATE = 0.3;
    // The hero data's sign counter rate (AvatarData::SIGN_DAMAGE_RATE).
    static inline double& SIGN_DAMAGE_RATE = AvatarData::SIGN_DAMAGE_RATE;
    static inline double CRIT_RATE = 2.0;
    static inline double DANGEROUS_RATE = 0.5;
    static inline double POWER_RATE = 0.00000001;
    static inline double POWER_HP = 0.5;
    static inline double POWER_DAMAGE = 2.0;
    static inline double POWER_DE_PH = 0.625;
    static inline double POWER_DE_MA = 0.625;
    static inline double POWER_SKILL_0_STAR = 0.1;
    static inline double POWER_SKILL_0_LV = 0.1;
    static inline double POWER_SKILL_1_STAR = 0.5;
    // Puts the variables above (not `index`) back to their declared values.
    static void resetForTests();

    // ---- Constants ----
    static constexpr std::int32_t RES_SIDE = 94;
    static constexpr std::uint32_t MISS_COLOR = 0xD0D0D0;
    static constexpr std::int32_t HP_BIG = 5;
    static constexpr std::int32_t HP_LINE = 1000;
    static constexpr std::int32_t HP_HIDE_LINE = 10000;
    static constexpr std::int32_t HP_HIDE_BIG = 50000;
    static constexpr std::int32_t HP_HIDE_GOD = 250000;
    static constexpr std::int32_t POP_STR_SIZE = 35;
    static constexpr std::int32_t POP_STR_SMALL_SIZE = 25;
    static constexpr std::int32_t POP_STR_BIG_SIZE = 45;
    static constexpr std::int32_t DEAD_FLY_RANDOM_X = 100;
    static constexpr std::int32_t DEAD_FLY_SPEED = 1000;
    static constexpr std::int32_t DEAD_FLY_NUM = 3;
    static constexpr std::int32_t MISS_X = 40;
    static constexpr std::int32_t HIT_Y = 20;
    static constexpr std::int32_t ATTACK_Y = 25;
    static constexpr std::int32_t MOVE_POS = 400;
    static constexpr std::int32_t SWING_TIMES = 3;
    static constexpr double TEST_DAMAGE_RATE = 1.0;
    static constexpr double RES_STAND_SCALE = 0.4;
    static constexpr double ACTION_TIME = 0.3;
    static constexpr double AUTO_POS_TIME = 0.6;
    static constexpr double SHOW_TIME = 0.5;
    static constexpr double SKILL_TIME = 0.5;
    static constexpr double WAIT_TIME = 0.4;
    static constexpr double ACTION_SHORTCUT = 0.08;
    static constexpr double MOVE_TIME = 0.4;
    static constexpr double SWING_TIME = 0.12;
    static constexpr double HIT_TIME = 0.2;
    static constexpr double RE_LINE_TIME = 2.8;
    static constexpr double DEAD_TIME = 0.5;
    static constexpr double MISS_TIME = 0.2;
    static constexpr double ROTATION_TIME = 0.3;
    static constexpr double ATTACK_TIME = 0.25;
    static constexpr double AOE_TIME = 0.15;
    static constexpr double POISON_TIME = 1.0;
    static constexpr double BLESS_TIME = 1.0;
    static constexpr double MG_MOVE_TIME = 1.2;
    static constexpr double CLOSE_LINE_TIME = 2.0;
    static constexpr double POP_STR_TIME = 0.5;
    static constexpr double POP_STR_LONG_TIME = 0.75;
    static constexpr double POP_STR_LONG_LONG_TIME = 1.0;
    static constexpr double DEAD_FLY_DELAY = 0.4;
    static constexpr double DEAD_FLY_RATE = 0.2;
    static constexpr double DEAD_FLY_FADE_TIME = 0.1;
    static constexpr double DEAD_FLY_SCALE = 1.1;
    static constexpr double FIGHT_RES_SCALE = 1.0;
    static constexpr double SUMMON_RES_SCALE = 0.8;
    static constexpr double BOSS_RES_SCALE = 1.3;
    static constexpr double ACTION_SCALE = 1.2;
    static constexpr double BOUNCE_SCALE = 1.15;
    static constexpr double MISS_SCALE = 0.9;
    static constexpr double MOVE_ROTATION = 0.1;
    static constexpr double SWING_ROTATION = 0.5;

    // The source of destiny and DN bonuses: the rules (DestinyAndDNRules) in the client and the
    // replay tool alike. A test may install numbers of its own (not owned; null restores the rules).
    static void setDestinyAndDNSource(DestinyAndDN* source);
    // The installed source (the rules when none is installed); equipment asks it too.
    static DestinyAndDN& destinyAndDNSource();
    // True while a source other than the rules themselves is installed.
    static bool hasDestinyAndDNSource();

    // Makes a hero for the id with the record (keyed record, list, or null). Without a truthy record
    // and with `_upstart` false the player's own record is looked up (getUserAvatarObj). The id
    // loses its first ".".
    explicit Avatar(const std::string& _id, const platform::Value& _data = platform::Value::null(),
                    bool _upstart = false);
    // The same for a record whose members `_read` holds already (HeroRecord of `_data`).
    Avatar(const std::string& _id, const platform::Value& _data, const HeroRecord& _read);
    ~Avatar() override;

    std::string qualifiedTypeName() const override { return "com.pelvan.game.module.avatar::Avatar"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.module::BaseDisplayModule"; }

    // ---- Record and lifecycle ----
    void init(const platform::Value& _data);
    void initSkills();
    // Turns the hero into the server's snapshot: keeps its lane, position and action number, takes
    // the snapshot's template, values, skills and equipment, and empties its hit points (entering
    // the fight refills them).
    void reInit(const platform::Value& _data);
    // The snapshot record, keys in the server's order.
    platform::Value toDataObj() const;
    // The snapshot with the player-form values ("id", pith points, love, phase).
    platform::Value toDataNormalObj() const;
    // A deep copy of the player's own record of the hero (by the number after "|"), with "aid" set
    // to its key; null when none matches.
    static platform::Value getUserAvatarObj(const std::string& _id = "0",
                                            const platform::Value& _src = platform::Value::null());
    std::shared_ptr<SkillSet> getBookSkill();
    std::int32_t getIndex() const;
    std::int32_t getStar() const;
    std::int32_t getType() const;
    std::shared_ptr<AvatarData> avatarData() const;
    // The same record without a shared reference (null without one): for the battle's hot paths.
    const AvatarData* avatarDataPtr() const noexcept {
        if (m_data.get() == mDefinitionOf) [[likely]] return mDefinition;
        return definitionOf();
    }
    std::string resId() const;
    bool isBot() const;
    void clearDestinydata() { mDestiny = platform::Value::null(); }
    void clearDNdata() { mDNdata = platform::Value::null(); }
    // Releases the skills and the buffs (the display objects go with clearRes of the display).
    void clearData();

    // ---- Stats and power ----
    std::int32_t getHpMax(std::int32_t _lv = -1, std::int32_t _pith = -1, bool _hasEquip = false) const;
    std::int32_t getDamage(std::int32_t _lv = -1, std::int32_t _pith = -1, bool _hasEquip = false) const;
    std::int32_t getDePh(std::int32_t _lv = -1, std::int32_t _pith = -1, bool _hasEquip = false) const;
    std::int32_t getDeMa(std::int32_t _lv = -1, std::int32_t _pith = -1, bool _hasEquip = false) const;
    std::int32_t getSpeed(bool _hasEquip = false) const;
    std::int32_t getRange(bool _hasEquip = false) const;
    std::int32_t getHit() const;
    std::int32_t getFlee() const;
    std::int32_t getCrit() const;
    std::int32_t getTough() const;
    std::int32_t getLeadership(bool _isData = false) const;
    std::int32_t getPower(bool _isLeader = false, std::int32_t _lv = -1, bool _hasEquip = false) const;
    void initFightAttr();
    void setEquips(const platform::Value& _list = platform::Value::null(), bool _isMy = true,
                   const platform::Value& _src = platform::Value::null());
    void setDestinyAndDN(const std::string& _aid = "", const platform::Value& _team = platform::Value::null(),
                         const platform::Value& _equip = platform::Value::null(),
                         const platform::Value& _equips = platform::Value::null(),
                         const platform::Value& _dn = platform::Value::null(), bool _isNo = false);
    double getSkillProMother() const;
    double getSkillPro() const;
    std::int32_t getPithNum() const;
    std::vector<std::int32_t> getSymp() const;
    std::vector<std::string> getSympType() const;
    // [love level, love gathered within it, love the next level needs].
    std::vector<double> getLoveList() const;
    platform::Value getPhaseList() const;
    std::int32_t getPhaseLv() const;

    // ---- Growth, value and phases ----
    std::int32_t getLvMax() const;
    std::int32_t getNextExp(std::int32_t _lv = -1) const;
    std::int32_t getAllExp(std::int32_t _lv = -1, bool _isShow = false) const;
    std::int32_t getOfferExp(std::int32_t _lv = -1) const;
    // What this hero gives when fed to another: {"exp", "gold"}, both its offer (getOfferExp): the
    // gold an enhancement costs equals the experience it gives.
    platform::Value getFeedGive() const;
    // Where `_exp` experience into level `_lv` takes the hero: while it is above the level's next
    // (getNextExp), that is taken and the level rises, at most `_maxSteps` times (`stopped` then);
    // at the level cap the next is the largest int, so the rest stays. An enhancement's result.
    struct ExpWalk {
        std::int32_t lv = 0;
        double exp = 0;          // experience into `lv`
        std::int32_t next = 0;   // getNextExp of `lv`
        std::int32_t steps = 0;  // levels risen
        bool stopped = false;
    };
    ExpWalk walkExp(double _exp, std::int32_t _lv, std::int32_t _maxSteps = std::numeric_limits<std::int32_t>::max()) const;
    std::int32_t getStarMax() const { return 6; }
    std::int32_t getPhase() const;
    static std::int32_t getPhaseMax(const std::string& _id);
    std::int32_t getPhasePith() const;
    std::int32_t getPhaseType() const;
    double getIdValue() const;
    bool isStarUpStuff() const;
    double getSellValue() const;
    double getSwallowValue(const Avatar& _a) const;
    bool isSwallowProtect(const Avatar& _a) const;
    double getExpeditionValue() const;

    // ---- Target selection (Avatar.targets.cpp) ----
    // The order of this hero's behaviour: nearest first (action type 1), most health lost first (2),
    // strongest attack first (3, 4 and any other).
    SortOnFun getSortOnFun() const;
    // The candidates this hero reaches, in the order of _sortFun (the list's order when absent): on
    // its lane (every lane for a range above LINE_POS), alive, within _range positions (its attack
    // range when negative), without heroes that never walk when _banStand. A range of 0 answers
    // this hero alone when it stands in the list, else nobody. A new list.
    std::vector<std::shared_ptr<Avatar>> findAimList(const std::vector<std::shared_ptr<Avatar>>& _checkList,
                                                     const SortOnFun& _sortFun = {}, std::int32_t _range = -1,
                                                     bool _banStand = false) const;
    // The same list written into `_out` (emptied first; not `_checkList` itself).
    void findAimListInto(std::vector<std::shared_ptr<Avatar>>& _out,
                         const std::vector<std::shared_ptr<Avatar>>& _checkList, const SortOnFun& _sortFun = {},
                         std::int32_t _range = -1, bool _banStand = false) const;
    // A list of heroes lent from a pool of kept lists, for the lists a turn builds and drops (targets,
    // copies of a team): empty when lent, emptied when given back at the end of its scope, its
    // storage kept for the next loan.
    class PooledList {
    public:
        PooledList();
        ~PooledList();
        PooledList(const PooledList&) = delete;
        PooledList& operator=(const PooledList&) = delete;
        std::vector<std::shared_ptr<Avatar>>& operator*() noexcept { return *mList; }
        std::vector<std::shared_ptr<Avatar>>* operator->() noexcept { return mList; }

    private:
        std::vector<std::shared_ptr<Avatar>>* mList;
    };
    // Whether findAimList finds anybody (its order aside): the same test, with no list made.
    bool findsAny(const std::vector<std::shared_ptr<Avatar>>& _checkList, std::int32_t _range = -1,
                  bool _banStand = false) const;
    // The first of findAimList, or null.
    std::shared_ptr<Avatar> findAim(const std::vector<std::shared_ptr<Avatar>>& _checkList,
                                    const SortOnFun& _sortFun = {}, std::int32_t _range = -1,
                                    bool _banStand = false) const;
    // Strikes the targets of findAimList (attackAimList with the other arguments as given); answers
    // the first target, null (striking nobody) when none is in reach.
    std::shared_ptr<Avatar> checkAllAttack(const std::vector<std::shared_ptr<Avatar>>& _checkList,
                                           const SortOnFun& _sortFun = {}, std::int32_t _range = -1,
                                           bool _banStand = false, std::int32_t _type = -1, double _rate = 1,
                                           std::int32_t _aoe = 0, const std::string& _effectSet = {},
                                           const Buff* _buff = nullptr, double _finalRate = 1);
    // checkAllAttack unless this hero's lane is decided or no battle runs (then null, nothing done).
    std::shared_ptr<Avatar> checkAttack(const std::vector<std::shared_ptr<Avatar>>& _checkList,
                                        const SortOnFun& _sortFun = {}, std::int32_t _range = -1,
                                        bool _banStand = false, std::int32_t _type = -1, double _rate = 1,
                                        std::int32_t _aoe = 0, const std::string& _effectSet = {},
                                        const Buff* _buff = nullptr, double _finalRate = 1);
    // The comparators, seen from this hero: -1 puts _a1 first, 1 _a2, 0 keeps the order. Against
    // enemies (_a1 of another team) a taunting hero comes first.
    std::int32_t sortOnPos(const Avatar& _a1, const Avatar& _a2) const;
    std::int32_t sortOnHpLoss(const Avatar& _a1, const Avatar& _a2) const;
    std::int32_t sortOnDamage(const Avatar& _a1, const Avatar& _a2) const;
    static std::int32_t sortOnPosLine(const Avatar& _a1, const Avatar& _a2);

    // ---- The hero's turn (Avatar.turn.cpp) ----
    // Positions in reline and refreshReline that stand for "the lane's own end" and "offset 0".
    static constexpr std::int32_t NO_POS = -2147483647 - 1;
    // Enters the battle on the lane at the share of the lane from the team's own end (position 0
    // without a battle), with empty buffs, the battle values stored and the figure ready.
    void goFight(std::int32_t _team, std::int32_t _line, double _perPos, bool _isLeader);
    // Before a fight: the figure stops and stands ready, a fallen hero gets its full health back, the
    // skills wait their warm-up, the buff clips are shown again.
    void ready();
    // The hero's action when the round loop asks it; false (taking no time) when it cannot act: no
    // battle, fallen, or its lane decided. The end of the action is scheduled at the time line's
    // final value, at least 0.3 s.
    bool checkAction();
    // The same for this hero as `_self`, its owner, holds it (the turn loop's own reference), so
    // that the owner is not looked up again.
    bool checkAction(const std::shared_ptr<Avatar>& _self);
    // Tries the book skill, the own skill and, for the leader, the super skill; true when one of them
    // made the hero dash backward.
    bool checkSkill();
    // Health below DANGEROUS_RATE of the maximum.
    bool checkDangerous() const;
    // Moves the hero along its lane, forward or back, by its speed (_dis 0) or _dis, clamped by the
    // enemy's front; _avatar is the hero that carries it along (its offset then moves towards the
    // carrier's, within the side limit; a carrier standing at this hero's old place gives its own).
    // Answers the move's time in seconds and, unless _noTime, holds up the action by that time less
    // ACTION_SHORTCUT.
    double checkMove(bool _isForward, std::int32_t _dis = 0, const Avatar* _avatar = nullptr, double _delay = -1,
                     bool _noTime = false, const std::string& _effectSet = {});
    // Moves the hero to another lane at once (NO_POS: its team's end of the lane; NO_POS offset: 0);
    // the figure follows 1.4 + _delay s later.
    void reline(std::int32_t _line, std::int32_t _pos, std::int32_t _offset, double _delay, double _startDelay);
    // The figure into its lane's layer, then placed (refreshPos).
    void refreshReline(std::int32_t _line, std::int32_t _pos, std::int32_t _offset);
    // Places the figure at _pos and _offset (the hero's own for a negative one); changes no field.
    void refreshPos(std::int32_t _line = -1, std::int32_t _pos = -1, std::int32_t _offset = -1);
    std::int32_t otherTeam() const { return 3 - team; }
    // The share of the lane between the team's own end and the position, in hundredths.
    static double getPosPer(std::int32_t _pos, std::int32_t _team);
    double posPer() const { return getPosPer(pos, team); }
    // The figure's steps: range marker, entrance walk, hops, swings and speech.
    void showRange(std::int32_t _range);
    void followRange();
    void hideRange();
    void showMove(double _delay);
    void resSpeak();
    void resBounce(std::int32_t _x, std::int32_t _y, double _scale, double _stepTime, double _allTime);
    void resSwing(double _stepTime, double _allTime);

    // The buff of the kind, or null (also when the hero has no buff table).
    // (A reference into the table: copy it to keep it past a change of the buffs.)
    const std::shared_ptr<Buff>& findBuff(std::string_view _type) const;
    // The same for a kind the rules know, found by its number (a hero without buffs answers here).
    const std::shared_ptr<Buff>& findBuff(const skill::KnownBuff& _kind) const {
        return buffs && !buffs->empty() ? findKnownBuff(_kind) : s_noBuff;
    }

    // ---- Combat: strikes, damage and healing, death (Avatar.combat.cpp) ----
    // Game state changes at once; every visible step is scheduled on the battle clock at
    // GameMap::actionDelay (GameMap::schedule). Scheduled steps hold the heroes weakly: a hero that is
    // not owned by a shared_ptr changes state as usual but shows nothing.
    using AvatarList = std::vector<std::shared_ptr<Avatar>>;
    // One strike of this hero on the ordered targets; answers the sum of the injuries (damage dealt or
    // health restored), 0 for an empty list. An empty _effectSet stands for the hero's own set.
    std::int32_t attackAimList(const AvatarList& _aimAvatarList, std::int32_t _type = -1, double _rate = 1,
                               std::int32_t _aoe = 0, const std::string& _effectSet = {}, bool _banStand = false,
                               const Buff* _buff = nullptr, std::int32_t _range = -1, double _finalRate = 1);
    // [damage after defence and _finalRate, whether the sign counter rate applied].
    static std::pair<std::int32_t, bool> countDamage(const Avatar& _a1, const Avatar& _a2, std::int32_t _damage,
                                                     std::int32_t _type = -1, double _finalRate = 1);
    // The game constants' "attack" list as it stands now (undefined when there is none).
    static const platform::Value& attackList();
    // Element _k of the game constants' "attack" list, as a number.
    static double attackRule(std::size_t _k);
    // True when _a2 dodges _a1's strike (one draw of the combat stream unless _a2 stands).
    static bool checkMiss(const Avatar& _a1, const Avatar& _a2, const std::string& _eId = {});
    // The crit multiplier of _a1 on _a2, 1 without a crit (one draw of the combat stream).
    static double checkCrit(const Avatar& _a1, const Avatar& _a2);
    // Plays a hit effect on this hero, turned away from the source for a directional effect.
    void hitEffect(const std::string& _eId = {}, const Avatar* _srcAvatar = nullptr) const;
    // hp / hpMax.
    double hpRate() const;
    // Applies one hit or heal; answers the health taken or restored (0 for a hero already down).
    std::int32_t injured(std::int32_t _damage, double _critRate = 1, const std::string& _eId = {},
                         std::int32_t _type = -1, const Avatar* _srcAvatar = nullptr, const std::string& _sId = {},
                         bool _isWeak = false, Avatar* _hitAvatar = nullptr, const Buff* _newBuff = nullptr);
    // The hero has died: its exit is scheduled, the lane and end tests run at once. _srcAvatar is
    // given for an overkill only.
    void dead(const Avatar* _srcAvatar = nullptr);
    // Schedules a visible step of this hero at GameMap::actionDelay + _offset; it is dropped when the
    // hero is gone by then (or was never owned by a shared_ptr), and not scheduled at all when the
    // battle view shows no steps (BattleView::showsSteps).
    // A step's closure of up to 96 bytes (two effect ids, a few numbers and a weak reference) is
    // kept without an allocation; with the hero's weak reference it still fits the battle clock's
    // callback in place.
    using ShowStep = engine::utils::SmallFunction<void(map::BattleView&, const Avatar&), 96>;
    void showLater(ShowStep&& _step, double _offset = 0) const;

    // ---- Combat: buffs (Avatar.buffs.cpp) ----
    void initbuffs();
    // Shows the buff's clip on the figure (scheduled by addBuff).
    void showBuff(const std::shared_ptr<Buff>& _buff) const;
    void addBuff(const std::string& _type, std::int32_t _round, double _value = 0, double _delay = 0,
                 std::int32_t _size = -1);
    void removeBuff(const std::string& _type);
    void removeAllDebuff();
    void removeAllGoodBuff();
    void removeAllBuff();
    void resetBuff();
    // The start-of-turn count-down and ticks; true when the hero died of them (hp is then 0).
    bool checkBuff();

    // ---- Display: the card, the battle figure and its health bar ----
    // Defined in Avatar.card.cpp, Avatar.figure.cpp and Avatar.hpbar.cpp, which belong to the game
    // library, not to the core. The display pieces are `mutable`: the battle view sees heroes as
    // const and builds, swaps and drops the pieces of their figures.

    // The card (built once; the flags of later calls change nothing), flattened on every call.
    std::shared_ptr<engine::display::Sprite> getAvatarRes(bool _isFight = false, bool _isLeader = false,
                                                          bool _touchUI = false) const;
    // Builds a card into `_avatarRes` (emptied and its children disposed first) or a new sprite;
    // sets m_icon but not m_avatarRes. A hero without a definition shows the empty template's card.
    std::shared_ptr<engine::display::Sprite> newAvatarRes(std::shared_ptr<engine::display::Sprite> _avatarRes = nullptr,
                                                          bool _isFight = false, bool _isLeader = false,
                                                          bool _touchUI = false) const;
    // The definition the card and the figure show: the hero's own, or for a hero without one the
    // empty template (the hero's id logged once), so that a bad record never breaks a screen.
    const AvatarData& shownData() const;
    // The hero's scale on the battle scene: a boss 1.3, a summoned hero (or one without buffs) 0.8,
    // else 1.0 (defined with the model: no display code).
    double getScale() const;
    // The icon's colour filter (the same matrix for every `_morph`).
    static std::shared_ptr<engine::filters::ColorMatrixFilter> getColorMatrixFilter(std::int32_t _morph = 1);
    // Redraws a filtered icon at the next frame.
    void refreshIcon() const;
    // Touch listener for a card: an ended touch on the card opens the hero's detail pop-up.
    void touchDetaiAvatar(engine::events::Event* _event) const;
    // Releases the card (disposed).
    void clearUI();
    // Releases the battle figure's pieces (forgotten, not disposed; the action text and the drop bag
    // disposed), the icon's filter and the equipment's display resources.
    void clearRes();
    // clearUI, clearRes, clearData.
    void allClear();
    // The card disposed, the battle display forgotten, the skills and buffs released: what a hero's
    // owner calls when it no longer shows the hero (the same steps as allClear).
    void clear();
    // Points the screens' card slots (the list rows' HeroCardHooks, the rewards' AwardHooks::heroCard)
    // at the hero's own card; start-up calls it.
    static void installDisplay();

    // The battle figure, built on first use in the style `iconStyle` has at that moment.
    const std::shared_ptr<engine::display::Sprite>& fightRes() const;
    // Builds the figure into `_fightRes` (emptied and its children disposed first) or a new sprite;
    // sets the pieces below but not m_fightRes.
    std::shared_ptr<engine::display::Sprite> newFightRes(std::shared_ptr<engine::display::Sprite> _fightRes = nullptr) const;
    // "touch" listener of a figure that shows an action number: a touch that begins on it outside a
    // fight dispatches "update_pve_drag_avatar" on the game's event bus (during a tutorial only for
    // the hero the tutorial step names).
    void onTouch(engine::events::Event* _event) const;
    // The tutorial step's data record while a tutorial runs (its "ma" names the one hero a touch may
    // pick up); filled by the tutorial controller. Empty: no step data, so no hero may be picked up.
    static inline std::function<platform::Value()> guideStepData;

    // The health bar at the new health `_hp` (already stored): the fill, the band over the change
    // and the figure's reaction, on the battle clock.
    void refreshHp(std::int32_t _hp, bool _isInit = false) const;
    const std::shared_ptr<engine::display::Image>& hpFrame() const { return m_hpFrame; }
    // Removes and disposes the action number and its text.
    void hideActionNum() const;

    // The display pieces (null while absent).
    mutable std::shared_ptr<engine::display::Image> m_icon;        // the picture of the latest card built
    mutable std::shared_ptr<engine::display::Sprite> m_avatarRes;  // the card
    mutable std::shared_ptr<engine::display::Sprite> m_fightRes;   // the battle figure
    mutable std::shared_ptr<engine::display::Sprite> m_fightBg;    // frame style: background, body, frame
    mutable std::shared_ptr<engine::display::Image> m_fightRange;  // the range marker
    mutable std::shared_ptr<engine::display::Image> m_hpFrame;     // the frame around the bar
    mutable std::shared_ptr<engine::display::Sprite> m_hpSlotMask; // its clip rectangle is the fill
    mutable std::shared_ptr<engine::display::Sprite> m_hpSlot;     // the full-length bar
    mutable std::shared_ptr<engine::display::Sprite> m_hpSlotGlow; // the band over the changed part
    mutable std::shared_ptr<engine::display::Image> m_hpSlotGlowImg;
    mutable std::shared_ptr<engine::display::Sprite> m_buff;       // the layer of buff clips
    mutable std::shared_ptr<engine::display::Sprite> m_actionNum;  // the action number
    mutable std::shared_ptr<engine::text::TextField> m_tf;         // its text
    mutable std::shared_ptr<engine::display::MovieClip> m_drop;    // the drop bag on the scene
    // ---- end of the display block ----

    // ---- Fields ----
    bool isShowLock = false;
    std::weak_ptr<Avatar> dragAvatar;   // not owned
    bool isOthers = false;
    std::int32_t actionNum = 0;
    std::string id;
    bool isLocked = false;
    bool isNPC = false;
    std::int32_t indexID_s = 0;
    std::int32_t team = 0;
    std::int32_t line = 0;
    std::int32_t pos = 0;
    double offset = 0;
    double offsetAim = 0;
    std::int32_t hp = 0;
    std::int32_t hpMax = 0;
    std::int32_t ap = 0;
    std::int32_t dePh = 0;
    std::int32_t deMa = 0;
    std::int32_t speed = 0;
    std::int32_t range = 0;
    std::int32_t hit = 0;
    std::int32_t flee = 0;
    std::int32_t crit = 0;
    std::int32_t tough = 0;
    bool isLeader = false;
    bool isBoss = false;
    bool isDrop = false;
    double dropRate;
    std::string dropId;
    std::shared_ptr<SkillSet> skill0;
    std::shared_ptr<SkillSet> skill1;
    std::shared_ptr<SkillSet> skill2;
    // Active buffs in a fight, by kind; null outside a fight.
    std::shared_ptr<BuffTable> buffs;
    std::int32_t lv = 0;
    std::int32_t exp = 0;
    std::int32_t slv = 0;
    std::int32_t loveExp = 0;
    std::int32_t morph = 0;
    std::int32_t hpP = 0;
    std::int32_t apP = 0;
    std::int32_t dePhP = 0;
    std::int32_t deMaP = 0;
    std::int32_t phase = 0;
    std::vector<std::shared_ptr<Equip>> equips;
    platform::Value mDestiny;
    platform::Value mDNdata;
    platform::Value mData;

private:
    // ---- Pictures of the card and the figure (Avatar.figure.cpp) ----
    // The image `make` builds of the picture `name`. When the art has not even the default picture,
    // so that the engine refuses the image, a blank 1 x 1 picture that draws nothing stands in and
    // the name is logged once: the card or figure is still built and the battle goes on.
    static std::shared_ptr<engine::display::Image> pictureOrBlank(
        const std::string& name, const std::function<std::shared_ptr<engine::display::Image>()>& make);
    // ---- end of the pictures block ----

    // ---- Combat helpers (Avatar.combat.cpp) ----
    // The hero's point on the effect layer: its shown lane's axis plus its offset, and its position.
    std::pair<std::int32_t, std::int32_t> pixelPoint() const;

    // Which of the four base stats a computation is for.
    enum class BaseStat { Hp, Ap, DePh, DeMa };
    enum class Accuracy { Hit, Flee, Crit, Tough };
    std::int32_t baseStat(BaseStat stat, std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const;
    std::int32_t accuracy(Accuracy stat) const;
    double buffFactor(const skill::KnownBuff& divide, const skill::KnownBuff& multiply) const;
    // baseStat's and accuracy's value for a hero without stored values (hpMax 0), before the buffs.
    std::int32_t computedBaseStat(BaseStat stat, std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const;
    std::int32_t computedAccuracy(Accuracy stat) const;
    // getSpeed with its buffs (or computed).
    std::int32_t speedWithBuffs(bool _hasEquip) const;
    static inline const std::shared_ptr<Buff> s_noBuff{};
    const std::shared_ptr<Buff>& findKnownBuff(const skill::KnownBuff& _kind) const;
    // The hero's first buff entry of the kind (a known kind by its number, another by its text),
    // or the table's end; the table must exist.
    BuffTable::iterator buffEntry(skill::BuffKind _kind, std::string_view _type) const;
    // Removes the first buff of the kind, as removeBuff does.
    void removeBuffOf(skill::BuffKind _kind, std::string_view _type);
    // The template, never null (the empty template stands in for a missing one).
    const AvatarData& tpl() const {
        const AvatarData* data = avatarDataPtr();
        return data ? *data : blankTemplate();
    }
    static const AvatarData& blankTemplate();
    bool isReserved() const;

    // The template id the hero was made for (before "|" or "-").
    std::string m_templateId;
    // m_data as the hero's record, for the record it was looked up for.
    mutable const command::BaseData* mDefinitionOf = nullptr;
    mutable const AvatarData* mDefinition = nullptr;
    // avatarDataPtr for a record other than the one the two above were worked out for.
    const AvatarData* definitionOf() const noexcept;
    // The constructors' and init's work; `_read` holds `_data`'s members when it is given.
    Avatar(const std::string& _id, const platform::Value& _data, bool _upstart, const HeroRecord* _read);
    void initFrom(const platform::Value& _data, const HeroRecord* _read);
    // No buff table, or an empty one: the stored stats stand as they are.
    bool withoutBuffs() const noexcept { return !buffs || buffs->empty(); }
};

// The stat getters answer a hero with stored values and no buffs at the call (the fight's usual
// case); the rest is baseStat's and accuracy's.
inline std::int32_t Avatar::getHpMax(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const {
    return hpMax != 0 ? hpMax : baseStat(BaseStat::Hp, _lv, _pith, _hasEquip);
}
inline std::int32_t Avatar::getDamage(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const {
    if (hpMax != 0 && withoutBuffs()) return ap > 0 ? ap : 0;
    return baseStat(BaseStat::Ap, _lv, _pith, _hasEquip);
}
inline std::int32_t Avatar::getDePh(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const {
    if (hpMax != 0 && withoutBuffs()) return dePh > 0 ? dePh : 0;
    return baseStat(BaseStat::DePh, _lv, _pith, _hasEquip);
}
inline std::int32_t Avatar::getDeMa(std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const {
    if (hpMax != 0 && withoutBuffs()) return deMa > 0 ? deMa : 0;
    return baseStat(BaseStat::DeMa, _lv, _pith, _hasEquip);
}
inline std::int32_t Avatar::getSpeed(bool _hasEquip) const {
    return hpMax != 0 && withoutBuffs() ? speed : speedWithBuffs(_hasEquip);
}
inline std::int32_t Avatar::getHit() const { return hpMax != 0 && withoutBuffs() ? hit : accuracy(Accuracy::Hit); }
inline std::int32_t Avatar::getFlee() const { return hpMax != 0 && withoutBuffs() ? flee : accuracy(Accuracy::Flee); }
inline std::int32_t Avatar::getCrit() const { return hpMax != 0 && withoutBuffs() ? crit : accuracy(Accuracy::Crit); }
inline std::int32_t Avatar::getTough() const {
    return hpMax != 0 && withoutBuffs() ? tough : accuracy(Accuracy::Tough);
}

}  // namespace com::pelvan::game::module::avatar
