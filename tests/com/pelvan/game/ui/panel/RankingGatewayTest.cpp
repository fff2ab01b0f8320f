// The ranking events against the local test gateway: a contest's standings come in the server's
// order with the end texts by whether the player is ranked; a level claim answered without attrs
// keeps the player's attrs, and the hub rebuilds the level page on the claim's event.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemActivityList.h"
#include "com/pelvan/game/ui/element/ItemActivityRankLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankLevel.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankList.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ItemActivityList;
using com::pelvan::game::ui::element::ItemActivityRankLevel;
using com::pelvan::game::ui::panel::PanelActivityRankLevel;
using com::pelvan::game::ui::panel::PanelActivityRankList;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// The same instant as the gateway's --server-now below. Change both together, or the client's
// clock and the server's time disagree about which offers and contests are over.
constexpr double kNow = 1'772'366'400'000;   // 2026-03-01 12:00 UTC
constexpr double kDay = 86'400'000;

// Requests go over a real connection to a gateway owned by the fixture, so replies arrive only
// while the loop is pumped. The gateway is a member and thus exists before the constructor's body
// connects to it, and it is destroyed only after the destructor's body has reset the connection.
struct RankingGateway : screentest::ScreenFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    std::shared_ptr<LayoutUIPop> pops = std::make_shared<LayoutUIPop>();

    // Connection and request state left by an earlier test are reset before connecting. The clock
    // is set after SendAndSelect's reset, so that the reset cannot undo it.
    RankingGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        SendAndSelect::s_systemTimer_nowSecond = kNow / 1000;
        testing_net::serveDefaultReplies(gateway, {"user.get_friends", "user.get_msg", "user.task_info",
                                                   "user.get_newzone_ranks", "user.rank_lv"});
        useScenarioConfiguration();
        std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        platform::JsonOptions dates;
        // Dates in the configuration become date values instead of texts, the form in which the
        // events' time arithmetic takes them.
        dates.datesAsObjects = true;
        GlobalData::s_mConfig_ploy_system_simple = platform::Json::parse(json, dates)["data"]["cfg"]["ploy_system_simple"];
        GlobalData::s_mServiceID = "1-01";
        GlobalData::s_userData(platform::Json::parse(R"({
            "uid": "10001", "lv": 30, "coin": 100, "gold": 5000,
            "attrs": {"avatar_len": 50, "rank_lv": [], "pvp_rank": 120}})"));
        Value user = GlobalData::s_userData();
        // Two days before the clock, which leaves the level offer still open. It is added after
        // parsing because it must be a date value and the text above is parsed without that
        // option.
        user.set("add_time", Value::date(kNow - 2 * kDay));
        GlobalData::s_userData(user);
        // An alert becomes an empty sprite, so a pop-up needs no real alert window. The factory is
        // static and is cleared again in the destructor.
        GlobalFunction::s_alertFactory = [](const std::string&, const std::string&, auto)
            -> std::shared_ptr<engine::display::DisplayObject> { return std::make_shared<engine::display::Sprite>(); };
        // The host's hooks lead to this fixture's own pop layer and capture `this`, so they are
        // usable only while the fixture lives.
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) { pops->closePop(id, std::move(done)); };
    }
    // The pop layer stops listening first, then the statics are cleared, and the connection goes
    // last, while the gateway is still there.
    ~RankingGateway() override {
        pops->clearListener();
        LayoutUIPop::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        PanelCenterActivity::s_activityFunObj = Value::null();
        PanelActivityRankList::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    // Waits for the request queue to empty and reports whether it did. It covers the network only:
    // tests that read rows call settle() afterwards to let the display catch up.
    static bool settled() {
        return zavtest::pumpUntil([] { return SendAndSelect::s_serviceData.empty(); });
    }
    // Collects the viewport's children of the wanted type, skipping others. Child order need not
    // be the order on the screen, so they are sorted by y, top first. A missing list gives no
    // rows. The shared pointers keep the rows alive even after the list has dropped them.
    template <class Row>
    static std::vector<std::shared_ptr<Row>> rows(lattice::controls::List* list) {
        std::vector<std::shared_ptr<Row>> out;
        if (!list) return out;
        const auto& port = list->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<Row>(port->getChildAt(i))) out.push_back(row);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
        return out;
    }
    // The first call shows a screen and lays the pop layer over it; later calls find the layer
    // attached and skip that. The contest is set before the pop-up is shown, since it is read from
    // the static. The new pop-up is the last in mArr and must be of the expected type, because the
    // cast's result is dereferenced unchecked.
    PanelActivityRankList& standings(const Value& contest) {
        if (!pops->parent()) {
            showScreen("center_main");
            gpu.root().addChild(pops);
        }
        PanelActivityRankList::s_rankDataInfo = contest;
        showScreen(PanelActivityRankList::PANEL_ID);
        settle(10);
        return *std::dynamic_pointer_cast<PanelActivityRankList>(pops->mArr.back());
    }
};

