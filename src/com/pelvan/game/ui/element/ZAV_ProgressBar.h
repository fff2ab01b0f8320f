#pragma once
// A horizontal bar showing a current value out of a total: a three-slice fill stretched to
// (track width - 8) x current / total, 4 units inside the track and 2 below its top, that grows or
// shrinks smoothly over `speed` seconds on the engine's default juggler, with an optional icon
// riding on the fill's end that hides once the value equals the total. A current above the total
// shows a full bar, a negative one (or a total of 0 with a current of 0) an empty one.
//
// Owners build it, read `barWidth` to place it, set the start with `iniSetBar` and then call
// `UpdateBar` on every change; `UpdateBar` keeps the first non-zero total it is given for the
// life of the bar. Earlier animations are not stopped: the newest one writes last each frame,
// so the bar comes to rest at the latest call's target.

#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine::animation { class Tween; }
namespace engine::display { class Image; }
namespace lattice::display { class Scale3Image; }

namespace com::pelvan::game::ui::element {

class ZAV_ProgressBar : public engine::display::Sprite {
public:
    static constexpr int CONST_X = 4;
    static constexpr int CONST_Y = 2;

    // Picture names of the fill (three slices of 4 and 6), the track and the icon ("" for none).
    explicit ZAV_ProgressBar(const std::string& top_ui = "", const std::string& bottom_ui = "",
                             const std::string& icon_ui = "", double speed = 0.5);
    ~ZAV_ProgressBar() override;

    // Builds the track, the fill (1 unit wide) and the icon (centred on the track's top edge).
    void init(const std::string& top_ui = "", const std::string& bottom_ui = "", const std::string& icon_ui = "");
    // Sets the fill at once and puts the icon on its end.
    void iniSetBar(double currentNum, double totalNum);
    // Animates the fill, and the icon to the fill width's target (capped at the full fill width,
    // not at the fill's end); the icon's visibility changes at once.
    void setBar(double currentNum, double totalNum);
    // setBar against the total latched by the first call with a non-zero total.
    void UpdateBar(double currentNum, double totalNum);
    // The track's width.
    double barWidth();

    const std::shared_ptr<lattice::display::Scale3Image>& fill() const noexcept { return _top; }
    const std::shared_ptr<engine::display::Image>& track() const noexcept { return _bottom; }
    const std::shared_ptr<engine::display::Image>& icon() const noexcept { return _icon; }
    double maxImageWidth() const noexcept { return _maxImageWidth; }
    double totalNum() const noexcept { return _totalNum; }

private:
    // The fill width for the pair: the full width times current / total, within [0, full].
    double fillWidth(double currentNum, double totalNum) const;

    double _speed = 0.5;
    double _maxImageWidth = 0;
    double _minImageWidth = 0;
    double _totalNum = 0;
    std::shared_ptr<lattice::display::Scale3Image> _top;
    std::shared_ptr<engine::display::Image> _bottom;
    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<engine::animation::Tween> _tween;
};

}  // namespace com::pelvan::game::ui::element
