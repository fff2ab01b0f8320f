// The wash, its save and its cancel against the local test gateway: each request as the screen
// sends it, the replies stored (even after the pop-up closed), and a short or wrongly typed reply
// or an error code changing neither the items, the pending result nor the balances.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/screen/PanelEquipWash.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelEquipWash;
using platform::Value;

// Turning a whole tree into text lets one EXPECT_EQ compare every field at once and print both
// sides on a failure.
std::string json(const Value& v) { return platform::Json::stringify(v); }

class EquipWashGatewayTest : public testing_net::GatewayTest {
protected:
    // The item starts without a halo, so the experience read after a wash is what the wash added,
    // on top of what a save reply brought.
    const std::string items = R"({"101":{"eid":"E_1101_3","lv":5,"new_4attrs":{"hit":2,"crit":1}}})";

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.equip_wash", "user.equip_wash_save", "user.equip_wash_cancel"});
        GlobalData::s_userData(platform::Json::parse(R"({"lv": 30, "mark": 1000, "coin": 50, "attrs": {},
            "records": {"coin_wash_count": 0}, "my_equips": )" + items + "}"));
        GlobalData::s_tempEquipCurrSelected = "101";
        // These two tables are static and outlive the test. They are kept here before being
        // replaced, and TearDown puts them back so the next test sees its own configuration.
        savedConfig = GlobalData::s_mConfig_simple;
        savedEquips = GlobalData::s_mConfig_equip;
        GlobalData::s_mConfig_equip = platform::Json::parse(
            R"({"E_1101_3": {"id": "E_1101_3", "name": "Steel Sword", "pl": [0, 60, 0, 0, 0, 0, "hit", "crit", null, 0], "gold": 300}})");
        // The manager is cleared after each swap of the equipment table, here and in TearDown.
        // Keep the two together when changing either.
        com::pelvan::game::command::equip::EquipManager::clear();
        // 5 marks a wash and star; 10 halo experience a mark wash.
        GlobalData::s_mConfig_simple = platform::Json::parse(
            R"({"equip_config": [100, 5, 60, 1, 1, 1, 0, 5, 10, 20, 3, 0, -1], "equipwash": [100, 2, 10, 30, 0.05, 5]})");
    }
    Value savedConfig;
    Value savedEquips;
    void TearDown() override {
        GlobalData::s_mConfig_simple = savedConfig;
        GlobalData::s_mConfig_equip = savedEquips;
        com::pelvan::game::command::equip::EquipManager::clear();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    // Replies, service errors and broadcast errors all count, and the count runs from the start of
    // the test. Pass the total so far (1, 2, 3, 4), not the number of new answers. Reaching it
    // does not mean success, so the caller must still check the stored data.
    bool waitForAnswers(int n) {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= n;
        });
    }
    // A press of the button on a screen that is gone before the answer comes.
    void press(const char* button, bool chooseMarks = false) {
        auto screen = std::make_shared<PanelEquipWash>();
        // The screen is never put on a stage here, so the item is set by hand.
        screen->mCurr_eid = "101";
        // Only a wash needs an option. A save or a cancel works on the result already pending.
        if (chooseMarks) screen->mCurr_selectPrice = Value::newObject({{"type", "mark"}, {"num", 1}});
        screen->pressButton(button, true);
        // This drops the test's own reference while the request is still open, so whatever the
        // tests later read was stored without help from the test holding the screen.
        screen.reset();
    }
    static Value user() { return GlobalData::s_userData(); }
};

