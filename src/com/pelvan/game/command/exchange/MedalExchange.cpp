/*
 * Builds the rows of the medal exchange, for heroes or equipment, from the global configuration at
 * a given time in seconds. Permanent offers are merged with the running hero cycle's, rows of a
 * running festival take the place of offers with the same key, and the result is sorted for
 * display. Looking up a single offer goes through the same list, so a price is found only for what
 * the player would be shown. Nothing is cached: each call reads the configuration again.
 */
#include "com/pelvan/game/command/exchange/MedalExchange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/utils/CycleSchedule.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::command::exchange {

using global::GlobalData;
using platform::Value;
using utils::CycleSchedule;
using utils::ReplyFields;

namespace {

constexpr double DAY_SECONDS = 24 * 60 * 60;
constexpr const char* INFO_KEY = "info";

// One offer's price and the VIP level it asks for (equipment only).
struct Priced {
    double medal = 0;
    double vip = 0;
};

// The offer of `key` in an offer set: heroes give a number, equipment a list [price, VIP level].
// Another shape is logged once (per place, key and fault) and gives no offer.
std::optional<Priced> offerOf(const ReplyFields& set, const std::string& key, bool equip) {
    if (!equip) {
        const auto price = set.number(key, ReplyFields::Optional);
        if (!price) return std::nullopt;
        return Priced{*price, 0};
    }
    const Value* list = set.list(key, ReplyFields::Optional);
    if (!list) return std::nullopt;
    // The list's two places get names so that each can be read and reported as a field. [120, 3]
    // gives price 120 and level 3; without a price there is no offer, without a level it is 0.
    const Value shape = Value::newObject({{"price", (*list)[std::size_t{0}]}, {"vip", (*list)[std::size_t{1}]}});
    const ReplyFields fields(shape, "exchange " + key);
    const auto price = fields.number("price");
    if (!price) return std::nullopt;
    return Priced{*price, fields.number("vip", ReplyFields::Optional).value_or(0)};
}

// Whether the set has a value for the key (null or absent count as none).
bool hasValue(const Value& set, const std::string& key) { return set.isObject() && !set[key].isNullish(); }

// The permanent price of the key when the permanent set has a truthy one (equipment: its
// element 0), else twice the offered price.
double formerPrice(const Value& permanent, const std::string& key, bool equip, double offered) {
    const Value& value = permanent.isObject() ? permanent[key] : Value::undefined();
    const Value& price = equip ? (value.isArray() ? value[std::size_t{0}] : Value::undefined()) : value;
    if (price.isNumber() && std::isfinite(price.toNumber()) && price.toNumber() != 0) return price.toNumber();
    // An offer of 300 gives 500 when the permanent price is 500, and 600 when there is none.
    return 2 * offered;
}

// Field `n` (from 0) of the key split at "_" ("" when the key has fewer fields).
std::string keyField(const std::string& key, std::size_t n) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = key.find('_', begin);
        if (at == std::string::npos) return "";
        begin = at + 1;
    }
    // For "E_1001_3", field 1 is "1001" and field 2 is "3". At the last field find returns npos,
    // and substr then stops at the end of the text.
    return key.substr(begin, key.find('_', begin) - begin);
}

// `sort3` is the row's group: -2 festival, -1 cycle, 0 permanent. The times and "medal_old" start
// at 0, and entries overwrites them for festival and cycle rows.
Value entryOf(bool equip, const std::string& key, const Priced& offer, int sort3) {
    Value entry = Value::newObject({{"status", !equip},
                                    {"indexID_s", equip ? "equip" : "avatar"},
                                    {"id", key},
                                    {"medal", offer.medal},
                                    {"sort_1", keyField(key, 2)},
                                    {"sort_2", keyField(key, 1)},
                                    {"sort_3", sort3},
                                    {"start_time", 0},
                                    {"end_time", 0},
                                    {"medal_old", 0}});
    // Only equipment rows carry "status_vip"; equipOrder sorts by it and offer reads it back.
    if (equip) entry.set("status_vip", offer.vip);
    return entry;
}

