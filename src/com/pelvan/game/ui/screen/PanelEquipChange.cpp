/*
 * Two pop-ups that show the detail card of one piece of equipment. PanelEquipChange adds a row of
 * buttons under the card, chosen by whether the item's definition is a skill book; their handlers
 * close the pop-up and hand the item's id to the next screen through shape::openWith. Checks that
 * refuse an action show an error instead of opening that screen. PanelEquipAttrs shows the card
 * alone, under a title worked out from the entry.
 */
#include "com/pelvan/game/ui/screen/PanelEquipChange.h"

#include <cmath>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ZAV_DetailEquip.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EquipHandOver.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {
// Each name is used both for the check that the function is open and as the pop-up to open, so it
// has to stay valid for both.
constexpr const char* FUN_WASH = "equip_fun_wash";
constexpr const char* FUN_MAGIC = "equip_fun_magic";
}  // namespace

// An undefined entry is stored as null, so the class deals with one form of missing data.
PanelEquipChange::PanelEquipChange(const Value& _data_) : _data(_data_.isUndefined() ? Value::null() : _data_) {}

PanelEquipChange::~PanelEquipChange() = default;

// A missing id gives an empty string, not the text form of a null value.
std::string PanelEquipChange::itemId() const {
    const Value& id = _data["id"];
    return id.isNullish() ? std::string() : id.toString();
}

void PanelEquipChange::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // Must be set before init, which reads the definition from it to choose the buttons.
    _equip = std::make_shared<module::equip::Equip>(itemId(), _data);
    const auto definition = _equip->equipData();
    setPopPanelBg(definition ? definition->name : std::string(), 570, 640, true);
    _detailEquip = std::make_shared<element::ZAV_DetailEquip>(_data, mWidth, mHeight);
    _detailEquip->setX(40);
    _detailEquip->setY(100);
    addChild(_detailEquip);
    init();
}

