#pragma once
// The lane's shadow layer, between the background and the heroes. It stays empty: it keeps its
// place in the lane's stack.

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace com::pelvan::game::ui::map {

class ShadowLayer : public BaseLayer {
public:
    ShadowLayer();
    ~ShadowLayer() override;
};

}  // namespace com::pelvan::game::ui::map
