/*
 * Holds one hero's copy of a skill: its level, its effect list and the counter that decides when
 * it may fire. The constructor fetches the definition record, and init() takes the warmup and the
 * effect list from it, raising one entry by level on a private copy. In a fight, ready() sets the
 * counter, cooldown() lowers it and checkUse() hands the skill to the battle once canEvent()
 * agrees. Other methods read the first effect entry of passive skills, rate the skill's power and
 * build its description texts. Almost everything goes through def(), which answers a blank
 * definition when there is no usable record.
 */
#include "com/pelvan/game/module/skill/SkillSet.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/net/BinaryObject.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::skill {

using platform::Value;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::map::Position;
using com::pelvan::utils::NumberRules;

namespace {

// An empty value that outlives every call, so that firstEntry() can return a reference even when
// there is no entry.
const Value kNone;

double attack(std::size_t k) { return avatar::Avatar::attackRule(k); }

using global::text;
std::string percent(double v) { return Position::toPercentage(v); }

// An element as the binary round trip gives it back: integers past the format's 29 bits come back
// as doubles; false for what is no scalar or text (or a date).
bool roundTripped(const Value& v, Value& out, std::size_t& textBytes) {
    switch (v.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null:
    case Value::Kind::Bool:
    case Value::Kind::Double: out = v; return true;
    case Value::Kind::Int: {
        const std::int32_t i = v.asInt();
        // The signed 29-bit range is -268435456 to 268435455, so 268435455 stays an integer and
        // 268435456 becomes a double.
        if (i < -(1 << 28) || i > (1 << 28) - 1) out = Value(static_cast<double>(i));
        else out = v;
        return true;
    }
    // Text sizes are only summed here; copyPlainList() compares the total with its limit at the
    // end.
    case Value::Kind::String: textBytes += v.asString().size(); out = v; return true;
    default: return false;
    }
}

// The copy the round trip makes of an effect list of plain entries (lists of scalars and texts,
// each list met once, no named members), made directly; false, with `out` untouched, for any
// other value.
bool copyPlainList(const Value& list, Value& out) {
    constexpr std::size_t kMaxTextBytes = std::size_t(1) << 20;   // far below the decoder's limit
    if (!list.isArray() || list.array()->assoc) return false;
    const platform::ValueList& items = list.array()->items;
    platform::ArrayRef copy = platform::makeArray();
    copy->items.resize(items.size());
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Value& entry = items[i];
        if (!entry.isArray()) {
            if (!roundTripped(entry, copy->items[i], textBytes)) return false;
            continue;
        }
        const platform::ArrayData* inner = entry.array().get();
        // A list with named members, or one that contains itself, is left to the real round trip.
        if (inner->assoc || inner == list.array().get()) return false;
        // A list that appears twice is refused, because two direct copies would no longer be one
        // shared list. The scan is quadratic in the number of entries.
        for (std::size_t j = 0; j < i; ++j)
            if (items[j].isArray() && items[j].array().get() == inner) return false;
        platform::ArrayRef innerCopy = platform::makeArray();
        innerCopy->items.resize(inner->items.size());
        // A list nested one level deeper is no scalar or text, so it fails here and the whole
        // value takes the slower route.
        for (std::size_t k = 0; k < inner->items.size(); ++k)
            if (!roundTripped(inner->items[k], innerCopy->items[k], textBytes)) return false;
        copy->items[i] = Value(std::move(innerCopy));
    }
    // `out` is assigned only after this last check, which is what keeps it untouched on every
    // failure.
    if (textBytes > kMaxTextBytes) return false;
    out = Value(std::move(copy));
    return true;
}

// A copy of the list and of the lists in it, as the binary round trip makes it.
Value deepCopy(const Value& v) {
    Value copy;
    if (copyPlainList(v, copy)) return copy;
    return platform::net::decodeValue(platform::net::encodeValue(v));
}

}  // namespace

