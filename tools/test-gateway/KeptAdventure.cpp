/*
 * Applies a player's expedition, revive and exploration-map commands to his kept record. Each
 * command reads the present state from `mine`, makes its checks, and only then writes to `own` and
 * fills `data`, so a refusal leaves `own` unchanged and takes no random draw. Copies of an object
 * `Value` share that object, so a write through a by-value parameter reaches the caller's record,
 * and clones keep record and answer apart. The map runs as a cycle: a won fight sets
 * "current_stage_finish" to 1, the stage gift requires that 1 and opens the next stage at 0, and a
 * refresh returns to stage 1.
 */
#include "KeptAdventure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "KeptGifts.h"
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

// Writes only the "attrs" of `own`. The hero brought back is handed over through `gained` and
// `data`, and the heroes sent are not removed from any record here.
int keepExpedition(const Value& params, const Value& config, const Value& world, const Value& mine, Value own,
                   Value luck, double nowMs, Value& data, Value& gained) {
    const Value cfg = config["data"]["cfg"];
    // Casting NaN or infinity to an integer is undefined, so a time that is not finite becomes
    // weekday -1. The floor puts a fractional time before the epoch in the millisecond it belongs
    // to.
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
        // A hero named twice would earn his stones twice, so each id is compared with those before
        // it: in [a, b, a] the third entry meets the first and the request is refused.
        for (std::size_t j = 0; j < i; ++j)
            if (text(aids[j]) == id) return refusal::kNotHeld;
        if (!rules::expeditionHero(id)) return refusal::kNotPossible;
        if (inFirstTeam(mine, id) || inDnSlot(mine, id)) return refusal::kHeroInUse;
        // Stones add up by star: with "$stones" {3: 10, 4: 25}, one hero of three stars and one of
        // four bring 35.
        stones += number(world["$stones"][std::to_string(starOf(id))]);
    }
    // One draw of his own random source: a hero of the world's pool, or none.
    gained = Value::newObject();
    // An empty string is the pool's share of no hero. That result, or a template the configuration
    // does not list, leaves `gained` an empty object and the expedition still succeeds.
    const std::string back = drawnFrom(world["$pool"], Luck(luck).next());
    if (!back.empty() && cfg["avatar"][back].isObject()) {
        // The id joins template and instance number with '|', so template 7 with next number 3
        // becomes "7|3". keepFightHealth relies on this form to find the template again.
        const std::string id = back + "|" + std::to_string(record::nextInstance(mine["avatars"]));
        gained.set(id, Value::newObject({{"id", id}, {"lv", 1}, {"exp", 0}, {"slv", 1}}));
    }
    // Both totals start from `mine` and replace what `own` holds; they are not added to it. With
    // 100 stones held and 35 earned, 135 is stored.
    Value attrs = objectAt(own, "attrs");
    attrs.set("dn_stone", number(mine["attrs"]["dn_stone"]) + stones);
    const double times = number(mine["attrs"]["expedition"]["times"]) + 1;
    attrs.set("expedition", Value::newObject({{"times", times}}));
    // The answer carries new totals, not the amounts gained. "get_avatars" is the same object as
    // `gained`, so a later change to one shows in the other.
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
    // A hero without "current_hp" counts as having 1 and so as standing. The negated comparison
    // also refuses NaN, which a plain `> 0` would let through.
    if (!(number(hero["current_hp"], 1) <= 0)) return refusal::kNotFallen;
    const Value times = mine["records"]["exploration_times"];
    const double coin = number(mine["coin"]);
    switch (rules::revive(explore, number(mine["vip_lv"]), times, coin)) {
        case rules::Revive::VipTooLow: return refusal::kLevelTooLow;
        case rules::Revive::NoneLeft: return refusal::kNoTurnsLeft;
        case rules::Revive::CoinsShort: return refusal::kCoinsShort;
        case rules::Revive::Allowed: break;
    }
    // The price depends on the revives bought before this one, so it is taken before the count
    // goes up: with 2 bought, the price is the one for 2 and 3 is stored.
    const double bought = number(times["relive_buy"]);
    const int price = rules::revivePrice(static_cast<int>(bought), explore["relive"]);
    own.set("coin", coin - price);
    // Starting from a copy of all the counts keeps the map's refresh and re-roll counters, which
    // share this object, when it is stored whole.
    Value counts = times.isObject() ? clone(times) : Value::newObject();
    counts.set("relive_buy", bought + 1);
    counts.set("vip_relive", number(times["vip_relive"]) - 1);
    objectAt(own, "records").set("exploration_times", clone(counts));
    Value revived = clone(hero);
    revived.set("id", aid);
    revived.set("current_hp", number(hero["max_hp"]));
    // The whole army is copied and stored with one entry replaced, so the other heroes keep their
    // health.
    Value kept = clone(army);
    kept.set(aid, clone(revived));
    objectAt(own, "exploration").set("army", kept);
    data = Value::newObject({{"aid", aid}, {"info", revived}, {"vip_relive", counts["vip_relive"]},
                             {"relive_buy", counts["relive_buy"]}, {"coin", coin - price}});
    return 0;
}