// The first festival period of the list that runs at `now`; null when none does.
Value runningFestival(const Value& periods, double now) {
    if (!periods.isArray()) return Value::null();
    // When periods overlap, the earlier one in the list wins.
    for (std::size_t i = 0; i < periods.length(); ++i)
        if (CycleSchedule::active(periods[i], now)) return periods[i];
    return Value::null();
}

// The row order: each field in turn, numbers or texts, ascending or descending.
struct SortField {
    const char* key;
    bool numeric;
    bool descending;
};

int compareField(const Value& a, const Value& b, const SortField& f) {
    if (f.numeric) {
        const double x = a[f.key].toNumber(), y = b[f.key].toNumber();
        const bool nx = std::isnan(x), ny = std::isnan(y);
        // NaN goes after every number in both directions, and two NaN are equal. Plain comparisons
        // with NaN are all false and would give the sort a contradictory order.
        if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
        if (x == y) return 0;
        return ((x < y) != f.descending) ? -1 : 1;
    }
    const std::string x = a[f.key].isNullish() ? "" : a[f.key].toString();
    const std::string y = b[f.key].isNullish() ? "" : b[f.key].toString();
    if (x == y) return 0;
    // Texts compare character by character, so "10" comes before "9" when ascending.
    return ((x < y) != f.descending) ? -1 : 1;
}

Value sorted(const Value& rows, const std::vector<SortField>& fields) {
    const auto& rowItems = rows.array()->items;
    std::vector<Value> items(rowItems.begin(), rowItems.end());
    items = utils::Tools::sortVector(items, [&fields](const Value& a, const Value& b) {
        // The first field that differs decides; later fields only break ties.
        for (const SortField& f : fields)
            if (const int c = compareField(a, b, f); c != 0) return c;
        return 0;
    });
    Value out = Value::newArray();
    for (Value& item : items) out.push(std::move(item));
    return out;
}

// Groups come first, then the higher former price. Permanent hero rows all have a former price of
// 0, so the key's third and second fields order them, descending as text.
const std::vector<SortField>& heroOrder() {
    static const std::vector<SortField> order = {
        {"sort_3", true, false}, {"medal_old", true, true}, {"sort_1", false, true}, {"sort_2", false, true}};
    return order;
}

// Within a group the highest VIP level comes first. The key's second field is compared as a number
// here, so 999 stands before 1001, which text order would reverse.
const std::vector<SortField>& equipOrder() {
    static const std::vector<SortField> order = {
        {"sort_3", true, false}, {"status_vip", true, true}, {"sort_1", false, true}, {"sort_2", true, false}};
    return order;
}

}  // namespace

MedalExchange::CycleState MedalExchange::cycleState(double now) {
    CycleState state;
    const Value& avatar = GlobalData::s_mConfig_exchange["avatar"];
    if (!avatar.isObject()) return state;
    const Value& sets = avatar["cycle_exchange"];
    const std::size_t count = sets.isArray() ? sets.length() : 0;
    if (const auto cycle = CycleSchedule::cycle(avatar["start_time"], avatar["cycle_days"], now)) {
        state.start = true;
        state.id = CycleSchedule::place(*cycle, count);
        // The cycle's end is in milliseconds and `now` in seconds; `endDate` is the number of
        // seconds left, not an instant.
        state.endDate = cycle->endMs * 0.001 - now;
        return state;
    }
    // Before the first cycle: the time to its end. A length that is no positive number gives no
    // cycle at all.
    const auto startMs = CycleSchedule::dateMs(avatar["start_time"]);
    const Value& days = avatar["cycle_days"];
    // With the start 1000 seconds ahead and a length of 7 days, endDate is 1000 + 604800 = 605800.
    // `start` stays false, so entries adds no cycle offers yet.
    if (startMs && days.isNumber() && std::isfinite(days.toNumber()) && days.toNumber() > 0)
        state.endDate = *startMs * 0.001 + days.toNumber() * DAY_SECONDS - now;
    return state;
}

