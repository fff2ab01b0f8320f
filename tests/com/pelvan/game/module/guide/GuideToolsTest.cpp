// The module tutorials' rules, their device-side record and the checks on heroes, teams and
// equipment.
#include "com/pelvan/game/module/guide/GuideFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace {

using testing_guide::GuideTest;
using platform::Json;
using platform::Value;
using com::pelvan::game::ui::stage::GuidePoint;

// Gives each test its own store directory and a small rule config. The tests then write the player
// into GlobalData's statics, call GuideTools and read back its answer or the statics it keeps,
// localGuide and moduleGuideType. These outlive a single call, so the order of calls within a test
// matters.
class GuideToolsTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        // The store points at this test's own directory before the body runs, so whatever
        // loadGuide or doPreStory touches is the test's own record and not one left by another
        // test.
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        // start_lv[5] = 10: below it the main campaign is due.
        GlobalData::s_mConfig_simple = Json::parse(R"({
            "start_lv": [5, 8, 12, 15, 20, 10, 14, 16, 18],
            "unlock_avatar": [1, 1, 5, 10, 15],
            "culture": {"culture_lv": 30, "avatar_culture": [5],
                        "price": {"coin": {"1": 20}, "culture_book": {"1": 3}}}})");
        // The index is the equipment slot and the value the level that opens it: slots 0 to 3 are
        // open from level 1, slot 4 from 30 and slot 5 from 40.
        GlobalData::s_mConfig = Json::parse(R"({"system_simple": {"equip_show": [1, 1, 1, 1, 30, 40]}})");
    }
    void TearDown() override {
        // The store is let go while its directory still exists: the member dir is destroyed only
        // after TearDown has returned.
        platform::store::EncryptedLocalStore::resetForTests();
        GuideTest::TearDown();
    }
    // A player at the level wearing the items of `worn` (position 0) with the equipment records.
    void player(int lv, const char* worn = "[]", const char* equips = "{}", const char* extra = "") {
        // The arguments are pasted in as raw JSON. `worn` becomes as_equips[0], and a text such as
        // `["1"], []` fills two positions. `extra` follows the equipment object directly, so it
        // has to bring its own leading comma.
        const std::string json = std::string("{\"lv\": ") + std::to_string(lv) + ", \"as_equips\": [" + worn +
                                 "], \"my_equips\": " + equips + extra + "}";
        GlobalData::s_mUserData = Json::parse(json);
    }
    testing_store::TestStoreDir dir;
};

TEST_F(GuideToolsTest, CheckGuideTypeAnswersNothingWhileAIsPendingOrAGuideRuns) {
    player(5, R"([])", R"({"101": {"eid": "E_1001", "lv": 1}})", R"(, "records": {"guide": {"A": 3}})");
    EXPECT_EQ(GuideTools::checkGuideType(), "0");
    EXPECT_EQ(GuideTools::moduleGuideType, "") << "not kept";
    // With the pending group gone from the records, the same level 5 player now gets an answer,
    // which shows that the entry for group A alone held it back.
    GlobalData::s_mUserData.set("records", Value::newObject());
    EXPECT_EQ(GuideTools::checkGuideType(), "1") << "below start_lv[5] the main campaign, even with spare equipment";
    EXPECT_EQ(GuideTools::moduleGuideType, "1");
    // A running guide answers "0" but leaves the kept "1" in place; the cached call further down
    // relies on that.
    GlobalData::s_currentGuide = "M3_1";
    EXPECT_EQ(GuideTools::checkGuideType(), "0");
    GlobalData::s_currentGuide.clear();
    // The cache answers only when asked not to reset.
    GlobalData::s_mUserData.set("lv", 90);
    // At level 90 the player is far above start_lv[5] = 10, so this "1" can only come from the
    // kept answer.
    EXPECT_EQ(GuideTools::checkGuideType(false), "1");
    GuideTools::resetModuleGuide();
    EXPECT_EQ(GuideTools::moduleGuideType, "");
}

