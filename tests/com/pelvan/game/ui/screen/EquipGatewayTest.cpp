// Dressing and selling against the local test gateway: putting on and taking off send the exact
// sets and keep the echoed sets; a refused dress brings back the last accepted sets and tells the
// screens again; a sale sends the picked ids, stores the three totals and removes the sold items
// even after the screen closed; a short sale reply keeps what it does not carry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/ui/element/ItemEquipSelect.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::OptimisticRecordChange;
using com::pelvan::game::ui::element::ItemEquipSelect;
using com::pelvan::game::ui::element::ZAV_TeamSet;
using com::pelvan::game::ui::screen::PanelEquipSellSelect;
using platform::Value;
namespace shape = com::pelvan::game::ui::shape;

// Comparing serialised text checks the order, the nulls and the number of entries of a nested
// value in a single expectation.
std::string json(const Value& v) { return platform::Json::stringify(v); }

// Each test starts from the same player, with 101 worn in the first slot of set 0, set 1 empty,
// and 102 and 103 free. Changes go through the local gateway, and the tests then compare the
// logged request with what the player's record holds.
class EquipGatewayTest : public testing_net::GatewayTest {
protected:
    // Counts the UPDATE_PANELEQUIP events, which is how the tests see that the screens were told
    // to redraw.
    int redraws = 0;

    void SetUp() override {
        // The base fixture is set up first and torn down last, so the gateway is there for the
        // whole of this class's own preparation and clean-up.
        GatewayTest::SetUp();
        serveDefaultReplies({"user.equip_dress", "user.equip_sell"});
        GlobalData::s_userData(platform::Json::parse(R"({
            "gold": 100, "mark": 7,
            "attrs": {"dust": [1, 2, 3, 4]},
            "as_equips": [["101", null, null, null, null, null], [null, null, null, null, null, null]],
            "my_equips": {"101": {"eid": "E_1101_3", "lv": 2}, "102": {"eid": "E_1102_2", "lv": 1},
                          "103": {"eid": "E_1103_4", "lv": 1}}
        })"));
        GlobalData::s_mEventDispatcher->addEventListener(ItemEquipSelect::UPDATE_PANELEQUIP,
                                                        engine::events::Listener([this] { ++redraws; }));
        // Together with the slot index below this aims a tap at the first slot of the second set.
        // That is why dressing 102 changes the second list and leaves 101 where it is.
        ZAV_TeamSet::s_mCurrIndex = 1;
        GlobalData::s_tempEquipChangeIndex = 0;
    }
    void TearDown() override {
        // The selection, the team index and the accepted sets are shared state that outlives a
        // test. Without these resets the next test would start with this one's picks.
        shape::LimitedSelection::equipSell().clear();
        ZAV_TeamSet::resetForTests();
        OptimisticRecordChange::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    // Either kind of error ends the wait as well as a reply, so a refused request does not run
    // into the time limit. The condition holds from the first answer on, so a test with several
    // requests has to count its answers itself.
    bool waitForAnswer() {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        });
    }
    // Reads the first entry of the gateway's log, which fits tests that send a single request.
    Value sent() { return platform::Json::parse(gateway.get("/__log"))[0]["envelope"]; }
    std::string sets() { return json(GlobalData::s_userData()["as_equips"]); }
    // The row's button (the change list closes before the answer: nothing of the row is needed).
    void tap(const Value& data) { ItemEquipSelect::dress(data); }
};

TEST_F(EquipGatewayTest, PuttingOnAndTakingOffSendTheExactSets) {
    struct Case {
        const char* what;
        Value data;
        const char* request;
    };
    // The cases build on one another and must stay in this order. The first leaves 101 and 102 in
    // the two sets, the second swaps them, and the third takes 101 off again. An isHad of 2 puts
    // the item on and 0 takes it off.
    const std::vector<Case> cases = {
        {"a free item goes into the slot", Value::newObject({{"id", "102"}, {"isHad", 2}}),
         R"([["101",null,null,null,null,null],["102",null,null,null,null,null]])"},
        {"an item worn elsewhere swaps with what the slot held", Value::newObject({{"id", "101"}, {"isHad", 2}}),
         R"([["102",null,null,null,null,null],["101",null,null,null,null,null]])"},
        {"taking off empties the slot", Value::newObject({{"id", "101"}, {"isHad", 0}}),
         R"([["102",null,null,null,null,null],[null,null,null,null,null,null]])"},
    };
    int answered = 0;
    for (const auto& c : cases) {
        tap(c.data);
        // The number of replies has to pass those already counted, otherwise the second round
        // would go on at once with the first round's reply.
        ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) > answered; })) << c.what;
        ++answered;
        const Value log = platform::Json::parse(gateway.get("/__log"));
        // The log grows with each case, so the newest request is its last entry.
        const Value request = log[log.length() - 1]["envelope"];
        EXPECT_EQ(request["method"].toString(), "user.equip_dress") << c.what;
        EXPECT_EQ(json(request["params"]["data"]), c.request) << c.what;
        EXPECT_EQ(sets(), c.request) << c.what << ": the echoed sets are kept";
    }
    // One redraw for each tap: an accepted answer adds none, because the screens already show the
    // sets it echoes.
    EXPECT_EQ(redraws, 3);
    // The accepted state has moved on to the last echo. It is the state a later refusal would go
    // back to.
    EXPECT_EQ(json(OptimisticRecordChange::acceptedState(OptimisticRecordChange::EQUIPS)), cases.back().request);
}

