// The root screen's stacking of the stage layers: the sign-in stage, the game phase, the return
// from a battle, pop-ups opened and closed through the root, and the busy overlay.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/extensions/StoreIOS.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/ExtensionRegistry.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "platform/Json.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUILoading.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "art/SymbolRegistry.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/DecodeAhead.h"
#include "engine/support/RecordingEngine.h"
#include "support/ScratchDir.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using engine::display::DisplayObject;
namespace stage = com::pelvan::game::ui::stage;

// A router that records the requests and shows nothing.
class RecordingRouter : public stage::LayoutUICenter::Router {
public:
    explicit RecordingRouter(std::vector<std::string>& log) : mLog(log) {}
    // The starting screen is set without an entry in the log, so a test that reads the log sees
    // just the requests that came through showPanel or clearListener.
    void init(stage::LayoutUICenter& layer) override { layer.mCurrPanel = "center_main"; }
    void showPanel(stage::LayoutUICenter& layer, const std::string& id, bool, bool, const platform::Value&,
                   bool) override {
        // Logging records the request; storing the id in the layer makes it the current screen,
        // which the return from a battle later asks for again.
        mLog.push_back(id);
        layer.mCurrPanel = id;
    }
    // Leaves a "clear" entry in the same log as the screen ids, so the teardown can be seen in
    // order with them.
    void clearListener(stage::LayoutUICenter&) override { mLog.push_back("clear"); }

private:
    // Held by reference: the vector belongs to the fixture, so every router made by the factory,
    // including a second one after a re-login, writes into the same log.
    std::vector<std::string>& mLog;
};

// Puts the game under a recording engine and replaces the two outward hooks of the stage layers,
// the centre's router and the clearing of panels, with counters and logs. The tests then compare
// the root's child list and those logs with what they expect.
class GameStageLayersTest : public testing_game::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The fixture's gpu owns the engine. The empty deleter lets the global point at it without
        // deleting it a second time when the last shared copy goes.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mGameClassObject = game;
        GlobalData::s_load2Status = 1;  // the sign-in assets are in: the sign-in layer loads nothing
        // The factory is static and must be in place before a test builds the centre layer;
        // TearDown resets it, since the lambda captures this fixture.
        stage::LayoutUICenter::setRouterFactory([this] { return std::make_unique<RecordingRouter>(routed); });
        stage::LayerPanels::get().clearPanel = [this](engine::display::Sprite&) { ++panelsCleared; };
        // The game hangs under the engine's root, so what a test adds to it is really on the
        // stage; some parts, such as the busy overlay, build themselves on arrival there.
        static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(game);
    }
    void TearDown() override {
        // The game leaves the stage first, then the static hooks that capture this fixture are
        // reset, and the base fixture is torn down last, the reverse of SetUp.
        game->removeFromParent();
        GlobalFunction::resetForTests();
        stage::LayoutUICenter::resetForTests();
        stage::LayerPanels::resetForTests();
        stage::LayoutUIPop::resetForTests();
        GameTest::TearDown();
    }
    // Raw pointers in child order, index 0 being the one drawn furthest back, so one comparison
    // checks both which layers are there and how they are stacked.
    std::vector<DisplayObject*> rootChildren() const {
        std::vector<DisplayObject*> out;
        for (const auto& c : game->children()) out.push_back(c.get());
        return out;
    }
    // Time stands still unless a test moves it. Pop-ups leave their layer with the juggler, so a
    // test advances it before it checks that they are gone.
    void advance(double seconds) { gpu.engine->instanceJuggler()->advanceTime(seconds); }

    zavtest::RecordingEngine gpu;
    std::vector<std::string> routed;
    int panelsCleared = 0;
};

