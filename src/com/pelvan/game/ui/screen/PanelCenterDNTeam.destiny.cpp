// The destiny engine's static operations on PanelCenterDNTeam: the destiny rules of the model
// (DestinyAndDNRules) with the coloured lines the screens show, and the source of destiny bonuses
// they install for the heroes.
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::screen {

namespace {

using global::GlobalData;
using module::avatar::DestinyAndDNRules;
using platform::Value;
using utils::Tools;

const char* const kSeparator = "\xE3\x80\x81";  // "、"

// The name of a table's entry: a text as it stands, a number as it prints, anything else "".
std::string nameIn(const Value& table, const std::string& key) {
    const Value& entry = table[key];
    if (!entry.isObject()) return "";
    const Value& name = entry["name"];
    if (name.isString()) return name.asString();
    return name.isNumber() ? platform::NumberToString(name.asDouble()) : "";
}

std::string html(const std::string& text, const std::vector<std::uint32_t>& palette, int lineMax) {
    return Tools::formatLineX(text, palette, lineMax, 20, false, "left");
}

Value lines(const std::vector<std::string>& texts, const std::vector<std::uint32_t>& palette, int lineMax) {
    Value arr = Value::newArray();
    for (const std::string& t : texts) arr.push(Value(html(t, palette, lineMax)));
    return Value::newObject({{"htmlArr", arr}});
}

// The rules' numbers, with the lines of the screens.
class DestinySource final : public DestinyAndDNRules {
public:
    Value getDestinyMyAll(const std::string& _aid, const Value& _team, const Value& _equip, const Value& _equips,
                          const Value& _dn, bool _isNo) override {
        return PanelCenterDNTeam::getDestinyMyAll(_aid, _team, _equip, _equips, _dn, _isNo);
    }
    Value getDestinyByEquip(const std::string& _eid) override { return PanelCenterDNTeam::getDestinyByEquip(_eid); }
};

DestinySource& destinySource() {
    static DestinySource source;
    return source;
}

}  // namespace

std::string PanelCenterDNTeam::heroKeyOf(const std::string& _id) { return DestinyAndDNRules::heroKeyOf(_id); }

bool PanelCenterDNTeam::memberMatches(const std::string& _code, const std::string& _id) {
    return DestinyAndDNRules::memberMatches(_code, _id);
}

Value PanelCenterDNTeam::getDestinyMyEvery(const std::string& _id, const std::string&, const Value& _arr,
                                           const Value& _team, const Value& _equip, const Value& _equipsObj,
                                           const Value& _dn, bool _isOther) {
    return DestinyAndDNRules::destinyRow(_id, _arr, _team, _equip, _equipsObj, _dn, _isOther);
}

Value PanelCenterDNTeam::getDestinyMyAll(const std::string& _avatarID, const Value& _team, const Value& _equip,
                                         const Value& _equips, const Value& _dn, bool _isNo) {
    Value out = DestinyAndDNRules::destinyTotals(_avatarID, _team, _equip, _equips, _dn);
    const Value arr = out["arr"];
    Value htmlArr = Value::newArray();
    const std::size_t n = arr.length();
    if (n == 0) {
        const std::string line = html(global::text(25045), global::GlobalTextStyle::COLOR_destiny_true, 20);
        htmlArr.push(Value(line));
        out.set("htmlArr", htmlArr);
        out.set("nameStr", Value(line));
        out.set("nameArr", Value::null());
        return out;
    }
    Value nameArr = Value::newArray();
    std::string nameText;
    for (std::size_t i = 0; i < n; ++i) {
        const Value& r = arr[i];
        const bool ok = r["isOK"].asBool();
        htmlArr.push(Value(html(r["str"].asString(),
                                ok && !_isNo ? global::GlobalTextStyle::COLOR_destiny_true
                                             : global::GlobalTextStyle::COLOR_destiny_false,
                                35)));
        const std::string& info = r["info"].asString();
        nameText += ok ? info : "[" + info + "]";
        nameArr.push(Value::newObject({{"isOK", ok}, {"txt", info}}));
        if (i + 1 < n) nameText += ok ? std::string(kSeparator) : "[" + std::string(kSeparator) + "]";
    }
    out.set("htmlArr", htmlArr);
    out.set("nameStr", Value(html(nameText, global::GlobalTextStyle::COLOR_destiny_name, 20)));
    out.set("nameArr", nameArr);
    return out;
}

Value PanelCenterDNTeam::getDestinyByEquip(const std::string& _eid) {
    const std::vector<std::string> texts = DestinyAndDNRules::destinyLinesOfEquip(_eid);
    if (texts.empty()) return lines({global::text(25045)}, global::GlobalTextStyle::COLOR_destiny_true, 16);
    return lines(texts, global::GlobalTextStyle::COLOR_destiny_true, 30);
}

Value PanelCenterDNTeam::getDestinyByDN(const std::string& _avatarID) {
    const std::vector<std::string> texts = DestinyAndDNRules::destinyLinesOfDN(_avatarID);
    if (texts.empty())
        return lines({global::text(90512, nameIn(GlobalData::s_mConfig_avatar, _avatarID.substr(0, _avatarID.find('|'))))},
                     global::GlobalTextStyle::COLOR_destiny_false, 30);
    return lines(texts, global::GlobalTextStyle::COLOR_destiny_true, 30);
}

Value PanelCenterDNTeam::checkIsInDn(const std::string& _aid) { return DestinyAndDNRules::dnEntryOf(_aid); }

void PanelCenterDNTeam::installDestinySource() {
    module::avatar::Avatar::setDestinyAndDNSource(&destinySource());
}

void PanelCenterDNTeam::uninstallDestinySource() {
    module::avatar::Avatar::setDestinyAndDNSource(nullptr);
}

}  // namespace com::pelvan::game::ui::screen
