/*
 * Moves screens through two slots, active and previous, around a replaceable transition function.
 * showScreen checks a request and startTransition fills both slots, wires listeners and calls the
 * transition; the callback made by completion() leads to transitionComplete, which empties the
 * previous slot and carries out the request recorded meanwhile. _transitionIsActive is the gate:
 * while it is set, showScreen and clearScreen only write _nextScreenID and _clearAfterTransition.
 * Sizing runs apart from this: stage and screen resizes invalidate, and draw measures the
 * navigator before stretching the active screen to it.
 */
#include "lattice/controls/ScreenNavigator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "lattice/controls/IScreen.h"
#include "lattice/core/IValidating.h"
#include "lattice/core/ValidationQueue.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/TypeError.h"
#include "platform/geom/Rectangle.h"

namespace lattice::controls {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;
using lattice::events::LatticeEventType;

std::shared_ptr<skins::IStyleProvider> ScreenNavigator::styleProvider;

// With this default, completion runs inside startTransition, so TRANSITION_COMPLETE is dispatched
// before CHANGE. A transition that finishes later gives the reverse order.
void ScreenNavigator::defaultTransition(DisplayObjectPtr, DisplayObjectPtr, std::function<void()> completeCallback) {
    completeCallback();
}

ScreenNavigator::ScreenNavigator() {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &ScreenNavigator::screenNavigator_addedToStageHandler));
    addEventListener(Event::REMOVED_FROM_STAGE,
                     listen(this, &ScreenNavigator::screenNavigator_removedFromStageHandler));
}

ScreenNavigator::~ScreenNavigator() {
    // mStageResizeListener leaves the stage with the navigator.
    for (const auto& screen : {_activeScreen, _previousScreenInTransition}) {
        // A screen held elsewhere can outlive the navigator, while this listener is bound to this.
        // Removal relies on listen() giving an equal listener for the same object and method.
        if (screen) screen->removeEventListener(Event::RESIZE, listen(this, &ScreenNavigator::activeScreen_resizeHandler));
    }
}

