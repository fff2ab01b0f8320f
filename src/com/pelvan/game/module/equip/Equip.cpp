/*
 * Computes an equipment item's stats, extra attributes, prices and sorting values from two
 * sources: the shared template found by id, and the item's own record. The constructor resolves
 * the id to a template and then lets init copy the record into fields; the getters combine both,
 * reading the template through def(), which is never null. Star and type are parsed out of the
 * template id, and the halo level scales the base stats. Prices build on one another, and the two
 * sorting values build on the prices or on where the item is worn.
 */
#include "com/pelvan/game/module/equip/Equip.h"

#include <cmath>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDN.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::equip {

using platform::Value;
using com::pelvan::game::command::equip::EquipManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::utils::NumberRules;

namespace {

// Element k of a list of the game constants, as a double (NaN when missing).
double simple(const char* list, std::size_t k) { return GlobalData::s_mConfig_simple[list][k].toNumber(); }
// Elements used below: 1 is the stat growth a level, 2 and 3 the attribute points a star and
// level, 4 and 5 the rise price, 6 the share of it returned on sale, 7 to 9 the wash prices, 10
// the divisor of the sell mark.
double ec(std::size_t k) { return simple("equip_config", k); }
// Elements used below: 0 and 1 are the base and growth factor of the halo experience needed, 2 and
// 3 the experience a wash gives, 4 the stat share a halo level, 5 the top halo level.
double ew(std::size_t k) { return simple("equipwash", k); }
double sbe(std::size_t k) { return simple("skill_book_exp", k); }

// Part i of the text split at "_" ("" past the end, which reads as no part).
std::optional<std::string> idPart(const std::string& id, std::size_t i) {
    // Skips i separators. In "E_6001_3" part 1 is "6001" and part 2 is "3"; asking for part 3
    // finds no further "_" and answers nullopt.
    std::size_t start = 0;
    for (std::size_t n = 0; n < i; ++n) {
        const std::size_t at = id.find('_', start);
        if (at == std::string::npos) return std::nullopt;
        start = at + 1;
    }
    const std::size_t end = id.find('_', start);
    return id.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A part of the id as a number: NaN when the id has no such part.
double idNumber(const std::string& id, std::size_t i) {
    const auto part = idPart(id, i);
    return part ? platform::StringToNumber(*part) : std::nan("");
}

// These three lists are indexed by sympIndex, so entry 0 is the one for no symbol and symbol 0
// uses entry 1. They must keep equal lengths.
const std::uint32_t kSympColor[] = {0xAAAAAA, 0x00C000, 0xFF4000, 0xC0A040, 0x40C0FF};
const std::int32_t kSympStr[] = {31020, 31021, 31022, 31023, 31024};
const std::int32_t kSympTypeStr[] = {0, 20283, 20284, 20285, 20286};

}  // namespace

const std::vector<std::uint32_t> Equip::haloColor = {0xE2E2E2, 0x0E6B26, 0x15219C, 0x6B0C87, 0xE9E904};

std::uint32_t Equip::getHaloColor(std::int32_t _haloLv) {
    // A negative level takes the last colour, just as one past the end does.
    if (_haloLv >= 0 && static_cast<std::size_t>(_haloLv) < haloColor.size()) return haloColor[_haloLv];
    return haloColor.back();
}

// An id without "_" names an item instance and is kept in `id`; one with "_" is itself the
// template id and leaves `id` unset, which is how wornIndex tells that such an item cannot be
// worn. A record passed in takes precedence over the player's own.
Equip::Equip(const std::string& _id, const Value& _data) {
    Value data = _data;
    std::optional<std::string> tid;
    if (_id.find('_') == std::string::npos) {
        if (!data.toBoolean()) data = getMyEquipData(_id);
        id = _id;
        const Value& eid = data["eid"];
        if (!eid.isNullish()) tid = eid.toString();
        else platform::utils::trace("equipment item \"" + _id + "\" has no record with an \"eid\"");
    } else {
        tid = _id;
    }
    // Without a template id m_data stays null, and the getters fall back on the blank template of
    // def().
    m_data = tid ? EquipManager::getOnlyExample()->getData(*tid) : nullptr;
    init(data);
}

Equip::~Equip() = default;

// Fills the fields from a record, or with level 1 defaults when there is none. The four extra
// attributes and the halo are written only when their part of the record is present; otherwise
// they keep the values they had.
void Equip::init(const Value& _data) {
    if (_data.toBoolean()) {
        lv = _data["lv"].toInt32();
        // A missing slv and a slv of 0 both read as 1.
        slv = (_data["slv"].toBoolean() ? _data["slv"] : Value(1)).toInt32();
        sexp = _data["sexp"].toBoolean() ? _data["sexp"].toNumber() : 0.0;
        const Value& attrs = _data["new_4attrs"];
        if (attrs.toBoolean()) {
            hit = attrs["hit"].toInt32();
            flee = attrs["flee"].toInt32();
            crit = attrs["crit"].toInt32();
            tough = attrs["tough"].toInt32();
        }
        const Value& halo = _data["halo"];
        if (halo.toBoolean()) {
            haloLv = halo["lv"].toInt32();
            haloExp = halo["exp"].toInt32();
        }
        // Tested for null rather than truth, because 0 is a real symbol and must not turn into -1.
        symp = _data["symp"].isNullish() ? -1 : _data["symp"].toInt32();
        // Four numbers: elements 0 and 2 add to hp, 1 and 3 to damage. The getters index all four,
        // hence the zeros when the record has none.
        magic = _data["magic"].isNullish() ? Value::newArray({0, 0, 0, 0}) : _data["magic"];
    } else {
        lv = 1;
        slv = 1;
        sexp = 0;
        symp = -1;
        magic = Value::newArray({0, 0, 0, 0});
    }
    // Applies to both branches. Growth counts from level 1, so a lower level would give less than
    // the base stat.
    if (lv < 1) lv = 1;
}

void Equip::clear() { deleteResourceObj(); }

// Asks by template id, so two items of one template get the same destiny lines. The constructor
// does not call this.
void Equip::setDestinyAndDN() { mDestiny = avatar::Avatar::destinyAndDNSource().getDestinyByEquip(templateId()); }

Value Equip::getMyEquipData(const std::string& _id) { return GlobalData::s_userData()["my_equips"][_id]; }

std::shared_ptr<Equip::EquipData> Equip::equipData() const {
    return std::dynamic_pointer_cast<EquipData>(m_data);
}

const Equip::EquipData& Equip::def() const {
    // Built once and shared. An empty id and attribute list let the getters run without null tests
    // on an item whose template is unknown.
    static const EquipData blank(Value::newObject({{"id", ""}, {"pl", Value::newArray()}}));
    const auto* data = dynamic_cast<const EquipData*>(m_data.get());
    return data ? *data : blank;
}

std::string Equip::templateId() const { return def().id; }

// ---- Identity ---------------------------------------------------------------------------------------

std::int32_t Equip::getStar() const { return NumberRules::toInt32(idNumber(templateId(), 2)); }

// Takes the single character after "E_": "E_6001_3" is type 6. Ids of two characters or fewer give
// 0.
std::int32_t Equip::getType() const {
    const std::string& tid = templateId();
    return NumberRules::toInt32(tid.size() > 2 ? platform::StringToNumber(tid.substr(2, 1)) : 0.0);
}

// A small amount that separates items of different templates whose sorting values are otherwise
// equal: 6001 becomes about 6.001.
double Equip::getIdValue() const { return idNumber(templateId(), 1) * 0.001; }

// ---- Stats ------------------------------------------------------------------------------------------

std::int32_t Equip::statBonus(double base, std::int32_t _lv) const {
    const double L = levelOr(_lv);
    // Level 1 gives the plain base. With a growth of 0.1, level 11, base 200 and a halo factor of
    // 1.2: (0.1 * 10 + 1) * 200 * 1.2 = 480. Rounding happens once, after all factors.
    return NumberRules::toInt((ec(1) * (L - 1) + 1) * base * getHaloUpAttrs());
}

std::int32_t Equip::getHpMax(std::int32_t _lv, bool _hasMagic) const {
    const std::int32_t v = statBonus(def().hp0, _lv);
    if (!_hasMagic) return v;
    // Magic is a flat addition on top of the rounded stat; neither level nor halo scales it.
    return NumberRules::toInt32(v + (magic[0].toNumber() + magic[2].toNumber()));
}

std::int32_t Equip::getDamage(std::int32_t _lv, bool _hasMagic) const {
    const std::int32_t v = statBonus(def().ap0, _lv);
    if (!_hasMagic) return v;
    return NumberRules::toInt32(v + (magic[1].toNumber() + magic[3].toNumber()));
}

std::int32_t Equip::getDePh(std::int32_t _lv) const { return statBonus(def().d10, _lv); }
std::int32_t Equip::getDeMa(std::int32_t _lv) const { return statBonus(def().d20, _lv); }
// Range and speed grow with the halo but not with the level.
std::int32_t Equip::getRange() const { return NumberRules::toInt(def().range * getHaloUpAttrs()); }
std::int32_t Equip::getSpeed() const { return NumberRules::toInt(def().speed * getHaloUpAttrs()); }

// ---- Extra attributes ---------------------------------------------------------------------------------

std::int32_t Equip::getPoint(std::int32_t _lv) const {
    // The share each of the four extra attributes has without any washed points. Level 10, star 3
    // and a constant of 2 give 10 * (3 * 2) = 60.
    return NumberRules::toInt32(levelOr(_lv) * (getStar() * ec(2)));
}

std::int32_t Equip::getPoteMax(std::int32_t _lv) const {
    // The ceiling for all four attributes together: four shares of getPoint plus the washable
    // part. With constants 2 and 5, level 10, star 3: 10 * ((8 + 5) * 3) = 390.
    return NumberRules::toInt32(levelOr(_lv) * ((ec(2) * 4 + ec(3)) * getStar()));
}

std::int32_t Equip::getPoteNow(std::int32_t _lv) const {
    const double P = getPoint(_lv);
    // The room left for washing. Four shares of 60 and 50 washed points leave 390 - 290 = 100. All
    // four attributes count here, whether or not the template has them.
    return NumberRules::toInt32(getPoteMax(_lv) - ((flee + P) + (hit + P) + (crit + P) + (tough + P)));
}

std::int32_t Equip::getHit(std::int32_t _lv, bool _hasCheck) const {
    // With the check on, an attribute the template lacks is 0; with it off, the stored points and
    // the level's share are returned regardless.
    if (_hasCheck && !hasHit()) return 0;
    return NumberRules::toInt32(static_cast<double>(hit) + getPoint(_lv));
}

std::int32_t Equip::getFlee(std::int32_t _lv, bool _hasCheck) const {
    if (_hasCheck && !hasFlee()) return 0;
    return NumberRules::toInt32(static_cast<double>(flee) + getPoint(_lv));
}

std::int32_t Equip::getCrit(std::int32_t _lv, bool _hasCheck) const {
    if (_hasCheck && !hasCrit()) return 0;
    return NumberRules::toInt32(static_cast<double>(crit) + getPoint(_lv));
}

std::int32_t Equip::getTough(std::int32_t _lv, bool _hasCheck) const {
    if (_hasCheck && !hasTough()) return 0;
    return NumberRules::toInt32(static_cast<double>(tough) + getPoint(_lv));
}

// Unlike getPoteNow, this adds up just the attributes the template has.
std::int32_t Equip::getfalseNum(std::int32_t _lv) const {
    const double P = getPoint(_lv);
    double sum = 0;
    if (hasHit()) sum += hit + P;
    if (hasFlee()) sum += flee + P;
    if (hasCrit()) sum += crit + P;
    if (hasTough()) sum += tough + P;
    return NumberRules::toInt32(sum);
}

bool Equip::hasHit() const { return def().hasAttr("hit"); }
bool Equip::hasFlee() const { return def().hasAttr("flee"); }
bool Equip::hasCrit() const { return def().hasAttr("crit"); }
bool Equip::hasTough() const { return def().hasAttr("tough"); }

// ---- Halo -------------------------------------------------------------------------------------------

double Equip::getHaloUpAttrs() const { return haloLv * ew(4) + 1; }

std::int32_t Equip::getHaloExpMax() const {
    // At the top level there is no next step, and -1 says so. addHaloExp must not use that answer
    // as a need.
    if (!(haloLv < ew(5))) return -1;
    // The need multiplies with each halo level: base 100, factor 2, halo level 3 and star 4 give
    // 100 * 8 * 4 = 3200.
    return NumberRules::toInt32(ew(0) * std::pow(ew(1), haloLv) * getStar());
}

void Equip::wash(std::int32_t _times, bool _isCoin) {
    addHaloExp(NumberRules::toInt32(_times * ew(_isCoin ? 3 : 2)));
}

void Equip::addHaloExp(std::int32_t _exp) {
    const double top = ew(5);
    if (haloLv < top) {
        haloExp = NumberRules::toInt32(static_cast<double>(haloExp) + _exp);
        // One gain can cross several levels. With needs of 100 and then 200, a total of 350 leaves
        // 250 after the first rise and 50 after the second.
        for (;;) {
            if (haloExp < getHaloExpMax()) return;
            // Must come before the level is raised, since getHaloExpMax depends on haloLv and the
            // need to pay is that of the level being left.
            haloExp = NumberRules::toInt32(static_cast<double>(haloExp) - getHaloExpMax());
            haloLv = NumberRules::toInt32(haloLv + 1.0);
            // Leaves before getHaloExpMax is asked at the top, where its -1 would keep the loop
            // raising the level.
            if (!(haloLv < top)) break;
        }
    }
    // Reached at the top level, on arrival or already there: the surplus experience is dropped.
    haloLv = NumberRules::toInt32(top);
    haloExp = 0;
}

// ---- Prices and values --------------------------------------------------------------------------------

std::int32_t Equip::getRiseGold(std::int32_t _lv) const {
    const double L = levelOr(_lv);
    const std::int32_t star = getStar();
    // Stars count from 1 and the list from 0. The test keeps star 0 from becoming a huge unsigned
    // index.
    const double S = star >= 1 ? simple("equipstar_gold", static_cast<std::size_t>(star - 1)) : std::nan("");
    // The type group: "a1" and "a2" 0, "a3" 1, "a4" 2, "a5" 3; no other type has one.
    const std::int32_t type = getType();
    const double G = type >= 1 && type <= 5
                         ? simple("equipspace_gold", static_cast<std::size_t>(type <= 2 ? 0 : type - 2))
                         : std::nan("");
    // A constant plus a cubic in the level, scaled by star and type. Constants 100 and 2, level 3,
    // star factor 2 and type factor 1.5 give (100 + 54) * 2 * 1.5 = 462.
    return NumberRules::toInt32((ec(5) + L * (L * (L * ec(4)))) * S * G);
}

std::int32_t Equip::getWashMark(std::int32_t, std::int32_t _time) const {
    return NumberRules::toInt32(_time * (getStar() * ec(7)));
}

std::int32_t Equip::getWashCoin(std::int32_t, std::int32_t _time) const {
    return NumberRules::toInt32((ec(8) + getStar() * ec(9)) * _time);
}

std::int32_t Equip::getSellMark(std::int32_t) const {
    const double points = static_cast<double>(hit) + flee + crit + tough;
    // Priced in washes: 120 washed points with a divisor of 40 are worth three times the mark of
    // one wash. The level's own share of points is not counted.
    return NumberRules::toInt32(points / ec(10) * getWashMark(-1, 1));
}

bool Equip::isBook() const { return templateId().find("E_6") != std::string::npos; }

std::int32_t Equip::getSellGold(std::int32_t) const {
    if (isBook()) {
        const double s = slv, v = sbe(0), D = sbe(1), I = sbe(2);
        const double E = def().d0 * (v / 3 * std::pow(s, 3) + (D - v) / 2 * std::pow(s, 2) + s * (v / 6 - D / 2 + I) - I) +
                         sexp;
        return NumberRules::toInt32(def().offerGold + E * sbe(6));
    }
    std::int32_t R = 0;
    // Adds the price of each rise already made: an item at level 3 counts levels 2 and 1, one at
    // level 1 nothing.
    for (std::int32_t k = lv - 1; k >= 1; --k) R = NumberRules::toInt32(static_cast<double>(R) + getRiseGold(k));
    const double gold = def().dataObj["gold"].toNumber();
    // The returned share is made whole before the template's own gold is added, and that gold is
    // paid in full.
    return NumberRules::toInt32(NumberRules::toInt32(R * ec(6)) + gold);
}

std::int32_t Equip::getBookUpGold() const {
    return NumberRules::toInt32(slv * idNumber(templateId(), 2) * sbe(5));
}

std::vector<double> Equip::getSellDust() const {
    std::vector<double> dust(4, 0.0);
    const std::int32_t star = getStar();
    const Value& config = GlobalData::s_mConfig_simple["dust"];
    if (star >= 3) {
        const std::int32_t type = getType();
        // The same grouping as in getRiseGold for types 1 to 5, with type 6 going on to group 4.
        const std::size_t group = type == 1 || type == 2 ? 0 : static_cast<std::size_t>(std::max(type - 2, 0));
        const std::size_t k = static_cast<std::size_t>(star - 3);
        // Star 3 pays into the first kind of dust and star 6 into the fourth; higher stars get no
        // tear dust.
        if (k < dust.size()) dust[k] += config["tear"][group][k].toNumber();
    }
    const double share = config["return"].toNumber();
    // Added at any star. Each kind is rounded up by itself, so 3 magic at a share of 0.5 returns
    // 2.
    for (std::size_t i = 0; i < dust.size(); ++i) dust[i] += std::ceil(magic[i].toNumber() * share);
    return dust;
}

std::int32_t Equip::wornIndex() const {
    if (!id) return -1;
    const Value& lists = GlobalData::s_userData()["as_equips"];
    for (std::size_t position = 0; position < lists.length(); ++position) {
        const Value& list = lists[position];
        for (std::size_t i = 0; i < list.length(); ++i) {
            // Encodes team position and slot in one number: position 2, slot 3 is 23. This stays
            // unambiguous while a list has at most ten entries.
            if (list[i].isString() && list[i].asString() == *id) return NumberRules::toInt32(position * 10.0 + i);
        }
    }
    return -1;
}

double Equip::getSellValue() const { return getSellValue(wornIndex() != -1); }

// A sorting value that falls as an item gets more precious. Star 3, type 1, level 1, 10000 gold
// and no points or magic give 100 + 450000 - 10 - 300000 = 150090 plus the id value; level 11
// takes off another 50000. Passing the worn state in spares the search through the worn lists.
double Equip::getSellValue(bool _worn) const {
    const std::int32_t M =
        NumberRules::toInt32(magic[0].toNumber() + magic[1].toNumber() + magic[2].toNumber() + magic[3].toNumber());
    const std::int32_t K = getSellMark();
    const std::int32_t G = getSellGold();
    const std::int32_t type = getType();
    const std::int32_t star = getStar();
    double V = std::sqrt(static_cast<double>(G)) + 450000;
    if (type == 4) V -= (slv - 1.0) * 10000 + 3000000;
    else if (type == 6) V -= 4000000;
    if (star > 4) V -= 10000000;
    V = V - 10.0 * type - 100000.0 * star;
    V -= 500 * std::pow(lv - 1.0, 2);
    // The fixed part sets an item with any washed points well apart from one with none; magic is
    // treated the same way below.
    if (K != 0) V -= 10.0 * K + 60000;
    if (M != 0) V -= 40.0 * M + 120000;
    // Outweighs the fixed deductions for type and high star together, so wearing dominates them.
    if (_worn) V -= 40000000;
    return V + getIdValue();
}

double Equip::getBookValue() const {
    if (getType() != 6) return -1;
    // Star 2 at slv 3 gives 90000 - 40000 - 30000 = 20000. Worn or high-star books fall below
    // zero, so the -1 of other types is not the lowest value.
    double V = 90000 - 20000.0 * getStar() - 15000 * (slv - 1.0);
    if (wornIndex() >= 0) V -= 10000000;
    return V + getIdValue();
}

// ---- Sympathy ---------------------------------------------------------------------------------------

namespace {
// symp + 1 as an index into the five-entry lists; a symbol outside 0 to 3 reads as none (0).
std::size_t sympIndex(std::int32_t symp) { return symp >= -1 && symp <= 3 ? static_cast<std::size_t>(symp + 1) : 0; }
}  // namespace

std::string Equip::getSympStr() const { return GlobalLanguageStr::getLanguageStr(Value(kSympStr[sympIndex(symp)])); }

std::string Equip::getSympTypeStr() const {
    return GlobalLanguageStr::getLanguageStr(Value(kSympTypeStr[sympIndex(symp)]));
}

std::uint32_t Equip::getSympColor() const { return kSympColor[sympIndex(symp)]; }

// ---- Skill book -------------------------------------------------------------------------------------

std::shared_ptr<skill::SkillSet> Equip::getBookSkill(avatar::Avatar* _avatar) {
    // Made on first use and then kept: later calls return the same set, built with the hero and
    // slv of the first call, whatever hero they pass. An item without a book skill keeps answering
    // null.
    if (skill) return skill;
    const auto& bookSkill = def().skill;
    if (bookSkill && !bookSkill->empty()) skill = std::make_shared<skill::SkillSet>(*bookSkill, _avatar, slv, false);
    return skill;
}

}  // namespace com::pelvan::game::module::equip
