#pragma once
// A lane's hero layer: the heroes' figures ordered by depth, and the two door halves that shut over
// the lane when its fight is decided.

#include <cstdint>

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace com::pelvan::game::ui::map {

class AvatarLayer : public BaseLayer {
public:
    AvatarLayer();
    ~AvatarLayer() override;

    // The lane number.
    std::int32_t line = 0;
    // The lane is closed (the doors played); set once.
    bool isClose = false;

    // Orders the figures by depth: lower on the screen (greater y) in front; equal y keep their order.
    virtual void sort();
    // 1 when the first is lower on the screen, -1 when higher, 0 at the same y.
    virtual int compareFunction(const engine::display::DisplayObject* _s1,
                                const engine::display::DisplayObject* _s2) const;
    // Shuts the doors over the lane once, on the battle clock: two halves of "lineClose" slam, rebound,
    // swing and settle within 0.6 s. A lane sprite without a clip rectangle closes without doors.
    // True when the lane closed now; false when it was closed before. `_win` is the lane's result.
    virtual bool addClose(std::int32_t _win);
};

}  // namespace com::pelvan::game::ui::map
