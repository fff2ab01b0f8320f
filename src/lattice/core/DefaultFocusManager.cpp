/*
 * Moves keyboard focus among the controls under one root container, in answer to native key
 * events, touches and direct calls to setFocus. Changes of focus go through setFocus, which tells
 * the old and new object by FOCUS_OUT and FOCUS_IN. The key handler picks its target with two
 * mutually recursive searches, forward and backward, which read the display tree afresh at each
 * key press. Focused objects and the root are held weakly, so the manager keeps neither alive.
 * Enabling attaches the listeners and takes a share in one native sprite common to all managers;
 * disabling undoes both and remembers the focus for the next enabling.
 */
#include "lattice/core/DefaultFocusManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/NativeOverlay.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/core/IFocusDisplayObject.h"
#include "lattice/core/IFocusExtras.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/display/Sprite.h"

namespace lattice::core {

namespace {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using engine::events::Event;
using engine::events::listen;

using Extras = std::vector<std::shared_ptr<DisplayObject>>;

int indexIn(const Extras& list, const DisplayObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::shared_ptr<platform::display::Sprite> DefaultFocusManager::_nativeFocusTarget;
int DefaultFocusManager::_nativeFocusTargetReferenceCount = 0;

// Both casts must succeed: an object with the focus interface that is not a LatticeControl counts
// as not focusable. Null gives null, so callers may pass the result of a failed search straight
// in.
LatticeControl* DefaultFocusManager::asFocusable(DisplayObject* object) noexcept {
    if (!object || !dynamic_cast<IFocusDisplayObject*>(object)) return nullptr;
    return dynamic_cast<LatticeControl*>(object);
}

// Without a root the current engine's stage is used; with no engine either, the manager has no
// root. Controls already in the tree get this manager here, before it is enabled.
DefaultFocusManager::DefaultFocusManager(DisplayObjectContainer* root) {
    if (!root) {
        auto* engine = engine::core::Engine::current();
        root = engine ? engine->stage().get() : nullptr;
    }
    _root = root;
    if (_root) mRootRef = _root->weak_from_this();
    if (_root) setFocusManager(_root);
}

// Clears the flag directly rather than through setIsEnabled(false), so no FOCUS_OUT is sent during
// destruction. The native target is released only if enabled, since only enabling adds to its
// count.
DefaultFocusManager::~DefaultFocusManager() {
    if (_isEnabled) {
        _isEnabled = false;
        releaseNativeTarget();
        stopListening();
    }
    if (auto current = _focus.lock())
        current->removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &DefaultFocusManager::focus_removedFromStageHandler));
    // No component keeps a pointer to a manager that is gone.
    if (rootAlive()) clearFocusManagers(_root, true);
}

std::shared_ptr<DisplayObjectContainer> DefaultFocusManager::root() const {
    if (!rootAlive()) return nullptr;
    // The static cast holds because mRootRef is set only from _root, which is already a container.
    return std::static_pointer_cast<DisplayObjectContainer>(mRootRef.lock());
}

// The result owns nothing: a caller that runs other code before using it must hold its own
// reference.
DisplayObject* DefaultFocusManager::focus() const { return _focus.lock().get(); }

// mNativeStage is a raw pointer that may outlive its host, so it is only compared, never
// dereferenced, until a running engine is found that still has that host.
platform::Host* DefaultFocusManager::liveNativeStage() const noexcept {
    if (!mNativeStage) return nullptr;
    for (auto* engine : engine::core::Engine::all())
        if (engine->nativeStage() == mNativeStage) return mNativeStage;
    return nullptr;
}

// Must be paired with one earlier increment in setIsEnabled. With two managers enabled the count
// is 2: the first release leaves 1 and the sprite stays, the second gives 0 and takes it off the
// overlay.
void DefaultFocusManager::releaseNativeTarget() {
    if (--_nativeFocusTargetReferenceCount < 1) {
        _nativeFocusTargetReferenceCount = 0;
        if (_nativeFocusTarget) _nativeFocusTarget->removeFromParent();
        _nativeFocusTarget = nullptr;
    }
}

void DefaultFocusManager::stopListening() {
    if (rootAlive()) {
        _root->removeEventListener(Event::ADDED, listen(this, &DefaultFocusManager::topLevelContainer_addedHandler));
        _root->removeEventListener(Event::REMOVED, listen(this, &DefaultFocusManager::topLevelContainer_removedHandler));
        _root->removeEventListener(engine::events::TouchEvent::TOUCH,
                                   listen(this, &DefaultFocusManager::topLevelContainer_touchHandler));
    }
    // Forgetting the host afterwards, even when it is already gone, lets a later enabling attach
    // to whichever engine is then current.
    if (auto* host = liveNativeStage()) host->removeEventListener(mNativeListener);
    mNativeStage = nullptr;
    mNativeListener = 0;
}

void DefaultFocusManager::setIsEnabled(bool value) {
    if (value == _isEnabled) return;
    _isEnabled = value;
    auto* engine = engine::core::Engine::current();
    if (value) {
        // Only the step from 0 to 1 creates the sprite. It can take keyboard focus but is
        // transparent and ignores the mouse, so it neither shows nor blocks clicks.
        if (++_nativeFocusTargetReferenceCount == 1) {
            _nativeFocusTarget = std::make_shared<platform::display::Sprite>();
            _nativeFocusTarget->tabEnabled = true;
            _nativeFocusTarget->mouseEnabled = false;
            _nativeFocusTarget->mouseChildren = false;
            _nativeFocusTarget->alpha = 0;
            if (engine) engine->nativeOverlay().addChild(_nativeFocusTarget);
        }
        if (rootAlive()) {
            _root->addEventListener(Event::ADDED, listen(this, &DefaultFocusManager::topLevelContainer_addedHandler));
            _root->addEventListener(Event::REMOVED, listen(this, &DefaultFocusManager::topLevelContainer_removedHandler));
            _root->addEventListener(engine::events::TouchEvent::TOUCH,
                                    listen(this, &DefaultFocusManager::topLevelContainer_touchHandler));
        }
        if (engine && engine->nativeStage()) {
            mNativeStage = engine->nativeStage();
            // A listener left on a host that outlives its engine does nothing once this manager is gone.
            mNativeListener = mNativeStage->addEventListener(
                [this, alive = std::weak_ptr<int>(mAlive)](platform::NativeEvent& event) {
                    if (alive.expired()) return;
                    if (event.type == platform::NativeEvent::Type::KeyFocusChange) stage_keyFocusChangeHandler(event);
                    if (event.type == platform::NativeEvent::Type::MouseFocusChange) stage_mouseFocusChangeHandler(event);
                },
                0);
        }
        // The lock keeps the object alive through the call. setFocus checks it again, so a control
        // that stopped being focusable while the manager was disabled does not get the focus back.
        const std::shared_ptr<DisplayObject> saved = _savedFocus.lock();
        setFocus(saved.get());
        _savedFocus.reset();
    } else {
        releaseNativeTarget();
        stopListening();
        // Read before setFocus(nullptr) empties _focus, and stored after it, so the focus can
        // return on the next enabling if the object still lives.
        const std::shared_ptr<DisplayObject> current = _focus.lock();
        setFocus(nullptr);
        _savedFocus = current;
    }
}

// A null or unfocusable value still takes the focus from the old object and leaves nothing
// focused. While disabled, a focusable value is only remembered for setIsEnabled(true), and no
// FOCUS_IN is sent.
void DefaultFocusManager::setFocus(DisplayObject* value) {
    const std::shared_ptr<DisplayObject> old = _focus.lock();
    if (value == old.get()) return;
    if (old) {
        old->removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &DefaultFocusManager::focus_removedFromStageHandler));
        // Emptied before the event, so a FOCUS_OUT listener that asks for focus() gets null and
        // not the object losing it.
        _focus.reset();
        old->dispatchEventWith(events::LatticeEventType::FOCUS_OUT);
    }
    _focus.reset();
    LatticeControl* control = asFocusable(value);
    if (!control || !control->isFocusEnabled()) return;
    if (!_isEnabled) {
        _savedFocus = value->weak_from_this();
        return;
    }
    _focus = value->weak_from_this();
    // Native focus is taken only when nothing native holds it, so a native object that already has
    // it keeps it.
    if (auto* engine = engine::core::Engine::current(); engine && engine->nativeStage() && !engine->nativeStage()->focus())
        engine->nativeStage()->setFocus(_nativeFocusTarget);
    value->addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &DefaultFocusManager::focus_removedFromStageHandler));
    value->dispatchEventWith(events::LatticeEventType::FOCUS_IN);
}

