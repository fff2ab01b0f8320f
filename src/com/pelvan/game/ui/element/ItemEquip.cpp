#include "com/pelvan/game/ui/element/ItemEquip.h"

#include <algorithm>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace com::pelvan::game::ui::element {

using com::pelvan::game::global::GlobalFunction;
using platform::Value;

ItemEquip::ItemEquip(bool _clipSympOneTimes) : _clipSympOneTimes(_clipSympOneTimes) { setData(Value::null()); }

ItemEquip::~ItemEquip() = default;

void ItemEquip::setData(const Value& value) {
    _data = value;
    removeChildren(0, -1, true);
    _showsItem = false;
    _showsLock = false;

    auto frame = std::make_shared<engine::display::Quad>(SIDE, SIDE, 0x6B5536);
    addChild(frame);
    auto well = std::make_shared<engine::display::Quad>(SIDE - 8, SIDE - 8, 0x2A2118);
    well->setX(4);
    well->setY(4);
    addChild(well);

    const Value& id = value["id"];
    if (!id.isNullish() && !id.toString().empty()) {
        const Value& eid = value["eid"];
        const std::string templateId = eid.isNullish() ? id.toString() : eid.toString();
        module::equip::Equip item(templateId, value);
        if (auto picture = item.getRes()) {
            const double side = std::max(picture->width(), picture->height());
            if (side > 0) {
                const double scale = (SIDE - 12) / side;
                picture->setScaleX(scale);
                picture->setScaleY(scale);
            }
            picture->setX((SIDE - picture->width()) / 2);
            picture->setY((SIDE - picture->height()) / 2);
            picture->setTouchable(false);
            addChild(picture);
            _showsItem = true;
        }
    }
    if (value["lock"].toBoolean()) {
        auto lock = GlobalFunction::createImage(UI_LOCK);
        lock->setX((SIDE - lock->width()) / 2);
        lock->setY((SIDE - lock->height()) / 2);
        lock->setTouchable(false);
        addChild(lock);
        _showsLock = true;
    }
}

}  // namespace com::pelvan::game::ui::element
