// Stages grouped by chapter: a stage belongs to the chapter equal to its id up to its last "_"
// (never to a chapter whose id merely occurs in it), and a table is grouped once until it is
// replaced or grows or shrinks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/PveStageIndex.h"

namespace {

using com::pelvan::game::global::PveStageIndex;
using platform::Value;
using Ids = std::vector<std::string>;

struct PveStageIndexTest : testing::Test {
    ~PveStageIndexTest() override { PveStageIndex::resetForTests(); }
    static Value table(const Ids& ids) {
        Value t = Value::newObject();
        for (const auto& id : ids) t.set(id, Value::newObject());
        return t;
    }
};

TEST_F(PveStageIndexTest, ChapterOfAStage) {
    for (const auto& [stage, chapter] : std::vector<std::pair<const char*, const char*>>{
             {"M_12_3", "M_12"}, {"M_1_3", "M_1"}, {"M_000_0", "M_000"}, {"P_3_10", "P_3"}, {"M", ""}, {"", ""}, {"_1", ""}})
        EXPECT_EQ(PveStageIndex::chapterOf(stage), chapter) << stage;
}

TEST_F(PveStageIndexTest, StagesAreMatchedToTheirChapterExactly) {
    const Value stages = table({"M_1_1", "M_12_1", "M_1_2", "M_12_2", "M_112_1", "M_000_0"});
    EXPECT_EQ(PveStageIndex::stagesOf(stages, "M_1"), (Ids{"M_1_1", "M_1_2"}));
    EXPECT_EQ(PveStageIndex::stagesOf(stages, "M_12"), (Ids{"M_12_1", "M_12_2"}));
    EXPECT_EQ(PveStageIndex::stagesOf(stages, "M_000"), (Ids{"M_000_0"}));
    EXPECT_EQ(PveStageIndex::stagesOf(stages, ""), Ids{});
    EXPECT_EQ(PveStageIndex::stagesOf(stages, "M_9"), Ids{});
    EXPECT_EQ(PveStageIndex::stagesOf(Value::null(), "M_1"), Ids{});
    EXPECT_EQ(PveStageIndex::stagesOf(Value::newArray(), "M_1"), Ids{});
}

TEST_F(PveStageIndexTest, ATableIsGroupedOnceUntilItIsReplacedOrItsSizeChanges) {
    Value stages = table({"M_1_1", "M_2_1"});
    PveStageIndex::stagesOf(stages, "M_1");
    PveStageIndex::stagesOf(stages, "M_2");
    EXPECT_EQ(PveStageIndex::buildCount(), 1u);

    // Another table (the tutorial's copy) is grouped on its own; going back costs nothing.
    const Value other = table({"M_1_1"});
    PveStageIndex::stagesOf(other, "M_1");
    PveStageIndex::stagesOf(stages, "M_1");
    EXPECT_EQ(PveStageIndex::buildCount(), 2u);

    // A stage added in place.
    stages.set("M_1_2", Value::newObject());
    EXPECT_EQ(PveStageIndex::stagesOf(stages, "M_1"), (Ids{"M_1_1", "M_1_2"}));
    EXPECT_EQ(PveStageIndex::buildCount(), 3u);

    // A new configuration reply: a new table with the same ids.
    stages = table({"M_1_1", "M_2_1", "M_2_2"});
    EXPECT_EQ(PveStageIndex::stagesOf(stages, "M_2"), (Ids{"M_2_1", "M_2_2"}));
    EXPECT_EQ(PveStageIndex::buildCount(), 4u);
}

}  // namespace