// Levels below 1 count as 1. An id without a record leaves mDef null, and init() then works on the
// blank definition.
SkillSet::SkillSet(const std::string& _dataId, Avatar* _avatar, std::int32_t _lv, bool _isSuper)
    : lv(_lv > 1 ? _lv : 1), isSuper(_isSuper), avatar(_avatar) {
    std::shared_ptr<SkillSetData> data = SkillSetManager::getOnlyExample()->getData(_dataId);
    // Taken before the move below, which empties `data`. Setting mDefFor to the same record then
    // marks this cast as current, so def() does not repeat it.
    mDef = data.get();   // known to be a definition: def() needs no cast for it
    m_data = std::move(data);
    mDefFor = m_data;
    init();
}

SkillSet::~SkillSet() = default;

std::shared_ptr<SkillSet::SkillSetData> SkillSet::skillSetData() const {
    // def() keeps the record's cast up to date; the answer shares the record's ownership, as a
    // cast's would.
    def();
    // A missing or foreign record is reported as null here, while def() hides it behind the blank
    // definition.
    if (!mDef) return nullptr;
    return std::shared_ptr<SkillSetData>(m_data, const_cast<SkillSetData*>(mDef));
}

namespace {

// def()'s rare paths, out of its way: the record's cast after the record was replaced, and the
// blank definition.
[[gnu::noinline]] void castDefinition(const std::shared_ptr<command::BaseData>& data,
                                      std::shared_ptr<command::BaseData>& castFor,
                                      const command::skill::SkillSetData*& cast) {
    // Remembered even when the cast fails, so a record of another type is not cast again on each
    // call. Sharing ownership also keeps the old record alive, so a new one cannot reuse its
    // address and pass for it.
    castFor = data;
    cast = dynamic_cast<const command::skill::SkillSetData*>(data.get());
}

// Built once, on first need, and shared by all skills without a record; its id is empty.
[[gnu::noinline]] const command::skill::SkillSetData& blankDefinition() {
    static const command::skill::SkillSetData blank(Value::newObject({{"id", ""}}));
    return blank;
}

}  // namespace

// The reference belongs to the current record, so don't keep it past a replacement of m_data.
const SkillSet::SkillSetData& SkillSet::def() const {
    if (m_data != mDefFor) [[unlikely]] castDefinition(m_data, mDefFor, mDef);
    if (mDef) [[likely]] return *mDef;
    return blankDefinition();
}

// Growth is a pair: the index of an effect entry and the amount added to its element 1 per level
// above the first. With growth [0, 2], an entry value of 10 and level 4, the result is 10 + 2 x 3
// = 16.
void SkillSet::init() {
    const SkillSetData& d = def();
    m_cooldownNum = d.warmup;
    if (!d.skillUp.isNullish() && lv > 1) {
        // The record's list is shared by every skill made from it. Growing it in place would
        // change them all, and again for each new skill, so the copy must come first.
        skills = deepCopy(d.skills);
        const double index = d.skillUp[0].toNumber();
        // An index that is not a number fails these comparisons and is treated like one outside
        // the list.
        const bool inList = index >= 0 && index < static_cast<double>(skills.length()) && index == std::floor(index);
        if (inList && skills[static_cast<std::size_t>(index)].isArray()) {
            Value entry = skills[static_cast<std::size_t>(index)];
            // `entry` refers to the same inner list as `skills`, so this write changes the skill's
            // own effect list.
            entry.setAt(1, Value(entry[1].toNumber() + d.skillUp[1].toNumber() * (lv - 1)));
        } else {
            // The growth names an entry the skill does not have: the skill does not grow.
            platform::utils::trace("skill \"" + d.id + "\": its growth names no entry of its effect list");
        }
    } else {
        // Without growth the list is the record's own, not a copy: don't write into it. entries()
        // recognises this case by identity.
        skills = d.skills;
    }
}

// Drops the effect list, the hero and the parsed entries but keeps the record, so def() still
// answers. With no avatar, canEvent() is false from here on.
void SkillSet::clear() {
    skills = Value::null();
    avatar = nullptr;
    mEntries.reset();
    mEntriesOf = Value();
}

