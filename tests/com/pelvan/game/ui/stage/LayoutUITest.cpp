// The bars' and sign-in layers and the screens' layer: built once on their first arrival, placed,
// showing only their own ids, torn down with their panels' own clean-up; the sign-in layer's
// one-time load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalConstUIName.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/game/ui/stage/StageLayersFixture.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/assets/AssetManager.h"
#include "support/ScratchDir.h"

#include <fstream>

namespace {

using com::pelvan::game::global::GlobalConstUIName;
using com::pelvan::game::ui::stage::LayerPanels;
using com::pelvan::game::ui::stage::LayoutUIBottom;
using com::pelvan::game::ui::stage::LayoutUICenter;
using com::pelvan::game::ui::stage::LayoutUIService;
using com::pelvan::game::ui::stage::LayoutUITop;
using stagetest::GlobalData;
using stagetest::TestPanel;

// Fills the LayerPanels slots with makers that hand out named TestPanels. The order of made shows
// which panels the layers built and when, and cleared shows which of them went through the
// clean-up slot.
class LayoutUITest : public stagetest::StageLayersTest {
protected:
    // The makers and the clean-up slot capture this, so they may be called only while the test
    // object lives.
    void SetUp() override {
        StageLayersTest::SetUp();
        LayerPanels& panels = LayerPanels::get();
        panels.makeTopMain = [this] { return make("top"); };
        panels.makeBottomMain = [this] { return make("bottom"); };
        panels.makeServiceMain = [this] { return make("service"); };
        panels.makeServiceMasterName = [this] { return make("name"); };
        // Only notes the name and leaves the panel as it is, so a disposal or a lost child seen by
        // a test comes from the layer and not from this slot.
        panels.clearPanel = [this](engine::display::Sprite& p) { cleared.push_back(p.name()); };
    }
    // Keeps a second owner in made, so a panel's disposals and children can still be read after
    // its layer has let go of it.
    std::shared_ptr<TestPanel> make(const std::string& name) {
        auto p = std::make_shared<TestPanel>(100, 50);
        p->setName(name);
        made.push_back(p);
        return p;
    }

