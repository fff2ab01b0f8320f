/*
 * Fills the stage table from the configuration and builds stages for fights that have no row
 * there. Built stages go through the same GameMapData constructor as loaded ones, so each builder
 * first assembles a row with the columns that constructor reads. The lane-row builders share
 * laneRow, which picks the row and records its index in the static lastDiff, while combatRow
 * supplies the common columns. A builder that finds its source data missing goes through refuse,
 * which logs the reason and returns null.
 */
#include "com/pelvan/game/command/map/GameMapManager.h"

#include <string>
#include <utility>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::command::map {

using platform::Value;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::utils::NumberRules;

namespace {

// An index in [0, n) from the display random source: trunc(n x r).
std::int32_t drawIndex(std::size_t n) {
    // With n = 5 a draw of 0.5 gives 2; with n = 0 the result is 0, so callers must still cope
    // with a missing element.
    return NumberRules::toInt32(static_cast<double>(n) * platform::utils::randomNumber());
}

std::shared_ptr<GameMapData> refuse(const std::string& what) {
    platform::utils::trace("stage builder: " + what + "; no stage");
    return nullptr;
}

Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// Both teams are present as empty lists, so the row has the team columns that the battle's set-up
// requires.
Value combatRow(const char* id, const Value& name, Value line, Value win) {
    return Value::newObject({{"id", id}, {"name", name}, {"line", std::move(line)},
                             {"team1", Value::newArray()}, {"team2", Value::newArray()}, {"win", std::move(win)}});
}

// Row _index of a lane list of the game constants (drawn when negative; the index used goes to
// GameMapManager::lastDiff); null when the list or the row is missing.
Value laneRow(const char* listName, std::int32_t& _index) {
    const Value& list = GlobalData::s_mConfig_simple[listName];
    // `_index` is a reference so that the caller's refusal message names the row that was really
    // tried. An empty list yields index 0, whose missing row is then reported as null.
    if (_index < 0) _index = list.isArray() ? drawIndex(list.length()) : 0;
    // Written before the row is checked, so a refused build changes lastDiff too.
    GameMapManager::lastDiff = _index;
    const Value& row = list[static_cast<std::size_t>(_index)];
    return row.isArray() ? row : Value::null();
}

}  // namespace

GameMapManager::GameMapManager() = default;
GameMapManager::~GameMapManager() = default;

void GameMapManager::init(std::int32_t, std::int32_t) {
    // In fight test mode the main table is the only one loaded.
    if (!com::pelvan::global::MainConfig::s_isFightTest) {
        loadData(GlobalData::s_mConfig_combat_ploy);
        loadData(GlobalData::s_gConfig_combat_main);
    }
    loadData(GlobalData::s_mConfig_combat_main);
}

void GameMapManager::loadData(const Value& _data) { loadRecords<GameMapData>(_data, "stage"); }

std::shared_ptr<GameMapData> GameMapManager::getData(const std::string& _id) const {
    return std::dynamic_pointer_cast<GameMapData>(getDataById(_id));
}

std::shared_ptr<GameMapData> GameMapManager::getPVPData(std::int32_t _index) const {
    const Value row = laneRow("pvp_line", _index);
    if (row.isNull()) return refuse("\"pvp_line\" has no row " + std::to_string(_index));
    const Value name(GlobalLanguageStr::getLanguageStr(row[0]));
    // Element 0 of the line column is the lane count, which the constructor reads into `line`;
    // what bgList gets is element 1.
    return std::make_shared<GameMapData>(combatRow("V_000_0", name, L({3, row[1], row[2], row[3]}), L({-3})));
}

std::shared_ptr<GameMapData> GameMapManager::getFragmentData(std::int32_t _index) const {
    const Value row = laneRow("frag_line", _index);
    if (row.isNull()) return refuse("\"frag_line\" has no row " + std::to_string(_index));
    const Value name(GlobalLanguageStr::getLanguageStr(row[0]));
    return std::make_shared<GameMapData>(combatRow("V_001_0", name, L({1, row[1]}), L({0})));
}

std::shared_ptr<GameMapData> GameMapManager::getExtremeData(std::int32_t _index) const {
    // Shares the arena's list but uses only elements 1 and 2 of the row, one for each of its two
    // lanes.
    const Value row = laneRow("pvp_line", _index);
    if (row.isNull()) return refuse("\"pvp_line\" has no row " + std::to_string(_index));
    const Value name(GlobalLanguageStr::getLanguageStr(row[0]));
    return std::make_shared<GameMapData>(combatRow("V_002_0", name, L({2, row[1], row[2]}), L({-3})));
}