// The parsed entries are kept until `skills` becomes another list. The test is on identity, so a
// change made inside the same list after the first call goes unnoticed. Copy the shared pointer to
// hold the entries beyond a later clear() or rebuild.
const std::shared_ptr<const std::vector<command::skill::SkillEntry>>& SkillSet::entries() const {
    if (!mEntries || !skills.identical(mEntriesOf)) {
        mEntriesOf = skills;
        const SkillSetData& d = def();
        // An ungrown skill shares the entries its record provides; only a skill with its own list
        // is parsed separately.
        mEntries = skills.identical(d.skills)
                       ? d.entries()
                       : std::make_shared<const command::skill::SkillEntries>(command::skill::readSkillEntries(skills));
    }
    return mEntries;
}

// ---- Kinds ------------------------------------------------------------------------------------------

const Value& SkillSet::firstEntry() const {
    // Active skills answer the empty value here, so the passive readers below need no check of
    // their own for them.
    if (isActive() || skills.isNullish()) return kNone;
    return skills[0];
}

// The star is the third part of the id between underscores. For "K_7_3" the underscores are at 1
// and 3 and the rest, "3", is read; for "K_7_3_x" the third underscore ends the part. An id with
// fewer than two underscores gives 0.
std::int32_t SkillSet::getStar() const {
    const std::string& id = def().id;
    const std::size_t a = id.find('_');
    const std::size_t b = a == std::string::npos ? a : id.find('_', a + 1);
    if (b == std::string::npos) return 0;
    const std::size_t c = id.find('_', b + 1);
    return NumberRules::toInt32(platform::StringToNumber(id.substr(b + 1, c == std::string::npos ? c : c - b - 1)));
}

// The definition's `pl` alone decides: a skill with any value there is active, one without is
// passive.
bool SkillSet::isActive() const { return !def().pl.isNullish(); }

bool SkillSet::isBookSkill() const { return !def().id.empty() && def().id[0] == 'K'; }

bool SkillSet::isEquipUp() const {
    const Value& e = firstEntry();
    return !e.isNullish() && e[0].isString() && e[0].asString() == SkillSetData::TYPE_EQUIPUP;
}

std::string SkillSet::getEquipUpKind() const {
    if (!isEquipUp()) return {};
    return NumberRules::readText(firstEntry()[2]);
}

// Null stands for an active skill, an empty effect list or an entry without a type.
Value SkillSet::getPassiveType() const {
    const Value& e = firstEntry();
    if (e.isNullish()) return Value::null();
    return e[0].isNullish() ? Value::null() : Value(e[0].toString());
}

double SkillSet::getPassiveValue() const {
    const Value& e = firstEntry();
    return e.isNullish() ? 0.0 : e[1].toNumber();
}

// A multiplier for one stat: a value of 0.15 gives 1.15 for the matching kind, and any other kind
// or skill gives the neutral 1.
double SkillSet::getEquipRate(const std::string& _kind) const {
    if (!isEquipUp()) return 1;
    const Value& e = firstEntry();
    if (e[2].isNullish() || e[2].toString() != _kind) return 1;
    return 1 + e[1].toNumber();
}

// Star and level are weighted separately. Book skills take their weights from the "power"
// configuration and others from Avatar's constants; a super skill counts its star alone, so its
// level adds nothing.
double SkillSet::getPower() const {
    const double s = getStar();
    if (isBookSkill()) {
        if (isEquipUp()) return 0;
        const Value& p = GlobalData::s_mConfig_simple["power"];
        return s * p[11].toNumber() + lv * p[12].toNumber();
    }
    if (isSuper) return s * Avatar::POWER_SKILL_1_STAR;
    return s * Avatar::POWER_SKILL_0_STAR + lv * Avatar::POWER_SKILL_0_LV;
}

// ---- Counting actions -------------------------------------------------------------------------------

void SkillSet::ready() {
    // canEvent() wants a counter below 0, so the highest integer keeps a passive skill from firing
    // however often cooldown() is called in a fight.
    m_cooldownNum = isActive() ? def().warmup : std::numeric_limits<std::int32_t>::max();
}

