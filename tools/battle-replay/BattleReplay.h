#pragma once
// One headless replay of a fight reply through the game's core: the battle is built as a report
// replay (the stage's map with the loaded flag, then the reply handler; no stories, no tutorial),
// shown through a NullBattleView and run on its own battle clock until nothing is pending. The
// result holds the verdict of the battle's own checks (starting teams and end state against the
// server's), the final state of both teams, the draws of both random streams, the error-log request
// the battle would send, and the hashes of the game state and of the display state.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/pelvan/game/module/map/ErrorLog.h"
#include "platform/Value.h"

namespace zav::tools {

// Input the replay cannot run on: a reply that is no envelope, a configuration that is no object, a
// stage the tables do not hold, an option out of range.
class ReplayInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayOptions {
    // How long effects last: clip lengths from the configuration's frame table, or all 0.
    enum class Durations { Frames, Zero };
    Durations durations = Durations::Frames;
    // The battle speed level, 0 to 3.
    std::int32_t fpsLevel = 1;
    // The stage id and difficulty; by default from the reply's "cid" (mapped as a logged fight's:
    // GameMapTools::loggedStageId) and "diff".
    std::optional<std::string> stageId;
    std::optional<std::int32_t> diff;
    // Battle-clock calls after which a fight that has not ended is given up.
    std::size_t maxCalls = 10'000'000;
    // Whether the heroes' showing steps are scheduled and run. Without them the game state, the
    // draws and the offsets are the same; the clock's call count and its last due time may be
    // smaller (a showing step may be the last one due).
    bool showingSteps = true;
};

struct ReplayBuff {
    std::string type;
    std::int32_t round = 0;
    double value = 0;
};

struct ReplayHero {
    std::string aid;      // the hero's template id
    std::int32_t team = 0;
    std::int32_t index = 0;
    std::int32_t hp = 0;
    std::int32_t hpMax = 0;
    std::int32_t line = 0;
    std::int32_t pos = 0;
    double offset = 0;
    std::vector<ReplayBuff> buffs;
    std::vector<std::int32_t> cooldowns;   // per skill slot that holds a skill
};

struct ReplayResult {
    // The battle's own checks of the starting teams and of the end state, taken together: "match",
    // "mismatch" (a difference outweighs missing data) or "unverified".
    std::string verdict;
    std::vector<std::string> differences;       // every differing line of both checks
    std::vector<std::string> missing;           // what left a check unverified
    std::string stageId;
    std::int32_t diff = 0;
    std::int32_t winner = 0;
    platform::Value sign;                       // the server's, as the reply gives it
    std::int32_t rounds = 0;                    // completed rounds
    std::int32_t combatDraws = 0;               // draws of the first stream
    std::int32_t dropDraws = 0;                 // draws of the second stream (-1: not traceable)
    std::vector<ReplayHero> heroes;             // team 1 then team 2, each in acting order
    com::pelvan::game::module::map::ErrorLog errorLogParts;   // the error log's request as parts
    bool errorLogSent = false;                  // the battle sent it (a difference at the end)
    std::string gameStateHash;
    std::string displayStateHash;
    bool finished = false;                      // the fight ended and the clock ran dry
    std::size_t calls = 0;                      // battle-clock calls run
    double battleTime = 0;                      // battle seconds at the end

    // The error log's request as the battle would send it (written from its parts on each call).
    platform::Value errorLog() const { return errorLogParts.request(); }
    // The exit code of the command: 0 match, 1 mismatch, 2 unverified.
    int exitCode() const;
    // The report as JSON text.
    std::string toJson() const;
};

class BattleReplay {
public:
    BattleReplay() = delete;

    // Installs the configuration tables into the game's tables: an object keyed by the server's
    // table names ("avatar", "skill", "bookskill", "effect", "equip", "system_simple",
    // "combat_main", "combat_ploy", "battle_main", "battle_ploy"), or the configuration reply that
    // holds one under "data"."cfg"; "clip_frames" (art name -> frame count) feeds the frames
    // duration model. The heroes' damage, rate and power constants are set from "system_simple" by
    // the client's own step (GameMapTools::initConfig). Throws ReplayInputError when there is no
    // such object.
    static void loadConfiguration(const platform::Value& _config);

    // Replays the reply envelope ({"data": fight reply, ...}; control keys of a gateway scenario
    // are ignored). Throws ReplayInputError on input it cannot run.
    static ReplayResult run(const platform::Value& _envelope, const ReplayOptions& _options = {});

    // The starting snapshots of the enemies the stage itself fields (its team-2 rows, scaled by the
    // difficulty as the client builds them for a stage fight). Throws ReplayInputError when the
    // tables do not hold the stage.
    static platform::Value stageTeam(const std::string& _stageId, std::int32_t _diff);

    // The starting snapshots of the player's own team as the client builds it for a stage fight:
    // the placed formation `_formation` ([[hero instance id, lane, share of the lane], ...], the
    // first hero the leader) made of the heroes of the player's record (GlobalData's), with their
    // equipment and their destiny and DN bonuses. Throws ReplayInputError when the tables do not
    // hold the stage or the record a hero. With `_helper`, the assisting player's hero as the
    // formation screen offers it ({id, lv, slv, ..., isF}: his list entry's hero, "isF" 1 for a
    // friend), the formation's last place is that hero's, built as the client builds a lent hero.
    // `_combatType` the kind of fight as the client counts it (GlobalData's combat type: 0 a stage,
    // 1 the arena, 2 the fragment hunt, 4 the exploration), whose set-up differs (no destinies
    // outside a stage; an exploration's heroes are the record's exploration army's, "exploration".
    // "army", as its start gives them to the client: no equipment, every one a leader).
    static platform::Value placedTeam(const std::string& _stageId, std::int32_t _diff, const platform::Value& _formation,
                                      const platform::Value& _helper = platform::Value(), int _combatType = 0);

    // A JSON file ({"$date": ms} objects as dates); throws ReplayInputError naming `_what` when it
    // cannot be read or parsed.
    static platform::Value readJsonFile(const std::string& _path, const std::string& _what = "file");

};

}  // namespace zav::tools
