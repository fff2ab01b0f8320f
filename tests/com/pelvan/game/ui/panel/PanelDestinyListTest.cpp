// The destiny list: one row per filled position of the main team in order, the leader mark only on
// position 0, rows that fit their text (at least 115 high), and the player's records untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/element/ItemDestinyTeam.h"
#include "com/pelvan/game/ui/panel/PanelDestinyList.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::element::ItemDestinyTeam;
using com::pelvan::game::ui::panel::PanelDestinyList;
using platform::Value;
using screentest::GlobalData;

// Fixture that starts from the data of the default login reply and gives the player one team with
// a gap in it. Position 1 is null, so row number and position drift apart after the first row:
// rows 0, 1 and 2 belong to positions 0, 2 and 3.
struct DestinyList : screentest::ScreenFixture {
    DestinyList() {
        useScenarioConfiguration();
        Value user = platform::Json::parse(testing_net::defaultReply("user.login"))["data"];
        Value avatars = user["avatars"];
        // The avatars value refers to the object inside the user data, so this set reaches the
        // user without being written back. The record gets only lv and slv; an id or indexID_s
        // found on it later was added afterwards.
        avatars.set("A_1001_3|4", Value::newObject({{"lv", 3}, {"slv", 1}}));
        user.set("team", Value::newArray({Value::newArray({"A_1001_3|1", Value::null(), "A_2001_3|2", "A_1001_3|4"})}));
        GlobalData::s_userData(user);
    }
};

TEST_F(DestinyList, FilledPositionsGiveRowsInOrderWithTheLeaderMarkOnTheFirst) {
    const Value rows = PanelDestinyList::teamEntries();
    ASSERT_EQ(rows.length(), 3u);
    std::vector<std::pair<std::string, int>> got;
    // The position is read from indexID_s and not from the loop counter, because the two differ as
    // soon as a position is empty.
    for (std::size_t i = 0; i < rows.length(); ++i) got.emplace_back(rows[i]["id"].toString(), rows[i]["indexID_s"].toInt32());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"A_1001_3|1", 0}, {"A_2001_3|2", 2}, {"A_1001_3|4", 3}}));
    EXPECT_EQ(GlobalData::s_userData()["avatars"]["A_1001_3|4"]["indexID_s"].toInt32(), 3) << "the rows are the records themselves";
    EXPECT_EQ(GlobalData::s_userData()["avatars"]["A_1001_3|4"]["id"].toString(), "A_1001_3|4");

    std::vector<bool> leader;
    for (std::size_t i = 0; i < rows.length(); ++i) {
        auto row = std::make_shared<ItemDestinyTeam>();
        gpu.root().addChild(row);
        row->setData(rows[i]);
        // The mark is an optional child of the row, so its mere presence is what gets recorded.
        leader.push_back(bool(row->_teamLeader));
        row->removeFromParent(true);
    }
    EXPECT_EQ(leader, (std::vector<bool>{true, false, false}));

    // Without a leader at position 0 no row carries the mark.
    Value(GlobalData::s_userData()).set("team", Value::newArray({Value::newArray({Value::null(), "A_2001_3|2"})}));
    // The single row is now the first in the list but stands for position 1. A mark that followed
    // the row number would show up here.
    const Value noLeader = PanelDestinyList::teamEntries();
    ASSERT_EQ(noLeader.length(), 1u);
    auto row = std::make_shared<ItemDestinyTeam>();
    gpu.root().addChild(row);
    row->setData(noLeader[0]);
    EXPECT_FALSE(row->_teamLeader);
    row->removeFromParent(true);
}

TEST_F(DestinyList, ARowFitsItsTextAtLeast115High) {
    EXPECT_EQ(ItemDestinyTeam::rowHeightFor(50), 115);
    // 400 gives 430, which is 30 more than the text. By the same sum 50 would give 80, so the
    // lower limit of 115 applies.
    EXPECT_EQ(ItemDestinyTeam::rowHeightFor(400), 430);
    auto row = std::make_shared<ItemDestinyTeam>();
    gpu.root().addChild(row);
    row->setData(PanelDestinyList::teamEntries()[0]);
    row->fitToText(400);
    EXPECT_EQ(row->height(), 430);
    ASSERT_TRUE(row->mScale9Image);
    EXPECT_EQ(row->mScale9Image->height(), 430);
    // Going from tall to short on the same row shows that the height is set anew on each call and
    // can shrink, not only grow.
    row->fitToText(50);
    EXPECT_EQ(row->height(), 115);
    row->removeFromParent(true);
}

TEST_F(DestinyList, ThePopUpListsTheTeam) {
    auto panel = std::make_shared<PanelDestinyList>();
    gpu.root().addChild(panel);
    settle(5);
    ASSERT_TRUE(panel->mList);
    ASSERT_TRUE(panel->mList->dataProvider());
    // Three entries for four positions: the null one gets no row.
    EXPECT_EQ(panel->mList->dataProvider()->length(), 3);
    panel->removeFromParent(true);
}

}  // namespace
