// The hero handbook: the kinds each tab lists in handbook order with numbers that continue across
// the kind tabs, the kinds left out (a negative handbook place), the score rules (a store number
// of 0 scores the base, above 0 the base times the multiplier, missing nothing) with the same
// score on every tab, the build switch that shows every kind, and the store from the local
// gateway, where a reply without a store shows every kind as missing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/PanelHelpAvatar.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::PanelHelpAvatar;
using com::pelvan::global::MainConfig;
using platform::Value;

// Every row is the same except for its handbook place, which goes into slot 9 of "tl". A
// difference between two kinds in these tests therefore comes from the id or the place, never from
// the rest of the row.
Value definition(int sortIndex) {
    return Value::newObject({{"tl", Value::newArray({1, 1, 1, 3, 40, 1, 300, 500, Value::newArray(), sortIndex, 1})},
                             {"pl", Value::newArray({420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "", "", ""})}});
}

// The tables and switches the handbook reads, kept apart from any gtest base class because two
// fixtures need them: one derived straight from testing::Test, the other from the gateway fixture.
// Each fixture calls setUp and tearDown itself.
struct HandbookState {
    void setUp() {
        // The places are deliberately out of id order, with a gap at 4 and one negative. Sorted by
        // place the kinds are A_1002_2 (1), A_2001_3 (2), A_1001_1 (3) and A_6001_2 (5); the last
        // is shown as number 4, since the numbers count listed kinds and do not repeat the place.
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_1", definition(3)},
                                                         {"A_1002_2", definition(1)},
                                                         {"A_2001_3", definition(2)},
                                                         {"A_3001_4", definition(-1)},
                                                         {"A_6001_2", definition(5)}});
        // Two lists of scores by grade, then the multiplier 2. The ids starting "A_1" score from
        // the first list, and the id's last part picks the entry: A_1001_1 has base 10, A_1002_2
        // has base 20.
        GlobalData::s_mConfig_ploy_system_simple = Value::newObject(
            {{"rank", Value::newObject({{"pic_coin", Value::newArray({Value::newArray({10, 20, 30}),
                                                                       Value::newArray({1, 2, 3}), 2})}})}});
        // Must follow the table change, so that no definition made from earlier rows is used with
        // the new ones.
        AvatarManager::clear();
    }
    // The switches, the store and the tables are static and outlive a test. A switch left on would
    // show every kind, or shift the tabs, in the tests that run later.
    void tearDown() {
        MainConfig::s_isAllBook = false;
        MainConfig::s_isHasBuilding = false;
        GlobalData::s_mConfig_ploy_system_simple = Value::null();
        GlobalData::s_avatarStoreObj = Value::null();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        AvatarManager::clear();
    }
};

struct Handbook : testing::Test {
    HandbookState state;
    // One kind for each rule: above 0, exactly 0 and below 0. A_2001_3 is left out on purpose, as
    // the kind that is missing.
    Value store = Value::newObject({{"A_1001_1", 3}, {"A_1002_2", 0}, {"A_6001_2", -1}});
    void SetUp() override { state.setUp(); }
    void TearDown() override { state.tearDown(); }
    // Joins id and number, as in "A_1001_1#3", so that one comparison checks both the order and
    // the numbering.
    static std::vector<std::string> listed(const PanelHelpAvatar::Book& b) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < b.entries.length(); ++i)
            out.push_back(b.entries[i]["id"].toString() + "#" + b.entries[i]["numberIndex"].toString());
        return out;
    }
};

TEST_F(Handbook, EachTabListsItsKindsInHandbookOrderNumberedAcrossTheTabs) {
    struct Case {
        int tab;
        std::vector<std::string> listed;
    };
    // The same kind can carry a different number on tab 0 and on its own tab. A_2001_3 is second
    // by place among all kinds, but on tab 2 it is number 3, because tab 1 has already used 1 and
    // 2.
    const std::vector<Case> cases = {
        {0, {"A_1002_2#1", "A_2001_3#2", "A_1001_1#3", "A_6001_2#4"}},
        {1, {"A_1002_2#1", "A_1001_1#2"}},
        {2, {"A_2001_3#3"}},
        {3, {"A_6001_2#4"}},   // without the builders' tab the fourth lists kind 4 after kinds 1 and 2
    };
    for (const auto& c : cases) {
        const auto b = PanelHelpAvatar::book(store, c.tab);
        EXPECT_EQ(listed(b), c.listed) << c.tab;
        EXPECT_EQ(b.score, 40) << "every tab scores every listed kind: " << c.tab;
        EXPECT_EQ(b.counts[std::size_t{0}].toNumber(), 4) << "the kind of handbook place -1 is not counted";
        EXPECT_EQ(b.counts[std::size_t{1}].toNumber(), 2);
        // The counts are indexed by kind, not by tab: A_6001_2 is counted under 4 although tab 3
        // lists it here.
        EXPECT_EQ(b.counts[std::size_t{4}].toNumber(), 1);
    }
    // Building a book writes numberIndex into the configuration's own entries, so a book for
    // another tab renumbers them. The numbers have to be read before the next book is built, as
    // the loop above does.
    EXPECT_TRUE(GlobalData::s_mConfig_avatar["A_1001_1"].has("numberIndex")) << "the rows are the table's own entries";
}

