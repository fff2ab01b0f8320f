#include "KeptRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/command/boxkey/BoxKeyRules.h"
#include "com/pelvan/game/command/exchange/MedalExchange.h"
#include "com/pelvan/game/command/fund/FundRules.h"
#include "com/pelvan/game/command/roulette/RouletteRules.h"
#include "com/pelvan/game/global/GlobalData.h"

namespace zav::tools {

using com::pelvan::game::command::exchange::MedalExchange;
namespace wheel = com::pelvan::game::command::roulette;
using com::pelvan::game::global::GlobalData;
using platform::Value;
using namespace record;

namespace {

std::size_t countOf(const Value& collection) {
    return collection.isObject() ? collection.object()->members().size() : 0;
}

// The heroes and the items an award set brings.
double heroesIn(const Value& gift) {
    double n = 0;
    if (gift["avatar"].isObject())
        for (const auto& [tpl, count] : gift["avatar"].object()->members()) n += std::max(std::trunc(number(count)), 0.0);
    return n;
}

double itemsIn(const Value& gift) {
    double n = 0;
    if (gift["equip"].isObject())
        for (const auto& [tpl, count] : gift["equip"].object()->members()) n += std::max(std::trunc(number(count)), 0.0);
    return n;
}

// Room for the heroes and items of `gift`, as the client asks before it claims: a bag already at
// its size takes nothing more.
bool roomFor(const Value& gift, const Value& mine, const Value& cfg) {
    if (heroesIn(gift) > 0 && double(countOf(mine["avatars"])) >= number(mine["attrs"]["avatar_len"], INFINITY)) return false;
    if (itemsIn(gift) > 0 &&
        double(countOf(mine["my_equips"])) >= number(cfg["system_simple"]["equip_config"][std::size_t{0}], INFINITY))
        return false;
    return true;
}

// The spending event of the configuration ("ploy_system_simple"."spend_rank") and whether it runs
// at `nowMs`: from "start_time" for "duration" minutes.
Value spendEvent(const Value& cfg) { return cfg["ploy_system_simple"]["spend_rank"]; }

double eventStart(const Value& event) {
    const Value& start = event["start_time"];
    return start.isDate() ? start.dateMs() : number(start, NAN);
}

bool eventRuns(const Value& event, double nowMs) {
    const double start = eventStart(event);
    return std::isfinite(start) && std::isfinite(nowMs) && nowMs >= start &&
           nowMs < start + number(event["duration"]) * 60000;
}

// The player's count of the event (attrs.spend_rank) as it stands for the event `event`: another
// event's count is none.
Value spendCount(const Value& mine, const Value& event) {
    const Value kept = mine["attrs"]["spend_rank"];
    if (kept.isObject() && number(kept["start"], NAN) == eventStart(event)) return clone(kept);
    return Value::newObject({{"coin", 0}, {"fixed_gift", Value::newArray()}, {"start", eventStart(event)}});
}

bool listHolds(const Value& list, double n) {
    if (!list.isArray()) return false;
    for (const Value& v : list.array()->items)
        if (number(v, NAN) == n) return true;
    return false;
}

// "user.get_pay_gift": the gift of "pay_gift"[1] when the count paid reaches the goal ([0] for the
// first gift, [2] for every later one); the goal is taken off the count.
int payGift(const Value& cfg, const Value& mine, Value own, Value& data, Value& gift) {
    const Value config = cfg["system_simple"]["pay_gift"];
    if (!config.isArray() || config.length() < 2 || !config[std::size_t{1}].isObject()) return refusal::kNotPossible;
    const double taken = number(mine["attrs"]["pay_gift_count"]);
    const double goal = number(config[std::size_t(taken < 1 ? 0 : 2)], number(config[std::size_t{0}]));
    const double paid = number(mine["attrs"]["pay_gift"]);
    if (!(goal > 0) || paid < goal) return refusal::kNotReached;
    gift = clone(config[std::size_t{1}]);
    if (!roomFor(gift, mine, cfg)) return refusal::kNoRoom;
    Value attrs = objectAt(own, "attrs");
    attrs.set("pay_gift", paid - goal);
    attrs.set("pay_gift_count", taken + 1);
    data = Value::newObject({{"gift", clone(gift)}});
    return 0;
}

// "user.get_reward_by_code" {code}: what the code gives (the world's: the scenario's "rewards"),
// once per code and player.
int codeReward(const Value& params, const Value& world, Value state, Value& data, Value& gift) {
    const std::string code = text(params["code"]);
    const Value rewards = world["rewards"];
    if (code.empty() || !rewards.isObject() || rewards.object()->members().empty()) return refusal::kNoSuchCode;
    Value codes = objectAt(objectAt(state, "rewards"), "codes");
    if (codes.has(code)) return refusal::kClaimedAlready;
    codes.set(code, 1);
    gift = clone(rewards);
    data = Value::newObject({{"info", world.has("info") ? clone(world["info"]) : Value("")}, {"rewards", clone(rewards)}});
    return 0;
}

// "user.get_spend_fixed_gift" {key}: the milestone gift of the threshold `key`, once, while the
// event runs and the coins the player spent in it reach the threshold.
int spendGift(const Value& params, const Value& cfg, const Value& mine, Value own, double nowMs, Value& data, Value& gift) {
    const Value event = spendEvent(cfg);
    const double key = std::trunc(number(params["key"], NAN));
    if (!event.isObject() || !event["fixed_gift"].isObject() || !std::isfinite(key)) return refusal::kNotPossible;
    const Value milestone = event["fixed_gift"][platform::NumberToString(key)];
    if (!milestone.isObject()) return refusal::kNotPossible;
    if (!eventRuns(event, nowMs)) return refusal::kNotOpen;
    Value count = spendCount(mine, event);
    if (listHolds(count["fixed_gift"], key)) return refusal::kClaimedAlready;
    if (number(count["coin"]) < key) return refusal::kNotReached;
    gift = clone(milestone);
    if (!roomFor(gift, mine, cfg)) return refusal::kNoRoom;
    Value(count["fixed_gift"]).push(key);
    objectAt(own, "attrs").set("spend_rank", count);
    data = Value::newObject();
    return 0;
}

// "user.medal_exchange" {exch_type, exch_id, need_medal}: the offer the exchange lists now, at
// its price in medals, for a player of its VIP level with room in his bag.
int medalExchange(const Value& params, const Value& cfg, const Value& mine, Value own, double nowMs, Value& data, Value& gift) {
    const std::string kind = text(params["exch_type"]);
    const std::string id = text(params["exch_id"]);
    if ((kind != "avatar" && kind != "equip") || id.empty() || !std::isfinite(nowMs)) return refusal::kNotPossible;
    // The game's tables of the offers, the ones the client reads.
    GlobalData::s_mConfig_exchange = cfg["exchange"];
    GlobalData::s_mConfig_festival = cfg["exchange_festival"];
    const Value isVip = cfg["client_config"]["is_vip"];
    const bool vipOn = !isVip.isNullish() && number(isVip) != 0;
    const double vip = number(mine["vip_lv"]);
    const auto offer = MedalExchange::offer(kind, id, nowMs / 1000, vip, vipOn);
    if (!offer) return refusal::kNotPossible;
    // The price the player was shown is the price taken, or nothing is.
    if (!params["need_medal"].isNullish() && number(params["need_medal"], NAN) != offer->medal) return refusal::kNotPossible;
    const double medals = number(mine["medal"]);
    if (medals < offer->medal) return refusal::kMedalsShort;
    if (vip < offer->vip) return refusal::kLevelTooLow;
    gift = Value::newObject({{kind, Value::newObject({{id, 1}})}});
    if (!roomFor(gift, mine, cfg)) return refusal::kNoRoom;
    own.set("medal", medals - offer->medal);
    data = Value::newObject();
    return 0;
}

// "user.comment_gift": the review gift ("pf_comment_lv"[1]) once, from the level of [0].
int commentGift(const Value& cfg, const Value& mine, Value own, Value& data, Value& gift) {
    const Value config = cfg["system_simple"]["pf_comment_lv"];
    if (!config.isArray() || !config[std::size_t{1}].isObject()) return refusal::kNotPossible;
    const Value claimed = mine["attrs"]["comment_gift"];
    if (claimed.toBoolean() || number(claimed) == 1) return refusal::kClaimedAlready;
    if (number(mine["lv"]) < number(config[std::size_t{0}])) return refusal::kLevelTooLow;
    gift = clone(config[std::size_t{1}]);
    objectAt(own, "attrs").set("comment_gift", true);
    // The answer is the new amount of the gift's last currency, as the client reads it.
    std::string last;
    for (const auto& [kind, amount] : gift.object()->members()) last = kind.str();
    data = Value(last);
    return 0;
}

}  // namespace

// The player's own random source, kept in his state ("rewards"."draws", the draws made so far):
// each draw is a number of a sequence seeded by his uid, so two draws differ and a restart goes on
// where the last run stopped instead of drawing the same again. A number in [0, 1).
double nextRandom(Value state) {
    Value kept = objectAt(state, "rewards");
    const double n = number(kept["draws"]);
    kept.set("draws", n + 1);
    std::uint64_t seed = 1469598103934665603ull;
    for (const unsigned char c : text(state["uid"])) seed = (seed ^ c) * 1099511628211ull;
    std::uint64_t z = seed + (std::uint64_t(n) + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) / 9007199254740992.0;
}

namespace {

// Adds the award set `add` to `sum`: amounts add up, heroes and items count per template, dust
// per kind.
void addAward(Value sum, const Value& add) {
    if (!add.isObject()) return;
    for (const auto& [key, amount] : add.object()->members()) {
        const std::string kind = key.str();
        if (amount.isObject()) {
            Value below = objectAt(sum, kind);
            for (const auto& [tpl, n] : amount.object()->members()) below.set(tpl.view(), number(below[tpl.view()]) + number(n));
        } else if (amount.isArray()) {
            Value list = sum[kind].isArray() ? sum[kind] : Value::newArray();
            for (std::size_t i = 0; i < amount.length(); ++i) {
                while (list.length() <= i) list.push(0);
                list.setAt(i, number(list[i]) + number(amount[i]));
            }
            sum.set(kind, list);
        } else if (kind == "avatar" || kind == "equip") {
            // A single template named: one of it.
            Value below = objectAt(sum, kind);
            below.set(text(amount), number(below[text(amount)]) + 1);
        } else {
            sum.set(kind, number(sum[kind]) + number(amount));
        }
    }
}

// The player's record of the wheel ("attrs"."roulette": its spins, its free spin's time and its
// milestones claimed).
Value wheelRecord(const Value& mine) {
    const Value kept = mine["attrs"]["roulette"];
    Value rec = kept.isObject() ? clone(kept) : Value::newObject();
    if (!rec["fixed_count"].isNumber()) rec.set("fixed_count", 0);
    if (!rec["fixed_draw"].isObject()) rec.set("fixed_draw", Value::newObject());
    if (!rec.has("last_time")) rec.set("last_time", Value::null());
    return rec;
}

bool periodRuns(const Value& period, double nowMs) {
    const Value& start = period["start_time"];
    const Value& end = period["end_time"];
    const double from = start.isDate() ? start.dateMs() : number(start, NAN);
    const double to = end.isDate() ? end.dateMs() : number(end, NAN);
    return std::isfinite(nowMs) && !(nowMs < from) && !(nowMs >= to);
}

bool bagsHaveRoom(const Value& mine, const Value& cfg) {
    return double(countOf(mine["avatars"])) < number(mine["attrs"]["avatar_len"], INFINITY) &&
           double(countOf(mine["my_equips"])) < number(cfg["system_simple"]["equip_config"][std::size_t{0}], INFINITY);
}

// "user.roulette" {num}: 1 or 10 spins while the wheel ("ploy_system_simple"."roulette") runs,
// the day's first single spin free, the others at "coin" each; each prize drawn from the pool
// ("random_gift"."6": entries [award set, weight], a weight of 1 where none is given) by the
// player's random source; the spins count towards the milestones ("fixed_count").
int spin(const Value& params, const Value& cfg, const Value& mine, Value state, double nowMs, Value& data, Value& gift) {
    const Value config = cfg["ploy_system_simple"]["roulette"];
    const double num = number(params["num"]);
    if (!config.isObject() || (num != 1 && num != 10)) return refusal::kNotPossible;
    if (!periodRuns(config, nowMs)) return refusal::kNotOpen;
    if (number(mine["lv"]) < number(config["start_lv"])) return refusal::kLevelTooLow;
    if (!bagsHaveRoom(mine, cfg)) return refusal::kNoRoom;
    const Value pool = config["random_gift"]["6"];
    if (!pool.isArray() || pool.length() == 0) return refusal::kNotPossible;
    Value rec = wheelRecord(mine);
    const bool free = num == 1 && wheel::freeSpinToday(rec["last_time"], nowMs);
    const double cost = free ? 0 : std::trunc(num * number(config["coin"]));
    const double coins = number(mine["coin"]);
    if (coins < cost) return refusal::kCoinsShort;
    double weights = 0;
    for (const Value& entry : pool.array()->items) weights += std::max(number(entry[std::size_t{1}], 1), 0.0);
    if (!(weights > 0)) return refusal::kNotPossible;
    Value own = objectAt(state, "record");
    Value prizes = Value::newArray();
    for (int i = 0; i < int(num); ++i) {
        double at = nextRandom(state) * weights;
        std::size_t picked = pool.length() - 1;
        for (std::size_t k = 0; k < pool.length(); ++k) {
            at -= std::max(number(pool[k][std::size_t{1}], 1), 0.0);
            if (at < 0) {
                picked = k;
                break;
            }
        }
        const Value prize = pool[picked][std::size_t{0}];
        prizes.push(clone(prize));
        addAward(gift, prize);
    }
    if (free) rec.set("last_time", Value::date(nowMs));
    rec.set("fixed_count", number(rec["fixed_count"]) + num);
    objectAt(own, "attrs").set("roulette", rec);
    if (cost > 0) own.set("coin", coins - cost);
    data = Value::newObject({{"gift_list", prizes}});
    return 0;
}

// "user.roulette_lottery" {level}: the milestone's gift ("fixed_gift"[level]) as often as the
// wheel's rule counts it claimable (the cycles of spins passed, less its claims in "fixed_draw").
int wheelMilestone(const Value& params, const Value& cfg, const Value& mine, Value own, Value& data, Value& gift) {
    const Value config = cfg["ploy_system_simple"]["roulette"];
    const double level = std::trunc(number(params["level"], NAN));
    const Value fixed = config["fixed_gift"];
    if (!fixed.isObject() || !std::isfinite(level)) return refusal::kNotPossible;
    const std::string key = platform::NumberToString(level);
    if (!fixed[key].isObject()) return refusal::kNotPossible;
    const auto bands = wheel::milestoneBands(fixed);
    const double cycle = bands.empty() ? 0 : bands.back().max;
    Value rec = wheelRecord(mine);
    if (wheel::wheelClaims(number(rec["fixed_count"]), cycle, std::int32_t(level), rec["fixed_draw"]) < 1)
        return refusal::kNotReached;
    gift = clone(fixed[key]);
    if (!roomFor(gift, mine, cfg)) return refusal::kNoRoom;
    Value(rec["fixed_draw"]).set(key, number(rec["fixed_draw"][key]) + 1);
    objectAt(own, "attrs").set("roulette", rec);
    data = Value::newObject();
    return 0;
}

// "user.fund": the fund's daily return (the game's rule: the smaller of the fund total x 10 x the
// rate and the cap) once a UTC day in its return phase, for a member (a total of "return"[0]).
int fundReturn(const Value& cfg, const Value& mine, Value own, double nowMs, Value& data, Value& gift) {
    namespace fund = com::pelvan::game::command::fund;
    const Value config = cfg["ploy_system_simple"]["fund"];
    const Value attrs = mine["attrs"];
    if (!config.isObject() || !attrs["fund"].isObject() || !std::isfinite(nowMs)) return refusal::kNotPossible;
    const fund::FundStatus status = fund::fundStatus(config, attrs, nowMs);
    if (status.status != 2) return refusal::kNotOpen;
    if (number(attrs["fund"]["money"]) < number(config["return"][std::size_t{0}])) return refusal::kNotPossible;
    if (!status.isCan) return refusal::kClaimedAlready;
    const double daily = std::max(double(fund::fundDailyReturn(config, attrs["fund"])), 0.0);
    Value kept = clone(attrs["fund"]);
    kept.set("last_time", Value::date(nowMs));
    objectAt(own, "attrs").set("fund", kept);
    gift = Value::newObject({{"coin", daily}});
    data = Value("coin");   // the answer is the new coin total
    return 0;
}

// The player's boxes and keys ("attrs"."box_key": {box: {num, last_time}, key: {num, last_time}}).
Value boxesAndKeys(const Value& mine) {
    const Value kept = mine["attrs"]["box_key"];
    Value rec = kept.isObject() ? clone(kept) : Value::newObject();
    for (const char* kind : {"box", "key"})
        if (!rec[kind].isObject()) rec.set(kind, Value::newObject({{"num", 0}}));
    return rec;
}

// "user.box_key_exchange" {what}: the trade of "box_key"."exchange"[what] ([given, received]):
// boxes for keys ("box") or keys for boxes ("key"), when the game's rule finds it affordable.
int tradeTokens(const Value& params, const Value& cfg, const Value& mine, Value own, Value& data) {
    namespace boxkey = com::pelvan::game::command::boxkey;
    const std::string what = text(params["what"]);
    const Value config = cfg["ploy_system_simple"]["box_key"];
    const auto trade = boxkey::tradeOf(config, what);
    if ((what != "box" && what != "key") || !trade || !(trade->cost > 0)) return refusal::kNotPossible;
    Value rec = boxesAndKeys(mine);
    if (!boxkey::tradeAffordable(config, rec, what)) return refusal::kTokensShort;
    const std::string other = what == "box" ? "key" : "box";
    Value(rec[what]).set("num", number(rec[what]["num"]) - trade->cost);
    Value(rec[other]).set("num", number(rec[other]["num"]) + trade->gain);
    objectAt(own, "attrs").set("box_key", rec);
    data = Value::newObject();
    return 0;
}

// "user.get_box_key" {what}: one box (key) collected in a window of its kind ("box_key"."time",
// the game's rule: box windows first), once a game day, from the level of "start_lv".
int collectToken(const Value& params, const Value& cfg, const Value& mine, Value own, double nowMs, Value& data) {
    namespace boxkey = com::pelvan::game::command::boxkey;
    const std::string what = text(params["what"]);
    const Value config = cfg["ploy_system_simple"]["box_key"];
    if ((what != "box" && what != "key") || !config.isObject() || !std::isfinite(nowMs)) return refusal::kNotPossible;
    if (number(mine["lv"]) < number(config["start_lv"])) return refusal::kLevelTooLow;
    const auto window = boxkey::checkTime(config["time"], nowMs);
    if (!window || window->id != what) return refusal::kNotOpen;
    Value rec = boxesAndKeys(mine);
    if (!boxkey::checkBtnGetStatus(rec, window, true, nowMs).isCan) return refusal::kClaimedAlready;
    Value(rec[what]).set("num", number(rec[what]["num"]) + 1);
    Value(rec[what]).set("last_time", Value::date(nowMs));
    objectAt(own, "attrs").set("box_key", rec);
    data = Value::newObject();
    return 0;
}

// "user.box_key_gift": a box opened with a key, one of each taken; what a box holds is the
// world's (the scenario's "gift"), the player's once he opens one.
int openBox(const Value& cfg, const Value& world, const Value& mine, Value own, Value& data, Value& gift) {
    Value rec = boxesAndKeys(mine);
    if (number(rec["box"]["num"]) < 1 || number(rec["key"]["num"]) < 1) return refusal::kTokensShort;
    if (!bagsHaveRoom(mine, cfg)) return refusal::kNoRoom;
    gift = world["gift"].isObject() ? clone(world["gift"]) : Value::newObject();
    for (const char* kind : {"box", "key"}) Value(rec[kind]).set("num", number(rec[kind]["num"]) - 1);
    objectAt(own, "attrs").set("box_key", rec);
    data = Value::newObject({{"gift", clone(gift)}});
    return 0;
}

}  // namespace

bool isRewardCommand(std::string_view method) {
    for (const char* m : {"user.get_pay_gift", "user.get_reward_by_code", "user.get_spend_fixed_gift", "user.medal_exchange",
                          "user.comment_gift", "user.get_consume_ranks", "user.roulette", "user.roulette_lottery", "user.fund",
                          "user.box_key_exchange", "user.box_key_gift", "user.get_box_key"})
        if (method == m) return true;
    return false;
}

int keepReward(const std::string& method, const Value& params, const Value& config, const Value& world,
               const Value& mine, Value state, double nowMs, Value& data, Value& gift) {
    const Value cfg = config["data"]["cfg"];
    Value own = objectAt(state, "record");
    gift = Value::newObject();
    if (method == "user.get_pay_gift") return payGift(cfg, mine, own, data, gift);
    if (method == "user.get_reward_by_code") return codeReward(params, world, state, data, gift);
    if (method == "user.get_spend_fixed_gift") return spendGift(params, cfg, mine, own, nowMs, data, gift);
    if (method == "user.medal_exchange") return medalExchange(params, cfg, mine, own, nowMs, data, gift);
    if (method == "user.comment_gift") return commentGift(cfg, mine, own, data, gift);
    if (method == "user.box_key_exchange") return tradeTokens(params, cfg, mine, own, data);
    if (method == "user.get_box_key") return collectToken(params, cfg, mine, own, nowMs, data);
    if (method == "user.box_key_gift") return openBox(cfg, world, mine, own, data, gift);
    if (method == "user.fund") return fundReturn(cfg, mine, own, nowMs, data, gift);
    if (method == "user.roulette") return spin(params, cfg, mine, state, nowMs, data, gift);
    if (method == "user.roulette_lottery") return wheelMilestone(params, cfg, mine, own, data, gift);
    if (method == "user.get_consume_ranks") {
        // The ranking's rows are the world's; the player's count and claims his own.
        data = world.isObject() ? clone(world) : Value::newObject();
        const Value event = spendEvent(cfg);
        const Value count = event.isObject() ? spendCount(mine, event) : Value::newObject();
        data.set("my_coin_num", number(count["coin"]));
        data.set("fixed_gift", count["fixed_gift"].isArray() ? clone(count["fixed_gift"]) : Value::newArray());
        return 0;
    }
    return refusal::kNotPossible;
}

namespace {

// An award's heroes or items: {template: count}, or one template id for one of it.
Value countsOfTemplates(const Value& v) {
    if (v.isString() && !v.asString().empty()) return Value::newObject({{v.asString(), 1}});
    return v;
}

}  // namespace

Value giveItems(const Value& award, const Value& mine, Value own) {
    Value gift = Value::newObject({{"avatar", countsOfTemplates(award["avatar"])}, {"equip", countsOfTemplates(award["equip"])}});
    Value got = Value::newObject({{"avatars", Value::newObject()}, {"my_equips", Value::newObject()}});
    if (gift["avatar"].isObject()) {
        Value heroes = own["avatars"];
        if (!heroes.isObject()) {
            heroes = mine["avatars"].isObject() ? clone(mine["avatars"]) : Value::newObject();
            own.set("avatars", heroes);
        }
        long next = 0;
        for (const auto& [id, hero] : heroes.object()->members()) next = std::max(next, instanceOf(id.str()));
        for (const auto& [tpl, count] : gift["avatar"].object()->members())
            for (double i = 0; i < std::trunc(number(count)); ++i) {
                const std::string id = tpl.str() + "|" + std::to_string(++next);
                heroes.set(id, Value::newObject({{"id", id}, {"lv", 1}, {"slv", 1}}));
                Value(got["avatars"]).set(id, clone(heroes[id]));
            }
    }
    if (gift["equip"].isObject()) {
        Value items = own["my_equips"];
        if (!items.isObject()) {
            items = mine["my_equips"].isObject() ? clone(mine["my_equips"]) : Value::newObject();
            own.set("my_equips", items);
        }
        long next = 0;
        for (const auto& [key, item] : items.object()->members()) next = std::max(next, std::atol(key.str().c_str()));
        for (const auto& [tpl, count] : gift["equip"].object()->members())
            for (double i = 0; i < std::trunc(number(count)); ++i) {
                const std::string key = std::to_string(++next);
                items.set(key, Value::newObject({{"eid", tpl.str()}, {"lv", 1}, {"slv", starOf(tpl.str())}}));
                Value(got["my_equips"]).set(key, clone(items[key]));
            }
    }
    return got;
}

void answerReward(const std::string& method, const Value& mine, const Value& got, Value& data) {
    auto collections = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys) data.set(key, mine[key].isObject() ? clone(mine[key]) : Value::newObject());
    };
    auto totals = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys) data.set(key, number(mine[key]));
    };
    if (method == "user.comment_gift" || method == "user.fund") {
        // The new amount of the gift's last currency (the fund's coins).
        const std::string kind = text(data);
        data = Value(kind == "coin" || kind == "gold" || kind == "medal" ? number(mine[kind]) : 0.0);
        return;
    }
    if (!data.isObject()) data = Value::newObject();
    if (method == "user.get_pay_gift") {
        data.set("attrs", clone(mine["attrs"]));
        collections({"avatars", "my_equips"});
        totals({"coin", "gold", "medal", "mark", "score"});
    } else if (method == "user.get_reward_by_code") {
        data.set("attrs", clone(mine["attrs"]));
        collections({"avatars", "my_equips"});
        totals({"coin", "gold", "medal", "mark", "score"});
        data.set("energy", Value::date(0));   // laid with the kept stamp
    } else if (method == "user.get_spend_fixed_gift") {
        collections({"avatars", "my_equips", "avatar_soul", "equip_soul"});
        totals({"gold", "medal"});
        data.set("dust", mine["attrs"]["dust"].isArray() ? clone(mine["attrs"]["dust"]) : Value::newArray());
        data.set("culture_book", number(mine["attrs"]["culture_book"]));
        data.set("energy", Value::date(0));   // laid with the kept stamp and extra
        data.set("attr_energy_extra", 0);
    } else if (method == "user.medal_exchange") {
        collections({"avatars", "my_equips"});
        totals({"medal"});
    } else if (method == "user.box_key_exchange" || method == "user.get_box_key") {
        data.set("attr_box_key", clone(mine["attrs"]["box_key"]));
    } else if (method == "user.box_key_gift") {
        // The boxes and keys, every total the client takes from the answer, the heroes and items won.
        data.set("attr_box_key", clone(mine["attrs"]["box_key"]));
        totals({"coin", "gold", "medal", "score", "mark", "exp", "lv"});
        data.set("dust", mine["attrs"]["dust"].isArray() ? clone(mine["attrs"]["dust"]) : Value::newArray());
        data.set("dn_stone", number(mine["attrs"]["dn_stone"]));
        data.set("culture_book", number(mine["attrs"]["culture_book"]));
        collections({"avatar_soul", "equip_soul"});
        data.set("energy", Value::date(0));   // laid with the kept stamps and extras
        data.set("energy_extra", 0);
        data.set("fragment_energy", Value::date(0));
        data.set("fragment_energy_extra", 0);
        data.set("get_avatars", clone(got["avatars"]));
        data.set("get_equips", clone(got["my_equips"]));
    } else if (method == "user.roulette" || method == "user.roulette_lottery") {
        // The wheel's record, the medals, the heroes and items won; a spin's other totals too.
        data.set("attr_roulette", clone(mine["attrs"]["roulette"]));
        totals({"medal"});
        data.set("get_avatars", clone(got["avatars"]));
        data.set("get_equips", clone(got["my_equips"]));
        if (method == "user.roulette") {
            totals({"coin", "gold"});
            collections({"avatar_soul", "equip_soul"});
            data.set("culture_book", number(mine["attrs"]["culture_book"]));
        }
    }
}

