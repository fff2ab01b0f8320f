// The root's roads into a battle ("stage_game"): the formation's battle sends its fight request to
// the local test gateway; a replay, a stored arena or tournament fight and an automatic repeat are
// built again from what is kept, without a request, shown as a first fight is, played to their end
// and left back to where they were asked for. The scenario's configuration and fight replies are
// the game's own.

#include "com/pelvan/net/GatewayFixture.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/module/map/BattleSetupFixture.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"
#include "platform/utils/Trace.h"
#include "support/PumpUntil.h"

using platform::Value;
using com::pelvan::game::Game;
using com::pelvan::game::GameBattleHost;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;

namespace {

// Reads one canned reply of the gateway's default scenario straight from the source tree, so a
// test compares a battle with the same data the gateway serves, without sending a request that
// would show up in the gateway's log.
Value scenarioFile(const std::string& name) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + name);
    std::stringstream text;
    text << in.rdbuf();
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text.str(), options);
}

// Holds what both tests share: the game's configuration and user data loaded from the scenario, a
// root screen, and a gateway that answers the fight request. Much of the battle's state is static,
// so it is reset both before and after each test.
class GameStageGameGatewayTest : public testing_net::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        GameMap::resetForTests();
        Position::resetForTests();
        // Set after the resets, so that what they clear cannot take the size with it.
        Position::setStageSize(640, 960);
        const Value c = scenarioFile("sys.get_config.json")["data"]["cfg"];
        battle_setup::loadBattleTables(c);
        clearTables();
        // Takes its input from GlobalData::s_mConfig_simple, so the configuration has to be loaded
        // by this point.
        com::pelvan::game::module::map::GameMapTools::initConfig(GlobalData::s_mConfig_simple);
        GlobalData::s_mUserData = scenarioFile("user.login.json")["data"];
        GameMap::setHost(&GameBattleHost::instance());
        serveDefaultReplies({"user.pk_combat"});
        GlobalData::s_isNoFriendToPVE = true;
    }
    // The root and the test's own battle go first, while the tables, the positions and the host
    // they work with are still in place. The host is unset only after GameMap is reset, and the
    // base fixture with its gateway goes last.
    void TearDown() override {
        game.reset();
        map.reset();
        clearTables();
        com::pelvan::game::module::avatar::Avatar::resetForTests();
        com::pelvan::game::ui::map::GameMapLayer::isAuto_ = false;
        GameMap::resetForTests();
        Position::resetForTests();
        GameMap::setHost(nullptr);
        GatewayTest::TearDown();
    }
    // These managers keep their entries in static tables that outlive a test. Emptying them makes
    // the next battle start from the configuration loaded for it.
    static void clearTables() {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::effect::EffectManager::clear();
        com::pelvan::game::command::map::GameMapManager::clear();
    }

    // Calls the root's handler directly, without a dispatcher, so the caller can check the result
    // as soon as this returns. Only a gateway reply comes later and needs pumping.
    void stageGame(const Value& data) {
        engine::events::Event e(com::pelvan::game::events::MainEvent::STAGE_GAME);
        game->onSTAGE(&e, data);
    }
    // Counts requests where they arrive, in the gateway's log, not where they are sent. The count
    // is cumulative: one fight followed by four rebuilt ones must still give 1.
    std::size_t sent(const std::string& command) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::size_t n = 0;
        for (std::size_t i = 0; i < log.length(); ++i)
            if (log[i]["envelope"]["method"].toString() == command) ++n;
        return n;
    }

    // Built with the fixture object, so it exists before SetUp runs. Shared ownership lets the
    // display list and GlobalData hold the root as well.
    std::shared_ptr<Game> game = std::make_shared<Game>();
    // Only the battle a test builds itself; those the root builds for a replay or a stored fight
    // are in game->mBattle.
    std::unique_ptr<GameMap> map;
};

