/*
 * Shows a reward as either a whole item or one fragment, and opens the matching pop-up when
 * touched. init chooses the kind and records it in mIsFrag; onTOUCH_equip later reads that flag to
 * pick the panel, and touchEntry prepares the panel's data. Both kinds leave their object in
 * mEquip, without which a touch does nothing.
 */
#include "com/pelvan/game/ui/element/ItemEquipAward.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/equip/Fragment.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace com::pelvan::game::ui::element {

using engine::events::listen;
using global::GlobalData;
using platform::Value;

ItemEquipAward::ItemEquipAward() {
    setWidth(SIZE);
    setHeight(SIZE);
}

ItemEquipAward::~ItemEquipAward() = default;

lattice::controls::renderers::ItemRendererType ItemEquipAward::registerRow() {
    // Asking first lets this be called repeatedly: later calls answer the type already registered.
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemEquipAward>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

void ItemEquipAward::init(const Value& _data) {
    mTouchB = true;
    // Reset on each build, so an icon that showed a fragment before does not open the fragment
    // pop-up for a whole item.
    mIsFrag = false;
    const Value& idValue = _data["id"];
    const std::string id = idValue.isNullish() ? std::string() : idValue.toString();
    if (id.empty()) return;
    if (_data["fragmentType"].toBoolean()) {
        auto fragment = std::make_shared<module::equip::Fragment>(id, Value::null());
        // The piece index is set before getFragRes() is asked for the picture, which shows that
        // one piece.
        fragment->fragIndex = _data["indexID_s"].toInt32();
        mEquipUI = fragment->getFragRes();
        mEquip = fragment;
        mIsFrag = true;
        addChild(mEquipUI);
    } else {
        setEquip(id, _data, 10, 5, 0);
    }
    addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemEquipAward::onTOUCH_equip));
}

void ItemEquipAward::layoutWH() {
    setWidth(SIZE);
    setHeight(SIZE);
}

Value ItemEquipAward::touchEntry(const Value& _data) {
    Value entry = screen::viewEntry(_data);
    const Value& id = _data["id"];
    // Without an id the lookup is skipped. That case, like an equipment with no array of pieces,
    // ends as a null "data_base", so the pop-up gets an array or null and nothing else.
    const Value& pieces = id.isNullish() ? Value::undefined()
                                         : GlobalData::s_userData()["fragment"]["equips"][id.toString()];
    entry.set("data_base", pieces.isArray() ? pieces : Value::null());
    return entry;
}

void ItemEquipAward::onTOUCH_equip(engine::events::TouchEvent* _event) {
    // Setting the public mTouchB to false silences the icon without removing its listener; the
    // next init turns it on again.
    if (!mTouchB || !mEquip || !_event) return;
    if (!_event->getTouch(this, engine::events::TouchPhase::BEGAN)) return;
    const Value entry = touchEntry(data());
    global::GlobalFunction::showPanel_Center(mIsFrag ? "center_pvp_chip_info" : "panelequipattrs", false, true, entry, false);
}

}  // namespace com::pelvan::game::ui::element