Value MedalExchange::entries(int tab, double now, double vip, bool vipOn) {
    const bool equip = tab == 1;
    const char* kind = equip ? "equip" : "avatar";
    Value rows = Value::newArray();
    const Value& cfg = GlobalData::s_mConfig_exchange[kind];
    if (!cfg.isObject()) return rows;
    // An empty object stands in for a missing set, so the loops and price lookups below need no
    // check of their own.
    const Value permanent = cfg["exchange"].isObject() ? cfg["exchange"] : Value::newObject();

    // The offer set: the permanent offers, then the running cycle's (heroes), whose prices win.
    const CycleState state = cycleState(now);
    // Stays empty for equipment and outside a cycle, and then no row is marked as a cycle row.
    Value cur = Value::newObject();
    if (!equip && state.start && state.id) {
        const Value& set = cfg["cycle_exchange"][*state.id];
        if (set.isObject()) cur = set;
    }
    // Merging into a new object leaves the configuration unchanged. The permanent set is kept
    // apart because formerPrice still needs its prices after the cycle's have replaced them.
    Value offers = Value::newObject();
    for (const auto& [key, value] : permanent.object()->members()) offers.set(key.str(), value);
    for (const auto& [key, value] : cur.object()->members()) offers.set(key.str(), value);

    // The festival rows of the first running period.
    const Value festival = runningFestival(GlobalData::s_mConfig_festival[kind], now);
    const Value festivalOffers = festival.isObject() && festival["exchange"].isObject() ? festival["exchange"] : Value::newObject();
    const ReplyFields festivalFields(festivalOffers, std::string("exchange_festival ") + kind);
    for (const auto& [name, value] : festivalOffers.object()->members()) {
        const std::string key = name.str();
        if (key == INFO_KEY) continue;
        const auto offer = offerOf(festivalFields, key, equip);
        if (!offer) continue;
        Value entry = entryOf(equip, key, *offer, -2);
        // Festival rows hold their start and end as instants in seconds, whereas a cycle row's
        // "end_time" is the time left.
        entry.set("start_time", *CycleSchedule::dateMs(festival["start_time"]) * 0.001);
        entry.set("end_time", *CycleSchedule::dateMs(festival["end_time"]) * 0.001);
        entry.set("medal_old", formerPrice(permanent, key, equip, offer->medal));
        rows.push(entry);
    }

    // The cycle and permanent rows.
    const double vipLevel = std::isfinite(vip) ? vip : 0;
    const ReplyFields offerFields(offers, std::string("exchange ") + kind);
    for (const auto& [name, value] : offers.object()->members()) {
        const std::string key = name.str();
        if (key == INFO_KEY) continue;
        const auto offer = offerOf(offerFields, key, equip);
        if (!offer) continue;
        // Equipment up to two VIP levels above the player's is still listed: level 3 sees an offer
        // for 5 but not one for 6. Festival rows skip this test.
        if (equip && vipLevel + 2 < offer->vip) continue;
        // A festival value for the key hides the ordinary offer, so a key does not appear twice.
        if (hasValue(festivalOffers, key)) continue;
        // With VIP switched off, offers that ask for a level above 0 disappear altogether.
        if (equip && !vipOn && offer->vip > 0) continue;
        Value entry = entryOf(equip, key, *offer, 0);
        if (!equip && hasValue(cur, key)) {
            entry.set("sort_3", -1);
            entry.set("end_time", state.endDate);
            entry.set("medal_old", formerPrice(permanent, key, false, offer->medal));
        }
        rows.push(entry);
    }
    return sorted(rows, equip ? equipOrder() : heroOrder());
}

std::optional<MedalExchange::Offer> MedalExchange::offer(const std::string& kind, const std::string& id, double now, double vip,
                                                         bool vipOn) {
    // Any kind other than "equip" is looked up among the heroes. An offer that entries filters
    // out, for its VIP level for instance, gives no result here either.
    const Value listed = entries(kind == "equip" ? 1 : 0, now, vip, vipOn);
    for (const Value& entry : listed.array()->items)
        if (!entry["id"].isNullish() && entry["id"].toString() == id)
            return Offer{entry["medal"].toNumber(), kind == "equip" ? entry["status_vip"].toNumber() : 0};
    return std::nullopt;
}

}  // namespace com::pelvan::game::command::exchange
