/*
 * Keeps two scale factors up to date and passes device keys to handlers. Being added to the stage
 * and being resized both lead to refreshPixelScale, which does nothing off the stage. The addition
 * also starts the native key listener and the listener for removal, and the removal ends both, so
 * the two handlers work as a pair.
 */
#include "lattice/controls/Screen.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "lattice/system/DeviceCapabilities.h"
#include "lattice/utils/calculateScaleRatioToFit.h"
#include "lattice/utils/getDisplayObjectDepthFromStage.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"

namespace lattice::controls {

using engine::events::Event;
using engine::events::listen;

std::shared_ptr<skins::IStyleProvider> Screen::styleProvider;

// NaN marks a design size that is still to be filled in. The design density starts as the device's
// own, which agrees with a density scale of 1.
Screen::Screen()
    : _originalWidth(std::numeric_limits<double>::quiet_NaN()),
      _originalHeight(std::numeric_limits<double>::quiet_NaN()),
      _originalDPI(system::DeviceCapabilities::dpi()) {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &Screen::screen_addedToStageHandler));
    addEventListener(Event::RESIZE, listen(this, &Screen::screen_resizeHandler));
}

Screen::~Screen() = default;

void Screen::setOriginalWidth(double value) {
    // NaN never equals itself, so setting NaN always gets past this test and, on the stage, has
    // the size filled in again.
    if (_originalWidth == value) return;
    _originalWidth = value;
    if (stage()) refreshPixelScale();
}

void Screen::setOriginalHeight(double value) {
    if (_originalHeight == value) return;
    _originalHeight = value;
    if (stage()) refreshPixelScale();
}

void Screen::setOriginalDPI(int value) {
    if (_originalDPI == value) return;
    _originalDPI = value;
    // The casts keep the fraction: a device of 240 and a design of 160 give 1.5, not 1.
    _dpiScale = double(system::DeviceCapabilities::dpi()) / double(value);
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Screen::refreshPixelScale() {
    engine::display::Stage* own = stage();
    if (!own) return;
    engine::core::Engine* engine = engine::core::Engine::current();
    const engine::display::Stage* engineStage = engine && engine->stage() ? engine->stage().get() : own;
    const platform::Host* host = engine ? engine->nativeStage() : nullptr;
    // The content size the application declares, else the engine stage's size.
    if (std::isnan(_originalWidth)) {
        _originalWidth = host && host->declaredContentWidth() > 0 ? host->declaredContentWidth()
                                                                   : engineStage->stageWidth();
    }
    if (std::isnan(_originalHeight)) {
        _originalHeight = host && host->declaredContentHeight() > 0 ? host->declaredContentHeight()
                                                                     : engineStage->stageHeight();
    }
    // A design of 640 by 960 shown at 320 by 640 has ratios of 0.5 and about 0.67, so the scale is
    // 0.5.
    _pixelScale = utils::calculateScaleRatioToFit(_originalWidth, _originalHeight, actualWidth(), actualHeight());
}

void Screen::screen_addedToStageHandler(Event* event) {
    if (event->target() != this) return;
    refreshPixelScale();
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &Screen::screen_removedFromStageHandler));
    // The depth can be told only on the stage, so the listener is added here: depth 2 gives
    // priority -2, depth 5 gives -5.
    mKeyListener.add(
        [this](platform::NativeEvent& e) {
            if (e.type == platform::NativeEvent::Type::KeyDown) screen_nativeStage_keyDownHandler(e);
        },
        -utils::getDisplayObjectDepthFromStage(this));
}

void Screen::screen_removedFromStageHandler(Event* event) {
    if (event->target() != this) return;
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &Screen::screen_removedFromStageHandler));
    mKeyListener.remove();
}

void Screen::screen_resizeHandler() { refreshPixelScale(); }

void Screen::screen_nativeStage_keyDownHandler(platform::NativeEvent& event) {
    if (event.defaultPrevented) return;
    const std::function<void()>* handler = nullptr;
    switch (event.keyCode) {
        case KEY_BACK: handler = &backButtonHandler; break;
        case KEY_MENU: handler = &menuButtonHandler; break;
        case KEY_SEARCH: handler = &searchButtonHandler; break;
        default: return;
    }
    // Without a handler the event is left unprevented, so other listeners can still use the key.
    if (!*handler) return;
    event.preventDefault();
    const std::function<void()> call = *handler;  // the handler may replace itself
    call();
}

}  // namespace lattice::controls