TEST_F(GuideToolsTest, ModuleProgressAddsUpToDoneAndStops) {
    // Four steps of 25 reach 100 exactly. The fifth call finds the type done and must leave 100
    // rather than make it 125.
    for (int i = 0; i < 4; ++i) GuideTools::doModuleGuide("3", 25);
    EXPECT_EQ(GuideTools::localGuide["3"].toNumber(), 100);
    GuideTools::doModuleGuide("3", 25);
    EXPECT_EQ(GuideTools::localGuide["3"].toNumber(), 100);
    EXPECT_TRUE(GuideTools::hasDoneGuideType("3"));
    // A value that is no number counts as 0.
    GuideTools::localGuide.set("4", "x");
    // The text "x" is taken as 0, so the sum is 0 + 20 = 20.
    GuideTools::doModuleGuide("4", 20);
    EXPECT_EQ(GuideTools::localGuide["4"].toNumber(), 20);
}

// Each group has its own rule. M3_1 is done once an item is worn; M3_2 is open only with exactly
// one worn. M11_1 is done from level 25. M12_1 is open at level 11 alone, being done at 10 and at
// 12. M8_1 at level 40 goes by the local record, where 99 is not enough. A record of 100 also
// closes M3_2 and M12_1 while their own rule still holds them open.
TEST_F(GuideToolsTest, HasDoneGuideTypeByTheGroupsRules) {
    const char* none = "[]";
    const char* one = R"(["101"])";
    const char* two = R"(["101", "102"])";
    const struct {
        const char* type;
        int lv;
        const char* worn;
        int local;   // the local record's entry, -1 for none
        bool done;
    } cases[] = {
        {"M3_2", 10, none, -1, true},  {"M3_2", 10, one, -1, false}, {"M3_2", 10, two, -1, true},
        {"M3_2", 10, one, 100, true},  {"M3_1", 10, none, -1, false}, {"M3_1", 10, one, -1, true},
        {"M11_1", 24, none, -1, false}, {"M11_1", 25, none, -1, true}, {"M14_1", 30, none, 0, true},
        {"M12_1", 11, none, -1, false}, {"M12_1", 11, none, 100, true}, {"M12_1", 10, none, -1, true},
        {"M12_1", 12, none, -1, true},  {"M8_1", 40, none, -1, false}, {"M8_1", 40, none, 99, false},
        {"M8_1", 40, none, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " lv " + std::to_string(c.lv) + " worn " + c.worn);
        player(c.lv, c.worn);
        // A -1 makes the whole record null instead of storing -1, so those rows also cover a
        // player who has no record yet. Setting it anew in each round keeps one row's entry from
        // reaching the next.
        GuideTools::localGuide = c.local < 0 ? Value::null() : Value::newObject({{c.type, c.local}});
        EXPECT_EQ(GuideTools::hasDoneGuideType(c.type), c.done);
    }
}

TEST_F(GuideToolsTest, PreStoriesAreDoneAtOneHundredExceptTheIntroBattles) {
    EXPECT_FALSE(GuideTools::hasDonePreStory("M_001_1"));
    GuideTools::doPreStory("M_000_0");
    EXPECT_FALSE(GuideTools::hasDonePreStory("M_000_0")) << "the intro battle's story always plays";
    GuideTools::localGuide.set("M_001_1", 99);
    EXPECT_FALSE(GuideTools::hasDonePreStory("M_001_1"));
    // Here the text "100" does not count as done. doPreStory then replaces it with a value that
    // does.
    GuideTools::localGuide.set("M_001_1", "100");
    EXPECT_FALSE(GuideTools::hasDonePreStory("M_001_1")) << "not a number";
    GuideTools::doPreStory("M_001_1");
    EXPECT_TRUE(GuideTools::hasDonePreStory("M_001_1"));
    // Through the battle's host.
    auto& host = com::pelvan::game::GameBattleHost::instance();
    // A story not used above, since M_001_1 is already done by now and could not show the change
    // from false to true.
    EXPECT_FALSE(host.hasDonePreStory("M_001_2"));
    host.doPreStory("M_001_2");
    EXPECT_TRUE(host.hasDonePreStory("M_001_2"));
}