TEST_F(GameStageGameGatewayTest, ThePlainFormSendsTheFightAndTheOthersRebuildWithoutARequest) {
    const Value storyRe = scenarioFile("user.pk_combat.json");
    // The stage is taken from the reply itself, so the battle built for it and the fight it
    // receives belong together.
    const std::string stage = storyRe["data"]["cid"].toString();

    // Without a battle the plain form sends nothing.
    std::vector<std::string> lines;
    // The handler writes into a local vector, so it is taken off again right after the one call it
    // watches.
    platform::utils::setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    stageGame(Value::null());
    platform::utils::setTraceHandler({});
    EXPECT_EQ(sent("user.pk_combat"), 0u);
    EXPECT_FALSE(lines.empty());

    // The formation's battle: one fight request, its reply handed to the battle.
    map = std::make_unique<GameMap>(stage, 0, false);
    // Constructing a GameMap makes it the current one, which is how the plain form finds the
    // battle to fight for.
    ASSERT_EQ(GameMap::currentMap, map.get());
    // Both flags start out true, so finding them false afterwards proves that the plain form
    // clears them.
    GameMap::isLoadFile = true;
    GlobalData::s_traceRollInfoB = true;
    stageGame(Value::null());
    // The reply comes in asynchronously; re turns truthy once the battle has been given it.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return map->re.toBoolean(); }));
    EXPECT_EQ(sent("user.pk_combat"), 1u);
    EXPECT_FALSE(GameMap::isLoadFile);
    EXPECT_FALSE(GlobalData::s_traceRollInfoB);
    ASSERT_FALSE(GlobalData::s_panelSortArr.empty());
    EXPECT_EQ(GlobalData::s_panelSortArr.back(), "stage_game");
    map->clear(false);   // the battle ends; its reply is kept

    // One road and the state it must leave. An undefined re means that the request carries no
    // fight, and the root has to take the one kept in GameMap::lastRe.
    struct Case {
        const char* fun;
        Value re;
        int mode;             // GlobalData::s_combatType of the battle built
        bool isLoad, isLoadFile, replay, automatic;
    };
    const std::vector<Case> cases = {
        {"replay", Value::undefined(), 0, true, false, true, false},
        {"loadPVP", scenarioFile("user.pk_combat_pvp.json"), 1, true, true, false, false},
        {"loadExtreme", scenarioFile("user.get_combat_playback.json"), 3, true, true, false, false},
        {"auto", storyRe, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fun);
        // The flags are static and a case leaves them set: after "replay" s_isFightReplay is true,
        // while "loadPVP" expects false. The kept stage and fight are put back too, so no case
        // depends on the one before it.
        GlobalData::s_isFightReplay = false;
        com::pelvan::game::ui::map::GameMapLayer::isAuto_ = false;
        GameMap::lastCid = stage;
        GameMap::lastDiff = 0;
        GameMap::lastRe = storyRe;
        Value data = Value::newObject({{"fun", c.fun}});
        if (!c.re.isUndefined()) data.set("re", c.re);
        stageGame(data);
        ASSERT_TRUE(game->mBattle);
        EXPECT_EQ(GameMap::currentMap, game->mBattle.get());
        EXPECT_EQ(GlobalData::s_combatType, c.mode);
        EXPECT_EQ(GameMap::isLoad, c.isLoad);
        EXPECT_EQ(GameMap::isLoadFile, c.isLoadFile);
        EXPECT_EQ(GlobalData::s_isFightReplay, c.replay);
        EXPECT_EQ(com::pelvan::game::ui::map::GameMapLayer::isAuto_, c.automatic);
        // The seed tells the fights apart: "replay" must hold the seed of the kept story fight,
        // the others that of the reply passed in.
        EXPECT_EQ(game->mBattle->re["data"]["seed"].toInt32(),
                  (c.re.isUndefined() ? storyRe : c.re)["data"]["seed"].toInt32())
            << "the battle holds the fight it plays";
        // Mode 0 covers "replay" and "auto", the two cases fought on the story stage; only these
        // are checked for map data and the kept stage id.
        if (c.mode == 0) {
            ASSERT_TRUE(game->mBattle->gameMapData());
            EXPECT_EQ(GameMap::lastCid, stage);
        }
        game->mBattle->clear(false);
    }
    EXPECT_EQ(sent("user.pk_combat"), 1u) << "no road but the plain one asks the server";
}

