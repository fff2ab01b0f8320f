// The busy screen drawn headless with the stand-in art at half size, once its framed picture has
// slid in, compared with its reference picture (small differences between drivers are tolerated):
// the dimmed screen, the picture in its frame with the hero walking behind the frame, and the tip
// along the picture's foot. With ZAV_WRITE_REFERENCE=1 in the environment the test writes the
// reference anew instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/stage/LayoutUILoading.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/text/TextField.h"
#include "platform/utils/Random.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::stage::LayoutUILoading;

struct LoadingPicture : testing::Test {
    zavtest::HeadlessEngine gpu{320, 480};

    LoadingPicture() {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        platform::utils::setRandomSourceForTests([] { return 0.25; });
        for (int id = LayoutUILoading::TIP_FIRST; id <= LayoutUILoading::TIP_LAST; ++id)
            GlobalLanguageStr::setText(std::to_string(id), "Feed spare heroes to level up.");
    }
    ~LoadingPicture() override {
        gpu.root().removeChildren(0, -1, true);
        platform::utils::setRandomSourceForTests(nullptr);
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        GlobalData::resetForTests();
    }
};

TEST_F(LoadingPicture, TheFramedPictureWithTheWalkingHeroAndTheTip) {
    zavtest::StandinArtAssets standin;
    auto stage = std::make_shared<engine::display::Sprite>();
    stage->setScaleX(0.5);
    stage->setScaleY(0.5);
    gpu.root().addChild(stage);
    // A screen beneath the dimming.
    stage->addChild(std::make_shared<engine::display::Image>(GlobalFunction::getTexture("UI_main_bg_modified_0000")));
    auto layer = std::make_shared<LayoutUILoading>();
    stage->addChild(layer);
    ASSERT_TRUE(layer->mAvatar);
    // The slide takes 0.6 s; the hero has walked on for a second after it.
    for (int i = 0; i < 96; ++i) {
        engine::events::EnterFrameEvent e(engine::events::Event::ENTER_FRAME, 1.0 / 60);
        layer->dispatchEvent(&e);
    }
    EXPECT_EQ(layer->mBox->pivotX(), 0);
    const auto actual = gpu.frame();
    zavtest::compareWithReference(*actual, "com/standin/loading-busy-screen.png");
}

}  // namespace