// One less, wrapped to 32 bits as the runtime's int: the lowest count goes to the highest.
void SkillSet::cooldown() {
    m_cooldownNum = m_cooldownNum == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                              : m_cooldownNum - 1;
}

// The counter must be below 0, not at it: a warmup of 2 goes 2, 1, 0, -1 and passes after three
// calls of cooldown().
bool SkillSet::canEvent() const {
    // The counter first: most turns a skill is still waiting, and that answer needs nothing else.
    if (!(m_cooldownNum < 0) || !avatar) return false;
    Battle* fight = battle();
    if (!fight) return false;
    const SkillSetData& d = def();
    // The sign of hpType picks the direction: 0.5 asks for a rate of at least 0.5, -0.3 for one of
    // at most 0.3, and 0 sets no condition.
    if (d.hpType > 0) {
        if (!(fight->hpRate(*avatar) >= d.hpType)) return false;
    } else if (d.hpType < 0) {
        if (!(fight->hpRate(*avatar) <= -d.hpType)) return false;
    }
    // A range below 1 skips the search for an aim, so such a skill needs nobody in reach.
    if (d.range >= 1 && !fight->findsAim(*avatar, d.range, d.banStand)) return false;
    return true;
}

// The counter restarts even when the battle answers that the skill was not used, so a failed try
// also costs the full cooldown. It is set after the use and replaces whatever value the use left
// there.
bool SkillSet::checkUse() {
    if (!canEvent()) return false;
    const bool used = battle()->useSkill(*this);
    m_cooldownNum = def().cooldown;
    return used;
}

// ---- Texts ------------------------------------------------------------------------------------------

std::string SkillSet::getInfo() const {
    // Only two passive types, the equipment bonus and "avenge", get a text built from their
    // numbers. Active skills and all other passives show the definition's fixed text, as does a
    // built text that comes out empty.
    const SkillSetData& d = def();
    if (isActive()) return d.info;
    const Value& e = firstEntry();
    std::string out;
    if (!e.isNullish() && e[0].isString()) {
        const std::string& type = e[0].asString();
        if (type == SkillSetData::TYPE_EQUIPUP) {
            // Stat keys with the ids of their names in the language table. A stat missing here
            // leaves the name null in the sentence.
            static const std::pair<const char*, std::int32_t> kNames[] = {
                {"hp", 20283}, {"ap", 20284}, {"de_ph", 20285}, {"de_ma", 20286},
                {"hit", 30021}, {"flee", 30022}, {"crit", 30023}, {"tough", 30024}};
            Value name = Value::null();
            const std::string kind = e[2].isNullish() ? std::string() : e[2].toString();
            for (const auto& [k, id] : kNames) {
                if (kind == k) name = Value(text(id));
            }
            out = text(30100, name, percent(e[1].toNumber()));
        } else if (type == SkillSetData::TYPE_AVENGE) {
            // The shown share is the entry's value scaled by attack rule 1, not the bare value.
            out = text(30101, percent(e[1].toNumber() * attack(1)));
        }
    }
    return out.empty() ? d.info : out;
}

std::string SkillSet::getInfoDesc() const { return text(25021, def().warmup, def().cooldown); }

std::string SkillSet::getInfoAll() const {
    if (isBookSkill() && isActive()) return text(20421, getInfo(), def().warmup, def().cooldown);
    return getInfo();
}

