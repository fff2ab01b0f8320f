// The busy screen: the dimming quad, the framed picture sliding in from the left on the layer's own
// juggler, the hero walking between the frame's ends, the tip along the picture's foot, and the
// tear-down when it leaves the stage.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/stage/LayoutUILoading.h"
#include "com/pelvan/game/ui/stage/StageLayersFixture.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/text/TextField.h"
#include "engine/assets/AssetManager.h"
#include "platform/Xml.h"
#include "platform/utils/Random.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::stage::LayoutUILoading;
using stagetest::GlobalData;

class LayoutUILoadingTest : public stagetest::StageLayersTest {
protected:
    void SetUp() override {
        StageLayersTest::SetUp();
        auto assets = std::make_shared<engine::assets::AssetManager>(1, false);
        assets->addTexture(LayoutUILoading::BG_BACK, gpu.texture(base, 500, 300));
        assets->addTexture(LayoutUILoading::BG_FRONT, gpu.texture(base, 600, 400));
        assets->addTexture("A_loading_avatar_0001", gpu.texture(base, 100, 100));
        assets->addTexture("A_loading_avatar_0000", gpu.texture(base, 100, 100));
        GlobalData::s_assetManager = assets;
    }
    void TearDown() override {
        platform::utils::setRandomSourceForTests(nullptr);
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        StageLayersTest::TearDown();
    }
    // Frames of the given length, as the engine sends them.
    void frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) {
            engine::events::EnterFrameEvent e(engine::events::Event::ENTER_FRAME, seconds);
            layer->dispatchEvent(&e);
        }
    }

    std::shared_ptr<platform::gpu::TextureBase> base = gpu.newBase();
    std::shared_ptr<LayoutUILoading> layer = std::make_shared<LayoutUILoading>();
};

TEST_F(LayoutUILoadingTest, TheFramedPictureSlidesInFromTheLeftAndRestsMidStage) {
    EXPECT_EQ(layer->numChildren(), 0);  // nothing before the stage
    root().addChild(layer);
    ASSERT_TRUE(layer->mBox);
    EXPECT_DOUBLE_EQ(layer->mQuad_bg->width(), 640);
    EXPECT_DOUBLE_EQ(layer->mQuad_bg->height(), 960);
    EXPECT_DOUBLE_EQ(layer->mQuad_bg->alpha(), 0.75);
    EXPECT_FALSE(layer->mBox->touchable());
    EXPECT_DOUBLE_EQ(layer->mBox->x(), 20);
    EXPECT_DOUBLE_EQ(layer->mBox->y(), 480);
    EXPECT_DOUBLE_EQ(layer->mBox->pivotX(), 640);  // a stage width further left
    EXPECT_DOUBLE_EQ(layer->mBg_back->x(), 50);     // centred on the front picture

    frames(36, 1.0 / 60);  // 0.6 s: the default juggler plays no part
    EXPECT_DOUBLE_EQ(layer->mBox->pivotX(), 0);
    EXPECT_DOUBLE_EQ(layer->mBox->x(), 20);
    EXPECT_DOUBLE_EQ(layer->mBox->y(), 480);
}

TEST_F(LayoutUILoadingTest, TheHeroWalksBehindTheFrameToItsRightEndAndBack) {
    root().addChild(layer);
    ASSERT_TRUE(layer->mAvatar);
    // Order in the box: back picture, hero, front picture, tip.
    EXPECT_EQ(layer->mBox->getChildIndex(layer->mBg_back.get()), 0);
    EXPECT_EQ(layer->mBox->getChildIndex(layer->mAvatar.get()), 1);
    EXPECT_EQ(layer->mBox->getChildIndex(layer->mBg_front.get()), 2);
    EXPECT_EQ(layer->mBox->getChildIndex(layer->mTip.get()), 3);
    EXPECT_DOUBLE_EQ(layer->mAvatar->x(), 30);
    EXPECT_DOUBLE_EQ(layer->mAvatar->y(), -30);
    EXPECT_EQ(layer->mAvatar->numFrames(), 2);

    frames(30, 0.05);  // 1.5 s
    EXPECT_NEAR(layer->mAvatar->x(), 190, 1e-6);
    frames(30, 0.05);  // 3 s: it turns at 600 - 250
    EXPECT_NEAR(layer->mAvatar->x(), 350, 1e-6);
    // Each leg starts on the frame after the last one ended.
    frames(1, 0.05);
    EXPECT_NEAR(layer->mAvatar->x(), 350, 1e-6);
    frames(60, 0.05);  // back at 30 after 3 s more
    EXPECT_NEAR(layer->mAvatar->x(), 30, 1e-6);
    frames(31, 0.05);
    EXPECT_NEAR(layer->mAvatar->x(), 190, 1e-6);
}

