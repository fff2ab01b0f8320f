/*
 * Gives the layer a defaulted constructor and destructor, adding nothing to BaseLayer.
 */
#include "com/pelvan/game/ui/map/ShadowLayer.h"

namespace com::pelvan::game::ui::map {

ShadowLayer::ShadowLayer() = default;

ShadowLayer::~ShadowLayer() = default;

}  // namespace com::pelvan::game::ui::map
