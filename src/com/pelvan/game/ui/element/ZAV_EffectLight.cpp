/*
 * Turns two overlaid images against each other, driven by the stage's frame event. The constructor
 * builds both images hidden, and start and stop show or hide them together with adding or removing
 * the frame listener, so an idle glow does no work per frame. The image pointers double as the
 * sign that the widget is still usable: they are dropped when it leaves the stage, and the other
 * methods test them first.
 */
#include "com/pelvan/game/ui/element/ZAV_EffectLight.h"

#include <numbers>

#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;

namespace {
// Rotations are in radians; at this step a full turn takes 360 frames.
constexpr double ONE_DEGREE = std::numbers::pi / 180;
}

ZAV_EffectLight::ZAV_EffectLight(double scale) : _scale(scale) {
    _img1 = map::EffectLayer::newImg("combatGlow1", 0, 0);
    _img2 = map::EffectLayer::newImg("combatGlow2", 0, 0);
    addChild(_img1);
    addChild(_img2);
    show(false);
    position();
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_EffectLight::REMOVED_FROM_STAGE));
}

ZAV_EffectLight::~ZAV_EffectLight() = default;

void ZAV_EffectLight::show(bool value) {
    if (_img1) _img1->setVisible(value);
    if (_img2) _img2->setVisible(value);
}

void ZAV_EffectLight::start() {
    if (!_img1) return;
    show(true);
    addEventListener(Event::ENTER_FRAME, listen(this, &ZAV_EffectLight::ENTER_FRAME));
}

void ZAV_EffectLight::stop() {
    show(false);
    removeEventListener(Event::ENTER_FRAME, listen(this, &ZAV_EffectLight::ENTER_FRAME));
}

void ZAV_EffectLight::position() {
    for (auto* img : {_img1.get(), _img2.get()}) {
        if (!img) continue;
        img->setScaleX(_scale);
        img->setScaleY(_scale);
    }
}

void ZAV_EffectLight::ENTER_FRAME(Event*) {
    // Testing the first image covers both, since the two are set and reset together.
    if (!_img1) return;
    _img1->setRotation(_img1->rotation() + ONE_DEGREE);
    _img2->setRotation(_img2->rotation() - ONE_DEGREE);
}

void ZAV_EffectLight::REMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_EffectLight::REMOVED_FROM_STAGE));
    removeEventListener(Event::ENTER_FRAME, listen(this, &ZAV_EffectLight::ENTER_FRAME));
    if (_img1) removeChild(_img1);
    if (_img2) removeChild(_img2);
    // With the pointers gone, start returns before it can add the frame listener again.
    _img1.reset();
    _img2.reset();
    com::pelvan::utils::EngineTools::removeChildrenClear(this, true, true);
}

}  // namespace com::pelvan::game::ui::element
