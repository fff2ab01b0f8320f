// Equipment rules: slots by type, where items are worn, wearing and swapping in the player's own
// sets, the rise cap, the skill-book chance, sympathy sets, and hero locks kept in the device store.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/FakeCalculators.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::global::RuleCalculators;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using platform::store::EncryptedLocalStore;
using platform::store::StoreSettings;

namespace {

// Builds a set of six slots: a null pointer becomes an empty slot, and a short list is filled up
// with empty ones at the end.
Value set6(std::initializer_list<const char*> ids) {
    Value out = Value::newArray();
    for (const char* id : ids) out.push(id ? Value(id) : Value::null());
    while (out.length() < 6) out.push(Value::null());
    return out;
}

using testing_rules::texts;

class EquipRulesTest : public testing_rules::RulesFixture {};

TEST_F(EquipRulesTest, TypesAndSlots) {
    // Slots 0 and 1 share the type E_1, which is why placing such an item later needs the set as
    // well. A slot outside 0 to 5 gives empty text.
    const std::pair<int, const char*> slots[] = {{0, "E_1"}, {1, "E_1"}, {2, "E_3"}, {3, "E_4"},
                                                 {4, "E_5"}, {5, "E_6"}, {6, ""},    {-1, ""}};
    for (const auto& [slot, type] : slots) EXPECT_EQ(GlobalFunction::checkEquipType(slot), type) << slot;

    // An E_1 item goes to slot 1 only if slot 0 is taken and slot 1 is free; with both taken it
    // falls back to 0. The other known types have one fixed slot. A set of five entries, a type
    // without a slot (E_2, E_9) or a null set also gives 0, so 0 alone does not prove that the
    // item fits there.
    const struct {
        const char* eid;
        Value set;
        int slot;
    } places[] = {
        {"E_1001_3", set6({}), 0},
        {"E_1001_3", set6({"x"}), 1},
        {"E_1001_3", set6({"x", "y"}), 0},
        {"E_1001_3", Value::newArray({"x", nullptr, nullptr, nullptr, nullptr}), 0},   // five entries
        {"E_4001_3", Value::newArray({nullptr, nullptr, nullptr, nullptr, nullptr}), 0},
        {"E_3001_3", set6({}), 2},
        {"E_4001_3", set6({}), 3},
        {"E_5001_3", set6({}), 4},
        {"E_6001_3", set6({}), 5},
        {"E_2001_3", set6({"x"}), 0},
        {"E_9", Value::null(), 0},
    };
    for (const auto& p : places) EXPECT_EQ(GlobalFunction::checkEquipTypeToId(p.eid, p.set), p.slot) << p.eid;
    EXPECT_TRUE(GlobalFunction::checkEquipIsBook("E_6001_2"));
    EXPECT_FALSE(GlobalFunction::checkEquipIsBook("E_5001_2"));
    EXPECT_TRUE(GlobalFunction::checkEquipTypeWash("E_1001_2"));
    EXPECT_TRUE(GlobalFunction::checkEquipTypeWash("E_4001_2"));
    EXPECT_FALSE(GlobalFunction::checkEquipTypeWash("E_3001_2"));
}

TEST_F(EquipRulesTest, WearingAndSwappingChangeThePlayersOwnSets) {
    // Item c is worn in two places on purpose: at position 1 and at position 2, both in slot 4.
    GlobalData::s_mUserData = Value::newObject(
        {{"as_equips", Value::newArray({set6({"a", nullptr, nullptr, nullptr, nullptr, nullptr}),
                                        set6({nullptr, nullptr, nullptr, "b", "c", nullptr}),
                                        set6({"d", nullptr, nullptr, nullptr, "c"})})}});
    EXPECT_EQ(GlobalFunction::checkEquipHasUsed("a"), 0);
    // The place is packed as position * 10 + slot, so position 1 slot 4 reads 14, and the later 24
    // is not reported. Since 0 is a real place, "not worn" has to be -1.
    EXPECT_EQ(GlobalFunction::checkEquipHasUsed("c"), 14) << "the first place";
    EXPECT_EQ(GlobalFunction::checkEquipHasUsed("z"), -1);

    // This refers to the player's own list, so the checks below see each change without fetching
    // it again.
    const Value sets = GlobalData::s_mUserData["as_equips"];
    // b (position 1 slot 3) into the empty slot 1 of position 0: its old place empties.
    Value result = GlobalFunction::changeEquipGroup("b", 0, 1);
    // The returned outer list is a new one, but the sets inside it are the player's own. Writing
    // to a set through the result would therefore change the player's data.
    EXPECT_FALSE(result.identical(sets));
    EXPECT_TRUE(result[0].identical(sets[0])) << "the player's own set arrays";
    EXPECT_EQ(texts(sets[0]), (std::vector<std::string>{"a", "b", "-", "-", "-", "-"}));
    EXPECT_EQ(texts(sets[1]), (std::vector<std::string>{"-", "-", "-", "-", "c", "-"}));
    // d into occupied slot 0 of position 0: a moves to d's old place.
    GlobalFunction::changeEquipGroup("d", 0, 0);
    // An occupied target makes it an exchange: d came from position 2 slot 0, so a lands there and
    // no item is lost.
    EXPECT_EQ(texts(sets[0]), (std::vector<std::string>{"d", "b", "-", "-", "-", "-"}));
    EXPECT_EQ(texts(sets[2]), (std::vector<std::string>{"a", "-", "-", "-", "c", "-"}));
    // Taking off empties only the slot.
    GlobalFunction::changeEquipGroup("", 2, 4, true);
    // Only the named place is cleared. The other c, at position 1, stays where it is.
    EXPECT_EQ(texts(sets[2]), (std::vector<std::string>{"a", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(texts(sets[1]), (std::vector<std::string>{"-", "-", "-", "-", "c", "-"}));

    // The sets are held before the call because afterwards their indexes have changed. The checks
    // compare identity: the two arrays trade places rather than having their contents copied, and
    // here the returned list is the player's own.
    const Value one = sets[1];
    const Value three = sets[2];
    const Value all = GlobalFunction::changeEquipGroupAll(1, 2);
    EXPECT_TRUE(all.identical(sets));
    EXPECT_TRUE(sets[1].identical(three));
    EXPECT_TRUE(sets[2].identical(one));
}

// The cap is the player's level plus the "equip_lvmax" of the VIP row: 30 + 10 = 40. Without a row
// for that VIP level nothing is added, which leaves 30.
TEST_F(EquipRulesTest, RiseCapAndBookChance) {
    GlobalData::s_mUserData = Value::newObject({{"lv", 30}, {"vip_lv", 2}});
    GlobalData::s_mConfig_vip = Value::newObject({{"2", Value::newObject({{"equip_lvmax", 10}})}});
    EXPECT_EQ(GlobalFunction::getEquipRiseMaxLv(), 40);
    GlobalData::s_mConfig_vip = Value::newObject();
    EXPECT_EQ(GlobalFunction::getEquipRiseMaxLv(), 30);

    // The third part of the "eid" picks the chance, counted from 1: E_1001_3 takes the third
    // entry, 0.25. Text after it, as in E_1002_3_x, does not matter.
    GlobalData::s_mUserData = Value::newObject(
        {{"my_equips", Value::newObject({{"book", Value::newObject({{"eid", "E_6001_4"}})},
                                         {"m3a", Value::newObject({{"eid", "E_1001_3"}})},
                                         {"m3b", Value::newObject({{"eid", "E_1002_3_x"}})},
                                         {"m1", Value::newObject({{"eid", "E_1003_1"}})},
                                         {"m5", Value::newObject({{"eid", "E_1004_5"}})}})}});
    GlobalData::s_mConfig_simple = Value::newObject({{"skill_book_rand", Value::newArray({1.0 / 3, 0.5, 0.25, 0.6})}});
    // The expected numbers fit the sum of the chances divided by slv. Two items of 0.25 at slv 2
    // give 0.25; five of them at slv 1 give 1.25, capped at 1; a single 1/3 is cut to 0.33. An
    // item without a record adds 0, and so does m5, as there is no fifth entry.
    const struct {
        const char* name;
        Value list;
        int slv;
        double chance;
    } cases[] = {
        {"worked example", Value::newArray({"m3a", "m3b"}), 2, 0.25},
        {"empty", Value::newArray(), 2, 0},
        {"null", Value::null(), 2, 0},
        {"capped", Value::newArray({"m3a", "m3a", "m3a", "m3a", "m3a"}), 1, 1},
        {"truncated", Value::newArray({"m1"}), 1, 0.33},
        {"no record, no rand entry", Value::newArray({"nothing", "m5"}), 1, 0},
    };
    for (const auto& c : cases) {
        // The book's slv comes from the fake calculator and not from "my_equips", so it must be
        // set before the call.
        fake->items["book"].slv = c.slv;
        EXPECT_DOUBLE_EQ(GlobalFunction::getEquipBookUpP(c.list, "book"), c.chance) << c.name;
    }
}

TEST_F(EquipRulesTest, SympathySets) {
    // Items a and b match although one symp is a number and the other text. Item d has no symp,
    // and slot 3 is empty.
    GlobalData::s_mUserData = Value::newObject(
        {{"as_equips", Value::newArray({set6({"a", "b", "c", nullptr, "d"})})},
         {"my_equips", Value::newObject({{"a", Value::newObject({{"symp", 3}})},
                                         {"b", Value::newObject({{"symp", "3"}})},
                                         {"c", Value::newObject({{"symp", 4}})},
                                         {"d", Value::newObject()}})}});
    EXPECT_TRUE(GlobalFunction::checkIsSympSame("a", 3, 0));
    // checkIsSympSame asks whether another worn item matches, so c, the only one with 4, gets
    // false. The count below includes the item itself and gives 1 for the same set.
    EXPECT_FALSE(GlobalFunction::checkIsSympSame("c", 4, 0)) << "the item itself does not count";
    EXPECT_EQ(GlobalFunction::checkIsSympSameCount("a", 3, 0), 2);
    EXPECT_EQ(GlobalFunction::checkIsSympSameCount("c", 4, 0), 1);
    // Item d lacks a symp too, yet a null search value must not pair up with it.
    EXPECT_EQ(GlobalFunction::checkIsSympSameCount("c", Value::null(), 0), 0) << "a missing symp never counts";
    // A set and records passed in replace the player's own: x and y are not in "my_equips", but
    // both are counted.
    const Value other = set6({"x", "y"});
    const Value records = Value::newObject({{"x", Value::newObject({{"symp", 7}})}, {"y", Value::newObject({{"symp", 7}})}});
    EXPECT_EQ(GlobalFunction::checkIsSympSameCount("x", 7, 0, other, records), 2);
}

// Adds a real store in a test directory to the rules fixture. The static state of the store and of
// the login is cleared after each test, before the base fixture's teardown.
class HeroLockTest : public EquipRulesTest {
protected:
    void SetUp() override {
        EquipRulesTest::SetUp();
        EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
        GlobalLocalStore::resetForTests();
    }
    void TearDown() override {
        EncryptedLocalStore::resetForTests();
        GlobalLocalStore::resetForTests();
        SendAndSelect::resetForTests();
        EquipRulesTest::TearDown();
    }
    // Lives as long as the fixture object, so a store reopened within a test finds the same files,
    // and the directory outlasts TearDown.
    testing_store::TestStoreDir dir;
};

TEST_F(HeroLockTest, LocksSurviveReopeningTheStore) {
    // User id and server id together form the storage key, here "10001_7", so both are set before
    // the first lock.
    SendAndSelect::s_uid = "10001";
    GlobalData::s_mServiceID = "7";
    GlobalData::s_localUser = Value::newObject({{"uid", "10001"}});
    GlobalFunction::changeLock("A_1001_3|57", true);
    // Only the number after the bar is kept, as key and as value; the part before it plays no
    // role. That is why A_2002_1|57 counts as locked too, while 5 does not match 57.
    EXPECT_EQ(GlobalData::s_tempAvatarLock["57"].toString(), "57");
    EXPECT_TRUE(GlobalFunction::checkLock("A_2002_1|57"));
    EXPECT_FALSE(GlobalFunction::checkLock("A_1001_3|5"));

    // Dropping the store and configuring it again on the same directory makes the next read depend
    // on what was written there.
    EncryptedLocalStore::resetForTests();
    EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
    const Value stored = GlobalLocalStore::getCurrUserData("10001_7");
    EXPECT_EQ(stored["uid"].toString(), "10001");
    // The locks in memory are replaced by the stored ones, so the next check passes on stored data
    // and not on what changeLock left behind.
    GlobalData::s_tempAvatarLock = stored["avatarLock"];
    EXPECT_TRUE(GlobalFunction::checkLock("A_1001_3|57"));
    EXPECT_TRUE(GlobalLocalStore::getCurrUserData("10001_8").isNullish()) << "per server";

    GlobalFunction::changeLock("A_1001_3|57", false);
    // Unlocking removes the key itself, both in memory and in the stored record read again below.
    EXPECT_FALSE(GlobalData::s_tempAvatarLock.has("57"));
    EXPECT_FALSE(GlobalFunction::checkLock("A_1001_3|57"));
    EXPECT_FALSE(GlobalLocalStore::getCurrUserData("10001_7")["avatarLock"].has("57"));
}

// An id without an instance number locks nothing: the program goes on, and the locks kept, and
// every lock after it, stay in the store.
TEST_F(HeroLockTest, AnIdWithoutAnInstanceNumberLocksNothingAndLeavesTheStoreWritable) {
    SendAndSelect::s_uid = "10001";
    GlobalData::s_mServiceID = "7";
    GlobalData::s_localUser = Value::newObject({{"uid", "10001"}});
    GlobalFunction::changeLock("A_1001_3|57", true);
    // The four shapes are no bar, a bar with nothing after it, empty text, and a bar alone. Each
    // is both locked and unlocked, since either call could leave an empty key behind.
    for (const char* id : {"A_1001_3", "A_1001_3|", "", "|"}) {
        SCOPED_TRACE(id);
        GlobalFunction::changeLock(id, true);
        GlobalFunction::changeLock(id, false);
        EXPECT_FALSE(GlobalData::s_tempAvatarLock.has(""));
        EXPECT_FALSE(GlobalFunction::checkLock(id));
    }
    // A proper lock after the bad ids shows that writing still works, and the earlier 57 must
    // still be stored beside the new 8.
    GlobalFunction::changeLock("A_2001_3|8", true);
    const Value stored = GlobalLocalStore::getCurrUserData("10001_7")["avatarLock"];
    EXPECT_TRUE(stored.has("57"));
    EXPECT_TRUE(stored.has("8"));
}

}  // namespace
