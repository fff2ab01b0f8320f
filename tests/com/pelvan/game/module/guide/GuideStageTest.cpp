// The tutorial's hold on the stage, seen through a recording stage in the tutorial's own port: the
// end of a group clears the screens under it and lays the UI out, or opens the dialog waiting; the
// start of the new-character group fades a quad of its own over the stage and shows the backdrop.
// The rules alone: no screen, no root screen; only the port reaches the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/module/guide/GuideScreenHooks.h"
#include "com/pelvan/game/module/guide/GuideStage.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::module::guide::GuideMaster;
using com::pelvan::game::module::guide::GuideStage;
using engine::display::DisplayObject;
using engine::display::Sprite;

// A stage that records what the tutorial does to it; what it shows is set by the test. Pictures laid
// over it go on a sprite of its own, so a picture taken off again is seen.
struct RecordingStage : GuideStage {
    bool isUp = true;
    int count = 2;
    bool centre = true;
    std::shared_ptr<DisplayObject> scene;   // the battle scene's root the screens would keep
    std::shared_ptr<Sprite> over = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<DisplayObject>> laid;
    std::vector<std::string> calls;

    bool up() override { return isUp; }
    int layers() override { return count; }
    void clearFrom(int first, const DisplayObject* kept) override {
        std::string line = "clear from " + std::to_string(first);
        if (kept) line += kept == scene.get() ? " keeping the scene" : " keeping another";
        calls.push_back(line);
    }
    void layOver(std::shared_ptr<DisplayObject> picture) override {
        calls.push_back(std::dynamic_pointer_cast<engine::display::Quad>(picture) ? "lay over a quad" : "lay over");
        laid.push_back(picture);
        over->addChild(picture);
    }
    bool centreLayerUp() override { return centre; }
    void layOutUI() override { calls.push_back("lay out"); }
    void openNext() override { calls.push_back("open next"); }
    void setBackdrop(const std::string& name) override { calls.push_back("backdrop " + name); }
};

class GuideStageTest : public testing_net::DispatcherTest {
protected:
    using GlobalData = com::pelvan::game::global::GlobalData;

    void SetUp() override {
        DispatcherTest::SetUp();
        resetGuide();
        GlobalData::s_mEventDispatcher->addEventListener(
            "stage_onChangeUserDataForStage", engine::events::Listener([this] { ++rebuilds; }));
        GlobalData::s_mConfig_guide = platform::Json::parse(R"({
          "groupA": {"id1": {"step1": {"s": "a1.1"}}, "id2": {"step1": {"s": "a2.1"}}},
          "groupB": {"id1": {"step1": {"s": "b1.1"}}, "id2": {"step1": {"s": "b2.1"}}},
          "groupC": {"id1": {"step1": {"s": "c1.1"}}},
          "groupD": {"open": 0, "id1": {"step1": {"s": "d1.1"}}}
        })");
        tutorialStage.scene = std::make_shared<Sprite>();
        com::pelvan::game::module::guide::GuideScreenHooks::get().battleRoot = [this] { return tutorialStage.scene; };
        GuideStage::install(&tutorialStage);
    }
    void TearDown() override {
        GuideStage::install(nullptr);
        resetGuide();
        DispatcherTest::TearDown();
    }
    static void resetGuide() {
        using namespace com::pelvan::game;
        GuideMaster::resetForTests();
        module::guide::GuideScreenHooks::resetForTests();
        module::guide::GuideOverlayHooks::resetForTests();
        module::guide::GuideData::resetForTests();
    }
    GuideMaster& master() { return GuideMaster::getOnlyExample(); }

    RecordingStage tutorialStage;
    int rebuilds = 0;
};

struct EndCase {
    const char* group;
    bool up;
    int layers;
    bool quit;
    std::vector<std::string> calls;   // what the end does to the stage
    int rebuilds;                     // the stage's data rebuilt at the end (centre layer up)
};

