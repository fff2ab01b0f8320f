/*
 * Parses one stage row into typed fields and answers questions about the stage from them and the
 * global battle tables. The constructor reads the columns once; rewards and cost are scaled on
 * each call through byDifficulty, which looks the difficulty row up afresh. Chapter queries cut
 * the battle id out of the stage id and use it as a table key, so their answers follow the tables'
 * current content. Enemy queries walk team2List in order and skip null rows.
 */
#include "com/pelvan/game/command/map/GameMapData.h"

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::command::map {

using platform::Value;
using com::pelvan::game::global::GlobalData;
using com::pelvan::utils::NumberRules;

namespace {

// Replaces only undefined; other values pass through unchecked, so a column of another type is
// kept as it is.
Value listOrNull(const Value& v) { return v.isUndefined() ? Value::null() : v; }

// Part i of the id split at "_"; empty when the id has fewer parts.
std::string part(const std::string& id, std::size_t i) {
    // Skips i separators, then takes the text up to the next one or the end: for "M_001_3" and i =
    // 1, start becomes 2, end is 5 and the result is "001".
    std::size_t start = 0;
    for (std::size_t n = 0; n < i; ++n) {
        const std::size_t at = id.find('_', start);
        if (at == std::string::npos) return {};
        start = at + 1;
    }
    const std::size_t end = id.find('_', start);
    return id.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The template id (element 0) of a stage row, as text.
std::string templateOf(const Value& row) { return row[0].isNullish() ? std::string() : row[0].toString(); }

}  // namespace

GameMapData::GameMapData(const Value& _data) : BaseDisplayData(_data) {
    const Value& lineColumn = _data[LINE];
    line = lineColumn[0].toInt32();
    bgList = listOrNull(lineColumn[1]);
    team1List = listOrNull(_data[TEAM_1_LIST]);
    team2List = listOrNull(_data[TEAM_2_LIST]);
    userPower = _data[USER_POWER].toInt32();
    win = listOrNull(_data[WIN]);
    energy = _data[ENERGY].toInt32();
    exp = _data[EXP].toInt32();
    gold = _data[GOLD].toInt32();
    const Value& limitColumn = _data[LIMIT];
    // A single value is wrapped so that getLimit can index by difficulty: a plain 5 becomes [5]
    // and answers for difficulty 0.
    limit = limitColumn.isArray() ? limitColumn : Value::newArray({limitColumn});
    preStory = listOrNull(_data[PRE_STORY]);
    new4attrs = listOrNull(_data[NEW_4ATTRS]);
    equipDrop = listOrNull(_data[EQUIP_DROP]);
}

std::string GameMapData::getBattleId(const std::string& _cid) {
    const std::size_t first = _cid.find('_');
    // An id with no separator is returned whole, and so is one with a single separator, because
    // substr then runs to the end.
    if (first == std::string::npos) return _cid;
    const std::size_t second = _cid.find('_', first + 1);
    return _cid.substr(0, second);
}

Value GameMapData::getDiffConfig(std::int32_t _diff) {
    // Without this test a negative difficulty would turn into a huge index in the cast below.
    if (_diff < 0) return Value::null();
    const Value& row = GlobalData::s_mConfig_simple["combat_diff"][static_cast<std::size_t>(_diff)];
    return row.isUndefined() ? Value::null() : row;
}

// `factor` is the column of the difficulty row that multiplies the base value: 2 for experience, 3
// for gold, 4 for energy. Gold 200 with a factor of 1.5 gives 300.
std::int32_t GameMapData::byDifficulty(std::int32_t value, std::int32_t _diff, std::size_t factor) const {
    const Value row = getDiffConfig(_diff);
    if (!row.isArray()) return 0;
    return NumberRules::toInt32(value * row[factor].toNumber());
}

std::int32_t GameMapData::getExp(std::int32_t _diff) const { return byDifficulty(exp, _diff, 2); }
std::int32_t GameMapData::getGold(std::int32_t _diff) const { return byDifficulty(gold, _diff, 3); }
std::int32_t GameMapData::getEnergy(std::int32_t _diff) const { return byDifficulty(energy, _diff, 4); }

std::int32_t GameMapData::getLimit(std::int32_t _diff) const {
    return _diff < 0 ? 0 : limit[static_cast<std::size_t>(_diff)].toInt32();
}

bool GameMapData::isMain() const { return part(id, 0) == "M"; }
std::string GameMapData::battleId() const { return getBattleId(id); }
std::string GameMapData::selfId() const { return part(id, 2); }

Value GameMapData::battleName() const {
    const std::string key = battleId();
    const Value* tables[] = {&GlobalData::s_config_battle_main(), &GlobalData::s_mConfig_battle_ploy};
    for (const Value* table : tables) {
        const Value& row = (*table)[key];
        // The first table that has the chapter decides: a main row without a name answers null and
        // the event table is not asked.
        if (row.toBoolean()) return row["name"].isNullish() ? Value::null() : Value(row["name"].toString());
    }
    return Value::null();
}

std::string GameMapData::bossId() const {
    const Value* first = nullptr;
    for (std::size_t i = 0; i < team2List.length(); ++i) {
        const Value& row = team2List[i];
        if (row.isNullish()) continue;
        // Kept as the fallback for when no row carries the boss mark; the pointer refers into
        // team2List, which this method does not change.
        if (!first) first = &row;
        if (platform::LooseEquals(row[5], Value(1))) return templateOf(row);
    }
    return first ? templateOf(*first) : std::string();
}

bool GameMapData::isFinnal() const {
    const Value& row = GlobalData::s_config_battle_main()[battleId()];
    if (row.isNullish()) return false;
    // The loose comparison lets a combat number stored as 3 match the text "3" that selfId
    // returns.
    return platform::LooseEquals(row["combat"], Value(selfId()));
}

std::string GameMapData::dropId() const {
    for (std::size_t i = 0; i < team2List.length(); ++i) {
        const Value& row = team2List[i];
        if (row.isNullish()) continue;
        const std::string tid = templateOf(row);
        // The size test comes first because index 2 exists only from three characters on; "1061"
        // matches.
        if (tid.size() > 2 && tid[2] == '6') return tid;
    }
    return {};
}

Value GameMapData::story() const {
    const Value& row = GlobalData::s_config_battle_main()[battleId()];
    if (row.isNullish()) return Value::null();
    return row["story"].isUndefined() ? Value::null() : row["story"];
}

}  // namespace com::pelvan::game::command::map
