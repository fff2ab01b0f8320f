#include "GatewayFights.h"

#include <cmath>
#include <exception>

#include "BattleReplay.h"
#include "FixtureMaker.h"
#include "KeptFriends.h"
#include "platform/Json.h"

namespace zav::tools {

using platform::Value;

namespace {

std::string fileOf(const Value& fight) {
    return fight["file"].isString() ? fight["file"].toString() : fight["command"].toString();
}

// The length of a lane in battle positions; a placed hero's share of it runs from its own end.
constexpr double kLinePos = 3000;

// The hero an assisting player lends: a friend of the player's own list (his record's "friends")
// lends the one the world's lists show him with, another player the one he lends on line (the
// world's players on line, each with the "avatar" he lends); undefined for a player neither offers.
Value lentHero(const GatewayFights::ScenarioLookup& scenario, const Value& record, const Value& uid) {
    const std::string wanted = uid.isNullish() ? std::string() : uid.toString();
    if (wanted.empty()) return Value();
    if (isFriendOf(record, wanted)) return worldPlayer(scenario, wanted)["avatar"];
    const Value online = scenario("user.online_user")["data"];
    for (std::size_t i = 0; online.isArray() && i < online.length(); ++i)
        if (online[i]["uid"].isString() && online[i]["uid"].toString() == wanted && online[i]["avatar"].isObject())
            return online[i]["avatar"];
    return Value();
}

// A stage fight's own team as the client places it from a request's formation: the player's heroes
// ({id, line, share}, in place order) and an assisting player's hero in "lent" ({hero, line,
// share}, the hero as the formation screen offers it: his list entry's, its "isF" whether the
// lender is on the player's friend list). Undefined, as for placedTeam, when the formation places no hero, one the record
// does not hold, or a lent hero of a player no list offers.
Value stagePlaces(const Value& team, const Value& record, const GatewayFights::ScenarioLookup& scenario) {
    if (!team.isArray()) return Value();
    Value places = Value::newArray();
    Value lent;
    for (std::size_t i = 0; i < team.length(); ++i) {
        const Value& entry = team[i];
        if (!entry.isArray()) continue;
        if (!entry[std::size_t{1}].isNumber() || !entry[std::size_t{2}].isNumber()) return Value();
        if (entry.length() > 3) {
            const Value row = lentHero(scenario, record, entry[std::size_t{3}]);
            if (!row.isObject() || lent.isObject()) return Value();
            Value hero = platform::Json::parse(platform::Json::stringify(row));
            if (hero["id"].isNullish()) hero.set("id", row["aid"]);
            hero.set("isF", isFriendOf(record, entry[std::size_t{3}].toString()) ? 1 : 0);
            hero.set("indexID_s", 6);
            lent = Value::newObject({{"hero", hero}, {"line", entry[std::size_t{1}]}, {"share", entry[std::size_t{2}]}});
            continue;
        }
        const std::string id = entry[std::size_t{0}].toString();
        if (!record["avatars"][id].isObject()) return Value();
        places.push(Value::newObject({{"id", id}, {"line", entry[std::size_t{1}]}, {"share", entry[std::size_t{2}]}}));
    }
    if (places.length() == 0) return Value();
    return Value::newObject({{"places", places}, {"lent", lent}});
}

// The own team of a fight request's formation, as the battle places it from the places
// stagePlaces reads: in place order, each hero of the player's record at its level, the first one
// the leader, and after them an assisting player's hero at the
// level his entry in the lists of helpers gives it, never the leader. Undefined as for stagePlaces.
Value placedTeam(const Value& team, const Value& record,
                 const GatewayFights::ScenarioLookup& scenario) {
    const Value placed = stagePlaces(team, record, scenario);
    if (!placed.isObject()) return Value();
    Value out = Value::newArray();
    auto place = [&](const std::string& id, const Value& hero, const Value& where, bool leader) {
        out.push(Value::newObject({{"aid", id.substr(0, id.find('|'))},
                                   {"lv", hero["lv"]},
                                   {"slv", hero["slv"]},
                                   {"line", where["line"].toInt32()},
                                   {"pos", std::round(kLinePos * (1 - where["share"].toNumber()))},
                                   {"leader", leader ? 1 : 0}}));
    };
    const Value places = placed["places"];
    for (std::size_t i = 0; i < places.length(); ++i) {
        const std::string id = places[i]["id"].toString();
        place(id, record["avatars"][id], places[i], i == 0);
    }
    if (const Value lent = placed["lent"]; lent.isObject()) place(lent["hero"]["id"].toString(), lent["hero"], lent, false);
    return out;
}

}  // namespace

GatewayFights::GatewayFights(const std::string& file, ScenarioLookup scenario, Report report)
    : scenario_(std::move(scenario)), report_(std::move(report)) {
    if (file.empty()) return;
    try {
        const Value fights = BattleReplay::readJsonFile(file, "fight descriptions")["fights"];
        if (fights.isArray()) descriptions_ = fights;
        else if (report_) report_("the fight descriptions " + file + " hold no \"fights\" list");
    } catch (const std::exception& e) {
        if (report_) report_(std::string("the fight descriptions are not read: ") + e.what());
    }
}

Value GatewayFights::description(const std::string& method, const std::string& stage) const {
    Value own;
    for (std::size_t i = 0; i < descriptions_.length(); ++i) {
        const Value& fight = descriptions_[i];
        const std::string file = fileOf(fight);
        if (!stage.empty() && file == method + "." + stage) return fight;
        if (file == method && own.isUndefined()) own = fight;
    }
    return own;
}

void GatewayFights::loadTables() {
    if (loaded_) return;
    BattleReplay::loadConfiguration(scenario_("sys.get_config"));
    loaded_ = true;
}

std::optional<double> GatewayFights::fullHealth(const Value& hero) {
    if (!enabled()) return std::nullopt;
    std::lock_guard lock(mutex_);
    try {
        loadTables();
        return FixtureMaker::fullHealth(hero);
    } catch (const std::exception& e) {
        if (report_) report_(std::string("a hero's health is not worked out: ") + e.what());
        return std::nullopt;
    }
}

Value GatewayFights::make(const std::string& method, const Value& params, const Value& scenarioData,
                          const Value& record) {
    if (!enabled() || !scenarioData.isObject()) return Value();
    const Value cid = params["cid"];
    const Value fight = description(method, cid.isString() ? cid.toString() : std::string());
    if (!fight.isObject()) return Value();
    // Only the fight the description made is made anew.
    if (scenarioData["cid"].toString() != fight["cid"].toString() ||
        scenarioData["seed"].toNumber() != fight["seed"].toNumber())
        return Value();
    std::lock_guard lock(mutex_);
    try {
        loadTables();
        // A stage fight's team as the client builds it: equipment, destinies, DN slots, the lent
        // hero; the arena's and the fragment hunt's as the client builds theirs (equipment); the
        // exploration's from the player's exploration army.
        const int combatType = method == "user.pk_combat"              ? 0
                               : method == "user.pk_combat_pvp"        ? 1
                               : method == "user.pk_combat_fragment"   ? 2
                               : method == "user.exploration_combat"   ? 4
                                                                       : -1;
        if (combatType >= 0 && params["team"].isArray()) {
            const Value placed = stagePlaces(params["team"], record, scenario_);
            if (!placed.isObject() || (combatType != 0 && placed["lent"].isObject())) return Value();
            // An exploration fight places heroes of the army only.
            const Value& army = record["exploration"]["army"];
            for (std::size_t i = 0; combatType == 4 && i < placed["places"].length(); ++i)
                if (!army.isObject() || !army[placed["places"][i]["id"].toString()].isObject()) return Value();
            return FixtureMaker::ownStageFight(record, fight, placed["places"], placed["lent"], combatType)["data"];
        }
        // An exploration fight without a formation has no army's heroes to fight with.
        if (combatType == 4) return Value();
        // The team as the request placed it, else the first team as the description places it.
        if (const Value placed = placedTeam(params["team"], record, scenario_); placed.isArray()) {
            platform::JsonOptions dates;
            dates.datesAsObjects = true;
            Value own = platform::Json::parse(platform::Json::stringify(fight, dates), dates);
            own.set("team_a", placed);
            return FixtureMaker::gatewayFight(record, own)["data"];
        }
        if (params["team"].isArray()) return Value();
        return FixtureMaker::gatewayFight(record, fight)["data"];
    } catch (const std::exception& e) {
        if (report_) report_("the fight " + fileOf(fight) + " is the scenario's: " + e.what());
        return Value();
    }
}

}  // namespace zav::tools