TEST_F(GameStageLayersTest, SignInThenGamePhaseThenBackFromABattle) {
    game->initUILayout();
    ASSERT_TRUE(game->mLayoutUIService);
    ASSERT_TRUE(game->mLayoutUIPop);
    EXPECT_EQ(game->loadingScreen(), nullptr);
    EXPECT_EQ(rootChildren(), (std::vector<DisplayObject*>{game->mBgImg.get(), game->mLayoutUIService.get(),
                                                          game->mLayoutUIPop.get()}));
    // This extra reference keeps the old layer alive, so the new one cannot be given the same
    // address and the comparison below stays meaningful.
    auto signInPop = game->mLayoutUIPop;

    game->initUIGroup();
    EXPECT_FALSE(game->mLayoutUIService);
    EXPECT_NE(game->mLayoutUIPop, signInPop);  // torn down with the sign-in stage and made anew
    EXPECT_EQ(rootChildren(),
              (std::vector<DisplayObject*>{game->mBgImg.get(), game->mLayoutUICenter.get(), game->mLayoutUITop.get(),
                                           game->mLayoutUIBottom.get(), game->mLayoutUIPop.get()}));
    EXPECT_DOUBLE_EQ(game->mLayoutUICenter->y(), 110);
    // 839: the bottom bar starts 121 above the lower edge of a 960 high screen.
    EXPECT_DOUBLE_EQ(game->mLayoutUIBottom->y(), 960 - 121);
    EXPECT_TRUE(game->mLayoutUITop->mPanelTopMain);

    // A battle takes the stage and leaves with a pop-up still open over the screen.
    game->mLayoutUICenter->showPanel("center_pve");
    auto popUp = std::make_shared<engine::display::Sprite>();
    game->openPopForPanel(popUp);
    // Takes off the children from index 1 on and leaves the background at 0, the state a battle
    // finds when it takes the stage.
    game->removeChildren(1);
    auto battle = std::make_shared<engine::display::Sprite>();
    game->addChild(battle);
    // Drops the center_pve entry logged above, so the check below can be met just by the request
    // made on the way back.
    routed.clear();
    GlobalData::s_mEventDispatcher->dispatchEventWith("stage_ui");
    EXPECT_EQ(battle->parent(), nullptr);
    EXPECT_EQ(rootChildren(),
              (std::vector<DisplayObject*>{game->mBgImg.get(), game->mLayoutUICenter.get(), game->mLayoutUITop.get(),
                                           game->mLayoutUIBottom.get(), game->mLayoutUIPop.get()}));
    EXPECT_EQ(routed, std::vector<std::string>{"center_pve"});  // the last screen again
    // The pop-up opened before the battle must not come back with its layer; its removal completes
    // once the juggler has moved.
    advance(0.1);
    EXPECT_EQ(game->mLayoutUIPop->numChildren(), 0);
}

// Where the player goes back to from a battle: the exploration map after an exploration fight, the
// fight's result when the battle hands its reply over, else the screen shown before the fight.
TEST_F(GameStageLayersTest, BackFromABattleGoesToTheMapTheResultOrTheLastScreen) {
    struct Case {
        const char* name;
        int combatType;
        platform::Value reply;
        std::vector<std::string> routed;
    };
    // The same reply goes with the first two cases, so the first shows that combat type 4 leads to
    // the map even when a reply is handed over.
    const platform::Value reply = platform::Value::newObject({{"win", 1}});
    const Case cases[] = {
        {"exploration fight", 4, reply, {"panel_maze"}},
        {"fight with a reply", 1, reply, {"center_GameEndAward"}},
        {"replay of a stored report", 1, platform::Value::null(), {"center_pve"}},
    };
    game->initUIGroup();
    for (const Case& c : cases) {
        // Sets the last screen afresh, since the case before has moved the centre to another one;
        // without this the replay case would go back to the result screen.
        game->mLayoutUICenter->showPanel("center_pve");
        GlobalData::s_combatType = c.combatType;
        GlobalData::s_gameEndAwardObj = platform::Value::null();
        // Must come after showPanel, which logs an entry of its own.
        routed.clear();
        GlobalData::s_mEventDispatcher->dispatchEventWith("stage_ui", false, c.reply);
        EXPECT_EQ(routed, c.routed) << c.name;
        // The reply is kept for the result screen, with the bottom bar hidden; the other two roads
        // are not checked for this.
        if (c.routed[0] == "center_GameEndAward") {
            EXPECT_EQ(GlobalData::s_gameEndAwardObj["win"].toInt32(), 1) << c.name;
            EXPECT_FALSE(game->mLayoutUIBottom->visible()) << c.name;
        }
    }
    // These globals outlive the test, so a later one would otherwise start with this fight's type
    // and reply.
    GlobalData::s_combatType = 0;
    GlobalData::s_gameEndAwardObj = platform::Value::null();
}

