/*
 * Builds a hero template from two lists read by position, then derives type, star and star-up
 * answers from the parts of its id. The phase and star-up methods also look outside the record, at
 * the configuration in GlobalData and the AvatarManager table, so their answers follow what those
 * hold at the time of the call.
 */
#include "com/pelvan/game/command/avatar/AvatarData.h"

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/errors/ArgumentError.h"

namespace com::pelvan::game::command::avatar {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::utils::NumberRules;
using platform::Value;

namespace {

// The id split at "_" (the empty text past the last part).
std::string idPart(const std::string& id, int index) {
    // For "A_1001_2" and index 2 the loop steps past the underscores at 1 and 6, so start is 7 and
    // the part is "2"; index 0 gives "A".
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t bar = id.find('_', start);
        if (bar == std::string::npos) return {};
        start = bar + 1;
    }
    const std::size_t end = id.find('_', start);
    return id.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

AvatarData::AvatarData(const Value& entry) : BaseDisplayData(entry) {
    const Value& tl = entry[TYPE_LIST];
    const Value& pl = entry[PROPERTY_LIST];
    // Single elements may be missing, since the readers have a value for that, but the lists
    // themselves may not. AvatarManager::loadData catches this error and leaves the entry out.
    if (!tl.isArray() || !pl.isArray())
        throw platform::errors::ArgumentError("The hero template " + id + " has no \"tl\" or \"pl\" list.");
    signType = NumberRules::readInt(tl[0]);
    actionType = NumberRules::readInt(tl[1]);
    damageType = NumberRules::readInt(tl[2]);
    leadership = NumberRules::readInt(tl[3]);
    lvMax = NumberRules::readInt(tl[4]);
    expRate = NumberRules::readNumber(tl[5]);
    offerExp = NumberRules::readInt(tl[6]);
    offerGold = NumberRules::readInt(tl[7]);
    starUp = tl[8];
    sortIndex = NumberRules::readInt(tl[9]);
    skillUpP = NumberRules::truthy(tl[10]) ? NumberRules::readNumber(tl[10]) : 1;
    skillExp = NumberRules::truthy(entry[SKILL]) ? NumberRules::readNumber(entry[SKILL]) : 0;
    loveExp = NumberRules::truthy(entry[LOVE]) ? NumberRules::readNumber(entry[LOVE]) : 0;
    hp0 = NumberRules::readNumber(pl[0]);
    hp1 = NumberRules::readNumber(pl[1]);
    ap0 = NumberRules::readNumber(pl[2]);
    ap1 = NumberRules::readNumber(pl[3]);
    d10 = NumberRules::readNumber(pl[4]);
    d11 = NumberRules::readNumber(pl[5]);
    d20 = NumberRules::readNumber(pl[6]);
    d21 = NumberRules::readNumber(pl[7]);
    speed = NumberRules::readInt(pl[8]);
    range = NumberRules::readInt(pl[9]);
    skill0 = NumberRules::readText(pl[10]);
    skill1 = NumberRules::readText(pl[11]);
    effectSet = NumberRules::readText(pl[12]);
    idText = Value(id);
}

AvatarData::~AvatarData() = default;

double AvatarData::damageRate(std::int32_t _sign1, std::int32_t _sign2) noexcept {
    // Attack beats tank, tank beats assist, assist beats attack.
    const double counter = static_cast<double>(_sign1 % 3);
    // The remainder closes the circle: for assist on attack, 3 % 3 is 0, which equals 1 - 1, so
    // the rate applies. Attack on assist compares 1 with 2 and gives 1.0.
    return counter == static_cast<double>(_sign2) - 1.0 ? SIGN_DAMAGE_RATE : 1.0;
}

std::int32_t AvatarData::getType() const {
    if (id.size() < 3 || id[2] < '0' || id[2] > '9') return 0;
    return id[2] - '0';
}

std::int32_t AvatarData::getStar() const { return NumberRules::readInt(Value(idPart(id, 2))); }

std::string AvatarData::soundId() const { return id.size() < 2 ? std::string() : id.substr(0, id.size() - 2); }

Value AvatarData::phaseUpList() const {
    if (lvMax == 1) return Value::null();
    const Value& groups = GlobalData::s_mConfig_simple["phase_config"];
    // Type 1 reads group 0 and every other type group 1; the star is a text key within the group,
    // so "A_2001_4" reads group 1 under "4".
    const Value& list = groups[getType() == 1 ? 0u : 1u][platform::NumberToString(getStar())];
    return list.isArray() ? list : Value::null();
}

bool AvatarData::canStarUp() const {
    return starUp.length() > 0 && starUp.isArray() && !GlobalFunction::isNullNextStarCfgId(id);
}

std::int32_t AvatarData::getMaxStar() const {
    const std::string stem = idPart(id, 0) + "_" + idPart(id, 1) + "_";
    std::int32_t s = getStar();
    const auto table = AvatarManager::getOnlyExample();
    // Each pass looks up the template of star s and raises s only if that template can go further.
    // From "A_1001_2", with A_1001_3 present but its starUp list empty, s goes to 3 and stops
    // there. The last pass runs at 9, which ends the climb at 10.
    while (s <= 9) {
        const auto data = table->getData(stem + platform::NumberToString(s));
        if (!data || !data->canStarUp()) break;
        ++s;
    }
    return s;
}

}  // namespace com::pelvan::game::command::avatar
