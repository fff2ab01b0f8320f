// The test controls: the column, its battle buttons, the icon switch and the replay.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/map/BattleSetupFixture.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Random.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "platform/Json.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/test/ITest.h"
#include "com/pelvan/game/test/TestButton.h"
#include "engine/animation/Juggler.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::test::TestButton;

class TestButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        GlobalLocalStore::resetForTests();
        GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
        GlobalData::s_assetManager->addTexture("UI_btn_enterGame_0_0000", engine::textures::Texture::fromColor(180, 60, 0xFF808080));
    }
    void TearDown() override {
        TestButton::resetForTests();
        Avatar::resetForTests();
        GlobalData::resetForTests();
        GlobalLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
    }
    zavtest::RecordingEngine gpu;
    testing_store::TestStoreDir dir;
};

TEST_F(TestButtonTest, TheIconSwitchFlipsTheStyleAndKeepsItOnTheDevice) {
    TestButton panel;
    ASSERT_TRUE(panel.button);
    EXPECT_EQ(panel.button->text(), "切換圖標");
    EXPECT_DOUBLE_EQ(panel.button->y(), 600);
    EXPECT_DOUBLE_EQ(panel.button->alpha(), 0.4);
    Avatar::iconStyle = 1;
    panel.button->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(Avatar::iconStyle, 0);
    EXPECT_EQ(GlobalLocalStore::getIconStyle().toInt32(), 0);
    EXPECT_DOUBLE_EQ(panel.button->alpha(), 1) << "the pressed button lights up";
    panel.button->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(Avatar::iconStyle, 1);
    EXPECT_EQ(GlobalLocalStore::getIconStyle().toInt32(), 1);
    EXPECT_FALSE(TestButton::s_map) << "no battle on: none is started";
    // Making the column again replaces the button made last, and only that one.
    const auto first = panel.button;
    panel.create();
    EXPECT_NE(panel.button, first);
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(panel.numChildren(), 6 + 7);
}

// The column: seven buttons in the table's order, each 95 x 70 at x 0 and alpha 0.4.
TEST_F(TestButtonTest, TheColumnHoldsTheSevenButtonsInOrder) {
    TestButton panel;
    const com::pelvan::game::test::ITest* marker = &panel;
    EXPECT_TRUE(marker) << "the panel is a test object";
    struct Row {
        const char* label;
        const char* name;
        double y;
    };
    const std::vector<Row> rows = {{"重播", "", 120},      {"1路對戰", "b1", 200}, {"2路對戰", "b2", 280},
                                   {"3路對戰", "b3", 360}, {"隨機對戰", "b4", 440}, {"極限對戰", "b5", 520},
                                   {"切換圖標", "", 600}};
    ASSERT_EQ(panel.numChildren(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        auto* b = dynamic_cast<com::pelvan::game::ui::element::ZAV_Button*>(panel.getChildAt(static_cast<int>(i)).get());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), rows[i].label);
        EXPECT_EQ(b->name(), rows[i].name);
        EXPECT_DOUBLE_EQ(b->x(), 0);
        EXPECT_DOUBLE_EQ(b->y(), rows[i].y);
        EXPECT_DOUBLE_EQ(b->width(), 95);
        EXPECT_DOUBLE_EQ(b->height(), 70);
        EXPECT_DOUBLE_EQ(b->alpha(), 0.4);
    }
    EXPECT_EQ(panel.button.get(), panel.getChildAt(6).get()) << "the switch is made last";
    panel.init();
    EXPECT_EQ(panel.numChildren(), 6 + 7) << "init makes the column again";
}

TEST_F(TestButtonTest, EachBattleButtonNamesItsLanesAndCount) {
    using Pair = std::pair<std::int32_t, std::int32_t>;
    const std::vector<std::pair<std::string, Pair>> cases = {
        {"b1", {1, 1}}, {"b2", {2, 1}}, {"b3", {3, 1}}, {"b4", {-1, 2}}, {"b5", {-1, 10}}, {"", {-1, -1}}, {"b6", {-1, -1}}};
    for (const auto& [name, pair] : cases) EXPECT_EQ(TestButton::laneAndCount(name), pair) << name;
}