std::shared_ptr<GameMapData> GameMapManager::getExplorationData(std::int32_t) const {
    const Value& explore = GlobalData::s_mConfig_simple["explore"];
    const Value& pool = explore["line"][1];
    if (!pool.isArray() || pool.length() == 0) return refuse("\"explore\" has no background pool");
    const double stage = GlobalData::s_userData()["exploration"]["stage"].toInt32();
    // The number shown in the name stops at map_max: stage 12 with a maximum of 10 is shown as 10.
    // The stage itself is not changed.
    const double shown = NumberRules::min(stage, explore["map_max"].toNumber());
    const std::string name = GlobalLanguageStr::getLanguageStr(Value(90660), Value(shown));
    const std::int32_t H = drawIndex(pool.length());
    GameMapManager::lastDiff = H;
    // The drawn background gets a list of its own because bgList is indexed by lane, and this
    // stage has one lane.
    return std::make_shared<GameMapData>(
        combatRow("V_003_0", Value(name), L({1, L({pool[static_cast<std::size_t>(H)]})}), L({-3})));
}

std::shared_ptr<GameMapData> GameMapManager::getRandomData(std::int32_t _line) const {
    auto r = [] { return platform::utils::randomNumber(); };
    // The draw is truncated to 0, 1 or 2 before 1 is added, so 0.9 gives 3 lanes.
    const std::int32_t n = _line >= 1 ? _line : NumberRules::toInt32(r() * 3) + 1;
    static const char* const kBackgrounds[] = {"mg001", "mg002", "mg003", "mg004", "mg005"};
    Value backgrounds = Value::newArray();
    // The draws are independent, so the same background can come up more than once.
    for (int i = 0; i < 3; ++i) backgrounds.push(Value(kBackgrounds[NumberRules::toInt32(r() * 5)]));

    auto heroes = avatar::AvatarManager::getOnlyExample();
    // The size grows with the lanes: n = 3 and a draw of 0.5 give 3 + 2 x 1.5 = 6 heroes.
    auto teamSize = [&] { return NumberRules::toInt32(n + 2 * (n * r())); };
    // c % n deals the heroes out over the lanes in turn: with 3 lanes, c = 0 to 5 gives 0, 1, 2,
    // 0, 1, 2. The last element is 1 for draws above 0.3; in enemy rows it is the mark that
    // GameMapData::bossId looks for, and as several rows may carry it, the first one decides.
    auto heroRow = [&](std::int32_t c) {
        const std::string id = heroes->getRandomId();
        const double share = r() * 0.4;
        const std::int32_t leader = r() > 0.3 ? 1 : 0;
        return L({id, 1, 1, c % n, share, leader});
    };
    // Must come before the first heroRow call, which asks the hero table for a random id.
    if (heroes->size() == 0) return refuse("the hero table is empty");

    Value team1 = Value::newArray();
    // The size is drawn once, in the loop's initialiser. Counting down reverses the lane order:
    // four heroes on 3 lanes get 0, 2, 1, 0.
    for (std::int32_t c = teamSize() - 1; c >= 0; --c) team1.push(heroRow(c));
    Value team2 = Value::newArray();
    // Held in a variable because a call in the loop condition would draw a new size on each pass.
    const std::int32_t size2 = teamSize();
    for (std::int32_t c = 0; c < size2; ++c) {
        Value row = heroRow(c);
        // Enemy rows carry three more elements, 6 to 8, the last repeating the template id. It is
        // held in its own Value because the pushes below grow the row it comes from.
        const Value id = row[0];
        row.push(0.6);
        row.push(5);
        row.push(id);
        team2.push(row);
    }
    // The two tables run in parallel and must be changed together. Short rules are padded with 0,
    // which is itself a lane number, so only kWinSize tells {0} from {0, 1} or from padding.
    static const std::int32_t kWin[][3] = {{-2}, {-2}, {-1}, {0}, {1}, {0, 1}, {-1}, {-1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    static const std::size_t kWinSize[] = {1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 2, 3};
    // The rules are ordered so that a fight draws none naming a lane it lacks: one lane reaches
    // entries 0 to 3, two lanes up to 7, where lane 1 appears, and three lanes up to 11, where
    // lane 2 appears.
    const auto pick = static_cast<std::size_t>(NumberRules::toInt32(n * r() * 4));
    Value win = Value::newArray();
    // Four or more lanes can draw past the table, for example 4 x 0.9 x 4 = 14; the test prevents
    // that read and leaves the win list empty.
    if (pick < 12) {
        for (std::size_t i = 0; i < kWinSize[pick]; ++i) win.push(kWin[pick][i]);
    }
    return std::make_shared<GameMapData>(Value::newObject({{"id", "M_999_9"}, {"name", "随机战斗"},
                                                           {"line", L({n, backgrounds})}, {"team1", team1},
                                                           {"team2", team2}, {"win", win}}));
}

}  // namespace com::pelvan::game::command::map
