// The equipment frame: the tab asked for opens with its function stored; a tab change disposes
// the shown sub-screen before it makes the next; washing and magic are locked below their levels
// and explain the level; the frame stops following "update_panel_equipbase_index" once it is
// gone. A picture of the frame on its sell tab, placed where the game places its screens under
// the status bar, with washing and magic locked and the player's bag and dust counts showing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/ui/screen/PanelEquipBase.h"
#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "com/pelvan/game/ui/screen/MainBars.h"
#include "com/pelvan/game/ui/screen/PanelTopMain.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "engine/display/Sprite.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelEquipBase;
using platform::Value;

struct EquipFrame : screentest::ScreenFixture {
    std::vector<std::string> alerts;
    EquipFrame() {
        useScenarioConfiguration();
        Value levels = Value::newArray();
        for (int i = 0; i < 18; ++i) levels.push(i == 8 ? 15 : i == 12 ? 25 : 1);
        GlobalData::s_mConfig_simple.set("start_lv", levels);
        // A level-10 player with a few pieces in the bag, one of them worn, and some dust of three
        // kinds.
        Value slots = Value::newArray({"101", nullptr, nullptr, nullptr, nullptr, nullptr});
        GlobalData::s_userData(Value::newObject(
            {{"name", "Aldren"},
             {"lv", 10},
             {"gold", 5000},
             {"coin", 100},
             {"attrs", Value::newObject({{"dust", Value::newArray({6, 3, 1, 0})}})},
             {"as_equips", Value::newArray({slots})},
             {"my_equips", Value::newObject({
                               {"101", Value::newObject({{"eid", "E_1101_3"}, {"lv", 5}})},
                               {"102", Value::newObject({{"eid", "E_1102_2"}, {"lv", 3}})},
                               {"201", Value::newObject({{"eid", "E_3101_2"}, {"lv", 2}})},
                           })}}));
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto) {
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~EquipFrame() override {
        if (auto game = GlobalData::s_mGameClassObject; game && game->mLayoutUITop) {
            game->mLayoutUITop->clearListener();
            game->mLayoutUITop.reset();
        }
        com::pelvan::game::ui::screen::PanelTopMain::lastTime = 0;
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 0;
    }
    std::shared_ptr<PanelEquipBase> open(int tab) {
        GlobalData::s_tempEquipFunId = tab;
        showScreenInTheGame("equip_fun_change_base");
        settle();
        for (int i = 0; i < screens->numChildren(); ++i)
            if (auto frame = std::dynamic_pointer_cast<PanelEquipBase>(screens->getChildAt(i))) return frame;
        return nullptr;
    }
};

TEST_F(EquipFrame, TheSellTabOpensFromIndexFourAndStoresFunctionFive) {
    auto frame = open(4);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->_panelSell);
    EXPECT_EQ(frame->_panelSell->mFunId, 5);
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 5);
    EXPECT_FALSE(frame->_panelRise || frame->_panelWash || frame->_panelBook || frame->_panelMagic);
    EXPECT_EQ(frame->mTabBar->selectedIndex(), 4);
}

TEST_F(EquipFrame, ATabChangeDisposesTheShownSubScreenFirst) {
    auto frame = open(0);
    ASSERT_TRUE(frame && frame->_panelRise);
    auto rise = frame->_panelRise;
    EXPECT_EQ(rise->mFunId, 1);
    GlobalData::s_tempEquipFunId = 2;
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelEquipBase::UPDATE_PANEL_EQUIPBASE_INDEX_EVENT);
    settle(2);
    ASSERT_TRUE(frame->_panelBook);
    EXPECT_EQ(frame->_panelBook->mFunId, 3) << "the function is stored before the sub-screen is made";
    EXPECT_FALSE(frame->_panelRise);
    EXPECT_EQ(rise->parent(), nullptr);
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 3);
}

TEST_F(EquipFrame, LockedTabsExplainTheirLevelAndOthersSayNothing) {
    struct Case {
        int tab;
        const char* says;
    } cases[] = {{1, "15"}, {3, "25"}, {0, nullptr}, {4, nullptr}};
    auto frame = open(0);
    ASSERT_TRUE(frame);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        alerts.clear();
        frame->tabBar_changeHandler_false(c.tab);
        if (!c.says) {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(text(90129).substr(0, 10)), std::string::npos) << alerts[0];
        EXPECT_NE(alerts[0].find(c.says), std::string::npos) << alerts[0];
    }
}

TEST_F(EquipFrame, TheBusEventIsIgnoredOnceTheFrameIsGone) {
    auto frame = open(0);
    ASSERT_TRUE(frame);
    frame->removeFromParent();
    GlobalData::s_tempEquipFunId = 4;
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelEquipBase::UPDATE_PANEL_EQUIPBASE_INDEX_EVENT);
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 4);
    EXPECT_FALSE(frame->_panelSell);
}

TEST_F(EquipFrame, Picture) {
    // The status bar stands over the frame's header, as in the game; the player's energy and hunt
    // meters are full long since, so no countdown runs.
    com::pelvan::game::ui::screen::MainBars::register_();
    Value record = GlobalData::s_userData();
    record.set("energy", Value::date(0));
    Value attrs = record["attrs"];
    attrs.set("fragment_energy", Value::date(0));
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 2'000'000'000;
    open(4);
    auto game = GlobalData::s_mGameClassObject;
    ASSERT_TRUE(game);
    game->mLayoutUITop = std::make_shared<com::pelvan::game::ui::stage::LayoutUITop>();   // made on the stage
    game->addChild(game->mLayoutUITop);
    settle();
    compareFrame("com/equip-frame-sell.png");
}

}  // namespace
