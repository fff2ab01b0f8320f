// What a play script reads of the game through its probe: the sign-in screen, pop-ups by name and
// class (also the dialog shown through the root), a pop-up growing in, the busy layer, pending
// requests, the battle and the visible texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/GameExploreProbe.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUILoading.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/animation/Juggler.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"
#include "engine/assets/AssetManager.h"

namespace {

using com::pelvan::game::GamePlayProbe;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::net::SendAndSelect;
namespace stage = com::pelvan::game::ui::stage;

class NoRouter : public stage::LayoutUICenter::Router {
public:
    void init(stage::LayoutUICenter&) override {}
    void showPanel(stage::LayoutUICenter&, const std::string&, bool, bool, const platform::Value&, bool) override {}
    void clearListener(stage::LayoutUICenter&) override {}
};

class GamePlayProbeTest : public testing_game::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Plain panels stand in for the sign-in screens, whatever an earlier start-up installed.
        stage::LayerPanels::resetForTests();
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mGameClassObject = game;
        GlobalData::s_load2Status = 1;  // the sign-in assets are in
        stage::LayoutUICenter::setRouterFactory([] { return std::make_unique<NoRouter>(); });
        static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(game);
    }
    void TearDown() override {
        SendAndSelect::s_serviceData.clear();
        game->removeFromParent();
        GlobalData::s_mGameClassObject.reset();
        GlobalFunction::resetForTests();
        stage::LayoutUICenter::resetForTests();
        stage::LayerPanels::resetForTests();
        stage::LayoutUIPop::resetForTests();
        GameTest::TearDown();
    }
    bool has(const std::vector<std::string>& list, const std::string& item) const {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    zavtest::RecordingEngine gpu;
    GamePlayProbe probe;
};

TEST_F(GamePlayProbeTest, SignInScreenPopUpsAndTheDialogShown) {
    engine::core::Engine& engine = *gpu.engine;
    EXPECT_EQ(probe.shownScreen(engine), "");
    game->initUILayout();
    EXPECT_EQ(probe.shownScreen(engine), "service_main");
    game->mLayoutUIService->showPanel("service_masterName");
    EXPECT_EQ(probe.shownScreen(engine), "service_masterName");

    auto pop = std::make_shared<engine::display::Sprite>();
    pop->setName("panel_test");
    pop->addChild(std::make_shared<engine::text::TextField>(200, 40, "Inside the pop-up"));
    EXPECT_FALSE(probe.popupAnimating(engine));
    game->openPopForPanel(pop);
    auto pops = probe.openPopups(engine);
    EXPECT_TRUE(has(pops, "panel_test"));
    EXPECT_TRUE(has(pops, "Sprite"));
    EXPECT_TRUE(probe.popupAnimating(engine));  // growing in
    engine.instanceJuggler()->advanceTime(2);
    EXPECT_FALSE(probe.popupAnimating(engine));
    EXPECT_TRUE(has(probe.visibleTexts(engine, gpu.host), "Inside the pop-up"));
    pop->setVisible(false);
    EXPECT_FALSE(has(probe.visibleTexts(engine, gpu.host), "Inside the pop-up"));

    auto dialog = std::make_shared<engine::display::Sprite>();
    dialog->setName("alert_test");
    game->openPopUp(dialog);
    pops = probe.openPopups(engine);
    EXPECT_TRUE(has(pops, "panel_test"));
    EXPECT_TRUE(has(pops, "alert_test"));
    EXPECT_EQ(pops.back(), "alert_test");  // the dialog last
}

TEST_F(GamePlayProbeTest, BusyLayerPendingRequestsAndBattle) {
    engine::core::Engine& engine = *gpu.engine;
    auto base = gpu.newBase();
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(1, false);
    GlobalData::s_assetManager->addTexture(stage::LayoutUILoading::BG_BACK, gpu.texture(base, 500, 300));
    GlobalData::s_assetManager->addTexture(stage::LayoutUILoading::BG_FRONT, gpu.texture(base, 600, 400));
    game->initUILayout();
    EXPECT_FALSE(probe.loadingShown(engine));
    GlobalFunction::setLoading(true);
    EXPECT_TRUE(probe.loadingShown(engine));
    GlobalFunction::delLoading();
    EXPECT_FALSE(probe.loadingShown(engine));
    GlobalData::s_assetManager.reset();

    const int pending = int(SendAndSelect::s_serviceData.size());
    SendAndSelect::s_serviceData.push_back({"a1", SendAndSelect::PendingRecord{}});
    EXPECT_EQ(probe.pendingRequests(engine), pending + 1);
    EXPECT_EQ(probe.battleState(engine), "none");
}

TEST_F(GamePlayProbeTest, TheBattleSceneOnTheRootIsTheStageGameScreen) {
    using com::pelvan::game::module::map::Position;
    using com::pelvan::game::ui::map::GameMapLayer;
    engine::core::Engine& engine = *gpu.engine;
    Position::setStageSize(640, 960);
    GameMapLayer::install();
    auto* scene = GameMapLayer::getOnlyExample();
    ASSERT_TRUE(scene && scene->mapStage);
    game->initUILayout();
    EXPECT_EQ(probe.shownScreen(engine), "service_main");
    // The formation shows the scene inside its own panel: not the battle yet.
    auto panel = std::make_shared<engine::display::Sprite>();
    game->addChild(panel);
    panel->addChild(scene->mapStage);
    EXPECT_EQ(probe.shownScreen(engine), "service_main");
    game->mLayoutUIService->removeFromParent();
    game->addChild(scene->mapStage);
    EXPECT_EQ(probe.shownScreen(engine), "stage_game");
    scene->mapStage->removeFromParent();
    EXPECT_EQ(probe.shownScreen(engine), "");
    GameMapLayer::resetForTests();
    Position::resetForTests();
}