// Into a battle: the root hears "stage_game" on the bus once the game phase is built; with no
// battle to send the fight of, it records the road in the screen history, keeps the screens as
// they stand and sends nothing.
TEST_F(GameStageLayersTest, TheBusRoadIntoABattleReachesTheRoot) {
    game->initUIGroup();
    const auto before = rootChildren();
    // Emptied so that the size of 1 checked below counts this road alone.
    GlobalData::s_panelSortArr.clear();
    // Set to true beforehand, so finding it false afterwards proves that the handler switched it
    // off.
    GlobalData::s_traceRollInfoB = true;
    GlobalData::s_mEventDispatcher->dispatchEventWith("stage_game");
    ASSERT_EQ(GlobalData::s_panelSortArr.size(), 1u);
    EXPECT_EQ(GlobalData::s_panelSortArr[0], "stage_game");
    EXPECT_FALSE(GlobalData::s_traceRollInfoB);
    EXPECT_EQ(rootChildren(), before);
    GlobalData::s_panelSortArr.clear();
}

TEST_F(GameStageLayersTest, ReLoginTearsTheGameLayersDownBeforeTheNewSignInStage) {
    game->initUILayout();
    game->initUIGroup();
    GlobalData::s_reLoginGame = true;
    // The root drops its own pointer during the re-login; this one keeps the old centre alive so
    // its parent can still be asked for.
    auto oldCenter = game->mLayoutUICenter;
    // Counted from here, so clearings made while the first game phase was built do not add to the
    // two expected.
    panelsCleared = 0;
    game->initUILayout();
    EXPECT_FALSE(game->mLayoutUITop);
    EXPECT_FALSE(game->mLayoutUICenter);
    EXPECT_FALSE(game->mLayoutUIBottom);
    EXPECT_EQ(panelsCleared, 2);  // the status bar and the navigation bar
    // The last entry is the old router's clearListener: the centre lets go of its listeners and no
    // screen is requested after it.
    EXPECT_EQ(routed.back(), "clear");
    EXPECT_EQ(oldCenter->parent(), nullptr);
    EXPECT_EQ(rootChildren(), (std::vector<DisplayObject*>{game->mBgImg.get(), game->mLayoutUIService.get(),
                                                          game->mLayoutUIPop.get()}));
}

TEST_F(GameStageLayersTest, PopUpsOpenThroughTheRootWhichPutsThePopUpLayerBackOnTop) {
    game->initUILayout();
    game->initUIGroup();
    // Taken off the root on purpose, so opening a pop-up has to put the layer back, and as the
    // last child, in front of the rest.
    game->mLayoutUIPop->removeFromParent();
    auto first = std::make_shared<engine::display::Sprite>();
    auto second = std::make_shared<engine::display::Sprite>();
    const int firstHandle = game->openPopForPanel(first);
    EXPECT_EQ(game->getChildIndex(game->mLayoutUIPop.get()), game->numChildren() - 1);
    EXPECT_GE(firstHandle, stage::LayoutUIPop::FIRST_HANDLE);
    game->openPopForPanel(second);

    int done = 0;
    // Closing by handle takes just that pop-up: the callback runs once, first loses its parent,
    // and second stays in the layer.
    game->closePopForPanel(firstHandle, [&done] { ++done; });
    advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), game->mLayoutUIPop.get());

    game->closePopForPanel();  // -1: all
    advance(0.1);
    EXPECT_EQ(game->mLayoutUIPop->numChildren(), 0);
}

