/*
 * Places a gem picture from its angle alone: place is pure arithmetic, and setRadian stores the
 * angle and applies the result to the picture. The constructor makes the picture first, because
 * setRadian has nothing to move without it. The property table leads to the same getter and
 * setter.
 */
#include "com/pelvan/game/ui/element/ItemMagicIcon.h"

#include <cmath>
#include <string>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/display/Image.h"
#include "engine/utils/PropertyTable.h"

namespace com::pelvan::game::ui::element {

// At angle 0 the cosine is 1, which gives scale 1.2, grey about 244 and y 70. At half a turn it is
// -1, which gives 0.6, about 89 and 10.
ItemMagicIcon::Place ItemMagicIcon::place(double radian) {
    const double c = std::cos(radian);
    const double s = std::sin(radian);
    Place at;
    at.scale = 0.3 * c + 0.9;
    at.grey = static_cast<int>((0.5 * c + 0.3) * 155 + 120);
    at.x = 195 * s;
    at.y = 30 * c + 40;
    return at;
}

ItemMagicIcon::ItemMagicIcon(int _index, double _mRadian) : mIndex(_index) {
    init();
    setRadian(_mRadian);
}

ItemMagicIcon::~ItemMagicIcon() = default;

const engine::utils::PropertyTable& ItemMagicIcon::propertyTable() const {
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&Sprite::propertyTable())
            .add<ItemMagicIcon>("radian", [](ItemMagicIcon& gem) { return gem.radian(); },
                                [](ItemMagicIcon& gem, double v) { gem.setRadian(v); });
    return table;
}

void ItemMagicIcon::init() {
    const std::string name = mIndex > 3 ? "UI_magic_icon_0004" : "UI_magic_icon_000" + std::to_string(mIndex);
    mImg = global::GlobalFunction::createImage(name);
    if (mImg) {
        mImg->setPivotX(mImg->width() / 2);
        mImg->setPivotY(mImg->height() / 2);
        addChild(mImg);
    }
    setTouchable(false);
}

void ItemMagicIcon::setRadian(double _radian) {
    mRadian = _radian;
    if (!mImg) return;
    const Place at = place(_radian);
    mImg->setScaleX(at.scale);
    mImg->setScaleY(at.scale);
    // Grey stays between about 89 and 244, so it fits one byte and repeating it in three channels
    // never carries over.
    const auto g = static_cast<std::uint32_t>(at.grey);
    mImg->setColor(g + 256 * g + 65536 * g);
    mImg->setX(at.x);
    mImg->setY(at.y);
}

}  // namespace com::pelvan::game::ui::element