// The walk stops at the first focusable control on each branch: that control is given the manager
// and its children are not visited here.
void DefaultFocusManager::setFocusManager(DisplayObject* target) {
    if (LatticeControl* control = asFocusable(target)) {
        control->setFocusManager(this);
        return;
    }
    auto* container = dynamic_cast<DisplayObjectContainer*>(target);
    if (!container) return;
    const int n = container->numChildren();
    // n leaves out children added during the walk; the live count keeps the index in range if some
    // are removed.
    for (int i = 0; i < n && i < container->numChildren(); ++i) setFocusManager(container->getChildAt(i).get());
}

void DefaultFocusManager::clearFocusManager(DisplayObject* target) { clearFocusManagers(target, false); }

// Unlike setFocusManager, this goes on into the children of a focusable control. With onlyOwn,
// controls that have since been given another manager keep it; the destructor relies on this.
void DefaultFocusManager::clearFocusManagers(DisplayObject* target, bool onlyOwn) {
    if (LatticeControl* control = asFocusable(target)) {
        if (!onlyOwn || control->focusManager() == this) control->setFocusManager(nullptr);
    }
    auto* container = dynamic_cast<DisplayObjectContainer*>(target);
    if (!container) return;
    const int n = container->numChildren();
    for (int i = 0; i < n && i < container->numChildren(); ++i) clearFocusManagers(container->getChildAt(i).get(), onlyOwn);
}