    std::vector<std::shared_ptr<TestPanel>> made;
    std::vector<std::string> cleared;
};

TEST_F(LayoutUITest, ALayerIsBuiltOnceAlthoughItIsAddedAgain) {
    auto top = std::make_shared<LayoutUITop>();
    EXPECT_FALSE(top->mPanelTopMain);  // nothing before the stage
    root().addChild(top);
    // Taking the layer off and adding it again gives it a second arrival. A layer that built on
    // each arrival would leave two entries in made.
    root().removeChild(top);
    root().addChild(top);
    // An assertion that stops the test, because made[0] is read right after it and must exist.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(top->mPanelTopMain, made[0]);
    EXPECT_EQ(top->getChildAt(0), made[0]);
    EXPECT_DOUBLE_EQ(top->x(), 0);
    EXPECT_DOUBLE_EQ(top->y(), 0);
}

TEST_F(LayoutUITest, TheBottomLayerSitsAtTheStageHeightLess121WhenItFirstArrives) {
    GlobalData::s_mStageHeight = 1136;
    auto bottom = std::make_shared<LayoutUIBottom>();
    root().addChild(bottom);
    GlobalData::s_mStageHeight = 960;  // later changes do not move it
    root().removeChild(bottom);
    root().addChild(bottom);
    EXPECT_DOUBLE_EQ(bottom->x(), 0);
    // 1136 - 121 = 1015. Had the second arrival placed the layer again from 960, this would read
    // 839.
    EXPECT_DOUBLE_EQ(bottom->y(), 1015);
    EXPECT_EQ(bottom->getChildAt(0)->name(), "bottom");
}

TEST_F(LayoutUITest, EachBarShowsOnlyItsOwnId) {
    auto top = std::make_shared<LayoutUITop>();
    auto bottom = std::make_shared<LayoutUIBottom>();
    root().addChild(top);
    root().addChild(bottom);
    // Each bar is first asked for the other one's id. That takes off the panel put there on
    // arrival, so the later request for its own id has to put the same panel back.
    top->showPanel("bottom_main");
    bottom->showPanel("top_main");
    EXPECT_EQ(top->numChildren(), 0);
    EXPECT_EQ(bottom->numChildren(), 0);
    top->showPanel("top_main");
    bottom->showPanel("bottom_main");
    EXPECT_EQ(top->getChildAt(0), top->mPanelTopMain);
    EXPECT_EQ(bottom->getChildAt(0), bottom->mPanelBottomMain);
    EXPECT_EQ(made[0]->disposals + made[1]->disposals, 0);  // emptying a layer disposes nothing
}

TEST_F(LayoutUITest, TheStatusBarIsTornDownOnceAndNotAtAllBeforeItWasBuilt) {
    auto unbuilt = std::make_shared<LayoutUITop>();
    unbuilt->clearListener();  // never on the stage: nothing to tear down
    EXPECT_TRUE(cleared.empty());

    auto top = std::make_shared<LayoutUITop>();
    root().addChild(top);
    top->clearListener();
    EXPECT_EQ(cleared, std::vector<std::string>{"top"});
    // The layer drops its panel along with the clean-up, and the second clearListener below must
    // therefore add no further name to cleared.
    EXPECT_FALSE(top->mPanelTopMain);
    // Read through made, since the layer no longer holds the panel.
    EXPECT_EQ(made[0]->numChildren(), 0);
    top->clearListener();
    EXPECT_EQ(cleared.size(), 1u);
}

TEST_F(LayoutUITest, TheNavigationBarIsClearedAndDisposed) {
    auto bottom = std::make_shared<LayoutUIBottom>();
    root().addChild(bottom);
    bottom->clearListener();
    EXPECT_EQ(cleared, std::vector<std::string>{"bottom"});
    // The count stays readable after the disposal because made still owns the panel.
    EXPECT_EQ(made[0]->disposals, 1);
}

TEST_F(LayoutUITest, TheSignInLayerShowsItsTwoScreensAndNothingElse) {
    // With status 1 the layer enqueues nothing, as the Loaded case below shows, so this test needs
    // no asset files.
    GlobalData::s_load2Status = 1;
    auto service = std::make_shared<LayoutUIService>();
    root().addChild(service);
    ASSERT_EQ(service->numChildren(), 1);
    EXPECT_EQ(service->getChildAt(0)->name(), "service");
    // The second screen takes the place of the first as child 0. An id that belongs to another
    // layer, as top_main below, leaves the sign-in layer empty.
    service->showPanel("service_masterName");
    EXPECT_EQ(service->getChildAt(0)->name(), "name");
    service->showPanel("top_main");
    EXPECT_EQ(service->numChildren(), 0);
}

// One starting state and its result: load2Status and loading are written to the globals before the
// layer arrives, and queued is the number of assets expected in the queue afterwards.
struct SignInLoadCase {
    // Becomes the suffix of the generated test name, so it must be unique among the cases and hold
    // only letters, digits or underscores.
    const char* name;
    int load2Status;
    bool loading;
    int queued;
};

// Takes the panel slots from LayoutUITest and adds the parameter, so the layer under load still
// gets recording panels.
class LayoutUIServiceLoad : public LayoutUITest, public testing::WithParamInterface<SignInLoadCase> {};

// Only the first sign-in layer of a run loads: one made while the load runs or after it ended
// enqueues nothing.
TEST_P(LayoutUIServiceLoad, EnqueuesTheThemeAndFontsOnlyOnce) {
    const SignInLoadCase& c = GetParam();
    // An application folder with the theme and a font folder of scale 1 holding one file.
    zavtest::ScratchDir app("zav-signin");
    // The folders must exist before the files are written: an ofstream creates no folders and
    // would fail without a word, leaving nothing to enqueue.
    std::filesystem::create_directories(app / "assets/audio");
    std::filesystem::create_directories(app / "assets/fonts/1x");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the layer looks for them.
    std::ofstream(app / "assets/audio/main.mp3") << "theme";
    std::ofstream(app / "assets/fonts/1x/game.fnt") << "font";
    com::pelvan::global::MainConfig::s_appAssetsDir = app.path().string();
    // A new manager for each case, so the count below holds only what this layer enqueued.
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(1, false);
    GlobalData::s_load2Status = c.load2Status;
    GlobalData::s_mEnqueue_isLoading = c.loading;
    auto service = std::make_shared<LayoutUIService>();
    root().addChild(service);
    // The same two files are on disk in each case. First expects both of them in the queue, while
    // the other cases expect 0 although there is something to load.
    EXPECT_EQ(GlobalData::s_assetManager->numQueuedAssets(), c.queued);
    EXPECT_EQ(service->getChildAt(0)->name(), "service");
    // Only First can prove anything here: Loading starts with the flag already true, and Loaded
    // has no load to start.
    if (c.queued > 0) {
        EXPECT_TRUE(GlobalData::s_mEnqueue_isLoading);
    }
    // The manager and the folder path are global and outlive this test, so the queue and the path
    // are emptied to keep later tests from reaching for these files.
    GlobalData::s_assetManager->purgeQueue();
    com::pelvan::global::MainConfig::s_appAssetsDir.clear();
}

// Either global alone is enough to stop the load: status 0 with no load running queues 2, status 1
// queues 0, and status 0 with a load running also queues 0.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutUIServiceLoad,
                         testing::Values(SignInLoadCase{"First", 0, false, 2}, SignInLoadCase{"Loaded", 1, false, 0},
                                         SignInLoadCase{"Loading", 0, true, 0}),
                         [](const testing::TestParamInfo<SignInLoadCase>& i) { return std::string(i.param.name); });

