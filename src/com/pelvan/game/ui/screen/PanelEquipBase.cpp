/*
 * Shows a tab bar and, below it, one sub-screen for the selected tab. Every change of tab goes
 * through tabBar_Change(), which clears the old sub-screen before it makes the new one.
 * GlobalData::s_tempEquipFunId is read as a tab index when the screen opens or is told to switch,
 * and written as index + 1 on each change. Two tabs depend on an unlock check, made once for the
 * tab's state and again when a locked tab is tapped.
 */
#include "com/pelvan/game/ui/screen/PanelEquipBase.h"

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/display/Scale3Image.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

PanelEquipBase::PanelEquipBase() = default;

PanelEquipBase::~PanelEquipBase() = default;

void PanelEquipBase::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    Value tabs = Value::newArray();
    const int labels[] = {20259, 20260, 20406, 20462, 90191};
    for (int i = 0; i < 5; ++i) tabs.push(Value::newObject({{"label", global::text(labels[i])}, {"indexID", i}}));
    setTabBar(tabs, [this](Event* e) { tabBar_Change(e); },
              [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 117, 60, nullptr);
    if (mTabBar) {
        mTabBar->setY(17);
        // This must run before tabBar_Change() below, which overwrites the field with the index +
        // 1.
        mTabBar->setSelectedIndex(GlobalData::s_tempEquipFunId);
    }
    // The direct call shows a first sub-screen even if setting the index sent no change; a repeat
    // merely rebuilds it.
    tabBar_Change(nullptr);

    _bg1 = getImg_headBg(-50);
    // Indexes 0 and 1 put both backgrounds behind the children already added.
    addChildAt(_bg1, 0);
    _bg2 = getImg3_info();
    _bg2->setY((mTabBar ? mTabBar->y() : 17) + 55);
    _bg2->setHeight(80);
    addChildAt(_bg2, 1);

    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_PANEL_EQUIPBASE_INDEX_EVENT,
                           listen(this, &PanelEquipBase::UPDATE_PANEL_EQUIPBASE_INDEX));
}

void PanelEquipBase::tabBar_Change(Event*) {
    // Stored before the switch because four tabs make the same class, so the number has to be in
    // place when its constructor runs. Tab 2 stores 3.
    if (mTabBar) GlobalData::s_tempEquipFunId = mTabBar->selectedIndex() + 1;
    clearPanel();
    if (!mTabBar) return;
    switch (mTabBar->selectedIndex()) {
        case 0: addChild(_panelRise = std::make_shared<PanelEquipSelect>()); break;
        case 1: addChild(_panelWash = std::make_shared<PanelEquipSelect>()); break;
        case 2: addChild(_panelBook = std::make_shared<PanelEquipSelect>()); break;
        case 3: addChild(_panelMagic = std::make_shared<PanelEquipSelect>()); break;
        case 4: addChild(_panelSell = std::make_shared<PanelEquipSellSelect>()); break;
        default: break;
    }
}

void PanelEquipBase::tabBar_CREATION_COMPLETE(const Value&) {
    if (!mTabBar) return;
    auto refused = [this](int index) { tabBar_changeHandler_false(index); };
    // A negative result means open and a positive one is the level needed: -1 enables the tab, 30
    // locks it.
    mTabBar->setChildStatus(1, GlobalFunction::checkGameFunIsOpenByType(FUN_WASH) < 0, refused);
    mTabBar->setChildStatus(3, GlobalFunction::checkGameFunIsOpenByType(FUN_MAGIC) < 0, refused);
}

void PanelEquipBase::tabBar_changeHandler_false(std::int32_t _id) {
    if (!mTabBar) return;
    const char* fun = _id == 1 ? FUN_WASH : _id == 3 ? FUN_MAGIC : nullptr;
    if (!fun) return;
    // Asked again at the tap, so the message names the current requirement; 0 or less shows
    // nothing.
    const int need = GlobalFunction::checkGameFunIsOpenByType(fun);
    if (need > 0) GlobalFunction::popError(global::text(90129, need), false, _id == 1 ? "A_1041_5" : "A_1032_4");
}

void PanelEquipBase::UPDATE_PANEL_EQUIPBASE_INDEX(Event*) {
    if (mTabBar) mTabBar->setSelectedIndex(GlobalData::s_tempEquipFunId);
}

void PanelEquipBase::clearPanel() {
    // Generic because the sell panel has another type; nulling the field lets clearPanel() run
    // repeatedly.
    auto drop = [](auto& panel) {
        if (panel) panel->removeFromParent(true);
        panel = nullptr;
    };
    drop(_panelRise);
    drop(_panelWash);
    drop(_panelBook);
    drop(_panelMagic);
    drop(_panelSell);
}

}  // namespace com::pelvan::game::ui::screen