// The game background stands behind the main screens; when the first of them puts up its own as
// the layers join the stage (the home screen does), the game background's picture is not made at all.
TEST_F(GameStageLayersTest, TheGameBackgroundIsMadeOnlyWhenTheFirstScreenPutsUpNoneOfItsOwn) {
    // Behaves like a home screen with its own background: the change is made inside init, while
    // the layers are being put on the stage.
    class HomeRouter : public RecordingRouter {
    public:
        using RecordingRouter::RecordingRouter;
        void init(stage::LayoutUICenter& layer) override {
            RecordingRouter::init(layer);
            GlobalData::s_mGameClassObject->setBgImg("png_bg_center_main_");
        }
    };
    struct Case {
        const char* name;
        bool homeFirst;
        const char* shown;
        // How often each picture was built. A name that was never built has no entry, so comparing
        // whole maps also proves the other background was not made.
        std::map<std::string, int> made;
    };
    const Case cases[] = {
        {"the home screen first", true, "png_bg_center_main_", {{"png_bg_center_main_", 1}}},
        {"a screen without a background first", false, "png_bg_ui", {{"png_bg_ui", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The symbol factories below capture this map by reference, so the registry is reset at
        // the end of the pass, before the map goes out of scope.
        std::map<std::string, int> made;
        for (const char* name : {"png_bg_ui", "png_bg_center_main_"})
            art::SymbolRegistry::registerSymbol(name, [&made, name] {
                ++made[name];
                return art::SymbolRegistry::Instance(
                    std::make_shared<platform::display::BitmapData>(640, 960, false, 0xFF102030));
            });
        // A new manager per case, so a texture kept from the first case cannot stand in for a
        // picture the second has to build.
        GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(1, false);
        if (c.homeFirst)
            stage::LayoutUICenter::setRouterFactory([this] { return std::make_unique<HomeRouter>(routed); });
        game->initUILayout();
        game->initUIGroup();
        EXPECT_EQ(made, c.made);
        ASSERT_TRUE(game->mBgImg);
        EXPECT_EQ(game->mBgImg->name(), c.shown);
        EXPECT_EQ(game->getChildIndex(game->mBgImg.get()), 0);
        // The width of the 640 by 960 bitmap made above, so the image shown really comes from the
        // registered symbol.
        EXPECT_DOUBLE_EQ(game->mBgImg->width(), 640);
        stage::LayoutUICenter::setRouterFactory([this] { return std::make_unique<RecordingRouter>(routed); });
        // Empties the root from the first child to the last and disposes of them. The image and
        // its name are cleared too, so the next case starts with no background on record.
        game->removeChildren(0, -1, true);
        game->mBgImg.reset();
        game->mBgImgName.clear();
        art::SymbolRegistry::resetForTests();
    }
}

// The home's background and the game's take turns: the sign-in starts decoding the home's, the
// first showing of one decodes the other ahead, and once both were shown both stay uploaded, so a
// switch between them neither uploads nor decodes. Any other bitmap background is released when
// the root changes away from it.
TEST_F(GameStageLayersTest, TheHomeAndGameBackgroundsStayUploadedAndOthersAreReleased) {
    using platform::loader::DecodeAhead;
    // Real PNG files are needed here because decoding ahead works from the files behind the
    // symbols, not from bitmaps made in memory.
    zavtest::ScratchDir dir{"zav-root-backgrounds"};
    platform::display::PngCodec::writeFile(platform::display::BitmapData(8, 4, false, 0xFF102030),
                                           (dir / "game.png").string());
    platform::display::PngCodec::writeFile(platform::display::BitmapData(8, 4, false, 0xFF405060),
                                           (dir / "home.png").string());
    platform::display::PngCodec::writeFile(platform::display::BitmapData(8, 4, false, 0xFF708090),
                                           (dir / "avatar.png").string());
    const std::string manifest = R"(<library name="bg">
  <symbol name="png_bg_ui" kind="bitmap" width="8" height="4" file="game.png"/>
  <symbol name="png_bg_center_main_" kind="bitmap" width="8" height="4" file="home.png"/>
  <symbol name="png_bg_avatar" kind="bitmap" width="8" height="4" file="avatar.png"/>
</library>)";
    ASSERT_EQ(art::SymbolRegistry::registerLibrary("libs/bg.xml", (dir / "bg.xml").string(), manifest).registered.size(), 3u);
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(1, false);
    // A texture found in the asset manager under the background's name counts as uploaded.
    const auto held = [](const char* name) { return GlobalData::s_assetManager->getTexture(name) != nullptr; };

    game->initUILayout();
    EXPECT_EQ(DecodeAhead::pending(), 1u) << "the home's background";
    // The state expected after one background change; the turns run in sequence on the same root,
    // so each row builds on the ones before it.
    struct Turn {
        const char* shown;
        std::size_t pending;  // pictures decoded ahead and not yet taken
        bool homeHeld, gameHeld;
    };
    // Traced: showing the home's takes its waiting decode and starts the game's, so pending stays
    // 1. Showing the game's takes that one, leaving 0 with both held. From then on no turn starts
    // a decode, and the avatar picture displaces neither of the two.
    const Turn turns[] = {
        {"png_bg_center_main_", 1, true, false},  // the game's is decoded ahead
        {"png_bg_ui", 0, true, true},             // the home's stays uploaded
        {"png_bg_center_main_", 0, true, true},
        {"png_bg_avatar", 0, true, true},
        {"png_bg_ui", 0, true, true},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.shown);
        game->setBgImg(turn.shown);
        ASSERT_TRUE(game->mBgImg);
        EXPECT_EQ(game->mBgImg->name(), turn.shown);
        EXPECT_DOUBLE_EQ(game->mBgImg->width(), 8);
        EXPECT_TRUE(held(turn.shown));
        EXPECT_EQ(held("png_bg_center_main_"), turn.homeHeld);
        EXPECT_EQ(held("png_bg_ui"), turn.gameHeld);
        EXPECT_EQ(DecodeAhead::pending(), turn.pending);
    }
    EXPECT_FALSE(held("png_bg_avatar")) << "released when the root changed away from it";

    // A sign-in while the home's picture is still up (and its texture held) starts nothing for it.
    game->setBgImg("png_bg_center_main_");
    // Clears anything still waiting, so a count of 0 after the sign-in means that it started
    // nothing.
    DecodeAhead::forgetAll();
    game->initUILayout();
    EXPECT_EQ(game->mBgImg->name(), "png_bg_center_main_") << "the sign-in's picture is missing here";
    EXPECT_EQ(DecodeAhead::pending(), 0u);
    DecodeAhead::forgetAll();
    game->removeChildren(0, -1, true);
    game->mBgImg.reset();
    game->mBgImgName.clear();
    art::SymbolRegistry::resetForTests();
}

TEST_F(GameStageLayersTest, TheBusyOverlayIsShownOnceAndItsRemovalFreesTheRoot) {
    auto base = gpu.newBase();
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(1, false);
    // The overlay's two pictures, put in under the names it looks them up by, so it can build
    // itself without loading a file.
    GlobalData::s_assetManager->addTexture(stage::LayoutUILoading::BG_BACK, gpu.texture(base, 500, 300));
    GlobalData::s_assetManager->addTexture(stage::LayoutUILoading::BG_FRONT, gpu.texture(base, 600, 400));
    game->initUILayout();
    game->setTouchable(false);  // as the request layer does while a request runs
    GlobalFunction::setLoading(true);
    // Kept to compare with the root's pointer after the second call, and to check after the
    // removal that the holder really left the stage.
    auto holder = game->mLayoutLoading;
    // A second request while the overlay is up must keep the same holder; a new one would leave
    // the first on the stage with nothing pointing at it.
    GlobalFunction::setLoading(true);
    ASSERT_TRUE(holder);
    EXPECT_EQ(game->mLayoutLoading, holder);
    EXPECT_EQ(game->getChildIndex(holder.get()), game->numChildren() - 1);
    ASSERT_EQ(holder->numChildren(), 1);
    auto overlay = std::dynamic_pointer_cast<stage::LayoutUILoading>(holder->getChildAt(0));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->mQuad_bg);  // built on arrival

    // Removal undoes the whole state: the root forgets the holder, the holder leaves the stage,
    // the overlay gives up its quad, and touch is switched on again, though it was off before the
    // overlay came.
    GlobalFunction::delLoading();
    EXPECT_FALSE(game->mLayoutLoading);
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_FALSE(overlay->mQuad_bg);
    EXPECT_TRUE(game->touchable());
    GlobalFunction::delLoading();  // without an overlay: nothing
    GlobalFunction::setLoading(false);
    EXPECT_FALSE(game->mLayoutLoading);
}

