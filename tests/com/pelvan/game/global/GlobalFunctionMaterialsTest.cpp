// Star-up and phase-up material lists (the player's hero records themselves, which keep the keys
// the lists write) and
// the star-change ids.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/FakeCalculators.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::RuleCalculators;
using platform::Value;

namespace {

// Ids come out in list order, so comparing them with an expected vector checks the sorting as well
// as which heroes were let in.
std::vector<std::string> idsOf(const Value& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i]["id"].toString());
    return out;
}

// An undefined phase leaves the key out, while null and 0 are stored as given, so the tests can
// tell a missing phase from an empty one. All trained points go into "hp" and the other three keys
// stay 0, which makes the hero's point total equal to pith.
Value hero(int lv, int slv, Value phase, int pith) {
    Value h = Value::newObject({{"lv", lv}, {"slv", slv}, {"hp", pith}, {"ap", 0}, {"de_ph", 0}, {"de_ma", 0}});
    if (!phase.isUndefined()) h.set("phase", phase);
    return h;
}

class MaterialsTest : public testing_rules::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        GlobalData::s_mUserData = Value::newObject(
            {{"team", Value::newArray({Value::newArray({"A_1_3|1", nullptr, nullptr, nullptr, nullptr})})},
             {"attrs", Value::newObject({{"dn", Value::newObject({{"1", Value::newArray({1, "A_1_3|2"})}})}})},
             {"avatars", Value::newObject({{"A_1_3|1", hero(1, 1, Value(), 0)},       // in the team
                                           {"A_1_3|2", hero(1, 1, Value(), 0)},       // in a DN slot
                                           {"A_1_3|3", hero(1, 1, Value(), 0)},       // locked
                                           {"A_1_3|4", hero(1, 1, Value(), 0)},       // the target
                                           {"A_2_3|5", hero(9, 2, Value(), 3)},
                                           {"A_2_3|6", hero(4, 1, Value(0), 3)},
                                           {"A_2_3|7", hero(2, 3, Value::null(), 1)},
                                           {"A_2_3|8", hero(1, 1, Value(1), 0)},
                                           {"A_2_3|9", hero(2, 1, Value(), 5)}})}});   // morphed
        // The lock table is keyed by the number after the bar, not by the full id: "3" locks
        // "A_1_3|3".
        GlobalData::s_tempAvatarLock = Value::newObject({{"3", "3"}});
        // Unlike the lock table, the fake is keyed by the full id. The morph keeps this hero out
        // of the phase list but not out of the star list.
        fake->heroes["A_2_3|9"].morph = 1;
    }
};

