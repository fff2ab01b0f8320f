// The book feeding against the local test gateway: the request carries the book and the food
// books; the reply's book record and gold are stored and the food books leave the record, even
// after the pop-up closed; an error code changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/screen/PanelEquipBook.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelEquipBook;
using platform::Value;

// Values are compared as their serialised text, so one expectation covers a whole record with its
// nested keys.
std::string json(const Value& v) { return platform::Json::stringify(v); }

// The book selected, the food selection and the player's record are static state shared with other
// tests, so SetUp writes them afresh and TearDown resets them.
class EquipBookGatewayTest : public testing_net::GatewayTest {
protected:
    // SetUp splices this text into the player's record and the error test compares it with the
    // serialised record, so it must stay written as the serialiser prints it: no spaces and the
    // same key order.
    const std::string items = R"({"601":{"eid":"E_6101_3","lv":1,"slv":2},"602":{"eid":"E_6101_3","lv":1,"slv":1}})";

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.swallow_skillbook"});
        GlobalData::s_userData(platform::Json::parse(R"({"lv": 30, "gold": 20000, "my_equips": )" + items + "}"));
        GlobalData::s_tempEquipCurrSelected = "601";
        GlobalFunction::clearBookFood();
        // 602 goes in after the clearing, so it is the one food book of the request.
        com::pelvan::game::ui::shape::LimitedSelection::bookFood().add("602");
    }
    void TearDown() override {
        GlobalFunction::clearBookFood();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    // Either error event ends the wait as well as a reply, so the error test gets its answer here
    // instead of waiting for a success that does not come.
    bool waitForAnswer() {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        });
    }
    // The local pointer is the test's own hold on the panel, and it is dropped before the wait. A
    // failed ASSERT_TRUE leaves this helper only; the test body goes on with its checks.
    void press() {
        auto screen = std::make_shared<PanelEquipBook>();
        screen->onTRIGGERED_book();
        screen.reset();   // the answer comes after the pop-up went
        ASSERT_TRUE(waitForAnswer());
    }
};

TEST_F(EquipBookGatewayTest, TheFeedingSendsTheBookAndItsFoodAndStoresTheReply) {
    press();
    const Value request = platform::Json::parse(gateway.get("/__log"))[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.swallow_skillbook");
    EXPECT_EQ(request["params"]["eqid"].toString(), "601");
    EXPECT_EQ(json(request["params"]["eqids"]), R"(["602"])");
    const Value reply = platform::Json::parse(testing_net::defaultReply("user.swallow_skillbook"));
    // The expected text holds 601 alone, so this one comparison checks both that the reply's
    // record was stored and that 602 left the record.
    EXPECT_EQ(json(GlobalData::s_userData()["my_equips"]), "{\"601\":" + json(reply["data"]["equip"]) + "}");
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), reply["data"]["gold"].toNumber());
    EXPECT_EQ(GlobalData::s_tempFoodForBook.length(), 0u);
}

TEST_F(EquipBookGatewayTest, AnErrorCodeChangesNothing) {
    // The reply carries a well-formed record and gold beside the code, so the code alone is the
    // reason to refuse it. Skill level 9 and gold 1 differ from the stored 2 and 20000, so a
    // stored reply would show.
    gateway.scenario("user.swallow_skillbook", R"({"return_code": 7, "data": {"equip": {"eid": "E_6101_3", "slv": 9}, "gold": 1}})");
    press();
    EXPECT_EQ(json(GlobalData::s_userData()["my_equips"]), items);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 20000);
    // The food stays chosen after an error: 602 is still in the selection.
    EXPECT_EQ(GlobalData::s_tempFoodForBook.length(), 1u);
}

}  // namespace