// A router that records the screens asked for and shows nothing.
class RecordingRouter : public com::pelvan::game::ui::stage::LayoutUICenter::Router {
public:
    // Keeps a reference, so the vector must outlive each use of the router.
    explicit RecordingRouter(std::vector<std::string>& log) : mLog(log) {}
    void init(com::pelvan::game::ui::stage::LayoutUICenter&) override {}
    void showPanel(com::pelvan::game::ui::stage::LayoutUICenter& layer, const std::string& id, bool, bool,
                   const Value&, bool) override {
        mLog.push_back(id);
        // Keeps the layer's idea of its current screen in step with the last one asked for, though
        // nothing is drawn.
        layer.mCurrPanel = id;
    }
    void clearListener(com::pelvan::game::ui::stage::LayoutUICenter&) override {}

private:
    std::vector<std::string>& mLog;
};

// Each fight the root plays again from what is kept runs as a first fight does, on a root on the
// stage: the doors close over the screen it was asked from (the scene under the interface, where
// its clock runs, and touches locked), open on the battle alone, the fight starts (touches back)
// and ends, and leaving it goes back: to the result page after a replay of the fight just shown,
// to the screen shown before after a stored arena or tournament fight.
TEST_F(GameStageGameGatewayTest, AFightPlayedAgainIsShownEndsAndGoesBackWhereItWasAskedFor) {
    using com::pelvan::game::ui::map::GameMapLayer;
    using com::pelvan::game::ui::shape::TouchLock;
    namespace stage = com::pelvan::game::ui::stage;
    // Local to the test, so it is gone before TearDown runs; the root has to leave its display
    // list before the test ends.
    zavtest::RecordingEngine gpu;
    std::vector<std::string> routed;
    // Installed before the LayoutUICenter below is made. Each router it creates writes to the same
    // log.
    stage::LayoutUICenter::setRouterFactory([&routed] { return std::make_unique<RecordingRouter>(routed); });
    // The doors' picture: without it no doors close, and nothing swaps the screens for the battle.
    auto assets = std::make_shared<engine::assets::AssetManager>();
    assets->addTexture("fightDoor0000", engine::textures::Texture::fromColor(64, 64, 0xFF604020));
    GlobalData::s_assetManager = assets;
    GameMapLayer::install();
    // This static flag is false while a dialog pauses the battle, and the fight below has to run.
    GameMapLayer::isPlay = true;
    auto* scene = GameMapLayer::getOnlyExample();
    auto bus = std::make_shared<engine::events::EventDispatcher>();
    GlobalData::s_mEventDispatcher = bus;
    GlobalData::s_mGameClassObject = game;
    // Leaving a battle is announced as STAGE_UI on the bus; this listener hands it to the root,
    // closing the circle. It is kept in a variable so that the same listener can be removed at the
    // end.
    auto back = engine::events::listen([this](engine::events::Event* e) { game->onSTAGE(e, e->data()); });
    bus->addEventListener(com::pelvan::game::events::MainEvent::STAGE_UI, back);
    game->removeChildren(0, -1, true);
    game->addChild(std::make_shared<engine::display::Quad>(640, 960, 0x2E5A3A));
    game->mLayoutUICenter = std::make_shared<stage::LayoutUICenter>();
    game->addChild(game->mLayoutUICenter);
    static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(game);

    const Value storyRe = scenarioFile("user.pk_combat.json");
    struct Case {
        const char* fun;
        Value re;
        const char* askedFrom;   // the screen shown when the fight is asked for
        const char* backTo;      // the screen asked for on leaving
    };
    const std::vector<Case> cases = {
        {"replay", Value::undefined(), "center_GameEndAward", "center_GameEndAward"},
        {"loadPVP", scenarioFile("user.get_combat_playback.json"), "center_pvp", "center_pvp"},
        {"loadExtreme", scenarioFile("user.get_combat_playback.json"), "center_pvp", "center_pvp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fun);
        routed.clear();
        GameMap::lastCid = storyRe["data"]["cid"].toString();
        GameMap::lastDiff = 0;
        GameMap::lastRe = storyRe;
        // Written directly instead of through the router, so the log stays empty until something
        // really asks for a screen.
        game->mLayoutUICenter->mCurrPanel = c.askedFrom;
        Value data = Value::newObject({{"fun", c.fun}});
        if (!c.re.isUndefined()) data.set("re", c.re);
        engine::events::Event ask(com::pelvan::game::events::MainEvent::STAGE_GAME);
        game->onSTAGE(&ask, data);

        ASSERT_TRUE(game->mBattle);
        ASSERT_EQ(scene->mapStage->parent(), game.get()) << "the battle scene is on the stage";
        EXPECT_LT(game->getChildIndex(scene->mapStage.get()), game->getChildIndex(game->mLayoutUICenter.get()))
            << "under the screen the fight was asked from, which the doors close over";
        ASSERT_FALSE(GlobalData::s_panelSortArr.empty());
        EXPECT_EQ(GlobalData::s_panelSortArr.back(), "stage_game");
        EXPECT_FALSE(GlobalData::s_traceRollInfoB);
        EXPECT_GT(TouchLock::heldCount(), 0u) << "touches wait for the fight's start";

        // Both are passing states that can no longer be seen once the fight is over, so they are
        // latched during the frames.
        bool alone = false, started = false;
        // Stops when a winner is set and the fight has ended, or after 30 * 600 = 18000 frames of
        // 1/30 s, which is 600 s of game time, so a fight that never ends fails the test instead
        // of hanging it.
        for (int frame = 0; frame < 30 * 600 && !(game->mBattle->winner != 0 && !game->mBattle->isFight); ++frame) {
            gpu.engine->advanceTime(1.0 / 30);
            if (!game->mLayoutUICenter->parent() && scene->mapStage->parent() == game.get()) alone = true;
            if (game->mBattle->isFight && TouchLock::heldCount() == 0) started = true;
        }
        EXPECT_TRUE(alone) << "the doors open on the battle shown without the screens";
        EXPECT_TRUE(started) << "the fight starts and gives the touches back";
        ASSERT_NE(game->mBattle->winner, 0) << "the fight ends";
        EXPECT_FALSE(game->mBattle->isFight);

        // The way back runs within this call: the event reaches the listener above, and the root
        // tears down the battle and asks for the screen.
        scene->uiLayer->returnPanel();
        EXPECT_EQ(GameMap::currentMap, nullptr) << "the battle is torn down";
        EXPECT_EQ(scene->mapStage->parent(), nullptr);
        EXPECT_EQ(game->mLayoutUICenter->parent(), game.get()) << "the screens are back";
        ASSERT_FALSE(routed.empty());
        EXPECT_EQ(routed.back(), c.backTo);
        EXPECT_EQ(TouchLock::heldCount(), 0u);
        // The result object is not cleared between cases and may still hold the replayed fight, so
        // null or a different seed is accepted.
        if (std::string(c.fun) != "replay") {
            EXPECT_TRUE(GlobalData::s_gameEndAwardObj.isNullish() ||
                        GlobalData::s_gameEndAwardObj["data"]["seed"].toInt32() != c.re["data"]["seed"].toInt32())
                << "a stored fight has no result page of the player's";
        }
        // Dropped so that the next case finds a battle only if its own request built one.
        game->mBattle = nullptr;
    }
    bus->removeEventListener(com::pelvan::game::events::MainEvent::STAGE_UI, back);
    // From here the static holders let go of the root, the bus and the assets, so TearDown's reset
    // can release the root. The router factory goes as well, since it refers to the local log.
    game->removeFromParent();
    GlobalData::s_mGameClassObject = nullptr;
    GlobalData::s_mEventDispatcher = nullptr;
    GlobalData::s_assetManager = nullptr;
    stage::LayoutUICenter::resetForTests();
    GameMapLayer::resetForTests();
    EXPECT_EQ(sent("user.pk_combat"), 0u) << "nothing is asked of the server";
}

}  // namespace
