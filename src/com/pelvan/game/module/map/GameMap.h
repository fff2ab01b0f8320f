#pragma once
// One battle: the stage definition, the two teams on the lanes, the round state, the result of every
// lane and the battle's winner.
//
// Team 1 is always the player's side, team 2 the opponents. Lanes are numbered from 0 at the left;
// positions run from 0 to Position::LINE_POS. Team 1 starts at the LINE_POS end and moves towards 0,
// team 2 the other way.
//
// The running battle is `currentMap` (not owned: a map registers itself when it builds its lanes and
// leaves the field on clear or destruction). Per-lane lookups are bounds-checked: a lane outside the
// stage counts as decided and holds nobody.
//
// The statics lastCid and lastDiff outlive a battle object: an automatic repeat re-creates the same
// fight with them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/module/BaseModule.h"
#include "com/pelvan/game/module/map/FightCheck.h"
#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::map { class GameMapData; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::module::map {

class BattleClock;
class BattleHost;
class BattleView;
struct ErrorLog;

class GameMap : public BaseModule {
public:
    using Avatar = avatar::Avatar;
    using AvatarPtr = std::shared_ptr<Avatar>;
    using AvatarList = std::vector<AvatarPtr>;

    static constexpr const char* RANDOM_ID = "random";
    static constexpr const char* PVP_ID = "pvp";
    static constexpr const char* FRAGMENT_ID = "fragment";
    static constexpr const char* EXTREME_ID = "extreme";
    static constexpr const char* EXPLORATION_ID = "exploration";

    // The answer of getNaerestFightLine when no other lane is fighting; it names no lane.
    static constexpr std::int32_t NO_LINE = 2147483647;
    // addAvatar's "no offset given".
    static constexpr std::int32_t NO_OFFSET = -2147483647 - 1;

    // The round limit: reaching it gives the win to team 2 (except under sudden death).
    static inline std::int32_t ROUND_MAX = 30;
    // Damage events counted in the current fight.
    static inline std::int32_t damageNum = 0;
    // The running battle, or null.
    static inline GameMap* currentMap = nullptr;
    // The hero whose action runs, or null.
    static inline AvatarPtr currentAvatar;
    // The action time line in battle seconds: when the running action's next visible step plays.
    static inline double actionDelay = 0.0;
    // The reply of the last battle torn down (undefined before the first).
    static inline platform::Value lastRe;
    // The stage id of the last battle created (empty before the first).
    static inline std::string lastCid;
    // The difficulty of the last story battle, or the row index of a built stage; -1 at start.
    static inline std::int32_t& lastDiff = command::map::GameMapManager::lastDiff;
    // The battle is rebuilt from a stored reply rather than from the player's formation.
    static inline bool isLoad = false;
    // A fight loaded from a file; reset by the root screen before a battle.
    static inline bool isLoadFile = false;

    // The view the battle shows itself through (not owned); null shows nothing.
    static void setView(BattleView* view) noexcept;
    static BattleView& view() noexcept;
    // The clock the battle's visible steps run on (not owned); null restores the battle core's own.
    static void setClock(BattleClock* clock) noexcept;
    static BattleClock& clock() noexcept;
    // Runs _call on the battle clock at actionDelay + _offset (at once when that is 0 or less).
    static void schedule(engine::utils::Callback&& _call, double _offset = 0);

    // Picks the stage and the game mode by the stage id and builds the map. "pvp" and an empty id
    // make an arena battle. A stage the tables cannot give is logged and builds no battle (no lanes,
    // not current).
    explicit GameMap(const std::string& _dataId, std::int32_t _diff = 0, bool _isLoad = false);
    // A story battle on a given stage definition, without the stage tables (headless replays, tests).
    explicit GameMap(std::shared_ptr<command::map::GameMapData> _stage, std::int32_t _diff = 0);
    ~GameMap() override;

    GameMap(const GameMap&) = delete;
    GameMap& operator=(const GameMap&) = delete;

