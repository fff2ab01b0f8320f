/*
 * Fills the skill table from two global configuration values and looks definitions up by id. init
 * empties the table, swaps in the sample configuration when the fight-test flag is set, then sends
 * both values through loadData, which has the base class build SkillSetData records. getData reads
 * those records back as their real type. The rest is the sample itself, written in the same row
 * layout as the configuration, so it passes through the same loading path.
 */
#include "com/pelvan/game/command/skill/SkillSetManager.h"

#include <string>
#include <typeinfo>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"

namespace com::pelvan::game::command::skill {

using platform::Value;
using com::pelvan::game::global::GlobalData;

// Loads no rows; the table is filled by init.
SkillSetManager::SkillSetManager() = default;

SkillSetManager::~SkillSetManager() = default;

void SkillSetManager::init() {
    reset();
    if (com::pelvan::global::MainConfig::s_isFightTest) {
        // The sample is stored in the global itself, not just loaded, so other readers of
        // s_mConfig_skill see the same 19 rows. This must come before the loadData calls, which
        // read the globals.
        GlobalData::s_mConfig_skill = initData();
        GlobalData::s_mConfig_book_skill = Value::newObject();
    }
    loadData(GlobalData::s_mConfig_skill);
    // Loaded second on purpose: a row here takes the place of a skill with the same id, and
    // swapping the two calls would reverse which one wins.
    loadData(GlobalData::s_mConfig_book_skill);
}

void SkillSetManager::loadData(const Value& _data) { loadRecords<SkillSetData>(_data, "skill"); }

std::shared_ptr<SkillSetData> SkillSetManager::getData(const std::string& _id) const {
    // The table stores definitions of this very class: its type is compared before any cast.
    const std::shared_ptr<platform::Object>& stored = getValue(_id).ref();
    if (stored && typeid(*stored) == typeid(SkillSetData)) return std::static_pointer_cast<SkillSetData>(stored);
    // Reached for an empty pointer or for an object whose exact type is not SkillSetData. A class
    // derived from it still converts; anything else gives null, so callers must test the result.
    return std::dynamic_pointer_cast<SkillSetData>(stored);
}

Value SkillSetManager::initData() const {
    // Builds one key and row pair. The id is used twice, as the table key and as the row's "id"
    // field, so the two cannot differ.
    auto row = [](const char* id, const char* name, Value pl, Value skill, Value skillUp) {
        return std::pair<std::string, Value>(
            id, Value::newObject({{"id", id}, {"name", name}, {"pl", pl}, {"skill", skill}, {"skillUp", skillUp}}));
    };
    auto L = [](std::initializer_list<Value> items) { return Value::newArray(items); };
    // The skills S_1008_1 to S_1017_1 name entry 2 for their growth, which they do not have: they
    // do not grow with the level.
    auto noEntry = [&L] { return L({2, 0.1}); };
    // The pl list is read by position: S_1000_1 with {1, 3, 500, 0, 0, 1} has warm-up 1, cool-down
    // 3, range 500, HP condition 0, area 0 and banStand false. Its skillUp {2, 0.1} counts entries
    // from 0 and so names the third one, "weak". Reordering a skill's effect entries means
    // adjusting that index too.
    return Value::newObject({
        row("S_1000_1", "Cleave", L({1, 3, 500, 0, 0, 1}),
            L({L({"damage", 0.3, 1, "E_008"}), L({"damage", 0.4, 1, "E_008"}), L({"weak", 0.8, 3, 9, 2, "E_003"})}),
            L({2, 0.1})),
        row("S_1001_1", "Lance", L({0, 3, 2500, 0, -2, 0}), L({L({"damage", 0.8, 2, "E_017"})}), L({0, 0.1})),
        row("S_1002_1", "Quake", L({3, 15, 2500, 0, 900, 1}), L({L({"stun", 0.5, 3, 2, "E_007"})}), L({0, 0.1})),
        row("S_1003_1", "Flurry", L({2, 4, 1000, 0, 0, 1}), L({L({"combo", 0.3, 2, 5, "E_009"})}), L({0, 0.1})),
        row("S_1004_1", "Drain", L({0, 2, 3500, -0.5, 2, 0}), L({L({"suck", 0.8, 3, 0.7, "E_011"})}), L({0, 0.1})),
        row("S_1005_1", "Hook", L({0, 1, 1500, 0.5, 2, 0}), L({L({"pull", 0.5, 1, 1500, "E_005"})}), L({0, 0.1})),
        row("S_1006_1", "Shove", L({0, 1, 1500, 0, 4, 0}), L({L({"push", 0.5, 1, 500, "E_006"})}), L({0, 0.1})),
        row("S_1007_1", "Charge", L({0, 0, -500, 0.5, 0, 1}),
            L({L({"dash", 400, "E_014"}), L({"sunder", 0.4, 1, 9, 2, "E_014"})}), L({0, 0.1})),
        row("S_1008_1", "Last Stand", L({1, 5, 300, -0.5, 0, 1}), L({L({"damage", 3, 1, "E_004"})}), noEntry()),
        row("S_1009_1", "Mend", L({0, 0, 0, 0, 700, 0}), L({L({"cure", 0.1, "E_010"})}), noEntry()),
        row("S_1010_1", "Ward", L({1, 4, 0, 0, -1, 1}),
            L({L({"shield", 0.5, 3, "E_001"}), L({"purify", 2, "E_002"})}), noEntry()),
        row("S_1011_1", "Bash", L({1, 3, 300, 0, 0, 0}), L({L({"stun", 0.5, 1, 2, "E_005"})}), noEntry()),
        row("S_1012_1", "Hush", L({0, 4, 300, 0, 0, 0}), L({L({"silence", 0.5, 1, 3, "E_002"})}), noEntry()),
        row("S_1013_1", "Venom", L({0, 0, 1200, 0, 0, 1}), L({L({"poison", 0.3, 3, 0.6, 5, "E_019"})}), noEntry()),
        row("S_1014_1", "Call", L({0, 0, 0, 0, 0, 1}), L({L({"summon", 0.5, "A_2001_4", 2, "E_015"})}), noEntry()),
        row("S_1015_1", "Bulwark", L({2, 10, 0, -0.5, 0, 1}),
            L({L({"strong", 2, 2, "E_018"}), L({"shield", 5, 2, "E_007"})}), noEntry()),
        row("S_1016_1", "Regroup", L({0, 10, -500, 0, 0, 1}),
            L({L({"reline", 700, "E_014"}), L({"stun", 0.5, 1, 1, "E_007"})}), noEntry()),
        row("S_1017_1", "Volley", L({0, 8, 3000, 0, 199, 1}), L({L({"damage", 0.7, 1, "E_013"})}), noEntry()),
        row("S_1018_1", "Meteor", L({0, 0, 23500, 0, 40, 1}), L({L({"damage", 10.3, 2, "E_014"})}), L({0, 0.1})),
    });
}

}  // namespace com::pelvan::game::command::skill
