/*
 * Draws the separators between the battle lines of the current map. A flag makes repeated requests
 * harmless until the layer is cleared, which also forgets the separators and allows a new set.
 */
#include "com/pelvan/game/ui/map/LineLayer.h"

#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "engine/display/Image.h"

namespace com::pelvan::game::ui::map {

using module::map::Position;

LineLayer::LineLayer() = default;

LineLayer::~LineLayer() = default;

void LineLayer::init(const platform::Value&) {
    if (const auto* map = module::map::GameMap::currentMap) addLineFg(map->lineCount());
}

void LineLayer::clear() {
    BaseLayer::clear();
    lineFgList.clear();
    hasLineFg = false;
}

void LineLayer::addLineFg(std::int32_t _line) {
    if (hasLineFg) return;
    hasLineFg = true;
    // One separator fewer than lines, since they stand between them: three lines put them at one
    // and two line offsets, and a single line gets none.
    for (std::int32_t i = 0; i < _line - 1; ++i) {
        auto separator = EffectLayer::newImgIfAny("lineFg");
        if (!separator) break;
        separator->setHeight(Position::FIGHT_HEIGHT * (Position::FIGHT_EXTRA_Y + 1));
        separator->setPivotY(0);
        separator->setX(Position::offsetToPixel(static_cast<double>(Position::lineOffset) * (i + 1)));
        addChild(separator);
        lineFgList.push_back(separator);
    }
}

}  // namespace com::pelvan::game::ui::map
