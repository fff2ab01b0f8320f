#include "KeptAdventure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Luck.h"
#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/global/AdventureRules.h"
#include "com/pelvan/utils/GameCalendar.h"

namespace zav::tools {

using platform::Value;
using record::clone;
using record::inDnSlot;
using record::inFirstTeam;
using record::number;
using record::objectAt;
using record::starOf;
using record::text;
namespace rules = com::pelvan::game::global::AdventureRules;

int keepExpedition(const Value& params, const Value& config, const Value& world, const Value& mine, Value own,
                   Value luck, double nowMs, Value& data, Value& gained) {
    const Value cfg = config["data"]["cfg"];
    const int weekday = std::isfinite(nowMs)
                            ? com::pelvan::utils::GameCalendar::fields(static_cast<std::int64_t>(std::floor(nowMs))).weekday
                            : -1;
    const Value expedition = cfg["ploy_system_simple"]["expedition"];
    if (!rules::expeditionOpen(expedition, rules::tableNumber(mine["lv"]), rules::tableNumber(mine["vip_lv"]), weekday)) {
        // Open today to a higher level: the level is short; otherwise not open today.
        const bool today = rules::expeditionOpen(expedition, INFINITY, INFINITY, weekday);
        return today ? refusal::kLevelTooLow : refusal::kNotOpen;
    }
    const Value aids = params["aids"];
    if (!aids.isArray() || aids.length() == 0 || aids.length() > std::size_t(rules::EXPEDITION_MOST))
        return refusal::kNotPossible;
    double stones = 0;
    for (std::size_t i = 0; i < aids.length(); ++i) {
        const std::string id = text(aids[i]);
        if (!mine["avatars"][id].isObject()) return refusal::kNotHeld;
        for (std::size_t j = 0; j < i; ++j)
            if (text(aids[j]) == id) return refusal::kNotHeld;
        if (!rules::expeditionHero(id)) return refusal::kNotPossible;
        if (inFirstTeam(mine, id) || inDnSlot(mine, id)) return refusal::kHeroInUse;
        stones += number(world["$stones"][std::to_string(starOf(id))]);
    }
    // One draw of his own random source: a hero of the world's pool, or none.
    gained = Value::newObject();
    const std::string back = drawnFrom(world["$pool"], Luck(luck).next());
    if (!back.empty() && cfg["avatar"][back].isObject()) {
        const std::string id = back + "|" + std::to_string(record::nextInstance(mine["avatars"]));
        gained.set(id, Value::newObject({{"id", id}, {"lv", 1}, {"exp", 0}, {"slv", 1}}));
    }
    Value attrs = objectAt(own, "attrs");
    attrs.set("dn_stone", number(mine["attrs"]["dn_stone"]) + stones);
    const double times = number(mine["attrs"]["expedition"]["times"]) + 1;
    attrs.set("expedition", Value::newObject({{"times", times}}));
    data = Value::newObject({{"dn_stone", number(mine["attrs"]["dn_stone"]) + stones},
                             {"get_avatars", gained},
                             {"attr_expedition", Value::newObject({{"times", times}})}});
    return 0;
}

int keepRevive(const Value& params, const Value& config, const Value& mine, Value own, Value& data) {
    const Value explore = config["data"]["cfg"]["system_simple"]["explore"];
    const std::string aid = text(params["aid"]);
    const Value army = mine["exploration"]["army"];
    const Value hero = army[aid];
    if (aid.empty() || !hero.isObject()) return refusal::kNotHeld;
    if (!(number(hero["current_hp"], 1) <= 0)) return refusal::kNotFallen;
    const Value times = mine["records"]["exploration_times"];
    const double coin = number(mine["coin"]);
    switch (rules::revive(explore, number(mine["vip_lv"]), times, coin)) {
        case rules::Revive::VipTooLow: return refusal::kLevelTooLow;
        case rules::Revive::NoneLeft: return refusal::kNoTurnsLeft;
        case rules::Revive::CoinsShort: return refusal::kCoinsShort;
        case rules::Revive::Allowed: break;
    }
    const double bought = number(times["relive_buy"]);
    const int price = rules::revivePrice(static_cast<int>(bought), explore["relive"]);
    own.set("coin", coin - price);
    Value counts = times.isObject() ? clone(times) : Value::newObject();
    counts.set("relive_buy", bought + 1);
    counts.set("vip_relive", number(times["vip_relive"]) - 1);
    objectAt(own, "records").set("exploration_times", clone(counts));
    Value revived = clone(hero);
    revived.set("id", aid);
    revived.set("current_hp", number(hero["max_hp"]));
    Value kept = clone(army);
    kept.set(aid, clone(revived));
    objectAt(own, "exploration").set("army", kept);
    data = Value::newObject({{"aid", aid}, {"info", revived}, {"vip_relive", counts["vip_relive"]},
                             {"relive_buy", counts["relive_buy"]}, {"coin", coin - price}});
    return 0;
}

void keepFightHealth(const Value& line, const Value& data, Value army) {
    const Value end = data["server_team_a"];
    if (!end.isArray() || !line.isArray()) return;
    std::vector<bool> matched(line.length(), false);
    for (const Value& hero : end.array()->items) {
        const std::string tpl = text(hero["aid"]);
        for (std::size_t i = 0; i < line.length(); ++i) {
            const std::string id = text(line[i]);
            if (matched[i] || id.substr(0, id.find('|')) != tpl || !army[id].isObject()) continue;
            matched[i] = true;
            Value(army[id]).set("current_hp", std::max(0.0, number(hero["hp"])));
            break;
        }
    }
}

void layExplorationStart(const Value& mine, Value data) {
    if (!data.isObject()) return;
    const Value times = mine["records"]["exploration_times"];
    for (const char* key : {"refresh_count", "refresh_buy", "mode_buy", "relive_buy", "vip_relive"})
        if (data.has(key) || times.has(key)) data.set(key, number(times[key]));
    const Value exploration = mine["exploration"];
    for (const char* key : {"stage", "current_stage_finish", "stage_mode"})
        if (exploration.has(key)) data.set(key, clone(exploration[key]));
}

int checkOpponent(const Value& params, const Value& mine) {
    const double stage = number(mine["exploration"]["stage"], 1);
    return number(params["stage"], NAN) == stage ? 0 : refusal::kNotOpen;
}

}  // namespace zav::tools
