// The sign-in garden and the box-and-key treasure in the wild-area hub against the local test
// gateway: a sign-in answered without gold keeps the gold and grows the plant; a claim stores its
// dust in attrs; an opening merges, plays its clip, shows its gifts once the clip ends and asks for
// the gift record again; an exchange answered after its dialog closed still stores the record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelActivityBoxKey.h"
#include "com/pelvan/game/ui/panel/PanelActivitySign.h"
#include "com/pelvan/game/ui/panel/PanelMaze.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::PanelActivityBoxKey;
using com::pelvan::game::ui::panel::PanelActivitySign;
using com::pelvan::game::ui::panel::PanelMaze;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// JSON with {"$date": ms} objects read as dates, as the gateway's replies carry them.
Value dated(const std::string& text) {
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text, options);
}

using screentest::GlobalData;

// A test drives the page through its own handlers, waits in settled() until the gateway's replies
// are merged, then reads the result from record(). The gateway is a member, so it is started
// before the constructor body connects to it and outlives the destructor body that drops the
// connection.
struct DailiesGateway : screentest::ScreenFixture {
    // Noon UTC on 1 March 2026 is 1772366400 seconds, the value the constructor gives the client's
    // clock. Change one and the other has to follow, or the two sides can disagree about which day
    // it is.
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    int alerts = 0;
    std::vector<std::string> awards;

    DailiesGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        SendAndSelect::s_systemTimer_nowSecond = 1772366400;
        testing_net::serveDefaultReplies(gateway, {"user.get_friends", "user.get_msg", "user.task_info", "user.sign_in", "user.sign_reward", "user.get_box_key", "user.box_key_gift",
                                                   "user.box_gift_record", "user.box_key_exchange"});
        useScenarioConfiguration();
        // Reads s_mConfig, so it has to come after useScenarioConfiguration().
        GlobalData::s_mConfig_ploy_system_simple = GlobalData::s_mConfig["ploy_system_simple"];
        // The default player as the login reply delivers it.
        GlobalData::s_userData(dated(testing_net::defaultReply("user.login"))["data"]);
        // Works on the player record, so it follows the line that puts the login data in place.
        GlobalData::s_recountAvatars();
        GlobalData::s_tempMazeSelect = Value::null();
        // Stands in for the alert window: it counts the call and hands back an empty sprite, so
        // the caller still gets a display object. The lambda holds this fixture's address, as does
        // popAward below, which is why the destructor clears both before the counters go away.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string&, auto)
            -> std::shared_ptr<engine::display::DisplayObject> {
            ++alerts;
            return std::make_shared<engine::display::Sprite>();
        };
        // Keeps the award types in the order they are popped, so a test can check both the order
        // and the moment at which gifts appear.
        AwardHooks::get().popAward = [this](const std::string& type, const std::string&, const Value&, bool, const Value&) {
            awards.push_back(type);
        };
    }
    ~DailiesGateway() override {
        AwardHooks::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    // Dereferences the cast at once, so the panel_maze screen has to be showing already; open()
    // sees to that.
    PanelMaze& hub() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return *dynamic_cast<PanelMaze*>(router->slot("mPanelMaze").get());
    }
    // Shows the hub, lets it settle, then selects the page by its id. The result is null when the
    // hosted panel is not a Page, so callers assert on it before use.
    template <class Page>
    Page* open(const char* id) {
        showScreen("panel_maze");
        settle(2);
        hub().setFunUIs(id);
        settle(2);
        return dynamic_cast<Page*>(hub().hostedPanel().get());
    }
    static bool pending() { return !SendAndSelect::s_serviceData.empty(); }
    // Pumps until no request is waiting for its reply. If some still are when the pumping gives
    // up, their method names are reported, which tells which reply never came.
    bool settled() {
        const bool done = zavtest::pumpUntil([] { return !pending(); });
        if (!done)
            for (const auto& [key, value] : SendAndSelect::s_serviceData) ADD_FAILURE() << "still waiting: " << value.sendMethod;
        return done;
    }
    static const Value& record() { return GlobalData::s_userData(); }
};

