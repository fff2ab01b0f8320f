// The client's copies of the friend and request lists, friend entries from user records, robot
// ids, the player-name check, the ticker's idle lines and the equipment detail hand-over.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/display/DisplayObject.h"

#include <vector>

namespace com::pelvan::game::global {

using com::pelvan::utils::Tools;
using platform::Value;

namespace {

// Removes the first entry of the list whose "uid" loosely equals the uid.
void removeFirstUid(const Value& list, const Value& uid) {
    // A value that is not an array is left alone. Otherwise the list's own items are edited in
    // place, and the return right after erase matters because erase invalidates the iterator.
    if (!list.isArray()) return;
    auto& items = list.array()->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (platform::LooseEquals((*it)["uid"], uid)) {
            items.erase(it);
            return;
        }
    }
}

}  // namespace

// Builds a friend entry whose avatar is the first hero of the user's active team. Example:
// team_num 1 and team[1] starting with "h|57" lead to avatars["h|57"].
Value GlobalFunction::formateUserDataToFriend(const Value& _user) {
    Value entry = Value::newObject(
        {{"uid", _user["uid"]}, {"name", _user["name"]}, {"lv", _user["lv"]}, {"vip_lv", _user["vip_lv"]}});
    const std::int32_t teamNum = _user["attrs"]["team_num"].toInt32();
    // A negative team number must not reach the cast, which would turn it into a huge index.
    const Value team = teamNum < 0 ? Value() : _user["team"][static_cast<std::size_t>(teamNum)];
    const std::string leader = team[0].toString();
    Value avatar = _user["avatars"][leader];
    // The user's own hero record, shared: the lent hero knows its instance id.
    if (avatar.isObject()) avatar.set("aid", leader);
    entry.set("avatar", avatar);
    return entry;
}

// The flag is ignored: this call only removes.
void GlobalFunction::changeFriendRequestList(const Value& _uid, bool) {
    removeFirstUid(GlobalData::s_tempFriendRequest, _uid);
}

// Adding needs both the flag and an entry; it appends without looking for the same uid, and does
// nothing if the list is not an array. Removal takes out only the first match.
void GlobalFunction::changeFriendList(const Value& _uid, bool _add, const Value& _data) {
    if (_add && !_data.isNullish()) {
        if (GlobalData::s_tempFriend.isArray()) GlobalData::s_tempFriend.push(_data);
        return;
    }
    removeFirstUid(GlobalData::s_tempFriend, _uid);
}

// Answers the friend's hero record, not the whole entry. Null can mean no list, no such friend or
// a friend without an avatar.
Value GlobalFunction::searchFriendList(const Value& _uid) {
    const Value& friends = GlobalData::s_tempFriend;
    if (!friends.isArray()) return Value::null();
    for (const Value& entry : friends.array()->items) {
        if (!platform::LooseEquals(entry["uid"], _uid)) continue;
        const Value& avatar = entry["avatar"];
        return avatar.isNullish() ? Value::null() : avatar;
    }
    return Value::null();
}

bool GlobalFunction::check_bot_user(const std::string& _uid) { return _uid.find("bot") != std::string::npos; }

bool GlobalFunction::isNameSpace(char32_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
        case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
            return true;
        default:
            // The remaining space characters form one run, U+2000 to U+200A, so a range test
            // covers them.
            return c >= 0x2000 && c <= 0x200A;
    }
}

// Null means the name is accepted; otherwise the answer is the message for the first rule broken,
// in the order empty, banned text, length, white space.
Value GlobalFunction::checkName(const Value& _name) {
    const std::string name = _name.isNullish() ? std::string() : _name.toString();
    if (name.empty()) return Value(GlobalLanguageStr::getLanguageStr(Value(90011)));
    // Works on a copy, since inserting the second list into BAN_LIST itself would make the shared
    // list grow with each check.
    std::vector<std::string> banned = Tools::BAN_LIST;
    banned.insert(banned.end(), Tools::BAN_LIST2.begin(), Tools::BAN_LIST2.end());
    if (Tools::hasText(name, banned)) return Value(GlobalLanguageStr::getLanguageStr(Value(90122)));
    const utils::Utf16View chars(name);
    // The two limits use different measures: the lower one counts the units of the UTF-16 view,
    // the upper one uses getCharLength. A single letter fails the lower limit.
    if (chars.length() < 2 || Tools::getCharLength(name) > 16)
        return Value(GlobalLanguageStr::getLanguageStr(Value(10012)));
    for (const auto& c : chars)
        if (isNameSpace(c.codePoint)) return Value(GlobalLanguageStr::getLanguageStr(Value(90123)));
    return Value::null();
}

void GlobalFunction::resetRollInfo() {
    ROLL_LIST = Value::newArray();
    // RADIO_MAX is excluded and the first empty line ends the list, so ids must follow each other
    // without gaps: if the third is missing, later ones are not read.
    for (int id = RADIO_MIN; id < RADIO_MAX; ++id) {
        std::string line = GlobalLanguageStr::getStr(Value(id), "");
        if (line.empty()) break;
        ROLL_LIST.push(Value(std::move(line)));
    }
    // Shuffled once per reset, after all lines are collected.
    Tools::randomArray(ROLL_LIST);
}

std::shared_ptr<engine::display::DisplayObject> GlobalFunction::radioPanel() {
    if (!PlayerView::get().hasCentreLayer()) return nullptr;
    // Without an installed hook there is no ticker, so callers must accept null.
    const auto& roll = RuleHooks::get().getRoll;
    return roll ? roll() : nullptr;
}

void GlobalFunction::setDetaiEquip(const Value& data) {
    // The panel is given null in place of undefined, so it has one form of "no data" to handle.
    PlayerView::get().showPanel_Center("panelequipattrs", false, true, data.isUndefined() ? Value::null() : data);
}

}  // namespace com::pelvan::game::global