TEST_F(Handbook, TheScoreOfAKindFollowsItsStoreNumber) {
    struct Case {
        const char* id;
        double score;
    };
    for (const Case& c : {Case{"A_1001_1", 20},    // 3: grade 1 of the "A_1" scores, times 2
                          Case{"A_1002_2", 20},    // 0: grade 2, plain
                          Case{"A_2001_3", 0},     // missing
                          Case{"A_6001_2", 0}})    // negative
        EXPECT_EQ(PanelHelpAvatar::countTypeScore(store, c.id), c.score) << c.id;
}

TEST_F(Handbook, ObtainedKindsShowTheirCardAndTheBuildSwitchShowsEvery) {
    EXPECT_TRUE(PanelHelpAvatar::isObtained(store, "A_1002_2"));
    EXPECT_FALSE(PanelHelpAvatar::isObtained(store, "A_2001_3"));
    EXPECT_FALSE(PanelHelpAvatar::isObtained(store, "A_6001_2"));
    // Turned on only after the checks above, so A_2001_3 is seen to change from missing to shown
    // with the same store. The score is worked out from the store alone and stays 20 + 20 = 40.
    MainConfig::s_isAllBook = true;
    EXPECT_TRUE(PanelHelpAvatar::isObtained(store, "A_2001_3"));
    EXPECT_EQ(PanelHelpAvatar::book(store, 0).score, 40) << "still no score for kinds never obtained";
}

TEST_F(Handbook, TheBuildersTabListsKind3AndTheNextTabFollowsIt) {
    MainConfig::s_isHasBuilding = true;
    // Place 4 fills the gap. Kind 1 uses numbers 1 and 2 and kind 2 uses 3, so the new kind is 4
    // on tab 3, and A_6001_2 moves to tab 4 as number 5.
    GlobalData::s_mConfig_avatar.set("A_5001_1", definition(4));
    AvatarManager::clear();
    EXPECT_EQ(listed(PanelHelpAvatar::book(store, 3)), std::vector<std::string>{"A_5001_1#4"});
    EXPECT_EQ(listed(PanelHelpAvatar::book(store, 4)), std::vector<std::string>{"A_6001_2#5"});
}

class HandbookGatewayTest : public testing_net::GatewayTest {
protected:
    HandbookState state;

    // The gateway comes up first and goes down last; the handbook's state is set and cleared
    // inside its lifetime.
    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.get_avatar_store"});
        state.setUp();
    }
    void TearDown() override {
        state.tearDown();
        GatewayTest::TearDown();
    }
    // Asks for the store and waits for the outcome. Old events are dropped first, so the count
    // belongs to this request, and either error event ends the wait as well, so a refused call
    // does not run until the pump gives up.
    void fetch() {
        events.clear();
        SendServiceRPCFun::send_user_get_avatar_store([](const Value& re) { PanelHelpAvatar::applyStore(re); });
        ASSERT_TRUE(zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        }));
    }
};

TEST_F(HandbookGatewayTest, TheStoreComesFromTheReplyAndAReplyWithoutOneShowsEveryKindMissing) {
    fetch();
    EXPECT_EQ(GlobalData::s_avatarStoreObj["A_1001_3"].toNumber(), 3);
    // From here the same call is answered without a store. The result has to be an object all the
    // same, because the handbook looks kinds up in it.
    gateway.scenario("user.get_avatar_store", R"({"data": {}})");
    fetch();
    ASSERT_TRUE(GlobalData::s_avatarStoreObj.isObject());
    const auto b = PanelHelpAvatar::book(GlobalData::s_avatarStoreObj, 0);
    // The listing comes from the definitions, not from the store, so all four kinds are there even
    // though none is obtained.
    EXPECT_EQ(b.entries.length(), 4u);
    for (std::size_t i = 0; i < b.entries.length(); ++i)
        EXPECT_FALSE(PanelHelpAvatar::isObtained(GlobalData::s_avatarStoreObj, b.entries[i]["id"].toString()));
    EXPECT_EQ(b.score, 0);
}

}  // namespace
