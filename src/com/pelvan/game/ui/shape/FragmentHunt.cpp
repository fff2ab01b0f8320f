#include "com/pelvan/game/ui/shape/FragmentHunt.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;
using platform::Value;

namespace {

HuntedSet& kept() {
    static HuntedSet set;
    return set;
}

std::string idOf(const Value& record) {
    const Value& id = record["id"];
    return id.isNullish() ? std::string() : id.toString();
}

HuntedSet setOf(const Value& record) {
    const Value& counts = record["data_base"];
    return {idOf(record), counts.isArray() ? utils::Tools::clone(counts) : Value::newArray()};
}

}  // namespace

void startHunt(const Value& setRecord) {
    kept() = setOf(setRecord);
    GlobalData::s_fragment_data = setRecord;
}

HuntedSet huntedSet() {
    const Value& facade = GlobalData::s_fragment_data;
    const std::string id = idOf(facade);
    // A chosen holder's record carries the holder's team as "data_base": its counts are the kept ones.
    if (!(facade.isObject() && facade.has("uid"))) return setOf(facade);
    if (!id.empty() && id == kept().id) return kept();
    return {id, Value::newArray()};
}

void chooseTarget(const Value& holderRecord) {
    const std::string setId = idOf(GlobalData::s_fragment_data);
    // The row's record itself: it keeps the set's id, its "uid" still the holder's.
    Value target = holderRecord;
    if (target.isObject()) target.set("id", setId);
    GlobalData::s_fragment_data = target;
}

void resetHunt() { kept() = HuntedSet{}; }

}  // namespace com::pelvan::game::ui::shape
