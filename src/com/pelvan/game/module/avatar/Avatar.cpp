/*
 * Builds a hero from a saved record, a fight snapshot or nothing at all, and works out its fight
 * stats, power and ranking values. The constructor picks the template from the id and initFrom
 * fills in the rest; equipment and destiny bonuses come afterwards through setEquips and
 * setDestinyAndDN. The field hpMax is the switch between two modes: while it is 0 the stat methods
 * compute from template, equipment and destiny, and once it is set they answer from the stored
 * fields. initFightAttr makes that change, so equipment and bonuses must be in place before it
 * runs. Buffs are applied on reading, on top of either kind of value.
 */
#include "com/pelvan/game/module/avatar/Avatar.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <typeinfo>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/DestinyAndDN.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/module/avatar/HeroRecord.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/net/BinaryObject.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::avatar {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using NR = com::pelvan::utils::NumberRules;
using platform::Value;

namespace {

constexpr std::int32_t kInt32Max = 2147483647;

// The destiny and DN rules answer unless a test installs a source of its own.
DestinyAndDNRules& rules() {
    static DestinyAndDNRules source;
    return source;
}

// Not owned. Null means that rules() answers.
DestinyAndDN* bonusSource = nullptr;

DestinyAndDN& bonuses() { return bonusSource ? *bonusSource : rules(); }

// The part at `index` of the text split at `sep` (the empty text past the last part).
std::string splitPart(const std::string& text, char sep, int index) {
    // For "a|b|c" and index 1, start moves from 0 to 2 and the result is "b"; index 3 runs out of
    // separators and gives the empty text. A text without the separator is its own part 0.
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t at = text.find(sep, start);
        if (at == std::string::npos) return {};
        start = at + 1;
    }
    const std::size_t end = text.find(sep, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool allDigits(const std::string& s) {
    // Empty text counts as no number, so an id whose part after the bar is missing is turned away
    // in getUserAvatarObj.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

const Value& simple(std::string_view key) { return GlobalData::s_mConfig_simple[key]; }

// The template of the id, or the empty template (logged once per id) when the table lacks it.
std::shared_ptr<command::avatar::AvatarData> templateOf(const std::string& templateId) {
    const auto table = AvatarManager::getOnlyExample();
    if (auto data = table->getData(templateId)) return data;
    static std::set<std::string> logged;
    if (logged.insert(templateId).second)
        platform::utils::trace("Avatar: the hero table has no template " + templateId + "; the empty template stands in");
    // The table's own empty entry comes first and the locally built one is the last resort, so the
    // result is non-null on every path and callers need no check.
    if (auto empty = table->getData(AvatarManager::NULL_AVATAR)) return empty;
    static const auto blank = std::make_shared<command::avatar::AvatarData>(AvatarManager::nullAvatarEntry());
    return blank;
}

// A skill's record in a snapshot: {"cd", "pl", "skid", "skills", "slv"}, a book's with "pl" first.
const platform::MemberNames& skillRecordNames() {
    static const platform::MemberNames names{"cd", "pl", "skid", "skills", "slv"};
    return names;
}
// Positions in skillRecordNames, "skid" at 2 and "slv" at 4. They must move with that list,
// because initFrom reads skills by these numbers.
constexpr std::size_t kSkid = 2;
constexpr std::size_t kSkillLv = 4;

// A snapshot's "new_4attrs".
const platform::MemberNames& attrNames() {
    static const platform::MemberNames names{"hit", "flee", "crit", "tough"};
    return names;
}

// A definition's id as a value: its entry's own "id" when that is the same text (shared, not copied).
Value idOf(const command::BaseData& def) {
    const Value& stored = def.dataObj[command::BaseData::DATA_ID];
    return stored.isString() && stored.asString() == def.id ? stored : Value(def.id);
}

// The skill's definition without a shared owner (null without one).
const command::skill::SkillSetData* definitionOf(const skill::SkillSet& s) {
    const command::BaseData* base = s.baseData().get();
    // An exact type match is settled by comparing type ids, which spares the costlier
    // dynamic_cast; derived types and null fall through to the cast below.
    if (base && typeid(*base) == typeid(command::skill::SkillSetData))
        return static_cast<const command::skill::SkillSetData*>(base);
    return dynamic_cast<const command::skill::SkillSetData*>(base);
}

Value skillRecord(const skill::SkillSet& s, bool book) {
    // A book's skill without a pool leaves out its warm-up; the others list the warm-up first.
    static const platform::MemberNames bookNames{"pl", "cd", "skid", "skills", "slv"};
    static const platform::MemberNames bookNoPoolNames{"pl", "skid", "skills", "slv"};
    const platform::MemberNames& names = skillRecordNames();
    const auto* def = definitionOf(s);
    // A skill without a definition still gives a full record: null pool, warm-up 0 and an empty
    // id.
    const Value pl = def ? def->pl : Value::null();
    const Value cd = Value(def ? def->warmup : 0);
    const Value skid = def ? idOf(*def) : Value(std::string());
    // The level travels with every skill, so a snapshot read back keeps the skills' level growth.
    const Value slv(s.lv);
    // Values pair with names by position, so each of the three name lists needs its values in its
    // own order.
    if (!book) return Value::newObject(names, {cd, pl, skid, s.skills, slv});
    if (pl.isNullish()) return Value::newObject(bookNoPoolNames, {pl, skid, s.skills, slv});
    return Value::newObject(bookNames, {pl, cd, skid, s.skills, slv});
}

}  // namespace

// The names of the pictures the figures found missing and logged (Avatar.figure.cpp logs each once).
// It lives here, with the fight's own state, so the test reset empties it in builds without figures.
std::set<std::string>& figurePicturesLoggedMissing() {
    static std::set<std::string> logged;
    return logged;
}

void Avatar::resetForTests() {
    // The counter behind generated ids is not among the things reset here, so tests should not
    // expect generated ids to start over.
    figurePicturesLoggedMissing().clear();
    iconStyle = 1;
    MISS_POINT = 20;
    CRIT_POINT = 20;
    MISS_MAX = 60;
    CRIT_MAX = 80;
    POWER_SPEED_RANGE = 1000;
    PITH_MAX = 99;
    PITH_POINT = 10;
    MIN_DAMAGE_RATE = 0.1;
    REAL_DAMAGE_RATE = 0.3;
    SIGN_DAMAGE_RATE = 1.5;
    CRIT_RATE = 2.0;
    DANGEROUS_RATE = 0.5;
    POWER_RATE = 0.00000001;
    POWER_HP = 0.5;
    POWER_DAMAGE = 2.0;
    POWER_DE_PH = 0.625;
    POWER_DE_MA = 0.625;
    POWER_SKILL_0_STAR = 0.1;
    POWER_SKILL_0_LV = 0.1;
    POWER_SKILL_1_STAR = 0.5;
    bonusSource = nullptr;
}

// Keeps the bare pointer, so the source must outlive its use here. Passing null brings the
// built-in rules back.
void Avatar::setDestinyAndDNSource(DestinyAndDN* source) { bonusSource = source; }

DestinyAndDN& Avatar::destinyAndDNSource() { return bonuses(); }

bool Avatar::hasDestinyAndDNSource() { return bonusSource != nullptr; }

// ---- Record and lifecycle --------------------------------------------------------------------------

Avatar::Avatar(const std::string& _id, const Value& _data, bool _upstart) : Avatar(_id, _data, _upstart, nullptr) {}

Avatar::Avatar(const std::string& _id, const Value& _data, const HeroRecord& _read)
    : Avatar(_id, _data, false, &_read) {}

Avatar::Avatar(const std::string& _id, const Value& _data, bool _upstart, const HeroRecord* _read)
    : dropRate(std::numeric_limits<double>::quiet_NaN()),
      mDestiny(Value::null()),
      mDNdata(Value::null()),
      mData(Value::null()) {
    std::string i = _id;
    // Removes the first dot, so "a.b|7" is handled as "ab|7" both for the id and for the template
    // lookup.
    if (const std::size_t dot = i.find('.'); dot != std::string::npos) i.erase(dot, 1);
    Value data = _data;
    // Without a record the player's own heroes are searched, unless the caller asked for a fresh
    // hero with _upstart. If that finds nothing too, initFrom starts a level 1 hero.
    if (!NR::truthy(data) && !_upstart) {
        data = getUserAvatarObj(i, Value::null());
        // _read was parsed from the record passed in, which has just been replaced, so it would no
        // longer match data.
        _read = nullptr;
    }
    if (const std::size_t bar = i.find('|'); bar != std::string::npos) {
        // An id with a bar is kept whole, and the part before the bar names the template: "ab|7"
        // uses template "ab".
        id = i;
        m_templateId = i.substr(0, bar);
    } else {
        // Without a bar, a generated id such as "ab-3" gives template "ab". The id field stays
        // empty here and is filled from the record or generated in initFrom.
        m_templateId = i.substr(0, i.find('-'));
    }
    auto definition = templateOf(m_templateId);
    // Both cache fields are taken before the move below empties the local pointer. No cast is
    // needed, since templateOf returns the exact type.
    mDefinitionOf = definition.get();
    mDefinition = definition.get();
    m_data = std::move(definition);
    // Must come after the template is in place, because initFrom ends in initSkills, which reads
    // it.
    initFrom(data, _read);
}

Avatar::~Avatar() = default;

const Avatar::AvatarData* Avatar::definitionOf() const noexcept {
    const command::BaseData* base = m_data.get();
    // Remembers which object the cast below was made for. reInit replaces m_data without touching
    // this pair, so the cached cast counts only while mDefinitionOf still equals m_data.get().
    mDefinitionOf = base;
    mDefinition = dynamic_cast<const AvatarData*>(base);
    return mDefinition;
}

const Avatar::AvatarData& Avatar::blankTemplate() {
    static const AvatarData blank(AvatarManager::nullAvatarEntry());
    return blank;
}

std::shared_ptr<Avatar::AvatarData> Avatar::avatarData() const {
    const AvatarData* data = avatarDataPtr();
    // The result shares ownership with m_data but points at the cast object, so the definition
    // stays alive while a caller holds it, even if this hero changes template.
    return data ? std::shared_ptr<AvatarData>(m_data, const_cast<AvatarData*>(data)) : nullptr;
}

void Avatar::init(const Value& _data) { initFrom(_data, nullptr); }

// Accepts four shapes: a positional array, an object with hpMax (a fight snapshot), an object
// without it (a saved hero), and anything else, which starts a default hero. _read, when given,
// must be a parse of the same _data and saves a second pass.
void Avatar::initFrom(const Value& _data, const HeroRecord* _read) {
    // Dropped first so that skills from an earlier template cannot survive; whatever the record
    // does not supply is filled by initSkills at the end.
    skill0.reset();
    skill1.reset();
    skill2.reset();
    bool keepEquips = false;
    if (_data.isArray()) {
        lv = NR::readInt(_data[1]);
        slv = NR::readInt(_data[2]);
        // Short arrays carry only the levels and mark an NPC. The long form needs 12 entries
        // because index 11 is read below.
        if (_data.length() < 12) {
            isNPC = true;
        } else {
            // Entries 3 to 6 are pith points, not finished stats; computedBaseStat turns them into
            // stat values.
            hpP = NR::readInt(_data[3]);
            apP = NR::readInt(_data[4]);
            dePhP = NR::readInt(_data[5]);
            deMaP = NR::readInt(_data[6]);
            phase = NR::readInt(_data[7]);
            pos = NR::readInt(_data[9]);
            // Anything but an array means no equipment. This also sets skill2 from the equipment,
            // which is why the skills are reset before this point and not after it.
            setEquips(_data[10].isArray() ? _data[10] : Value::newArray(), false, Value::null());
            morph = NR::readInt(_data[11]);
            // Stops the clearing at the end of this method from throwing away the equipment just
            // read.
            keepEquips = true;
        }
    } else if (_data.isObject()) {
        // One pass over the record's members (a snapshot lists them in toDataObj's order); reading
        // changes nothing.
        std::optional<HeroRecord> own;
        // The parse lives in own, declared outside this line, so the reference stays valid for the
        // whole branch.
        const HeroRecord& r = _read ? *_read : own.emplace(_data);
        // A non-zero hpMax marks finished stats. It also puts the stat methods into stored mode,
        // so ap, dePh and the others below are final values, unlike the same members in the other
        // branch.
        if (const Value& hpMaxField = r[HeroRecord::HpMax]; NR::truthy(hpMaxField)) {
            lv = NR::readInt(r[HeroRecord::Lv]);
            slv = NR::readInt(r[HeroRecord::Slv]);
            hpMax = NR::readInt(hpMaxField);
            ap = NR::readInt(r[HeroRecord::Ap]);
            hp = NR::readInt(r[HeroRecord::Hp]);
            dePh = NR::readInt(r[HeroRecord::DePh]);
            deMa = NR::readInt(r[HeroRecord::DeMa]);
            morph = NR::readInt(r[HeroRecord::Morph]);
            // A skill's record: its id and level.
            const auto skillOf = [this](const Value& s, bool isSuper) {
                const RecordMembers<5> m(s, skillRecordNames());
                return std::make_shared<SkillSet>(NR::readText(m[kSkid]), this, NR::readInt(m[kSkillLv]), isSuper);
            };
            if (const Value& s = r[HeroRecord::BookSkill]; NR::truthy(s)) skill2 = skillOf(s, false);
            if (const Value& s = r[HeroRecord::Skill]; NR::truthy(s)) skill0 = skillOf(s, false);
            if (const Value& s = r[HeroRecord::LeaderSkill]; NR::truthy(s)) skill1 = skillOf(s, true);
            if (const Value& t = r[HeroRecord::Tpl]; NR::truthy(t)) {
                // Indexes 3 and 4 match the array toDataObj writes under "tpl": sign, action and
                // damage type, then speed and range.
                speed = NR::readInt(t[3]);
                range = NR::readInt(t[4]);
            }
            if (const Value& a = r[HeroRecord::New4Attrs]; NR::truthy(a)) {
                const RecordMembers<4> m(a, attrNames());
                hit = NR::readInt(m[0]);
                flee = NR::readInt(m[1]);
                crit = NR::readInt(m[2]);
                tough = NR::readInt(m[3]);
            }
        } else {
            lv = NR::readInt(r[HeroRecord::Lv]);
            exp = NR::readInt(r[HeroRecord::Exp]);
            slv = NR::readInt(r[HeroRecord::Slv]);
            // In a saved hero "hp", "ap", "de_ph" and "de_ma" hold pith points, so they go to the
            // P fields and the stats are computed later.
            hpP = NR::readInt(r[HeroRecord::Hp]);
            apP = NR::readInt(r[HeroRecord::Ap]);
            dePhP = NR::readInt(r[HeroRecord::DePh]);
            deMaP = NR::readInt(r[HeroRecord::DeMa]);
            loveExp = NR::readInt(r[HeroRecord::LoveExp]);
            phase = NR::readInt(r[HeroRecord::Phase]);
            morph = NR::readInt(r[HeroRecord::Morph]);
            // Replaces the id set by the constructor. The fallback matters for records from
            // getUserAvatarObj, which writes the full key into "aid".
            id = NR::readText(NR::truthy(r[HeroRecord::Id]) ? r[HeroRecord::Id] : r[HeroRecord::Aid]);
        }
        // Applies to both object shapes and overrides the snapshot's "hp". A missing or zero value
        // leaves hp as it is.
        if (const Value& c = r[HeroRecord::CurrentHp]; NR::truthy(c)) hp = NR::readInt(c);
        mData = _data;
    } else {
        // The id may already be known from the constructor or an earlier init; otherwise it stays
        // null and one is generated below.
        const Value heroId = id.empty() ? Value::null() : Value(id);
        mData = Value::newObject({{"aid", heroId}, {"id", heroId}, {"lv", 1}, {"slv", 1}, {"ap", 0}, {"de_ma", 0},
                                  {"de_ph", 0}, {"exp", 0}, {"hp", 0}, {"love_exp", 0}, {"phase", 0}, {"morph", 0}});
        lv = NR::readInt(mData["lv"]);
        exp = NR::readInt(mData["exp"]);
        slv = NR::readInt(mData["slv"]);
        hpP = NR::readInt(mData["hp"]);
        apP = NR::readInt(mData["ap"]);
        dePhP = NR::readInt(mData["de_ph"]);
        deMaP = NR::readInt(mData["de_ma"]);
        loveExp = NR::readInt(mData["love_exp"]);
        phase = NR::readInt(mData["phase"]);
        morph = NR::readInt(mData["morph"]);
        id = NR::readText(mData["id"]);
    }
    if (id.empty()) {
        // Generated from the template id the hero was made for, also when the table lacks it.
        char number[16];
        // Template "ab" and counter 5 give "ab-5". The dash is what isBot looks for and where the
        // constructor cuts when such an id comes back.
        const auto written = std::to_chars(number, number + sizeof number, index);
        id.reserve(m_templateId.size() + 1 + static_cast<std::size_t>(written.ptr - number));
        id.append(m_templateId).append(1, '-').append(number, written.ptr);
        // The addition is done in double, so the counter cannot overflow as a signed integer
        // before toInt32 brings it back into range.
        index = NR::toInt32(static_cast<double>(index) + 1);
    }
    initSkills();
    actionNum = -1;
    line = -1;
    // Only the long array form brings its own equipment. Callers with other records must call
    // setEquips after init, as reInit does.
    if (!keepEquips) equips.clear();
}

void Avatar::initSkills() {
    const AvatarData& t = tpl();
    // Skills already read from a record win over the template's. The main skill starts at the
    // hero's skill level slv, the leader skill at level 1.
    if (!skill0 && !t.skill0.empty()) skill0 = std::make_shared<SkillSet>(t.skill0, this, slv, false);
    if (!skill1 && !t.skill1.empty()) skill1 = std::make_shared<SkillSet>(t.skill1, this, 1, true);
}

void Avatar::reInit(const Value& _data) {
    // init sets the action number and line to -1, and the position may change too, so all three
    // are saved here for the end of the method.
    const std::int32_t keptAction = actionNum;
    const std::int32_t keptLine = line;
    const std::int32_t keptPos = pos;
    const std::string a = NR::readText(_data["aid"]);
    if (!a.empty()) {
        // Keeps the part before the bar, so "ab|7" makes the hero's id "ab", which then also
        // serves as the template id.
        id = a.substr(0, a.find('|'));
        isLeader = NR::truthy(_data["is_friend"]);
        if (!NR::truthy(mData)) mData = Value::newObject();
        mData.set("isF", Value(isLeader ? 1 : 0));
        m_templateId = id;
        // The template is swapped before init runs, so the default skills come from the new one.
        m_data = templateOf(id);
        m_resourceObj.reset();
    }
    init(_data);
    // Has to follow init, which clears the equipment for object records.
    if (NR::truthy(_data["equips"])) setEquips(_data["equips"], false, Value::null());
    // The hero rejoins team 1 on its lane; entering the fight refills the hit points.
    hp = 0;
    goFight(1, keptLine, 0, isLeader);
    // Restored last, so whatever init and goFight left in these two fields is overwritten.
    pos = keptPos;
    actionNum = keptAction;
}

// Values are matched to HeroRecord::snapshotNames() by position, so a new member must be added at
// the same place in both. The id written is the template's, not the hero's own, and the leader
// skill is included only for a leader. Reading the result back with a non-zero hpMax takes the
// snapshot branch of initFrom.
Value Avatar::toDataObj() const {
    const AvatarData& t = tpl();
    // One object made at its full size, members in the server's order.
    return Value::newObject(HeroRecord::snapshotNames(), {
        t.idText.asString() == t.id ? t.idText : Value(t.id),
        Value(ap),
        Value(morph),
        Value::newObject(),
        Value(deMa),
        Value(dePh),
        Value(hp),
        Value(hpMax),
        Value(team == 1),
        Value(isLeader ? 1 : 0),
        Value(line),
        Value(lv),
        Value::newObject(attrNames(), {hit, flee, crit, tough}),
        Value(pos),
        Value(slv),
        Value::newArray({t.signType, t.actionType, t.damageType, speed, range}),
        skill0 ? skillRecord(*skill0, false) : Value::null(),
        skill1 && isLeader ? skillRecord(*skill1, false) : Value::null(),
        skill2 ? skillRecord(*skill2, true) : Value::null(),
    });
}

Value Avatar::toDataNormalObj() const {
    Value o = toDataObj();
    // Overwrites the fight values with the hero's own id and its pith points, the meaning these
    // members have in a saved hero.
    o.set("id", Value(id));
    o.set("hp", Value(hpP));
    o.set("ap", Value(apP));
    o.set("de_ma", Value(deMaP));
    o.set("de_ph", Value(dePhP));
    o.set("love_exp", Value(loveExp));
    o.set("phase", Value(phase));
    return o;
}

Value Avatar::getUserAvatarObj(const std::string& _id, const Value& _src) {
    Value source;
    if (GlobalData::s_combatType == 4) {
        // In this mode the heroes come from the exploration selection and _src is ignored.
        source = GlobalData::s_exploration_select_avatar;
    } else {
        const Value& record = NR::truthy(_src) ? _src : GlobalData::s_userData();
        source = NR::truthy(record) ? record["avatars"] : Value::null();
    }
    // "ab|7" is looked up as "7", and an id without a bar is looked up whole. A part that is not
    // made of digits ends the search with null.
    const std::string k = _id.find('|') != std::string::npos ? splitPart(_id, '|', 1) : _id;
    if (!allDigits(k) || !source.isObject()) return Value::null();
    for (const auto& [s, value] : source.object()->members()) {
        // Keys are compared by the part after their bar, so "ab|7" matches 7 whatever its
        // template. A key without a bar yields empty text, which cannot equal k. The first match
        // wins.
        if (splitPart(s.str(), '|', 1) != k) continue;
        if (!value.isObject()) return Value::null();   // no hero's record
        // Encoding and decoding gives a separate deep copy, so adding "aid" and later changes do
        // not reach the player's stored record.
        Value copy = platform::net::decodeValue(platform::net::encodeValue(value));
        copy.set("aid", Value(s));
        return copy;
    }
    return Value::null();
}

std::shared_ptr<Avatar::SkillSet> Avatar::getBookSkill() {
    // Equipment order decides: the first item that yields a book skill supplies it, and later ones
    // are not asked.
    for (const auto& item : equips) {
        if (!item) continue;
        if (auto s = item->getBookSkill(this)) return s;
    }
    return nullptr;
}

// Gives the hero's place in the first team list, or -1 when it is not there. setEquips uses the
// same number to find the player's equipment for that place, so the two lists must stay in step.
std::int32_t Avatar::getIndex() const {
    const Value& first = GlobalData::s_userData()["team"][0];
    if (!first.isArray()) return -1;
    const auto& items = first.array()->items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].isString() && items[i].asString() == id) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t Avatar::getStar() const { return tpl().getStar(); }

std::int32_t Avatar::getType() const { return tpl().getType(); }

std::string Avatar::resId() const { return tpl().res + (morph > 0 ? "." : ""); }

bool Avatar::isBot() const { return id.find('-') != std::string::npos; }

void Avatar::clearData() {
    // Each skill is cleared before this hero lets go of it, because the pointers are shared and
    // another holder may keep the object.
    for (auto* s : {&skill0, &skill1, &skill2})
        if (*s) (*s)->clear();
    skill0.reset();
    skill1.reset();
    skill2.reset();
    // Leaves the table null rather than empty; findBuff then finds nothing, and getScale treats a
    // missing table like a summon.
    buffs.reset();
}

// ---- Stats and power -------------------------------------------------------------------------------

Avatar::BuffTable::iterator Avatar::buffEntry(skill::BuffKind _kind, std::string_view _type) const {
    // The table must exist; callers check it first. Known kinds are matched by the buff's kind and
    // skip null entries, while other types are matched by key, so the entry found that way may
    // hold a null buff.
    const auto end = buffs->end();
    if (_kind != skill::BuffKind::Other) {
        for (auto it = buffs->begin(); it != end; ++it)
            if (it->second && it->second->kind == _kind) return it;
        return end;
    }
    for (auto it = buffs->begin(); it != end; ++it)
        if (it->first == _type) return it;
    return end;
}

const std::shared_ptr<Avatar::Buff>& Avatar::findBuff(std::string_view _type) const {
    // Gives the returned reference something lasting to point at when no buff is found. A
    // reference to a found buff is good only until the table changes.
    static const std::shared_ptr<Buff> none;
    if (!buffs) return none;
    const auto it = buffEntry(skill::buffKindOf(_type), _type);
    return it != buffs->end() ? it->second : none;
}

const std::shared_ptr<Avatar::Buff>& Avatar::findKnownBuff(const skill::KnownBuff& _kind) const {
    // Dereferences the table without a check, so it must exist; buffFactor tests for that before
    // calling.
    for (const auto& entry : *buffs)
        if (entry.second && entry.second->kind == _kind.kind) return entry.second;
    return s_noBuff;
}

double Avatar::getScale() const {
    if (isBoss) return BOSS_RES_SCALE;
    if (!buffs || findBuff(Buff::BUFF_SUMMON)) return SUMMON_RES_SCALE;
    return FIGHT_RES_SCALE;
}

double Avatar::buffFactor(const skill::KnownBuff& divide, const skill::KnownBuff& multiply) const {
    double f = 1;
    if (!buffs || buffs->empty()) return f;
    // With a dividing value of 0.25 and a multiplying one of 0.5, f goes from 1 to 0.8 and then to
    // 1.2. An absent buff leaves its step out.
    if (const Buff* b = findKnownBuff(divide).get()) f = 1 / (b->value + 1);
    if (const Buff* b = findKnownBuff(multiply).get()) f = f * (b->value + 1);
    return f;
}

namespace {

// The columns of each base stat: the stored value, the template's base and growth, the pith points,
// the kind the book skill raises, the index of the item sympathy, the destiny's names, and the buffs
// that divide and multiply it.
struct BaseStatRow {
    // Pointers to members let one routine serve four stats; the object they apply to is supplied
    // at the call.
    std::int32_t Avatar::*stored;
    double command::avatar::AvatarData::*base;
    double command::avatar::AvatarData::*growth;
    std::int32_t Avatar::*pith;
    const char* rateKind;
    std::size_t k;
    const char* destiny;
    const char* destinyRate;
    const skill::KnownBuff* divide;
    const skill::KnownBuff* multiply;
};

using command::avatar::AvatarData;

// baseStat indexes this table with the BaseStat value, so the rows must keep the enum's order. Hit
// points have no buffs, and a null divide tells baseStat to skip the factor; a row with divide set
// must set multiply as well, since both are dereferenced.
const BaseStatRow kBaseStatRows[] = {
    {&Avatar::hpMax, &AvatarData::hp0, &AvatarData::hp1, &Avatar::hpP, "hp", 0, "hp", "hpP", nullptr, nullptr},
    {&Avatar::ap, &AvatarData::ap0, &AvatarData::ap1, &Avatar::apP, "ap", 1, "ap", "apP", &skill::Buff::BUFF_WEAK,
     &skill::Buff::BUFF_STRONG},
    {&Avatar::dePh, &AvatarData::d10, &AvatarData::d11, &Avatar::dePhP, "de_ph", 2, "de_ph", "de_phP",
     &skill::Buff::BUFF_SUNDER, &skill::Buff::BUFF_STEEL},
    {&Avatar::deMa, &AvatarData::d20, &AvatarData::d21, &Avatar::deMaP, "de_ma", 3, "de_ma", "de_maP",
     &skill::Buff::BUFF_SUNDER, &skill::Buff::BUFF_STEEL},
};

// The columns of each accuracy stat: the stored value, the kind the book skill raises and the
// destiny's names, and the buff that adds to it.
struct AccuracyRow {
    std::int32_t Avatar::*stored;
    const char* kind;
    const char* destinyRate;
    const skill::KnownBuff* buff;
};

// Indexed by the Accuracy value, so the rows must keep that enum's order.
const AccuracyRow kAccuracyRows[] = {
    {&Avatar::hit, "hit", "hitP", &skill::Buff::BUFF_HITUP},
    {&Avatar::flee, "flee", "fleeP", &skill::Buff::BUFF_FLEEUP},
    {&Avatar::crit, "crit", "critP", &skill::Buff::BUFF_CRITUP},
    {&Avatar::tough, "tough", "toughP", &skill::Buff::BUFF_TOUGHUP},
};

}  // namespace

std::int32_t Avatar::baseStat(BaseStat stat, std::int32_t _lv, std::int32_t _pith, bool _hasEquip) const {
    const BaseStatRow& row = kBaseStatRows[static_cast<int>(stat)];
    double v;
    // In stored mode the level, pith and equipment arguments have no effect: the stored value
    // already includes what was there when it was taken.
    if (hpMax != 0) {
        if (stat == BaseStat::Hp) return hpMax;
        v = this->*row.stored;
    } else {
        v = computedBaseStat(stat, _lv, _pith, _hasEquip);
    }
    // v is a whole number: a factor of 1 leaves it as it stands.
    std::int32_t out = NR::toInt32(v);
    if (row.divide)
        if (const double f = buffFactor(*row.divide, *row.multiply); f != 1) out = NR::toInt(v * f);
    // A stat never leaves here negative, whatever bonuses or buffs did to it.
    return out > 0 ? out : 0;
}

// Kept out of line: the stored values' path, which the fight takes, stays small.
[[gnu::noinline]] std::int32_t Avatar::computedBaseStat(BaseStat stat, std::int32_t _lv, std::int32_t _pith,
                                                        bool _hasEquip) const {
    const BaseStatRow& row = kBaseStatRows[static_cast<int>(stat)];
    const AvatarData& t = tpl();
    // A negative level or pith argument means the hero's own. Zero is taken literally.
    const double L = _lv >= 0 ? _lv : lv;
    const double P = _pith >= 0 ? _pith : this->*row.pith;
    const double G = getPhaseLv();
    // Level 1 without phase levels gives the plain base. With base 100, growth 8, level 10, 2
    // phase levels, 3 pith points and a PITH_POINT of 10, the result is 100 + 8 * 11 + 30 = 218.
    std::int32_t x = NR::toInt32(t.*row.base + t.*row.growth * ((L + G) - 1) + P * PITH_POINT);
    if (_hasEquip) {
        std::int32_t e = 0;
        for (const auto& item : equips) {
            if (!item) continue;
            double add = 0;
            switch (stat) {
                case BaseStat::Hp: add = item->getHpMax(-1, true); break;
                case BaseStat::Ap: add = item->getDamage(-1, true); break;
                case BaseStat::DePh: add = item->getDePh(-1); break;
                case BaseStat::DeMa: add = item->getDeMa(-1); break;
            }
            // The sum becomes an integer again after each item, so adding everything in double and
            // converting once could give a different total.
            e = NR::toInt32(e + add);
        }
        // The book skill raises the equipment's share only; the hero's own part in x is left
        // alone.
        if (skill2) e = NR::toInt(e * skill2->getEquipRate(row.rateKind));
        x = NR::toInt32(static_cast<double>(x) + e);
        // Two or more items of one sympathy kind add a bonus, with the factor for n items at index
        // n - 2. For 3 items, factor 1.5 and a base of 20 for this kind, x grows by 3 * 1.5 * 20 =
        // 90.
        const double n = getSymp()[row.k];
        if (n >= 2) {
            const Value& symp = simple("dust")["symp"];
            const Value& factor = symp[1][static_cast<std::size_t>(n - 2)];
            if (factor.isNullish()) {
                static std::set<double> logged;
                if (logged.insert(n).second)
                    platform::utils::trace("Avatar: \"dust\" \"symp\" has no factor for " + platform::NumberToString(n) +
                                           " items of one kind; no bonus");
            } else {
                x = NR::toInt32(x + (n * NR::readNumber(factor)) * NR::readNumber(symp[0][row.k]));
            }
        }
    }
    // The flat destiny bonus goes in before the rate, so the rate raises it too: 200 with 20 flat
    // and a rate of 0.5 becomes 330. This applies with or without equipment.
    if (!mDestiny.isNullish())
        x = NR::toInt32((x + NR::readNumber(mDestiny[row.destiny])) * (1 + NR::readNumber(mDestiny[row.destinyRate])));
    // Added after the destiny rate, so this amount is not scaled by it.
    if (!mDNdata.isNullish()) x = NR::toInt32(x + NR::readNumber(mDNdata[row.destiny]));
    return x;
}

std::int32_t Avatar::speedWithBuffs(bool _hasEquip) const {
    double v;
    // Speed follows the same stored-or-computed switch as the base stats, but takes no pith, book
    // skill or destiny bonus.
    if (hpMax != 0) {
        v = speed;
    } else {
        std::int32_t s = tpl().speed;
        if (_hasEquip) {
            std::int32_t sum = 0;
            for (const auto& item : equips)
                if (item) sum = NR::toInt32(static_cast<double>(sum) + item->getSpeed());
            s = NR::toInt32(static_cast<double>(s) + sum);
        }
        v = s;
    }
    // v is a whole number: a factor of 1 leaves it as it stands.
    const double f = buffFactor(Buff::BUFF_WEAK, Buff::BUFF_STRONG);
    return f == 1 ? static_cast<std::int32_t>(v) : NR::toInt(v * f);
}

std::int32_t Avatar::getRange(bool _hasEquip) const {
    // Buffs do not touch range, so a stored value is returned as it is.
    if (hpMax != 0) return range;
    std::int32_t r = tpl().range;
    if (_hasEquip) {
        std::int32_t sum = 0;
        for (const auto& item : equips)
            if (item) sum = NR::toInt32(static_cast<double>(sum) + item->getRange());
        r = NR::toInt32(static_cast<double>(r) + sum);
    }
    return r;
}

std::int32_t Avatar::accuracy(Accuracy stat) const {
    const AccuracyRow& row = kAccuracyRows[static_cast<int>(stat)];
    std::int32_t v = hpMax != 0 ? this->*row.stored : computedAccuracy(stat);
    // These buffs add points, unlike the factors used for the base stats.
    if (const Buff* b = findBuff(*row.buff).get()) v = NR::toInt32(v + b->value);
    return v;
}

// Kept out of line, as computedBaseStat.
[[gnu::noinline]] std::int32_t Avatar::computedAccuracy(Accuracy stat) const {
    const AccuracyRow& row = kAccuracyRows[static_cast<int>(stat)];
    // There is no template base: the value starts at 0 and comes from equipment, raised by the
    // book skill, and then from destiny.
    std::int32_t v = 0;
    for (const auto& item : equips) {
        if (!item) continue;
        double add = 0;
        switch (stat) {
            case Accuracy::Hit: add = item->getHit(-1, true); break;
            case Accuracy::Flee: add = item->getFlee(-1, true); break;
            case Accuracy::Crit: add = item->getCrit(-1, true); break;
            case Accuracy::Tough: add = item->getTough(-1, true); break;
        }
        v = NR::toInt32(v + add);
    }
    if (skill2) v = NR::toInt(v * skill2->getEquipRate(row.kind));
    if (!mDestiny.isNullish())
        v = NR::toInt32((v + NR::readNumber(mDestiny[row.kind])) * (1 + NR::readNumber(mDestiny[row.destinyRate])));
    return v;
}

void Avatar::initFightAttr() {
    // A snapshot's "tpl" is looked for first where toDataObj puts it.
    std::size_t at = HeroRecord::Tpl;
    const Value* t = mData.isObject() ? mData.object()->findFrom("tpl", at) : &mData["tpl"];
    // Without a "tpl" member the stats are computed anew, and hpMax at 0 is what makes the getters
    // do so. With one, hpMax stays and the stored snapshot values are used.
    if (!(!mData.isNullish() && t && NR::truthy(*t))) hpMax = 0;
    ap = getDamage(-1, -1, true);
    deMa = getDeMa(-1, -1, true);
    dePh = getDePh(-1, -1, true);
    speed = getSpeed(true);
    range = getRange(true);
    hit = getHit();
    flee = getFlee();
    crit = getCrit();
    tough = getTough();
    // Set last on purpose. A non-zero hpMax switches the getters to stored mode, so setting it
    // earlier would make the lines above read stale fields instead of computing them.
    hpMax = getHpMax(-1, -1, true);
    // Hit points carried in by the record are kept; anything below 1 is filled up. reInit sets hp
    // to 0 to get this refill.
    if (hp < 1) hp = hpMax;
}

std::int32_t Avatar::getPower(bool _isLeader, std::int32_t _lv, bool _hasEquip) const {
    // The skills form one multiplier that starts at 1, so a hero without skills keeps its plain
    // power. The leader skill counts only when the caller asks for it.
    const double k0 = skill0 ? skill0->getPower() + 1 : 1;
    const double k1 = _isLeader && skill1 ? skill1->getPower() : 0;
    const double k2 = skill2 ? skill2->getPower() : 0;
    const double K = (k0 + k1) + k2;
    const std::int32_t L = _lv >= 0 ? _lv : lv;
    const double H = getHpMax(L, -1, _hasEquip);
    const double A = getDamage(L, -1, _hasEquip);
    const double D1 = getDePh(L, -1, _hasEquip);
    const double D2 = getDeMa(L, -1, _hasEquip);
    // The weighted sum is squared, so doubling the stats gives four times the power. With the
    // weights 0.5, 2, 0.625 and 0.625, stats of 1000, 200, 80 and 80 give 1000, squared 1,000,000.
    double B = std::pow(((H * POWER_HP + A * POWER_DAMAGE) + D1 * POWER_DE_PH) + D2 * POWER_DE_MA, 2.0);
    // Range and speed are asked for without equipment whatever _hasEquip says. POWER_SPEED_RANGE
    // is a fixed share that softens their effect.
    B = (B * K) * (static_cast<double>(getRange(false)) +
                   (static_cast<double>(POWER_SPEED_RANGE) + static_cast<double>(getSpeed(false))));
    const double S = static_cast<double>(getTough()) +
                     (static_cast<double>(getCrit()) + (static_cast<double>(getHit()) + static_cast<double>(getFlee())));
    const Value& power = simple("power");
    // A root of the accuracy sum, so each further point counts for less when power[10] is above 1.
    // A sum of 0 then leaves the factor below at 1.
    const double Z = std::pow(S, 1 / NR::readNumber(power[10]));
    return NR::toInt((B * (Z * NR::readNumber(power[9]) + 1)) * POWER_RATE);
}

// Starts from the template, adds a step per phase and one flat amount for any morph. _isData true
// returns that figure before the love discount.
std::int32_t Avatar::getLeadership(bool _isData) const {
    std::int32_t v = tpl().leadership;
    if (phase != 0) {
        const Value list = getPhaseList();
        if (list.isArray()) v = NR::toInt32(v + phase * NR::readNumber(list[4]));
    }
    if (morph != 0)
        v = NR::toInt32(v + NR::readNumber(GlobalData::s_mConfig_ploy_system_simple["morph"]["attr"][1]));
    if (!_isData) {
        const double l = getLoveList()[0];
        // Each love level lowers the value, but not below 1: 10 with 3 levels at 4 each would be
        // -2 and becomes 1.
        if (l != 0) v = NR::toInt32(NR::max(1, v - l * NR::readNumber(simple("love_up")[3])));
    }
    return v;
}

// Returns the love level, the experience left in it and the amount the next level needs. With
// settings 5, 10 and 20, a loveExp of 55 pays 20 and 30, then stops at 40: the result is 2, 5, 40.
std::vector<double> Avatar::getLoveList() const {
    std::vector<double> r{0, static_cast<double>(loveExp), 0};
    const Value& u = simple("love_up");
    if (!u.isArray()) return {0, 0, kInt32Max};
    const double u0 = NR::readNumber(u[0]);
    const double u1 = NR::readNumber(u[1]);
    const double u2 = NR::readNumber(u[2]);
    for (double i = 0; i < u0; ++i) {
        r[2] = u1 * r[0] + u2;
        if (r[1] < r[2]) break;
        r[0] = r[0] + 1;
        r[1] = r[1] - r[2];
    }
    // At the top level no amount is enough for another, and the experience beyond it stays in the
    // second entry.
    if (r[0] == u0) r[2] = kInt32Max;
    return r;
}

std::vector<std::int32_t> Avatar::getSymp() const {
    std::vector<std::int32_t> counts{0, 0, 0, 0};
    // Kinds outside 0 to 3 are skipped, which keeps the index within the four counters.
    for (const auto& item : equips)
        if (item && item->symp >= 0 && item->symp < 4) ++counts[static_cast<std::size_t>(item->symp)];
    return counts;
}

std::vector<std::string> Avatar::getSympType() const {
    static const char* const names[] = {"hp", "ap", "de_ph", "de_ma"};
    std::vector<std::string> out;
    const auto counts = getSymp();
    // Uses the same threshold of two items as the sympathy bonus in computedBaseStat, so it names
    // the stats that can receive one.
    for (std::size_t i = 0; i < 4; ++i)
        if (counts[i] >= 2) out.emplace_back(names[i]);
    return out;
}

Value Avatar::getPhaseList() const {
    // Type 1 heroes use the first list and others the second; the star count, written as text, is
    // the key within it. A missing entry becomes null, which callers must test for.
    const Value& list = simple("phase_config")[getType() == 1 ? 0u : 1u][platform::NumberToString(getStar())];
    return list.isArray() ? list : Value::null();
}

std::int32_t Avatar::getPhaseLv() const {
    if (phase == 0) return 0;
    const Value list = getPhaseList();
    // Phases count as extra levels in the growth formula: phase 2 with 5 levels per phase adds 10.
    return list.isArray() ? NR::toInt32(phase * NR::readNumber(list[2])) : 0;
}

void Avatar::setEquips(const Value& _list, bool _isMy, const Value& _src) {
    Value list = _list;
    // Only a missing list is looked up in the player's data; an empty one means no equipment.
    if (list.isNullish() && _isMy) {
        const std::int32_t at = getIndex();
        if (at >= 0) list = GlobalData::s_userData()["as_equips"][static_cast<std::size_t>(at)];
    }
    equips.clear();
    std::shared_ptr<SkillSet> b;
    if (list.isArray() && list.length() > 0) {
        if (_isMy) {
            const Value& m = GlobalData::s_userData()["my_equips"];
            if (m.isNullish()) return;
            for (const Value& x : list.array()->items) {
                const std::string key = NR::readText(x);
                // For the player's own equipment the list holds keys, and a key no longer in
                // "my_equips" is skipped.
                if (!m[key].isNullish()) equips.push_back(std::make_shared<Equip>(key, m[key]));
            }
        } else {
            for (const Value& x : list.array()->items) {
                // Without _src the list holds the equipment records themselves; with it, the
                // entries are keys into _src.
                const Value y = _src.isNullish() ? x : _src[NR::readText(x)];
                if (!y.isNullish()) equips.push_back(std::make_shared<Equip>(NR::readText(y["eid"]), y));
            }
        }
        // Asked only after the equipment is complete, since getBookSkill walks it.
        b = getBookSkill();
    }
    // Assigned even when nothing was found, so taking off the item that gave a book skill also
    // removes the skill.
    skill2 = b;
}

// Stores the bonuses that computedBaseStat and computedAccuracy read, so it has to run before
// initFightAttr. A later init keeps the bonuses but rebuilds the skills, which drops a skill set
// here until this is called again.
void Avatar::setDestinyAndDN(const std::string& _aid, const Value& _team, const Value& _equip, const Value& _equips,
                             const Value& _dn, bool _isNo) {
    const std::string aid = _aid.empty() ? id : _aid;
    mDestiny = bonuses().getDestinyMyAll(aid, _team, _equip, _equips, _dn, _isNo);
    mDNdata = bonuses().getDNAttrsAllValue(_dn);
    // A destiny may replace the hero's skill. An empty or non-text entry leaves the present one
    // alone.
    if (const Value& s = mDestiny["skill0"]; s.isString() && !s.asString().empty())
        skill0 = std::make_shared<SkillSet>(s.asString(), this, slv, false);
    if (const Value& s = mDestiny["skill1"]; s.isString() && !s.asString().empty())
        skill1 = std::make_shared<SkillSet>(s.asString(), this, 1, true);
}

double Avatar::getSkillProMother() const {
    const double s = skill0 ? skill0->lv : 0;
    // Star 4 with a level 2 skill gives 12; the added 1 keeps the result above 0 when the skill is
    // missing.
    return getStar() * (s + 1);
}

double Avatar::getSkillPro() const {
    const double s = skill0 ? skill0->lv : 0;
    // A missing or level 0 skill gives 0. Star 4, level 2 and skillUpP 0.05 give 0.4.
    return (s * getStar()) * tpl().skillUpP;
}

std::int32_t Avatar::getPithNum() const {
    // Summed in double, so four large values cannot overflow before the conversion.
    return NR::toInt32(static_cast<double>(hpP) + apP + dePhP + deMaP);
}

// ---- Growth, value and phases ----------------------------------------------------------------------

std::int32_t Avatar::getLvMax() const {
    if (morph == 0) return tpl().lvMax;
    return NR::toInt32(tpl().lvMax + morph * NR::readNumber(GlobalData::s_mConfig_ploy_system_simple["morph"]["attr"][0]));
}

std::int32_t Avatar::getNextExp(std::int32_t _lv) const {
    const double L = _lv >= 0 ? _lv : lv;
    // At the level cap the need is the largest integer, which is also what brings walkExp to a
    // halt there.
    if (!(L < getLvMax())) return kInt32Max;
    const Value& e = simple("avatar_exp");
    const double a = NR::readInt(e[0]), b = NR::readInt(e[1]), c = NR::readInt(e[2]);
    // The cost is a * L * L + b * L + c, times the template's rate: with 2, 3 and 5 at level 4 it
    // is 32 + 12 + 5 = 49.
    return NR::toInt32(tpl().expRate * (c + (L * (a * L) + b * L)));
}

std::int32_t Avatar::getAllExp(std::int32_t _lv, bool _isShow) const {
    const double L = _lv >= 0 ? _lv : lv;
    const Value& e = simple("avatar_exp");
    const double a = NR::readInt(e[0]), b = NR::readInt(e[1]), c = NR::readInt(e[2]);
    const double M = getLvMax();
    const bool capped = _isShow && L >= M;
    const double x = capped ? M : L;
    // The closed form of adding the level costs from 1 to x - 1, so no loop is needed. With a = 2,
    // b = 3, c = 5 and x = 3 it gives 18 + 4.5 + 11.5 - 5 = 29, the same as 10 + 19. A change to
    // the cost in getNextExp must be made here as well.
    const double s = x * (x * (x * (a / 3))) + x * (x * ((b - a) / 2)) + x * (c + (a / 6 - b / 2)) - c;
    const std::int32_t t = NR::toInt32(s * tpl().expRate);
    // The experience within the current level is added except in the capped display figure.
    return capped ? t : NR::toInt32(static_cast<double>(t) + exp);
}

std::int32_t Avatar::getOfferExp(std::int32_t _lv) const {
    // A star without its share (none below 1) gives NaN, and the whole conversion 0.
    const std::int32_t star = getStar();
    const double rate = star >= 1 ? NR::readNumber(simple("provide_exp")[static_cast<std::size_t>(star) - 1])
                                  : std::numeric_limits<double>::quiet_NaN();
    // The template's own amount plus a share, set by the star, of the experience put into the
    // hero: 100 plus half of 2000 is 1100.
    return NR::toInt32(tpl().offerExp + getAllExp(_lv, false) * rate);
}

platform::Value Avatar::getFeedGive() const {
    const double offer = getOfferExp(-1);
    return platform::Value::newObject({{"exp", offer}, {"gold", offer}});
}

// Spends experience level by level without changing the hero. With costs 10, 19 and 32, an amount
// of 30 from level 1 ends at level 3 with 1 left after 2 steps.
Avatar::ExpWalk Avatar::walkExp(double _exp, std::int32_t _lv, std::int32_t _maxSteps) const {
    ExpWalk walk;
    walk.lv = _lv;
    walk.exp = _exp;
    while (true) {
        walk.next = getNextExp(walk.lv);
        // An amount equal to the need does not raise the level; it takes at least one point more.
        if (walk.exp <= walk.next) return walk;
        // Bounds the loop for callers; stopped tells them that there was still enough for another
        // level.
        if (walk.steps >= _maxSteps) {
            walk.stopped = true;
            return walk;
        }
        walk.exp -= walk.next;
        walk.lv += 1;
        walk.steps += 1;
    }
}

// Gives the star count; the number of phases gained is in the phase field.
std::int32_t Avatar::getPhase() const { return getStar(); }

std::int32_t Avatar::getPhaseMax(const std::string& _id) {
    // Works from the id text alone, without a hero: the third character is the type and the third
    // part between underscores the star. "ab1_12_4" reads type 1 and star 4.
    const double type = _id.size() > 2 ? NR::readInt(Value(_id.substr(2, 1))) : 0;
    const std::int32_t star = NR::readInt(Value(splitPart(_id, '_', 2)));
    const Value& list = simple("phase_config")[type == 1 ? 0u : 1u][platform::NumberToString(star)];
    return list.isArray() ? NR::readInt(list[1]) : 0;
}

std::int32_t Avatar::getPhasePith() const {
    if (phase == 0) return 0;
    const Value list = getPhaseList();
    // One amount for having any phase at all; unlike the levels in getPhaseLv, it is not
    // multiplied by the phase.
    return list.isArray() ? NR::readInt(list[3]) : 0;
}

std::int32_t Avatar::getPhaseType() const {
    const AvatarData& t = tpl();
    // The answer is 1 while another phase is open, 2 when a star upgrade is, and 0 for neither.
    // Phases are checked first, so 2 appears only once they are used up. A template capped at
    // level 1 has neither.
    if (t.lvMax == 1) return 0;
    const Value list = getPhaseList();
    if (list.isArray() && phase < NR::readNumber(list[1])) return 1;
    if (t.starUp.length() > 0 && !GlobalFunction::isNullNextStarCfgId(id)) return 2;
    return 0;
}

// A small tie-breaker for the ranking values below: "ab1_12_4" adds 0.012, so heroes otherwise
// equal still get a fixed order.
double Avatar::getIdValue() const { return NR::readNumber(Value(splitPart(tpl().id, '_', 1))) * 0.001; }

bool Avatar::isStarUpStuff() const {
    const std::string& t = tpl().id;
    if (t.size() < 4) return false;
    const std::string two = t.substr(2, 2);
    return two == "60" || two == "61";
}

bool Avatar::isReserved() const {
    const Value& better = GlobalData::s_tempAvatarBetter["id"];
    // A hero held as the current improvement candidate counts as reserved, as do team members and
    // locked heroes.
    if (!better.isNullish() && NR::readText(better) == id) return true;
    return GlobalFunction::checkIsTeamMember(id) || GlobalFunction::checkLock(id);
}

double Avatar::getSellValue() const {
    const AvatarData& t = tpl();
    const double oe = getOfferExp(-1);
    const double og = t.offerGold;
    // Favours heroes worth more gold than experience: for 1000 and 1500 it is 300 + 500 + 1.5 +
    // 250 = 1051.5. Gold with zero experience divides to infinity, which the limit of 10 catches.
    double v = 200 * NR::min(10, og / oe) + NR::max(-0.1 * oe, og - oe) + 0.001 * og + 250;
    // The result is a ranking number, not a price. The large deductions here and below outweigh
    // the ratio terms and so push whole groups of heroes down.
    if (getType() == 1) v = v - 10000000;
    if (t.loveExp != 0) v = v - (t.loveExp * 1000 + 2000000);
    if (t.skillExp != 0) v = v - (t.skillExp * 1000 + 1000000);
    const double p = static_cast<double>(hpP) + apP + dePhP + deMaP;
    if (p >= 1) v = v - (p * 100 + 500000);
    // Up to level 10 the level costs only itself, above that 1000 per level: 10 takes off 10,
    // while 11 takes off 11,000.
    v = v - (lv > 10 ? lv * 1000.0 : lv);
    v = v - 100.0 * getStar();
    v = v - 10000.0 * phase;
    // Skill level 1 is the start, so only levels above it count.
    v = v - 10000 * NR::max(0, slv - 1.0);
    v = v - 60000.0 * loveExp;
    if (isStarUpStuff()) v = v - 100000;
    return (morph > 0 ? v - 7000000 : v) + getIdValue();
}

double Avatar::getSwallowValue(const Avatar& _a) const {
    const AvatarData& t = tpl();
    const double oe = t.offerExp;
    const double og = t.offerGold;
    // The mirror of the selling formula, with experience over gold: for 1500 and 1000 it is 300 +
    // 800 + 1.5 + 50 = 1151.5.
    double v = 200 * NR::min(10, oe / og) + NR::max(-0.1 * og, 1.2 * oe - og) + 0.001 * oe + 50;
    if (isReserved()) v = v - 10000000;
    // A target at its level cap has no use for the experience, so it is taken out again.
    if (_a.lv >= _a.getLvMax()) v = v - oe;
    const double p = NR::toInt32(static_cast<double>(hpP) + apP + dePhP + deMaP);
    if (getType() == 1) {
        v = ((v - 100000) - 20000.0 * getStar()) - 100 * p;
    } else if (p > 0) {
        // Pith points put a hero of another type far ahead as food, while for type 1 they count
        // against it.
        v = v + (p * 100 + 2000000);
    }
    const double slvCap = NR::readNumber(simple("slv_config")[0]);
    const AvatarData& target = _a.tpl();
    if (_a.getType() == 1) {
        // Items that raise love or skill gain a large bonus only while the target can still use
        // them; for a target of another type they are marked down instead.
        if (_a.getLoveList()[0] < NR::readNumber(simple("love_up")[0]) && t.loveExp != 0)
            v = v + (t.loveExp * 1000 + 4000000);
        if (!target.skill0.empty() && _a.slv < slvCap && t.skillExp != 0) v = v + (t.skillExp * 1000 + 3000000);
    } else {
        if (t.loveExp != 0) v = v - (t.loveExp * 1000 + 2000000);
        if (t.skillExp != 0) v = v - (t.skillExp * 1000 + 1000000);
    }
    v = ((v - (lv > 20 ? lv * 1000.0 : lv)) - 10.0 * getStar()) - 10000.0 * phase;
    // A second deduction in proportion to the skill experience, for a target whose skill is at the
    // cap or missing.
    if (!(_a.slv < slvCap) || target.skill0.empty()) v = v - 10000 * t.skillExp;
    v = v - 10000 * NR::max(0, slv - 1.0);
    if (isStarUpStuff()) v = v - 100000;
    return (morph > 0 ? v - 7000000 : v) + getIdValue();
}

// Any single reason is enough to protect the hero; the last test protects one with pith points
// spent on it.
bool Avatar::isSwallowProtect(const Avatar& _a) const {
    const AvatarData& t = tpl();
    if (isReserved()) return true;
    if (_a.lv >= _a.getLvMax()) return true;
    if (getType() == 1) return true;
    if (getStar() > 4) return true;
    if (morph > 0) return true;
    if (t.offerExp > 50000) return true;
    // Divided as floating point, so zero experience is no crash: with some gold it gives infinity
    // and protects, and with no gold NaN, which compares false and moves on to the next test.
    if (static_cast<double>(t.offerGold) / t.offerExp > 1.5) return true;
    if (t.loveExp != 0) return true;
    if (t.skillExp != 0) return true;
    return static_cast<double>(hpP) + apP + dePhP + deMaP > 0;
}

double Avatar::getExpeditionValue() const {
    const AvatarData& t = tpl();
    const double w = getPower(getLvMax() != 0, lv, false);
    // -1 stands for a hero of another type. A type 1 hero can score lower than that after the
    // deductions below, so the sign alone does not tell the two apart.
    if (getType() != 1) return -1;
    // Starts from the power without equipment and takes off what has been invested in the hero, so
    // strong heroes with little growth rank first.
    double v = ((w - 10000 * t.skillExp) - 10000 * t.loveExp) - 100 * (static_cast<double>(hpP) + apP + dePhP + deMaP);
    if (lv > 20) v = v - 200.0 * lv;
    v = (v - 10000.0 * getStar()) - 10000.0 * phase;
    v = (v - 10000 * NR::max(0, slv - 1.0)) - 10000.0 * loveExp;
    return (morph > 0 ? v - 7000000 : v) + getIdValue();
}

}  // namespace com::pelvan::game::module::avatar