// Without a battle every button only lights up and fades out over a second of the main juggler;
// no battle is started, and the button stays pressable.
TEST_F(TestButtonTest, WithoutABattleAButtonOnlyFades) {
    TestButton panel;
    for (int i : {0, 3, 5}) {
        SCOPED_TRACE(i);
        auto pressed = panel.getChildAt(i);
        pressed->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_DOUBLE_EQ(pressed->alpha(), 1);
        gpu.engine->juggler()->advanceTime(0.5);
        EXPECT_NEAR(pressed->alpha(), 0.5, 1e-9) << "a linear fade";
        gpu.engine->juggler()->advanceTime(0.5);
        EXPECT_DOUBLE_EQ(pressed->alpha(), 0);
        EXPECT_TRUE(pressed->touchable());
        EXPECT_FALSE(TestButton::s_map);
    }
}

}  // namespace

namespace {

using battle_setup::GameMap;
using battle_setup::GameMapManager;

// A test battle on the table's "M_000_0" (one sample hero a side: a fight test reads the built-in
// hero table), as the overlay's "TEST" starts it; the battle's view and host recorded.
class TestBattle {
public:
    explicit TestBattle(const std::string& name) {
        using battle_setup::L;
        com::pelvan::global::MainConfig::s_isFightTest = true;
        GameMap::resetForTests();
        GameMap::setView(&view);
        GameMap::setHost(&host);
        GlobalData::s_mConfig_simple = platform::Value::newObject(
            {{"combat_diff", L({L({1, 1, 1, 1, 1}), L({1.5, 1.2, 1.5, 2.5, 2})})}, {"start_lv", L({1, 8, 12, 15, 20, 25})}});
        battle_setup::AvatarManager::clear();
        GlobalData::s_mUserData = platform::Value::newObject({{"lv", 30}, {"avatars", platform::Value::newObject()}});
        name_(name);
        GameMapManager::getOnlyExample()->init(-1, -1);
        first = std::make_shared<GameMap>("M_000_0", 0, false);
    }
    ~TestBattle() {
        first.reset();
        GameMapManager::clear();
        battle_setup::AvatarManager::clear();
        GameMap::resetForTests();
        com::pelvan::global::MainConfig::s_isFightTest = false;
    }
    // The table's row of "M_000_0" under a name (read by the next init of the stage tables).
    static void name_(const std::string& name) {
        using battle_setup::L;
        GlobalData::s_mConfig_combat_main = platform::Value::newObject(
            {{"M_000_0", platform::Value::newObject({{"id", "M_000_0"},
                                                      {"name", name},
                                                      {"line", L({1, L({})})},
                                                      {"team1", L({L({"A_1001_2", 1, 1, 0, 0.2})})},
                                                      {"team2", L({L({"A_1001_2", 1, 1, 0, 0.2})})},
                                                      {"win", L({-1})}})}});
    }
    static std::string currentName() {
        return GameMap::currentMap && GameMap::currentMap->gameMapData() ? GameMap::currentMap->gameMapData()->name
                                                                         : std::string("(none)");
    }
    std::shared_ptr<GameMap> first;
    battle_setup::RecordingView view;
    battle_setup::RecordingHost host;
};

}  // namespace

// With a battle on, "3路對戰" clears it with the music reset, reads the stage tables anew and starts
// a new battle on "M_000_0" at difficulty 0; the icon switch rebuilds the battle from the tables as
// they stand.
TEST_F(TestButtonTest, ABattleButtonStartsTheTestBattleAnewOnFreshTablesAndTheSwitchOnTheSameTables) {
    TestBattle battle("first");
    ASSERT_EQ(GameMap::currentMap, battle.first.get());
    TestButton panel;
    auto* b3 = panel.getChildByName("b3").get();
    ASSERT_TRUE(b3);

    TestBattle::name_("second");
    b3->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_TRUE(TestButton::s_map);
    EXPECT_EQ(GameMap::currentMap, TestButton::s_map.get()) << "a new battle is current";
    EXPECT_NE(GameMap::currentMap, battle.first.get());
    EXPECT_EQ(TestBattle::currentName(), "second") << "the stage tables were read anew";
    EXPECT_EQ(GameMap::currentMap->diff, 0);
    EXPECT_EQ(battle.host.mainMusic, 1) << "the old battle went with the music reset";
    EXPECT_DOUBLE_EQ(b3->alpha(), 1);
    gpu.engine->juggler()->advanceTime(1.0);
    EXPECT_DOUBLE_EQ(b3->alpha(), 0);

    Avatar::iconStyle = 0;
    TestBattle::name_("third");
    const GameMap* before = GameMap::currentMap;
    panel.button->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(Avatar::iconStyle, 1);
    EXPECT_NE(GameMap::currentMap, before) << "the battle is rebuilt";
    EXPECT_EQ(TestBattle::currentName(), "second") << "without reading the tables again";
    EXPECT_EQ(battle.host.mainMusic, 2);
}

