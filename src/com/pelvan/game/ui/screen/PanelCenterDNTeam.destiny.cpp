// The destiny engine: the static operations of PanelCenterDNTeam that evaluate the configuration's
// destiny rows against a team, and the source of destiny bonuses they install for the heroes.
#include <array>
#include <set>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDN.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::screen {

namespace {

using global::GlobalData;
using platform::Value;
using utils::Tools;

constexpr std::array<const char*, 8> kAttrs{"hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit", "tough"};
const char* const kSeparator = "\xE3\x80\x81";  // "、"

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string configIdOf(const std::string& id) { return id.substr(0, id.find('|')); }

// A text of data: strings as they stand, numbers as they print, anything else "".
std::string textOf(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return platform::NumberToString(v.asDouble());
    return "";
}

std::string nameIn(const Value& table, const std::string& key) {
    const Value& entry = table[key];
    return entry.isObject() ? textOf(entry["name"]) : "";
}

// The display name of a hero code: a hero key names its hero at star 5 (else 6), a configuration
// id names the hero with its star level.
std::string heroCodeName(const std::string& code) {
    const std::vector<std::string> parts = split(code, '_');
    const Value& avatars = GlobalData::s_mConfig_avatar;
    if (parts.size() <= 2) {
        if (avatars[code + "_5"].isObject()) return nameIn(avatars, code + "_5");
        return nameIn(avatars, code + "_6");
    }
    return global::text(20205, parts[2], nameIn(avatars, code));
}

bool isEquipmentRow(const Value& members) {
    const std::string first = textOf(members[0]);
    return !first.empty() && first.find("A_") == std::string::npos;
}

// A row is used when it holds a member list and an effect of type and value.
bool wellFormed(const Value& row) {
    return row.isArray() && row[1].isArray() && row[1].length() > 0 && row[2].isArray() && row[2].length() >= 2 &&
           row[2][0].isString();
}

std::string memberNames(const Value& members, bool equipment) {
    std::string out;
    const std::size_t n = members.length();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string code = textOf(members[i]);
        const bool last = i + 1 == n;
        if (equipment) {
            out += nameIn(GlobalData::s_mConfig_equip, code);
            if (!last) out += kSeparator;
        } else {
            // A hero named with its star level is set apart from the next one like any other.
            out += heroCodeName(code);
            if (!last) out += kSeparator;
        }
    }
    return out;
}

std::string bonusText(const Value& effect) {
    const std::string type = textOf(effect[0]);
    const Value& value = effect[1];
    const bool flat = platform::ToNumber(effect[2]) != 0;
    // The attribute, a space, the amount ("Attack 10%", "HP 200").
    return panel::PanelDetailDN::getDNattrName(type) + " " +
           (flat ? textOf(value) : module::map::Position::toPercentage(platform::ToNumber(value)));
}

bool isSkill(const Value& effect) { return textOf(effect[0]) == "skill"; }
int skillFlag(const Value& effect) { return platform::ToNumber(effect[2]) != 0 ? 1 : 0; }
std::string skillLabel(const Value& effect) { return panel::PanelDetailDN::getDNattrName("skill", skillFlag(effect)); }
std::string skillName(const Value& effect) { return nameIn(GlobalData::s_mConfig_skill, textOf(effect[1])); }

std::string html(const std::string& text, const std::vector<std::uint32_t>& palette, int lineMax) {
    return Tools::formatLineX(text, palette, lineMax, 20, false, "left");
}

Value lines(std::vector<std::string> texts) {
    Value arr = Value::newArray();
    for (std::string& t : texts) arr.push(Value(std::move(t)));
    return Value::newObject({{"htmlArr", arr}});
}

const Value& player() { return GlobalData::s_userData(); }

// The ids of the list as texts ("" for null and non-text entries).
bool presentIn(const Value& ids, const std::string& code, std::size_t skip) {
    const std::size_t n = ids.length();
    for (std::size_t i = 0; i < n; ++i)
        if (i != skip && ids[i].isString() && PanelCenterDNTeam::memberMatches(code, ids[i].asString())) return true;
    return false;
}