TEST_F(LayoutUITest, TheSignInLayerTearsDownBothScreensAndItself) {
    GlobalData::s_load2Status = 1;
    auto service = std::make_shared<LayoutUIService>();
    root().addChild(service);
    service->clearAndRemove();
    // Only the main screen reaches the clean-up slot; the name screen was never shown in this
    // test. Both members must be empty afterwards all the same.
    EXPECT_EQ(cleared, std::vector<std::string>{"service"});
    EXPECT_FALSE(service->mPanelServiceMain);
    EXPECT_FALSE(service->mPanelServiceMasterName);
    EXPECT_EQ(made[0]->disposals, 1);  // it was on the layer
    EXPECT_EQ(service->numChildren(), 0);
}

// A game panel standing for a bar or a sign-in screen: notes its own clean-up in the log.
class ClearingPanel : public com::pelvan::game::ui::screen::PanelBase {
public:
    // The log is held by reference and must outlive the panel. The non-empty mStatus_back is a
    // marker: finding it empty later shows that PanelBase::clear ran.
    ClearingPanel(const std::string& name, std::vector<std::string>& log) : mLog(log) {
        setName(name);
        mStatus_back = "back";
    }
    // Writes its line before the base's clear, and must call the base, or mStatus_back would keep
    // its marker.
    void clear() override {
        mLog.push_back("own " + name());
        PanelBase::clear();
    }

private:
    std::vector<std::string>& mLog;
};