std::string SkillSet::getInfoDetails() const {
    const SkillSetData& d = def();
    // The range is described by its size, whatever its sign.
    const double R = std::fabs(static_cast<double>(d.range));
    const double aoe = d.aoe;
    const double linePos = Position::LINE_POS;
    const double minSpace = Position::MIN_SPACE_POS;
    std::string out = text(20468, d.warmup, d.cooldown) + "\n";
    if (d.hpType > 0) out += text(24030, percent(d.hpType)) + "\n";
    else if (d.hpType < 0) out += text(24031, percent(-d.hpType)) + "\n";
    out += getInfo() + "\n";
    // If LINE_POS were 100, a range of 120 would get the first text, 70 the second, and 50 no
    // line.
    if (R > linePos) out += text(24011) + "\n";
    else if (R >= linePos * 0.66) out += text(24010) + "\n";
    // This exact match must stay ahead of the next test, which also covers it. If MIN_SPACE_POS
    // were 10, an aoe of 9 would show the range, 5 would show 6, and -2 would show 3; an aoe of 0
    // reaches the last branch, where the range picks the text.
    if (aoe == minSpace - 1) out += text(24003, R) + "\n";
    else if (aoe >= 1 && aoe <= minSpace - 1) out += text(24000, aoe + 1) + "\n";
    else if (aoe >= minSpace && aoe <= linePos - 1) out += text(24002, aoe) + "\n";
    else if (aoe >= linePos) out += text(24006) + "\n";
    else if (aoe < 0) out += text(24001, std::fabs(aoe) + 1) + "\n";
    else out += text(R != 0 ? 24004 : 24005) + "\n";
    if (!d.banStand) out += text(24020) + "\n";
    return out + getSkillActionInfo();
}

// Writes one line per distinct effect, in the order in which the effects first appear. Entries of
// stun, burn and stun give two lines, stun before burn. Types missing from the table add nothing.
std::string SkillSet::getSkillActionInfo() const {
    struct Kind {
        const char* type;
        const char* attr;   // element 2 of an "attrup" entry, else null
        const char* key;
        std::int32_t id;
        int attackIndex;    // -1: no parameter
    };
    static const Kind kKinds[] = {
        {"stun", nullptr, "stun", 25000, -1},        {"silence", nullptr, "silence", 25001, -1},
        {"weak", nullptr, "weak", 25002, -1},        {"sunder", nullptr, "sunder", 25003, -1},
        {"poison", nullptr, "poison", 25004, 18},    {"burn", nullptr, "burn", 25005, 17},
        {"evil", nullptr, "evil", 25017, -1},        {"summon", nullptr, "summon", 25006, -1},
        {"shield", nullptr, "shield", 25007, -1},    {"strong", nullptr, "strong", 25008, -1},
        {"purify", nullptr, "purify", 25018, -1},    {"attrup", "hit", "hitup", 25011, -1},
        {"attrup", "flee", "fleeup", 25012, -1},     {"attrup", "crit", "critup", 25013, -1},
        {"attrup", "tough", "toughup", 25014, -1},   {"taunt", nullptr, "taunt", 25009, -1},
        {"bless", nullptr, "bless", 25010, 20},      {"steel", nullptr, "steel", 25019, -1},
        {"suck", nullptr, "suck", 25020, -1},
    };
    std::vector<std::pair<std::string, std::string>> texts;   // by key, in first-stored order
    for (std::size_t i = 0; i < skills.length(); ++i) {
        const Value& entry = skills[i];
        if (!entry[0].isString()) continue;
        const std::string& type = entry[0].asString();
        for (const Kind& k : kKinds) {
            if (type != k.type) continue;
            // All "attrup" rows share one type, so a row for another stat is passed over and the
            // search goes on: "crit" is found at the third such row.
            if (k.attr && !(entry[2].isString() && entry[2].asString() == k.attr)) continue;
            std::string words = k.attackIndex < 0 ? text(k.id) : text(k.id, percent(attack(k.attackIndex)));
            bool replaced = false;
            for (auto& [key, stored] : texts) {
                if (key == k.key) {
                    stored = std::move(words);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) texts.emplace_back(k.key, std::move(words));
            // An entry matches at most one row, and each key is stored once, so the list of texts
            // never holds duplicates.
            break;
        }
    }
    // Returning early leaves out the leading line break when there is nothing to list.
    if (texts.empty()) return {};
    std::string out = "\n";
    for (const auto& [key, words] : texts) out += words + "\n";
    return out;
}

}  // namespace com::pelvan::game::module::skill