bool presentInDn(const Value& dn, const std::string& code) {
    if (!dn.isObject()) return false;
    for (const auto& [slot, entry] : dn.object()->members())
        if (entry.isArray() && entry[1].isString() && PanelCenterDNTeam::memberMatches(code, entry[1].asString()))
            return true;
    return false;
}

bool wears(const Value& worn, const Value& items, const std::string& code) {
    if (!worn.isArray()) return false;
    for (std::size_t i = 0, n = worn.length(); i < n; ++i) {
        const Value& id = worn[i];
        if (id.isNullish()) continue;
        const Value& item = items[textOf(id)];
        if (item.isObject() && PanelCenterDNTeam::memberMatches(code, textOf(item["eid"]))) return true;
    }
    return false;
}

Value rowResult() {
    Value r = Value::newObject();
    r.set("isOK", Value(false));
    for (const char* a : kAttrs) {
        r.set(a, Value(0.0));
        r.set(std::string(a) + "P", Value(0.0));
    }
    r.set("skill0", Value(""));
    r.set("skill1", Value(""));
    return r;
}

class DestinySource final : public module::avatar::DestinyAndDN {
public:
    Value getDestinyMyAll(const std::string& _aid, const Value& _team, const Value& _equip, const Value& _equips,
                          const Value& _dn, bool _isNo) override {
        return PanelCenterDNTeam::getDestinyMyAll(_aid, _team, _equip, _equips, _dn, _isNo);
    }
    Value getDNAttrsAllValue(const Value& _dn) override { return panel::PanelDetailDN::getDNAttrsAllValue(_dn); }
    Value getDestinyByEquip(const std::string& _eid) override { return PanelCenterDNTeam::getDestinyByEquip(_eid); }
};

DestinySource& destinySource() {
    static DestinySource source;
    return source;
}

}  // namespace

std::string PanelCenterDNTeam::heroKeyOf(const std::string& _id) {
    const std::vector<std::string> parts = split(configIdOf(_id), '_');
    return parts.size() >= 2 ? parts[0] + "_" + parts[1] : parts[0];
}

bool PanelCenterDNTeam::memberMatches(const std::string& _code, const std::string& _id) {
    if (_code.empty() || _id.empty()) return false;
    if (_code.find("A_") == std::string::npos) return _code == _id;  // an item template id
    const std::size_t parts = split(_code, '_').size();
    if (parts >= 3) return _code == configIdOf(_id);
    return _code == heroKeyOf(_id);
}

Value PanelCenterDNTeam::getDestinyMyEvery(const std::string& _id, const std::string&, const Value& _arr,
                                           const Value& _team, const Value& _equip, const Value& _equipsObj,
                                           const Value& _dn, bool _isOther) {
    Value r = rowResult();
    const Value& members = _arr[1];
    const Value& effect = _arr[2];
    const bool equipment = isEquipmentRow(members);

    std::size_t pos = std::string::npos;
    for (std::size_t i = 0, n = _team.isArray() ? _team.length() : 0; i < n; ++i)
        if (_team[i].isString() && _team[i].asString() == _id) {
            pos = i;
            break;
        }

    if (pos != std::string::npos) {
        const std::size_t n = members.length();
        std::size_t present = 0;
        const Value& worn = equipment ? (_isOther ? _equip : _equip[pos]) : Value::null();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string code = textOf(members[i]);
            const bool found = equipment ? wears(worn, _equipsObj, code)
                                         : presentIn(_team, code, pos) || presentInDn(_dn, code);
            if (found) ++present;
        }
        r.set("isOK", Value(n > 0 && present >= n));   // a row without members is never complete

        const std::string type = textOf(effect[0]);
        const bool flat = platform::ToNumber(effect[2]) != 0;
        if (type == "skill") {
            r.set(flat ? "skill1" : "skill0", Value(textOf(effect[1])));
        } else {
            for (const char* a : kAttrs)
                if (type == a) r.set(flat ? std::string(a) : std::string(a) + "P", Value(platform::ToNumber(effect[1])));
        }
    }

    const std::string info = global::GlobalLanguageStr::getLanguageStr(_arr[0]);
    const std::string names = memberNames(members, equipment);
    r.set("info", Value(info));
    std::string str;
    if (isSkill(effect))
        str = equipment ? global::text(90435, info, names, skillLabel(effect), skillName(effect))
                        : global::text(90434, info, names, skillLabel(effect), skillName(effect));
    else
        str = equipment ? global::text(90433, info, names, bonusText(effect)) : global::text(90432, info, names, bonusText(effect));
    r.set("str", Value(str));
    return r;
}