TEST_F(RankingGateway, TheStandingsInTheServersOrderAndTheEndTexts) {
    // Ended by a single millisecond, the least that brings the final texts instead of the time
    // left.
    const Value ended = Value::newObject({{"id", "lv"}, {"name", "Top level"}, {"end_time", kNow - 1}});
    PanelActivityRankList& lv = standings(ended);
    ASSERT_TRUE(settled());
    settle(30);
    const auto shown = rows<ItemActivityList>(lv.mList.get());
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0]->number()->text(), "1");
    EXPECT_EQ(shown[0]->data()["name"].toString(), "Korvath");
    EXPECT_EQ(shown[3]->data()["name"].toString(), "Seline");
    EXPECT_EQ(lv.status(), text(90453)) << "the player is third";
    lv.onCLOSE_PANEL_SELF();
    settle(30);

    // Changed only after the first pop-up has closed, and `ended` is not read again, so the new id
    // can reach no earlier check.
    Value power = ended;
    power.set("id", "power");
    PanelActivityRankList& absent = standings(power);
    ASSERT_TRUE(settled());
    EXPECT_EQ(absent.status(), text(90135)) << "the player is not among the power ranking";
}

TEST_F(RankingGateway, AClaimWithoutAttrsKeepsThemAndTheHubRebuildsTheLevelPage) {
    // Replaces the default claim reply with one holding only the coins. It must be in place before
    // the tap further down.
    gateway.scenario("user.rank_lv", R"({"data": {"coin": 150}})");
    PanelCenterActivity::s_activityFunObj = GlobalFunction::getActivityFun("rank_lv");
    showScreen("center_activity");
    settle(40);
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    auto* hub = dynamic_cast<PanelCenterActivity*>(router->slot("mPanelCenterActivity").get());
    ASSERT_TRUE(hub);
    auto* page = dynamic_cast<PanelActivityRankLevel*>(hub->mPanel.get());
    ASSERT_TRUE(page) << "the hub makes the level page for \"rank_lv\"";
    ASSERT_TRUE(page->mList);
    // The list's y is relative to the page, so both offsets and the height add up to the list's
    // bottom edge within the hub.
    EXPECT_EQ(page->y() + page->mList->y() + page->mList->height(), GlobalData::s_center_height_curr - 121.0)
        << "the tiers end where the navigation bar begins, so the last scrolls into sight";
    auto tiers = rows<ItemActivityRankLevel>(page->mList.get());
    ASSERT_EQ(tiers.size(), 3u);
    // Only the address is kept for the later comparison. It stays meaningful because `tiers` still
    // holds the old rows while the new ones are built, so no new row can take the same address.
    const ItemActivityRankLevel* before = tiers[0].get();
    tiers[0]->onTRIGGERED_claim(nullptr);
    ASSERT_TRUE(settled());
    settle(40);
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 150);
    // rank_lv stays empty as well: the client does not note the claimed level by itself, only an
    // answer with attrs does.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]), R"({"avatar_len":50,"rank_lv":[],"pvp_rank":120})")
        << "an answer without attrs keeps the player's";
    tiers = rows<ItemActivityRankLevel>(page->mList.get());
    ASSERT_EQ(tiers.size(), 3u);
    EXPECT_NE(tiers[0].get(), before) << "the hub rebuilt the tiers on the claim's event";
}

}  // namespace