bool drawPrize(Value state, Value data, Value& prize) {
    if (!data.isObject() || number(data["sign"]) != 1) return false;
    return drawCard(state, data, prize);
}

bool drawCard(Value state, Value data, Value& prize) {
    if (!data.isObject()) return false;
    Value draw = data["poke_data"];
    const Value list = draw["gift_list"];
    if (!draw.isObject() || !list.isArray() || list.length() == 0) return false;
    const std::size_t won = std::min(std::size_t(nextRandom(state) * double(list.length())), list.length() - 1);
    draw.set("poke_gift_index", double(won));
    prize = clone(list[won]);
    return prize.isObject();
}

bool countSpending(const Value& config, Value state, double before, double after, double nowMs) {
    const Value event = spendEvent(config["data"]["cfg"]);
    if (!(before > after) || !event.isObject() || !eventRuns(event, nowMs)) return false;
    Value own = objectAt(state, "record");
    const Value attrs = own["attrs"];
    // The kept record's count (the scenario's record keeps none of the player's).
    Value count = spendCount(Value::newObject({{"attrs", attrs.isObject() ? attrs : Value::newObject()}}), event);
    count.set("coin", number(count["coin"]) + (before - after));
    objectAt(own, "attrs").set("spend_rank", count);
    return true;
}

}  // namespace zav::tools
