/*
 * Draws a row of the sell list and lets a press mark or unmark its item for sale. The mark lives
 * in two places that must agree: the shared selection LimitedSelection::equipSell() and the
 * "status" of the row's data, -1 for marked and 0 for unmarked. init restores the status from the
 * selection, a press changes both through checkSelectData, and checkSelect then shows or hides the
 * tick. Items worn by the main team are refused.
 */
#include "com/pelvan/game/ui/element/ItemEquipSell.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/PropertyTable.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;

namespace {
std::string idText(const platform::Value& v) { return v.isNullish() ? std::string() : v.toString(); }
}  // namespace

ItemEquipSell::ItemEquipSell() = default;

ItemEquipSell::~ItemEquipSell() = default;

lattice::controls::renderers::ItemRendererType ItemEquipSell::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemEquipSell>(); });
}

const engine::utils::PropertyTable& ItemEquipSell::propertyTable() const {
    // The table is built once, on the first call, and extends the parent's, so inherited
    // properties still resolve.
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&ItemEquipSelect::propertyTable())
            .addValue<ItemEquipSell>("reData", [](ItemEquipSell& row, const Value& v) { row.setReData(v.toBoolean()); });
    return table;
}

void ItemEquipSell::init(const Value& _data) {
    // Cleared first so that the team position of an earlier item cannot block this one.
    mIsMyTeam = -1;
    _bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(GlobalData::s_mStageWidth - 145), 95,
                                            platform::geom::Rectangle(110, 55, 70, 20));
    _bg->setX(108);
    _bg->setY(5);
    addChild(_bg);
    select_Bg = GlobalFunction::createImage("UI_tag_sell_to_book_0000", false);
    select_Bg->setTouchable(false);
    // With a background 495 wide and an image 40 by 40, x is 495 - 40 - 30 + 115 = 540 and y is 27
    // + 5 - 2 = 30.
    select_Bg->setX(_bg->width() - select_Bg->width() - 30 + 115);
    select_Bg->setY(std::trunc((_bg->height() - select_Bg->height()) / 2) + _bg->y() - 2);
    addChild(select_Bg);
    setEquip(idText(_data["id"]), _data, 8, 5, -1);
    // Needs the icon from setEquip; a result of 0 or more means the item is worn.
    mIsMyTeam = setUsedStatusUI();
    setFunBtnUI("", true, ZAV_Scale9Button::BUTTON_SMALL);
    mBtn_fun->setVisible(false);
    setOtherUIs(GlobalFunction::checkEquipIsBook(idText(_data["eid"])));
    isUsed = mIsMyTeam >= 0;
    // The tick must exist before initOther, which sets its visibility.
    setUISelect();
    initOther();
    if (mEquipUI) mEquipUI->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemEquipSell::equip_Touch));
}

void ItemEquipSell::setUISelect() {
    mUI_select = GlobalFunction::createImage("UI_tag_sell_to_book_0001", false);
    mUI_select->setTouchable(false);
    addChild(mUI_select);
    if (mEquipUI && _bg) {
        // The same sums as for select_Bg, so the tick lies exactly in its box when the images are
        // equally large.
        mUI_select->setX(_bg->width() - mUI_select->width() - 30 + 115);
        mUI_select->setY(std::trunc((_bg->height() - mUI_select->height()) / 2) + _bg->y() - 2);
    }
    visibleSelect(false);
}

// Gives a rebuilt row its mark back if its id is still in the selection. The status is written
// before checkSelect, which reads it from the data.
void ItemEquipSell::initOther() {
    Value item = data();
    if (item.isObject())
        item.set("status", shape::LimitedSelection::equipSell().contains(idText(item["id"])) ? -1 : 0);
    checkSelect();
}

void ItemEquipSell::checkSelect() {
    isSelect = data()["status"].toNumber() < 0;
    visibleSelect(isSelect);
}

void ItemEquipSell::visibleSelect(bool _visible) {
    if (mUI_select && mUI_select->visible() != _visible) mUI_select->setVisible(_visible);
}

void ItemEquipSell::onTRIGGERED(engine::events::Event*) {
    if (mIsMyTeam >= 0) {
        GlobalFunction::popError(global::text(90091), false, "");
        return;
    }
    checkSelectData();
}

void ItemEquipSell::checkSelectData() {
    Value item = data();
    if (!item.isObject()) return;
    auto sell = shape::LimitedSelection::equipSell();
    const std::string id = idText(item["id"]);
    if (item["status"].toNumber() == 0) {
        // A refused add leaves the status at 0 and announces nothing. shared_from_this needs a row
        // owned by a shared_ptr, as registerRow makes it.
        if (!sell.add(id, Value(std::static_pointer_cast<platform::Object>(shared_from_this())))) return;
        item.set("status", -1);
    } else {
        item.set("status", 0);
        sell.remove(id);
    }
    checkSelect();
    // Announced last, when selection, status and tick already agree.
    sell.announce();
}

void ItemEquipSell::setReData(bool _status) {
    // Only false has an effect: it clears status and tick but leaves the selection itself to the
    // caller.
    if (_status) return;
    Value item = data();
    if (!item.isObject()) return;
    item.set("status", 0);
    checkSelect();
}

void ItemEquipSell::equip_Touch(engine::events::TouchEvent* e) {
    if (!e || !mEquipUI) return;
    // While the list scrolls, lifting the finger over an icon does not open the details.
    if (const auto* list = getOwner(); list && list->isScrolling()) return;
    if (!e->getTouch(mEquipUI.get(), engine::events::TouchPhase::ENDED)) return;
    GlobalFunction::setDetaiEquip(screen::viewEntry(data()));
}

// Overridden as empty so that the base class's put-on and take-off cannot run from the sell list.
void ItemEquipSell::onTRIGGERED_btns(engine::events::Event*) {}

void ItemEquipSell::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    ItemEquipSelect::onREMOVED_FROM_STAGE(_event);
    select_Bg = nullptr;
}

}  // namespace com::pelvan::game::ui::element