void PanelEquipChange::onREMOVED_FROM_STAGE(Event* _event) {
    // Only one set of buttons is built: a book has no _rise, _wash or _magic, and other equipment
    // has no _book.
    removeAndDispose(_detailEquip, _rise, _wash, _book, _magic, _reset);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

void PanelEquipChange::init() {
    using element::ZAV_Scale9Button;
    const auto definition = _equip ? _equip->equipData() : nullptr;
    const bool book = definition && GlobalFunction::checkEquipIsBook(definition->id);
    // 570 is the frame height that initializeHandler asks for, used when _height is unset. A
    // button 70 high then sits at 570 - 70 - 40 = 460.
    const double frameH = std::isnan(_height) ? 570 : _height;
    auto make = [this, frameH](int textId, int w, void (PanelEquipChange::*handler)(Event*)) {
        auto button = std::make_shared<ZAV_Scale9Button>(global::text(textId), w, 70, "", true, true);
        button->setY(frameH - button->height() - 40);
        button->addEventListener(Event::TRIGGERED, listen(this, handler));
        addChild(button);
        return button;
    };
    // Without a definition the item counts as ordinary equipment and gets the four buttons below.
    if (book) {
        _book = make(20406, 140, &PanelEquipChange::book_Triggered);
        _book->setX(150);
        _reset = make(25025, 140, &PanelEquipChange::reset_Triggered);
        _reset->setX(mWidth - _reset->width() - 80);
        return;
    }
    _rise = make(20259, 135, &PanelEquipChange::rise_Triggered);
    _wash = make(20260, 135, &PanelEquipChange::wash_Triggered);
    _magic = make(20462, 135, &PanelEquipChange::magic_Triggered);
    _reset = make(25025, 135, &PanelEquipChange::reset_Triggered);
    // Each button starts 10 after the end of the one before: at a width of 135 the four stand at
    // 35, 180, 325 and 470.
    double x = 35;
    for (const auto& button : {_rise, _wash, _magic, _reset}) {
        button->setX(x);
        x += button->width() + 10;
    }
    // A negative result means the function is open. A positive one is the number shown in the
    // handlers' error text, and leaves the button disabled.
    _wash->setEnabled(GlobalFunction::checkGameFunIsOpenByType(FUN_WASH) < 0);
    _magic->setEnabled(GlobalFunction::checkGameFunIsOpenByType(FUN_MAGIC) < 0);
}

void PanelEquipChange::rise_Triggered(Event*) {
    onCLOSE_PANEL_SELF(nullptr);
    shape::openWith(shape::EquipItemCtx{itemId(), std::nullopt}, "equip_fun_rise");
}

void PanelEquipChange::wash_Triggered(Event*) {
    const int lock = GlobalFunction::checkGameFunIsOpenByType(FUN_WASH);
    // Tested before closing, so a refusal leaves this pop-up on screen.
    if (lock > 0) {
        GlobalFunction::popError(global::text(90129, lock), false, "A_1073_4");
        return;
    }
    const std::string id = itemId();
    onCLOSE_PANEL_SELF(nullptr);
    // The alert only informs: the wash screen opens after it in either case.
    if (!GlobalData::s_userData()["attrs"]["equip_forge"].isNullish())
        GlobalFunction::popAlert("", global::text(10061), std::nullopt, true);
    shape::openWith(shape::EquipItemCtx{id, std::nullopt}, FUN_WASH);
}

// Same order as wash_Triggered, with the lock tested before the close, but with no alert on the
// way.
void PanelEquipChange::magic_Triggered(Event*) {
    const int lock = GlobalFunction::checkGameFunIsOpenByType(FUN_MAGIC);
    if (lock >= 1) {
        GlobalFunction::popError(global::text(90129, lock), false, "A_1093_5");
        return;
    }
    const std::string id = itemId();
    onCLOSE_PANEL_SELF(nullptr);
    shape::openWith(shape::EquipItemCtx{id, std::nullopt}, FUN_MAGIC);
}

void PanelEquipChange::book_Triggered(Event*) {
    const std::string id = itemId();
    // This copy keeps the item alive for the level test, which runs after the pop-up has closed.
    const auto equip = _equip;
    onCLOSE_PANEL_SELF(nullptr);
    const Value& top = GlobalData::s_mConfig_simple["skill_book_exp"][std::size_t{3}];
    // The entry at index 3 is the level at which feeding ends: if it is 10, a book at 10 is
    // refused and one at 9 goes on. A missing entry sets no limit.
    if (equip && !top.isNullish() && equip->slv >= top.toNumber()) {
        GlobalFunction::popError(global::text(90162), false, "");
        return;
    }
    // Empties the shared selection, so food chosen for another book is not carried over to this
    // one.
    GlobalFunction::clearBookFood();
    shape::openWith(shape::EquipItemCtx{id, 3}, "equip_fun_book");
}

// Serves books and other equipment alike. The id and slot are read from the entry before the
// close, then passed on together with the current s_tempEquipIndex.
void PanelEquipChange::reset_Triggered(Event*) {
    const std::string id = itemId();
    const std::int32_t slot = _data["indexID_s"].toInt32();
    onCLOSE_PANEL_SELF(nullptr);
    shape::openWith(shape::EquipSlotCtx{GlobalData::s_tempEquipIndex, slot, id}, "equip_fun_change_select");
}

// ---- The attribute pop-up ----

PanelEquipAttrs::PanelEquipAttrs(const Value& _data_) : _data(_data_) {}

PanelEquipAttrs::~PanelEquipAttrs() = default;

// The name comes from the definition found by id alone. An entry with isSoul set gets text 90586
// and a full-width space after the name; with no definition that suffix is the whole title.
std::string PanelEquipAttrs::titleOf(const Value& _data) {
    const Value& id = _data["id"];
    const module::equip::Equip item(id.isNullish() ? std::string() : id.toString());
    const auto definition = item.equipData();
    std::string title = definition ? definition->name : std::string();
    if (_data["isSoul"].toBoolean()) title += global::text(90586) + "\u3000";
    return title;
}

void PanelEquipAttrs::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    setPopPanelBg(titleOf(_data), 525, 640, true);
    _detailEquip = std::make_shared<element::ZAV_DetailEquip>(_data, 576, 544);
    _detailEquip->setX(35);
    _detailEquip->setY(105);
    addChild(_detailEquip);
}

// The event is dropped, so the base close gets null whatever triggered it.
void PanelEquipAttrs::onCLOSE_PANEL_SELF(Event*) { PanelBase::onCLOSE_PANEL_SELF(nullptr); }

void PanelEquipAttrs::onREMOVED_FROM_STAGE(Event* _event) {
    // The card's tree goes with it (its scrolling text box is no plain container to empty).
    removeAndDispose(_detailEquip);
    // The frame goes with the base's own clean-up, which follows.
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
