#include "KeptEquipment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/equip/Equip.h"

namespace zav::tools {

using platform::Value;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::equip::Equip;
using namespace record;

namespace {

constexpr const char* kAttributes[] = {"hit", "flee", "crit", "tough"};

// The game's equipment tables from the scenario's configuration, unless they are there already
// (the fights load the same ones).
void loadTables(const Value& config) {
    if (GlobalData::s_mConfig_equip.isObject()) return;
    const Value cfg = config["data"]["cfg"];
    if (!cfg.isObject()) return;
    GlobalData::takeBattleTables(cfg);
    com::pelvan::game::command::equip::EquipManager::clear();
}

// The player's items as a sign-in gives them: a copy the change is made on, kept whole.
Value itemsOf(const Value& mine) { return mine["my_equips"].isObject() ? clone(mine["my_equips"]) : Value::newObject(); }

bool worn(const Value& mine, const std::string& id) {
    const Value lists = mine["as_equips"];
    if (!lists.isArray()) return false;
    for (const Value& list : lists.array()->items)
        if (list.isArray())
            for (const Value& item : list.array()->items)
                if (text(item) == id) return true;
    return false;
}

// The highest level an item rises to: the player's level and his VIP level's "equip_lvmax".
double riseTop(const Value& mine, const Value& cfg) {
    const Value row = cfg["vip"][std::size_t(std::max(number(mine["vip_lv"]), 0.0))];
    return std::trunc(number(mine["lv"]) + (row.isObject() ? std::trunc(number(row["equip_lvmax"])) : 0));
}

// "user.equip_rise" {eqid, lv}: one level for the price of the level the item stands at. The
// answer: [its new level, the gold left].
int rise(const Value& params, const Value& cfg, const Value& mine, Value own, Value& data) {
    const std::string id = text(params["eqid"]);
    Value items = itemsOf(mine);
    Value item = items[id];
    if (id.empty() || !item.isObject()) return refusal::kNotHeld;
    const Equip equip(id, item);
    if (!params["lv"].isNullish() && number(params["lv"], -1) != equip.lv) return EQUIPMENT_REFUSED;   // another level shown
    if (!(equip.lv < riseTop(mine, cfg))) return refusal::kLevelTooLow;   // his level (and VIP level) bound it
    const double price = equip.getRiseGold(-1);
    const double gold = number(mine["gold"]);
    if (!(price > 0)) return EQUIPMENT_REFUSED;
    if (gold < price) return refusal::kGoldShortText;
    item.set("lv", equip.lv + 1);
    own.set("my_equips", items);
    own.set("gold", gold - price);
    data = Value::newArray({equip.lv + 1, gold - price});
    return 0;
}

// "user.equip_sell" {eqids}: up to ten of his items, none worn, for the gold, marks and dust the
// sell screen adds up. The answer: [marks, gold, dust], his new totals.
int sell(const Value& params, const Value& mine, Value own, Value& data) {
    const Value ids = params["eqids"];
    if (!ids.isArray() || ids.length() == 0 || ids.length() > 10) return EQUIPMENT_REFUSED;
    Value items = itemsOf(mine);
    double gold = number(mine["gold"]), marks = number(mine["mark"]);
    std::array<double, 4> dust{};
    for (std::size_t k = 0; k < dust.size(); ++k) dust[k] = number(mine["attrs"]["dust"][k]);
    for (const Value& v : ids.array()->items) {
        const std::string id = text(v);
        const Value item = items[id];
        if (id.empty() || !item.isObject()) return refusal::kNotHeld;   // not his, or named twice
        if (worn(mine, id)) return EQUIPMENT_REFUSED;
        const Equip equip(id, item);
        gold += equip.getSellGold(-1);
        marks += equip.getSellMark(-1);
        const std::vector<double> back = equip.getSellDust();
        for (std::size_t k = 0; k < dust.size() && k < back.size(); ++k)
            if (back[k] >= 0) dust[k] += back[k];
        items.remove(id);
    }
    Value dustList = Value::newArray();
    for (const double d : dust) dustList.push(d);
    own.set("my_equips", items);
    own.set("gold", gold);
    own.set("mark", marks);
    objectAt(own, "attrs").set("dust", clone(dustList));
    data = Value::newArray({marks, gold, dustList});
    return 0;
}

Value pendingWash(const Value& mine) { return mine["attrs"]["equip_forge"]; }

// The wash's proposal: the scenario's change per attribute, none taking an attribute below zero,
// their sum within the item's unspent potential.
Value proposal(const Value& scenario, const Equip& equip) {
    const std::int32_t now[] = {equip.hit, equip.flee, equip.crit, equip.tough};
    double change[4];
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        change[i] = std::max(std::trunc(number(scenario[kAttributes[i]])), -double(now[i])) + 0.0;   // no -0
        sum += change[i];
    }
    const double room = std::max(double(equip.getPoteNow(-1)), 0.0);
    for (int i = 3; i >= 0 && sum > room; --i) {
        const double less = std::min(std::max(change[i], 0.0), sum - room);
        change[i] -= less;
        sum -= less;
    }
    Value result = Value::newObject();
    for (int i = 0; i < 4; ++i) result.set(kAttributes[i], change[i]);
    return result;
}

// "user.equip_wash" {eqid, ttype, num}: 1 or 10 washes paid in marks or coins; the item's halo
// gains the wash's experience at once, the result waits for a save or a cancel. The answer:
// [the marks or coins left, the result].
int wash(const Value& params, const Value& mine, Value own, Value& data) {
    const std::string id = text(params["eqid"]);
    const std::string currency = text(params["ttype"]);
    const double times = number(params["num"], -1);
    const Value pending = pendingWash(mine);
    if (pending.isObject()) return refusal::kStillWaiting;   // one result waits already
    if (currency != "mark" && currency != "coin") return EQUIPMENT_REFUSED;
    if (times != 1 && times != 10) return EQUIPMENT_REFUSED;
    Value items = itemsOf(mine);
    Value item = items[id];
    if (id.empty() || !item.isObject()) return refusal::kNotHeld;
    Equip equip(id, item);
    const bool coins = currency == "coin";
    const double price = coins ? equip.getWashCoin(-1, std::int32_t(times)) : equip.getWashMark(-1, std::int32_t(times));
    const double held = number(mine[currency]);
    if (price < 0) return EQUIPMENT_REFUSED;
    if (held < price) return coins ? refusal::kCoinsShort : refusal::kMarksShortText;
    const Value result = proposal(data.isArray() ? data[std::size_t{1}] : Value(), equip);
    equip.wash(std::int32_t(times), coins);
    item.set("halo", Value::newObject({{"lv", equip.haloLv}, {"exp", equip.haloExp}}));
    own.set("my_equips", items);
    own.set(currency, held - price);
    if (coins) objectAt(own, "records").set("coin_wash_count", number(mine["records"]["coin_wash_count"]) + times);
    objectAt(own, "attrs").set(
        "equip_forge", Value::newObject({{"eqid", id}, {"num", times}, {"save_status", clone(result)}, {"ttype", currency}}));
    data = Value::newArray({held - price, result});
    return 0;
}

// "user.equip_wash_save": the waiting result added to the item's attributes; the answer is the
// item's whole record. "user.equip_wash_cancel": the result dropped (the halo gained stays).
int settleWash(bool save, const Value& mine, Value own, Value& data) {
    const Value pending = pendingWash(mine);
    if (!pending.isObject()) return refusal::kNoWashResultText;   // nothing waits
    if (save) {
        const std::string id = text(pending["eqid"]);
        Value items = itemsOf(mine);
        Value item = items[id];
        if (id.empty() || !item.isObject()) return refusal::kNotHeld;
        Value attributes = objectAt(item, "new_4attrs");
        for (const char* key : kAttributes) {
            const double change = std::trunc(number(pending["save_status"][key]));
            if (change != 0 || attributes.has(key))
                attributes.set(key, std::max(std::trunc(number(attributes[key])) + change, 0.0));
        }
        own.set("my_equips", items);
        data = clone(item);
    }
    objectAt(own, "attrs").set("equip_forge", Value::null());
    return 0;
}

// "user.add_magic" {eqid, color}: one point of magic of the colour for "add_magic"[0][colour] dust,
// a colour open once the one before it has magic, up to "max"[colour]. The answer is the item's
// whole record.
int addMagic(const Value& params, const Value& cfg, const Value& mine, Value own, Value& data) {
    const std::string id = text(params["eqid"]);
    const double colour = number(params["color"], -1);
    if (colour < 0 || colour > 3 || colour != std::trunc(colour)) return EQUIPMENT_REFUSED;
    const std::size_t c = std::size_t(colour);
    Value items = itemsOf(mine);
    Value item = items[id];
    if (id.empty() || !item.isObject()) return refusal::kNotHeld;
    const Equip equip(id, item);
    const Value dustConfig = cfg["system_simple"]["dust"];
    const double cost = std::trunc(number(dustConfig["add_magic"][std::size_t{0}][c]));
    const double have = std::trunc(number(mine["attrs"]["dust"][c]));
    const double magic = std::trunc(number(equip.magic[c]));
    if (c > 0 && !(number(equip.magic[c - 1]) > 0)) return refusal::kNotOpen;   // the colour is not open
    if (!(cost >= 0)) return EQUIPMENT_REFUSED;
    if (have < cost) return refusal::kDustShort;
    if (magic >= number(dustConfig["max"][c], INFINITY)) return refusal::kAtTop;
    Value magicList = Value::newArray();
    for (std::size_t k = 0; k < 4; ++k) magicList.push(k == c ? magic + 1 : std::trunc(number(equip.magic[k])));
    item.set("magic", magicList);
    own.set("my_equips", items);
    Value dust = Value::newArray();
    for (std::size_t k = 0; k < 4; ++k) dust.push(k == c ? have - cost : number(mine["attrs"]["dust"][k]));
    objectAt(own, "attrs").set("dust", dust);
    data = clone(item);
    return 0;
}

}  // namespace

bool isEquipmentCommand(const std::string& method) {
    for (const char* command : {"user.equip_rise", "user.equip_sell", "user.equip_wash", "user.equip_wash_save",
                                "user.equip_wash_cancel", "user.add_magic"})
        if (method == command) return true;
    return false;
}

int keepEquipment(const std::string& method, const Value& params, const Value& config, const Value& mine, Value own,
                  Value& data) {
    loadTables(config);
    const Value cfg = config["data"]["cfg"];
    if (method == "user.equip_rise") return rise(params, cfg, mine, own, data);
    if (method == "user.equip_sell") return sell(params, mine, own, data);
    if (method == "user.equip_wash") return wash(params, mine, own, data);
    if (method == "user.equip_wash_save" || method == "user.equip_wash_cancel")
        return settleWash(method == "user.equip_wash_save", mine, own, data);
    if (method == "user.add_magic") return addMagic(params, cfg, mine, own, data);
    return 0;
}

}  // namespace zav::tools
