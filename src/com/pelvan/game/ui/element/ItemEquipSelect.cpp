#include "com/pelvan/game/ui/element/ItemEquipSelect.h"

#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::element {

std::shared_ptr<engine::display::Sprite> ItemEquipSelect::getMagicUIs(std::int32_t, const platform::Value&, bool,
                                                                       double) {
    return std::make_shared<engine::display::Sprite>();
}

void ItemEquipSelect::setEquip(ItemEquip& icon, const std::string& _id, const platform::Value& _data, double, double,
                               std::int32_t) {
    platform::Value record = platform::Value::newObject();
    if (_data.isObject())
        for (const auto& [key, value] : _data.object()->members()) record.set(std::string(key.view()), value);
    record.set("id", _id);
    icon.setData(record);
}

}  // namespace com::pelvan::game::ui::element
