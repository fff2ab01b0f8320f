/*
 * Turns a formation record into a hero card of fixed size: init picks the leader's or the ordinary
 * look, has the inherited setAvatar build the card and adds it as a child.
 */
#include "com/pelvan/game/ui/element/ItemDDAvatar.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;

ItemDDAvatar::ItemDDAvatar() {
    setWidth(SIZE);
    setHeight(SIZE);
}

ItemDDAvatar::~ItemDDAvatar() = default;

void ItemDDAvatar::init(const Value& _data) {
    if (!_data.isObject()) return;
    mIndex = _data["indexID_s"].toInt32();
    const Value& help = GlobalData::s_tempHelpAvatar;
    // "isF" comes from s_tempHelpAvatar, not from _data, and is read only when that record is set
    // and the slot is above 4.
    const bool friendLeader = help.toBoolean() && mIndex > 4 && help["isF"].toBoolean();
    setAvatar(_data["id"].toString(), 0, Value::null(), false, friendLeader || mIndex == 0, false);
    addChild(mAvatar);
    flatten();
}

void ItemDDAvatar::layoutWH() {
    setWidth(SIZE);
    setHeight(SIZE);
}

void ItemDDAvatar::onREMOVED_FROM_STAGE(engine::events::Event*) { clear(); }

}  // namespace com::pelvan::game::ui::element
