#pragma once
// The fights a player's own team fights, as a server would answer them: with a player state kept,
// a fight command's reply is made anew from the player's record (his first team and its heroes)
// and the fight's description, and its result worked out by the game's own battle rules (the
// fight maker of tools/battle-replay), so the client's replay of it matches.
//
// The descriptions are those scripts/remake-gateway-fights makes the scenario's fight replies from
// (tools/test-gateway/scenarios/default-fights.json): a request for stage C of command M takes the
// description whose "file" is "M.C", else the one whose "file" (or, without one, "command") is M.
// The own team stands where the request's formation ("team") places it, each hero at the level
// the record gives it, and an assisting player's lent hero at the level the scenario's lists of
// helpers give it; a request without one fights the first team as the description places it.
// An exploration fight's heroes are those of the player's exploration army (his record's
// "exploration"."army"), as the client builds them from it; without that army, or with a hero
// placed that it does not hold, the scenario's reply stands.
// Only a scenario reply made from that description (its "cid" and "seed") is made anew: a reply
// another folder lays over it (a road's own fight, a test's) is answered as it stands. The battle
// tables are the scenario's configuration ("sys.get_config"), read at the first fight.

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace zav::tools {

class GatewayFights {
public:
    using ScenarioLookup = std::function<platform::Value(const std::string& method)>;
    using Report = std::function<void(const std::string&)>;

    // `file` empty: no fight is made anew.
    GatewayFights(const std::string& file, ScenarioLookup scenario, Report report);

    bool enabled() const { return descriptions_.isArray(); }

    // The reply data of the fight `method` with `params` for the player `record` (the login
    // record as the player's state holds it), in place of the scenario's `scenarioData`; undefined
    // where the scenario's reply stands (no description, another fight, a record it cannot use).
    platform::Value make(const std::string& method, const platform::Value& params, const platform::Value& scenarioData,
                         const platform::Value& record);

    // A hero's full health as the battle starts him from his record `hero` ({id, lv, slv, ...}),
    // under the scenario's configuration; none when the fights are not made or the tables lack him.
    std::optional<double> fullHealth(const platform::Value& hero);

private:
    platform::Value description(const std::string& method, const std::string& stage) const;
    void loadTables();   // the scenario's configuration, once; under mutex_

    platform::Value descriptions_;
    ScenarioLookup scenario_;
    Report report_;
    std::mutex mutex_;   // the battle tables are the core's, one set at a time
    bool loaded_ = false;
};

}  // namespace zav::tools
