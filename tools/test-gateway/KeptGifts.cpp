#include "KeptGifts.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "RecordValues.h"
#include "Refusals.h"

namespace zav::tools {

using platform::Value;
using namespace record;

namespace {

constexpr const char* kGiftCommands[] = {"user.vip_gift",        "user.vip_gift_buy",      "user.rank_lv",
                                         "user.enter_zoneboss",  "user.get_zoneboss",      "user.attack_zoneboss",
                                         "user.reborn",          "user.super_reborn",      "user.mystery_shop_info",
                                         "user.mystery_shop_buy", "user.mystery_shop_refresh_by_coin"};

// The totals a gift may hold that the answer carries at its top level (laid from the record).
constexpr const char* kGiftTotals[] = {"gold", "coin", "exp", "score", "medal", "mark", "culture_book", "dn_stone"};

bool truthy(const Value& v) { return v.isBool() ? v.asBool() : number(v) != 0; }

bool holdsNumber(const Value& list, double n) {
    if (!list.isArray()) return false;
    for (const Value& v : list.array()->items)
        if (number(v, NAN) == n) return true;
    return false;
}

// `list` (an array or nothing) with `n` added.
Value withNumber(const Value& list, double n) {
    Value out = list.isArray() ? clone(list) : Value::newArray();
    out.push(n);
    return out;
}

// A whole number from 0, else -1.
double wholeOf(const Value& v) {
    const double n = number(v, -1);
    return n >= 0 && n == std::trunc(n) ? n : -1;
}

Value cfgOf(const GiftPlayer& p) { return p.config["data"]["cfg"]; }

// The VIP table's row of a level (the table a list by level, or an object keyed by it).
Value vipRow(const Value& cfg, double level) {
    const Value table = cfg["vip"];
    if (level < 0) return Value();
    return table.isArray() ? table[std::size_t(level)] : table[std::to_string(long(level))];
}

double vipLevel(const Value& mine) { return std::max(std::trunc(number(mine["vip_lv"])), 0.0); }

// The heroes ("avatar") or items ("equip") of a gift: a template id (one), or {template: count}.
std::vector<std::pair<std::string, int>> piecesOf(const Value& v) {
    std::vector<std::pair<std::string, int>> out;
    if (v.isString() && !v.asString().empty()) out.emplace_back(v.asString(), 1);
    if (v.isObject())
        for (const auto& [tpl, n] : v.object()->members())
            if (const int count = int(std::clamp(std::trunc(number(n)), 0.0, 1000.0)); count > 0) out.emplace_back(tpl.str(), count);
    return out;
}

double countOf(const std::vector<std::pair<std::string, int>>& pieces) {
    double n = 0;
    for (const auto& piece : pieces) n += piece.second;
    return n;
}

double membersOf(const Value& v) { return v.isObject() ? double(v.object()->members().size()) : 0; }

}  // namespace

int roomFor(const Value& gift, const Value& mine, const Value& cfg) {
    if (!gift.isObject()) return 0;
    const double heroes = countOf(piecesOf(gift["avatar"]));
    if (heroes > 0 && membersOf(mine["avatars"]) + heroes > number(mine["attrs"]["avatar_len"], INFINITY))
        return refusal::kNoRoom;
    const double items = countOf(piecesOf(gift["equip"]));
    if (items > 0 && membersOf(mine["my_equips"]) + items > number(cfg["system_simple"]["equip_config"][std::size_t{0}], INFINITY))
        return refusal::kNoRoom;
    return 0;
}

namespace {

// The player's heroes or items as kept, made from his record when not yet kept.
Value bagOf(GiftPlayer& p, const char* key) {
    Value bag = p.own[key];
    if (bag.isObject()) return bag;
    const Value held = p.mine()[key];
    bag = held.isObject() ? clone(held) : Value::newObject();
    p.own.set(key, bag);
    return bag;
}

// Gives `gift`: its heroes join his at level 1 under new instance numbers, its items his
// equipment under new keys, the rest (totals, energy, dust, souls) through `give`. The heroes and
// items given ({id: record}) are added to `heroesGiven` and `itemsGiven`.
void grant(GiftPlayer& p, const Value& gift, Value heroesGiven, Value itemsGiven) {
    if (!gift.isObject()) return;
    Value rest = Value::newObject();
    for (const auto& [key, value] : gift.object()->members()) {
        const std::string kind = key.str();
        if (kind != "avatar" && kind != "equip") {
            rest.set(key.view(), clone(value));
            continue;
        }
        const bool hero = kind == "avatar";
        Value bag = bagOf(p, hero ? "avatars" : "my_equips");
        for (const auto& [tpl, count] : piecesOf(value))
            for (int i = 0; i < count; ++i) {
                if (hero) {
                    const std::string id = tpl + "|" + std::to_string(nextInstance(bag));
                    const Value made = Value::newObject({{"id", id}, {"lv", 1}, {"slv", 1}});
                    bag.set(id, made);
                    heroesGiven.set(id, clone(made));
                } else {
                    const std::string id = std::to_string(nextItemKey(bag));
                    const Value made = Value::newObject({{"eid", tpl}, {"lv", 1}, {"slv", starOf(tpl)}});
                    bag.set(id, made);
                    itemsGiven.set(id, clone(made));
                }
            }
    }
    if (p.give) p.give(rest);
}

// The answer's members for what `gift` gave, laid from his record afterwards: its totals, his
// energy stamp and extra, his dust, souls, heroes and items.
void markGiven(Value data, const Value& gift) {
    if (!gift.isObject()) return;
    for (const char* total : kGiftTotals)
        if (gift.has(total)) data.set(total, 0);
    if (number(gift["energy"]) > 0) {
        data.set("energy", Value::date(0));
        data.set("attr_energy_extra", 0);
    }
    if (gift.has("dust")) data.set("dust", Value::newArray());
    for (const char* souls : {"avatar_soul", "equip_soul"})
        if (gift.has(souls)) data.set(souls, Value::newObject());
    if (gift.has("avatar")) data.set("avatars", Value::newObject());
    if (gift.has("equip")) data.set("my_equips", Value::newObject());
}

// "user.vip_gift" {gnum}: the row `gnum` of his VIP level's gift list (the VIP table's "gift"),
// once: its gift is his, its number joins "records"."vip_gift".
int vipGift(const Value& params, GiftPlayer& p, Value& data) {
    const Value mine = p.mine();
    const Value cfg = cfgOf(p);
    const double vip = vipLevel(mine);
    if (vip < 1) return refusal::kLevelTooLow;
    const Value list = vipRow(cfg, vip)["gift"];
    const double n = wholeOf(params["gnum"]);
    if (!list.isArray() || n < 0 || n >= double(list.length())) return refusal::kNotPossible;
    if (holdsNumber(mine["records"]["vip_gift"], n)) return refusal::kAwardClaimedText;
    const Value gift = list[std::size_t(n)];
    if (const int full = roomFor(gift, mine, cfg)) return full;
    objectAt(p.own, "records").set("vip_gift", withNumber(mine["records"]["vip_gift"], n));
    grant(p, gift, Value::newObject(), Value::newObject());
    // His attributes whole (the claim takes them over: the energy extra a gift of energy leaves).
    data = Value::newObject({{"gift", clone(gift)}, {"attrs", clone(p.mine()["attrs"])}});
    markGiven(data, gift);
    return 0;
}

// "user.vip_gift_buy" {vip_lv}: the gift pack of a VIP level up to his ("gift_buy"."data"), once
// (its level joins "attrs"."vip_gift_buy"); the pack is given, its listed price is what it was
// worth. The answer carries every field the client takes over.
int vipGiftBuy(const Value& params, GiftPlayer& p, Value& data) {
    const Value mine = p.mine();
    const Value cfg = cfgOf(p);
    const double level = wholeOf(params["vip_lv"]);
    const Value pack = level >= 1 ? vipRow(cfg, level)["gift_buy"] : Value();
    if (!pack.isObject()) return refusal::kNotPossible;
    if (level > vipLevel(mine)) return refusal::kLevelTooLow;
    if (holdsNumber(mine["attrs"]["vip_gift_buy"], level)) return refusal::kBoughtAlready;
    const Value contents = pack["data"];
    if (const int full = roomFor(contents, mine, cfg)) return full;
    if (truthy(contents["score"]) && number(mine["score"]) >= number(cfg["system_simple"]["score_config"][std::size_t{2}], INFINITY))
        return refusal::kScoreAtCapText;
    objectAt(p.own, "attrs").set("vip_gift_buy", withNumber(mine["attrs"]["vip_gift_buy"], level));
    grant(p, contents, Value::newObject(), Value::newObject());
    data = Value::newObject({{"avatars", Value::newObject()}, {"my_equips", Value::newObject()}, {"gold", 0},
                             {"score", 0}, {"medal", 0}, {"mark", 0}, {"attr_energy_extra", 0}});
    markGiven(data, contents);
    return 0;
}

// "user.rank_lv" {lv}: the step of the level reward ("ploy_system_simple"."rank_lv"."content")
// whose need is `lv`, once his level reaches it and within the reward's days since his account
// began ("end_time", and the client's six minutes more): its gift is his, the level joins
// "attrs"."rank_lv".
int rankLevel(const Value& params, GiftPlayer& p, Value& data) {
    const Value mine = p.mine();
    const Value cfg = cfgOf(p);
    const Value section = cfg["ploy_system_simple"]["rank_lv"];
    const double need = std::trunc(number(params["lv"], NAN));
    Value step;
    if (section["content"].isArray())
        for (const Value& row : section["content"].array()->items)
            if (std::trunc(number(row["need"], NAN)) == need) step = row;
    if (!step.isObject()) return refusal::kNotPossible;
    const Value start = mine["add_time"];
    if (start.isDate() && section["end_time"].isNumber() &&
        p.nowMs >= start.dateMs() + number(section["end_time"]) * 86400000 + 360000)
        return refusal::kNotOpen;
    if (holdsNumber(mine["attrs"]["rank_lv"], need)) return refusal::kAwardClaimedText;
    if (number(mine["lv"]) < need) return refusal::kLevelTooLowRewardText;
    const Value gift = step["gift"];
    if (const int full = roomFor(gift, mine, cfg)) return full;
    const Value claimed = withNumber(mine["attrs"]["rank_lv"], need);
    objectAt(p.own, "attrs").set("rank_lv", claimed);
    grant(p, gift, Value::newObject(), Value::newObject());
    data = Value::newObject({{"coin", 0}, {"attrs", Value::newObject({{"rank_lv", clone(claimed)}})}});
    markGiven(data, gift);
    return 0;
}

// ---- The mystery shop ----

// The offers of a kind as the player sees them: the world's (the scenario's "user.mystery_shop_info"),
// or those of his own refresh when it is the later; what he bought of them.
struct Offers {
    Value items;
    Value t;
    Value bought;
};

Offers offersOf(GiftPlayer& p, const std::string& kind) {
    const Value world = p.scenario ? p.scenario("user.mystery_shop_info")["data"] : Value();
    const Value his = p.kept["mystery_shop"][kind];
    Offers o{world["items"], world["t"], Value::newArray()};
    if (his.isObject() && his["items"].isArray() && number(his["t"], -INFINITY) >= number(world["t"], -INFINITY)) {
        o.items = his["items"];
        o.t = his["t"];
    }
    if (his.isObject() && his["b"].isArray() && number(his["t"], NAN) == number(o.t, NAN)) o.bought = his["b"];
    return o;
}

// The shop's kind (the request's "s_type", a kind of the configuration's "mystery_shop") open to
// his VIP level: 0, else the refusal.
int kindRefusal(const Value& cfg, const std::string& kind, const Value& mine) {
    const Value config = cfg["mystery_shop"][kind];
    if (kind.empty() || !config.isObject()) return refusal::kNotPossible;
    if (vipLevel(mine) < number(config["vip_lv"])) return refusal::kLevelTooLow;
    return 0;
}

// A shop request: his record now, the configuration, the kind asked for and its refusal (0: open).
struct ShopAsk {
    Value mine;
    Value cfg;
    std::string kind;
    int refused = 0;
};

ShopAsk shopAsk(const Value& params, GiftPlayer& p) {
    ShopAsk ask{p.mine(), cfgOf(p), text(params["s_type"])};
    ask.refused = kindRefusal(ask.cfg, ask.kind, ask.mine);
    return ask;
}

int shopInfo(const Value& params, GiftPlayer& p, Value& data) {
    const ShopAsk ask = shopAsk(params, p);
    if (ask.refused) return ask.refused;
    const Offers o = offersOf(p, ask.kind);
    if (!data.isObject()) data = Value::newObject();
    data.set("items", o.items.isArray() ? clone(o.items) : Value::newArray());
    data.set("t", clone(o.t));
    data.set("b", clone(o.bought));
    return 0;
}

// "user.mystery_shop_buy" {s_type, index, time}: the offer `index` of the offers made at `time`,
// once: its price ({gold or coin: amount}) taken, its goods (souls, a hero, an item) his.
int shopBuy(const Value& params, GiftPlayer& p, Value& data) {
    const ShopAsk ask = shopAsk(params, p);
    if (ask.refused) return ask.refused;
    const Value& mine = ask.mine;
    const Offers o = offersOf(p, ask.kind);
    if (!params["time"].isNullish() && number(params["time"], NAN) != number(o.t, NAN)) return refusal::kOffersChanged;
    const double index = wholeOf(params["index"]);
    if (!o.items.isArray() || index < 0 || index >= double(o.items.length())) return refusal::kNotPossible;
    if (holdsNumber(o.bought, index)) return refusal::kBoughtAlready;
    const Value offer = o.items[std::size_t(index)];
    const Value goods = offer[std::size_t{0}];
    const Value price = offer[std::size_t{1}];
    if (!goods.isObject() || !price.isObject() || price.object()->members().size() != 1) return refusal::kNotPossible;
    const auto& [currencyKey, amountValue] = *price.object()->members().begin();
    const std::string currency = currencyKey.str();
    const double amount = std::trunc(number(amountValue, -1));
    if ((currency != "gold" && currency != "coin") || amount < 0) return refusal::kNotPossible;
    const double held = number(mine[currency]);
    if (held < amount) return currency == "gold" ? refusal::kGoldShortText : refusal::kCoinsShort;
    if (const int full = roomFor(goods, mine, ask.cfg)) return full;
    p.own.set(currency, held - amount);
    Value shop = objectAt(objectAt(p.kept, "mystery_shop"), ask.kind);
    const Value bought = withNumber(o.bought, index);
    shop.set("t", clone(o.t));
    shop.set("b", clone(bought));
    Value heroes = Value::newObject(), items = Value::newObject();
    grant(p, goods, heroes, items);
    const Value after = p.mine();
    data = Value::newObject({{currency, 0}, {"b", clone(bought)}});
    for (const char* souls : {"avatar_soul", "equip_soul"})
        if (goods[souls].isObject()) {
            // The souls of each template bought, at his new count (the client takes the count over).
            Value counts = Value::newObject();
            for (const auto& [tpl, n] : goods[souls].object()->members()) counts.set(tpl.view(), number(after[souls][tpl.view()]));
            data.set(std::string("new_") + souls, counts);
        }
    if (membersOf(heroes) > 0) data.set("new_avatars", heroes);
    if (membersOf(items) > 0) data.set("new_equips", items);
    return 0;
}

// "user.mystery_shop_refresh_by_coin" {s_type}: the kind's "refresh_price" coins taken; the new
// offers (the world's: the scenario's reply) are his, none bought.
int shopRefresh(const Value& params, GiftPlayer& p, Value& data) {
    const ShopAsk ask = shopAsk(params, p);
    if (ask.refused) return ask.refused;
    const std::string& kind = ask.kind;
    const double price = std::trunc(number(ask.cfg["mystery_shop"][kind]["refresh_price"]));
    const double coins = number(ask.mine["coin"]);
    if (!(price >= 0)) return refusal::kNotPossible;
    if (coins < price) return refusal::kCoinsShort;
    if (!data.isObject()) data = Value::newObject();
    const Offers o = offersOf(p, kind);
    const Value items = data["items"].isArray() ? data["items"] : o.items;
    const Value t = data.has("t") ? data["t"] : o.t;
    p.own.set("coin", coins - price);
    Value shop = objectAt(objectAt(p.kept, "mystery_shop"), kind);
    shop.set("items", items.isArray() ? clone(items) : Value::newArray());
    shop.set("t", clone(t));
    shop.set("b", Value::newArray());
    data.set("items", clone(shop["items"]));
    data.set("t", clone(t));
    data.set("b", Value::newArray());
    data.set("coin", 0);
    return 0;
}

// ---- The zone boss ----

// The boss of the world (the scenario's "user.enter_zoneboss"), known by the time it appeared.
Value bossWorld(GiftPlayer& p) { return p.scenario ? p.scenario("user.enter_zoneboss")["data"] : Value(); }

std::string bossKey(const Value& world) {
    const Value t = world["boss"]["add_time"];
    return t.isDate() ? platform::NumberToString(t.dateMs()) : text(t);
}

bool killedByHim(GiftPlayer& p, const Value& world) {
    const Value his = p.kept["zone_boss"];
    return his.isObject() && his.has("killed") && text(his["killed"]) == bossKey(world);
}

// His own record of this boss: as kept, else a new one (no attack yet, ready now).
Value attackLog(GiftPlayer& p, const Value& world) {
    const Value his = p.kept["zone_boss"];
    if (his.isObject() && his["attack_log"].isObject() && text(his["boss"]) == bossKey(world)) return clone(his["attack_log"]);
    return Value::newObject({{"attack_num", 0},
                             {"attack_hp", 0},
                             {"gifts", Value::newObject({{"gold", 0}, {"mark", 0}})},
                             {"next_attack_time", Value::date(p.nowMs)},
                             {"enhance", 0}});
}

void keepLog(GiftPlayer& p, const Value& world, const Value& log) {
    Value his = objectAt(p.kept, "zone_boss");
    his.set("boss", bossKey(world));
    his.set("attack_log", clone(log));
}

// The ranking of the boss's damage: the world's other rows (the boss state's "rank_list", less
// any row of his uid) with his own row, once he has hit the boss, at the place his damage takes
// (after those of as much); "my_rank" his place from 1, null while he has not fought.
void layRanking(GiftPlayer& p, const Value& world, const Value& log, Value data) {
    const Value mine = p.mine();
    const double damage = number(log["attack_hp"]);
    Value rows = Value::newArray();
    Value place = Value::null();
    const auto ownRow = [&] {
        Value team = Value::newArray();
        const Value first = mine["team"][std::size_t{0}];
        for (std::size_t i = 0; first.isArray() && i < first.length(); ++i) {
            const std::string id = text(first[i]);
            const Value hero = mine["avatars"][id];
            if (id.empty() || !hero.isObject()) continue;
            team.push(Value::newArray({id.substr(0, id.find('|')), number(hero["lv"]), number(hero["slv"])}));
        }
        return Value::newObject({{"uid", p.uid},
                                 {"name", text(mine["name"])},
                                 {"lv", number(mine["lv"])},
                                 {"vip_lv", number(mine["vip_lv"])},
                                 {"attack_hp", damage},
                                 {"team", team}});
    };
    const Value others = world["rank_list"];
    for (std::size_t i = 0; others.isArray() && i < others.length(); ++i) {
        const Value row = others[i];
        if (row.isObject() && text(row["uid"]) == p.uid) continue;
        if (damage > 0 && place.isNull() && row.isObject() && number(row["attack_hp"]) < damage) {
            place = Value(double(rows.length() + 1));
            rows.push(ownRow());
        }
        rows.push(clone(row));
    }
    if (damage > 0 && place.isNull()) {
        place = Value(double(rows.length() + 1));
        rows.push(ownRow());
    }
    if (data.has("rank_list") || others.isArray()) data.set("rank_list", rows);
    data.set("my_rank", place);
}

// The boss's state: the world's boss, ranking and reports with his own record and place; the boss
// he killed stays killed.
int bossState(GiftPlayer& p, Value& data) {
    const Value world = bossWorld(p);
    if (!data.isObject()) return 0;
    data.set("attack_log", attackLog(p, world));
    layRanking(p, world, data["attack_log"], data);
    if (killedByHim(p, world) && p.kept["zone_boss"]["killed_boss"].isObject()) {
        data.set("boss", clone(p.kept["zone_boss"]["killed_boss"]));
        data.set("is_end", true);
    }
    return 0;
}

bool bossOver(GiftPlayer& p, const Value& world) {
    return killedByHim(p, world) || truthy(world["is_end"]) || truthy(world["boss"]["is_end"]);
}

// "user.attack_zoneboss" {attack_num}: one attack of his team, ready ("next_attack_time" past),
// at his own count of attacks. The hit and its rewards are the world's scripted one (the attack
// reply's damage, and the gold and marks its record adds to the boss state's); they are added to
// his record of the boss and his totals. The killing blow pays the configuration's "kill_gifts"
// once, and the boss stays killed by him.
int attack(const Value& params, GiftPlayer& p, Value& data) {
    const Value world = bossWorld(p);
    const Value cfg = cfgOf(p);
    const Value config = cfg["system_simple"]["zone_boss"];
    if (!data.isObject() || bossOver(p, world)) return refusal::kNotOpen;
    Value log = attackLog(p, world);
    if (!params["attack_num"].isNullish() && std::trunc(number(params["attack_num"], -1)) != number(log["attack_num"]))
        return refusal::kNotPossible;
    // His team fell in the attack before: it is ready again at next_attack_time (or by a revive).
    if (log["next_attack_time"].isDate() && p.nowMs < log["next_attack_time"].dateMs()) return refusal::kTeamNotReady;
    const bool kill = data["kill_gifts"].isObject() ||
                      (truthy(data["boss"]["is_end"]) && number(data["boss"]["current_hp"], 1) <= 0);
    const Value prize = kill ? config["kill_gifts"] : Value();
    if (const int full = roomFor(prize, p.mine(), cfg)) return full;

    const double hit = std::max(std::trunc(number(data["attack_hp"])), 0.0);
    Value gain = Value::newObject();
    Value gifts = log["gifts"].isObject() ? log["gifts"] : objectAt(log, "gifts");
    for (const char* kind : {"gold", "mark"}) {
        const double g = std::max(number(data["attack_log"]["gifts"][kind]) - number(world["attack_log"]["gifts"][kind]), 0.0);
        gain.set(kind, g);
        gifts.set(kind, number(gifts[kind]) + g);
    }
    log.set("attack_num", number(log["attack_num"]) + 1);
    log.set("attack_hp", number(log["attack_hp"]) + hit);
    log.set("next_attack_time", Value::date(p.nowMs + std::max(number(config["relive_time"]), 0.0) * 1000));
    log.set("enhance", 0);
    keepLog(p, world, log);
    if (p.give) p.give(gain);
    data.set("attack_log", clone(log));
    data.set("attack_hp", hit);
    data.set("gold", 0);
    data.set("mark", 0);
    layRanking(p, world, log, data);
    if (!kill) {
        data.remove("kill_gifts");
        return 0;
    }
    grant(p, prize, Value::newObject(), Value::newObject());
    const Value after = p.mine();
    Value boss = data["boss"].isObject() ? clone(data["boss"]) : Value::newObject();
    boss.set("is_end", true);
    boss.set("killed_by", p.uid);
    boss.set("kill_log", Value::newObject({{"uid", p.uid},
                                           {"name", text(after["name"])},
                                           {"lv", number(after["lv"])},
                                           {"vip_lv", number(after["vip_lv"])},
                                           {"eid", Value::null()}}));
    data.set("boss", boss);
    Value his = objectAt(p.kept, "zone_boss");
    his.set("killed", bossKey(world));
    his.set("killed_boss", clone(boss));
    // What the kill leaves him: his medals, level and experience, his energy stamp.
    Value left = Value::newObject({{"medal", number(after["medal"])}, {"lv", number(after["lv"])}, {"exp", number(after["exp"])}});
    if (after["energy"].isDate()) left.set("energy", clone(after["energy"]));
    data.set("kill_gifts", left);
    if (prize.isObject() && prize.has("coin")) data.set("coin", 0);
    return 0;
}

// "user.reborn" and "user.super_reborn": his fallen team ready at once for "relive_coin"[0] (a
// super revive: [1], with the "super_relive" bonus on its next attack) coins.
int revive(bool super, GiftPlayer& p, Value& data) {
    const Value world = bossWorld(p);
    const Value config = cfgOf(p)["system_simple"]["zone_boss"];
    const Value price = config["relive_coin"][std::size_t(super ? 1 : 0)];
    if (!price.isNumber()) return refusal::kNotPossible;
    if (bossOver(p, world)) return refusal::kNotOpen;
    const double coins = number(p.mine()["coin"]);
    const double cost = std::trunc(price.toNumber());
    if (coins < cost) return refusal::kCoinsShort;
    Value log = attackLog(p, world);
    log.set("next_attack_time", Value::date(p.nowMs));
    if (super) log.set("enhance", std::round(number(config["super_relive"]) * 100));
    keepLog(p, world, log);
    p.own.set("coin", coins - cost);
    if (!data.isObject()) data = Value::newObject();
    data.set("attack_log", clone(log));
    data.set("is_end", false);
    data.set("coin", 0);
    return 0;
}

}  // namespace

bool isGiftCommand(const std::string& method) {
    for (const char* command : kGiftCommands)
        if (method == command) return true;
    return false;
}

bool isGiftReading(const std::string& method) {
    return method == "user.mystery_shop_info" || method == "user.enter_zoneboss" || method == "user.get_zoneboss";
}

int keepGift(const std::string& method, const Value& params, GiftPlayer& player, Value& data) {
    if (method == "user.vip_gift") return vipGift(params, player, data);
    if (method == "user.vip_gift_buy") return vipGiftBuy(params, player, data);
    if (method == "user.rank_lv") return rankLevel(params, player, data);
    if (method == "user.mystery_shop_info") return shopInfo(params, player, data);
    if (method == "user.mystery_shop_buy") return shopBuy(params, player, data);
    if (method == "user.mystery_shop_refresh_by_coin") return shopRefresh(params, player, data);
    if (method == "user.enter_zoneboss" || method == "user.get_zoneboss") return bossState(player, data);
    if (method == "user.attack_zoneboss") return attack(params, player, data);
    if (method == "user.reborn" || method == "user.super_reborn") return revive(method == "user.super_reborn", player, data);
    return 0;
}

}  // namespace zav::tools
