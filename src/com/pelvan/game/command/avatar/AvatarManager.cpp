/*
 * Fills and serves the shared table of hero templates. The first getOnlyExample builds the
 * instance and runs init, which loads the configuration's avatar table or, in the fight test, a
 * built-in sample table; getData then looks templates up by id. The configuration must be in
 * GlobalData before that first call, because the records are built once and a later configuration
 * is picked up only after clear or another init.
 */
#include "com/pelvan/game/command/avatar/AvatarManager.h"

#include <typeinfo>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::command::avatar {

using com::pelvan::game::global::GlobalData;
using com::pelvan::global::MainConfig;
using platform::Value;

std::shared_ptr<AvatarManager> AvatarManager::getOnlyExample() { return onlyExampleOf(onlyExample); }

// Drops only the shared slot: a caller still holding the table keeps it, and the next
// getOnlyExample builds a new one.
void AvatarManager::clear() { onlyExample.reset(); }

void AvatarManager::init() {
    reset();
    if (MainConfig::s_isFightTest) {
        // The sample table also takes the place of the configuration's avatar table, so code that
        // reads GlobalData directly sees the same heroes. This branch returns before the
        // NULL_AVATAR record is stored.
        GlobalData::s_mConfig_avatar = initData();
        loadData(GlobalData::s_mConfig_avatar);
        return;
    }
    loadData(GlobalData::s_mConfig_avatar);
    // Stored after the configuration's entries, so it replaces an entry that has the same id.
    setData(NULL_AVATAR, Value(std::make_shared<AvatarData>(nullAvatarEntry())));
}

// Shaped like a configuration entry, with both lists, so that the AvatarData constructor accepts
// it. "tl" stops after nine elements, so sortIndex reads as 0 and skillUpP as 1, and the empty
// starUp list makes canStarUp false.
Value AvatarManager::nullAvatarEntry() {
    return Value::newObject({
        {"id", NULL_AVATAR},
        {"name", ""},
        {"tl", Value::newArray({1, 1, 1, 4, 10, 1, 100, 200, Value::newArray()})},
        {"pl", Value::newArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "", ""})},
    });
}

void AvatarManager::loadData(const Value& table) {
    if (!table.isObject()) return;
    for (const auto& [name, entry] : table.object()->members()) {
        const std::string key = name.str();
        if (!entry.isObject()) {
            platform::utils::trace("AvatarManager: the hero template " + key + " is no record; skipped");
            continue;
        }
        Value e = entry;
        // The id must be written before the record is built, because the base constructors copy it
        // and may use it as the resource name.
        e.set(BaseData::DATA_ID, Value(key));
        // Only ArgumentError is handled here, so one template without its lists does not stop the
        // load; another error leaves init, and onlyExampleOf then empties the slot.
        try {
            setData(key, Value(std::make_shared<AvatarData>(e)));
        } catch (const platform::errors::ArgumentError&) {
            platform::utils::trace("AvatarManager: the hero template " + key + " lacks its \"tl\" or \"pl\" list; skipped");
        }
    }
}

std::shared_ptr<AvatarData> AvatarManager::getData(const std::string& id) const {
    // The table's records are AvatarData themselves: one type test, and a cast only for another type.
    const std::shared_ptr<platform::Object>& stored = getValue(id).ref();
    // The null test must come first, as typeid needs an object to look at. Records of a subclass
    // go through the dynamic cast below, which also gives null for an unknown id or another type.
    if (stored && typeid(*stored) == typeid(AvatarData)) return std::static_pointer_cast<AvatarData>(stored);
    return std::dynamic_pointer_cast<AvatarData>(stored);
}