TEST_F(LayoutUILoadingTest, TheTipLiesAlongThePicturesFootAndFallsBackToTheFirstTipsWhenEmpty) {
    // The first draw lands on an id without text (46099), the second on 46000.
    GlobalLanguageStr::setText("46000", "Heroes of one camp fight better together");
    double draws[] = {0.999, 0.0};
    int next = 0;
    platform::utils::setRandomSourceForTests([&] { return draws[next++ % 2]; });
    root().addChild(layer);
    ASSERT_TRUE(layer->mTip);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(layer->mTip->text(), "Heroes of one camp fight better together");
    EXPECT_DOUBLE_EQ(layer->mTip->x(), 0);
    EXPECT_DOUBLE_EQ(layer->mTip->y(), 400 - 35 - 15);
    EXPECT_DOUBLE_EQ(layer->mTip->width(), 600);
    EXPECT_EQ(layer->mTip->hAlign(), "center");
    EXPECT_FALSE(layer->mTip->touchable());
}

// The game's own tips: every id the second draw can land on has words, and they stand on one line
// of the tip's box along the picture's foot.
TEST_F(LayoutUILoadingTest, EveryTipTheSecondDrawCanLandOnHasWordsOnOneLineOfTheBox) {
    std::ifstream table(zavtest::sourceDir() + "/assets/config/language_tw.xml", std::ios::binary);
    std::ostringstream bytes;
    bytes << table.rdbuf();
    GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(bytes.str()));
    const int count = LayoutUILoading::TIP_FALLBACK_LAST - LayoutUILoading::TIP_FIRST + 1;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("tip " + std::to_string(LayoutUILoading::TIP_FIRST + i));
        // The first draw lands on an id without words (46099), the second on the tip.
        double draws[] = {0.999, (i + 0.5) / count};
        int next = 0;
        platform::utils::setRandomSourceForTests([&] { return draws[next++ % 2]; });
        auto tipLayer = std::make_shared<LayoutUILoading>();
        root().addChild(tipLayer);
        ASSERT_TRUE(tipLayer->mTip);
        EXPECT_EQ(next, 2);
        EXPECT_FALSE(tipLayer->mTip->text().empty());
        const auto bounds = tipLayer->mTip->textBounds();
        EXPECT_GT(bounds.width, 0);
        EXPECT_LE(bounds.width, 600 - 2 * 10);
        EXPECT_LE(bounds.height, 35);
        tipLayer->removeFromParent();
    }
}

TEST_F(LayoutUILoadingTest, LeavingTheStageReleasesEverything) {
    root().addChild(layer);
    auto clip = layer->mAvatar;
    root().removeChild(layer);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(layer->mBox);
    EXPECT_FALSE(layer->mAvatar);
    EXPECT_FALSE(layer->mJuggler);
    EXPECT_FALSE(layer->hasEventListener(engine::events::Event::ENTER_FRAME));
    EXPECT_EQ(clip->parent(), nullptr);
    frames(10, 0.1);  // nothing left to advance
}

TEST_F(LayoutUILoadingTest, WithoutTheHerosPicturesTheFrameStillSlidesIn) {
    GlobalData::s_assetManager->removeTexture("A_loading_avatar_0000");
    GlobalData::s_assetManager->removeTexture("A_loading_avatar_0001");
    root().addChild(layer);
    EXPECT_FALSE(layer->mAvatar);
    frames(12, 0.05);
    EXPECT_DOUBLE_EQ(layer->mBox->pivotX(), 0);
}

}  // namespace