namespace {

// A battle on a manual battle clock with recording view and host, over tables built from the
// scenario's configuration; everything it set goes again with it.
class ClockedBattle {
public:
    ClockedBattle() = default;
    ClockedBattle(const ClockedBattle&) = delete;
    ClockedBattle& operator=(const ClockedBattle&) = delete;
    ~ClockedBattle() {
        map.reset();
        GameMap::resetForTests();
        clearTables();
        com::pelvan::game::module::map::GameMapTools::resetForTests();
        com::pelvan::game::module::map::Random::resetForTests();
    }
    static platform::Value file(const std::string& name) {
        std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + name);
        std::stringstream text;
        text << in.rdbuf();
        platform::JsonOptions options;
        options.datesAsObjects = true;
        return platform::Json::parse(text.str(), options);
    }
    static void clearTables() {
        battle_setup::AvatarManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::effect::EffectManager::clear();
        GameMapManager::clear();
    }

    com::pelvan::game::module::map::BattleClock clock;
    battle_setup::RecordingView view;
    battle_setup::RecordingHost host;
    std::shared_ptr<GameMap> map;

protected:
    // Fresh tables and battle statics on the game constants already loaded, and this battle's clock,
    // view and host installed.
    void install() {
        using namespace com::pelvan::game;
        clearTables();
        module::map::GameMapTools::resetForTests();
        module::map::GameMapTools::initConfig(GlobalData::s_mConfig_simple);
        module::map::Random::resetForTests();
        GameMap::resetForTests();
        GameMap::setClock(&clock);
        GameMap::setView(&view);
        GameMap::setHost(&host);
    }
};

// The gateway's story fight as the client fights it: the scenario's configuration loaded as the
// client loads it, the battle fed the stored reply on a manual battle clock.
class StoryFight : public ClockedBattle {
public:
    StoryFight() {
        using namespace com::pelvan::game;
        const platform::Value c = file("sys.get_config.json")["data"]["cfg"];
        battle_setup::loadBattleTables(c);
        GlobalData::s_mUserData = platform::Value::newObject({{"lv", 30}, {"avatars", platform::Value::newObject()}});
        install();
        const platform::Value re = file("user.pk_combat.json");
        map = std::make_shared<GameMap>("M_1_1", re["data"]["diff"].toInt32(), true);
        map->reSend(re);
    }

    // The verdict of the fought battle: the winner, the rounds and every hero's hit points.
    struct Verdict {
        std::int32_t winner = 0;
        std::int32_t rounds = 0;
        std::vector<double> hp;
        bool operator==(const Verdict&) const = default;
    };
    Verdict verdict() const {
        Verdict v{map->winner, map->roundNum, {}};
        for (const auto* list : {&map->team1List, &map->team2List})
            for (const auto& a : *list) v.hp.push_back(a ? a->hp : -1);
        return v;
    }
};

}  // namespace

