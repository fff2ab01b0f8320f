#include "com/pelvan/game/global/ActivityRecords.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RecordSteps.h"

namespace com::pelvan::game::global::ActivityRecords {

using namespace RecordSteps;

PlayerRecord::Change fundClaim(const Value& coin, const Value& serverNow) {
    static const Patch patch({put("coin", E::Number), at("server_now", {"attrs", "fund", "last_time"}, E::Date)});
    return PlayerRecord::apply(patch, Value::newObject({{"coin", coin}, {"server_now", serverNow}}));
}

PlayerRecord::Change gamble(double coin, double made) {
    static const Patch patch({put("coin", E::Number), at("gamble_index", {"attrs", "gamble_index"}, E::Number)});
    return PlayerRecord::apply(patch, Value::newObject({{"coin", coin}, {"gamble_index", made}}));
}

PlayerRecord::Change roulette(const Value& data) {
    static const Patch patch({
        at("attr_roulette", {"attrs", "roulette"}, E::Object), put("coin", E::Number), put("gold", E::Number),
        put("medal", E::Number), put("avatar_soul", E::Number), put("equip_soul", E::Number),
        at("culture_book", {"attrs", "culture_book"}, E::Number), merge("get_avatars", {"avatars"}),
        merge("get_equips", {"my_equips"}),
    });
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change rouletteLottery(const Value& data) {
    static const Patch patch({at("attr_roulette", {"attrs", "roulette"}, E::Object), put("medal", E::Number),
                              merge("get_avatars", {"avatars"}), merge("get_equips", {"my_equips"})});
    return PlayerRecord::apply(patch, data);
}

PlayerRecord::Change expedition(const Value& sent, const Value& data) {
    static const Patch patch({attr("dn_stone", E::Number), Step{"get_avatars", {"avatars"}, M::MergeEntries, F::None, E::Object},
                              at("attr_expedition", {"attrs", "expedition"}, E::Object)});
    return PlayerRecord::write([&](const Value& record) {
        for (std::size_t i = 0; sent.isArray() && i < sent.length(); ++i)
            if (!sent[i].isNullish()) GlobalFunction::changeUserDataAvatars(sent[i].toString(), Value::null(), false);
        Figures figures = patch.applyTo(record, data);
        GlobalData::s_recountAvatars();
        return figures;
    });
}

PlayerRecord::Change timePayClaim(const Value& data) {
    // Only what the reply holds is written; `attrs` goes before `culture_book`, which lands in it.
    static const Patch patch({
        put("task", E::Object), put("catena", E::Any), put("attrs", E::Object), put("records", E::Object),
        put("avatars", E::Object), put("my_equips", E::Object), put("medal", E::Number), put("mark", E::Number),
        put("coin", E::Number, F::Coin), put("energy", E::Number, F::Energy), put("gold", E::Number, F::Gold),
        put("score", E::Number), put("avatar_soul", E::Any), put("equip_soul", E::Any),
        at("culture_book", {"attrs", "culture_book"}, E::Number),
    });
    return PlayerRecord::apply(patch, data);
}

}  // namespace com::pelvan::game::global::ActivityRecords
