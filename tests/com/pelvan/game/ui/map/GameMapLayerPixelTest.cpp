// The battle scene drawn headless with small art of the test's own and a seeded display random
// source, compared with reference pictures (small differences between drivers are tolerated): three
// lanes with their backgrounds and separators, and the middle lane closing, at the midpoint of the
// slide. With ZAV_WRITE_REFERENCE=1 in the environment the tests write the references anew.
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"

using namespace scenetest;

namespace {

class GameMapLayerPixelTest : public ::testing::Test {
protected:
    zavtest::HeadlessEngine gpu{240, 160};
    SceneFixture s{240, 160};

    void SetUp() override {
        gpu.root().addChild(s.scene->mapStage);
        // The middle lane's name is none of the six: the seeded source picks m004.
        s.nextRandom = 0.5;
        s.battle(SceneFixture::stage(3, L({"m001", "x123", "-m006"})));
    }

    void compare(const std::string& name) {
        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, "com/" + name);
    }
};

TEST_F(GameMapLayerPixelTest, ThreeLanesWithBackgroundsAndSeparators) { compare("battle-scene-lanes.png"); }

TEST_F(GameMapLayerPixelTest, TheMiddleLaneClosingAtTheMidpointOfTheSlide) {
    s.map->winnerList = {0, 2, 0};
    s.scene->closeLine();
    s.run(1.75);
    s.frame(0.05);   // 1.8 s: the slide runs from 1.6 s to 2.0 s
    compare("battle-scene-lane-closing.png");
}

}  // namespace
