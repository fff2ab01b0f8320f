/*
 * Takes a player's flowers for a contestant in a tournament match, then shows them on that
 * contestant's fan list. keepFlower checks the match and the purse, charges the price and adds the
 * flowers' value to the "flowers" object of the player's tournament state, keyed by receiver uid
 * and zone. layFans reads that same total back through the same key, so its request must name the
 * receiver by the same uid and zone.
 */
#include "KeptFlowers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/global/ContestRules.h"

namespace zav::tools {

using platform::Value;
using namespace record;
namespace rules = com::pelvan::game::global::ContestRules;

namespace {

// The key his flowers to a player are kept under.
std::string receiverOf(const Value& params) { return text(params["uid"]) + "|" + text(params["zone"]); }

}  // namespace

// Every refusal comes before the first write, so a refused request leaves the purse, the kept
// flowers, the answer and the gift as they were.
int keepFlower(const Value& params, const Value& config, const Value& world, double nowMs, const Value& mine, Value own,
               Value extreme, Value& data, Value& gift) {
    const Value table = config["data"]["cfg"]["system_simple"]["extreme"];
    int match = 0;
    const auto timeline = rules::tournamentTimeline(table["time"], nowMs);
    if (!timeline || timeline->phaseAt(nowMs, match) != "battle") return refusal::kNotOpen;
    // The window is half open: with a start of 1000 and an offset of 300, 1299 is taken and 1300
    // refused.
    if (!(nowMs >= timeline->matchStart(match) && nowMs < timeline->matchStart(match) + timeline->fansOffset))
        return refusal::kNotOpen;   // the match takes no more flowers
    const Value flowers = table["flower"];
    const double kind = number(params["level"], -1);
    // The last two entries of the table are no kinds (the match page's popularity reads them).
    const double kinds = flowers.isArray() && flowers.length() > 2 ? double(flowers.length() - 2) : 0;
    // A table of six entries sells kinds 0 to 3; a missing level reads as -1 and is refused, as is
    // a fraction.
    if (!(kind >= 0 && kind < kinds && kind == std::trunc(kind)) || text(params["uid"]).empty()) return refusal::kNotPossible;
    const Value entry = flowers[std::size_t(kind)];
    const std::string currency = text(entry[std::size_t{0}]);
    const double price = std::trunc(number(entry[std::size_t{1}]));
    if ((currency != "gold" && currency != "coin") || price < 0) return refusal::kNotPossible;
    const double held = number(mine[currency]);
    if (held < price) return currency == "gold" ? refusal::kGoldShort : refusal::kCoinsShort;
    own.set(currency, held - price);
    // Its value, as the pop-up shows it: the amount times the match's multiplier.
    const double value = number(entry[std::size_t{2}]) * std::trunc(number(table["flower_times"][std::size_t(match)], 1));
    Value sent = objectAt(extreme, "flowers");
    // Repeated gifts add up: an amount of 5 at multiplier 2 adds 10 to what this receiver already
    // had.
    sent.set(receiverOf(params), number(sent[receiverOf(params)]) + value);
    // The answer gets its own copy of the rewards, so changing the gift later does not alter it.
    gift = world["rewards"].isObject() ? clone(world["rewards"]) : Value::newObject();
    data = Value::newObject({{"dust", Value::newArray()},
                             {"gold", 0},
                             {"coin", 0},
                             {"vip_exp", 0},
                             {"vip_lv", 0},
                             {"rewards", clone(gift)}});
    return 0;
}

void layFans(const Value& params, const Value& mine, const std::string& zone, const Value& extreme, Value data) {
    const double given = number(extreme["flowers"][receiverOf(params)]);
    if (!(given > 0) || !data.isArray() || !data[std::size_t{0}].isArray()) return;
    // His leading hero: the first of his first team, as its record (with its template's id).
    Value hero = Value::newObject();
    const Value team = mine["team"][std::size_t{0}];
    // Empty places and heroes without a record are passed over; if none is left, the hero stays an
    // empty object.
    for (std::size_t i = 0; team.isArray() && i < team.length(); ++i) {
        const std::string id = text(team[i]);
        if (id.empty() || !mine["avatars"][id].isObject()) continue;
        const Value record = mine["avatars"][id];
        hero = Value::newObject({{"aid", id.substr(0, id.find('|'))}, {"lv", number(record["lv"])}, {"slv", number(record["slv"])}});
        break;
    }
    std::vector<Value> fans;
    // His old row goes first, or his flowers would count twice in the sum.
    for (const Value& fan : data[std::size_t{0}].array()->items)
        if (!(fan.isArray() && text(fan[std::size_t{0}]) == text(mine["uid"]))) fans.push_back(fan);
    fans.push_back(Value::newArray({text(mine["uid"]), zone, text(mine["name"]), number(mine["lv"]), hero, given}));
    // Equal amounts keep their order, so he stands after earlier fans who gave as much.
    std::stable_sort(fans.begin(), fans.end(),
                     [](const Value& a, const Value& b) { return number(a[std::size_t{5}]) > number(b[std::size_t{5}]); });
    Value list = Value::newArray();
    double sum = 0;
    for (const Value& fan : fans) {
        list.push(fan);
        sum += number(fan[std::size_t{5}]);
    }
    data.setAt(0, list);
    data.setAt(1, sum);
}

}  // namespace zav::tools
