// The root's roads into a battle ("stage_game"): the formation's battle sends its fight request to
// the local test gateway; a replay, a stored arena or tournament fight and an automatic repeat are
// built again from what is kept, without a request. The scenario's configuration and fight replies
// are the game's own.

#include "com/pelvan/net/GatewayFixture.h"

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
#include "engine/events/Event.h"
#include "platform/Json.h"
#include "platform/utils/Trace.h"
#include "support/PumpUntil.h"

using platform::Value;
using com::pelvan::game::Game;
using com::pelvan::game::GameBattleHost;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;

namespace {

Value scenarioFile(const std::string& name) {
    std::ifstream in(std::string(ZAV_SOURCE_DIR) + "/tools/test-gateway/scenarios/default/" + name);
    std::stringstream text;
    text << in.rdbuf();
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text.str(), options);
}

class GameStageGameGatewayTest : public testing_net::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        GameMap::resetForTests();
        Position::resetForTests();
        Position::setStageSize(640, 960);
        const Value c = scenarioFile("sys.get_config.json")["data"]["cfg"];
        battle_setup::loadBattleTables(c);
        clearTables();
        com::pelvan::game::module::map::GameMapTools::initConfig(GlobalData::s_mConfig_simple);
        GlobalData::s_mUserData = scenarioFile("user.login.json")["data"];
        GameMap::setHost(&GameBattleHost::instance());
        serveDefaultReplies({"user.pk_combat"});
        GlobalData::s_isNoFriendToPVE = true;
    }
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
    static void clearTables() {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::effect::EffectManager::clear();
        com::pelvan::game::command::map::GameMapManager::clear();
    }

    void stageGame(const Value& data) {
        engine::events::Event e(com::pelvan::game::events::MainEvent::STAGE_GAME);
        game->onSTAGE(&e, data);
    }
    std::size_t sent(const std::string& command) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::size_t n = 0;
        for (std::size_t i = 0; i < log.length(); ++i)
            if (log[i]["envelope"]["method"].toString() == command) ++n;
        return n;
    }

    std::shared_ptr<Game> game = std::make_shared<Game>();
    std::unique_ptr<GameMap> map;
};

TEST_F(GameStageGameGatewayTest, ThePlainFormSendsTheFightAndTheOthersRebuildWithoutARequest) {
    const Value storyRe = scenarioFile("user.pk_combat.json");
    const std::string stage = storyRe["data"]["cid"].toString();

    // Without a battle the plain form sends nothing.
    std::vector<std::string> lines;
    platform::utils::setTraceHandler([&](std::string_view l) { lines.emplace_back(l); });
    stageGame(Value::null());
    platform::utils::setTraceHandler({});
    EXPECT_EQ(sent("user.pk_combat"), 0u);
    EXPECT_FALSE(lines.empty());

    // The formation's battle: one fight request, its reply handed to the battle.
    map = std::make_unique<GameMap>(stage, 0, false);
    ASSERT_EQ(GameMap::currentMap, map.get());
    GameMap::isLoadFile = true;
    GlobalData::s_traceRollInfoB = true;
    stageGame(Value::null());
    ASSERT_TRUE(zavtest::pumpUntil([&] { return map->re.toBoolean(); }));
    EXPECT_EQ(sent("user.pk_combat"), 1u);
    EXPECT_FALSE(GameMap::isLoadFile);
    EXPECT_FALSE(GlobalData::s_traceRollInfoB);
    ASSERT_FALSE(GlobalData::s_panelSortArr.empty());
    EXPECT_EQ(GlobalData::s_panelSortArr.back(), "stage_game");
    map->clear(false);   // the battle ends; its reply is kept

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
        EXPECT_EQ(game->mBattle->re["data"]["seed"].toInt32(),
                  (c.re.isUndefined() ? storyRe : c.re)["data"]["seed"].toInt32())
            << "the battle holds the fight it plays";
        if (c.mode == 0) {
            ASSERT_TRUE(game->mBattle->gameMapData());
            EXPECT_EQ(GameMap::lastCid, stage);
        }
        game->mBattle->clear(false);
    }
    EXPECT_EQ(sent("user.pk_combat"), 1u) << "no road but the plain one asks the server";
}

}  // namespace
