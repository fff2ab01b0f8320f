/*
 * Builds a static pop-up from the tournament configuration: background, close button and a list of
 * rewards. Everything is placed from the background's size, so that image comes first, and setList
 * must run before addList, which does nothing without a list. The static helpers pick the winner's
 * entry out of the `battle_gift` table, number its keys and sort them into rows, without using the
 * panel's state.
 */
#include "com/pelvan/game/ui/panel/PanelPVPWinGift.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemPVPGiftTables.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

PanelPVPWinGift::PanelPVPWinGift() = default;
PanelPVPWinGift::~PanelPVPWinGift() = default;

// The loop does not stop at a match, so a later one replaces an earlier one. "1" and "1_5" both
// match, while "10_2" does not, because the whole part before the bar is compared.
Value PanelPVPWinGift::winnerGift(const Value& battleGift) {
    Value found = Value::null();
    if (!battleGift.isObject()) return found;
    for (const auto& [key, value] : battleGift.object()->members()) {
        const std::string k = key.str();
        if (k.substr(0, k.find('_')) == "1") found = value;
    }
    return found;
}

// "3_7" gives 3 and "12x" gives 12. A single character without a bar, such as "7", leaves nothing
// after the cut and gives 0, as does "x_1".
std::int32_t PanelPVPWinGift::rowIndex(const std::string& key) {
    const std::size_t bar = key.find('_');
    const std::string head = bar == std::string::npos ? key.substr(0, key.empty() ? 0 : key.size() - 1) : key.substr(0, bar);
    const double n = platform::ToNumber(Value(head));
    return head.empty() || !std::isfinite(n) ? 0 : platform::ToInt32(n);
}

// Sorting by the numeric index puts "2_1" before "10_1", which an order by text would reverse. The
// full key is kept as the name for the row.
Value PanelPVPWinGift::winnerRows(const Value& battleGift) {
    Value rows = Value::newArray();
    const Value gift = winnerGift(battleGift);
    if (!gift.isObject()) return rows;
    for (const auto& [key, value] : gift.object()->members())
        rows.push(Value::newObject({{"index", rowIndex(key.str())}, {"name", key.str()}, {"data", value}}));
    return shape::sortEntries(rows, {{"index", shape::Up}});
}

void PanelPVPWinGift::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    _bg = GlobalFunction::createImage(UI_BG);
    // The cast covers the whole difference before it is halved, so the image stands on a whole
    // pixel: a stage of 640 and an image of 601 give 39 >> 1 = 19.
    _bg->setX(static_cast<int>(GlobalData::s_mStageWidth - _bg->width()) >> 1);
    _bg->setY(0);
    addChild(_bg);
    _width = _bg->width();
    _height = _bg->height();

    _close = std::make_shared<element::ZAV_Scale9Button>(global::text(20121), 150, 70, "UI_btn_normalFun_0000", true,
                                                         true);
    _close->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPWinGift::close_triggered));
    // 150 is the button's width, so it stands 30 to the right of the middle: a background 600 wide
    // gives x = 255.
    _close->setX((_width - 150) * 0.5 + 30);
    _close->setY(_height - 105);
    addChild(_close);
    setList();
    addList();
}

void PanelPVPWinGift::setList() {
    shape::markListBusy(*this);
    delList();
    // A list that outlives delList is kept as it is, so there are never two.
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::VerticalLayout>();
    layout->setPaddingTop(0);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(0);
    layout->setPaddingLeft(0);
    layout->setGap(0);
    layout->setHorizontalAlign(lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::VerticalLayout::VERTICAL_ALIGN_TOP);
    layout->setHasVariableItemDimensions(true);
    // This height is only the starting one; addList sets 340 before the rows go in.
    mListH = static_cast<double>(GlobalData::s_center_height) - 230;
    mListY = 110;
    mList = screen::addStageWideList(*this, layout, mListH, mListY);
}

void PanelPVPWinGift::addList() {
    if (!mList) return;
    mList->setHeight(340);
    const Value table = gifts::extremeTable()["battle_gift"];
    _data = winnerGift(table);
    mRows = winnerRows(table);
    setListTimer(mList, mRows, element::ItemPVPWinGift::registerRow(), false, -1);
}

void PanelPVPWinGift::close_triggered(Event*) { onTRIGGERED_closePanel(nullptr); }

}  // namespace com::pelvan::game::ui::panel
