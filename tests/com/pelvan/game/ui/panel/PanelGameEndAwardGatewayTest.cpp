// The result screen's automatic repeat against the local test gateway on the manual clock: the
// same fight request goes out again after 2.5 seconds (checked in the gateway's log), its reply
// takes the root's "auto" road into a new battle, and that battle's end opens a new result screen
// that schedules the next repeat; a tap during the wait sends nothing and brings the buttons back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"
#include "com/pelvan/game/ui/element/ItemEquipAward.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"
#include "com/pelvan/game/ui/panel/PveStageFixture.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "support/PumpUntil.h"

namespace pvestage {
namespace {

using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::ui::map::GameMapLayer;
using com::pelvan::game::ui::panel::PanelGameEndAward;
using com::pelvan::net::SendAndSelect;

// The repeat fight's reply: a won fight of the keep with its own seed and empty starting teams.
constexpr const char* kRepeatReply =
    R"({"data": {"cid": "M_1_3", "diff": 0, "seed": 5151, "def_th": 1, "sign": 1, "lv": 20, "exp": 45,
        "gold": 1000, "orgin_team_a": [], "orgin_team_b": []}})";

struct ResultRepeatGatewayTest : PveStageTest {
    testing_net::TestGateway gateway;
    engine::events::Subscription stageUi, stageGame;
    std::vector<std::string> roads;