void ScreenNavigator::setClipContent(bool value) {
    if (_clipContent == value) return;
    _clipContent = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

// Any value other than "content" behaves as "stage", since the code compares with
// AUTO_SIZE_MODE_CONTENT only.
void ScreenNavigator::setAutoSizeMode(std::string_view value) {
    if (_autoSizeMode == value) return;
    _autoSizeMode = std::string(value);
    if (_activeScreen) {
        // The active screen carries the resize listener only in content mode. startTransition
        // applies the same rule to a new screen, so a change of mode has to adjust just the one
        // already shown.
        if (_autoSizeMode == AUTO_SIZE_MODE_CONTENT)
            _activeScreen->addEventListener(Event::RESIZE, listen(this, &ScreenNavigator::activeScreen_resizeHandler));
        else
            _activeScreen->removeEventListener(Event::RESIZE, listen(this, &ScreenNavigator::activeScreen_resizeHandler));
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

// A null item is accepted here and hasScreen then reports it, but showScreen refuses it as
// undefined.
void ScreenNavigator::addScreen(const std::string& id, std::shared_ptr<ScreenNavigatorItem> item) {
    if (_screens.count(id)) {
        throw platform::errors::IllegalOperationError("Screen with id '" + id +
                                                      "' already defined. Cannot add two screens with the same id.");
    }
    _screens[id] = std::move(item);
}

void ScreenNavigator::removeScreen(const std::string& id) {
    if (!_screens.count(id)) {
        throw platform::errors::IllegalOperationError("Screen '" + id +
                                                      "' cannot be removed because it has not been added.");
    }
    // While a transition runs, clearScreen only records the clearing. The item is then erased at
    // once, although its screen stays active until the transition completes.
    if (_activeScreen && _activeScreenID == id) clearScreen();
    _screens.erase(id);
}

void ScreenNavigator::removeAllScreens() {
    clearScreen();
    _screens.clear();
}

bool ScreenNavigator::hasScreen(const std::string& id) const { return _screens.count(id) != 0; }

std::shared_ptr<ScreenNavigatorItem> ScreenNavigator::getScreen(const std::string& id) const {
    const auto it = _screens.find(id);
    return it == _screens.end() ? nullptr : it->second;
}

// Identifiers come in the map's sorted order, not in the order of adding. With screens "b" and "a"
// and a result already holding "x", both result and the returned copy read "x", "a", "b".
std::vector<std::string> ScreenNavigator::getScreenIDs(std::vector<std::string>* result) const {
    std::vector<std::string> local;
    std::vector<std::string>& ids = result ? *result : local;
    for (const auto& entry : _screens) ids.push_back(entry.first);
    return ids;
}

// An unknown identifier throws even during a transition, but a deferred request has its item
// checked only when transitionComplete calls this method again.
ScreenNavigator::DisplayObjectPtr ScreenNavigator::showScreen(const std::string& id) {
    const auto it = _screens.find(id);
    if (it == _screens.end() || !it->second) {
        throw platform::errors::IllegalOperationError("Screen with id '" + id +
                                                      "' cannot be shown because it has not been defined.");
    }
    if (_transitionIsActive) {
        // The newer request replaces an earlier one and cancels a pending clearing, so at most one
        // of the two is waiting.
        _nextScreenID = id;
        _clearAfterTransition = false;
        return nullptr;
    }
    // Showing the screen that is already active runs no transition and dispatches nothing.
    if (_activeScreen && _activeScreenID == id) return _activeScreen;

    const std::shared_ptr<ScreenNavigatorItem> item = it->second;  // held while the screen is made
    // A bad item is refused before anything changes.
    if (!item->screen.isValid()) {
        throw platform::errors::IllegalOperationError(
            "ScreenNavigatorItem \"screen\" must be a Class, a Function, or a Engine display object.");
    }
    for (const auto& entry : item->events) {
        if (entry.second.kind == ScreenNavigatorItem::EventAction::Kind::Other)
            throw platform::errors::TypeError("Unknown event action defined for screen:");
    }
    startTransition(id, *item);
    // This need not be the screen of id: if a TRANSITION_START handler asked for another one and
    // the transition completed synchronously, that request has already been carried out.
    return _activeScreen;
}

void ScreenNavigator::startTransition(const std::string& id, ScreenNavigatorItem& item) {
    // The previous slot must be filled first, because clearScreenInternal(false) resets the active
    // fields without saving them.
    _previousScreenInTransition = _activeScreen;
    _previousScreenInTransitionID = _activeScreenID;
    mDisposePreviousScreen = mDisposeActiveScreen;
    if (_activeScreen) clearScreenInternal(false);
    // Set before the factory runs, so that a showScreen or clearScreen call made inside it is
    // recorded instead of starting a nested transition.
    _transitionIsActive = true;

    DisplayObjectPtr screen;
    try {
        screen = item.getScreen();
    } catch (...) {
        // End the transition that nothing else would end: the previous screen goes as a
        // completion would take it, and the navigator is idle.
        _transitionIsActive = false;
        // Requests the factory recorded before it threw are dropped; no completion will come to
        // carry them out.
        _nextScreenID.clear();
        _clearAfterTransition = false;
        removePreviousScreen();
        throw;
    }
    _activeScreen = screen;
    mDisposeActiveScreen = !item.isReadyObject();
    if (auto* asScreen = dynamic_cast<IScreen*>(screen.get())) {
        // The identifier and owner are set before addChild, so the screen already has them when it
        // reacts to being added.
        asScreen->setScreenID(id);
        asScreen->setOwner(this);
    }
    _activeScreenID = id;

    // Keeps a copy of each listener added below, so that clearScreenInternal can remove exactly
    // these even if item.events has been edited in between.
    auto& saved = _screenEvents[id];
    saved.clear();
    for (const auto& [name, action] : item.events) {
        // Only two kinds can occur here, since showScreen has refused items with an action of kind
        // Other.
        engine::events::Listener listener = action.kind == ScreenNavigatorItem::EventAction::Kind::Callback
                                                ? action.callback
                                                : createScreenEventListener(action.screenID);
        screen->addEventListener(name, listener);
        saved.emplace_back(name, std::move(listener));
    }
    if (_autoSizeMode == AUTO_SIZE_MODE_CONTENT)
        screen->addEventListener(Event::RESIZE, listen(this, &ScreenNavigator::activeScreen_resizeHandler));
    addChild(screen);

    invalidate(INVALIDATION_FLAG_SELECTED);
    // Lets the queue work before the transition starts, so that draw can give the new screen its
    // size first. A queue that is already validating is left alone, as this would enter it again.
    if (_validationQueue && !_validationQueue->isValidating()) _validationQueue->advanceTime(0);

    dispatchEventWith(LatticeEventType::TRANSITION_START);
    // The old screen is null when nothing was active, so a transition function must cope with
    // that; a clearing passes null as the new screen instead.
    transition(_previousScreenInTransition, screen, completion());
    dispatchEventWith(Event::CHANGE);
}

void ScreenNavigator::clearScreen() {
    if (_transitionIsActive) {
        _nextScreenID.clear();
        // The clearing replaces a recorded show request, mirroring what showScreen does to a
        // recorded clearing.
        _clearAfterTransition = true;
        return;
    }
    clearScreenInternal(true);
    // Dispatched once the clearing transition has been started, which may be before it completes,
    // and also when there was no active screen to clear.
    dispatchEventWith(LatticeEventType::CLEAR);
}

// With displayTransition true this runs a transition to no screen. With false it only unhooks the
// item's listeners and forgets the active screen; startTransition, which calls it so, has already
// filled the previous slot.
void ScreenNavigator::clearScreenInternal(bool displayTransition) {
    if (!_activeScreen) return;
    // The listeners wired when the screen was shown: its item may be gone since.
    if (const auto it = _screenEvents.find(_activeScreenID); it != _screenEvents.end()) {
        for (const auto& [name, listener] : it->second) _activeScreen->removeEventListener(name, listener);
        _screenEvents.erase(it);
    }
    if (displayTransition) {
        _transitionIsActive = true;
        _previousScreenInTransition = _activeScreen;
        _previousScreenInTransitionID = _activeScreenID;
        mDisposePreviousScreen = mDisposeActiveScreen;
    }
    // The active fields are reset before the transition is called. A synchronous completion may
    // show a recorded screen from within that call, and a later reset would wipe out that new
    // screen.
    _activeScreen = nullptr;
    _activeScreenID.clear();
    mDisposeActiveScreen = false;
    if (displayTransition) {
        transition(_previousScreenInTransition, nullptr, completion());
    }
    invalidate(INVALIDATION_FLAG_SELECTED);
}

std::function<void()> ScreenNavigator::completion() {
    // Ends this transition only: a second call, or a call after a later transition began, does
    // nothing, and neither does a call after the navigator went away.
    const std::uint64_t token = ++mTransitionToken;
    // The token covers late callbacks: if this transition has token 1 and the next takes 2, the
    // first callback finds 1 != 2 and stops. A repeated call with no later transition still
    // matches and is stopped by the flag test in transitionComplete.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    return [weak, this, token] {
        // The strong reference keeps the navigator alive throughout transitionComplete, even if a
        // handler drops the last outside one.
        auto self = weak.lock();
        if (self && token == mTransitionToken) transitionComplete();
    };
}

void ScreenNavigator::transitionComplete() {
    if (!_transitionIsActive) return;  // a completion callback called a second time
    _transitionIsActive = false;
    dispatchEventWith(LatticeEventType::TRANSITION_COMPLETE);
    removePreviousScreen();
    // The recorded request is taken out and its fields reset before it is carried out, because the
    // call below can start a transition during which new requests write to the same fields.
    const bool clear = _clearAfterTransition;
    const std::string next = std::move(_nextScreenID);
    _nextScreenID.clear();
    _clearAfterTransition = false;
    if (clear)
        clearScreen();
    else if (!next.empty())
        showScreen(next);
}

void ScreenNavigator::removePreviousScreen() {
    if (!_previousScreenInTransition) return;
    // The local pointer keeps the screen alive to the end, while the fields are emptied first so
    // that handlers run by the removal find no previous screen.
    const DisplayObjectPtr screen = std::move(_previousScreenInTransition);
    _previousScreenInTransition = nullptr;
    _previousScreenInTransitionID.clear();
    const bool dispose = mDisposePreviousScreen;
    mDisposePreviousScreen = false;
    if (auto* asScreen = dynamic_cast<IScreen*>(screen.get())) {
        asScreen->setScreenID({});
        asScreen->setOwner(nullptr);
    }
    // Done whatever the mode is now: setAutoSizeMode unhooks only the active screen, so one that
    // was leaving during a change of mode still has the listener.
    screen->removeEventListener(Event::RESIZE, listen(this, &ScreenNavigator::activeScreen_resizeHandler));
    // The transition function may have taken the screen out of the navigator or given it another
    // parent. There is then no child to remove here, but a screen due for disposal is still
    // disposed.
    if (screen->parent() == this)
        removeChild(screen, dispose);
    else if (dispose)
        screen->dispose();
}

// The target is looked up when the event fires, so it may be registered after this screen is
// shown; if it is still unknown then, showScreen throws during the dispatch.
engine::events::Listener ScreenNavigator::createScreenEventListener(const std::string& screenID) {
    return listen([this, screenID] { showScreen(screenID); });
}

// NaN marks a dimension without an explicit size, and each is resolved on its own. In stage mode
// with an explicit width of 300, no explicit height and a stage of 960 by 640, the result is 300
// by 640.
bool ScreenNavigator::autoSizeIfNeeded() {
    const bool needsWidth = std::isnan(_explicitWidth);
    const bool needsHeight = std::isnan(_explicitHeight);
    if (!needsWidth && !needsHeight) return false;
    const bool content = _autoSizeMode == AUTO_SIZE_MODE_CONTENT;
    if (content) {
        // The screen is validated first, so that the width and height read below are up to date.
        if (auto* validating = dynamic_cast<core::IValidating*>(_activeScreen.get())) validating->validate();
    }
    engine::core::Engine* engine = engine::core::Engine::current();
    // Without a current engine or stage, a dimension measured in stage mode becomes 0.
    engine::display::Stage* stage = engine && engine->stage() ? engine->stage().get() : nullptr;
    double newWidth = _explicitWidth;
    if (needsWidth) {
        if (content)
            newWidth = _activeScreen ? _activeScreen->width() : 0;
        else
            newWidth = stage ? stage->stageWidth() : 0;
    }
    double newHeight = _explicitHeight;
    if (needsHeight) {
        if (content)
            newHeight = _activeScreen ? _activeScreen->height() : 0;
        else
            newHeight = stage ? stage->stageHeight() : 0;
    }
    return setSizeInternal(newWidth, newHeight, false);
}

void ScreenNavigator::draw() {
    bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool selectionInvalid = isInvalid(INVALIDATION_FLAG_SELECTED);
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    // Measuring comes before the stretching and clipping below, which use the actual size; a true
    // result makes both run even if only another flag was set.
    if (autoSizeIfNeeded()) sizeInvalid = true;
    if ((sizeInvalid || selectionInvalid) && _activeScreen) {
        if (_activeScreen->width() != _actualWidth) _activeScreen->setWidth(_actualWidth);
        if (_activeScreen->height() != _actualHeight) _activeScreen->setHeight(_actualHeight);
    }
    if (stylesInvalid || sizeInvalid) {
        if (_clipContent) {
            // Starts from the present clip rectangle so that its x and y are kept; just the width
            // and height follow the navigator.
            platform::geom::Rectangle clip = clipRect() ? *clipRect() : platform::geom::Rectangle(0, 0, 0, 0);
            clip.width = _actualWidth;
            clip.height = _actualHeight;
            setClipRect(&clip);
        } else {
            setClipRect(nullptr);
        }
    }
}

void ScreenNavigator::dispose() {
    // Disposal runs no transition, as there would be no point in waiting for its completion.
    clearScreenInternal(false);
    // Called directly because the navigator may still be on the stage when it is disposed.
    screenNavigator_removedFromStageHandler();
    core::LatticeControl::dispose();
}

void ScreenNavigator::screenNavigator_addedToStageHandler() {
    engine::core::Engine* engine = engine::core::Engine::current();
    // The stage is that of the current engine, the same one autoSizeIfNeeded measures.
    std::shared_ptr<engine::display::Stage> stage = engine ? engine->stage() : nullptr;
    if (!stage) return;
    mStageResizeListener =
        engine::events::Subscription::listen(stage, Event::RESIZE, listen(this, &ScreenNavigator::stage_resizeHandler));
}

void ScreenNavigator::screenNavigator_removedFromStageHandler() {
    mStageResizeListener.cancel();
}

void ScreenNavigator::activeScreen_resizeHandler() {
    // draw sets the active screen's size itself, and the resize this causes must not invalidate
    // the navigator again while it is validating.
    if (_isValidating || _autoSizeMode != AUTO_SIZE_MODE_CONTENT) return;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void ScreenNavigator::stage_resizeHandler() { invalidate(INVALIDATION_FLAG_SIZE); }

}  // namespace lattice::controls
