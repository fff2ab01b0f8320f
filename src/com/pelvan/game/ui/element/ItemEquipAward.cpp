#include "com/pelvan/game/ui/element/ItemEquipAward.h"

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"

namespace com::pelvan::game::ui::element {

ItemEquipAward::ItemEquipAward() {
    setWidth(SIZE);
    setHeight(SIZE);
}

ItemEquipAward::~ItemEquipAward() = default;

lattice::controls::renderers::ItemRendererType ItemEquipAward::registerRow() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemEquipAward>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

void ItemEquipAward::init(const Value& _data) {
    if (!_data.isObject()) return;
    if (_data["fragmentType"].toBoolean()) {
        const std::string id = _data["id"].isNullish() ? std::string() : _data["id"].toString();
        mIcon = global::AwardHooks::makeFragmentPicture(id, _data["indexID_s"].toInt32());
    } else {
        // An equipment record names its template in "eid"; a bare template id stands in "id".
        const Value& eid = _data["eid"].isNullish() ? _data["id"] : _data["eid"];
        const module::equip::Equip item(eid.isNullish() ? std::string() : eid.toString());
        const auto definition = item.equipData();
        mIcon = global::GlobalFunction::getEquipUI(definition ? definition->res : std::string());
    }
    if (mIcon) addChild(mIcon);
}

void ItemEquipAward::layoutWH() {
    setWidth(SIZE);
    setHeight(SIZE);
}

void ItemEquipAward::onREMOVED_FROM_STAGE(engine::events::Event*) {
    if (mIcon) mIcon->removeFromParent(true);
    mIcon = nullptr;
    clear();
}

}  // namespace com::pelvan::game::ui::element
