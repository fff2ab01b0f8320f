#pragma once
// Static battle helpers: the difficulty scaling of computer-controlled heroes, the battle's debug
// line, the record comparison of the result checks, the win-condition text and the test road that
// replays a combat logged on the server.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::command::map { class GameMapData; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::module::map {

class GameMap;

class GameMapTools {
public:
    GameMapTools() = delete;

    // The heroes' damage, rate and power constants from the game constants (_simple, the server's
    // "system_simple"): "attack" elements 0 to 8, "power" elements 0 to 8 and "culture"."culture_pith"
    // when truthy. A constants object that is not truthy leaves them as they are. The client runs it
    // when the configuration arrives; the headless replay runs the same step on its tables.
    static void initConfig(const platform::Value& _simple);

    // Scales the hero by the difficulty row "combat_diff"[_diff]: maximum and current hit points
    // (both the scaled maximum), attack and defences by element 0, hit, flee, crit and toughness by
    // element 1, each truncated. A difficulty without a row leaves the hero as it is (logged).
    static void initAvatarDiff(avatar::Avatar& _avatar, std::int32_t _diff);

    // The battle's debug line: the values' texts joined by spaces, written to the debug output in
    // desktop builds only.
    static void gameTrace(std::initializer_list<platform::Value> _values);
    // Whether gameTrace writes anything: callers on the battle's hot paths test it first, so the
    // values of a line that is not written are never made.
    static bool tracing() noexcept;

    // Whether two records agree, key by key over _data1's keys (keys only _data2 has are not looked
    // at). A number or text agrees with its loose equal, and a 0 (or "0", or "") with a missing
    // value; each differing pair is traced as _src + "[" + key + "] " + a + " != " + b and appended
    // to _differences when given, and the scan goes on. A nested record is compared while nothing
    // differed yet; one whose counterpart is missing (undefined or null) differs. Booleans and nulls
    // always agree.
    static bool compareData(const platform::Value& _data1, const platform::Value& _data2,
                            const std::string& _src = "", std::vector<std::string>* _differences = nullptr);

    // The text telling how the stage is won (text ids of the language tables); with _hasLine the
    // stage's lane count comes first. "" for a missing stage.
    static std::string getWinStr(const command::map::GameMapData* _data, bool _hasLine = false);
    static std::string getWinStr(const std::string& _dataId, bool _hasLine = false);

    // Asks the server for a logged combat ("user.get_combat_errlog") and replays it.
    static void sendGetCombatErrlog();
    // Replays a logged combat: the running battle is torn down and a new one (kept by this class
    // until the next logged combat) fights it from the logged teams, sending no error log. A reply
    // that is not truthy is ignored; one without "data", or whose "cid" names no stage, is ignored
    // with a log line.
    static void reSendGetCombatErrlog(const platform::Value& _re);
    // The stage id a logged "cid" is fought on: "pvp" for ids with "U" or "V", "fragment" for "F_",
    // "extreme" for a leading "E", else the id itself.
    static std::string loggedStageId(const std::string& _cid);
    // The battle of the last logged combat, or null.
    static std::shared_ptr<GameMap> loggedMap();
    static void resetForTests();
};

}  // namespace com::pelvan::game::module::map