TEST_F(GuideToolsTest, TheRecordIsKeptPerUserAndZone) {
    using com::pelvan::net::SendAndSelect;
    // User id and zone together name the record, here "7_1"; both must be set before loadGuide,
    // which reads the record for the current pair.
    SendAndSelect::s_uid = "7";
    GlobalData::s_mServiceID = "1";
    GuideTools::loadGuide();
    EXPECT_TRUE(GuideTools::localGuide.isNull());
    GuideTools::saveGuide();   // nothing to save
    EXPECT_TRUE(com::pelvan::game::global::GlobalLocalStore::getCurrUserGuide("7_1").isNullish());
    GuideTools::doPreStory("M_001_1");
    GlobalData::s_mServiceID = "2";
    // Loading replaces the record in memory, so the story done in zone 1 is no longer seen. No
    // saveGuide call stands between, yet zone 1 has it again when loaded later: doPreStory stores
    // its own change.
    GuideTools::loadGuide();   // as at the login
    EXPECT_FALSE(GuideTools::hasDonePreStory("M_001_1")) << "another zone, another record";
    GuideTools::doModuleGuide("M3_1");
    GlobalData::s_mServiceID = "1";
    GuideTools::loadGuide();
    EXPECT_TRUE(GuideTools::hasDonePreStory("M_001_1"));
    EXPECT_FALSE(GuideTools::localGuide.has("M3_1"));
}

TEST_F(GuideToolsTest, TheRecordOutlivesTheProcess) {
    using com::pelvan::net::SendAndSelect;
    SendAndSelect::s_uid = "7";
    GlobalData::s_mServiceID = "1";
    // The child writes the record and the parent reads it. Memory is not shared after the fork, so
    // the parent's localGuide cannot have picked up the child's changes and the values must come
    // through the store directory.
    const pid_t pid = ::fork();
    if (pid == 0) {
        GuideTools::loadGuide();
        GuideTools::doModuleGuide("3", 50);
        GuideTools::doPreStory("M_002_1");
        // Closed by hand because _exit runs no destructors or exit handlers; it is used so that
        // the child does not go on into the rest of the test run.
        platform::store::EncryptedLocalStore::close();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status means something only after a normal exit, hence WIFEXITED first. A child
    // that crashed stops the test here instead of showing up as a missing record.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Drops the store state the parent held from before the fork and opens the same directory
    // again, so that the load starts from what the child left there.
    platform::store::EncryptedLocalStore::resetForTests();
    platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
    GuideTools::loadGuide();
    EXPECT_EQ(GuideTools::localGuide["3"].toNumber(), 50);
    EXPECT_TRUE(GuideTools::hasDonePreStory("M_002_1"));
}

// A place is open when its entry in unlock_avatar, [1, 1, 5, 10, 15], is at most the player's
// level: level 4 passes two entries, level 5 three, level 14 four. Level 0 passes none and still
// gets one place.
TEST_F(GuideToolsTest, TeamPlacesOpenByLevel) {
    const struct {
        int lv;
        int places;
    } cases[] = {{0, 1}, {1, 2}, {4, 2}, {5, 3}, {14, 4}, {15, 5}, {99, 5}};
    for (const auto& c : cases) {
        player(c.lv);
        EXPECT_EQ(GuideTools::getTeamMaxNum(), c.places) << c.lv;
    }
    GlobalData::s_mConfig_simple = Value::newObject();
    EXPECT_EQ(GuideTools::getTeamMaxNum(), 0) << "no list: no place known";
}

TEST_F(GuideToolsTest, RiseIsDueWithGoldAndALowItemAndAtMostOneHighOne) {
    // Items 2 and 4, at levels 3 and 2, count as low; items 1 and 3, at 5 and 7, as high. Wearing
    // 1, 3 and 2 fails on two high items although a low one is there, and item 1 alone fails for
    // want of a low one. An empty slot, the null, is passed over.
    const char* equips = R"({"1": {"eid": "E_1001", "lv": 5}, "2": {"eid": "E_3001", "lv": 3},
                             "3": {"eid": "E_4001", "lv": 7}, "4": {"eid": "E_5001", "lv": 2}})";
    const struct {
        int gold;
        const char* worn;
        bool due;
    } cases[] = {
        {9999, R"(["1", "2"])", false}, {10000, R"(["1", "2"])", true}, {10000, R"(["1", "3", "2"])", false},
        {10000, R"([])", false},        {10000, R"(["1"])", false},    {10000, R"([null, "4"])", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " " + c.worn);
        player(20, c.worn, equips, (std::string(", \"gold\": ") + std::to_string(c.gold)).c_str());
        EXPECT_EQ(GuideTools::checkCanRiseEquip(), c.due);
    }
}

