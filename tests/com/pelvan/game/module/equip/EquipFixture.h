#pragma once
// The equipment tests' configuration: game constants with round numbers, a few templates and a
// player record, set up and torn down around each test.

#include <gtest/gtest.h>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/Value.h"

namespace zav_test {

class EquipFixture : public ::testing::Test {
protected:
    using Value = platform::Value;
    using GlobalData = com::pelvan::game::global::GlobalData;

    static Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

    void SetUp() override {
        com::pelvan::global::MainConfig::s_isFightTest = false;
        // equip_config: growth 0.1 per level, 2 free points and 3 potential points per level and
        // star, rise gold 5 L^3 + 100, selling returns half the rise gold, 10 marks per wash and
        // star, 50 + 20 x star coins per wash, 100 points per mark unit.
        // equipwash: 100 x 1.5^halo x star experience per halo level, 10 (marks) or 30 (coins)
        // experience per wash, +10 % stats per halo level, highest halo level 4.
        GlobalData::s_mConfig_simple = Value::newObject({
            {"equip_config", L({0, 0.1, 2, 3, 5, 100, 0.5, 10, 50, 20, 100})},
            {"equipwash", L({100, 1.5, 10, 30, 0.1, 4})},
            {"equipstar_gold", L({1, 2, 3, 4, 5, 6})},
            {"equipspace_gold", L({1, 1.5, 2, 2.5})},
            {"skill_book_exp", L({10, 20, 30, 0, 0, 200, 0.5})},
            {"dust", Value::newObject({{"tear", L({L({5, 10, 20, 40}), L({6, 12, 24, 48}), L({7, 14, 28, 56}),
                                                   L({8, 16, 32, 64}), L({9, 18, 36, 72})})},
                                       {"return", 0.8}})},
            {"power", L({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0.2})},
        });
        auto item = [](Value pl, Value gold, const char* name) {
            return Value::newObject({{"name", name}, {"pl", pl}, {"gold", gold}});
        };
        GlobalData::s_mConfig_equip = Value::newObject({
            {"E_1001_3", item(L({100, 50, 20, 10, 5, 3, "hit", "crit", "", 0}), 300, "Sword")},
            {"E_1002_3", item(L({45, 0, 0, 0, 0, 0, "", "", "", 0}), 100, "Dagger")},
            {"E_2003_2", item(L({10, 10, 10, 10, 0, 0, "flee", "tough", "", 0}), 80, "Shield")},
            {"E_4002_5", item(L({200, 0, 30, 30, 0, 0, "flee", "tough", "", 0}), 500, "Helm")},
            {"E_6001_4", item(L({0, 0, 0, 0, 0, 0, "", "", "S_1000_1", 2}), 1000, "Tome")},
            {"E_6002_3", item(L({0, 0, 0, 0, 0, 0, "", "", "", 2}), 700, "Blank tome")},
        });
        GlobalData::s_mConfig_skill = Value::newObject({
            {"S_1000_1", Value::newObject({{"pl", L({1, 3, 500, 0, 0, 1})},
                                           {"skill", L({L({"damage", 0.3, 1, "E_008"})})}})},
        });
        GlobalData::s_mConfig_book_skill = Value::newObject();
        GlobalData::s_currentGuide.clear();
        GlobalData::s_userData(Value::newObject({
            {"my_equips", Value::newObject({
                              {"501", Value::newObject({{"eid", "E_1001_3"}, {"lv", 5}})},
                              {"502", Value::newObject({{"eid", "E_1001_3"}, {"lv", 5}})},
                          })},
            {"as_equips", L({L({"", "", "", "", "", ""}), L({"", "", "502", "", "", ""})})},
        }));
        clearTables();
    }

    void TearDown() override {
        clearTables();
        GlobalData::s_mConfig_simple = Value::null();
        GlobalData::s_mConfig_equip = Value::null();
        GlobalData::s_mConfig_skill = Value::null();
        GlobalData::s_mConfig_book_skill = Value::null();
        GlobalData::s_userData(Value::null());
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
    }

    static void clearTables() {
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::equip::EquipManager::clear();
    }
};

}  // namespace zav_test
