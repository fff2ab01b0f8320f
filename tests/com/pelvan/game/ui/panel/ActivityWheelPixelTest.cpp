// The lucky wheel, the spending ranking and the coin gamble as the event hub draws them in the
// stand-in art: the wheel with the day's free spin and a bar at 20 spins, its award box open on
// the milestone 10, the spending page at 6200 coins with the milestone 1000 claimed, the gamble
// not yet open for a new player who never staked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <memory>
#include <string>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/ActivityTables.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ItemActivityRoulette.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelActivityGamble.h"
#include "com/pelvan/game/ui/panel/PanelActivityRoulette.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"

namespace {

using com::pelvan::game::ui::panel::PanelActivityRoulette;
using com::pelvan::game::ui::panel::PanelActivitySpendRank;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

struct WheelPictures : screentest::ScreenFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();

    WheelPictures() {
        // The backgrounds, the bars and the robot's frames are art-library symbols.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/1x/anim_frames.xml", "libs/heroes_1.xml",
                                    "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        com::pelvan::game::module::map::Position::setStageSize(640, 960);
        platform::utils::setRandomSourceForTests([] { return 0.5; });
        useScenarioConfiguration();
        GlobalData::s_mConfig_ploy_system_simple = activitytest::activityTable();
        SendAndSelect::resetForTests();
        SendAndSelect::setTransport(transport);
        SendAndSelect::s_systemTimer_nowSecond = 1772366400;
        GlobalData::s_mServiceID = "1-01";
        GlobalData::s_userData(platform::Json::parse(R"({
            "uid": "10001", "name": "Aldren", "lv": 30, "coin": 100, "gold": 5000,
            "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 2}}, "my_equips": {},
            "attrs": {"avatar_len": 50, "roulette": {"fixed_count": 20, "fixed_draw": {}}, "spend_rank": {"fixed_gift": []}}
        })"));
    }
    ~WheelPictures() override {
        art::SymbolRegistry::resetForTests();
        com::pelvan::game::module::map::Position::resetForTests();
        PanelCenterActivity::s_activityFunObj = Value::null();
        PanelActivitySpendRank::resetForTests();
        SendAndSelect::resetForTests();
        platform::utils::setRandomSourceForTests(nullptr);
    }
    template <class Page>
    Page* openInHub(const char* id) {
        PanelCenterActivity::s_activityFunObj = com::pelvan::game::global::GlobalFunction::getActivityFun(id);
        showScreen("center_activity");
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto* hub = dynamic_cast<PanelCenterActivity*>(router->slot("mPanelCenterActivity").get());
        return hub ? dynamic_cast<Page*>(hub->mPanel.get()) : nullptr;
    }
};

TEST_F(WheelPictures, TheWheelWithTheFreeSpinAndItsAwardBox) {
    auto* wheel = openInHub<PanelActivityRoulette>("roulette");
    ASSERT_TRUE(wheel);
    settle(60);
    compareFrame("com/activity-wheel-free-spin.png");
    ASSERT_EQ(wheel->mArr_itemAward.size(), 4u);
    wheel->mArr_itemAward[0]->onTRIGGERED(nullptr);   // the milestone 10, reached: one gift to claim
    settle(10);
    compareFrame("com/activity-wheel-award-box.png");
}

TEST_F(WheelPictures, TheSpendingRankingWithItsMilestones) {
    auto* spend = openInHub<PanelActivitySpendRank>("spend_rank");
    ASSERT_TRUE(spend);
    settle(2);
    for (std::size_t i = 0; i < transport->calls.size(); ++i) {
        const Value& envelope = transport->calls[i].envelope;
        if (envelope["method"].toString() != "user.get_consume_ranks") continue;
        const Value reply = platform::Json::parse(testing_net::defaultReply("user.get_consume_ranks"));
        transport->calls[i].onResult(Value::newObject({{"method", envelope["method"]}, {"params", envelope["params"]}, {"return_code", 0}, {"data", reply["data"]}}));
    }
    settle(60);
    ASSERT_TRUE(spend->mBtn_info);
    compareFrame("com/activity-spending-ranking.png");
}

// A new player opens the gamble before its window does: the account was made a minute after the
// time the client holds, so the hub lists the gamble but no stake can be placed yet. The dealer's
// bubble says so (not that that was the last stake, for one who never staked), the button is
// greyed and the stake line gone. The words are read from the fields on the stage.
TEST_F(WheelPictures, TheGamblesWordsBeforeItOpensForAPlayerWhoNeverStaked) {
    Value record = GlobalData::s_userData();
    record.set("add_time", Value::date((SendAndSelect::s_systemTimer_nowSecond + 60) * 1000));
    Value(record["attrs"]).set("gamble_index", 0);
    auto* gamble = openInHub<com::pelvan::game::ui::panel::PanelActivityGamble>("gamble");
    ASSERT_TRUE(gamble);
    settle(60);
    EXPECT_FALSE(gamble->mBtn_gamble->enabled());
    std::string words;
    for (const std::string& text : com::pelvan::game::GamePlayProbe().visibleTexts(*gpu.engine, gpu.host))
        words += " | " + text;
    EXPECT_NE(words.find(" | No stake can be placed right now."), std::string::npos) << words;
    for (const char* unwanted : {"last stake", "Thanks for playing"})
        EXPECT_EQ(words.find(unwanted), std::string::npos) << words;
    compareFrame("com/activity-gamble-not-open-never-staked.png");
}

}  // namespace
