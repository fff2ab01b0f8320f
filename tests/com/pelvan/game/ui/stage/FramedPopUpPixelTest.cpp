// A framed pop-up with a title over the backdrop above a screen, drawn headless and compared with
// its reference picture (small differences between drivers are tolerated). The screen and the
// pop-up are small test panels registered with the panel registry; the router places the screen
// on the screens' layer and opens the pop-up on the real pop-up layer, whose grow-in runs to its
// end. With ZAV_WRITE_REFERENCE=1 in the environment the test writes the reference anew instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::screen::PanelBase;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::screen::PanelRegistry;
using com::pelvan::game::ui::stage::LayoutUICenter;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::game::ui::stage::ScreenRouter;
using com::pelvan::game::ui::stage::ScreenRouterHooks;

// The home screen: a light board with five list rows.
class RowsScreen : public PanelBase {
public:
    void initializeHandler(engine::events::Event* e) override {
        PanelBase::initializeHandler(e);
        addChild(std::make_shared<engine::display::Quad>(320, 370, 0x8FA3B8));
        for (int i = 0; i < 5; ++i) {
            auto row = std::make_shared<engine::display::Quad>(300, 56, i % 2 ? 0xD8C8A0 : 0xC0D890);
            row->setX(10);
            row->setY(12 + i * 70);
            addChild(row);
        }
    }
};

// A pop-up with the framed look: a 280 x 300 board titled "Settings" with its close button, and
// one content block.
class FramedPopUp : public PanelBase {
public:
    void initializeHandler(engine::events::Event* e) override {
        PanelBase::initializeHandler(e);
        setPopPanelBg("Settings", 300, 280);
        auto content = std::make_shared<engine::display::Quad>(220, 150, 0x5A8A5A);
        content->setX(50);
        content->setY(90);
        addChild(content);
    }
};

struct FramedPopUpPixels : testing::Test {
    zavtest::HeadlessEngine gpu{320, 480};
    zavtest::WidgetSheetAtlas atlas{{
        {"UI_bg_9slice_1_0000", 200, 220, 0x6B4A2A},
        {"UI_bg_9slice_3_0000", 200, 44, 0x2A2A4A},
        {"UI_bg_9slice_2_0000", 20, 30, 0xC89A3A},
        {"UI_btn_9slice_0000", 36, 36, 0xB03030},
    }};
    std::shared_ptr<LayoutUICenter> screens;   // made once the router is installed
    std::shared_ptr<LayoutUIPop> pops = std::make_shared<LayoutUIPop>();

    FramedPopUpPixels() {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_mStageWidth = 320;
        GlobalData::s_mStageHeight = 480;
        PanelRegistry::register_("PanelCenterMain", [](const platform::Value&) { return std::make_shared<RowsScreen>(); });
        PanelRegistry::register_("PanelHelpSetting",
                                 [](const platform::Value&) { return std::make_shared<FramedPopUp>(); });
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) {
            pops->closePop(id, std::move(done));
        };
        ScreenRouter::install();
        screens = std::make_shared<LayoutUICenter>();
    }
    ~FramedPopUpPixels() override {
        screens->clearListener();
        pops->clearListener();
        gpu.root().removeChildren(0, -1, true);
        PanelRegistry::resetForTests();
        ScreenRouterHooks::resetForTests();
        PanelPopHost::resetForTests();
        LayoutUICenter::resetForTests();
        LayoutUIPop::resetForTests();
        com::pelvan::game::ui::panel::PanelMail::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        GlobalData::resetForTests();
    }
};

TEST_F(FramedPopUpPixels, MatchesTheReference) {
    // The game phase's order: background, screens 110 below the top, pop-ups.
    gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
    screens->setY(110);
    gpu.root().addChild(screens);
    gpu.root().addChild(pops);

    screens->showPanel("center_help_setting");
    ASSERT_EQ(pops->mArr.size(), 1u);
    auto popUp = std::dynamic_pointer_cast<FramedPopUp>(pops->mArr[0]);
    ASSERT_TRUE(popUp);
    EXPECT_DOUBLE_EQ(popUp->pivotX(), 140);   // the frame's centre
    EXPECT_DOUBLE_EQ(popUp->pivotY(), 150);
    for (int i = 0; i < 20; ++i) gpu.engine->advanceTime(1.0 / 60);
    EXPECT_DOUBLE_EQ(popUp->scaleX(), 1);
    EXPECT_DOUBLE_EQ(popUp->alpha(), 1);
    ASSERT_TRUE(dynamic_cast<RowsScreen*>(screens->getChildAt(0).get()));

    const auto actual = gpu.frame();
    zavtest::compareWithReference(*actual, "com/framed-pop-up.png");
}

}  // namespace
