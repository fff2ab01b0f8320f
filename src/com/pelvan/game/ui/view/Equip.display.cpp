// The pictures of an item and of one piece of it.

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/equip/Fragment.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace com::pelvan::game::module::equip {

using global::GlobalFunction;

// Works on the caller's box when one is given and returns that same box, so children already in it
// stay below the new ones. The scale goes to the item's picture alone; the box and the symp clip
// keep theirs.
std::shared_ptr<engine::display::Sprite> Equip::getRes(std::shared_ptr<engine::display::Sprite> _box,
                                                       double scaleXY) const {
    if (!_box) _box = std::make_shared<engine::display::Sprite>();
    auto picture = GlobalFunction::getEquipUI(def().res);
    picture->setScaleY(scaleXY);
    picture->setScaleX(scaleXY);
    _box->addChild(picture);
    if (symp >= 0) {
        auto clip = GlobalFunction::getSympUI(symp, false);
        clip->setName("sympClip");
        _box->addChild(clip);
        // ToInt32 drops the fraction: a clip 45 wide and 31 high lands at x 90 - 22 = 68 and y 15.
        clip->setX(90 - platform::ToInt32(clip->width() * 0.5));
        clip->setY(platform::ToInt32(clip->height() * 0.5));
    }
    return _box;
}

std::shared_ptr<engine::display::Sprite> Fragment::getFragRes() const {
    auto box = std::make_shared<engine::display::Sprite>();
    box->addChild(getRes(nullptr, 1));
    const std::int32_t star = getStar();
    for (std::int32_t i = 0; i < star; ++i) {
        // The piece's own index gets no cover, so that part of the picture stays clear. With 3
        // stars and fragIndex 1, the covers are fragment3_0 and fragment3_2.
        if (i == fragIndex) continue;
        auto cover = ui::map::EffectLayer::newImg("fragment" + std::to_string(star) + "_" + std::to_string(i), 0, 0);
        cover->setPivotX(0);
        cover->setPivotY(0);
        cover->setScaleX(2);
        cover->setScaleY(2);
        cover->setAlpha(ALPHA);
        box->addChild(cover);
    }
    return box;
}

}  // namespace com::pelvan::game::module::equip