// Stricter than setFocus, which does not ask for isEnabled: a disabled control is passed over by
// key and touch but can be focused by a direct call.
bool DefaultFocusManager::isValidFocus(DisplayObject* child) const {
    LatticeControl* control = asFocusable(child);
    return control && control->isFocusEnabled() && control->isEnabled();
}

DisplayObject* DefaultFocusManager::findNextChildFocus(DisplayObject* child) {
    // A focusable control stands for its whole branch: if it is not valid now, the branch is
    // skipped and not searched inside.
    if (asFocusable(child)) return isValidFocus(child) ? child : nullptr;
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child)) return findNextFocus(container, nullptr);
    return nullptr;
}

DisplayObject* DefaultFocusManager::findPreviousChildFocus(DisplayObject* child) {
    if (asFocusable(child)) return isValidFocus(child) ? child : nullptr;
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child)) return findPreviousFocus(container, nullptr);
    return nullptr;
}

// Order is extras before, children, extras after, then the parent from this container onward. Take
// a root holding A, a plain container B with C and D, and E. After D, the search in B starts at
// index 2 and finds nothing, climbs to the root, finds B at index 1, starts at 2 and returns E.
DisplayObject* DefaultFocusManager::findNextFocus(DisplayObjectContainer* container, DisplayObject* afterChild) {
    if (!container) return nullptr;
    // False until afterChild has been located in one of the three groups. Once it has, the later
    // groups are searched from their start.
    bool processed = afterChild == nullptr;
    auto* extras = dynamic_cast<IFocusExtras*>(container);
    auto searchList = [&](const Extras& list, bool first) -> DisplayObject* {
        int start = 0;
        if (afterChild && (first || !processed)) {
            const int i = indexIn(list, afterChild);
            if (i < 0) {
                if (first) processed = false;
                return nullptr;
            }
            processed = true;
            start = i + 1;
        }
        for (std::size_t k = static_cast<std::size_t>(start); k < list.size(); ++k) {
            DisplayObject* candidate = findNextChildFocus(list[k].get());
            if (isValidFocus(candidate)) return candidate;
        }
        return nullptr;
    };
    if (extras) {
        const Extras before = extras->focusExtrasBefore();
        if (DisplayObject* found = searchList(before, true)) return found;
    }
    int start = 0;
    bool skipChildren = false;
    if (afterChild && !processed) {
        const int i = container->getChildIndex(afterChild);
        if (i < 0) {
            // afterChild may be one of the extras, so the children are passed over and the last
            // list still looks for it.
            skipChildren = true;
        } else {
            processed = true;
            start = i + 1;
        }
    }
    if (!skipChildren) {
        const int n = container->numChildren();
        for (int k = start; k < n && k < container->numChildren(); ++k) {
            DisplayObject* candidate = findNextChildFocus(container->getChildAt(k).get());
            if (isValidFocus(candidate)) return candidate;
        }
    }
    if (extras) {
        const Extras after = extras->focusExtrasAfter();
        if (DisplayObject* found = searchList(after, false)) return found;
    }
    // A descending search passes null for afterChild and so never climbs; otherwise it would
    // re-enter the parent that is already being searched.
    if (afterChild && container != _root) {
        DisplayObjectContainer* parent = container->parent();
        if (!parent) return nullptr;   // climbed out of a tree that does not hold the root
        return findNextFocus(parent, container);
    }
    return nullptr;
}

