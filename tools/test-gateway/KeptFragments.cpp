/*
 * Adds to and spends a player's piece counts, and lists them. Both writers read the counts from
 * `mine` as a copy, change that copy and write it through one helper into `own`, so `mine` itself
 * stays as it was. Composing tests everything before its first write, so a refusal leaves `own`
 * and `data` untouched.
 */
#include "KeptFragments.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "KeptRewards.h"
#include "RecordValues.h"
#include "Refusals.h"
#include "com/pelvan/game/global/GlobalFunction.h"

namespace zav::tools {

using com::pelvan::game::global::GlobalFunction;
using platform::Value;
using record::clone;
using record::number;
using record::objectAt;
using record::text;

namespace {

// His counts of the set `eid` (a copy): the record's, else as many zeros as the set has pieces.
Value countsOf(const Value& mine, const std::string& eid) {
    const Value held = mine["fragment"]["equips"][eid];
    if (held.isArray()) return clone(held);
    Value none = Value::newArray();
    for (int i = 0; i < record::starOf(eid); ++i) none.push(0);
    return none;
}

// Writes the whole map of sets, not just `eid`, so the sets he already holds stay beside the
// changed one in `own`.
void keepCounts(const Value& mine, Value own, const std::string& eid, const Value& counts) {
    Value sets = mine["fragment"]["equips"].isObject() ? clone(mine["fragment"]["equips"]) : Value::newObject();
    sets.set(eid, clone(counts));
    objectAt(own, "fragment").set("equips", sets);
}

std::size_t countOf(const Value& v) { return v.isObject() ? v.object()->members().size() : 0; }

}  // namespace

int keepCompose(const Value& params, const Value& config, const Value& mine, Value own, Value& data) {
    const std::string eid = text(params["eid"]);
    const Value simple = config["data"]["cfg"]["system_simple"];
    if (eid.empty() || !config["data"]["cfg"]["equip"][eid].isObject()) return refusal::kNotPossible;
    Value counts = countsOf(mine, eid);
    // The length is tested separately so that a set without any pieces is refused rather than left
    // to the fullness rule.
    if (counts.length() == 0 || !GlobalFunction::checkFragmentIsFull(counts)) return refusal::kSetIncomplete;
    // Without a configured bag size the limit is infinite, and nothing is refused for room.
    if (double(countOf(mine["my_equips"])) >= number(simple["equip_config"][std::size_t{0}], INFINITY))
        return refusal::kNoRoom;
    // One of each piece goes and spares stay: counts 1, 3, 2 become 0, 2, 1. The fullness test
    // above keeps a count of 0 from reaching this.
    for (std::size_t i = 0; i < counts.length(); ++i) counts.setAt(i, number(counts[i]) - 1);
    keepCounts(mine, own, eid, counts);
    const Value got = giveItems(Value::newObject({{"equip", Value::newObject({{eid, 1}})}}), mine, own);
    data = Value::newObject({{"fragment", Value::newObject({{eid, counts}})}, {"get_equips", clone(got["my_equips"])}});
    return 0;
}

// The fight's outcome is taken from `sign` in the reply; only the piece and the counts are worked
// out here.
void keepHuntPiece(const Value& params, const Value& config, const Value& mine, Value own, Value data) {
    if (!data.isObject()) return;
    const std::string eid = text(params["eid"]);
    if (eid.empty() || !config["data"]["cfg"]["equip"][eid].isObject()) {
        data.remove("get_fragment");
        data.set("the_fragment", Value::newArray());
        return;
    }
    Value counts = countsOf(mine, eid);
    const double index = number(params["fragment_index"], -1);
    // The index must be whole and in range before it is cast to a position. A missing one reads as
    // -1 and wins nothing; for three pieces 0 to 2 pass, 3 and 1.5 do not.
    const bool won = number(data["sign"]) == 1 && index >= 0 && index < double(counts.length()) && index == std::floor(index);
    if (won) {
        counts.setAt(std::size_t(index), number(counts[std::size_t(index)]) + 1);
        keepCounts(mine, own, eid, counts);
        data.set("get_fragment", 1);
    } else {
        // The reply may already carry a win mark, which must not stand when no piece was added.
        data.remove("get_fragment");
    }
    data.set("the_fragment", counts);
}

Value myFragments(const Value& mine) {
    const Value sets = mine["fragment"]["equips"];
    return Value::newArray(
        {Value::newObject({{"equips", sets.isObject() ? clone(sets) : Value::newObject()}}), Value::newObject()});
}

}  // namespace zav::tools