TEST_F(EquipWashGatewayTest, AWashSavedThenAnotherCancelled) {
    press(PanelEquipWash::BTN_NAME_WASH, true);
    ASSERT_TRUE(waitForAnswers(1));
    const Value request = platform::Json::parse(gateway.get("/__log"))[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.equip_wash");
    EXPECT_EQ(request["params"]["eqid"].toString(), "101");
    EXPECT_EQ(request["params"]["ttype"].toString(), "mark");
    EXPECT_EQ(request["params"]["num"].toNumber(), 1);
    const Value reply = platform::Json::parse(testing_net::defaultReply("user.equip_wash"));
    // The first entry of the reply is the new balance itself and replaces the old one. It is not
    // an amount to subtract.
    EXPECT_EQ(user()["mark"].toNumber(), reply["data"][std::size_t{0}].toNumber());
    const Value forge = user()["attrs"]["equip_forge"];
    EXPECT_EQ(forge["eqid"].toString(), "101");
    EXPECT_EQ(forge["ttype"].toString(), "mark");
    EXPECT_EQ(json(forge["save_status"]), json(reply["data"][std::size_t{1}]));
    // One mark wash adds 10 x 1 = 10 to an item that had no halo.
    EXPECT_EQ(user()["my_equips"]["101"]["halo"]["exp"].toNumber(), 10);

    press(PanelEquipWash::BTN_NAME_SAVE);
    ASSERT_TRUE(waitForAnswers(2));
    // A save replaces the whole item record with the reply's data, so the halo and every other key
    // must come back in it.
    const Value saved = platform::Json::parse(testing_net::defaultReply("user.equip_wash_save"))["data"];
    EXPECT_EQ(json(user()["my_equips"]["101"]), json(saved));
    EXPECT_TRUE(user()["attrs"]["equip_forge"].isNull());

    press(PanelEquipWash::BTN_NAME_WASH, true);
    ASSERT_TRUE(waitForAnswers(3));
    // Back sends the cancel. The gateway's log keeps growing through the test, so this fourth
    // request is found at index 3.
    press(PanelEquipWash::BTN_NAME_BACK);
    ASSERT_TRUE(waitForAnswers(4));
    const Value log = platform::Json::parse(gateway.get("/__log"));
    EXPECT_EQ(log[std::size_t{3}]["envelope"]["method"].toString(), "user.equip_wash_cancel");
    EXPECT_TRUE(user()["attrs"]["equip_forge"].isNull());
    // The save reply's record replaced the item, so 20 is reached only if that record carries the
    // first wash's 10 and the second wash adds 10 more.
    EXPECT_EQ(user()["my_equips"]["101"]["halo"]["exp"].toNumber(), 20) << "the cancel keeps the halo the wash added";
    EXPECT_EQ(GlobalData::s_tempEquipCurrSelected, "101");
}

TEST_F(EquipWashGatewayTest, AShortOrWronglyTypedReplyOrAnErrorChangesNothing) {
    // The snapshot covers the whole user, so a change to a balance, a record count or an item
    // would show up.
    const std::string before = json(user());
    struct Case {
        const char* what;
        const char* reply;
    };
    // The params are valid in each case, so only the shape of the data can cause the refusal. The
    // replies go straight to applyWash, without a request.
    for (const Case& c : std::vector<Case>{
             {"no data", R"({"params": {"eqid": "101", "ttype": "mark", "num": 1}})"},
             {"the balance alone", R"({"params": {"eqid": "101", "ttype": "mark", "num": 1}, "data": [5]})"},
             {"a text for the balance", R"({"params": {"eqid": "101", "ttype": "mark", "num": 1}, "data": ["5", {}]})"},
             {"no result object", R"({"params": {"eqid": "101", "ttype": "mark", "num": 1}, "data": [5, 3]})"},
             {"an object", R"({"params": {"eqid": "101", "ttype": "mark", "num": 1}, "data": {"mark": 5}})"},
         }) {
        EXPECT_FALSE(PanelEquipWash::applyWash(platform::Json::parse(c.reply))) << c.what;
        EXPECT_EQ(json(user()), before) << c.what;
    }
    // The save needs a pending result to act on. The set goes through a handle on the shared user
    // data, and the second snapshot is taken after it.
    Value attrs = user()["attrs"];
    attrs.set("equip_forge", platform::Json::parse(R"({"eqid": "101", "ttype": "mark", "num": 1, "save_status": {"hit": 1}})"));
    const std::string pendingBefore = json(user());
    for (const char* reply : {R"({})", R"({"data": 0})", R"({"data": [1, 2]})"}) {
        EXPECT_FALSE(PanelEquipWash::applyWashSave(platform::Json::parse(reply))) << reply;
        EXPECT_EQ(json(user()), pendingBefore) << "a short save reply cannot delete the item: " << reply;
    }
    // The data holds an object as a good save reply would, so the return code alone has to stop it
    // from being stored.
    gateway.scenario("user.equip_wash_save", R"({"return_code": 7, "data": {"eid": "E_1101_3"}})");
    press(PanelEquipWash::BTN_NAME_SAVE);
    // The direct apply calls above sent nothing, so this error is the first answer of the test.
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(json(user()), pendingBefore);
}

}  // namespace
