/*
 * Builds the neutral answers of the interface: records whose amounts are all 0 and whose skills
 * are empty, and a record without members for equipment. Each call makes a new record, so callers
 * may add to theirs freely.
 */
#include "com/pelvan/game/module/avatar/DestinyAndDN.h"

namespace com::pelvan::game::module::avatar {

using platform::Value;

Value DestinyAndDN::noDestiny() {
    Value out = Value::newObject();
    for (const char* key : {"hp", "hpP", "ap", "apP", "de_ph", "de_phP", "de_ma", "de_maP", "hit", "hitP", "flee",
                            "fleeP", "crit", "critP", "tough", "toughP"})
        out.set(key, Value(0.0));
    out.set("skill0", Value(""));
    out.set("skill1", Value(""));
    return out;
}

Value DestinyAndDN::noDN() {
    return Value::newObject({{"p", 0.0}, {"hp", 0.0}, {"ap", 0.0}, {"de_ph", 0.0}, {"de_ma", 0.0}});
}

Value DestinyAndDN::getDestinyByEquip(const std::string&) { return Value::newObject(); }

}  // namespace com::pelvan::game::module::avatar
