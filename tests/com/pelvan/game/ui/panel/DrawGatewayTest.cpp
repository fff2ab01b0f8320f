// The hero draw against the local test gateway: each sender's params as the gateway received them,
// the default scenario's reply applied to the record and handed to the reveal, and a refused draw
// that changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/DrawFixture.h"
#include "com/pelvan/game/ui/panel/PanelCasinoB.h"
#include "com/pelvan/game/ui/panel/PanelCasinoResult.h"
#include "com/pelvan/game/ui/screen/PanelCenterCasino.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::ui::panel::PanelCasinoA;
using com::pelvan::game::ui::panel::PanelCasinoB;
using com::pelvan::game::ui::screen::PanelCenterCasino;
using com::pelvan::net::SendAndSelect;
using drawtest::kDay;
using platform::Value;
using screentest::GlobalData;

struct DrawGateway : drawtest::DrawFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};

    DrawGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        SendAndSelect::s_systemTimer_nowSecond = drawtest::kNowS;
        GlobalData::s_mServiceID = "1-01";
        // The wager, and what the home screen asks for once a draw has shown it.
        testing_net::serveDefaultReplies(gateway, {"user.wager_avatar", "user.get_friends", "user.get_msg", "user.task_info", "user.get_radio"});
    }
    ~DrawGateway() override {
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    static bool settled() {
        return zavtest::pumpUntil([] { return SendAndSelect::s_serviceData.empty(); });
    }
    std::vector<Value> logged() const {
        std::vector<Value> out;
        const Value entries = platform::Json::parse(gateway.get("/__log"));
        for (std::size_t i = 0; i < entries.length(); ++i)
            if (entries[i]["method"].toString() == "user.wager_avatar") out.push_back(entries[i]["envelope"]["params"]);
        return out;
    }
    static std::string keys(const Value& params) {
        std::string out;
        for (const char* k : {"wager_type", "times", "avatar_len", "free"})
            out += std::string(k) + "=" + (params.has(k) ? params[k].toString() : "-") + ";";
        return out;
    }
};

TEST_F(DrawGateway, EachSendersParamsReachTheGateway) {
    player(60, 60, 0, 500, 9000);
    // The point pool's paid ten draw.
    showScreen("center_casino_A");
    pop<PanelCasinoA>()->tapBox(PanelCasinoA::BTN_NAME_CASINO_TEN);
    ASSERT_TRUE(settled());
    // The coin pool's paid ten draw.
    showScreen("center_casino_B");
    pop<PanelCasinoB>()->tapBox(PanelCasinoA::BTN_NAME_CASINO_TEN);
    ASSERT_TRUE(settled());
    // The router's free point draw.
    PanelCasinoA::free_wager(false);
    ASSERT_TRUE(settled());
    // Draw again on the result screen, in the pool of the last draw.
    showScreen("center_casino_result");
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_casino_result");
    centre<com::pelvan::game::ui::panel::PanelCasinoResult>()->pressBar(PanelCasinoA::BTN_NAME_CASINO_ONE);
    ASSERT_TRUE(settled());

    const auto sent = logged();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(keys(sent[0]), "wager_type=score;times=10;avatar_len=3;free=0;");
    EXPECT_EQ(keys(sent[1]), "wager_type=coin;times=10;avatar_len=4;free=0;") << "the hero of the first draw counts";
    EXPECT_EQ(keys(sent[2]), "wager_type=score;times=1;avatar_len=4;free=1;");
    EXPECT_EQ(keys(sent[3]), "wager_type=score;times=1;avatar_len=-;free=0;");

    // The scenario's hero was added once (the same id each time), the attributes came back whole.
    EXPECT_TRUE(GlobalData::s_userData()["avatars"].has("A_1301_3|101"));
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["wager_coin_1_count"].toNumber(), 4);
    EXPECT_EQ(revealType, 0) << "the last reveal was the paid point draw's";
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 7 + 100) << "the coin ten draw's medals";
}

TEST_F(DrawGateway, ARefusedDrawChangesNothing) {
    player(60, 60, 0, 500, 1000);
    showScreen("center_casino_B");
    auto pool = pop<PanelCasinoB>();
    gateway.scenario("user.wager_avatar", R"({"return_code": 4001, "data": {}})");
    pool->tapBox(PanelCasinoA::BTN_NAME_CASINO_ONE);
    ASSERT_TRUE(settled());
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 500);
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 7);
    EXPECT_EQ(GlobalData::s_userData()["avatars"].length(), 3u);
    EXPECT_EQ(revealType, -1);
    EXPECT_EQ(pops->numChildren(), 1) << "the pool stays open";
}

}  // namespace
