/*
 * Draws progress by changing two properties, the width of the fill and the x of the icon. The
 * constructor runs init, which measures the track, and the later calls depend on that measurement
 * and on the display objects made there. iniSetBar writes both properties directly, while setBar
 * hands their targets to tweens on the juggler; both take the fill width from fillWidth. UpdateBar
 * goes through setBar with a stored total.
 */
#include "com/pelvan/game/ui/element/ZAV_ProgressBar.h"

#include <algorithm>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "lattice/display/Scale3Image.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::element {

using com::pelvan::game::global::GlobalFunction;
using engine::animation::Tween;

ZAV_ProgressBar::ZAV_ProgressBar(const std::string& top_ui, const std::string& bottom_ui, const std::string& icon_ui,
                                 double speed) {
    init(top_ui, bottom_ui, icon_ui);
    _speed = speed;
}

ZAV_ProgressBar::~ZAV_ProgressBar() = default;

void ZAV_ProgressBar::init(const std::string& top_ui, const std::string& bottom_ui, const std::string& icon_ui) {
    // The track comes first because the fill's y and the full fill width are both read from it. A
    // track 208 wide leaves 208 - 2 * 4 = 200 for a full fill.
    _bottom = GlobalFunction::createImage(bottom_ui);
    addChild(_bottom);
    _top = GlobalFunction::createScale3Image(top_ui, 4, 6, 1);
    _top->setX(CONST_X);
    _top->setY(_bottom->y() + CONST_Y);
    addChild(_top);
    _maxImageWidth = _bottom->width() - 2 * CONST_X;
    if (!icon_ui.empty()) {
        _icon = GlobalFunction::createImage(icon_ui);
        // With the pivot in the middle, setX and setY place the icon's centre, so it straddles the
        // end of the fill.
        _icon->setPivotX(_icon->width() / 2);
        _icon->setPivotY(_icon->height() / 2);
        _icon->setY(_bottom->y());
        addChild(_icon);
    }
}

double ZAV_ProgressBar::fillWidth(double currentNum, double totalNum) const {
    // A 0 / 0 ratio is NaN, which std::max turns into the smallest width.
    return std::max(_minImageWidth, std::min(_maxImageWidth * currentNum / totalNum, _maxImageWidth));
}

void ZAV_ProgressBar::iniSetBar(double currentNum, double totalNum) {
    _top->setWidth(fillWidth(currentNum, totalNum));
    if (!_icon) return;
    _icon->setVisible(currentNum != totalNum);
    // Reads the width just set above, so the fill must be resized before the icon is placed.
    _icon->setX(_top->x() + _top->width());
}

void ZAV_ProgressBar::setBar(double currentNum, double totalNum) {
    if (_icon) _icon->setVisible(currentNum != totalNum);
    auto* juggler = engine::core::Engine::juggler();
    // The tween targets its object through a Value and names the property as a string, hence the
    // cast to the common display type.
    _tween = std::make_shared<Tween>(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(_top)),
                                     _speed, engine::animation::Transitions::LINEAR);
    _tween->animate("width", fillWidth(currentNum, totalNum));
    if (juggler) juggler->add(_tween);
    if (!_icon) return;
    const double iconX =
        std::max(_minImageWidth, std::min(_top->x() + _maxImageWidth * currentNum / totalNum, _maxImageWidth));
    _tween = std::make_shared<Tween>(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(_icon)),
                                     _speed, engine::animation::Transitions::LINEAR);
    _tween->animate("x", iconX);
    if (juggler) juggler->add(_tween);
}

void ZAV_ProgressBar::UpdateBar(double currentNum, double totalNum) {
    // After UpdateBar(10, 50), a call of UpdateBar(40, 80) still measures against 50 and moves the
    // fill to four fifths.
    if (_totalNum == 0) _totalNum = totalNum;
    setBar(currentNum, _totalNum);
}

double ZAV_ProgressBar::barWidth() { return _bottom->width(); }

}  // namespace com::pelvan::game::ui::element
