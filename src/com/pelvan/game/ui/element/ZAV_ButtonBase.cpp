/*
 * Puts a push button together in steps and turns raw touches into one "triggered" event. The
 * constructor looks up the texture and hooks up the listeners; the pictures and the label come
 * later through addPictures and makeLabel, in that order because addChild stacks each new child on
 * top. From then on this_OnTouch follows a press through _isDown, which links the began, moved and
 * ended phases. The glow clip is shared with the default juggler, so it leaves through clearGlow,
 * whether a caller, setEnabled, removal from the stage or dispose() asks for it.
 */
#include "com/pelvan/game/ui/element/ZAV_ButtonBase.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "platform/Value.h"
#include "platform/errors/IllegalOperationError.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalFunction;

ZAV_ButtonBase::ZAV_ButtonBase(const std::string& /*text*/, const std::string& name, bool overShow, bool autoDispose)
    : _overShow(overShow), _autoDispose(autoDispose), _texture(pictureOf(name)) {
    addEventListener(TouchEvent::TOUCH, listen(this, &ZAV_ButtonBase::this_OnTouch));
    if (_autoDispose) addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_ButtonBase::REMOVED_FROM_STAGE));
}

ZAV_ButtonBase::~ZAV_ButtonBase() = default;

std::shared_ptr<engine::textures::Texture> ZAV_ButtonBase::pictureOf(const std::string& name) {
    if (auto texture = GlobalFunction::getTexture(name)) return texture;
    return engine::textures::Texture::fromColor(STAND_IN_WIDTH, STAND_IN_HEIGHT, 0x00000000);
}

void ZAV_ButtonBase::addPictures(std::shared_ptr<engine::display::DisplayObject> normal,
                                 std::shared_ptr<engine::display::DisplayObject> over, double w, double h) {
    normal->setWidth(w);
    normal->setHeight(h);
    _normal = std::move(normal);
    addChild(_normal);

    over->setBlendMode("add");
    over->setWidth(w);
    over->setHeight(h);
    over->setVisible(false);
    over->setTouchable(false);
    _over = std::move(over);
    addChild(_over);
}

void ZAV_ButtonBase::makeLabel(const std::string& text, int w, int h, std::uint32_t color) {
    // The label receives the button's own _autoDispose flag, so both follow the same disposal
    // rule.
    _text = std::make_shared<ZAV_TextField>(text, w, h, _autoDispose);
    _text->setTouchable(false);
    _text->textfield()->setAutoScale(true);
    _text->setFontName(com::pelvan::global::GlobalConfig::FONT_0);
    _text->setFontColor(color);
    _text->setHAlign("center");
    _text->setVAlign("center");
    addChild(_text);
}

void ZAV_ButtonBase::this_OnTouch(TouchEvent* e) {
    const auto touch = e ? e->getTouch(this) : nullptr;
    if (!touch) return;
    const auto& phase = touch->phase();
    if (phase == TouchPhase::BEGAN) {
        _isDown = true;
        if (_overShow && _over) _over->setVisible(true);
    } else if (phase == TouchPhase::MOVED && _isDown) {
        // Bounds and finger are both in stage coordinates. For a button spanning x 100 to 180, a
        // finger at 205 still holds the press and one at 206 drops it. Once _isDown is false this
        // branch is no longer entered, so sliding back does not revive the press.
        const auto bounds = getBounds(stage());
        const double gx = touch->globalX();
        const double gy = touch->globalY();
        const bool outside = gx < bounds.x - TOUCH_MARGIN || gy < bounds.y - TOUCH_MARGIN ||
                             gx > bounds.x + bounds.width + TOUCH_MARGIN || gy > bounds.y + bounds.height + TOUCH_MARGIN;
        _isDown = !outside;
        if (_overShow && _over) _over->setVisible(_isDown);
    } else if (phase == TouchPhase::ENDED && _isDown) {
        // The press state and the highlight are put back before the event goes out, because a
        // handler may take the button off the stage, and REMOVED_FROM_STAGE then drops _over. No
        // member is read after the dispatch.
        _isDown = false;
        if (_overShow && _over) _over->setVisible(false);
        ItemBase::soundTriggered(false);
        dispatchEventWith("triggered", true,
                          platform::Value::newObject({{"x", touch->globalX()}, {"y", touch->globalY()}}));
    }
}

void ZAV_ButtonBase::addRectClick(int w_, int h_) {
    _quad = std::make_shared<engine::display::Quad>(w_, h_, 0x000000);
    _quad->setAlpha(0.001);
    addChild(_quad);
    // With a 100 x 50 area, a 140 x 90 hit area lands at (-20, -20) and sticks out 20 points on
    // each side. Without _textBounds the size counts as 0, which centres the hit area on the
    // button's origin.
    const double areaWidth = _textBounds ? _textBounds->width : 0;
    const double areaHeight = _textBounds ? _textBounds->height : 0;
    _quad->setX((areaWidth - w_) / 2);
    _quad->setY((areaHeight - h_) / 2);
}

