#pragma once
// The lane separators: one "lineFg" picture on each border between neighbouring lanes, above the
// lanes. Built once per battle; the lane closing slides them to the borders of the lanes still
// fought.

#include <cstdint>
#include <memory>
#include <vector>

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::map {

class LineLayer : public BaseLayer {
public:
    LineLayer();
    ~LineLayer() override;

    // The separators, left to right; empty until built (hasLineFg tells).
    std::vector<std::shared_ptr<engine::display::Image>> lineFgList;
    bool hasLineFg = false;

    // The separators for the running battle's lane count; nothing without a running battle.
    void init(const platform::Value& _obj = platform::Value::null()) override;
    // Removes every child, none disposed, and forgets the separators.
    void clear() override;
    // Builds `_line` - 1 separators, once per battle.
    virtual void addLineFg(std::int32_t _line);
};

}  // namespace com::pelvan::game::ui::map
