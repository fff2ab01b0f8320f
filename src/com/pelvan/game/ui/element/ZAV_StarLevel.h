#pragma once
// A row of star icons showing a star level out of a maximum: `lv` full stars, then empty ones to
// `max`, scaled and spaced by the scaled star width + 2, each centred on its place, the first one
// step right of the origin. The row reports as its width the x of the last star (0 without
// stars). It is not changed after it is built; leaving the stage empties and disposes it.

#include "engine/display/Sprite.h"

namespace engine::events { class Event; }

namespace com::pelvan::game::ui::element {

class ZAV_StarLevel : public engine::display::Sprite {
public:
    static constexpr const char* STAR_FULL = "UI_icon_avatarStar_0_0000";
    static constexpr const char* STAR_EMPTY = "UI_icon_avatarStar_0_0002";

    ZAV_StarLevel(int lv, int max, double scale);
    ~ZAV_StarLevel() override;

    double width() override { return _width; }

    void REMOVED_FROM_STAGE(engine::events::Event* event);

private:
    double _width = 0;
};

}  // namespace com::pelvan::game::ui::element
