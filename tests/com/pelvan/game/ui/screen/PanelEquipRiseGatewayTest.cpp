// The rise against the local test gateway: the request carries the item and the level shown; the
// reply's level and gold are stored (even after the pop-up closed); a short or wrongly typed reply
// and an error code change neither the items nor the gold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/screen/PanelEquipRise.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelEquipRise;
using platform::Value;

// Runs rises through the screen and through `PanelEquipRise::applyRise` alone, then reads the
// outcome back from `GlobalData`. The fixture seeds one player record before each test. `press`
// sends a request from a screen that is released before the answer arrives, so what gets stored
// cannot depend on that screen. Bad replies go straight into `applyRise`, while the error code has
// to travel through the gateway. Item records are compared as JSON text, which catches a change in
// any field.
std::string json(const Value& v) { return platform::Json::stringify(v); }

class EquipRiseGatewayTest : public testing_net::GatewayTest {
protected:
    // Written without spaces, because the tests compare this very text with the stringified
    // records.
    const std::string items = R"({"101":{"eid":"E_1101_3","lv":5},"102":{"eid":"E_1102_2","lv":1}})";

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.equip_rise"});
        GlobalData::s_userData(platform::Json::parse(R"({"lv": 30, "gold": 20000, "my_equips": )" + items + "}"));
        GlobalData::s_tempEquipCurrSelected = "101";
    }
    void TearDown() override {
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    // An error event ends the wait too, so a refused rise is answered at once instead of running
    // into the time limit.
    bool waitForAnswer() {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        });
    }
    // The level and price are set by hand because the screen is never put on a stage here; the
    // price of 1000 is well under the 20000 gold.
    void press() {
        auto screen = std::make_shared<PanelEquipRise>();
        screen->mCurr_lv = 5;
        screen->mPrice_num = 1000;
        screen->onTRIGGERED_up();
        screen.reset();   // the answer comes after the pop-up went
        ASSERT_TRUE(waitForAnswer());
    }
};

TEST_F(EquipRiseGatewayTest, TheRiseSendsTheItemAndItsLevelAndStoresTheNewLevelAndGold) {
    press();
    const Value request = platform::Json::parse(gateway.get("/__log"))[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.equip_rise");
    EXPECT_EQ(request["params"]["eqid"].toString(), "101");
    EXPECT_EQ(request["params"]["lv"].toNumber(), 5);
    // The expected numbers are read from the default reply itself, so the test still holds when
    // that reply is edited.
    const Value reply = platform::Json::parse(testing_net::defaultReply("user.equip_rise"));
    EXPECT_EQ(GlobalData::s_userData()["my_equips"]["101"]["lv"].toNumber(), reply["data"][std::size_t{0}].toNumber());
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), reply["data"][std::size_t{1}].toNumber());
}

TEST_F(EquipRiseGatewayTest, AShortOrWronglyTypedReplyOrAnErrorChangesNothing) {
    struct Case {
        const char* what;
        const char* reply;
    };
    for (const Case& c : std::vector<Case>{
             {"no data", R"({})"},
             {"the level alone", R"({"data": [9]})"},
             {"a text for the gold", R"({"data": [9, "lots"]})"},
             {"an object", R"({"data": {"lv": 9, "gold": 5}})"},
             {"a huge level", R"({"data": [1e15, 5]})"},
             {"a negative level", R"({"data": [-6, 5]})"},
             {"a level in part", R"({"data": [6.5, 5]})"},
         }) {
        // The player is told of it.
        com::pelvan::utils::ReplyFields::Scope reading;
        // Each case gets a fresh scope, so the unreadable entry must come from this very reply.
        EXPECT_FALSE(PanelEquipRise::applyRise(platform::Json::parse(c.reply))) << c.what;
        EXPECT_FALSE(reading.unreadable().empty()) << c.what;
        EXPECT_EQ(json(GlobalData::s_userData()["my_equips"]), items) << c.what;
        EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 20000) << c.what;
    }
    // The data is well formed on purpose: if the code 7 were ignored, level 9 and gold 5 would be
    // stored.
    gateway.scenario("user.equip_rise", R"({"return_code": 7, "data": [9, 5]})");
    press();
    EXPECT_EQ(json(GlobalData::s_userData()["my_equips"]), items);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 20000);
}

TEST_F(EquipRiseGatewayTest, AReplyForAnItemThatWentTakesTheGoldAndAddsNoRecord) {
    // Item 777 is not among the records. The result still counts as a rise, since the gold falls
    // from 20000 to 150, but `shown` is empty and no record 777 is created.
    const auto rise = PanelEquipRise::applyRise(platform::Json::parse(R"({"params": {"eqid": "777"}, "data": [9, 150]})"));
    ASSERT_TRUE(rise);
    EXPECT_FALSE(rise->shown);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 150);
    EXPECT_EQ(json(GlobalData::s_userData()["my_equips"]), items);
}

}  // namespace