// Answer entries carry only a template, so two heroes of one template are told apart by order.
// With the line-up "12|1", "12|2" and end entries for 12 with 0 and 50 health, the first gets 0
// and the second 50. An entry with no hero left to match is skipped.
void keepFightHealth(const Value& line, const Value& data, Value army) {
    const Value end = data["server_team_a"];
    if (!end.isArray() || !line.isArray()) return;
    std::vector<bool> matched(line.length(), false);
    for (const Value& hero : end.array()->items) {
        const std::string tpl = text(hero["aid"]);
        for (std::size_t i = 0; i < line.length(); ++i) {
            const std::string id = text(line[i]);
            // An id without '|' is compared whole, because `find` then returns npos and `substr`
            // keeps the full string.
            if (matched[i] || id.substr(0, id.find('|')) != tpl || !army[id].isObject()) continue;
            matched[i] = true;
            // The temporary `Value` refers to the same hero object, so the change lands in `army`.
            // Health below zero is stored as 0.
            Value(army[id]).set("current_hp", std::max(0.0, number(hero["hp"])));
            break;
        }
    }
}

namespace {

// NAN as the fallback of `number` makes an unusable value show up as not finite, so one test
// covers it together with real NaN and infinity.
int whole(const Value& v, int otherwise) {
    const double n = number(v, NAN);
    return std::isfinite(n) ? platform::ToInt32(n) : otherwise;
}

Value exploreTable(const Value& config) { return config["data"]["cfg"]["system_simple"]["explore"]; }

// His stage (1 when none) and whether its battle is won.
int stageOf(const Value& mine) { return whole(mine["exploration"]["stage"], 1); }
int finishOf(const Value& mine) { return whole(mine["exploration"]["current_stage_finish"], 0); }

// His counts of the map, a copy to change and keep whole.
Value countsOf(const Value& mine) {
    const Value times = mine["records"]["exploration_times"];
    return times.isObject() ? clone(times) : Value::newObject();
}

// A modifier of the world's list drawn by his own random source; none when the list has none.
Value drawnMode(const Value& modes, Value luck) {
    // Returning undefined before the draw leaves the random source untouched. It also keeps
    // `length() - 1` below from wrapping round on an empty list.
    if (!modes.isArray() || modes.length() == 0) return Value();
    const double u = Luck(luck).next();
    // With 4 modifiers, a draw of 0.6 gives 2.4 and so index 2. The `min` keeps a draw of 1 at
    // index 3 instead of past the end.
    const std::size_t at = std::min(modes.length() - 1, std::size_t(u * double(modes.length())));
    return clone(modes[at]);
}

// The stage modifier after a draw: the drawn one, else the one he has.
Value newMode(const Value& modes, const Value& mine, Value luck) {
    const Value drawn = drawnMode(modes, luck);
    if (!drawn.isUndefined()) return drawn;
    const Value held = mine["exploration"]["stage_mode"];
    // Null instead of undefined gives "stage_mode" a definite value when he has no modifier yet.
    return held.isUndefined() ? Value::null() : clone(held);
}

}  // namespace

int keepRefresh(const Value& config, const Value& modes, const Value& mine, Value own, Value luck, Value& data) {
    const Value explore = exploreTable(config);
    Value counts = countsOf(mine);
    const int left = whole(counts["refresh_count"], 0);
    const int price = whole(explore["refresh_price"], 0);
    const double coin = number(mine["coin"]);
    const rules::Refresh way = rules::refresh(left, stageOf(mine), finishOf(mine), whole(counts["refresh_buy"], 0),
                                              whole(explore["refresh_num"], 0), coin, price);
    if (way == rules::Refresh::NoneLeft) return refusal::kUsedUpToday;
    const int cost = rules::refreshCost(way, price);
    // Comparing with the actual cost as well keeps the balance written below from going under
    // zero.
    if (way == rules::Refresh::TooFewCoins || coin < cost) return refusal::kCoinsShort;
    // With 3 left and 1 made, 2 left and 2 made are stored. A refresh that costs nothing counts
    // too.
    counts.set("refresh_count", left - 1);
    counts.set("refresh_buy", whole(counts["refresh_buy"], 0) + 1);
    objectAt(own, "records").set("exploration_times", clone(counts));
    own.set("coin", coin - cost);
    Value exploration = objectAt(own, "exploration");
    const Value mode = newMode(modes, mine, luck);
    exploration.set("stage", 1);
    exploration.set("current_stage_finish", 0);
    exploration.set("stage_mode", clone(mode));
    exploration.set("combat_army", Value::newArray());
    // The refreshes left are held both here and in "exploration_times", and the two must change
    // together, as startExplorationDay also does.
    exploration.set("refresh_count", left - 1);
    data = Value::newObject({{"refresh_count", left - 1}, {"refresh_buy", counts["refresh_buy"]},
                             {"relive_buy", number(counts["relive_buy"])}, {"stage_mode", mode}, {"stage", 1},
                             {"current_stage_finish", 0}, {"coin", coin - cost}});
    return 0;
}

