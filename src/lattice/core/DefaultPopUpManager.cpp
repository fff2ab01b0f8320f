/*
 * Keeps the open pop-ups in lists and leaves their closing to the removed-from-stage event.
 * addPopUp puts overlay and pop-up into the root and records them; removePopUp merely takes the
 * pop-up off its parent, and popUp_removedFromStageHandler then undoes what was recorded. setRoot
 * silences that handler through _ignoreRemoval while it moves the pop-ups. The order of _popUps is
 * the stacking order, which isTopLevelPopUp reads from the back.
 */
#include "lattice/core/DefaultPopUpManager.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "lattice/core/FocusManager.h"
#include "lattice/core/IFocusManager.h"
#include "lattice/core/ILatticeControl.h"
#include "lattice/core/IValidating.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace lattice::core {

namespace {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;

// Linear search by address; the key is compared and not dereferenced. The iterator lets a caller
// read the entry and erase it without a second search.
template <class Pairs>
auto findKey(Pairs& pairs, const DisplayObject* key) {
    return std::find_if(pairs.begin(), pairs.end(), [key](const auto& p) { return p.first == key; });
}

template <class List>
auto findObject(List& list, const DisplayObject* object) {
    return std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
}

}  // namespace

// The size is provisional: addPopUp stretches whatever overlay it gets to the stage.
DefaultPopUpManager::DisplayObjectPtr DefaultPopUpManager::defaultOverlayFactory() {
    auto quad = std::make_shared<engine::display::Quad>(100, 100, 0x000000);
    quad->setAlpha(0);
    return quad;
}

DefaultPopUpManager::DefaultPopUpManager(std::shared_ptr<engine::display::DisplayObjectContainer> root)
    : _overlayFactory(&DefaultPopUpManager::defaultOverlayFactory) {
    setRoot(std::move(root));
}

// The pop-ups and overlays stay in the root. Only the listeners go, because they are bound to this
// object and would otherwise call into it after its end.
DefaultPopUpManager::~DefaultPopUpManager() {
    for (const auto& popUp : _popUps) {
        popUp->removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &DefaultPopUpManager::popUp_removedFromStageHandler));
        popUp->removeEventListener(events::LatticeEventType::RESIZE, listen(this, &DefaultPopUpManager::popUp_resizeHandler));
    }
    stopListeningToStage();
}

engine::display::Stage& DefaultPopUpManager::requireStage() const {
    engine::display::Stage* stage = _root ? _root->stage() : nullptr;
    if (!stage) throw platform::errors::IllegalOperationError("A pop-up needs a root container that is on a stage.");
    return *stage;
}

// Null means the pop-up is not modal; isTopLevelPopUp relies on this to tell modal pop-ups from
// others.
DefaultPopUpManager::DisplayObjectPtr DefaultPopUpManager::overlayOf(const DisplayObject* popUp) const {
    const auto found = findKey(_popUpToOverlay, popUp);
    return found == _popUpToOverlay.end() ? nullptr : found->second;
}

void DefaultPopUpManager::listenToStage(engine::display::Stage& stage) {
    mListenedStage = &stage;
    mListenedStageRef = stage.weak_from_this();
    stage.addEventListener(Event::RESIZE, listen(this, &DefaultPopUpManager::stage_resizeHandler));
}

// Clearing both members makes a second call do nothing, as when the last pop-up has closed before
// the destructor runs.
void DefaultPopUpManager::stopListeningToStage() {
    if (mListenedStage && !mListenedStageRef.expired())
        mListenedStage->removeEventListener(Event::RESIZE, listen(this, &DefaultPopUpManager::stage_resizeHandler));
    mListenedStage = nullptr;
    mListenedStageRef.reset();
}

