/*
 * Lays out the whole row in the constructor's loop, overwriting the reported width at every star
 * so that the last one decides it.
 */
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"

#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;

ZAV_StarLevel::ZAV_StarLevel(int lv, int max, double scale) {
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_StarLevel::REMOVED_FROM_STAGE));
    for (int i = 1; i <= max; ++i) {
        const bool full = i <= lv;
        auto star = map::EffectLayer::newImg(full ? STAR_FULL : STAR_EMPTY, 0, 0);
        if (!full) star->setY(-1);
        addChild(star);
        star->setScaleY(scale);
        star->setScaleX(scale);
        // The width must be read after scaling: a star 20 wide at scale 0.5 measures 10, which
        // puts the stars at 12, 24 and 36.
        star->setX(i * (star->width() + 2));
        _width = star->x();
    }
}

ZAV_StarLevel::~ZAV_StarLevel() = default;

void ZAV_StarLevel::REMOVED_FROM_STAGE(Event*) {
    com::pelvan::utils::EngineTools::removeChildrenClear(this, true, true);
}

}  // namespace com::pelvan::game::ui::element