    ResultRepeatGatewayTest() {
        testing_net::resetConnection();
        routertest::PanelRegistry::register_("PanelGameEndAward",
                                             [](const Value&) { return std::make_shared<PanelGameEndAward>(); });
        com::pelvan::game::ui::element::ItemAvatarAward::registerRow();
        com::pelvan::game::ui::element::ItemEquipAward::registerRow();
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20111", "Gold: "}, {"20112", "Experience: "}, {"20113", "To next: "}, {"20464", "Replay"},
                 {"20295", "Again"}, {"20465", "Continue"}, {"32006", "Next fight soon"}})
            pvehub::GlobalLanguageStr::setText(id, text);
        Value simple = GlobalData::s_mConfig_simple;
        Value startLv = Value::newArray();
        for (int i = 0; i < 16; ++i) startLv.push(1);
        simple.set("start_lv", startLv);
        simple.set("exp_config", Value::newArray({0, 0, 0, 60}));
        GlobalData::s_mConfig_simple = simple;
        GlobalData::s_tempPVE_type = "status_pve_normal";
        GlobalData::s_tempPVE_battleID = "M_1";
        GlobalData::s_tempPVE_battleID_normal = "M_1";
        GlobalData::s_tempPVE_combatID = "M_1_3";
        GlobalData::s_isNoFriendToPVE = true;
        GlobalData::s_combatType = 0;
        GameMap::resetForTests();
        GameMap::setHost(&com::pelvan::game::GameBattleHost::instance());
        GameMap::lastCid = "M_1_3";
        GameMap::lastDiff = 0;
        GameMapLayer::isAuto_ = false;
        setEnergy(30);

        gateway.scenario("user.pk_combat", kRepeatReply);
        testing_net::connectTo(gateway);
        // The root on the stage: it takes the screen layers back when a battle ends. Its roads back
        // from a battle and into the next one.
        // (Only the roads: the root's own start-up loading stays out of this test.)
        game->removeEventListeners(engine::events::Event::ADDED_TO_STAGE);
        rec.stage->addChild(game);
        namespace events = com::pelvan::game::events;
        auto road = [this](engine::events::Event* e, const Value& data) {
            if (e->type() == events::MainEvent::STAGE_GAME) roads.push_back(data["fun"].toString());
            game->onSTAGE(e, data);
        };
        stageUi = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher, events::MainEvent::STAGE_UI,
                                                       engine::events::Listener(road));
        stageGame = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher,
                                                         events::MainEvent::STAGE_GAME, engine::events::Listener(road));
    }
    ~ResultRepeatGatewayTest() override {
        stageUi = {};
        stageGame = {};
        if (game) game->removeFromParent(false);
        if (game) game->mBattle.reset();
        GameMapLayer::isAuto_ = false;
        GameMap::resetForTests();
        // A battle the repeat started may end with the test behind its doors: the doors' touch
        // lock lasts the whole process, so it is given back here.
        com::pelvan::game::GameBattleHost::instance().setTouchable(true);
        GameMap::setHost(nullptr);
        GlobalData::s_gameEndAwardObj = Value::null();
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
        testing_net::resetConnection();
    }

    std::shared_ptr<PanelGameEndAward> screen() {
        return std::dynamic_pointer_cast<PanelGameEndAward>(router()->slot("mPanelGameEndAward"));
    }
    // The result screen of the fight just shown, as the battle's end opens it.
    std::shared_ptr<PanelGameEndAward> open(const Value& lastParams) {
        GameMap::lastRe = Value::newObject({{"params", lastParams}, {"data", Value::newObject({{"seed", 31337}})}});
        const Value result = Value::newObject({{"sign", 1}, {"lv", 20}, {"exp", 5}, {"gold", 900}});
        engine::events::Event e(com::pelvan::game::events::MainEvent::STAGE_UI);
        game->onSTAGE(&e, Value::newObject({{"data", result}, {"params", lastParams}}));
        frame();
        return screen();
    }
    // The params of the fight requests in the gateway's log, without the dispatcher's action id.
    std::vector<Value> fightsSent() {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<Value> out;
        for (std::size_t i = 0; i < log.length(); ++i) {
            const Value& envelope = log[i]["envelope"];
            if (envelope["method"].toString() != "user.pk_combat") continue;
            Value params = Value::newObject();
            for (const auto& [k, v] : envelope["params"].object()->members())
                if (k != "actionID") params.set(k, v);
            out.push_back(params);
        }
        return out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(ResultRepeatGatewayTest, TheRepeatSendsTheSameFightAndItsEndOpensANewResultScreen) {
    const Value params = Value::newObject({{"team", Value::newArray({Value::newArray({"A_1001_1|1", 0, 0.2}), ""})},
                                           {"cid", "M_1_3"},
                                           {"diff", 0},
                                           {"team_num", 1}});
    const std::string asSent = platform::Json::stringify(params);   // before the dispatcher files its action id
    GameMapLayer::isAuto_ = true;
    auto first = open(params);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->mAutoTF);
    EXPECT_FALSE(first->mBox_btn->visible());

    frames(140);   // 2.24 s: still waiting
    EXPECT_TRUE(fightsSent().empty());
    frames(30);
    std::vector<Value> sent;
    ASSERT_TRUE(zavtest::pumpUntil([&] { return !(sent = fightsSent()).empty(); }));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(platform::Json::stringify(sent[0]), asSent)
        << "the repeat is the request of the fight just shown";

    // The reply takes the "auto" road: a new battle playing the new fight, the repeat still on.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return !roads.empty(); }));
    EXPECT_EQ(roads, std::vector<std::string>{"auto"});
    ASSERT_TRUE(game->mBattle);
    EXPECT_EQ(GameMap::currentMap, game->mBattle.get());
    EXPECT_EQ(game->mBattle->re["data"]["seed"].toInt32(), 5151);
    EXPECT_TRUE(GameMapLayer::isAuto_);

    // A won fight in the repeat leaves its battle by itself with its reply, as the battle's end
    // does: the battle keeps it as the last fight and a new result screen waits for the next repeat.
    const Value repeatRe = game->mBattle->re;
    GlobalData::s_mEventDispatcher->dispatchEventWith(com::pelvan::game::events::MainEvent::STAGE_UI, false, repeatRe);
    frame();
    EXPECT_EQ(GameMap::lastRe["data"]["seed"].toInt32(), 5151);
    auto second = screen();
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get()) << "every fight's result gets a screen of its own";
    EXPECT_EQ(layer->mCurrPanel, "center_GameEndAward");
    EXPECT_EQ(GlobalData::s_gameEndAwardObj["data"]["seed"].toInt32(), 5151);
    ASSERT_TRUE(second->mAutoTF);
    EXPECT_FALSE(second->mBox_btn->visible());
    frames(170);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return fightsSent().size() == 2; }));
    EXPECT_EQ(platform::Json::stringify(fightsSent()[1]), asSent)
        << "the next repeat echoes the params of the fight it follows";
}

TEST_F(ResultRepeatGatewayTest, ATapDuringTheWaitSendsNothingAndBringsTheButtonsBack) {
    GameMapLayer::isAuto_ = true;
    auto s = open(Value::newObject({{"cid", "M_1_3"}, {"diff", 0}}));
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->mAutoTF);
    frames(60);   // 1 s into the wait
    s->onTRIGGERED_self(nullptr);
    frame();
    EXPECT_FALSE(GameMapLayer::isAuto_);
    EXPECT_TRUE(s->mBox_btn->visible());
    EXPECT_FALSE(s->mAutoTF->visible());
    EXPECT_EQ(layer->mCurrPanel, "center_GameEndAward");
    frames(200);   // well past the 2.5 s
    // A request would have reached the gateway by now; a second call to the log still finds none.
    for (int i = 0; i < 5; ++i) {
        platform::net::NetConnection::waitForActivity(20);
        platform::MainLoop::step(nullptr);
    }
    EXPECT_TRUE(fightsSent().empty());
    EXPECT_TRUE(roads.empty());
}

}  // namespace
}  // namespace pvestage
