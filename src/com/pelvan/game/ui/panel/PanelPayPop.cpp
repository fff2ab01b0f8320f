/*
 * Lists the coin products under the VIP level box in a pop-up frame. The first time the panel
 * reaches the stage it draws the frame, subscribes to its refresh events and runs setList, then
 * addList. Each refresh repeats that pair in the same order, because addList sizes the list that
 * setList built. addList either leaves the box alone on the panel or has the products loaded into
 * mItemArrTemp, after which reStoreList fills the rows from that array.
 */
#include "com/pelvan/game/ui/panel/PanelPayPop.h"

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/shape/ShopProducts.h"
#include "com/pelvan/game/ui/shape/VipLevelBox.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using events::MainEvent;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

PanelPayPop::PanelPayPop() : mBox(std::make_unique<shape::VipLevelBox>(*this, shape::VipLevelBox::Variant::PopUp)) {
    setName(PANEL_ID);
    // With no tabs to choose from, the box is told -1, which is no tab's index.
    mBox->selectedTab = [] { return -1; };
    mBox->onGoPay = [this] { onTRIGGERED_goPay(nullptr); };
}

PanelPayPop::~PanelPayPop() = default;

void PanelPayPop::initializeHandler(Event*) {
    // Runs once: without this, adding the panel to the stage again would build the frame and
    // subscribe a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(20224), static_cast<double>(GlobalData::s_center_height), 640, true);
    addEventListener(MainEvent::CLOSE_PANEL_SELF, listen(this, &PanelPayPop::onCLOSE_PANEL_SELF));
    subscriptions().listen(GlobalData::s_mEventDispatcher, MainEvent::UPDATE_PAY, listen(this, &PanelPayPop::onUpdatePanel));
    // Kept past the stage: the pop-up layer may announce the close after the pop-up left it.
    mPopBlack = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher, MainEvent::CLOSE_POPBLACK_SELF,
                                                     [this](Event* e) { CLOSE_POPBLACK_SELF(e); });
    setList();
    addList();
}

void PanelPayPop::update() {
    setList();
    addList();
}

void PanelPayPop::onUpdatePanel(Event*) {
    setList();
    addList();
}

void PanelPayPop::CLOSE_POPBLACK_SELF(Event*) {
    // Once the pop-up has gone, its last announcement ends the listener.
    if (!stage()) mPopBlack.cancel();
    if (!GlobalData::s_mEventDispatcher) return;
    GlobalData::s_mEventDispatcher->dispatchEventWith(MainEvent::UPDATE_SHOP_LIST);
    GlobalData::s_mEventDispatcher->dispatchEventWith(MainEvent::UPDATE_COIN);
}

void PanelPayPop::setList() {
    shape::markListBusy(*this);
    delList();
    // A list still present after delList is kept, so the panel does not end up with two.
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setGap(5);
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setHasVariableItemDimensions(true);
    // With a center height of 960 the list is 730 high and, starting at 110, ends at 840, 120 less
    // than the center height.
    mListH = static_cast<double>(GlobalData::s_center_height) - 230;
    mListY = 110;
    mList = screen::addStageWideList(*this, layout, mListH, mListY);
}

void PanelPayPop::addList() {
    // Repeated on every pass, because a list newly built by setList comes with y 110 and the
    // computed height.
    if (GlobalFunction::checkIOSvip() && mList) {
        mList->setY(70);
        mList->setHeight(600);
    }
    // The pass ends here for these channels: no products are asked for, so reStoreList is not
    // reached from it.
    if (GlobalFunction::check_noPayList()) {
        mBox->delVIPInfoBox();
        mBox->setVIPUI(false, GlobalFunction::checkIsPayOnly(), true);
        return;
    }
    shape::loadShopProducts(*mBox, mItemArrTemp, subscriptions(), [this] { reStoreList(); });
}

void PanelPayPop::reStoreList() {
    // The products may arrive after the panel was disposed or while it has no list; there is
    // nothing to fill then.
    if (isDisposed() || !mList) return;
    setListTimer(mList, mItemArrTemp, element::ItemRowRegistry::type("ItemShopCoin"), false, -1);
}

void PanelPayPop::onTRIGGERED_goPay(Event*) { global::GlobalPay::payByOther(); }

void PanelPayPop::onREMOVED_FROM_STAGE(Event* _event) { PanelCenterPVE::onREMOVED_FROM_STAGE(_event); }

}  // namespace com::pelvan::game::ui::panel
