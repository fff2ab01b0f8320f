/*
 * Opens one display object on the pop-up layer, keeps it sized and centred, and takes it off again
 * when a touch, a key or the caller asks. openContent is the single way in: it adds the content,
 * stores the stage, lays out and then starts listening to the stage and the native stage. The
 * handlers either run layout again or call close, which removes the listeners before the pop-up. A
 * non-null mContent marks the manager as open, so the moment it is set or cleared matters.
 */
#include "lattice/controls/popups/VerticalCenteredPopUpContentManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/popups/IPopUpManager.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/PopUpManager.h"
#include "lattice/utils/getDisplayObjectDepthFromStage.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::controls::popups {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;

VerticalCenteredPopUpContentManager::VerticalCenteredPopUpContentManager() = default;

// The token goes first, so a native listener that cannot be taken off finds it expired. This is
// not a close: the content stays on the layer and no event goes out.
VerticalCenteredPopUpContentManager::~VerticalCenteredPopUpContentManager() {
    mAlive.reset();
    if (mContent) removeListeners();
}

void VerticalCenteredPopUpContentManager::setMargin(double value) {
    marginTop = value;
    marginRight = value;
    marginBottom = value;
    marginLeft = value;
}

void VerticalCenteredPopUpContentManager::open(std::shared_ptr<DisplayObject> content, DisplayObject*) {
    openContent(std::move(content), true);
}

// mContent is set before the layer is called, so isOpen is already true while the content is being
// added; a failure there sets it back to null before any listener exists. The engine is looked up
// earlier still, so without one nothing has changed.
void VerticalCenteredPopUpContentManager::openContent(std::shared_ptr<DisplayObject> content, bool isModal) {
    if (isOpen()) {
        throw platform::errors::IllegalOperationError(
            "Pop-up content is already open. Close the previous content before opening new content.");
    }
    engine::core::Engine* engine = engine::core::Engine::current();
    std::shared_ptr<IPopUpManager> popUps = core::PopUpManager::forEngine(engine);  // no engine: ArgumentError
    mContent = content;
    try {
        // The layer is told not to centre, because layout does the placing.
        popUps->addPopUp(content, isModal, false);
    } catch (...) {
        mContent = nullptr;
        throw;
    }
    mEngine = engine;
    mPopUpManager = popUps;
    touchPointID = -1;  // a touch of earlier content says nothing about this one
    // Components alone are followed; other content is laid out again by a stage resize.
    if (dynamic_cast<core::ILatticeControl*>(content.get())) {
        content->addEventListener(Event::RESIZE, listen(this, &VerticalCenteredPopUpContentManager::content_resizeHandler));
    }
    std::shared_ptr<engine::display::Stage> stage = engine->stage();
    // The content may have landed on a stage other than the engine's; sizes and touches then come
    // from that one.
    if (engine::display::Stage* own = content->stage(); own && own != stage.get()) {
        stage = std::static_pointer_cast<engine::display::Stage>(own->weak_from_this().lock());
    }
    // layout reads the stage through this field, so it must be stored first.
    mStage = stage;
    layout();
    if (stage) {
        stage->addEventListener(TouchEvent::TOUCH, listen(this, &VerticalCenteredPopUpContentManager::stage_touchHandler));
        stage->addEventListener(Event::RESIZE, listen(this, &VerticalCenteredPopUpContentManager::stage_resizeHandler));
    }
    mNativeStage = engine->nativeStage();
    if (mNativeStage) {
        // Shallower content hears the key first.
        const int priority = -utils::getDisplayObjectDepthFromStage(content.get());
        // Captured weakly, since a strong copy inside the listener would keep the token alive past
        // the manager.
        std::weak_ptr<char> alive = mAlive;
        mKeyListener = mNativeStage->addEventListener(
            [this, alive](platform::NativeEvent& event) {
                if (alive.expired() || event.type != platform::NativeEvent::Type::KeyDown) return;
                nativeStage_keyDownHandler(event);
            },
            priority);
    }
}

// The flag turns a nested call, made while listeners or pop-up are being removed, into nothing.
// The event is sent last, when the manager already counts as closed, so a listener can open new
// content at once.
void VerticalCenteredPopUpContentManager::close() {
    if (!mContent || mIsClosing) return;
    mIsClosing = true;
    std::shared_ptr<DisplayObject> content = mContent;
    try {
        removeListeners();
        // When the layer is gone, or the pop-up was taken off by someone else, the close still
        // completes and dispatches its event.
        if (auto popUps = popUpManager(); popUps && popUps->isPopUp(content.get())) popUps->removePopUp(content, false);
    } catch (...) {
        mIsClosing = false;
        mContent = nullptr;
        throw;
    }
    mContent = nullptr;
    mIsClosing = false;
    dispatchEventWith(Event::CLOSE);
}

