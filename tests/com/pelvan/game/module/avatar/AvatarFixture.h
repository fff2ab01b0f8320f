/*
 * Gives hero tests a fixed world to run in by writing configuration records straight into the
 * static fields of GlobalData. Since that state is shared by the whole test process, reset() runs
 * both before the records are installed and after each test. FakeDestinyAndDN answers lookups with
 * records a test can replace, and it keeps the last hero id it was given. The small helpers build
 * input records and turn results into key lists or bytes for comparison.
 */
#pragma once
// A small configuration of hero, skill and equipment templates and game constants, installed for
// each test and removed after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/DestinyAndDN.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/Value.h"
#include "platform/net/BinaryObject.h"

namespace avatartest {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::equip::EquipManager;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::avatar::DestinyAndDN;
using com::pelvan::global::MainConfig;
using platform::Value;

// A hero template entry: "tl" and "pl" as given.
inline Value heroEntry(Value tl, Value pl) { return Value::newObject({{"tl", std::move(tl)}, {"pl", std::move(pl)}}); }

// A destiny and DN source answering fixed records and remembering the hero id it was asked for.
class FakeDestinyAndDN : public DestinyAndDN {
public:
    // Both records start out as the "none" values, so a test assigns only the one it cares about,
    // before the code under test asks for it.
    Value destiny = noDestiny();
    Value dn = noDN();
    // Stays empty until getDestinyMyAll() is first called, then holds the id of the latest call.
    // The DN lookup does not touch it.
    std::string askedFor;
    Value getDestinyMyAll(const std::string& _aid, const Value&, const Value&, const Value&, const Value&,
                          bool) override {
        askedFor = _aid;
        return destiny;
    }
    Value getDNAttrsAllValue(const Value&) override { return dn; }
};

// A derived fixture that changes the configuration must do so after calling this SetUp(), because
// the reset at its start wipes whatever was there.
class AvatarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the assignments below, since it also clears GlobalData. It removes
        // anything left by tests that use another fixture.
        reset();
        // Replaces the whole record, so only the constants named here exist. A test that needs a
        // further one must add it after SetUp().
        GlobalData::s_mConfig_simple = Value::newObject({
            {"avatar_exp", Value::newArray({2, 3, 5})},
            {"love_up", Value::newArray({3, 10, 20, 1})},
            {"phase_config", Value::newArray({Value::newObject({{"2", Value::newArray({0, 3, 10, 5, 1})}}),
                                              Value::newObject({{"1", Value::newArray({0, 1, 2, 3, 4})},
                                                                {"3", Value::newArray({0, 2, 5, 4, 2})}})})},
            {"power", Value::newArray({1e-8, 0.5, 2, 0.625, 0.625, 1000, 0.1, 0.1, 0.5, 0.5, 2, 0.1, 0.1})},
            {"dust", Value::newObject({{"symp", Value::newArray({Value::newArray({100, 10, 20, 30}),
                                                                 Value::newArray({0.5, 0.8})})}})},
            {"provide_exp", Value::newArray({0.5, 0.6, 0.7, 0.8, 0.9, 1})},
            {"slv_config", Value::newArray({10})},
        });
        GlobalData::s_mConfig_ploy_system_simple =
            Value::newObject({{"morph", Value::newObject({{"attr", Value::newArray({10, 2})}})}});
        // Builds a new list on each call. Only A_1001_2 uses it; the other heroes carry an empty
        // list in the same position, index 8 of "tl". The id it names, A_6001_1, has no template
        // of its own here.
        auto starUp = [] { return Value::newArray({Value::newArray({"A_6001_1", 1})}); };
        // The "tl" lists differ in length: type 1 heroes have eleven entries and type 3 heroes
        // ten, so code reading index 10 meets both a present and an absent value. The last three
        // places of "pl" take the ids, two skills and then one starting with E.
        GlobalData::s_mConfig_avatar = Value::newObject({
            // Type 1, star 2, a next star exists.
            {"A_1001_2", heroEntry(Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, starUp(), 7, 0}),
                                   Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "S_1_1", "S_2_1", "E_001"}))},
            {"A_1001_3", heroEntry(Value::newArray({1, 1, 1, 5, 40, 1, 300, 500, Value::newArray(), 7, 0}),
                                   Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "S_1_1", "", "E_001"}))},
            // No skills.
            {"A_1002_2", heroEntry(Value::newArray({1, 2, 2, 5, 40, 1, 300, 500, Value::newArray(), 1, 1.5}),
                                   Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""}))},
            // Type 3, star 1.
            {"A_3001_1", heroEntry(Value::newArray({3, 1, 1, 4, 30, 1, 200, 300, Value::newArray(), 2}),
                                   Value::newArray({80, 8, 40, 4, 10, 1, 10, 1, 90, 300, "", "", ""}))},
            {"A_3002_1", heroEntry(Value::newArray({3, 1, 1, 4, 30, 1, 200, 300, Value::newArray(), 3}),
                                   Value::newArray({80, 8, 40, 4, 10, 1, 10, 1, 90, 300, "", "", ""}))},
            // Type 3, five stars.
            {"A_3003_5", heroEntry(Value::newArray({3, 1, 1, 4, 30, 1, 200, 300, Value::newArray(), 4}),
                                   Value::newArray({80, 8, 40, 4, 10, 1, 10, 1, 90, 300, "", "", ""}))},
        });
        // The keys match the skill ids in the hero templates above, so they must be changed
        // together. S_2_1 has no "skillUp", which covers a skill without that entry beside one
        // that has it.
        GlobalData::s_mConfig_skill = Value::newObject({
            {"S_1_1", Value::newObject({{"pl", Value::newArray({0, 2, 3500, -0.5, 2, 0})},
                                        {"skill", Value::newArray({Value::newArray({"damage", 1.5, "E_001"})})},
                                        {"skillUp", Value::newArray({0, 0.1})}})},
            {"S_2_1", Value::newObject({{"pl", Value::newArray({1, 3, 3000, 0, 1, 1})},
                                        {"skill", Value::newArray({Value::newArray({"damage", 2, "E_002"})})}})},
        });
        // Items that add no stats of their own.
        GlobalData::s_mConfig_equip = Value::newObject({
            {"E_1001_3", Value::newObject({{"pl", Value::newArray({0, 0, 0, 0, 0, 0, "", "", "", 0})}, {"gold", 0}})},
        });
    }
    void TearDown() override { reset(); }

    // The managers are emptied together with the data they work from, so that no object made under
    // an earlier configuration is met under a new one. The fight test flag is put back by hand.
    static void reset() {
        AvatarManager::clear();
        SkillSetManager::clear();
        EquipManager::clear();
        GlobalData::resetForTests();
        Avatar::resetForTests();
        MainConfig::s_isFightTest = false;
    }

    // The record with "aid" set to the player hero id, as the player record's heroes carry it.
    static Value withAid(Value record, const std::string& id) {
        // The id is stored as text, so hero 1 carries "1" and not a number, and an "aid" already
        // in the record is replaced.
        record.set("aid", Value(id));
        return record;
    }
    // An item record of the sympathy kind, for setEquips(list, false).
    static Value item(int symp) { return Value::newObject({{"eid", "E_1001_3"}, {"lv", 1}, {"symp", symp}}); }

    // Keys come back in the record's own order, so a test can check the order as well as the
    // names. The value must be an object, because its members are read without a check.
    static std::vector<std::string> keys(const Value& record) {
        std::vector<std::string> out;
        for (const auto& [k, v] : record.object()->members()) out.push_back(k.str());
        return out;
    }
    // Comparing encoded bytes checks the form in which a value is sent, which can differ even
    // where the fields look alike when read one by one.
    static std::vector<std::uint8_t> bytes(const Value& v) { return platform::net::encodeValue(v); }
};

}  // namespace avatartest
