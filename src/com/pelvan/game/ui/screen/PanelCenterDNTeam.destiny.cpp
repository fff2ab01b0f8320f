// The destiny engine's static operations on PanelCenterDNTeam: the destiny rules of the model
// (DestinyAndDNRules) with the coloured lines the screens show.
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::screen {

namespace {

using global::GlobalData;
using module::avatar::DestinyAndDNRules;
using platform::Value;
using utils::Tools;

// The name of a table's entry: a text as it stands, a number as it prints, anything else "".
std::string nameIn(const Value& table, const std::string& key) {
    const Value& entry = table[key];
    // A key the table does not hold ends here too, since a missing entry is no object.
    if (!entry.isObject()) return "";
    const Value& name = entry["name"];
    if (name.isString()) return name.asString();
    return name.isNumber() ? platform::NumberToString(name.asDouble()) : "";
}

std::string html(const std::string& text, const std::vector<std::uint32_t>& palette, int lineMax) {
    return Tools::formatLineX(text, palette, lineMax, 20, false, "left");
}

Value lines(const std::vector<std::string>& texts, const std::vector<std::uint32_t>& palette, int lineMax) {
    // The texts keep their order, one formatted line each, under the key destinyLinesOf also
    // fills, so a screen can read either result alike.
    Value arr = Value::newArray();
    for (const std::string& t : texts) arr.push(Value(html(t, palette, lineMax)));
    return Value::newObject({{"htmlArr", arr}});
}

}  // namespace

std::string PanelCenterDNTeam::heroKeyOf(const std::string& _id) { return DestinyAndDNRules::heroKeyOf(_id); }

bool PanelCenterDNTeam::memberMatches(const std::string& _code, const std::string& _id) {
    return DestinyAndDNRules::memberMatches(_code, _id);
}

Value PanelCenterDNTeam::getDestinyMyEvery(const std::string& _id, const std::string&, const Value& _arr,
                                           const Value& _team, const Value& _equip, const Value& _equipsObj,
                                           const Value& _dn, bool _isOther) {
    // The row comes straight from the rules, without colouring; lines for display are made in
    // destinyLinesOf.
    return DestinyAndDNRules::destinyRow(_id, _arr, _team, _equip, _equipsObj, _dn, _isOther);
}

Value PanelCenterDNTeam::getDestinyMyAll(const std::string& _avatarID, const Value& _team, const Value& _equip,
                                         const Value& _equips, const Value& _dn, bool _isNo) {
    Value out = DestinyAndDNRules::destinyTotals(_avatarID, _team, _equip, _equips, _dn);
    const Value shown = destinyLinesOf(out, _isNo);
    // The totals keep the keys the rules gave them, and these three display keys are set on the
    // same object.
    for (const char* key : {"htmlArr", "nameStr", "nameArr"}) out.set(key, shown[key]);
    return out;
}

Value PanelCenterDNTeam::destinyLinesOf(const Value& _totals, bool _isNo) {
    Value out = Value::newObject();
    const Value& arr = _totals["arr"];
    if (!arr.isArray()) return out;   // no totals of the rules: nothing to show
    Value htmlArr = Value::newArray();
    const std::size_t n = arr.length();
    // Without any destiny there is still one line to show, used for both the list and the names.
    // nameArr is null here rather than an empty array, so callers must test it before walking it.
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
        // Unfulfilled names go into square brackets, and a separator takes the state of the name
        // before it. For A fulfilled, B not and C fulfilled, with "/" as the separator, the text
        // is "A/[B][/]C"; the last name gets none after it.
        nameText += ok ? info : "[" + info + "]";
        nameArr.push(Value::newObject({{"isOK", ok}, {"txt", info}}));
        if (i + 1 < n) nameText += ok ? std::string(DestinyAndDNRules::NAME_SEPARATOR) : "[" + std::string(DestinyAndDNRules::NAME_SEPARATOR) + "]";
    }
    out.set("htmlArr", htmlArr);
    // The names are joined first and coloured in one pass, so the brackets are still in the text
    // when it is formatted.
    out.set("nameStr", Value(html(nameText, global::GlobalTextStyle::COLOR_destiny_name, 20)));
    out.set("nameArr", nameArr);
    return out;
}

Value PanelCenterDNTeam::getDestinyByEquip(const std::string& _eid) {
    return equipDestinyLinesOf(DestinyAndDNRules::destinyOfEquip(_eid));
}

Value PanelCenterDNTeam::equipDestinyLinesOf(const Value& _destiny) {
    const Value& texts = _destiny["lines"];
    if (!texts.isArray()) return Value::newObject();   // no lines of the rules: nothing to show
    std::vector<std::string> list;
    for (std::size_t i = 0, n = texts.length(); i < n; ++i)
        if (texts[i].isString()) list.push_back(texts[i].asString());
    if (list.empty()) return lines({global::text(25045)}, global::GlobalTextStyle::COLOR_destiny_true, 16);
    return lines(list, global::GlobalTextStyle::COLOR_destiny_true, 30);
}

Value PanelCenterDNTeam::getDestinyByDN(const std::string& _avatarID) {
    const std::vector<std::string> texts = DestinyAndDNRules::destinyLinesOfDN(_avatarID);
    if (texts.empty())
        return lines({global::text(90512, nameIn(GlobalData::s_mConfig_avatar, _avatarID.substr(0, _avatarID.find('|'))))},
                     global::GlobalTextStyle::COLOR_destiny_false, 30);
    return lines(texts, global::GlobalTextStyle::COLOR_destiny_true, 30);
}

// Passes on the rules' entry as it is, with no display text added.
Value PanelCenterDNTeam::checkIsInDn(const std::string& _aid) { return DestinyAndDNRules::dnEntryOf(_aid); }

}  // namespace com::pelvan::game::ui::screen