Value PanelCenterDNTeam::getDestinyMyAll(const std::string& _avatarID, const Value& _team, const Value& _equip,
                                         const Value& _equips, const Value& _dn, bool _isNo) {
    const std::string key = heroKeyOf(_avatarID);
    const bool isOther = !_team.isNullish() && !_equip.isNullish() && !_equips.isNullish();
    const Value& me = player();
    const Value team = _team.isNullish() ? me["team"][0] : _team;
    const Value equip = _equip.isNullish() ? me["as_equips"] : _equip;
    const Value equips = _equips.isNullish() ? me["my_equips"] : _equips;
    const Value dn = _dn.isNullish() ? me["attrs"]["dn"] : _dn;

    Value out = rowResult();
    out.remove("isOK");
    Value arr = Value::newArray();
    Value htmlArr = Value::newArray();
    const Value& table = GlobalData::s_mConfig_destiny;
    const Value& rows = table.isObject() ? table[key] : Value::null();
    std::vector<Value> used;
    for (std::size_t i = 0, n = rows.isArray() ? rows.length() : 0; i < n; ++i)
        if (wellFormed(rows[i])) used.push_back(rows[i]);

    if (used.empty()) {
        const std::string line = html(global::text(25045), global::GlobalTextStyle::COLOR_destiny_true, 20);
        htmlArr.push(Value(line));
        out.set("arr", arr);
        out.set("htmlArr", htmlArr);
        out.set("nameStr", Value(line));
        out.set("nameArr", Value::null());
        return out;
    }

    Value nameArr = Value::newArray();
    std::string nameText;
    for (std::size_t i = 0; i < used.size(); ++i) {
        const Value r = getDestinyMyEvery(_avatarID, key, used[i], team, equip, equips, dn, isOther);
        arr.push(r);
        const bool ok = r["isOK"].asBool();
        if (ok) {
            for (const char* a : kAttrs) {
                out.set(a, Value(out[a].asDouble() + r[a].asDouble()));
                const std::string p = std::string(a) + "P";
                out.set(p, Value(out[p].asDouble() + r[p].asDouble()));
            }
            for (const char* s : {"skill0", "skill1"})
                if (!r[s].asString().empty()) out.set(s, r[s]);
        }
        htmlArr.push(Value(html(r["str"].asString(),
                                ok && !_isNo ? global::GlobalTextStyle::COLOR_destiny_true
                                             : global::GlobalTextStyle::COLOR_destiny_false,
                                35)));
        const std::string& info = r["info"].asString();
        nameText += ok ? info : "[" + info + "]";
        nameArr.push(Value::newObject({{"isOK", ok}, {"txt", info}}));
        if (i + 1 < used.size()) nameText += ok ? std::string(kSeparator) : "[" + std::string(kSeparator) + "]";
    }
    out.set("arr", arr);
    out.set("htmlArr", htmlArr);
    out.set("nameStr", Value(html(nameText, global::GlobalTextStyle::COLOR_destiny_name, 20)));
    out.set("nameArr", nameArr);
    return out;
}

