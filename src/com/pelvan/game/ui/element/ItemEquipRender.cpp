/*
 * Draws one equipment row of a list and turns its touches into a function panel, the item's
 * details or a choice of book food. init picks the row's control by "type", and the current
 * function id in GlobalData decides both which extras are shown and what openFunction opens.
 * Selection as food is kept in two places, the shared LimitedSelection and the row's "selected"
 * key, and bg_Touch changes them together.
 */
#include "com/pelvan/game/ui/element/ItemEquipRender.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EquipHandOver.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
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

ItemEquipRender::ItemEquipRender() = default;

ItemEquipRender::~ItemEquipRender() = default;

lattice::controls::renderers::ItemRendererType ItemEquipRender::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemEquipRender>(); });
}

void ItemEquipRender::init(const Value& _data) {
    const bool bookSelect = platform::LooseEquals(_data["bookselect"], Value(1));
    // On a stage 640 wide the background is 492, or 475 in book selection. layoutWH adds 105 to
    // that, giving rows of 597 or 580.
    const int width = static_cast<int>(GlobalData::s_mStageWidth - (bookSelect ? 165 : 148));
    _bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", width, 95, platform::geom::Rectangle(110, 55, 70, 20));
    _bg->setX(110);
    _bg->setY(5);
    addChild(_bg);
    setEquip(idText(_data["id"]), _data, 8, 5, -1);
    const Value& type = _data["type"];
    // Only an explicit 0 brings the action button; a row without a "type" gets the selection
    // control.
    if (!type.isNullish() && platform::LooseEquals(type, Value(0)))
        setFunBtnUI(global::text(20268), true, ZAV_Scale9Button::BUTTON_SMALL);
    else
        setFunSelect();
    setOtherUIs(GlobalData::s_tempEquipFunId == 3);
    setUsedStatusUI();
    // The listener sits on the icon, not on the row, so touching the rest of the row does not open
    // the details.
    if (mEquipUI) mEquipUI->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemEquipRender::equip_Touch));
}

void ItemEquipRender::layoutWH() {
    if (_bg) {
        setWidth(_bg->width() + 105);
        setHeight(BG_HEIGHT);
    }
    tweenX(true, false);
}

// Opens the panel of function 1 to 4 for the given item; any other id does nothing. _equip matters
// only for function 3 and may be null, which skips the level test.
void ItemEquipRender::openFunction(std::int32_t _funId, const std::string& _id, const module::equip::Equip* _equip) {
    switch (_funId) {
        case 1: shape::openWith(shape::EquipItemCtx{_id, std::nullopt}, "equip_fun_rise"); break;
        case 2:
            // A wash result still pending only brings up a notice; the wash panel opens either
            // way.
            if (!GlobalData::s_userData()["attrs"]["equip_forge"].isNullish())
                GlobalFunction::popAlert("", global::text(10061), std::nullopt, true);
            shape::openWith(shape::EquipItemCtx{_id, std::nullopt}, "equip_fun_wash");
            break;
        case 3: {
            const Value& top = GlobalData::s_mConfig_simple["skill_book_exp"][std::size_t{3}];
            // Refused before the food is cleared, so a book at the top level leaves the current
            // food choice as it was.
            if (_equip && !top.isNullish() && _equip->slv >= top.toNumber()) {
                GlobalFunction::popError(global::text(90162), false, "");
                return;
            }
            // Cleared before the panel opens, so a new feeding starts without food picked for
            // another book.
            GlobalFunction::clearBookFood();
            shape::openWith(shape::EquipItemCtx{_id, std::nullopt}, "equip_fun_book");
            break;
        }
        case 4: shape::openWith(shape::EquipItemCtx{_id, std::nullopt}, "equip_fun_magic"); break;
        default: break;
    }
}

void ItemEquipRender::onTRIGGERED_btns(engine::events::Event*) {
    openFunction(GlobalData::s_tempEquipFunId, idText(data()["id"]), mEquip.get());
}

void ItemEquipRender::equip_Touch(engine::events::TouchEvent* e) {
    if (!e || !mEquipUI) return;
    // A finger lifted at the end of a scroll must not count as a tap on the icon.
    if (const auto* list = getOwner(); list && list->isScrolling()) return;
    if (!e->getTouch(mEquipUI.get(), engine::events::TouchPhase::ENDED)) return;
    GlobalFunction::setDetaiEquip(screen::viewEntry(data()));
}

void ItemEquipRender::bg_Touch(engine::events::TouchEvent* e) {
    if (!e || !_bg || !e->getTouch(_bg.get(), engine::events::TouchPhase::ENDED)) return;
    Value item = data();
    if (!item.isObject()) return;
    auto food = shape::LimitedSelection::bookFood();
    const std::string id = idText(item["id"]);
    if (!item["selected"].toBoolean()) {
        // The shared selection is asked first and may refuse; the row then stays unselected and
        // nothing is announced. Passing shared_from_this() needs a row owned by a shared_ptr, as
        // the factory in registerRow makes it.
        if (!food.add(id, Value(std::static_pointer_cast<platform::Object>(shared_from_this())))) return;
        item.set("selected", 1);
    } else {
        food.remove(id);
        item.set("selected", 0);
    }
    visibleSelect(item["selected"].toBoolean());
    // Announced last, once the selection, the row's key and its mark agree.
    food.announce();
}

}  // namespace com::pelvan::game::ui::element
