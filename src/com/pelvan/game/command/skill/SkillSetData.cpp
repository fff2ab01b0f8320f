/*
 * Turns one configuration row into the fields of a skill and, on demand, its effect list into
 * typed entries. The constructor keeps the effect list as a raw value; entries() passes it to
 * readSkillEntries, which takes the type of a well-formed entry from typeOf, and holds the result
 * until the list is replaced.
 */
#include "com/pelvan/game/command/skill/SkillSetData.h"

#include <limits>
#include <utility>

#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::command::skill {

namespace {

platform::Value orNull(const platform::Value& v) { return v.isUndefined() ? platform::Value::null() : v; }

SkillEntry::Type typeOf(const std::string& t) {
    using T = SkillEntry::Type;
    static const std::pair<const char*, T> kTypes[] = {
        {SkillSetData::TYPE_DAMAGE, T::Damage}, {SkillSetData::TYPE_COMBO, T::Combo},
        {SkillSetData::TYPE_SUCK, T::Suck},     {SkillSetData::TYPE_STUN, T::Stun},
        {SkillSetData::TYPE_SILENCE, T::Silence}, {SkillSetData::TYPE_WEAK, T::Weak},
        {SkillSetData::TYPE_SUNDER, T::Sunder}, {SkillSetData::TYPE_POISON, T::Poison},
        {SkillSetData::TYPE_BURN, T::Burn},     {SkillSetData::TYPE_PULL, T::Pull},
        {SkillSetData::TYPE_PUSH, T::Push},     {SkillSetData::TYPE_SUMMON, T::Summon},
        {SkillSetData::TYPE_SHIELD, T::Shield}, {SkillSetData::TYPE_CURE, T::Cure},
        {SkillSetData::TYPE_STRONG, T::Strong}, {SkillSetData::TYPE_PURIFY, T::Purify},
        {SkillSetData::TYPE_ATTRUP, T::AttrUp}, {SkillSetData::TYPE_DASH, T::Dash},
        {SkillSetData::TYPE_RELINE, T::Reline}, {SkillSetData::TYPE_GANK, T::Gank},
        {SkillSetData::TYPE_TAUNT, T::Taunt},   {SkillSetData::TYPE_BLESS, T::Bless},
        {SkillSetData::TYPE_STEEL, T::Steel},   {SkillSetData::TYPE_EVIL, T::Evil},
    };
    // The match is on the whole text and is case-sensitive. "ae", "equipup", "back" and "avenge"
    // have constants but no row here, so they come out as Other.
    for (const auto& [text, type] : kTypes)
        if (t == text) return type;
    return T::Other;
}

}  // namespace

SkillEntries readSkillEntries(const platform::Value& _list) {
    using NR = com::pelvan::utils::NumberRules;
    SkillEntries out;
    const std::size_t count = _list.length();
    // Sized up front so that slot i stays list element i: an entry skipped below keeps Type::None
    // instead of shifting the later ones.
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const platform::Value& entry = _list[i];
        if (!entry.isArray() || !entry[0].isString()) continue;
        SkillEntry& e = out[i];
        e.text = entry[0].asString();
        e.type = typeOf(e.text);
        e.n1 = entry[1].toNumber();
        e.n2 = entry[2].toNumber();
        e.n3 = entry[3].toNumber();
        e.n4 = entry[4].toNumber();
        // Element 0 is a text here, so the list is not empty and length() - 1 cannot wrap. In
        // {"cure", 0.1, "E_010"} the last element is also element 2, so set and third both read
        // "E_010".
        e.set = NR::readText(entry[entry.length() - 1]);
        e.third = NR::readText(entry[2]);
    }
    return out;
}

std::shared_ptr<const SkillEntries> SkillSetData::entries() const {
    if (!m_entries || !skills.identical(m_entriesOf)) {
        m_entriesOf = skills;
        // A re-read builds a new vector, so a caller still holding the earlier pointer keeps its
        // entries unchanged.
        m_entries = std::make_shared<const SkillEntries>(readSkillEntries(skills));
    }
    return m_entries;
}

SkillSetData::SkillSetData(const platform::Value& _data)
    : BaseData(_data), hpType(std::numeric_limits<double>::quiet_NaN()) {
    pl = _data[PROPERTY_LIST];
    if (!pl.isNullish()) {
        warmup = pl[0].toInt32();
        cooldown = pl[1].toInt32();
        range = pl[2].toInt32();
        hpType = pl[3].toNumber();
        aoe = pl[4].toInt32();
        // The flag is inverted: 0 in the row sets banStand and 1 leaves it false. S_1001_1 with
        // {0, 3, 2500, 0, -2, 0} gets range 2500, aoe -2 and banStand true.
        banStand = platform::LooseEquals(pl[5], platform::Value(0));
    }
    skills = orNull(_data[SKILLS]);
    skillUp = orNull(_data[SKILL_UP]);
}

}  // namespace com::pelvan::game::command::skill