void VerticalCenteredPopUpContentManager::dispose() { close(); }

// Must run while mContent is still set, since the content's listener is reached through it.
void VerticalCenteredPopUpContentManager::removeListeners() {
    if (mContent) {
        mContent->removeEventListener(Event::RESIZE,
                                      listen(this, &VerticalCenteredPopUpContentManager::content_resizeHandler));
    }
    if (auto stage = mStage.lock()) {
        stage->removeEventListener(TouchEvent::TOUCH, listen(this, &VerticalCenteredPopUpContentManager::stage_touchHandler));
        stage->removeEventListener(Event::RESIZE, listen(this, &VerticalCenteredPopUpContentManager::stage_resizeHandler));
    }
    mStage.reset();
    if (mKeyListener) {
        // The native stage is reached only while the engine that led to it lives; a listener left
        // behind otherwise never calls in (it checks the manager is alive).
        const auto& engines = engine::core::Engine::all();
        if (std::find(engines.begin(), engines.end(), mEngine) != engines.end() && mEngine->nativeStage() == mNativeStage) {
            mNativeStage->removeEventListener(mKeyListener);
        }
        mKeyListener = 0;
    }
    mNativeStage = nullptr;
    mEngine = nullptr;
}

std::shared_ptr<engine::display::Stage> VerticalCenteredPopUpContentManager::stage() const { return mStage.lock(); }

std::shared_ptr<IPopUpManager> VerticalCenteredPopUpContentManager::popUpManager() const {
    return mPopUpManager.lock();
}

// On a 320 by 480 stage with all margins 10 the limits are 300 and 460; content of 300 by 200 then
// lands at x 10 and y 140. Adding 0.5 before floor rounds to the nearest whole unit.
void VerticalCenteredPopUpContentManager::layout() {
    auto stage = this->stage();
    if (!mContent || !stage) return;
    const double stageWidth = stage->stageWidth();
    const double stageHeight = stage->stageHeight();
    const double maxWidth = std::min(stageWidth, stageHeight) - marginLeft - marginRight;
    const double maxHeight = stageHeight - marginTop - marginBottom;
    // Equal minimum and maximum make a component fill the width, and validating brings its size up
    // to date before it is read for centring. Other content is only shrunk, each side on its own.
    if (auto* control = dynamic_cast<core::ILatticeControl*>(mContent.get())) {
        control->setMinWidth(maxWidth);
        control->setMaxWidth(maxWidth);
        control->setMaxHeight(maxHeight);
        control->validate();
    } else {
        if (mContent->width() > maxWidth) mContent->setWidth(maxWidth);
        if (mContent->height() > maxHeight) mContent->setHeight(maxHeight);
    }
    mContent->setX(std::floor((stageWidth - mContent->width()) / 2 + 0.5));
    mContent->setY(std::floor((stageHeight - mContent->height()) / 2 + 0.5));
}

void VerticalCenteredPopUpContentManager::content_resizeHandler(Event*) { layout(); }

void VerticalCenteredPopUpContentManager::stage_resizeHandler(Event*) { layout(); }

// The event is marked before closing, so another manager hearing the same key leaves it alone and
// one press closes one pop-up.
void VerticalCenteredPopUpContentManager::nativeStage_keyDownHandler(platform::NativeEvent& event) {
    if (event.defaultPrevented) return;
    if (event.keyCode != KEY_BACK && event.keyCode != KEY_ESCAPE) return;
    event.preventDefault();
    close();
}

// Closing takes two passes: a touch with id 3 beginning outside sets touchPointID to 3, and from
// then on only the end of touch 3 is looked at.
void VerticalCenteredPopUpContentManager::stage_touchHandler(TouchEvent* event) {
    auto stage = this->stage();
    auto popUps = popUpManager();
    if (!mContent || !stage || !popUps || !popUps->isTopLevelPopUp(mContent.get())) return;
    const bool waitingForEnd = touchPointID >= 0;
    auto touch = waitingForEnd ? event->getTouch(stage.get(), TouchPhase::ENDED, touchPointID)
                               : event->getTouch(stage.get(), TouchPhase::BEGAN);
    if (!touch) return;
    DisplayObject* hit = stage->hitTest(touch->getLocation(stage.get()), true);
    bool isInBounds;
    if (auto* container = dynamic_cast<engine::display::DisplayObjectContainer*>(mContent.get())) {
        isInBounds = container->contains(hit);
    } else {
        isInBounds = hit == mContent.get();
    }
    if (waitingForEnd) {
        // The recorded touch is over wherever it ends: a later touch starts afresh.
        touchPointID = -1;
        if (!isInBounds) close();
    } else if (!isInBounds) {
        touchPointID = touch->id();
    }
}

}  // namespace lattice::controls::popups