Value PanelCenterDNTeam::getDestinyByEquip(const std::string& _eid) {
    std::vector<std::string> out;
    const Value& table = GlobalData::s_mConfig_destiny;
    if (_eid.find("E_") != std::string::npos && table.isObject()) {
        const std::string equipName = nameIn(GlobalData::s_mConfig_equip, _eid);
        for (const auto& [heroKey, rows] : table.object()->members()) {
            for (std::size_t i = 0, n = rows.isArray() ? rows.length() : 0; i < n; ++i) {
                const Value& row = rows[i];
                if (!wellFormed(row) || textOf(row[1][0]) != _eid) continue;
                const std::string info = global::GlobalLanguageStr::getLanguageStr(row[0]);
                const std::string hero = heroCodeName(std::string(heroKey.view()));
                const Value& effect = row[2];
                const std::string text = isSkill(effect)
                                             ? global::text(90447, info, hero, equipName, skillLabel(effect), skillName(effect))
                                             : global::text(90446, info, hero, equipName, bonusText(effect));
                out.push_back(html(text, global::GlobalTextStyle::COLOR_destiny_true, 30));
                break;
            }
        }
    }
    if (out.empty()) out.push_back(html(global::text(25045), global::GlobalTextStyle::COLOR_destiny_true, 16));
    return lines(std::move(out));
}

Value PanelCenterDNTeam::getDestinyByDN(const std::string& _avatarID) {
    const std::string cfg = configIdOf(_avatarID);
    std::vector<std::string> out;
    std::set<std::string> served;
    const Value& team = player()["team"][0];
    const Value& table = GlobalData::s_mConfig_destiny;
    for (std::size_t p = 0, n = team.isArray() ? team.length() : 0; p < n; ++p) {
        if (!team[p].isString() || team[p].asString().empty()) continue;
        const std::string& teammate = team[p].asString();
        const std::string key = heroKeyOf(teammate);
        if (served.count(key)) continue;
        const Value& rows = table.isObject() ? table[key] : Value::null();
        for (std::size_t i = 0, m = rows.isArray() ? rows.length() : 0; i < m; ++i) {
            const Value& row = rows[i];
            if (!wellFormed(row) || isEquipmentRow(row[1])) continue;
            bool candidate = false;
            for (std::size_t k = 0; k < row[1].length() && !candidate; ++k)
                candidate = memberMatches(textOf(row[1][k]), cfg);
            if (!candidate) continue;
            const std::string name = nameIn(GlobalData::s_mConfig_avatar, configIdOf(teammate));
            const std::string names = memberNames(row[1], false);
            const Value& effect = row[2];
            const std::string text = isSkill(effect) ? global::text(90434, name, names, skillLabel(effect), skillName(effect))
                                                     : global::text(90432, name, names, bonusText(effect));
            out.push_back(html(text, global::GlobalTextStyle::COLOR_destiny_true, 30));
            served.insert(key);
            break;
        }
    }
    if (out.empty())
        out.push_back(html(global::text(90512, nameIn(GlobalData::s_mConfig_avatar, cfg)),
                           global::GlobalTextStyle::COLOR_destiny_false, 30));
    return lines(std::move(out));
}

Value PanelCenterDNTeam::checkIsInDn(const std::string& _aid) {
    const Value& dn = player()["attrs"]["dn"];
    if (!dn.isObject() || _aid.empty()) return Value::null();
    for (const auto& [slot, entry] : dn.object()->members())
        if (entry.isArray() && entry[1].isString() && entry[1].asString() == _aid) return entry;
    return Value::null();
}

void PanelCenterDNTeam::installDestinySource() {
    module::avatar::Avatar::setDestinyAndDNSource(&destinySource());
    global::GlobalFunction::s_checkIsInDn = [](const std::string& _aid) { return !checkIsInDn(_aid).isNull(); };
}

void PanelCenterDNTeam::uninstallDestinySource() {
    module::avatar::Avatar::setDestinyAndDNSource(nullptr);
    global::GlobalFunction::s_checkIsInDn = nullptr;
}

}  // namespace com::pelvan::game::ui::screen