int keepReroll(const Value& config, const Value& modes, const Value& mine, Value own, Value luck, Value& data) {
    const Value explore = exploreTable(config);
    Value counts = countsOf(mine);
    const int bought = whole(counts["mode_buy"], 0);
    // Priced by the re-rolls made before this one. The count then rises even when the price is 0,
    // which is how the free ones get used up.
    const int price = rules::rerollPrice(bought, whole(explore["free_times"], 0), explore["refresh_mode_price"]);
    const double coin = number(mine["coin"]);
    if (coin < price) return refusal::kCoinsShort;
    counts.set("mode_buy", bought + 1);
    objectAt(own, "records").set("exploration_times", clone(counts));
    own.set("coin", coin - price);
    const Value mode = newMode(modes, mine, luck);
    objectAt(own, "exploration").set("stage_mode", clone(mode));
    data = Value::newObject({{"stage_mode", mode}, {"mode_buy", bought + 1}, {"coin", coin - price}});
    return 0;
}

int keepStageGift(const Value& config, const Value& world, const Value& modes, const Value& mine, Value own, Value luck,
                  Value& data, Value& gift) {
    const int stage = stageOf(mine);
    // The stage goes one past the map once the last gift is taken: with "map_max" 15, stage 15 can
    // still be claimed, and the resulting 16 is refused. Without "map_max" the limit is 0, so
    // stage 1 is refused as well.
    if (stage > whole(exploreTable(config)["map_max"], 0)) return refusal::kClaimedAlready;   // every stage's gift claimed
    if (finishOf(mine) != 1) return refusal::kNotReached;   // the stage's battle not won yet
    // The world's gift of a box: its award sets, summed into the one given.
    const Value gifts = world["data"]["gifts"];
    gift = Value::newObject();
    if (gifts.isArray())
        for (const Value& award : gifts.array()->items) {
            if (!award.isObject()) continue;
            // Numbers of one kind add up, while any other value replaces the earlier one: {coin:
            // 100} and {coin: 50} give coin 150.
            for (const auto& [kind, amount] : award.object()->members())
                gift.set(kind.view(), amount.isNumber() ? Value(number(gift[kind.view()]) + amount.toNumber()) : clone(amount));
        }
    // This check must come before the writes: once the stage has moved on, a player refused for
    // lack of room could not claim the same gift again.
    if (const int full = roomFor(gift, mine, config["data"]["cfg"])) return full;
    Value exploration = objectAt(own, "exploration");
    const Value mode = newMode(modes, mine, luck);
    exploration.set("stage", stage + 1);
    exploration.set("current_stage_finish", 0);
    exploration.set("stage_mode", clone(mode));
    data = Value::newObject({{"current_stage_finish", 0}, {"stage", stage + 1}, {"stage_mode", mode}});
    if (gifts.isArray()) data.set("gifts", clone(gifts));
    // The totals the gift brings, laid from his record once it is given.
    for (const char* total : {"gold", "coin", "exp", "score", "medal", "mark"})
        if (gift.has(total)) data.set(total, 0);
    return 0;
}

void keepFightProgress(const Value& config, const Value& line, const Value& mine, Value own, Value data) {
    if (!data.isObject()) return;
    const int stage = stageOf(mine);
    // The answer's sign alone is not enough; an empty line-up does not win the stage.
    const bool won = number(data["sign"]) == 1 && line.isArray() && line.length() > 0;
    Value exploration = objectAt(own, "exploration");
    // A win only marks the battle as won. The stage itself moves on in keepStageGift, so winning
    // again before the claim changes nothing.
    if (won && finishOf(mine) == 0 && stage <= whole(exploreTable(config)["map_max"], 0))
        exploration.set("current_stage_finish", 1);
    data.set("stage", stage);
    // Read after the write above, so a win just recorded is in the answer. If `own` holds no such
    // field, the value from `mine` is used.
    data.set("current_stage_finish", whole(exploration["current_stage_finish"], finishOf(mine)));
    data.set("mode_buy", number(mine["records"]["exploration_times"]["mode_buy"]));
}

void startExplorationDay(const Value& perDay, const Value& mine, Value own) {
    // Without a number for the day's refreshes, yesterday's counts all stay as they are.
    if (!perDay.isNumber()) return;
    // The copy carries "relive_buy" and "vip_relive" over unchanged; only the refresh and re-roll
    // counts start again.
    Value counts = countsOf(mine);
    counts.set("refresh_count", perDay.toNumber());
    counts.set("refresh_buy", 0);
    counts.set("mode_buy", 0);
    objectAt(own, "records").set("exploration_times", counts);
    objectAt(own, "exploration").set("refresh_count", perDay.toNumber());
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
    // A request without a stage becomes NaN, which equals nothing, and is refused. A record
    // without a stage counts as stage 1.
    return number(params["stage"], NAN) == stage ? 0 : refusal::kNotOpen;
}

}  // namespace zav::tools
