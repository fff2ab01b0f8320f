/*
 * Builds a pop-up holding one list of recharge tiers: the frame comes first, then setList makes an
 * empty list and addList sizes it and fills it with rows made from the configuration and the
 * records given at construction. addList does nothing without a list, so setList has to run before
 * it.
 */
#include "com/pelvan/game/ui/panel/PanelActivityTimePayInfo.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemTimePay.h"
#include "com/pelvan/game/ui/panel/CoinEventRules.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using platform::Value;

PanelActivityTimePayInfo::PanelActivityTimePayInfo(Value value) : _data(std::move(value)) {}
PanelActivityTimePayInfo::~PanelActivityTimePayInfo() = default;

void PanelActivityTimePayInfo::initializeHandler(engine::events::Event* _event) {
    PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(90459), static_cast<double>(GlobalData::s_center_height), 640, true);
    setList();
    addList();
}

void PanelActivityTimePayInfo::setList() {
    shape::markListBusy(*this);
    delList();
    auto layout = screen::topRowsLayout();
    layout->setGap(5);
    mList = screen::addStageWideList(*this, layout, 0, 0);
}

void PanelActivityTimePayInfo::addList() {
    if (!mList) return;
    mList->setY(100);
    // The list begins at 100 and ends 35 above the centre height: with 800 it is 665 high and ends
    // at 765.
    mList->setHeight(static_cast<double>(GlobalData::s_center_height) - 135);
    const Value& cfg = GlobalData::s_mConfig["task"]["time_pay"];
    // A missing or malformed configuration becomes null, so tierRows gets an object or null.
    _taskCfg = cfg.isObject() ? cfg : Value::null();
    mRows = coinevents::tierRows(_taskCfg, _data);
    setListTimer(mList, mRows, element::ItemTimePay::registerRow(), false, -1);
}

void PanelActivityTimePayInfo::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    // The list is disposed before the remaining children are cleared.
    screen::disposeList(mList);
    utils::EngineTools::removeChildrenClear(this, true);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