// The purchase facility and Google Play as recording classes: what the game entry asks of them, in order.
class RecordingFacility : public platform::Extension {
public:
    RecordingFacility(std::string name, std::shared_ptr<std::vector<std::string>> log) : name_(std::move(name)), log_(std::move(log)) {}
    platform::Value call(const std::string& method, const std::vector<platform::Value>&) override {
        // Answered before the logging, so fetching the instance leaves no entry. shared_from_this
        // needs the object to be owned by a shared_ptr, as the registered factories see to.
        if (method == "getInstance") return platform::Value(std::static_pointer_cast<platform::Object>(shared_from_this()));
        log_->push_back(name_ + ":" + method);
        return {};
    }
    std::shared_ptr<platform::Extension> construct() override {
        log_->push_back(name_ + ":new");
        // The new object shares the log but carries a longer name, so a call on it reads "store
        // object:..." and cannot be mistaken for one on the class.
        return std::make_shared<RecordingFacility>(name_ + " object", log_);
    }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

TEST_F(GameStageLayersTest, TheGameLayersArmThePurchasePathThenSendGooglePlaysWaitingPurchases) {
    using com::pelvan::global::GlobalStaticConst;
    using com::pelvan::global::MainConfig;
    // Both classes write into this one log, which is what makes the order between the store and
    // the play calls visible.
    auto log = std::make_shared<std::vector<std::string>>();
    platform::ExtensionRegistry::registerClass("platform.ext.productStore::ProductStore",
                                               [log] { return std::make_shared<RecordingFacility>("store", log); });
    platform::ExtensionRegistry::registerClass("platform.ext.googlePlay::GooglePlay",
                                               [log] { return std::make_shared<RecordingFacility>("play", log); });
    // Both phone flags, so that each call has its platform: the order is what is checked.
    GlobalStaticConst::s_isIOS = true;
    GlobalStaticConst::s_isAndroid = true;
    MainConfig::classStoreIOS = platform::Value("StoreIOS");
    com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = "qvgoogle";
    game->initUILayout();
    game->initUIGroup();
    // The store object is made first, then the purchase callback is set, and the inventory is
    // reloaded last, so a waiting purchase it turns up already has a callback to go to.
    EXPECT_EQ(*log, (std::vector<std::string>{"store:new", "play:setServiceBuyFun", "play:reloadInventory"}));
    // Flags, platform type, payment state and registered classes are static; left as they are,
    // they would steer the tests that follow.
    GlobalStaticConst::s_isIOS = false;
    GlobalStaticConst::s_isAndroid = false;
    com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = "local";
    com::pelvan::game::global::GlobalPay::resetForTests();
    com::pelvan::extensions::StoreIOS::resetForTests();
    platform::ExtensionRegistry::resetForTests();
}

// A status bar that records what it is asked to show again.
class RecordingBar : public engine::display::Sprite, public com::pelvan::game::ui::panel::IPanelTopMain {
public:
    explicit RecordingBar(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    // Cut to a whole number so that the entries compare as plain text, such as "coin 0".
    void updateCoin(double d) override { log_->push_back("coin " + std::to_string(int(d))); }
    void updateGold(double d) override { log_->push_back("gold " + std::to_string(int(d))); }
    // The updates with empty bodies leave no entry, so the tests' exact log comparisons do not
    // cover them.
    void updateScore(int) override {}
    void updateEn(const platform::Value&) override {}
    void updateFragmentEn(const platform::Value&) override {}
    void updateExp(int, double) override {}
    void updateVip() override { log_->push_back("vip"); }

protected:
    // Protected rather than private, so a derived bar can add its own entries to the same log.
    std::shared_ptr<std::vector<std::string>> log_;
};

TEST_F(GameStageLayersTest, ACoinCheckThatCreditsRefreshesTheStatusBarBeforeTheEvents) {
    game->initUILayout();
    game->initUIGroup();
    auto log = std::make_shared<std::vector<std::string>>();
    // Swapped in after initUIGroup, which puts up a status bar of its own. The listeners below
    // share the log, so the order of bar and events shows.
    game->mLayoutUITop->mPanelTopMain = std::make_shared<RecordingBar>(log);
    for (const char* type : {"update_shop_coin", "update_pay", "update_casion_coin"})
        GlobalData::s_mEventDispatcher->addEventListener(type, engine::events::Listener([log, type] { log->push_back(type); }));
    GlobalData::s_userData(platform::Json::parse(R"({"uid": "u1", "coin": 500, "gold": 1})"));
    // The index the next request will have in the transport; the answer is given to that one,
    // whatever was sent before.
    const std::size_t before = transport->calls.size();
    com::pelvan::game::global::GlobalPay::requestCoins(0);
    ASSERT_EQ(transport->calls.size(), before + 1);
    // The coin total goes from 500 to 560, a credit of 60, which is what sets off the refresh.
    answer(before, 0, platform::Json::parse(R"({"user": {"coin": 560, "gold": 9, "vip_lv": 2}})"));
    // The bar is called with 0 for coin and gold, not with the new totals; those are already in
    // the user record, as the check on gold shows.
    EXPECT_EQ(*log, (std::vector<std::string>{"vip", "coin 0", "gold 0", "update_shop_coin", "update_pay",
                                              "update_casion_coin"}));
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 9);
    game->mLayoutUITop->mPanelTopMain = nullptr;
    com::pelvan::game::global::GlobalPay::resetForTests();
}

// A tutorial group that moves on or ends swaps the record under the stage: the status bar and the
// home screen's team row read it again, and the shown screen is built again only once no group runs
// (shown again while one runs, a screen would report the tutorial's step once more).
TEST_F(GameStageLayersTest, ASwappedRecordRefreshesTheBarAndRebuildsTheScreenOnceNoTutorialRuns) {
    // Logs a full refresh as the one entry "all", so a bar updated piece by piece would show up as
    // different entries.
    class AllBar : public RecordingBar {
    public:
        using RecordingBar::RecordingBar;
        void updateAll() override { log_->push_back("all"); }
    };
    struct Case {
        const char* guide;
        std::vector<std::string> routed;
    };
    // With group "A" or "C" running no screen is requested; with an empty guide the current one,
    // center_pve, is asked for again.
    const Case cases[] = {{"A", {}}, {"C", {}}, {"", {"center_pve"}}};
    const platform::Value config = GlobalData::s_mConfig_simple;
    // The setting is replaced as a whole, so the value saved above can be put back at the end. The
    // third entry, 8, is the score cap used below.
    GlobalData::s_mConfig_simple =
        platform::Value::newObject({{"score_config", platform::Value::newArray({0, 0, 8})}});
    game->initUILayout();
    game->initUIGroup();
    auto log = std::make_shared<std::vector<std::string>>();
    game->mLayoutUITop->mPanelTopMain = std::make_shared<AllBar>(log);
    GlobalData::s_mEventDispatcher->addEventListener("update_center_main_teamset",
                                                     engine::events::Listener([log] { log->push_back("team row"); }));
    for (const Case& c : cases) {
        game->mLayoutUICenter->showPanel("center_pve");
        GlobalData::s_currentGuide = c.guide;
        // Cleared after showPanel, whose own center_pve entry would otherwise pass for a rebuild.
        routed.clear();
        log->clear();
        // A new record in each pass, with a score of 20 above the cap of 8, so each dispatch has
        // to cut it down again.
        GlobalData::s_userData(platform::Json::parse(R"({"uid": "u1", "score": 20})"));
        GlobalData::s_mEventDispatcher->dispatchEventWith("stage_onChangeUserDataForStage");
        EXPECT_EQ(*log, (std::vector<std::string>{"all", "team row"})) << "guide \"" << c.guide << "\"";
        EXPECT_EQ(GlobalData::s_userData()["score"].toNumber(), 8) << "the swapped record's score kept at its cap";
        EXPECT_EQ(routed, c.routed) << "guide \"" << c.guide << "\"";
        // Holds in every case: while a group runs the screen stays as it is, and after a rebuild
        // it is still the same one.
        EXPECT_EQ(game->mLayoutUICenter->mCurrPanel, "center_pve") << "guide \"" << c.guide << "\"";
    }
    GlobalData::s_currentGuide.clear();
    GlobalData::s_mConfig_simple = config;
    game->mLayoutUITop->mPanelTopMain = nullptr;
}

}  // namespace