void DefaultPopUpManager::setRoot(std::shared_ptr<engine::display::DisplayObjectContainer> value) {
    if (value == _root) return;
    const bool oldIgnoreRemoval = _ignoreRemoval;
    // With the flag up, popUp_removedFromStageHandler returns at once, so leaving the old root
    // costs a pop-up neither its overlay nor its focus manager nor its centring.
    _ignoreRemoval = true;
    try {
        // A copy is walked, because removal runs listeners that may change _popUps.
        for (const auto& popUp : std::vector<DisplayObjectPtr>(_popUps)) {
            popUp->removeFromParent(false);
            if (auto overlay = overlayOf(popUp.get())) overlay->removeFromParent(false);
        }
    } catch (...) {
        // Without this a failed move would leave the flag up and later closings would go
        // unnoticed. The earlier value is restored rather than false, so a nested call does not
        // end the silence of the outer one.
        _ignoreRemoval = oldIgnoreRemoval;
        throw;
    }
    _ignoreRemoval = oldIgnoreRemoval;
    _root = std::move(value);
    // With a null root the pop-ups stay listed but are not displayed; the next non-null root takes
    // them in.
    if (!_root) return;
    for (const auto& popUp : std::vector<DisplayObjectPtr>(_popUps)) {
        // The overlay goes in first so that it lies behind its own pop-up and above the earlier
        // ones: A and a modal B become A, overlay of B, B.
        if (auto overlay = overlayOf(popUp.get())) _root->addChild(overlay);
        _root->addChild(popUp);
    }
}

DefaultPopUpManager::DisplayObjectPtr DefaultPopUpManager::addPopUp(DisplayObjectPtr popUp, bool isModal, bool isCentered,
                                                              OverlayFactory customOverlayFactory) {
    if (!popUp) throw platform::errors::ArgumentError("Parameter popUp must be non-null.");
    // Checked before the old entry is closed, so a missing stage leaves that pop-up open.
    requireStage();
    // A pop-up added again is closed first, so it never has two entries.
    if (isPopUp(popUp.get())) removePopUp(popUp, false);
    // Looked up again, since closing the old entry runs listeners that may have changed the root.
    engine::display::Stage& stage = requireStage();

    if (isModal) {
        // The factory of this call wins over the manager's; if both are empty, the default one is
        // used.
        OverlayFactory factory = customOverlayFactory ? customOverlayFactory : _overlayFactory;
        DisplayObjectPtr overlay = factory ? factory() : defaultOverlayFactory();
        if (!overlay) throw platform::errors::ArgumentError("The overlay factory made no display object.");
        overlay->setWidth(stage.stageWidth());
        overlay->setHeight(stage.stageHeight());
        _root->addChild(overlay);
        _popUpToOverlay.emplace_back(popUp.get(), overlay);
    }
    // Recorded before addChild, so listeners that run during the adding already find it with
    // isPopUp.
    _popUps.push_back(popUp);
    _root->addChild(popUp);
    popUp->addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &DefaultPopUpManager::popUp_removedFromStageHandler));
    // A size of 1 means the list was empty, so later pop-ups do not attach the stage listener
    // again.
    if (_popUps.size() == 1) listenToStage(stage);

    // A modal pop-up that is not a container gets an overlay but no focus manager.
    if (isModal && FocusManager::isEnabled()) {
        if (auto* container = dynamic_cast<engine::display::DisplayObjectContainer*>(popUp.get()))
            _popUpToFocusManager.emplace_back(popUp.get(), FocusManager::pushFocusManager(container));
    }

    if (isCentered) {
        // Other display objects are centred now and on stage resizes, but their own size changes
        // are not followed.
        if (dynamic_cast<ILatticeControl*>(popUp.get()))
            popUp->addEventListener(events::LatticeEventType::RESIZE, listen(this, &DefaultPopUpManager::popUp_resizeHandler));
        _centeredPopUps.push_back(popUp);
        centerPopUp(popUp.get());
    }
    return popUp;
}

DefaultPopUpManager::DisplayObjectPtr DefaultPopUpManager::removePopUp(DisplayObjectPtr popUp, bool dispose) {
    if (!popUp || !isPopUp(popUp.get())) throw platform::errors::ArgumentError("Display object is not a pop-up.");
    // The entries are dropped by popUp_removedFromStageHandler, which this call triggers, and not
    // here.
    popUp->removeFromParent(dispose);
    return popUp;
}

bool DefaultPopUpManager::isPopUp(const DisplayObject* popUp) const {
    return popUp && findObject(_popUps, popUp) != _popUps.end();
}