TEST_F(DailiesGateway, ASignInWithoutGoldKeepsTheGoldAndTheClaimStoresItsDustInAttrs) {
    auto* sign = open<PanelActivitySign>("sign");
    ASSERT_TRUE(sign) << "the hub hosts the garden under \"sign\"";
    ASSERT_TRUE(sign->signButton()->enabled()) << "last signed the day before the login";
    // Taken before the press, because the sign-in reply carries no gold and the amount must come
    // through the merge unchanged.
    const double gold = record()["gold"].toNumber();
    sign->pressButton(PanelActivitySign::BTN_SIGN);
    ASSERT_TRUE(settled());
    EXPECT_EQ(record()["gold"].toNumber(), gold);
    EXPECT_EQ(record()["attrs"]["sign_in"]["n"].toNumber(), 3);
    EXPECT_TRUE(sign->growing());
    // The reply starts the growth and the reward button is checked after it has ended, so the
    // plant has to be run through its animation first. Shortening this wait would leave growing()
    // true.
    settle(260);
    EXPECT_FALSE(sign->growing());
    ASSERT_TRUE(sign->rewardButton()->visible()) << "the cycle of three is full";

    sign->pressButton(PanelActivitySign::BTN_REWARD);
    ASSERT_TRUE(settled());
    // The dust belongs under attrs as a list of four counts; the next check makes sure that no
    // second copy lands at the top of the record.
    EXPECT_EQ(platform::Json::stringify(record()["attrs"]["dust"]), "[150,0,0,0]");
    EXPECT_FALSE(record().has("dust"));
    EXPECT_EQ(alerts, 0) << "the claim's reply is read whole";
    EXPECT_EQ(record()["gold"].toNumber(), 15000);
    // Claiming moves the player from the first cycle to the second, so the button for the finished
    // cycle goes away.
    EXPECT_EQ(record()["attrs"]["sign_in"]["k"].toNumber(), 2);
    EXPECT_FALSE(sign->rewardButton()->visible());
}

TEST_F(DailiesGateway, AnOpeningPlaysItsClipThenShowsTheGiftsAndAsksForTheRecordAgain) {
    Value attrs = record()["attrs"];
    // Set before the page opens, through a handle that shares the record's own attrs. The last
    // collection is three hours before the client's clock, on the same day, and one box with one
    // key is enough for an opening: 2 boxes become 1.
    attrs.set("box_key", dated(R"({"box": {"num": 2, "last_time": {"$date": 1772355600000}}, "key": {"num": 1}})"));
    auto* treasure = open<PanelActivityBoxKey>("box_key");
    ASSERT_TRUE(treasure) << "the hub hosts the treasure under \"box_key\"";
    ASSERT_TRUE(settled());
    ASSERT_TRUE(treasure->ticker()) << "the gift record's reply fills the ticker";
    ASSERT_TRUE(treasure->openButton()->visible());
    treasure->onTRIGGERED_open();
    ASSERT_TRUE(settled());
    EXPECT_EQ(record()["attrs"]["box_key"]["box"]["num"].toNumber(), 1);
    EXPECT_EQ(record()["gold"].toNumber(), 8000);
    EXPECT_EQ(platform::Json::stringify(record()["attrs"]["dust"]), "[40,0,0,0]");
    ASSERT_TRUE(treasure->openClip());
    EXPECT_TRUE(awards.empty());
    // With the opening answered and the clip still running, nothing may be on its way. This makes
    // the pending request found after the clip attributable to the clip's end.
    ASSERT_FALSE(pending());
    settle(80);   // the clip's 15 frames at 15 a second
    EXPECT_EQ(awards, (std::vector<std::string>{"gold", "dust"}));
    EXPECT_TRUE(pending()) << "the gift record is asked for again";
    ASSERT_TRUE(settled());
    // The second gift record reply must not pop the gifts again, so the count stays at two.
    EXPECT_EQ(awards.size(), 2u);
}

TEST_F(DailiesGateway, AnExchangeAnsweredAfterItsDialogClosedStoresTheRecord) {
    auto* treasure = open<PanelActivityBoxKey>("box_key");
    ASSERT_TRUE(treasure);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(treasure->exchangeButton()->visible());
    treasure->onTRIGGERED_exchange();
    ASSERT_TRUE(treasure->dialog());
    ASSERT_TRUE(treasure->tradeBoxButton()->enabled()) << "two boxes, the cost of a key";
    treasure->onTRIGGERED_bk();
    // Proves the exchange is still unanswered when the dialog is closed on the next line; without
    // it the test could pass on a reply that came early.
    ASSERT_TRUE(pending());
    treasure->delExChangeUIs();
    ASSERT_TRUE(settled());
    // The trade costs two boxes and yields one key: 2 boxes become 0. With no box left the open
    // button stays hidden, although there is now a key.
    EXPECT_EQ(record()["attrs"]["box_key"]["box"]["num"].toNumber(), 0);
    EXPECT_EQ(record()["attrs"]["box_key"]["key"]["num"].toNumber(), 1);
    EXPECT_EQ(alerts, 0) << "no result for a closed dialog";
    EXPECT_FALSE(treasure->openButton()->visible());
}

}  // namespace