TEST_F(GuideToolsTest, WashIsNotDueWithoutMarksOrAfterAWash) {
    // Item 1 carries a halo, the trace of a wash, and so blocks the first case despite 5000 marks.
    // The second case wears only item 2, which has none, so the 999 marks decide.
    const char* equips = R"({"1": {"eid": "E_1001", "lv": 5, "halo": {"lv": 1, "exp": 0}}, "2": {"eid": "E_3001", "lv": 3}})";
    player(20, R"(["1", "2"])", equips, R"(, "mark": 5000)");
    EXPECT_FALSE(GuideTools::checkCanWashEquip());
    player(20, R"(["2"])", equips, R"(, "mark": 999)");
    EXPECT_FALSE(GuideTools::checkCanWashEquip());
}

TEST_F(GuideToolsTest, FosteringLooksAtTheHeroesWhenOneWayToPayIsThere) {
    const struct {
        int coin;
        int books;
        bool due;
    } cases[] = {{0, 0, false}, {19, 2, false}, {20, 0, true}, {0, 3, true}};
    // The price is 20 coins or 3 books, and the two do not add up: 19 coins with 2 books is one
    // short on both sides and fails, while either full price alone is enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + " coins " + std::to_string(c.books) + " books");
        // A hero with no trained potential at level 20: below 10 x level, fostering is due.
        GlobalData::s_mUserData = Json::parse(std::string(R"({"lv": 20, "coin": )") + std::to_string(c.coin) +
                                              R"(, "attrs": {"culture_book": )" + std::to_string(c.books) +
                                              R"(}, "avatars": {"A_1001_3|0": {"lv": 20}}})");
        EXPECT_EQ(GuideTools::checkCanFosterAvatar(), c.due);
    }
}

TEST_F(GuideToolsTest, EquipmentSlotsAndTheirArrowPoints) {
    EXPECT_EQ(GuideTools::getEquipIndexPos(5), (GuidePoint{584, 491}));
    EXPECT_EQ(GuideTools::getEquipIndexPos(0), (GuidePoint{58, 285}));
    EXPECT_EQ(GuideTools::getEquipTeamIndexPos(3), (GuidePoint{380, 71}));
    const char* equips = R"({"1": {"eid": "E_1001"}, "2": {"eid": "E_2001"}, "3": {"eid": "E_5001"},
                             "4": {"eid": "E_6001"}, "5": {"eid": "E_3001"}})";
    player(20, R"(["1"], [])", equips);
    EXPECT_EQ(GuideTools::getEquipsNum(), 5);
    // Of the five items, E_2001 has no slot and E_5001 and E_6001 belong to slots still closed at
    // level 20. E_1001 and E_3001 remain, so an item already worn is counted too.
    EXPECT_EQ(GuideTools::getEquipsNum(true), 2) << "type 2 fits no slot; slots 4 and 5 open at 30 and 40";
    EXPECT_EQ(GuideTools::getUsedEquipsNum(), 1);
    EXPECT_EQ(GuideTools::checkCanEquipTeamIndex(0, 1), 1) << "slot 0 taken, slot 1 open and free";
    // Type 1 may go to slot 0 or slot 1. Position 1 wears nothing, so it gets slot 0, where
    // position 0 had to take slot 1.
    EXPECT_EQ(GuideTools::checkCanEquipTeamIndex(1, 1), 0);
    EXPECT_EQ(GuideTools::checkCanEquipTeamIndex(0, 2), -1);
    EXPECT_EQ(GuideTools::checkCanEquipTeamIndex(0, 5), -1) << "slot 4 not open yet";
    EXPECT_EQ(GuideTools::checkCanEquipTeamIndex(0, 4), 3);
    EXPECT_EQ(GuideTools::getCanEquipTeamIndex(2), -1);
    // The answer is a team position, not a slot: both positions have slot 3 free and the first is
    // given.
    EXPECT_EQ(GuideTools::getCanEquipTeamIndex(4), 0);
    EXPECT_TRUE(GuideTools::checkCanEquip());
}