    std::string qualifiedTypeName() const override { return "com.pelvan.game.module.map::GameMap"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.module::BaseModule"; }

    // The stage definition, or null when the stage was missing.
    std::shared_ptr<command::map::GameMapData> gameMapData() const;
    // The number of lanes (0 without a stage).
    std::int32_t lineCount() const;

    // ---- Set-up ---------------------------------------------------------------------------------
    // The battle map: becomes current, lane lists of zeros, lane geometry, winner 0; shows the lanes,
    // background and heads-up display the first time; builds both teams (from the formation list
    // `_list` when given) and spreads every lane. Without a stage or its lists it logs and builds no
    // battle.
    void initMap(bool _isReplay = false, const platform::Value& _list = platform::Value::null());
    // The battle's title: the stage name, the two players' names of a reply in the other modes, the
    // difficulty's suffix on a story stage.
    std::string getName() const;
    // The picture id of the enemy leader (the first enemy when none leads); "" without enemies.
    std::string getBossResId() const;
    // Releases every hero of both teams and leaves both lists empty.
    void clearAvatarList(bool _isRes = false);
    // The stage's preset team-1 rows standing on the lane.
    std::int32_t getConfigLineNum(std::int32_t _line = -1) const;
    // Tears the battle down (the steps waiting on the battle clock go too); keeps a held reply in lastRe.
    void clear(bool _resetMusic = true);

    // ---- Battle set-up (GameMap.setup.cpp) --------------------------------------------------------
    // The game around the battle (not owned; null restores the base host, which sends nothing).
    static void setHost(BattleHost* host) noexcept;
    static BattleHost& host() noexcept;
    // The highest speed level the player may pick, handed to the view with whether the current
    // level is clamped to it.
    void initUi();
    // Builds both teams: the offered heroes of the formation list, the placed formation (myList),
    // the stage's preset heroes of team 1 and the enemies. A list item whose hero id repeats an
    // earlier item's makes no hero. Without a stage or its lists it logs and builds nothing.
    void initAvatar(const platform::Value& _list = platform::Value::null());
    // Which combat music plays: 0 to 3.
    std::int32_t musicTrack() const;
    // The name of that track.
    std::string musicId() const;

    // ---- Formation (GameMap.formation.cpp) ------------------------------------------------------
    // Places a hero; with an offset (the formation screen) records it in myList and the player's
    // heroes, and spreads its lane. The entrance plays from actionDelay and adds 0.75 s to it.
    void addAvatar(const AvatarPtr& _avatar, std::int32_t _team, std::int32_t _line, std::int32_t _pos,
                   bool _isLeader = true, std::int32_t _offset = NO_OFFSET);
    // Whether a team-1 hero may be dropped at cross-lane coordinate _offset and position _pos.
    bool checkAdd(std::int32_t _offset, std::int32_t _pos) const;
    // The hero object standing for a hero (friendAvatar for another player's) or for a hero id.
    AvatarPtr getSameAvatar(const AvatarPtr& _avatar, bool _isOthers = false) const;
    AvatarPtr getSameAvatar(const std::string& _id, bool _isOthers = false) const;
    // The number of placed heroes.
    std::int32_t getMyListNum() const;
    // Every lane has at least one team-1 hero.
    bool checkStart() const;
    // Whether an assisting friend may join a fight on the stage in the current mode.
    static bool canHelp(const std::string& _id);
    // Automatic formation of the first _num heroes of team 1 (at most the team's length).
    void randomEmbattle(std::int32_t _num);
    // Spreads the lane's heroes sideways; the offsets are final on return, the figures slide.
    bool autoPos(std::int32_t _line, bool _isTween = true, const AvatarPtr& _avatar = nullptr);
    // Re-sorts the figures by depth (square icons only).
    void autoSort();
    // Marks the enemies above the lowest enemy level as bosses.
    void checkBig();

    // ---- Fight request (GameMap.request.cpp) ----------------------------------------------------
    // Sends the fight command of the mode with the formation, or asks to confirm the tournament team.
    void sendFight();
    // The reply of a fight command (or a stored one), once per battle: kept in `re`, both teams built
    // from it (or, on a story stage fought from the formation, the friend refreshed and the
    // random-encounter enemy added), checked, and the fight prepared. Null prepares the fight with
    // the teams as they are.
    void reSend(const platform::Value& _re);
    void replayFight();
    // A reply from a file: isLoadFile, then reSend.
    void loadFight(const platform::Value& _re);
    void autoFight(const platform::Value& _re);

    // ---- Lanes and end tests --------------------------------------------------------------------
    static void startAction(const AvatarPtr& _avatar);
    // The alive list itself (dead heroes stay in it with hp 0).
    AvatarList& getAliveList(std::int32_t _team);
    // A new list of the team's living heroes on the lane (-1: every lane), without heroes that never
    // walk when _banStand.
    AvatarList getLineAliveList(std::int32_t _team, std::int32_t _line = -1, bool _banStand = false) const;
    // The team's front on the lane over its living heroes there.
    std::int32_t getForwardPos(std::int32_t _team, std::int32_t _line) const;
    // The wanted position clamped against the enemy's front on the lane.
    std::int32_t getFinalPos(std::int32_t _team, std::int32_t _line, std::int32_t _pos) const;
    // The lane's screen column: decided lanes to its left are closed.
    std::int32_t getShowLine(std::int32_t _line) const;
    // The same on the current map; the lane itself when no map runs.
    static std::int32_t currentShowLine(std::int32_t _line) {
        return currentMap ? currentMap->getShowLine(_line) : _line;
    }
    // Inline: every strike and move of a turn asks it.
    bool isEnd(std::int32_t _line = -1) const {
        if (winner != 0) return true;
        if (_line >= 0) return lineWinner(_line) != 0;
        return false;
    }
    // When the team has nobody left on the lane: the other team wins it and must reline.
    bool checkLineLose(std::int32_t _team, std::int32_t _line);
    // True when decided; a battle with no walking hero alive goes to team 2.
    bool checkEnd();
    // The nearest other lane still fought; NO_LINE when there is none.
    std::int32_t getNaerestFightLine(std::int32_t _line) const;
    // Records the lane's winner once and applies the stage's win rule.
    void signLineWin(std::int32_t _team, std::int32_t _line);
    // The stage's win rule; answers and records the winner.
    std::int32_t checkWin();

    // The lane's result (0 fighting, else its winner); a lane outside the stage counts as decided.
    std::int32_t lineWinner(std::int32_t _line) const {
        if (_line < 0 || static_cast<std::size_t>(_line) >= winnerList.size()) return 2;
        return winnerList[static_cast<std::size_t>(_line)];
    }

    // ---- The fight reply (GameMap.reply.cpp) ------------------------------------------------------
    // The reply's starting teams: rebuilds both teams from the reply envelope's snapshots (the
    // logged client teams when both are there), spreads the lanes and picks the first team.
    void initByOrgin(const platform::Value& _re);
    // The random-encounter enemy of the stored reply joins team 2 at its mark.
    void addRandom();
    // The stored reply names a random-encounter enemy.
    bool hasRandom() const;
    // Compares both built teams with the reply's starting snapshots (into orginCheck). When they
    // differ the player is told that the replay differs from the server's fight and both teams are
    // rebuilt from the snapshots before the fight starts.
    void checkOrginTeam();
    // The stored reply was made on the device while the forced tutorial runs: its record is the
    // tutorial's own, there is no server's battle to check the teams or the result against, and the
    // player's formation fights as it stands.
    bool answeredOnDevice() const;

    // ---- The start (GameMap.start.cpp) ------------------------------------------------------------
    // The versus doors close; when they have (3.1 s, 3.6 s with the power panel) startFight runs.
    void readyFight();
    // The stage's pre-story once, or the fight state, the seeds, the drops and the first banners;
    // beginFight 2 s later.
    void startFight(bool _showPreStory = true);
    // Which enemies drop loot: the reply's list when the server says team 1 won, else one draw of
    // the drop stream per enemy.
    void readyDrop();
    // Round 1: the random-encounter hero's entrance when there is one, then the first action.
    void beginFight();
    // The first hero of the side whose id contains _aid says its line.
    void showSpeak(const std::string& _aid, bool _isMy);

    // ---- Turns (GameMap.turn.cpp) -----------------------------------------------------------------
    // Starts the next hero's action, ending rounds on the way; a fight in which nobody can act any
    // more ends (see the source). Never recurses.
    void nextAction();
    // Called when the acting hero's action is over: ends a decided fight, moves the winners of
    // decided lanes, closes those lanes and schedules the next action.
    void endAction();
    // Moves the team's walking survivors of the lane to the nearest lane still fought; answers that
    // lane, or -1 when nobody moved. With no lane left (NO_LINE) they keep that lane and stand at
    // their own end of it.
    std::int32_t relineAvatar(std::int32_t _team, std::int32_t _line);
    AvatarList& getTeamList(std::int32_t _team);
    // The first number of the stage's win rule (NaN without a stage). While nextAction runs, the
    // value it read at its start: every action of the turn tests it.
    double stageRule() const;

    // ---- The end (GameMap.end.cpp) ------------------------------------------------------------------
    // Ends the fight once: the end story, the result check against the server's end state (into
    // resultCheck; a difference tells the player and sends the error log), the result signs.
    void endFight(bool _isReplay = false, bool _endStory = false);
    // Reports the fight to the server ("user.pk_combat_errlog", a quiet command); not for a logged
    // combat unless forced.
    void sendErrorLog(bool _isForce = false);
    // The error log's request as sendErrorLog sends it.
    platform::Value errorLogRequest() const;
    // The same request's parts as they stand now, written into the request only when asked.
    ErrorLog errorLog() const;
    void reErrorLog(const platform::Value& _re);
    // Replays the battle locally from its stored reply.
    void replay();
    // A hero's line of the result check: "<id>:    HP:<hp>/<max>,    <lane>路<pos>".
    static std::string heroLine(const Avatar& _avatar);
    // The same line from a server record; "" for a missing record.
    static std::string serverLine(const platform::Value& _record);

    // The versus doors' timings, in battle seconds.
    static constexpr double DOOR_MOVE_TIME = 0.5;
    static constexpr double DOOR_STOP_TIME = 2.1;
    static constexpr double PVP_ADD_TIME = 0.5;
    // The id of the fixed text that tells the player the replay differs from the server's fight.
    static constexpr const char* DIFFERS_TEXT_ID = "fight_differs";

    // ---- State ----------------------------------------------------------------------------------
    bool isClear = false;
    platform::Value re;
    platform::Value initTeam1 = platform::Value::newArray();
    platform::Value initTeam2 = platform::Value::newArray();
    std::int32_t randomSeed = 0;
    std::int32_t firstTeam = 0;
    std::int32_t roundNum = 0;
    std::int32_t roundTeam = 0;
    std::int32_t team1Num = 0;
    std::int32_t team2Num = 0;
    bool isFight = false;
    bool isInit = false;
    bool isGetErrlog = false;
    platform::Value myList = platform::Value::newArray();
    std::vector<double> team1Offset;
    AvatarList teamMyList;
    AvatarPtr friendAvatar;
    AvatarPtr randomAvatar;
    AvatarList team1List;
    AvatarList team2List;
    AvatarList alive1List;
    AvatarList alive2List;
    std::vector<std::int32_t> relineList;
    std::vector<std::int32_t> winnerList;
    std::int32_t winner = 0;
    std::int32_t diff = 0;
    // The outcome of the start check and of the result check.
    FightCheck orginCheck;
    FightCheck resultCheck;

    // The statics back to their start values.
    static void resetForTests();

private:
    static bool isStanding(const Avatar& _avatar);
    // The hero enters the battle (goFight), its figure jumps to its place (refreshPos), its share of
    // the lane from its own end (posPer).
    static void enterBattle(Avatar& _avatar, std::int32_t _team, std::int32_t _line, double _share, bool _isLeader);
    static void placeFigure(Avatar& _avatar);
    static double shareOf(const Avatar& _avatar);
    // A dropped hero's skills, buffs and display pieces go.
    static void release(Avatar& _avatar);
    // Whether the stage has what a battle needs; logs when not.
    bool hasBattleStage() const;
    // Runs _call after _delay battle seconds from now while this map is the running battle.
    void after(double _delay, std::function<void()> _call);
    // The lanes still fought share the battlefield's width (the lane closing at its clock time).
    void shareOpenLanes();
    // The formation as the fight command sent it (six places; the friend's at 5).
    platform::Value formationTeam() const;
    // The formation of the start check (the teams as first built); undefined before it.
    platform::Value mCheckedTeam;

};

}  // namespace com::pelvan::game::module::map
