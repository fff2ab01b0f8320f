#pragma once
// A lane's background: the picture the stage lists for the lane, as wide as the whole fight area and
// centred on the lane (the lane's clip rectangle shows its middle), with a colour cast by the kind
// of battle. The layer draws as one cached batch except while a background change animates.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace engine::display { class Image; }

namespace com::pelvan::game::ui::map {

class BgLayer : public BaseLayer {
public:
    // The six lane backgrounds; any other name is replaced by one of them.
    static constexpr const char* BG_NAMES[] = {"m001", "m002", "m003", "m004", "m005", "m006"};
    // The colour casts, row by row (red, green, blue, alpha; multipliers then offset).
    static constexpr double MATRIX_1[20] = {0.8, 0.2, 0.6, 0, 0, 0.2, 0.2, 0.3, 0, 0, 0.25, 0.4, 0.25, 0, 0, 0, 0, 0, 1, 0};
    static constexpr double MATRIX_2[20] = {0.5, 0.1, 0.1, 0, 0, 0.2, 0.8, 0.2, 0, 0, 0.3, 0.3, 0.9, 0, 0, 0, 0, 0, 1, 0};
    static constexpr double MATRIX_3[20] = {1, 0.5, 0.1, 0, 0, 0.2, 0.5, 0.5, 0, 0, 0.3, 0.2, 0.5, 0, 0, 0, 0, 0, 1, 0};

    BgLayer();
    ~BgLayer() override;

    // The colour cast applied: 0 none, 1 a random-hero battle, 2 a story stage, 3 difficulty 1.
    std::int32_t type = 0;
    // The current background picture, null before one is put.
    std::shared_ptr<engine::display::Image> imgBg;

    // `_obj` is the lane number: its background, then its colour cast (the layer flattened).
    void init(const platform::Value& _obj = platform::Value::null()) override;
    // Removes every child, none disposed.
    void clear() override;
    // Applies the battle's colour cast when it changes; with `_ref`, flattens the layer in any case.
    // Nothing without a running battle or on a device that takes no filters.
    virtual void refreshFilter(bool _ref = false);
    // Adds a background picture on top: a leading "-" mirrors it; a name outside the six is replaced
    // by one of them picked from the display random source. Nothing for an empty name.
    virtual void putBg(const std::string& _res);
    // Cross-fades to another background on the battle clock: after `_delay` the old picture's tint
    // runs down to black within 1 s and it leaves; the new one fades in during the next second.
    virtual void changeBg(const std::string& _res, double _delay);
    // Puts the background the running battle's stage lists for lane `_line`.
    virtual void addBg(std::int32_t _line);
};

}  // namespace com::pelvan::game::ui::map