void ZAV_ButtonBase::removeRectClick() {
    if (!_quad) return;
    _quad->removeFromParent(false);
    _quad.reset();
}

void ZAV_ButtonBase::setScale(double value) {
    setScaleY(value);
    setScaleX(value);
}

void ZAV_ButtonBase::setFontColor(std::uint32_t value) {
    if (_text) _text->setFontColor(value);
}

void ZAV_ButtonBase::setFontSize(int value) {
    if (_text) _text->setFontSize(GlobalFunction::getPF_Size(value));
}

std::shared_ptr<engine::textures::Texture> ZAV_ButtonBase::texture() const {
    // The cast gives null for a null _normal too, which covers the button after self-disposal.
    const auto* image = dynamic_cast<const engine::display::Image*>(_normal.get());
    return image ? image->texture() : nullptr;
}

void ZAV_ButtonBase::setTexture(std::shared_ptr<engine::textures::Texture> value) {
    if (!_normal) return;   // spent: nothing left to show it
    auto* normal = dynamic_cast<engine::display::Image*>(_normal.get());
    auto* over = dynamic_cast<engine::display::Image*>(_over.get());
    // Both casts are checked before either image changes, so the exception leaves the button as it
    // was.
    if (!normal || !over)
        throw platform::errors::IllegalOperationError("A button on a nine-slice skin has no single texture");
    normal->setTexture(value);
    over->setTexture(std::move(value));
}

void ZAV_ButtonBase::setEnabled(bool value) {
    _enabled = value;
    if (value) {
        setFilter(nullptr);
        return;
    }
    auto grey = engine::filters::ColorMatrixFilter::create();
    grey->adjustBrightness(-0.2);
    grey->adjustContrast(-0.2);
    grey->adjustSaturation(-0.8);
    setFilter(std::move(grey));
    // Enabling again does not bring the glow back; showGlow has to be called anew.
    clearGlow();
}

void ZAV_ButtonBase::shadowFilter(std::uint32_t /*color*/) {}

std::string ZAV_ButtonBase::text() const { return _text ? _text->text() : std::string(); }

void ZAV_ButtonBase::setText(const std::string& value) {
    if (_text) _text->setText(value);
}

void ZAV_ButtonBase::setTextBounds(const platform::geom::Rectangle& value) {
    _textBounds = std::make_shared<platform::geom::Rectangle>(value);
    setWidth(value.width);
    setHeight(value.height);
    setX(value.x);
    setY(value.y);
}

void ZAV_ButtonBase::style(const std::string& fontName, int fontSize, std::uint32_t color, const std::string& hAlign,
                           const std::string& vAlign) {
    if (!_text) return;
    _text->setFontName(fontName.empty() ? com::pelvan::global::GlobalConfig::FONT_0 : fontName);
    _text->setFontSize(fontSize);
    _text->setFontColor(color);
    _text->setHAlign(hAlign);
    _text->setVAlign(vAlign);
}

void ZAV_ButtonBase::setTextPoint(const platform::geom::Point& p) {
    if (!_text) return;
    // The move is relative to where the label stands: a point of (-3, -5) shifts it by (-1, -1).
    _text->setX(_text->x() + p.x + TEXT_POINT_DX);
    _text->setY(_text->y() + p.y + TEXT_POINT_DY);
}

void ZAV_ButtonBase::showGlow(int _x, int _y) {
    if (_glowMc) return;
    _glowMc = ui::map::EffectLayer::newMc(GLOW_RES, 0, 0, 30, false);
    if (!_glowMc) return;
    // width() includes the button's own scale, which the clip inherits as a child, so it is
    // divided out: 200 wide at scale 2 gives 100. Measuring comes before addChild, so the clip
    // does not count towards the size.
    const double w = width() / scaleX();
    const double h = height() / scaleY();
    _glowMc->setWidth(w);
    _glowMc->setHeight(h);
    _glowMc->setX(_x + w / 2);
    _glowMc->setY(_y + h / 2);
    addChild(_glowMc);
    if (auto* juggler = engine::core::Engine::juggler()) juggler->add(_glowMc);
}

void ZAV_ButtonBase::clearGlow() {
    if (!_glowMc) return;
    // The juggler lets go of the clip before it is disposed. The reset afterwards lets showGlow
    // start a new clip and makes a repeated call return at once.
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(_glowMc.get());
    _glowMc->removeFromParent(true);
    _glowMc.reset();
}

void ZAV_ButtonBase::REMOVED_FROM_STAGE(Event* /*e*/) {
    clearGlow();
    if (_normal) _normal->removeFromParent(true);
    if (_over) _over->removeFromParent(true);
    if (_text) _text->removeFromParent(true);
    // Null pointers mark the spent button: setTexture then returns early and texture() gives null.
    _normal.reset();
    _over.reset();
    _glowMc.reset();
}

void ZAV_ButtonBase::dispose() {
    clearGlow();
    engine::display::Sprite::dispose();
}

}  // namespace com::pelvan::game::ui::element