// Walks from the top down and stops at the first modal pop-up. With A, modal B and C in that
// order, C and B give true, while A gives false because B's overlay lies above it. An object that
// is not managed gives false.
bool DefaultPopUpManager::isTopLevelPopUp(const DisplayObject* popUp) const {
    for (auto it = _popUps.rbegin(); it != _popUps.rend(); ++it) {
        if (it->get() == popUp) return true;
        if (overlayOf(it->get())) return false;
    }
    return false;
}

void DefaultPopUpManager::centerPopUp(DisplayObject* popUp) {
    if (!popUp) return;
    engine::display::Stage& stage = requireStage();
    // Validated first, so that the width and height read below are current.
    if (auto* validating = dynamic_cast<IValidating*>(popUp)) validating->validate();
    // A stage 800 wide and a pop-up 301 wide give 249.5, so x is 250. A pop-up larger than the
    // stage gets a negative position and overhangs on both sides.
    popUp->setX(std::floor((stage.stageWidth() - popUp->width()) / 2 + 0.5));
    popUp->setY(std::floor((stage.stageHeight() - popUp->height()) / 2 + 0.5));
}

void DefaultPopUpManager::popUp_resizeHandler(Event* event) {
    for (const auto& popUp : _centeredPopUps) {
        if (static_cast<engine::events::EventDispatcher*>(popUp.get()) == event->currentTarget()) {
            // centerPopUp raises without a stage, so a resize while the root is off stage is
            // ignored. The loop is left right after centring, because validation may run listeners
            // that change the list.
            if (_root && _root->stage()) centerPopUp(popUp.get());
            return;
        }
    }
}

void DefaultPopUpManager::popUp_removedFromStageHandler(Event* event) {
    if (_ignoreRemoval) return;
    const auto found = std::find_if(_popUps.begin(), _popUps.end(), [event](const DisplayObjectPtr& p) {
        return static_cast<engine::events::EventDispatcher*>(p.get()) == event->currentTarget();
    });
    if (found == _popUps.end()) return;
    const DisplayObjectPtr popUp = *found;   // alive to the end
    popUp->removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &DefaultPopUpManager::popUp_removedFromStageHandler));
    // Out of the list before the rest is undone, so code run by the steps below no longer sees it
    // as a pop-up.
    _popUps.erase(found);

    const auto overlay = findKey(_popUpToOverlay, popUp.get());
    if (overlay != _popUpToOverlay.end()) {
        // Moved out and erased before the removal, which can run listeners that change the map and
        // invalidate the iterator.
        const DisplayObjectPtr o = std::move(overlay->second);
        _popUpToOverlay.erase(overlay);
        o->removeFromParent(true);
    }
    const auto focus = findKey(_popUpToFocusManager, popUp.get());
    if (focus != _popUpToFocusManager.end()) {
        const std::shared_ptr<IFocusManager> manager = std::move(focus->second);
        _popUpToFocusManager.erase(focus);
        // With the switch off the stacks are gone and the manager is disabled already.
        if (FocusManager::isEnabled()) FocusManager::removeFocusManager(manager);
    }
    const auto centred = findObject(_centeredPopUps, popUp.get());
    if (centred != _centeredPopUps.end()) {
        if (dynamic_cast<ILatticeControl*>(popUp.get()))
            popUp->removeEventListener(events::LatticeEventType::RESIZE, listen(this, &DefaultPopUpManager::popUp_resizeHandler));
        _centeredPopUps.erase(centred);
    }
    if (_popUps.empty()) stopListeningToStage();
}

void DefaultPopUpManager::stage_resizeHandler(Event*) {
    if (!_root || !_root->stage()) return;
    engine::display::Stage& stage = *_root->stage();
    for (const auto& popUp : std::vector<DisplayObjectPtr>(_popUps)) {
        if (auto overlay = overlayOf(popUp.get())) {
            overlay->setWidth(stage.stageWidth());
            overlay->setHeight(stage.stageHeight());
        }
    }
    // Copied for the same reason as above: centring validates, and that may close a pop-up. Here
    // the pop-ups that are not controls are centred again too.
    for (const auto& popUp : std::vector<DisplayObjectPtr>(_centeredPopUps)) centerPopUp(popUp.get());
}

}  // namespace lattice::core
