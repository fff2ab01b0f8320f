/*
 * Fills a two-tab list with the offers a player can take for medals and shows the medal count in a
 * hint bar. The tab bar drives it: its ready callback and its change callback both call update().
 * setList has to run before addList, because addList installs the rows in the list that setList
 * created. The offers themselves are worked out in MedalExchange, and addList keeps the last
 * result in mRows.
 */
#include "com/pelvan/game/ui/panel/PanelExchange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/command/exchange/MedalExchange.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/animation/Juggler.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using command::exchange::MedalExchange;

PanelExchange::PanelExchange() = default;
PanelExchange::~PanelExchange() = default;

PanelExchange::CycleState PanelExchange::checkAvatarExchange(double now) { return MedalExchange::cycleState(now); }

// The VIP level and the iOS VIP switch are read at the moment of the call, so rows already built
// keep the old level until the tab is built again.
Value PanelExchange::exchangeEntries(int tab, double now) {
    return MedalExchange::entries(tab, now, GlobalData::s_userData()["vip_lv"].toNumber(), GlobalFunction::checkIOSvip());
}

void PanelExchange::initializeHandler(Event*) {
    // Taking the listener off first keeps a second ADDED_TO_STAGE from building the frame and bars
    // again.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const double H = GlobalData::s_center_height_curr;
    setPopPanelBg(global::text(20298), H - 121, 640, true);
    addEventListener(events::MainEvent::CLOSE_PANEL_SELF, listen(this, &PanelExchange::onCLOSE_PANEL_SELF));

    const Value tabs = Value::newArray(
        {Value::newObject({{"label", global::text(20165)}}), Value::newObject({{"label", global::text(20006)}})});
    setSmallTabBar(
        tabs, [this](Event* e) { tabBar_changeHandler(e); },
        [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 116, 55, 20);

    _icon_bg = std::make_shared<element::ZAV_IconText>(global::text(90496), 0xFFFFFF, 20);
    _icon_bg->setX(32);
    _icon_bg->setY(H - 184);
    _icon_bg->setBgWidth(575);
    _txt_coin = std::make_shared<element::ZAV_MutilTextFieldIcon>("", "0", MEDAL_ICON, 0xFFFFFF, 0xFFFFFF, 20);
    _txt_coin->setIconScale(0.7);
    // The count sits on the hint bar's own line, after its text: x is 32 + 120 = 152, or 32 + 192
    // = 224 in English.
    _txt_coin->setX(_icon_bg->x() + (com::pelvan::global::MainConfig::s_isEnglish ? 192 : 120));
    _txt_coin->setY(_icon_bg->y());
    addChild(_icon_bg);
    addChild(_txt_coin);

    // The number 1 selects the equipment tab. A missing value, a text or another number leaves the
    // bar's own selection alone.
    const Value& first = GlobalData::s_mConfig_simple["medal_fun"];
    if (mTabBar && first.isNumber() && first.toNumber() == 1) mTabBar->setSelectedIndex(1);
}

// The argument is not used; the bar is reached through mTabBar. It is placed 40 to the right of
// the frame's left edge, or at x 40 when there is no frame, and the list is then built.
void PanelExchange::tabBar_CREATION_COMPLETE(const Value&) {
    if (!mTabBar) return;
    mTabBar->setY(90);
    mTabBar->setX((mImg9_baseBg ? mImg9_baseBg->x() : 0) + 40);
    update();
}

void PanelExchange::tabBar_changeHandler(Event*) {
    if (mTabBar) update();
}

void PanelExchange::setList() {
    shape::markListBusy(*this);
    delList();
    const double H = GlobalData::s_center_height_curr;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setHasVariableItemDimensions(true);
    mListY = 160;
    // With H = 960 the list is 960 - 121 - 200 - 25 = 614 high and ends at y 160 + 614 = 774.
    mListH = H - 121 - 200 - 25;
    mList = screen::addStageWideList(*this, layout, mListH, mListY);
}

void PanelExchange::addList() {
    // A missing bar, or a selected index other than 1, counts as the hero tab.
    const int tab = mTabBar && mTabBar->selectedIndex() == 1 ? 1 : 0;
    // The server's clock decides which periods run, so a wrong device clock does not change the
    // offers.
    mRows = exchangeEntries(tab, net::SendAndSelect::s_systemTimer_nowSecond);
    updateInfo();
    if (mList) setListTimer(mList, mRows, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
    module::guide::GuideMaster::getOnlyExample().checkGuide("M8_1", nullptr);
}

void PanelExchange::updateInfo() {
    if (!_txt_coin) return;
    // A player record without a medal field shows "0" rather than an empty label.
    const Value& medal = GlobalData::s_userData()["medal"];
    _txt_coin->setTxt2(medal.isNullish() ? "0" : medal.toString());
}

void PanelExchange::onBTN_NAME_BACK() { GlobalFunction::showPanel_Center("center_casino"); }

void PanelExchange::onREMOVED_FROM_STAGE(Event* _event) {
    // Tweens on the pop-up are removed before the base tears it down. shared_from_this() needs a
    // living shared owner, so this handler must not be called from the destructor.
    if (auto* juggler = global::gameJuggler()) juggler->removeTweens(Value(shared_from_this()));
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    screen::forget(_txt_coin, _icon_bg);
}

}  // namespace com::pelvan::game::ui::panel