// The explorer's view of a dialog shown over the game while a lock holds the game under it and a
// battle waits: a fight whose start or result differs from the server's tells the player so, and
// the dialog pauses the battle. The player answers the dialog: neither the lock nor the paused
// battle keeps him off it. Once it is answered, the lock and the battle count again.
TEST_F(GamePlayProbeTest, ADialogOverTheGameIsAnsweredWhileALockHoldsTheGameAndABattleWaits) {
    using com::pelvan::game::module::map::GameMap;
    using com::pelvan::game::ui::map::GameMapLayer;
    engine::core::Engine& engine = *gpu.engine;
    const com::pelvan::game::GameExploreProbe explore;
    game->initUILayout();
    // The game's own dialogs: on the stage over the root, pausing the battle while one shows.
    game->mPopUpContentManager = std::make_shared<com::pelvan::display::ExVerticalCenteredPopUpContentManager>();
    GameMapLayer::holdUnderDialogs();   // as the start-up's battle scene does
    GameMap map("no_such_stage", 0, false);
    GameMap::currentMap = &map;
    map.isFight = true;
    com::pelvan::game::ui::shape::TouchLock doors;
    doors.take();
    const struct {
        const char* name;
        bool dialog;
        bool locked, fighting;
    } cases[] = {
        {"the lock alone", false, true, true},
        {"a dialog over it", true, false, false},
        {"the dialog answered", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dialog) game->openPopUp(std::make_shared<engine::display::Sprite>());
        else game->closePopUp();
        EXPECT_EQ(GameMapLayer::isPlay, !c.dialog);
        EXPECT_EQ(explore.touchLocked(engine), c.locked);
        EXPECT_EQ(explore.fighting(engine), c.fighting);
    }
    doors.release();
    EXPECT_FALSE(explore.touchLocked(engine));
    GameMap::currentMap = nullptr;
}

// A battle that tells its story before its first turn (the intro battle's pages) waits for the
// player's taps on them: the explorer may act, as a player would, instead of waiting for a fight
// that cannot go on without them. Once the story is told, the battle is fought again.
TEST_F(GamePlayProbeTest, ABattleTellingItsStoryWaitsForThePlayersTaps) {
    using com::pelvan::game::module::guide::GuideMaster;
    using com::pelvan::game::module::map::GameMap;
    using com::pelvan::game::module::map::Position;
    using com::pelvan::game::ui::map::GameMapLayer;
    engine::core::Engine& engine = *gpu.engine;
    const com::pelvan::game::GameExploreProbe explore;
    Position::setStageSize(640, 960);
    GameMapLayer::install();
    auto* scene = GameMapLayer::getOnlyExample();
    ASSERT_TRUE(scene && scene->mapStage);
    game->initUILayout();
    game->mLayoutUIService->removeFromParent();
    game->addChild(scene->mapStage);
    GameMap map("no_such_stage", 0, false);
    GameMap::currentMap = &map;
    EXPECT_TRUE(explore.fighting(engine)) << "a battle not yet decided";
    auto& guide = GuideMaster::getOnlyExample();
    guide.initStory(platform::Value::newArray({platform::Value("page 1"), platform::Value("page 2")}));
    EXPECT_FALSE(explore.fighting(engine)) << "its story is told";
    guide.initStory(platform::Value::null());
    EXPECT_TRUE(explore.fighting(engine)) << "the story told";
    GameMap::currentMap = nullptr;
    scene->mapStage->removeFromParent();
    GameMapLayer::resetForTests();
    Position::resetForTests();
}

// A hero reveal (after a morph, a draw) has one way on, its "Continue", once the reveal has played:
// the explorer leaves the reveal by it, as a player does, and not before it is shown.
TEST_F(GamePlayProbeTest, AHeroRevealIsLeftByItsContinueOnceItIsShown) {
    engine::core::Engine& engine = *gpu.engine;
    const com::pelvan::game::GameExploreProbe explore;
    auto onward = std::make_shared<engine::display::Sprite>();
    onward->setName(stage::LayoutUIAnimation::REVEAL_CONTINUE);
    const auto listed = [&] {
        const auto controls = explore.closeControls(engine);
        return std::find(controls.begin(), controls.end(), onward.get()) != controls.end();
    };
    EXPECT_FALSE(listed()) << "the reveal still playing";
    game->addChild(onward);
    EXPECT_TRUE(listed()) << "the reveal played";
    onward->removeFromParent();
}

}  // namespace

TEST_F(GamePlayProbeTest, AKitTextGivenItsSizeIsReadByItsGlyphsInsideItsBox) {
    // A short word in a wide field (a status tag's 500 x 30): its glyphs, not the field, are what
    // a neighbour may run into.
    for (const char* align : {"left", "center", "right"}) {
        SCOPED_TRACE(align);
        auto field = std::make_shared<com::pelvan::game::ui::element::ZAV_HtmlText>(500, 30, 20, 0xFFFFFF, false, align);
        field->setText("Dust");
        game->addChild(field);
        field->validate();
        std::string text;
        platform::geom::Rectangle box;
        ASSERT_TRUE(probe.layoutText(*field, text, box));
        EXPECT_EQ(text, "Dust");
        EXPECT_GT(box.width, 20);
        EXPECT_LT(box.width, 100);
        const double middle = box.x + box.width / 2;
        if (std::string(align) == "left") EXPECT_LT(middle, 60);
        else if (std::string(align) == "center") EXPECT_NEAR(middle, 250, 10);
        else EXPECT_GT(middle, 440);
        field->removeFromParent(true);
    }
}
