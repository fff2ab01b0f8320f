// Roster updates, hero filters and small lookups of GlobalFunction.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "platform/ValueGraph.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

bool has(const std::string& s, const char* needle) { return s.find(needle) != std::string::npos; }

const Value& entry(const Value& table, std::size_t index) { return table[index]; }

}  // namespace

// Null or undefined _data removes the hero; anything else adds or replaces it. When the guard
// refuses the reply, the hero's former entry stays as it was.
void GlobalFunction::changeUserDataAvatars(const std::string& _id, const Value& _data, bool /*_isAdd*/) {
    const PlayerRecord::Change change = PlayerRecord::write([&](Value record) {
        Value avatars = record["avatars"];
        // A record without a hero table gets one, and it must be attached to the record here, or
        // the hero would be stored in a local object and lost.
        if (!avatars.isObject()) {
            avatars = Value::newObject();
            record.set("avatars", avatars);
        }
        if (!_data.isNull() && !_data.isUndefined()) {
            // The hero passes the guard, which answers a copy: the record holds no reply.
            if (auto hero = ReplyRecords::admit({"avatars", _id}, _data, "hero record")) avatars.set(_id, *hero);
        } else {
            avatars.remove(_id);
        }
        return std::vector<PlayerRecordPatch::Figure>{};
    });
    // The count follows the table: adding a key counts it, replacing one does not, and removing a
    // key that was not there changes nothing.
    if (change.written) GlobalData::s_recountAvatars();
}

// Looks for the prefix anywhere in the id, not for a whole part: type 1 accepts "A_1_3" and also
// "A_12_3". Type 0 lets every hero through and an unknown type lets none through.
bool GlobalFunction::checkSearchTypeByType(const std::string& _avatarId, int _type) {
    switch (_type) {
        case 0: return true;
        case 1: return has(_avatarId, "A_1");
        case 2: return has(_avatarId, "A_2") || has(_avatarId, "A_3") || has(_avatarId, "A_4");
        case 3: return has(_avatarId, "A_5");
        case 4: return has(_avatarId, "A_6");
        default: return false;
    }
}

void GlobalFunction::clearSearchType() { GlobalData::s_searchType = Value::newArray({0, 0, 0}); }

double GlobalFunction::getSellAvatarGold() { return getSellAvatarGold(GlobalData::s_tempSell); }

// Only a null pointer yields the default text; an empty name is returned as it is.
std::string GlobalFunction::checkSkillName(const std::string* _skillName) {
    if (_skillName) return *_skillName;
    return GlobalLanguageStr::getLanguageStr(Value(90022));
}

// Each listed screen points at one configuration cell, and a value of 0 or more counts as on sale,
// so a negative number switches it off. The coin shop is never on sale, and a name not listed here
// is reported as on sale.
bool GlobalFunction::checkIsSale(const std::string& _name) {
    const Value& cfg = GlobalData::s_mConfig_simple;
    const Value* tested = nullptr;
    if (_name == "center_shop_energy") tested = &entry(cfg["energy_config"], 8);
    else if (_name == "center_shop_avatar") tested = &entry(cfg["avatar_len"], 4);
    else if (_name == "center_shop_friend") tested = &entry(cfg["friend_len"], 4);
    else if (_name == "center_shop_pvp") tested = &entry(cfg["capacity_config"], 7);
    else if (_name == "center_casino") tested = &entry(cfg["wager_avatar"], 10);
    else if (_name == "equip_fun_wash") tested = &entry(cfg["equip_config"], 12);
    else if (_name == "center_boss") tested = &entry(cfg["zone_boss"]["relive_coin"], 2);
    else if (_name == "center_shop_coin") return false;
    else return true;
    return tested->toInt32() >= 0;
}

// Each victory row holds its text at 0 and the id of its defeat row at 1. Consecutive conditions
// with the same defeat id tell it once, under the number of the first: defeat ids 1, 1, 3 give the
// win text "1.a2.b3.c" and the lose text "1.x3.z". Nothing is put between the entries, so any line
// break must come from the configured texts.
Value GlobalFunction::checkCombatWinAndLose(const Value& _data) {
    std::string win;
    std::string lose;
    int last = -1;
    const Value& list = _data["win"];
    const Value& winRows = GlobalData::s_mConfig_simple["win"];
    const Value& loseRows = GlobalData::s_mConfig_simple["lose"];
    // The rows may be an array or an object keyed by the id as text. In an array a negative id is
    // turned into the index just past the end, so it finds no row instead of becoming a huge
    // unsigned index.
    auto rowOf = [](const Value& rows, int id) -> const Value& {
        return rows.isArray() ? rows[static_cast<std::size_t>(id < 0 ? rows.length() : id)] : rows[std::to_string(id)];
    };
    // A condition the configuration does not describe (no row, or a row without its text), of
    // victory or of defeat, blanks both texts: the stage's conditions are not told in part.
    const Value blank = Value::newObject({{"win", ""}, {"lose", ""}});
    for (std::size_t i = 0; i < list.length(); ++i) {
        const int id = list[i].toInt32();
        const Value& row = rowOf(winRows, id);
        if (row.isNullish() || row[0].isNullish()) return blank;
        const std::string number = std::to_string(i + 1);
        win += number + "." + row[0].toString();
        const int l = row[1].toInt32();
        // As last starts at -1, a leading row whose defeat id is -1 adds no defeat text and needs
        // no defeat row.
        if (l != last) {
            const Value& defeat = rowOf(loseRows, l);
            if (defeat.isNullish() || defeat[0].isNullish()) return blank;
            last = l;
            lose += number + "." + defeat[0].toString();
        }
    }
    return Value::newObject({{"win", win}, {"lose", lose}});
}

}  // namespace com::pelvan::game::global
