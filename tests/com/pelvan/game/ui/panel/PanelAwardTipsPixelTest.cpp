// An award pop-up after its slide-in, drawn headless and compared with its reference picture
// (small differences between drivers are tolerated): the frame, the two glows, the coin picture
// with its count and the message. With ZAV_WRITE_REFERENCE=1 in the environment the test writes
// the reference anew instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::panel::PanelAwardTips;

struct AwardPopUpPixels : testing::Test {
    zavtest::HeadlessEngine gpu{640, 400};
    zavtest::WidgetSheetAtlas atlas{{
        {GlobalFunction::TEXTURE_DEFAULT, 4, 4, 0xFF00FF},
        {"UI_bg_shop_4_0000", 520, 160, 0xE8D8B0},
        {"combatGlow10000", 70, 70, 0xFFE060},
        {"combatGlow20000", 56, 56, 0xFFA030},
        {"UI_award_ui_type_0001", 44, 36, 0x3060E0},
    }, 640};

    AwardPopUpPixels() {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 400;
        Position::SCREEN_WIDTH = 640;
        GlobalLanguageStr::setText("90033", "You got @0");
        GlobalLanguageStr::setText("20149", "Coins");
        GlobalLanguageStr::setText("20193", " x");
    }
    ~AwardPopUpPixels() override {
        gpu.root().removeChildren(0, -1, true);
        Position::SCREEN_WIDTH = 0;
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        GlobalData::resetForTests();
    }
};

TEST_F(AwardPopUpPixels, AfterItsSlideIn) {
    gpu.root().addChild(std::make_shared<engine::display::Quad>(640, 400, 0x1E2A36));
    auto tips = std::make_shared<PanelAwardTips>("coin", "[50] coins", 50);
    gpu.root().addChild(tips);
    // Ten frames: the 0.5-second slide-in ends, the message is drawn and laid out, the glows turn.
    for (int i = 0; i < 10; ++i) {
        gpu.engine->advanceTime(0.06);
        gpu.frame();
    }
    EXPECT_EQ(tips->pivotX(), 0);
    ASSERT_TRUE(tips->message());
    EXPECT_EQ(tips->message()->x(), PanelAwardTips::RULER_LEFT);

    const auto actual = gpu.frame();
    zavtest::compareWithReference(*actual, "com/award-pop-up.png");
}

}  // namespace
