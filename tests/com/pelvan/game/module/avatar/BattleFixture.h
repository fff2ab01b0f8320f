/*
 * Starts each test from reset static state, five hero templates and a three-lane map, and lets the
 * test add heroes one at a time. SetUp() fills the config before it builds the map, and hero()
 * counts on both: it picks a template by id and appends to the map's lists. give() then adds buffs
 * to a hero that already exists. TearDown() drops the map and resets the same static state, which
 * would otherwise outlive the test.
 */
#pragma once
// A small battle for the hero's turn and target search: hero templates of the four behaviours, a
// stage of three lanes made current, and heroes placed by hand with stored battle values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "platform/Value.h"

namespace battletest {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::module::skill::Buff;
using platform::Value;
using AvatarPtr = std::shared_ptr<Avatar>;
using AvatarList = std::vector<AvatarPtr>;

inline Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// A template of the behaviour: speed 300, range 500.
inline Value heroEntry(int actionType) {
    // Only the second entry of "tl" varies between templates. Speed 300 and range 500 stand in
    // both rows, so change them together to keep the rows in step.
    return Value::newObject({{"tl", L({1, actionType, 1, 5, 40, 1, 300, 500, L({}), 7, 0})},
                             {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 300, 500, "", "", ""})}});
}

inline std::shared_ptr<GameMapData> stage(int lanes) {
    return std::make_shared<GameMapData>(Value::newObject({{"id", "M_001_1"},
                                                           {"name", "First"},
                                                           {"line", L({lanes, L({})})},
                                                           {"team1", L({})},
                                                           {"team2", L({})},
                                                           {"win", L({-1})}}));
}

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest makes a new fixture object for each test, but statics live on in the process.
        // The reset comes first because GlobalData, which receives the config next, is among the
        // classes it resets.
        reset();
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_1", heroEntry(1)},
                                                         {"A_1002_1", heroEntry(2)},
                                                         {"A_1003_1", heroEntry(3)},
                                                         {"A_1004_1", heroEntry(4)},
                                                         {"A_1005_1", heroEntry(7)}});
        map = std::make_unique<GameMap>(stage(3));
    }
    void TearDown() override {
        // The map goes while the static state it was built on is still in place; only then is that
        // state reset.
        map.reset();
        reset();
    }
    static void reset() {
        AvatarManager::clear();
        SkillSetManager::clear();
        GameMap::resetForTests();
        Position::resetForTests();
        GlobalData::resetForTests();
        Avatar::resetForTests();
    }

    // A hero of the behaviour (1 to 4; 7 for an unknown one) with stored battle values, placed on the
    // lane at the position and put in its team's lists (unless `listed` is false).
    AvatarPtr hero(int team, int line, int pos, int actionType = 1, bool listed = true) {
        // The id must match a key set in SetUp(): behaviour 3 gives "A_1003_1", while 7 is stored
        // under digit 5 and gives "A_1005_1".
        auto a = std::make_shared<Avatar>("A_100" + std::to_string(actionType == 7 ? 5 : actionType) + "_1",
                                          Value::newObject({{"lv", 1}}), true);
        a->team = team;
        a->line = line;
        a->pos = pos;
        a->hpMax = 1000;
        a->hp = 1000;
        a->ap = 100;
        a->speed = 300;
        a->range = 500;
        a->buffs = std::make_shared<Avatar::BuffTable>();
        // The same pointer goes into the team list and the alive list, so the map shares ownership
        // with the test. Any team other than 1 lands in the second team's lists.
        if (listed) {
            (team == 1 ? map->team1List : map->team2List).push_back(a);
            (team == 1 ? map->alive1List : map->alive2List).push_back(a);
        }
        return a;
    }

    static void give(const AvatarPtr& a, const std::string& kind, int rounds = 2, double value = 0) {
        if (!a->buffs) a->buffs = std::make_shared<Avatar::BuffTable>();
        // Appends without looking for the same kind, so giving a kind twice adds two entries, in
        // the order given.
        a->buffs->emplace_back(kind, std::make_shared<Buff>(kind, rounds, value));
    }

    std::unique_ptr<GameMap> map;
};

}  // namespace battletest