TEST_F(MaterialsTest, ListsLeaveOutTheFourExclusionsAndHoldThePlayersRecords) {
    const Value self = Value::newObject({{"id", "A_1_3|4"}, {"lv", 5}});
    // The star list has to be asked for before the phase list, because getPhaseUpItems writes
    // phases into the records and the check that "A_2_3|5" has none would then fail.
    const Value star = GlobalFunction::getStarUpItems(self);
    // Fewest trained points come first, then the lower level: hero 8 has 0 points, 7 has 1, 6 and
    // 5 both have 3 and are split by levels 4 and 9, and 9 has 5.
    EXPECT_EQ(idsOf(star), (std::vector<std::string>{"A_2_3|8", "A_2_3|7", "A_2_3|6", "A_2_3|5", "A_2_3|9"}));
    EXPECT_EQ(star[2]["pithNum"].toNumber(), 3);
    EXPECT_EQ(star[0]["phase"].toNumber(), 1);
    const Value& avatars = GlobalData::s_mUserData["avatars"];
    EXPECT_TRUE(star[2].identical(avatars["A_2_3|6"])) << "the rows are the player's records";
    EXPECT_EQ(avatars["A_2_3|6"]["pithNum"].toNumber(), 3);
    EXPECT_EQ(avatars["A_1_3|1"]["id"].toString(), "A_1_3|1") << "every record is given its id, a skipped one too";
    EXPECT_FALSE(avatars["A_1_3|1"].has("pithNum")) << "a skipped record gets no points";
    EXPECT_FALSE(avatars["A_2_3|5"].has("phase")) << "the star list writes no phase";
    const Value phase = GlobalFunction::getPhaseUpItems(self);
    // Hero 8 drops out because its phase is 1 while the target counts as phase 0, and hero 9
    // because it is morphed. The other three, with a phase that is missing, null or 0, all match
    // and follow levels 2, 4 and 9.
    EXPECT_EQ(idsOf(phase), (std::vector<std::string>{"A_2_3|7", "A_2_3|6", "A_2_3|5"})) << "by lv, then slv";
    EXPECT_EQ(avatars["A_2_3|5"]["phase"].toNumber(), 0) << "a missing phase is written as 0";
    EXPECT_TRUE(avatars["A_2_3|7"]["phase"].identical(Value(0))) << "a null phase too";
    // A const Value only fixes the handle. The object behind it is shared with the callee, so the
    // phase written there is visible here.
    EXPECT_EQ(self["phase"].toNumber(), 0) << "the target's missing phase too";

    // The target need not be one of the player's heroes: "x" has no record, and its phase alone
    // picks hero 8, the single record at phase 1.
    const Value phaseOne = GlobalFunction::getPhaseUpItems(Value::newObject({{"id", "x"}, {"phase", 1}}));
    EXPECT_EQ(idsOf(phaseOne), (std::vector<std::string>{"A_2_3|8"}));

    // Equal trained points order by level.
    GlobalData::s_mUserData = Value::newObject({{"team", Value::newArray({Value::newArray()})},
                                                {"avatars", Value::newObject({{"p", hero(7, 1, Value(), 2)},
                                                                              {"q", hero(3, 1, Value(), 2)}})}});
    // Both heroes have 2 points, so level 3 goes before level 7 although "p" was put in first.
    // This record has no "attrs", so the list must also work without any DN slots.
    EXPECT_EQ(idsOf(GlobalFunction::getStarUpItems(self)), (std::vector<std::string>{"q", "p"}));
}

TEST_F(MaterialsTest, PithAndStarIds) {
    EXPECT_EQ(GlobalFunction::getPithNum(Value::newObject({{"hp", 5}, {"ap", 3}, {"de_ph", 0}, {"de_ma", 2}})), 10);
    // A text value is joined before the sum goes on as a number: 5 and "3" make 53, then 0 and 2
    // are added, giving 55 instead of 10.
    EXPECT_EQ(GlobalFunction::getPithNum(Value::newObject({{"hp", 5}, {"ap", "3"}, {"de_ph", 0}, {"de_ma", 2}})), 55);
    // With "ap" missing, the 5 from "hp" is lost and only the keys after the gap count: 1 + 2 = 3.
    EXPECT_EQ(GlobalFunction::getPithNum(Value::newObject({{"hp", 5}, {"de_ph", 1}, {"de_ma", 2}})), 3)
        << "a missing key resets the total";

    // The star is the third number of the id and moves by the given step. Anything between the
    // star and the bar is dropped, as "_x" is here, and an id without a bar gets the text "null"
    // as its last part.
    const std::pair<const char*, std::pair<int, const char*>> ids[] = {
        {"A_1001_3|12", {1, "A_1001_4|12"}},
        {"A_1001_3|12", {-1, "A_1001_2|12"}},
        {"A_1001_3_x|12", {1, "A_1001_4|12"}},
        {"A_1001_3", {1, "A_1001_4|null"}},
    };
    for (const auto& [id, want] : ids) EXPECT_EQ(GlobalFunction::getStarUpId(id, want.first), want.second) << id;

    // Only star 4 is configured. A hero at star 3 therefore has a next star, while one at star 4
    // would need "A_1001_5", which is not in the table.
    GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_4", Value::newObject()}});
    EXPECT_FALSE(GlobalFunction::isNullNextStarCfgId("A_1001_3|12"));
    EXPECT_TRUE(GlobalFunction::isNullNextStarCfgId("A_1001_4|12"));
}

}  // namespace
