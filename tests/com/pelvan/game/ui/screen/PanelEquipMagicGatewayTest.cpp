// The magic spend against the local test gateway: the request carries the item, the colour and
// its cost; the reply's record replaces the item's and the cost comes off the dust, even after the
// pop-up closed; after the first question, answered "no", the next spend goes at once; an error
// code or a reply whose data is no record changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/screen/PanelEquipMagic.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelEquipMagic;
using platform::Value;

// Prints numbers and strings differently, so comparing the text also checks a parameter's type.
std::string json(const Value& v) { return platform::Json::stringify(v); }

// Runs the spend through to the stored reply. The alert recorder keeps the buttons of each
// question, so a test can answer it by calling them.
class EquipMagicGatewayTest : public testing_net::GatewayTest {
protected:
    // Put into the player's record and compared with its serialised form later, so it must keep
    // the serialiser's spacing and key order.
    const std::string items = R"({"101":{"eid":"E_1101_3","lv":5,"symp":0,"magic":[5,0,7,2]}})";
    std::vector<std::optional<GlobalFunction::AlertButtonGroup>> alerts;

    void SetUp() override {
        GatewayTest::SetUp();
        serveDefaultReplies({"user.add_magic"});
        // Each of the four colours costs 10, so the dust left over shows how many spends were
        // stored.
        GlobalData::s_mConfig_simple = platform::Json::parse(R"({"dust": {"max": [100, 100, 100, 100], "add_magic": [[10, 10, 10, 10]]}})");
        // A dust of 26 pays for two spends of colour 0: 26, then 16, then 6.
        GlobalData::s_userData(platform::Json::parse(R"({"lv": 30, "attrs": {"dust": [26, 3, 1, 0]}, "my_equips": )" + items + "}"));
        GlobalData::s_tempEquipCurrSelected = "101";
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string&,
                                                std::optional<GlobalFunction::AlertButtonGroup> group)
            -> std::shared_ptr<engine::display::DisplayObject> {
            // The group is moved in before null is returned; the test calls its buttons after the
            // factory is done.
            alerts.push_back(std::move(group));
            return nullptr;
        };
    }
    void TearDown() override {
        // The factory holds the fixture's address and must not outlast it.
        GlobalFunction::s_alertFactory = nullptr;
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        GatewayTest::TearDown();
    }
    // The events are counted from the start of the test, so the number is a total: the second
    // spend waits for 2, not for 1.
    bool waitForAnswers(int n) {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= n;
        });
    }
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
};

TEST_F(EquipMagicGatewayTest, TheFirstSpendAsksAndTheNextGoesAtOnceEachStoringTheReply) {
    auto screen = std::make_shared<PanelEquipMagic>();
    screen->toMagic(0);
    // Nothing has been sent yet: the request goes out only when the question is answered below.
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(alerts[0] && alerts[0]->ok);
    alerts[0]->ok();
    ASSERT_TRUE(waitForAnswers(1));
    const Value request = log()[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.add_magic");
    EXPECT_EQ(request["params"]["eqid"].toString(), "101");
    // Compared as serialised text to pin a number: a string would come out with its quotation
    // marks.
    EXPECT_EQ(json(request["params"]["color"]), "0");
    EXPECT_EQ(json(request["params"]["dust"]), "10");
    const Value reply = platform::Json::parse(testing_net::defaultReply("user.add_magic"));
    // The item equals the reply's data as a whole, so keys of the old record are not merged in.
    EXPECT_EQ(json(GlobalData::s_userData()["my_equips"]["101"]), json(reply["data"]));
    EXPECT_EQ(json(GlobalData::s_userData()["attrs"]["dust"]), "[16,3,1,0]");

    // The second spend: no question; sent after the pop-up went.
    screen->toMagic(0);
    screen.reset();
    // Still the one alert of the first spend, so the second went without a question.
    EXPECT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(log().length(), 2u);
    EXPECT_EQ(json(GlobalData::s_userData()["attrs"]["dust"]), "[6,3,1,0]");
}

TEST_F(EquipMagicGatewayTest, AnErrorCodeOrAReplyWithoutARecordChangesNothing) {
    // The first reply holds a usable record and is refused for its code; the second has no code
    // and is refused for its data.
    for (const char* reply : {R"({"return_code": 7, "data": {"eid": "E_1101_3", "symp": 3}})", R"({"data": 5})"}) {
        gateway.scenario("user.add_magic", reply);
        auto screen = std::make_shared<PanelEquipMagic>();
        // Marks the question as asked already, so the spend goes out at once and no alert has to
        // be answered.
        screen->mStatus_toMagic = true;
        // Both replies are handled in one test and the event counts run on, so each round waits
        // for one more than it found.
        const int before = countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast");
        screen->toMagic(0);
        ASSERT_TRUE(waitForAnswers(before + 1)) << reply;
        EXPECT_EQ(json(GlobalData::s_userData()["my_equips"]), items) << reply;
        // The cost is taken off with a stored record only; a refused reply leaves the dust whole.
        EXPECT_EQ(json(GlobalData::s_userData()["attrs"]["dust"]), "[26,3,1,0]") << reply;
    }
}

}  // namespace