TEST_F(EquipGatewayTest, ARefusedDressBringsBackTheAcceptedSetsAndRedrawsTheScreens) {
    // Taken before the tap, because dressing changes the record at once and does not wait for the
    // answer.
    const std::string before = sets();
    // A return_code other than 0 makes the gateway's answer a refusal, and its empty data carries
    // no sets to restore from. The old sets must therefore come from the client's own accepted
    // state.
    gateway.scenario("user.equip_dress", R"({"return_code": 5, "data": {}})");
    tap(Value::newObject({{"id", "102"}, {"isHad", 2}}));
    EXPECT_NE(sets(), before) << "the screens show the change at once";
    EXPECT_EQ(redraws, 1);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(sets(), before);
    EXPECT_EQ(redraws, 2) << "the screens are told again to show the accepted sets";
}

TEST_F(EquipGatewayTest, ASaleSendsThePickedIdsStoresTheTotalsAndRemovesTheItemsAfterTheScreenClosed) {
    auto sell = shape::LimitedSelection::equipSell();
    // The picks go in as 103 and then 102, and the request must carry them in that order, not
    // sorted.
    sell.add("103");
    sell.add("102");
    auto screen = std::make_shared<PanelEquipSellSelect>();
    screen->service_sell();
    // The test gives up its pointer before the answer is pumped, so storing the totals and
    // removing the items must not depend on the test keeping the screen.
    screen.reset();
    ASSERT_TRUE(waitForAnswer());
    const Value request = sent();
    EXPECT_EQ(request["method"].toString(), "user.equip_sell");
    EXPECT_EQ(json(request["params"]["eqids"]), R"(["103","102"])");
    const Value& record = GlobalData::s_userData();
    // The player starts with 7 marks and 100 gold. Adding the reply to them would give 47 and 5450
    // instead of 40 and 5350.
    EXPECT_EQ(record["mark"].toNumber(), 40);     // the totals of the reply, not added
    EXPECT_EQ(record["gold"].toNumber(), 5350);
    EXPECT_EQ(json(record["attrs"]["dust"]), "[6,3,1,0]");
    EXPECT_EQ(json(record["my_equips"]), R"({"101":{"eid":"E_1101_3","lv":2}})");
}

// The reply is a list by position: marks, gold, dust. Each entry is judged on its own, so negative
// marks leave the 7 in place while the gold and dust beside them are still stored.
TEST_F(EquipGatewayTest, AShortOrWronglyTypedSaleReplyKeepsWhatItDoesNotCarry) {
    struct Case {
        const char* what;
        const char* reply;
        double mark, gold;
        const char* dust;
    };
    for (const Case& c : std::vector<Case>{
             {"only the marks", R"({"data": [900]})", 900, 100, "[1,2,3,4]"},
             {"a text for the gold, no dust", R"({"data": [900, "lots"]})", 900, 100, "[1,2,3,4]"},
             {"no list at all", R"({"data": {"mark": 5}})", 7, 100, "[1,2,3,4]"},
             // Totals the player holds: a negative, broken or huge one is none.
             {"negative marks", R"({"data": [-40, 5350, [6,3,1,0]]})", 7, 5350, "[6,3,1,0]"},
             {"marks in part", R"({"data": [40.5, 5350]})", 7, 5350, "[1,2,3,4]"},
             {"huge marks", R"({"data": [1e15, 5350]})", 7, 5350, "[1,2,3,4]"},
         }) {
        // This Value refers to the player's record and is no copy: the writes below prepare the
        // record that applySale changes, and the same handle then reads the result.
        Value record = GlobalData::s_userData();
        // The totals are put back before each reply, since the one before may have replaced them.
        // The bag is not: the first round removes 102, and the later ones apply a sale of an item
        // already gone.
        record.set("mark", 7);
        record.set("gold", 100);
        Value attrs = record["attrs"];
        attrs.set("dust", Value::newArray({1, 2, 3, 4}));
        PanelEquipSellSelect::applySale(platform::Json::parse(c.reply), {"102"});
        EXPECT_EQ(record["mark"].toNumber(), c.mark) << c.what;
        EXPECT_EQ(record["gold"].toNumber(), c.gold) << c.what;
        EXPECT_EQ(json(record["attrs"]["dust"]), c.dust) << c.what;
        EXPECT_TRUE(record["my_equips"]["102"].isUndefined()) << c.what;
    }
}

TEST_F(EquipGatewayTest, AServerErrorOnASaleChangesNothing) {
    // The error comes with an empty list, so neither the totals nor the sold items may be touched.
    gateway.scenario("user.equip_sell", R"({"return_code": 7, "data": []})");
    auto sell = shape::LimitedSelection::equipSell();
    sell.add("102");
    auto screen = std::make_shared<PanelEquipSellSelect>();
    screen->service_sell();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 100);
    EXPECT_FALSE(GlobalData::s_userData()["my_equips"]["102"].isUndefined());
    // The pick outlives the error, so the item is still selected when the player tries again.
    EXPECT_TRUE(sell.contains("102"));
}

}  // namespace