// Mirror of findNextFocus: extras after, children from last to first, extras before, then the
// parent. For beforeChild at index 0, start becomes -1 and no child is visited.
DisplayObject* DefaultFocusManager::findPreviousFocus(DisplayObjectContainer* container, DisplayObject* beforeChild) {
    if (!container) return nullptr;
    bool processed = beforeChild == nullptr;
    auto* extras = dynamic_cast<IFocusExtras*>(container);
    auto searchList = [&](const Extras& list, bool first) -> DisplayObject* {
        int start = static_cast<int>(list.size()) - 1;
        if (beforeChild && (first || !processed)) {
            const int i = indexIn(list, beforeChild);
            if (i < 0) {
                if (first) processed = false;
                return nullptr;
            }
            processed = true;
            start = i - 1;
        }
        for (int k = start; k >= 0; --k) {
            DisplayObject* candidate = findPreviousChildFocus(list[static_cast<std::size_t>(k)].get());
            if (isValidFocus(candidate)) return candidate;
        }
        return nullptr;
    };
    if (extras) {
        const Extras after = extras->focusExtrasAfter();
        if (DisplayObject* found = searchList(after, true)) return found;
    }
    int start = container->numChildren() - 1;
    if (beforeChild && !processed) {
        const int i = container->getChildIndex(beforeChild);
        if (i < 0) {
            start = -2;   // not among the children: none is visited
        } else {
            processed = true;
            start = i - 1;
        }
    }
    for (int k = start; k >= 0; --k) {
        // The tree may shrink during the search, so indexes past the present end are skipped.
        if (k >= container->numChildren()) continue;
        DisplayObject* candidate = findPreviousChildFocus(container->getChildAt(k).get());
        if (isValidFocus(candidate)) return candidate;
    }
    if (extras) {
        const Extras before = extras->focusExtrasBefore();
        if (DisplayObject* found = searchList(before, false)) return found;
    }
    if (beforeChild && container != _root) {
        DisplayObjectContainer* parent = container->parent();
        if (!parent) return nullptr;   // climbed out of a tree that does not hold the root
        return findPreviousFocus(parent, container);
    }
    return nullptr;
}

// Keeps the host from moving native focus on a press; topLevelContainer_touchHandler decides the
// focus instead.
void DefaultFocusManager::stage_mouseFocusChangeHandler(platform::NativeEvent& event) { event.preventDefault(); }

// A neighbour named by the control itself goes before the tree search. When neither gives one, the
// search restarts from the root, which wraps round: after the last control comes the first.
void DefaultFocusManager::stage_keyFocusChangeHandler(platform::NativeEvent& event) {
    if (event.keyCode != 9 && event.keyCode != 0) return;
    const std::shared_ptr<DisplayObject> current = _focus.lock();
    DisplayObject* next = nullptr;
    if (event.shiftKey) {
        if (current) {
            LatticeControl* control = asFocusable(current.get());
            next = control ? control->previousTabFocus() : nullptr;
            if (!next) next = findPreviousFocus(current->parent(), current.get());
        }
        if (!next && rootAlive()) next = findPreviousFocus(_root, nullptr);
    } else {
        if (current) {
            LatticeControl* control = asFocusable(current.get());
            next = control ? control->nextTabFocus() : nullptr;
            if (!next) next = findNextFocus(current->parent(), current.get());
        }
        if (!next && rootAlive()) next = findNextFocus(_root, nullptr);
    }
    // With no target the host's own focus change goes ahead, and setFocus(nullptr) clears the
    // focus here.
    if (next) event.preventDefault();
    setFocus(next);
    // Asks focus() again because setFocus may have refused next. Touch focus does not call
    // showFocus.
    if (LatticeControl* focused = asFocusable(focus())) focused->showFocus();
}

void DefaultFocusManager::topLevelContainer_touchHandler(engine::events::TouchEvent* event) {
    const auto touch = event->getTouch(_root, engine::events::TouchPhase::BEGAN);
    if (!touch) return;
    DisplayObject* candidate = nullptr;
    // The loop does not stop at the first match, so the outermost valid control wins: a touch on a
    // valid button inside a valid list focuses the list. With no match the focus is cleared.
    for (DisplayObject* target = touch->target(); target; target = target->parent()) {
        if (asFocusable(target) && isValidFocus(target)) candidate = target;
    }
    setFocus(candidate);
}

void DefaultFocusManager::topLevelContainer_addedHandler(Event* event) {
    // The whole added branch is walked, so controls nested in the target get the manager too.
    if (auto* target = dynamic_cast<DisplayObject*>(event->target())) setFocusManager(target);
}

void DefaultFocusManager::topLevelContainer_removedHandler(Event* event) {
    if (auto* target = dynamic_cast<DisplayObject*>(event->target())) clearFocusManager(target);
}

// Nothing is put in _savedFocus, so an object that comes back to the stage does not regain the
// focus by itself.
void DefaultFocusManager::focus_removedFromStageHandler(Event*) { setFocus(nullptr); }

}  // namespace lattice::core