TEST_F(GuideToolsTest, MissingListsAnswerNotDue) {
    // Level and money are plentiful, so a "not due" below comes from the missing lists and not
    // from a poor player.
    GlobalData::s_mUserData = Json::parse(R"({"lv": 40, "gold": 99999, "mark": 99999, "coin": 9999})");
    GlobalData::s_mConfig_simple = Value::newObject();
    GlobalData::s_mConfig = Value::newObject();
    EXPECT_EQ(GuideTools::getUsedEquipsNum(), 0);
    EXPECT_EQ(GuideTools::getEquipsNum(true), 0);
    EXPECT_EQ(GuideTools::getCanEquipList().length(), 0u);
    EXPECT_EQ(GuideTools::checkCanEquipTeamIndex(0, 1), -1);
    EXPECT_EQ(GuideTools::getCanEquipTeamIndex(1), -1);
    EXPECT_EQ(GuideTools::getUnusedEquip(), nullptr);
    EXPECT_FALSE(GuideTools::checkCanRiseEquip());
    EXPECT_FALSE(GuideTools::checkCanWashEquip());
    EXPECT_FALSE(GuideTools::checkCanFosterAvatar());
    EXPECT_FALSE(GuideTools::checkShouldPVP());
    EXPECT_EQ(GuideTools::getTeamNowNum(), 0);
    EXPECT_EQ(GuideTools::checkGuideType(), "0");
    // With start_lv present, level 12 already counted as done. Without the list there is no level
    // to compare, and with no record either the answer is not done, even at level 40.
    EXPECT_FALSE(GuideTools::hasDoneGuideType("M12_1"));
    GlobalData::s_mUserData = Value::null();
    EXPECT_EQ(GuideTools::checkGuideType(), "0");
}

TEST_F(GuideToolsTest, TeamNowNumCountsTheSelectedTeam) {
    // Null and empty text are both free places, so the first team counts 2 of its 5 entries. Team
    // 4 does not exist and counts 0.
    GlobalData::s_mUserData = Json::parse(R"({"team": [["a|1", null, "b|2", "", null], ["c|3"]]})");
    GlobalData::s_tempTeamID = 0;
    EXPECT_EQ(GuideTools::getTeamNowNum(), 2);
    GlobalData::s_tempTeamID = 1;
    EXPECT_EQ(GuideTools::getTeamNowNum(), 1);
    GlobalData::s_tempTeamID = 4;
    EXPECT_EQ(GuideTools::getTeamNowNum(), 0);
}

TEST_F(GuideToolsTest, ShouldPloyNeedsTheTeamPowerAndNoEventStage) {
    GlobalData::s_mUserData = Json::parse(R"({"lv": 30, "ploy_cids": {}})");
    // The power needed is 4000, reached exactly being enough. One entry in ploy_cids then turns
    // the answer back to false at the same power.
    GlobalData::s_tempTeamPower = 3999.99;
    EXPECT_FALSE(GuideTools::checkShouldPloy());
    GlobalData::s_tempTeamPower = 4000;
    EXPECT_TRUE(GuideTools::checkShouldPloy());
    GlobalData::s_mUserData.set("ploy_cids", Json::parse(R"({"P_1": 1})"));
    EXPECT_FALSE(GuideTools::checkShouldPloy());
}

}  // namespace