// Without an engine no quad is faded: the start itself lays nothing over the stage.
TEST_F(GuideStageTest, TheEndOfAGroupClearsTheScreensUnderItOrOpensTheDialogWaiting) {
    const std::vector<EndCase> cases = {
        // The new-character group: a stage of its own layers is cleared but for the first and laid
        // out anew; a fuller one keeps its first two. The battle scene's root is only taken off.
        {"B", true, 2, false, {"clear from 1 keeping the scene", "lay out"}, 1},
        {"B", true, 1, false, {"clear from 1 keeping the scene", "lay out"}, 1},
        {"B", true, 3, false, {"clear from 2 keeping the scene"}, 1},
        {"D", true, 5, false, {"clear from 2 keeping the scene"}, 1},
        // Quitting clears as well, but rebuilds nothing.
        {"B", true, 2, true, {"clear from 1 keeping the scene", "lay out"}, 0},
        {"B", false, 2, false, {}, 1},
        // The other groups open the dialog waiting.
        {"A", true, 2, false, {"open next"}, 1},
        {"C", true, 4, false, {"open next"}, 1},
        {"A", true, 2, true, {"open next"}, 0},
        {"A", false, 2, false, {}, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(std::string(c.group) + (c.up ? " up " : " down ") + std::to_string(c.layers) +
                     (c.quit ? " quit" : ""));
        master().startGuide(c.group, 1);
        ASSERT_EQ(GlobalData::s_currentGuide, c.group);
        tutorialStage.isUp = c.up;
        tutorialStage.count = c.layers;
        tutorialStage.calls.clear();
        rebuilds = 0;
        master().skipGuide(c.quit);
        EXPECT_EQ(tutorialStage.calls, c.calls);
        EXPECT_EQ(rebuilds, c.rebuilds);
        EXPECT_EQ(GlobalData::s_currentGuide, "");
    }
}

// The stage's data is rebuilt at the end only while its centre layer is up.
TEST_F(GuideStageTest, TheEndRebuildsTheStageOnlyWithItsCentreLayerUp) {
    for (const bool centre : {true, false}) {
        SCOPED_TRACE(centre ? "centre layer up" : "no centre layer");
        tutorialStage.centre = centre;
        master().startGuide("A", 1);
        rebuilds = 0;
        master().skipGuide(false);
        EXPECT_EQ(rebuilds, centre ? 1 : 0);
    }
}

// The new-character group starts behind a black quad of the tutorial's own laid over the stage: it
// fades in, the backdrop is shown once it is dark, and it fades back to a shade and goes.
TEST_F(GuideStageTest, TheNewCharacterGroupStartsBehindAQuadFadedOverTheStage) {
    zavtest::RecordingEngine gpu;
    auto* juggler = engine::core::Engine::juggler();
    ASSERT_NE(juggler, nullptr);
    tutorialStage.calls.clear();
    master().startGuide("B", 1);
    ASSERT_EQ(tutorialStage.calls, std::vector<std::string>{"lay over a quad"});
    const auto quad = tutorialStage.laid.front();
    EXPECT_EQ(quad->alpha(), 0);
    EXPECT_EQ(quad->parent(), tutorialStage.over.get());

    juggler->advanceTime(GuideMaster::BLACK_DELAY / 2);
    EXPECT_GT(quad->alpha(), 0);
    EXPECT_LT(quad->alpha(), 1);
    EXPECT_EQ(tutorialStage.calls, std::vector<std::string>{"lay over a quad"});

    juggler->advanceTime(GuideMaster::BLACK_DELAY / 2 + 0.001);
    EXPECT_EQ(tutorialStage.calls, (std::vector<std::string>{"lay over a quad", "backdrop png_bg_ui"}));
    EXPECT_GT(quad->alpha(), 0.9);

    juggler->advanceTime(GuideMaster::BLACK_DELAY);
    EXPECT_NEAR(quad->alpha(), 0.3, 1e-6);
    EXPECT_EQ(quad->parent(), nullptr);
    EXPECT_EQ(tutorialStage.calls, (std::vector<std::string>{"lay over a quad", "backdrop png_bg_ui"}));
    master().skipGuide(true);
}

// Without a stage installed the tutorial still runs its groups to the end on the bare one.
TEST_F(GuideStageTest, TheBareStageDoesNothingAndTheTutorialGoesOn) {
    GuideStage::install(nullptr);
    EXPECT_FALSE(GuideStage::installed());
    auto& bare = GuideStage::get();
    EXPECT_FALSE(bare.up());
    EXPECT_EQ(bare.layers(), 0);
    EXPECT_FALSE(bare.centreLayerUp());
    master().startGuide("B", 1);
    EXPECT_EQ(GlobalData::s_currentGuide, "B");
    master().skipGuide(false);
    EXPECT_EQ(GlobalData::s_currentGuide, "");
    EXPECT_TRUE(tutorialStage.calls.empty());
}

}  // namespace
