/*
 * Exercises the shared base of the game's tables through a small sample table. The first request
 * for the table creates it and runs its init, which fills in three values in a known order. The
 * tests then look at the single instance, at lookup by id and at random picks, and a last one
 * builds display records directly. Instance, counter and random source are static, so the fixture
 * puts them back after each test.
 */
#include "com/pelvan/game/command/BaseDisplayData.h"
#include "com/pelvan/game/command/BaseManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/utils/Random.h"

using com::pelvan::game::command::BaseData;
using com::pelvan::game::command::BaseDisplayData;
using com::pelvan::game::command::BaseManager;
using platform::Value;

namespace {

// A table of the shape the hero and equipment tables have.
class SampleManager : public BaseManager {
public:
    static inline std::shared_ptr<SampleManager> onlyExample;
    static inline int inits = 0;
    static inline std::shared_ptr<SampleManager> seenDuringInit;

    static std::shared_ptr<SampleManager> getOnlyExample() { return onlyExampleOf(onlyExample); }
    static void clear() { onlyExample.reset(); }

    void init() {
        ++inits;
        // Asks for the instance while init is still running. This works because the pointer is
        // recorded before init is called; recorded afterwards, the call would find nothing and
        // start init again without end.
        seenDuringInit = getOnlyExample();
        reset();
        // The order B, raw, A is deliberately not alphabetical, so a random pick can tell storage
        // order from sorted order.
        setData("B", Value(std::make_shared<BaseDisplayData>(Value::newObject({{"id", "B"}}))));
        setData("raw", Value::newArray({"E_1"}));
        setData("A", Value(std::make_shared<BaseData>(Value::newObject({{"id", "A"}}))));
    }
    using BaseManager::getDataById;
    using BaseManager::getValue;
    using BaseManager::setData;

private:
    // The constructor is private, so the base needs friendship to create the instance.
    friend class BaseManager;
    SampleManager() = default;
};

class BaseManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        SampleManager::clear();
        SampleManager::seenDuringInit.reset();
        SampleManager::inits = 0;
        platform::utils::setRandomSourceForTests({});
    }
};

TEST_F(BaseManagerTest, OneInstanceRecordedBeforeItsInitRuns) {
    auto table = SampleManager::getOnlyExample();
    EXPECT_EQ(SampleManager::getOnlyExample(), table);
    EXPECT_EQ(SampleManager::seenDuringInit, table);
    EXPECT_EQ(SampleManager::inits, 1);
    SampleManager::clear();
    // The local pointer still holds the old table, so a new one cannot turn up at the same address
    // and compare equal by chance.
    EXPECT_NE(SampleManager::getOnlyExample(), table);
    EXPECT_EQ(SampleManager::inits, 2);
}

TEST_F(BaseManagerTest, GetDataByIdAnswersDefinitionRecordsOnly) {
    auto table = SampleManager::getOnlyExample();
    ASSERT_NE(table->getDataById("A"), nullptr);
    EXPECT_EQ(table->getDataById("A")->id, "A");
    EXPECT_NE(std::dynamic_pointer_cast<BaseDisplayData>(table->getDataById("B")), nullptr);
    // A stored value that is not a record gives null here, though getValue still returns it.
    EXPECT_EQ(table->getDataById("raw"), nullptr);
    EXPECT_EQ(table->getValue("raw")[0].toString(), "E_1");
    EXPECT_EQ(table->getDataById("missing"), nullptr);
}

TEST_F(BaseManagerTest, RandomIdFollowsStorageOrder) {
    auto table = SampleManager::getOnlyExample();
    std::vector<std::string> picked;
    // The draw times the three entries, cut to an integer, gives the place: 0.34 gives 1.02 and so
    // 1, 0.67 gives 2.01 and so 2, and 0.999999 stays at 2.
    for (double r : {0.0, 0.34, 0.67, 0.999999}) {
        platform::utils::setRandomSourceForTests([r] { return r; });
        picked.push_back(table->getRandomId());
    }
    EXPECT_EQ(picked, (std::vector<std::string>{"B", "raw", "A", "A"}));
    // Storing an id again keeps its place.
    table->setData("B", Value(1));
    platform::utils::setRandomSourceForTests([] { return 0.0; });
    EXPECT_EQ(table->getRandomId(), "B");
    table->reset();
    // An empty table answers an empty text instead of indexing into nothing.
    EXPECT_EQ(table->getRandomId(), "");
}

TEST_F(BaseManagerTest, RecordsReadTextColumnsAndKeepTheEntry) {
    Value entry = Value::newObject({{"id", "A_1001_2"}, {"name", 12}, {"kind", nullptr}, {"res", ""}});
    BaseDisplayData data(entry);
    EXPECT_EQ(data.id, "A_1001_2");
    EXPECT_EQ(data.name, "12");
    EXPECT_EQ(data.kind, "");
    EXPECT_EQ(data.res, "A_1001_2");   // an empty "res" uses the id
    EXPECT_TRUE(data.dataObj.identical(entry));
    EXPECT_EQ(BaseDisplayData(Value::newObject({{"id", "x"}, {"res", 0}})).res, "x");
    EXPECT_EQ(BaseDisplayData(Value::newObject({{"id", "x"}, {"res", "hero_7"}})).res, "hero_7");
}

}  // namespace