// "重播" fights the running battle again from the reply it stored, to the same verdict and the same
// end state as the server's; a second press replays it once more, the same.
TEST_F(TestButtonTest, TheReplayButtonFightsTheBattleAgainToTheSameVerdict) {
    using com::pelvan::game::module::map::FightCheck;
    StoryFight fight;
    fight.clock.runUntilIdle(2'000'000);
    const StoryFight::Verdict first = fight.verdict();
    ASSERT_NE(first.winner, 0) << "the battle was fought to its end";
    ASSERT_EQ(fight.map->resultCheck.verdict(), FightCheck::Verdict::Match);
    ASSERT_FALSE(first.hp.empty());

    TestButton panel;
    auto replay = panel.getChildAt(0);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        replay->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(GameMap::currentMap, fight.map.get()) << "the same battle is fought again";
        EXPECT_EQ(fight.map->winner, 0) << "the replay starts undecided";
        EXPECT_TRUE(fight.map->isFight);
        EXPECT_DOUBLE_EQ(replay->alpha(), 1);
        fight.clock.runUntilIdle(2'000'000);
        EXPECT_EQ(fight.verdict(), first);
        EXPECT_EQ(fight.map->resultCheck.verdict(), FightCheck::Verdict::Match);
        for (const auto& line : fight.map->resultCheck.differenceLines()) ADD_FAILURE() << line;
    }
}

namespace {

// The test battle as the overlay's "TEST" starts it on the scenario's configuration: a fight test
// reads the built-in hero, skill and effect tables and the stage table's "M_000_0"; the battle runs
// on a manual battle clock.
class LocalTestFight : public ClockedBattle {
public:
    LocalTestFight() {
        using namespace com::pelvan::game;
        const platform::Value c = file("sys.get_config.json")["data"]["cfg"];
        GlobalData::s_mConfig = c;
        GlobalData::s_mConfig_simple = c["system_simple"];
        GlobalData::s_mConfig_combat_main = c["combat_main"];
        GlobalData::s_mUserData = platform::Value::newObject({{"lv", 30}, {"avatars", platform::Value::newObject()}});
        com::pelvan::global::MainConfig::s_isFightTest = true;
        install();
        battle_setup::AvatarManager::getOnlyExample()->init();
        command::skill::SkillSetManager::getOnlyExample()->init();
        command::effect::EffectManager::getOnlyExample()->init();
        GameMapManager::getOnlyExample()->init(-1, -1);
        map = std::make_shared<GameMap>("M_000_0", 0, false);
    }
    ~LocalTestFight() {
        map.reset();
        com::pelvan::global::MainConfig::s_isFightTest = false;
    }
    static std::size_t living(const battle_setup::GameMap::AvatarList& list) {
        std::size_t n = 0;
        for (const auto& a : list)
            if (a && a->hp > 0) ++n;
        return n;
    }
};

}  // namespace

// The fight request of a fight test sends nothing and starts the fight at once; the stage's heroes
// come from the built-in table with their own pictures and stats, and the battle is fought over
// some rounds to a winner.
TEST_F(TestButtonTest, TheTestBattleFightsLocallyOverRoundsToAWinner) {
    LocalTestFight fight;
    ASSERT_EQ(GameMap::currentMap, fight.map.get());
    ASSERT_EQ(fight.map->team1List.size(), 2u);
    ASSERT_EQ(fight.map->team2List.size(), 2u);
    for (const auto* list : {&fight.map->team1List, &fight.map->team2List})
        for (const auto& a : *list) {
            ASSERT_TRUE(a);
            SCOPED_TRACE(a->resId());
            EXPECT_GT(a->hp, 0);
            EXPECT_NE(a->resId(), "A_0000_0") << "a hero of the built-in table, not the empty template";
        }
    EXPECT_FALSE(fight.map->isFight);

    fight.map->sendFight();
    EXPECT_TRUE(fight.host.sent.empty()) << "no request goes to the server";
    EXPECT_TRUE(fight.map->isFight) << "the fight starts at once";
    EXPECT_EQ(fight.map->winner, 0);
    EXPECT_GT(LocalTestFight::living(fight.map->team1List), 0u);
    EXPECT_GT(LocalTestFight::living(fight.map->team2List), 0u);

    fight.clock.runUntilIdle(2'000'000);
    EXPECT_NE(fight.map->winner, 0) << "the battle ends with a winner";
    EXPECT_GT(fight.map->roundNum, 1) << "after some rounds";
    const auto& loser = fight.map->winner == 1 ? fight.map->team2List : fight.map->team1List;
    EXPECT_EQ(LocalTestFight::living(loser), 0u) << "the losing side has fallen";
}
