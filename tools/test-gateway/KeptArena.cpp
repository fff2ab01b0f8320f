#include "KeptArena.h"

#include <cmath>

#include "KeptFriends.h"
#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/global/ContestRules.h"

namespace zav::tools {

using platform::Value;
using namespace record;
namespace rules = com::pelvan::game::global::ContestRules;

namespace {

// The rank the world's ranking (the lists after its first figure: [rank, uid, ...] rows) gives a
// player, with the rivals the player beat at the places they moved to; 0 when none lists him.
double listedRank(const Value& ranking, const Value& arena, const std::string& uid) {
    if (uid.empty()) return 0;
    if (arena["moved"].isObject() && arena["moved"].has(uid)) return number(arena["moved"][uid]);
    if (!ranking.isArray()) return 0;
    for (std::size_t i = 1; i < ranking.length(); ++i) {
        const Value& list = ranking[i];
        if (!list.isArray()) continue;
        for (const Value& row : list.array()->items)
            if (row.isArray() && text(row[std::size_t{1}]) == uid) return number(row[std::size_t{0}]);
    }
    return 0;
}

// The kinds a title reward or a prize names: the last key of a gift object and its amount.
void addGift(Value& gift, const Value& from) {
    if (!from.isObject()) return;
    std::string kind;
    for (const auto& [key, amount] : from.object()->members()) kind = key.str();
    if (kind.empty()) return;
    gift.set(kind, number(gift[kind]) + number(from[kind]));
}

}  // namespace

double newcomerRank(const Value& config) {
    const Value titles = rules::arenaTitles(rules::arenaTiers(config["data"]["cfg"]["pvp_robot"]));
    return titles.isArray() && titles.length() > 0 ? number(titles[titles.length() - 1]["max"]) : 0;
}

double arenaFightEnergy(const Value& config) {
    return rules::arenaFightEnergy(config["data"]["cfg"]["system_simple"]);
}

void keepArenaFight(const Value& params, const Value& config, const Value& ranking, const Value& mine, Value own,
                    Value arena, Value data, Value& gift) {
    gift = Value::newObject();
    if (!data.isObject()) return;
    const Value cfg = config["data"]["cfg"];
    const Value simple = cfg["system_simple"];
    const bool won = number(data["sign"]) == 1;
    const std::string beaten = text(params["uid"]);
    double rank = number(mine["records"]["current_rank"], 0);
    // The rival's place: as the request names it, else as the ranking lists him; the first fight
    // names none, and its robot stands one place above the player.
    double rival = number(params["rank"], 0);
    if (!(rival > 0)) rival = listedRank(ranking, arena, beaten);
    if (!(rival > 0) && beaten == kFirstFightRobot && rank > 1) rival = rank - 1;

    // A win over a better-placed player takes his place, and he takes the player's.
    const Value titles = rules::arenaTitles(rules::arenaTiers(cfg["pvp_robot"]));
    const double before = rank;
    if (won && rival > 0 && (rank <= 0 || rival < rank)) {
        if (!beaten.empty() && rank > 0) objectAt(arena, "moved").set(beaten, rank);
        rank = rival;
    }
    Value records = objectAt(own, "records");
    Value attrs = objectAt(own, "attrs");
    if (rank > 0) {
        records.set("current_rank", rank);
        attrs.set("pvp_rank", rank);
        objectAt(data, "records").set("current_rank", rank);
    } else if (data["records"].isObject()) {
        Value(data["records"]).remove("current_rank");   // no rank of his to tell
    }

    // The fights fought and won.
    attrs.set("pvp_count", number(mine["attrs"]["pvp_count"]) + 1);
    if (won) attrs.set("pvp_sucess_count", number(mine["attrs"]["pvp_sucess_count"]) + 1);

    // The marks of the fight, the experience of a win.
    own.set("mark", number(mine["mark"]) + rules::arenaMarks(simple["pvp_config"], won));
    if (won) {
        const double experience = rules::arenaExperience(simple, number(mine["lv"]), rival);
        if (experience > 0) own.set("exp", number(mine["exp"]) + experience);
    }

    // The title reward of a win that lifts him into the first five titles, as the result page
    // shows it; a fight that brings none answers none.
    const auto titleOf = [&](double r) { return rules::arenaTitle(titles, std::int32_t(r > 0 ? r : 0)); };
    const std::int32_t oldTitle = titleOf(before), newTitle = titleOf(rank);
    if (won && newTitle <= 5 && newTitle < oldTitle && data["win_gift"].isObject()) addGift(gift, data["win_gift"]);
    else data.remove("win_gift");

    // The card flip's prize: the one of its list drawn for him (the caller's draw).
    const Value poke = data["poke_data"];
    const double drawn = number(poke["poke_gift_index"], -1);
    if (poke["gift_list"].isArray() && drawn >= 0 && drawn < double(poke["gift_list"].length()) && drawn == std::trunc(drawn))
        addGift(gift, poke["gift_list"][std::size_t(drawn)]);
}

void creditAssist(const Value& params, const Value& config, const Value& mine, double scoreBefore, Value own, Value data) {
    const Value team = params["team"];
    if (!team.isArray() || !data.isObject()) return;
    for (const Value& place : team.array()->items) {
        if (!place.isArray() || place.length() <= 3) continue;
        const bool isFriend = isFriendOf(mine, text(place[std::size_t{3}]));   // his list says, not the request
        const Value scores = config["data"]["cfg"]["system_simple"]["score_config"];
        const double gained = number(rules::assistScore(scores, number(data["sign"]) == 1, isFriend));
        if (!(gained > 0)) return;
        const double total = rules::scoreWithinCap(scores, scoreBefore + gained);
        own.set("score", total);
        data.set("score", total);
        return;
    }
}

int keepFriendRequest(const Value& params, Value state, double friends, double friendLen) {
    const std::string who = text(params["fid"]);
    if (who.empty()) return refusal::kNotPossible;
    Value applied = state["friends_asked"];
    if (applied.isArray())
        for (const Value& asked : applied.array()->items)
            if (text(asked) == who) return 0;   // asked already: the same request
    if (friends >= friendLen) return refusal::kNoRoom;
    if (!applied.isArray()) {
        applied = Value::newArray();
        state.set("friends_asked", applied);
    }
    applied.push(who);
    return 0;
}

}  // namespace zav::tools
