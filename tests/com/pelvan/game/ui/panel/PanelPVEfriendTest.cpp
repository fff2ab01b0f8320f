// The assisting-friend choice: who is offered (help dates, bots, the friends' recent login and a
// login that is no date), the order by power with the two random moves outside a tutorial, the
// fight-alone bar's four conditions and the choices a row and the bar make.
#include <gtest/gtest.h>

#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/PveStageFixture.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "lattice/data/ListCollection.h"

namespace pvestage {
namespace {

Value date(double seconds) { return Value::date(seconds * 1000); }

Value candidate(const std::string& uid, const std::string& aid, int lv) {
    return Value::newObject({{"uid", uid}, {"name", "P" + uid}, {"lv", 20}, {"vip_lv", 0},
                             {"avatar", Value::newObject({{"aid", aid}, {"lv", lv}, {"slv", 1}})}});
}

struct FriendChoiceTest : PveStageTest {
    static std::string uids(const Value& list) {
        std::string out;
        for (std::size_t i = 0; i < list.length(); ++i) out += list[i]["uid"].toString() + " ";
        return out;
    }
    static void setHelpDates(const Value& strangers, const Value& friends) {
        setPlayer("records", Value::newObject({{"help_suids", strangers}, {"help_fuids", friends}}));
    }
};

TEST_F(FriendChoiceTest, WhoIsOffered) {
    const double now = kNow;
    GlobalData::s_tempOnline = Value::newArray({candidate("s1", "A_1001_3|1", 5), candidate("s2", "A_1001_3|2", 5),
                                                candidate("bot_3", "A_1001_3|3", 5), candidate("s4", "A_1001_3|4", 5)});
    Value recent = candidate("f1", "A_1001_3|5", 5);
    recent.set("login_time", date(now - 30 * 60 + 1));   // 1 s within the 30 minutes
    Value boundary = candidate("f2", "A_1001_3|6", 5);
    boundary.set("login_time", date(now - 30 * 60));     // exactly 30 minutes: not earlier
    Value noDate = candidate("f3", "A_1001_3|7", 5);
    noDate.set("login_time", "yesterday");
    Value busy = candidate("f4", "A_1001_3|8", 5);
    busy.set("login_time", date(now - 60));
    GlobalData::s_tempFriend = Value::newArray({recent, boundary, noDate, busy});
    setHelpDates(Value::newObject({{"s1", date(now + 100)},    // may assist later
                                   {"s2", date(now - 1)},      // may again
                                   {"bot_3", date(now + 100)}, // a bot: offered anyway
                                   {"s4", "soon"}}),           // no date: absent
                 Value::newObject({{"f4", date(now)}}));       // not earlier than now
    const Value list = PanelPVEfriend::candidates(now);
    EXPECT_EQ(uids(list), "s2 bot_3 s4 f1 ");
    for (std::size_t i = 0; i < list.length(); ++i)
        EXPECT_EQ(list[i]["isF"].toNumber(), list[i]["uid"].toString()[0] == 'f' ? 1 : 0);
    // The rows are the replies' records themselves, which keep the marks.
    EXPECT_TRUE(list[std::size_t{0}].identical(GlobalData::s_tempOnline[std::size_t{1}]));
}

TEST_F(FriendChoiceTest, TheFightAloneBarsFourConditions) {
    Value startLv = Value::newArray();
    for (int i = 0; i < 13; ++i) startLv.push(1);
    startLv.push(20);   // element 13: the level for fighting alone
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("start_lv", startLv);
    GlobalData::s_mConfig_simple = simple;
    GlobalData::s_tempPVE_type = "status_pve_normal";
    GlobalData::s_tempPVE_combatID = "M_1_3";   // "M_1" has 3 stars everywhere
    struct Case {
        const char* name;
        int lv;
        int isVip;
        const char* stage;
        bool offered;
    } cases[] = {{"all hold", 20, 1, "M_1_3", true},
                 {"level below", 19, 1, "M_1_3", false},
                 {"no VIP switch", 20, 0, "M_1_3", false},
                 {"two stars", 20, 1, "M_2_1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPlayer("lv", c.lv);
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", c.isVip}});
        GlobalData::s_tempPVE_combatID = c.stage;
        EXPECT_EQ(PanelPVEfriend::offersFightAlone(), c.offered);
    }
}

TEST_F(FriendChoiceTest, ARowChoosesAndTheAloneEntryChoosesNoOne) {
    GlobalData::s_tempPVE_combatID = "M_1_3";
    auto row = std::make_shared<ItemPVEfriend>();
    show(row);
    // The entry that stands for fighting alone.
    GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "old"}});
    row->setData(Value::newObject({{"uid", "alone"}, {"isF", -1}}));
    row->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_TRUE(GlobalData::s_isNoFriendToPVE);
    EXPECT_TRUE(GlobalData::s_tempHelpAvatar.isNull());
    EXPECT_EQ(countMade("PanelPVEembattle"), 1);
    // A friend's row.
    showPanel("center_pve");
    Value chosen = candidate("f1", "A_1001_3|5", 5);
    chosen.set("isF", 1);
    row->setData(chosen);
    row->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_FALSE(GlobalData::s_isNoFriendToPVE);
    EXPECT_EQ(GlobalData::s_tempHelpAvatar["uid"].toString(), "f1");
    EXPECT_EQ(countMade("PanelPVEembattle"), 2);
    // The row's hero card reads the chosen record's hero, given its "id".
    EXPECT_EQ(chosen["avatar"]["id"].toString(), "A_1001_3|5");
    row->removeFromParent(true);
}

// The points line shows the assist's points as the game constants give them, for a friend the
// first and for a stranger the second.
TEST_F(FriendChoiceTest, TheRowTellsTheAssistsPointsAsConfigured) {
    pvehub::GlobalLanguageStr::setText("20036", "Points +@0");
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("score_config", Value::newArray({10, 2.5}));
    struct Case {
        int isF;
        const char* shown;
    } cases[] = {{1, "Points +10"}, {0, "Points +2.5"}};
    for (const Case& c : cases) {
        auto row = std::make_shared<ItemPVEfriend>();
        show(row);
        Value record = candidate("p1", "A_1001_3|5", 5);
        record.set("isF", c.isF);
        row->setData(record);
        ASSERT_TRUE(row->mTxt_num) << c.isF;
        EXPECT_EQ(row->mTxt_num->text(), c.shown) << c.isF;
        row->removeFromParent(true);
    }
}

}  // namespace
}  // namespace pvestage
