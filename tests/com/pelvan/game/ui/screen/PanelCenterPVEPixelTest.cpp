// The PVE hub's normal tab from a small configuration, drawn headless at half size and compared
// with its reference picture (small differences between drivers are tolerated): the header, the
// tab bar, the chapter strip in its frame with the arrows and the random-hero button, the team
// power, the award strip of the chosen chapter and its stage list (placeholder stage rows). With
// ZAV_WRITE_REFERENCE=1 in the environment the test writes the reference anew instead.
#include <gtest/gtest.h>

#include "com/pelvan/game/command/map/GameMapManager.h"

#include <memory>
#include <string>

#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/screen/PanelPlaceholder.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/text/TextField.h"
#include "com/pelvan/game/global/FakeCalculators.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelCenterPVE;
using com::pelvan::game::ui::screen::PanelRegistry;
using com::pelvan::game::ui::stage::LayoutUICenter;
using com::pelvan::game::ui::stage::ScreenRouter;
using platform::Value;

struct PveHubPixels : testing::Test {
    zavtest::HeadlessEngine gpu{320, 480};
    zavtest::WidgetSheetAtlas atlas{{
                                        {"UI_bg_0_0000", 640, 120, 0x3A4A5A},
                                        {"UI_bar_info_base_0000", 600, 40, 0x6B4A2A},
                                        {"UI_tab_defaultSkin_0_0000", 120, 60, 0x8A8A6A},
                                        {"UI_tab_selectedSkin_0_0000", 120, 60, 0xC89A3A},
                                        {"UI_tab_disabledSkin_0_0000", 120, 60, 0x5A5A5A},
                                        {"UI_bg_pve_normal_1_0000", 150, 80, 0x4A7A4A},
                                        {"UI_bg_pve_normal_2_0000", 150, 80, 0x7AC07A},
                                        {"UI_btn_rndAvatar_0_0000", 60, 60, 0xB03030},
                                        {"UI_tag_right_0_0000", 20, 40, 0xE0E0E0},
                                        {"UI_btn_normalFun_0000", 120, 50, 0x3A6AB0},
                                        {"UI_icon_avatarStar_0_0000", 40, 40, 0xF0D020},
                                        {"UI_money_gold_0_0000", 24, 24, 0xF0A020},
                                    },
                                    1024};
    std::shared_ptr<LayoutUICenter> screens;

    PveHubPixels() {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        com::pelvan::global::GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_center_height = 850;
        GlobalData::s_center_height_curr = 850;
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20253", "Normal"}, {"20254", "Hard"}, {"20029", "Events"}, {"20475", "Power"},
                 {"90239", "Claim"}, {"90525", "@0/@1"}})
            GlobalLanguageStr::setText(id, text);
        auto chapter = [](const char* name, int order, int badge) {
            return Value::newObject(
                {{"name", name}, {"ulv", 1}, {"indexID_s", order}, {"combat", 3}, {"status_activity", badge}});
        };
        GlobalData::s_mConfig_battle_main =
            Value::newObject({{"M_1", chapter("Forest", 1, 0)}, {"M_2", chapter("Cave", 2, 1)}, {"M_3", chapter("Tower", 3, 0)}});
        Value stages = Value::newObject();
        for (const char* id : {"M_1_1", "M_1_2", "M_1_3", "M_2_1", "M_2_2", "M_2_3", "M_3_1"})
            stages.set(id, Value::newObject());
        GlobalData::s_mConfig_combat_main = stages;
        // Every stage has a definition; the rows stay placeholders (no row class registered).
        com::pelvan::game::command::map::GameMapManager::clear();
        com::pelvan::game::command::map::GameMapManager::getOnlyExample()->loadData(stages);
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", Value::newArray({1, 1, 1})}});
        GlobalData::s_mUserData = Value::newObject(
            {{"lv", 20},
             {"cid", "M_3_1"},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
             {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"id", "A_1001_3|1"}, {"lv", 20}})}})},
             {"combat_score",
              Value::newObject({{"normal", Value::newObject({{"M_2", Value::newArray({0, Value::newArray({3, 3, 2})})}})}})}});
        // The team's power beside the tabs: its one hero's, as the rules give it.
        testing_rules::FakeCalculators::install()->heroes["A_1001_3|1"].leaderPower = 12345;
        GlobalData::s_tempPVE_battleID_normal = "M_2";
        PanelRegistry::register_("PanelCenterPVE", [](const Value&) { return std::make_shared<PanelCenterPVE>(); });
        // The router makes the home screen first; a stand-in board is enough behind the hub.
        PanelRegistry::register_("PanelCenterMain", [](const Value&) {
            return std::make_shared<com::pelvan::game::ui::screen::PanelPlaceholder>("center_main", "PanelCenterMain");
        });
        ScreenRouter::install();
        screens = std::make_shared<LayoutUICenter>();
    }
    ~PveHubPixels() override {
        com::pelvan::game::global::RuleCalculators::resetForTests();
        screens->clearListener();
        gpu.root().removeChildren(0, -1, true);
        PanelRegistry::resetForTests();
        com::pelvan::game::ui::stage::ScreenRouterHooks::resetForTests();
        com::pelvan::game::ui::screen::PanelPopHost::resetForTests();
        LayoutUICenter::resetForTests();
        com::pelvan::game::ui::panel::PanelMail::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        com::pelvan::game::command::map::GameMapManager::clear();
        com::pelvan::game::global::PveStageIndex::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalData::resetForTests();
    }
    // Shows the PVE hub's normal tab on a dark backdrop, lets it settle and compares the frame with
    // the reference at `reference`.
    void showNormalTabAndCompare(const std::string& reference) {
        gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
        // The design stage is 640 wide: the screens' layer is drawn at half size, 110 design units down.
        screens->setScaleX(0.5);
        screens->setScaleY(0.5);
        screens->setY(55);
        gpu.root().addChild(screens);
        screens->showPanel("center_pve");
        for (int i = 0; i < 40; ++i) gpu.engine->advanceTime(1.0 / 60);
        ASSERT_EQ(GlobalData::s_tempPVE_battleID, "M_2");

        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, reference);
    }
};

TEST_F(PveHubPixels, TheNormalTabMatchesTheReference) { showNormalTabAndCompare("com/pve-hub-normal.png"); }

TEST_F(PveHubPixels, TheNormalTabWithTheStandinArt) {
    // The chapter strip shows the chapter pictures the rows compose ("UI_bg_pve_normal_1_0000",
    // the chosen one "_2_"), with their titles readable over them.
    zavtest::StandinArtAssets standin;
    showNormalTabAndCompare("com/standin/pve-hub-normal.png");
}

}  // namespace
