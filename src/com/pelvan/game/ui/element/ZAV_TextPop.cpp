/*
 * Builds a bubble from a stretched body, a label and a tail, and plays its reveal and close by
 * tweening the alpha. Each tween step turns the alpha into the size of a clip rectangle, so fade
 * and growth run together. An animated show() sets off a chain of tween to 1, delayed call, tween
 * to 0, delayed call and reset(). Each link is started by the one before it, and without a juggler
 * the next link is not queued.
 */
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;

ZAV_TextPop::ZAV_TextPop(double w, double h, const std::string& direction)
    : _width(std::numeric_limits<double>::quiet_NaN()), _height(std::numeric_limits<double>::quiet_NaN()) {
    setTouchable(false);
    _width = w;
    _height = h;
    _direction = direction;
    // Called from a constructor, the virtual init() runs this class's version even for a derived
    // object.
    init();
}

ZAV_TextPop::~ZAV_TextPop() = default;

void ZAV_TextPop::init() {
    _bg = GlobalFunction::createScale9Image(TEXTPOP_BG, int(_width), int(_height),
                                            platform::geom::Rectangle(50, 30, 20, 5));
    addChild(_bg);

    // The box leaves 30 at the left, 20 at the right and 15 above and below: a body of 300 by 100
    // gets a box of 250 by 70. Self-disposal is off so that the label outlives a removal from the
    // stage.
    _textField = std::make_shared<ZAV_TextField>("", int(_bg->width() - 50), int(_bg->height() - 30), false);
    _textField->setX(30);
    _textField->setY(15);
    _textField->setFontSize(20);
    _textField->setHAlign("left");
    _textField->setVAlign("center");
    addChild(_textField);

    _icon = GlobalFunction::createImage(TEXTPOP_TOP_BG);
    addChild(_icon);

    // From here on the two fields hold the clip's full size, not the body's: a body 300 wide with
    // a tail 32 wide gives 340. The tail is measured before the branches below turn it.
    _width += _icon->width() + 8;
    _height += _icon->height() + 8;

    const double pi = std::numbers::pi;
    const double bodyWidth = _bg->width();
    const double bodyHeight = _bg->height();
    if (_direction == TEXTPOP_LEFT) {
        _icon->setRotation(-pi / 2);
        _icon->setScaleX(-1);
        _icon->setX(10 - _icon->width());
        _icon->setY(_icon->height() + 10);
    } else if (_direction == TEXTPOP_RIGHT) {
        _icon->setRotation(pi / 2);
        _icon->setX(bodyWidth + _icon->width() - 10);
        _icon->setY(bodyHeight - 50);
    } else if (_direction == TEXTPOP_TOP) {
        _icon->setX(25);
        _icon->setY(8 - _icon->height());
    } else if (_direction == TEXTPOP_GUIDE) {
        // Taken from the enlarged width, not the body's: 340 puts the tail at 272.
        _icon->setX(0.8 * _width);
        _icon->setY(8 - _icon->height());
    } else {
        _icon->setRotation(pi);
        _icon->setX(_icon->width() + 25);
        _icon->setY(bodyHeight + _icon->height() - 9);
    }

    setAlpha(0);
    _effectW = 0;
    _effectH = 0;
}

void ZAV_TextPop::show(const std::string& text, int effectTime, int closeTime, int topPositionX) {
    _effectTime = effectTime;
    _closeTime = closeTime;
    _isPlay = true;
    _bg->setX(-topPositionX);
    _textField->setX(30 - topPositionX);
    _effectX = -topPositionX;
    // The clip starts as high as a top tail reaches: a tail 20 high gives -12, so the clip takes
    // in the tail as well as the body.
    _effectY = int(8 - _icon->height());
    _textField->setText(text);
    if (effectTime == 0 && closeTime == 0) {
        setAlpha(1);
        return;
    }
    applyClip();
    tweenAlpha(1, &ZAV_TextPop::onUpdate1, &ZAV_TextPop::onComplete1);
}

void ZAV_TextPop::setFontColor(std::uint32_t value) { _textField->setFontColor(value); }

void ZAV_TextPop::setFontSize(int value) { _textField->setFontSize(value); }

void ZAV_TextPop::applyClip() {
    const platform::geom::Rectangle clip(_effectX, _effectY, _effectW, _effectH);
    setClipRect(&clip);
}

// The bubble must already be held by a shared_ptr, or shared_from_this() throws. The callbacks
// hold weak pointers, so they do not keep the bubble alive and do nothing once it is gone.
void ZAV_TextPop::tweenAlpha(double to, void (ZAV_TextPop::*update)(),
                             void (ZAV_TextPop::*complete)(const platform::Value&)) {
    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    platform::Value self(std::static_pointer_cast<engine::display::DisplayObject>(shared_from_this()));
    auto tween = std::make_shared<engine::animation::Tween>(self, _effectTime, "easeOutBack");
    tween->animate("alpha", to);
    std::weak_ptr<engine::display::DisplayObject> weak = weak_from_this();
    tween->setOnUpdate([weak, update] {
        if (auto bubble = weak.lock()) (static_cast<ZAV_TextPop*>(bubble.get())->*update)();
    });
    tween->setOnComplete([weak, complete](const platform::Value& value) {
        if (auto bubble = weak.lock()) (static_cast<ZAV_TextPop*>(bubble.get())->*complete)(value);
    });
    // The hold time travels with the tween and comes back as `value` in onComplete1() and
    // onComplete2().
    tween->setOnCompleteArgs({platform::Value(_closeTime)});
    juggler->add(tween);
}

void ZAV_TextPop::delay(void (ZAV_TextPop::*call)(), double seconds) {
    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    std::weak_ptr<engine::display::DisplayObject> weak = weak_from_this();
    juggler->delayCall(
        [weak, call] {
            if (auto bubble = weak.lock()) (static_cast<ZAV_TextPop*>(bubble.get())->*call)();
        },
        seconds);
}

void ZAV_TextPop::onUpdate1() {
    // The clip follows the alpha both ways: a width of 340 at alpha 0.5 gives 170, whether opening
    // or closing.
    _effectW = int(_width * alpha());
    _effectH = int(_height * alpha());
    applyClip();
}

// With an effect time of 1 and a close time of 3, the bubble is open at 1 s, starts to close at 4
// s, is closed at 5 s and resets at 8 s.
void ZAV_TextPop::onComplete1(const platform::Value& value) { delay(&ZAV_TextPop::effect, value.toNumber()); }

void ZAV_TextPop::effect() { tweenAlpha(0, &ZAV_TextPop::onUpdate2, &ZAV_TextPop::onComplete2); }

void ZAV_TextPop::onUpdate2() { onUpdate1(); }

void ZAV_TextPop::onComplete2(const platform::Value& value) { delay(&ZAV_TextPop::reset, value.toNumber()); }

void ZAV_TextPop::reset() {
    setAlpha(0);
    _effectW = 0;
    _effectH = 0;
    const platform::geom::Rectangle clip(0, 0, 0, 0);
    setClipRect(&clip);
    _isPlay = false;
}

}  // namespace com::pelvan::game::ui::element
