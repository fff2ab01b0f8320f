#pragma once
// One gem of the magic screen's ring: the gem picture of a set symbol (gems 0 to 3) or of no set
// (gem 4), standing on a flat ellipse at an angle. Setting the angle places, scales and greys the
// picture: in front (angle 0) it stands lowest, largest and brightest, at the back (half a turn)
// highest, smallest and darkest. The angle only grows as the ring turns; it is never reduced to one
// turn. The gem takes no touches, so they reach the strip behind the ring.
//
// The turn tween animates the "radian" property by name.

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"

namespace engine::display { class Image; }
namespace engine::utils { class PropertyTable; }

namespace com::pelvan::game::ui::element {

class ItemMagicIcon : public engine::display::Sprite {
public:
    static constexpr int GEMS = 5;

    // Where a gem's picture stands at an angle (radians).
    struct Place {
        double x = 0;
        double y = 0;
        double scale = 1;
        int grey = 0;
    };
    static Place place(double radian);

    ItemMagicIcon(int _index, double _mRadian);
    ~ItemMagicIcon() override;

    const engine::utils::PropertyTable& propertyTable() const override;

    // Makes the picture ("UI_magic_icon_000" and the gem index; "UI_magic_icon_0004" above 3).
    virtual void init();
    double radian() const { return mRadian; }
    void setRadian(double _radian);

    int mIndex = 0;
    std::shared_ptr<engine::display::Image> mImg;
    double mRadian = 0;
    double maxNum = 250;
    double mX = 0;
};

}  // namespace com::pelvan::game::ui::element