TEST_F(LayoutUITest, GamePanelsRunTheirOwnClearThenTheSlotWhenTheirLayerTearsThemDown) {
    GlobalData::s_load2Status = 1;
    // Shares ownership of the panels so that their mStatus_back can be read after the layers have
    // torn them down.
    std::vector<std::shared_ptr<ClearingPanel>> panels;
    auto makeGamePanel = [this, &panels](const std::string& name) {
        panels.push_back(std::make_shared<ClearingPanel>(name, cleared));
        return panels.back();
    };
    // Replaces three makers and keeps the fixture's clearPanel. Panels and slot thus write to the
    // same list, which makes their order visible. The makers refer to locals of this test and must
    // not be called after it.
    LayerPanels& slots = LayerPanels::get();
    slots.makeTopMain = [&] { return makeGamePanel("top"); };
    slots.makeBottomMain = [&] { return makeGamePanel("bottom"); };
    slots.makeServiceMain = [&] { return makeGamePanel("service"); };

    auto top = std::make_shared<LayoutUITop>();
    auto bottom = std::make_shared<LayoutUIBottom>();
    auto service = std::make_shared<LayoutUIService>();
    // The three layers have different types, and a braced list needs one element type, hence the
    // casts to Sprite.
    for (const auto& layer : {std::static_pointer_cast<engine::display::Sprite>(top),
                              std::static_pointer_cast<engine::display::Sprite>(bottom),
                              std::static_pointer_cast<engine::display::Sprite>(service)})
        root().addChild(layer);
    top->clearListener();
    bottom->clearListener();
    service->clearAndRemove();
    // Each layer gives a pair: the panel's own clear first, then the slot with the bare name.
    EXPECT_EQ(cleared, (std::vector<std::string>{"own top", "top", "own bottom", "bottom", "own service", "service"}));
    ASSERT_EQ(panels.size(), 3u);
    for (const auto& panel : panels) EXPECT_EQ(panel->mStatus_back, "") << panel->name();   // the base's clear ran

    // A plain sprite panel (no game panel) still gets the slot's clean-up only.
    slots.makeTopMain = [this] { return make("plain"); };
    cleared.clear();
    // A new layer is needed to pick up the changed maker, since a panel is built on a layer's
    // first arrival.
    auto plainTop = std::make_shared<LayoutUITop>();
    root().addChild(plainTop);
    plainTop->clearListener();
    EXPECT_EQ(cleared, std::vector<std::string>{"plain"});
}

// A router that records what the screens' layer passes on.
class RecordingRouter : public LayoutUICenter::Router {
public:
    explicit RecordingRouter(std::vector<std::string>& log) : mLog(log) {}
    // Logs the layer's y at the moment of the call, so init@110 proves that the layer is placed
    // before its router starts. Setting mCurrPanel shows that the router works on the real layer.
    void init(LayoutUICenter& layer) override {
        mLog.push_back("init@" + std::to_string(int(layer.y())));
        layer.mCurrPanel = "center_main";
    }
    void showPanel(LayoutUICenter&, const std::string& id, bool isF, bool noSave, const platform::Value&,
                   bool closePopAll) override {
        // A flag leaves a word only when it is true: isF true, noSave false and closePopAll true
        // give "show center_pve F all".
        mLog.push_back("show " + id + (isF ? " F" : "") + (noSave ? " noSave" : "") + (closePopAll ? " all" : ""));
    }
    void clearListener(LayoutUICenter&) override { mLog.push_back("clear"); }

private:
    std::vector<std::string>& mLog;
};

TEST_F(LayoutUITest, TheScreensLayerSitsBelowTheStatusBarAndHandsRequestsToItsRouter) {
    std::vector<std::string> log;
    // Set before the layer is made and added, so that the layer finds a router to start. The
    // factory refers to the local log and is valid only within this test.
    LayoutUICenter::setRouterFactory([&log] { return std::make_unique<RecordingRouter>(log); });
    auto center = std::make_shared<LayoutUICenter>();
    root().addChild(center);
    center->showPanel("center_pve", true, false, platform::Value::null(), true);
    // The recording router adds no children itself, so this one gives clearListener something to
    // remove; without it the zero count below would prove nothing.
    center->addChild(made.empty() ? std::make_shared<TestPanel>(10, 10) : made[0]);
    center->clearListener();
    EXPECT_EQ(log, (std::vector<std::string>{"init@110", "show center_pve F all", "clear"}));
    EXPECT_EQ(center->mCurrPanel, "center_main");
    EXPECT_EQ(center->numChildren(), 0);
}

// Holds only while no router factory is set. A request must then pass without effect and leave the
// layer empty.
TEST_F(LayoutUITest, WithoutARouterTheScreensLayerOnlyPlacesItself) {
    auto center = std::make_shared<LayoutUICenter>();
    root().addChild(center);
    center->showPanel("center_main");
    EXPECT_EQ(center->router(), nullptr);
    EXPECT_DOUBLE_EQ(center->y(), 110);
    EXPECT_EQ(center->numChildren(), 0);
}

}  // namespace