Value AvatarManager::initData() const {
    // [signType, actionType, damageType, leadership, lvMax, expRate, offerExp, offerGold, starUp,
    //  sortIndex, skillUpP] and [hp0, hp1, ap0, ap1, d10, d11, d20, d21, speed, range, skill0,
    //  skill1, effectSet].
    auto hero = [](const char* name, Value tl, Value pl, const char* res = "") {
        return Value::newObject({{"name", name}, {"res", res}, {"tl", std::move(tl)}, {"pl", std::move(pl)}});
    };
    auto starUp = [] { return Value::newArray({Value::newArray({"A_6001_1", 1})}); };
    // The entries carry no "id", since loadData writes each key into its entry. The lists are read
    // by position, so an element put in the middle would shift every later field: the healer's
    // "tl" starts 3, 3, 4, 4, 50, which reads as SIGN_ASSIST, ACTION_STAND, DAMAGE_CURE,
    // leadership 4 and lvMax 50. A_1001_2 has both a starUp list and its next star, A_1001_3, in
    // the table; A_1012_4 has the list but no next star here.
    return Value::newObject({
        {"A_1001_2", hero("Sample swordsman",
                          Value::newArray({1, 1, 1, 3, 40, 1, 300, 500, starUp(), 1, 1}),
                          Value::newArray({420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "S_1000_1", "S_1001_1", "E_001"}))},
        {"A_1012_4", hero("Sample archer",
                          Value::newArray({1, 2, 1, 5, 60, 1.2, 800, 1200, starUp(), 2, 1}),
                          Value::newArray({360, 36, 80, 8, 20, 2, 25, 2.5, 100, 1600, "S_1002_1", "S_1003_1", "E_002"}))},
        {"A_1028_5", hero("Sample mage",
                          Value::newArray({1, 3, 2, 6, 70, 1.4, 1500, 2400, starUp(), 3, 1.2}),
                          Value::newArray({330, 33, 95, 9.5, 18, 1.8, 40, 4, 90, 1800, "S_1004_1", "S_1005_1", "E_003"}))},
        {"A_1019_4", hero("Sample guardian",
                          Value::newArray({2, 1, 1, 5, 60, 1.2, 800, 1200, starUp(), 4, 1}),
                          Value::newArray({640, 64, 45, 4.5, 50, 5, 35, 3.5, 80, 300, "S_1006_1", "S_1007_1", "E_004"}))},
        {"A_1013_3", hero("Sample healer",
                          Value::newArray({3, 3, 4, 4, 50, 1.1, 500, 800, starUp(), 5, 1}),
                          Value::newArray({380, 38, 50, 5, 25, 2.5, 30, 3, 100, 1400, "S_1008_1", "S_1009_1", "E_005"}))},
        {"A_1022_5", hero("Sample assassin",
                          Value::newArray({1, 4, 1, 6, 70, 1.4, 1500, 2400, starUp(), 6, 1.1}),
                          Value::newArray({400, 40, 105, 10.5, 24, 2.4, 22, 2.2, 160, 300, "S_1010_1", "S_1011_1", "E_006"}))},
        {"A_1029_5", hero("Sample summoner",
                          Value::newArray({3, 2, 2, 6, 70, 1.4, 1500, 2400, starUp(), 7, 1}),
                          Value::newArray({350, 35, 85, 8.5, 20, 2, 45, 4.5, 90, 1500, "S_1012_1", "S_1013_1", "E_007"}))},
        {"A_2001_4", hero("Sample giant",
                          Value::newArray({2, 3, 1, 5, 60, 1.2, 800, 1200, Value::newArray(), 8, 1}),
                          Value::newArray({900, 90, 70, 7, 60, 6, 50, 5, 60, 300, "S_1014_1", "", "E_008"}))},
        // The heroes of the test stage "M_000_0", drawn with their own pictures.
        {"A_1001_3", hero("Ember Knight",
                          Value::newArray({1, 1, 1, 3, 40, 1, 300, 500, Value::newArray(), 1, 1}),
                          Value::newArray({420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "S_1000_1", "S_1001_1", "E_001"}),
                          "A_1001")},
        {"A_1301_3", hero("Tide Caller",
                          Value::newArray({1, 2, 1, 5, 60, 1.2, 800, 1200, Value::newArray(), 2, 1}),
                          Value::newArray({360, 36, 80, 8, 20, 2, 25, 2.5, 100, 1600, "S_1002_1", "S_1003_1", "E_002"}),
                          "A_2001")},
        {"A_1401_4", hero("Stone Warden",
                          Value::newArray({2, 1, 1, 5, 60, 1.2, 800, 1200, Value::newArray(), 4, 1}),
                          Value::newArray({640, 64, 45, 4.5, 50, 5, 35, 3.5, 80, 300, "S_1006_1", "S_1007_1", "E_004"}),
                          "A_3001")},
    });
}

}  // namespace com::pelvan::game::command::avatar
